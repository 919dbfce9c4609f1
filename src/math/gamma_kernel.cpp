// gamma_kernel.cpp - the natural logarithm of the gamma function in
// extended precision for x > 0 finite, for the entry _gamma (gamma.S),
// which deals with the other arguments and does the final rounding. The
// tables (tools/math_tables.py) are polynomials in 80-bit extended,
// highest degree first:
//   |x - 1| < 1/64: ln(1 + z*P8(z)), z = x - 1
//   |x - 2| < 1/64: ln(1 + z*(1 + (1 + z)*P8(z))), z = x - 2
//   x < 10: x brought into [3, 4) by Gamma(x + 1) = x*Gamma(x), then
//           Gamma(x) = P16(x - 3) there
//   x >= 10: Stirling's series with its first ten terms.
#include "math/iso_kernels.h"
#include "math/log_natural.h"
#include "math/math_internal.h"

namespace xrun::math {
namespace {

// kGammaNear1: 9 coefficients on [-0.015625, 0.015625], largest relative error 7.77e-19
const long double kGammaNear1[9] = {
    -9.99866505682057780946e-1L,
    9.985939024771958686549e-1L,
    -9.960015136018398287281e-1L,
    9.931490401188083684569e-1L,
    -9.819950689330780158178e-1L,
    9.817280868380381530927e-1L,
    -9.074790760808849773801e-1L,
    9.890559953279725276319e-1L,
    -5.772156649015328606163e-1L,
};
// kGamma34: 17 coefficients on [0.0, 1.0], largest relative error 1.84e-20
const long double kGamma34[17] = {
    3.522070384337117537083e-9L,
    -9.146095745250157698443e-9L,
    1.081101306096853820165e-7L,
    8.995079985800022630105e-8L,
    2.408402359507791838645e-6L,
    8.501908607670697792451e-6L,
    6.120581765104293660381e-5L,
    2.647843455977383493686e-4L,
    1.355221289475229800284e-3L,
    5.448753979659241940847e-3L,
    2.204110938205170455243e-2L,
    7.37150466146054625445e-2L,
    2.300749407541967350271e-1L,
    5.749941689206097220218e-1L,
    1.246464995951346558687L,
    1.845568670196934278767L,
    2.0L,
};

// B2k / (2k(2k - 1)) for k = 10 down to 1 (B2k the Bernoulli numbers).
const long double kStirling[10] = {
    -174611.0L / 125400.0L, 43867.0L / 244188.0L, -3617.0L / 122400.0L, 1.0L / 156.0L,
    -691.0L / 360360.0L,    1.0L / 1188.0L,       -1.0L / 1680.0L,      1.0L / 1260.0L,
    -1.0L / 360.0L,         1.0L / 12.0L};

const long double kLnSqrt2Pi = 0.918938533204672741780329736L;
const long double kLnSqrt2PiLo = -2.27139143156323065384e-20L;  // the rest (tools/math_tables.py iso_long)

// The long double form's wider neighbourhoods of 1, 2 and 3
// (tools/math_tables.py iso_long), where ln Gamma's results are small:
// ln Gamma(1 + z) = z*P(z), ln Gamma(2 + z) = z*P(z) around its zeros, and
// ln Gamma(3 + z) = ln 2 + z*P(z), for |z| <= 1/4.
// kLogGamma1L: 22 coefficients on [-0.25, 0.25], largest relative error 3.88e-20
const long double kLogGamma1L[22] = {
    6.275477614444049181557e-2L,
    -6.565982418949338740658e-2L,
    4.7275709033479873457e-2L,
    -4.979126314744575955423e-2L,
    5.579101016336986229951e-2L,
    -5.906922177371463534789e-2L,
    6.248849254225944155038e-2L,
    -6.665571417716527978362e-2L,
    7.143336784651829975319e-2L,
    -7.6932955844377273455e-2L,
    8.335383142165439643084e-2L,
    -9.09540076345473204962e-2L,
    1.000994576356151018873e-1L,
    -1.113342659976033480662e-1L,
    1.255096695237800256067e-1L,
    -1.440498967678423023278e-1L,
    1.695571769974120569324e-1L,
    -2.073855510286780160384e-1L,
    2.705808084277845418353e-1L,
    -4.006856343865314221521e-1L,
    8.224670334241132182117e-1L,
    -5.772156649015328606163e-1L,
};
// kLogGamma2L: 17 coefficients on [-0.25, 0.25], largest relative error 2.52e-20
const long double kLogGamma2L[17] = {
    -4.768933428832968195985e-7L,
    1.013507878510893000208e-6L,
    -2.036156625006255224374e-6L,
    4.368408809169860831917e-6L,
    -9.4396668188003862838e-6L,
    2.050758967904852439449e-5L,
    -4.492623081764592132505e-5L,
    9.945750028394238634599e-5L,
    -2.231547585648098389266e-4L,
    5.096695249778421226174e-4L,
    -1.19275391170215362048e-3L,
    2.890510330739185749145e-3L,
    -7.385551028673990213495e-3L,
    2.058080842778455832196e-2L,
    -6.735230105319809512524e-2L,
    3.224670334241132182117e-1L,
    4.227843350984671393837e-1L,
};
// kLogGamma3L: 15 coefficients on [-0.25, 0.25], largest relative error 4.76e-21
const long double kLogGamma3L[15] = {
    -4.819640672802923296821e-9L,
    1.556138200364706278313e-8L,
    -4.945396239432706625386e-8L,
    1.621278619538903736086e-7L,
    -5.37032684289278416865e-7L,
    1.80126435265220764561e-6L,
    -6.140869552105391578796e-6L,
    2.138827470282963226796e-5L,
    -7.668248313199770529027e-5L,
    2.86343664075384793021e-4L,
    -1.135551028673984309273e-3L,
    4.955808427784544821099e-3L,
    -2.568563438653142846761e-2L,
    1.974670334241132182388e-1L,
    9.227843350984671393837e-1L,
};
// And between them, ln Gamma(1.5 + z) itself for |z| <= 1/4.
// kLogGamma15L: 25 coefficients on [-0.25, 0.25], largest relative error 1.08e-20
const long double kLogGamma15L[25] = {
    2.910155120731606127504e-6L,
    -4.552588059120852675697e-6L,
    5.998381766474139341133e-6L,
    -9.427034501416142218622e-6L,
    1.504475528808974076814e-5L,
    -2.375530488404631888024e-5L,
    3.759441055353447125271e-5L,
    -5.971284568669733626744e-5L,
    9.517941794022761054654e-5L,
    -1.523159713801561261155e-4L,
    2.448711898670438281033e-4L,
    -3.957715386861257164209e-4L,
    6.437029830500962893076e-4L,
    -1.054915693886262063186e-3L,
    1.745035575789978695534e-3L,
    -2.920970458667716034596e-3L,
    4.965728809475818879134e-3L,
    -8.62260392917128879609e-3L,
    1.543548417004930033095e-2L,
    -2.895208188889354324678e-2L,
    5.871212641676821818585e-2L,
    -1.381327740390533326021e-1L,
    4.674011002723396547163e-1L,
    3.648997397857652056019e-2L,
    -1.207822376352452223468e-1L,
};
// Windows where the long double form's results are small and the
// logarithm of Gamma's value would lose their last digits: ln Gamma(0.625
// + z) itself for |z| <= 1/8, and ln Gamma(2.5 + z) = c + z*P(z) for
// |z| <= 1/4 with c in two parts.
// kLogGamma0625L: 21 coefficients on [-0.125, 0.125], largest relative error 1.2e-20
const long double kLogGamma0625L[21] = {
    7.336910866716793445663e+2L,
    -4.822482371409461923417e+2L,
    2.576431478279858222902e+2L,
    -1.70533969059271494198e+2L,
    1.153865206776350368634e+2L,
    -7.692321134305865067832e+1L,
    5.146863992693611748741e+1L,
    -3.464246152212132495371e+1L,
    2.345650347100383885379e+1L,
    -1.59933402048162730336e+1L,
    1.09959018268150709851e+1L,
    -7.636923629466116601738L,
    5.371340420423999566409L,
    -3.8397548307187735091L,
    2.805863234662346457089L,
    -2.116891711250654777455L,
    1.682120211810338383253L,
    -1.478096897026613436342L,
    1.700591586520204241987L,
    -1.452708764576566567218L,
    3.608294954889401811877e-1L,
};
const long double kLogGamma25Hi = 2.84682870472919159646e-1L;
const long double kLogGamma25Lo = -1.352865410148999195435e-20L;
// kLogGamma25L: 19 coefficients on [-0.25, 0.25], largest relative error 2.79e-20
const long double kLogGamma25L[19] = {
    -1.51298795881225241043e-9L,
    3.994359265318668254026e-9L,
    -1.013138336651633930612e-8L,
    2.694798430473237473753e-8L,
    -7.205466005277563200812e-8L,
    1.935211623268010287794e-7L,
    -5.229945338241785944517e-7L,
    1.424097207546413331255e-6L,
    -3.913880787420329165564e-6L,
    1.088258420832001312842e-5L,
    -3.071547269584170055867e-5L,
    8.842352064787416928481e-5L,
    -2.615091483234197453796e-4L,
    8.035683035655327812562e-4L,
    -2.614633329222761361212e-3L,
    9.329410367385502135071e-3L,
    -3.93673419402879005005e-2L,
    2.451788780501174324836e-1L,
    7.03156640645243187211e-1L,
};

// p*(a_hi + a_lo) into p in two parts.
inline void multiply_into(long double *p_hi, long double *p_lo, long double a_hi, long double a_lo) {
  long double h, l;
  exact_product_near(*p_hi, a_hi, &h, &l);
  l += *p_hi * a_lo + *p_lo * a_hi;
  exact_sum_ordered(h, l, p_hi, p_lo);
}

}  // namespace
}  // namespace xrun::math

using namespace xrun::math;

namespace xrun::math {

// ln Gamma(x) for x > 0 finite (the extended-range limits are the caller's:
// below 2^-16000 the product steps would leave it, and above 10^4920 the
// Stirling terms would). `wide`: the long double form, with polynomials
// of ln Gamma itself from 1/2 to 3.25, where the logarithm of Gamma's value
// would lose the relative accuracy of small results, and below 10 Gamma in
// two parts.
long double log_gamma_positive(long double x, bool wide) {
  if (wide) {
    if (x >= 10) {
      Ext b = ext_bits(x);
      return log_gamma_large(x, (int)(b.se & 0x7FFF) - 16383, b.m);
    }
    // (x - 1, x - 2, x - 3 exact there)
    if (x == 1 || x == 2) return 0;  // +0 (z*P(z) would be -0 at 1)
    if (__builtin_fabsl(x - 1) <= 0.25L) return (x - 1) * horner(kLogGamma1L, x - 1);
    if (__builtin_fabsl(x - 2) <= 0.25L) return (x - 2) * horner(kLogGamma2L, x - 2);
    if (__builtin_fabsl(x - 3) <= 0.25L) {
      long double z = x - 3;
      return kLn2 + (kLn2Lo + z * horner(kLogGamma3L, z));
    }
    // (there the steps x + 1 of the product could round a long double x)
    if (__builtin_fabsl(x - 1.5L) <= 0.25L) return horner(kLogGamma15L, x - 1.5L);
    if (__builtin_fabsl(x - 0.625L) <= 0.125L) return horner(kLogGamma0625L, x - 0.625L);
    if (__builtin_fabsl(x - 2.5L) <= 0.25L) {
      long double z = x - 2.5L;  // exact
      return kLogGamma25Hi + (kLogGamma25Lo + z * horner(kLogGamma25L, z));
    }
    // below 10: the logarithm of Gamma in two parts, ln(g_hi + g_lo) =
    // ln g_hi + d - d^2/2 for d = g_lo/g_hi (tiny)
    long double g_hi, g_lo, h, l;
    gamma_below_ten_parts(x, &g_hi, &g_lo);
    Ext g = ext_bits(g_hi);
    ln_parts((int)(g.se & 0x7FFF) - 16383, g.m, &h, &l);
    long double d = g_lo / g_hi;
    return h + (l + (d - 0.5L * d * d));
  }
  if (__builtin_fabsl(x - 1) < 1.0L / 64) {
    long double z = x - 1;
    if (z == 0) return 0;  // +0, not the -0 of 0 times a negative sum
    return x87_log1p(z * horner(kGammaNear1, z));
  }
  if (__builtin_fabsl(x - 2) < 1.0L / 64) {
    long double z = x - 2;
    return x87_log1p(z * (1 + (1 + z) * horner(kGammaNear1, z)));
  }
  if (x < 10) {
    long double product = 1;
    bool divide = x < 3;
    while (x < 3) product *= x, x += 1;
    while (x >= 4) x -= 1, product *= x;
    long double g = horner(kGamma34, x - 3);
    return x87_log(divide ? g / product : g * product);
  }
  // Past 2^32 the series' terms after the first lie far below the last
  // place (and their powers of 1/x^2 would leave the extended range).
  if (x > 0x1p32L) return (x - 0.5L) * x87_log(x) - x + kLnSqrt2Pi + 1 / (12 * x);
  long double u = 1 / (x * x);
  return (x - 0.5L) * x87_log(x) - x + kLnSqrt2Pi + horner(kStirling, u) / x;
}

// Stirling's series with (x - 1/2) ln x - x + ln sqrt(2 pi) in two parts
// (ln x in two parts), rounded once.
long double log_gamma_large(long double x, int e, u64 m) {
  long double n_hi, n_lo, p_hi, p_lo, s1, e1, s2, e2;
  ln_parts(e, m, &n_hi, &n_lo);
  long double a = x - 0.5L;  // exact below 2^63 (beyond, the half no longer counts)
  exact_product_near(a, n_hi, &p_hi, &p_lo);  // (x < 2^16340: a*2^33 inside the range)
  p_lo += a * n_lo;
  exact_sum_ordered(p_hi, -x, &s1, &e1);  // (x ln x/2 > x from 10 on)
  exact_sum_ordered(s1, kLnSqrt2Pi, &s2, &e2);
  return s2 + ((e1 + e2) + (p_lo + kLnSqrt2PiLo + stirling_series(x)));
}

// The terms of Stirling's series after the first ones, S(x) in
// ln Gamma(x) = (x - 1/2) ln x - x + ln sqrt(2 pi) + S(x), for x >= 10.
long double stirling_series(long double x) {
  if (x > 0x1p32L) return 1 / (12 * x);
  long double r = 1 / x, u = r * r;  // (one division: the series is small beside its callers' sums)
  // From 100 on four terms: the fifth lies below 2^-69.
  if (x >= 100) return (((-1.0L / 1680 * u + 1.0L / 1260) * u - 1.0L / 360) * u + 1.0L / 12) * r;
  return horner(kStirling, u) * r;
}

// Gamma(x) itself for 0 < x < 10, from the same table: the product steps
// and the polynomial on [3, 4), without the logarithm.
long double gamma_below_ten(long double x) {
  long double product = 1;
  bool divide = x < 3;
  while (x < 3) product *= x, x += 1;
  while (x >= 4) x -= 1, product *= x;
  long double g = horner(kGamma34, x - 3);
  return divide ? g / product : g * product;
}

// The same as hi + lo for the long double forms: the product's steps
// exact in two parts (x + j rounds for x < 2), the polynomial's variable,
// x's fraction, exact.
void gamma_below_ten_parts(long double x, long double *hi, long double *lo) {
  long double v = x;
  while (v >= 1) v -= 1;  // exact: v stays on x's grid
  long double whole = x - v;  // 0 .. 9
  long double g = horner(kGamma34, v), p_hi = 1, p_lo = 0;
  if (whole < 3) {
    for (long double j = 0; j < 3 - whole; j += 1) {  // x (x + 1) ... up to Gamma(v + 3)
      long double s, e;
      exact_sum(x, j, &s, &e);
      multiply_into(&p_hi, &p_lo, s, e);
    }
    divide_parts(g, 0, p_hi, p_lo, hi, lo);
    return;
  }
  for (long double j = 1; j <= whole - 3; j += 1) multiply_into(&p_hi, &p_lo, x - j, 0);  // exact factors
  long double h, l;
  exact_product_near(g, p_hi, &h, &l);
  exact_sum_ordered(h, l + g * p_lo, hi, lo);
}

}  // namespace xrun::math

extern "C" long double __xrun_gamma_kernel(double xd) { return log_gamma_positive(xd, false); }
