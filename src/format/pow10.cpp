// pow10.cpp - the power-of-ten tables of the digit generator and the
// number parsers: 10^0 .. 10^63 and 10^(64j) for j = 0 .. 77, each the
// nearest 80-bit extended value (the compiler rounds the literals).
#include "format/float_digits.h"

namespace xrun::format {

const long double kPow10Fine[64] = {
    1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L,
    1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
    1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L,
    1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L,
    1e32L, 1e33L, 1e34L, 1e35L, 1e36L, 1e37L, 1e38L, 1e39L,
    1e40L, 1e41L, 1e42L, 1e43L, 1e44L, 1e45L, 1e46L, 1e47L,
    1e48L, 1e49L, 1e50L, 1e51L, 1e52L, 1e53L, 1e54L, 1e55L,
    1e56L, 1e57L, 1e58L, 1e59L, 1e60L, 1e61L, 1e62L, 1e63L,
};

const long double kPow10Coarse[78] = {
    1e0L, 1e64L, 1e128L, 1e192L, 1e256L, 1e320L,
    1e384L, 1e448L, 1e512L, 1e576L, 1e640L, 1e704L,
    1e768L, 1e832L, 1e896L, 1e960L, 1e1024L, 1e1088L,
    1e1152L, 1e1216L, 1e1280L, 1e1344L, 1e1408L, 1e1472L,
    1e1536L, 1e1600L, 1e1664L, 1e1728L, 1e1792L, 1e1856L,
    1e1920L, 1e1984L, 1e2048L, 1e2112L, 1e2176L, 1e2240L,
    1e2304L, 1e2368L, 1e2432L, 1e2496L, 1e2560L, 1e2624L,
    1e2688L, 1e2752L, 1e2816L, 1e2880L, 1e2944L, 1e3008L,
    1e3072L, 1e3136L, 1e3200L, 1e3264L, 1e3328L, 1e3392L,
    1e3456L, 1e3520L, 1e3584L, 1e3648L, 1e3712L, 1e3776L,
    1e3840L, 1e3904L, 1e3968L, 1e4032L, 1e4096L, 1e4160L,
    1e4224L, 1e4288L, 1e4352L, 1e4416L, 1e4480L, 1e4544L,
    1e4608L, 1e4672L, 1e4736L, 1e4800L, 1e4864L, 1e4928L,
};

}  // namespace xrun::format
