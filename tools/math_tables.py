#!/usr/bin/env python3
"""math_tables.py - computes the coefficient tables of the mathematical
functions (src/math/erf.cpp, gamma.cpp, bessel_tables.cpp) with mpmath and
prints them as C++ initialisers, with the largest relative error each
table leaves on its interval.

  python3 tools/math_tables.py erf|gamma|bessel|reference

Polynomial tables (highest degree first, 80-bit extended values written as
long double literals) are Chebyshev interpolants converted to powers of the
table's variable; Bessel tables are Chebyshev coefficients (doubles, lowest
order first, behind a slot that is never read).
"""
import sys
from mpmath import mp, mpf, cos, pi, erf, erfc, exp, gamma, loggamma, sqrt, besselj, bessely, \
    atan2, log, euler, nstr, floor, frexp, ldexp, chebyt

mp.prec = 256


def nodes(n):
    return [cos(pi * (k + mpf(0.5)) / n) for k in range(n)]


def cheb_coeffs(f, n, lo, hi):
    """Chebyshev coefficients c_0..c_{n-1} of f on [lo, hi] (f(t) = sum' c_k T_k)."""
    xs = nodes(n)
    fs = [f(lo + (hi - lo) * (x + 1) / 2) for x in xs]
    cs = []
    for j in range(n):
        s = sum(fs[k] * cos(pi * j * (k + mpf(0.5)) / n) for k in range(n))
        cs.append(2 * s / n)
    return cs


def cheb_to_power(cs, lo, hi):
    """Powers of v for sum' c_k T_k(t), t = (2v - lo - hi)/(hi - lo)."""
    n = len(cs)
    # polynomials in t
    T = [[mpf(1)], [mpf(0), mpf(1)]]
    for k in range(2, n):
        a = [mpf(0)] + [2 * c for c in T[k - 1]]
        b = T[k - 2] + [mpf(0)] * (len(a) - len(T[k - 2]))
        T.append([x - y for x, y in zip(a, b)])
    p = [mpf(0)] * n
    for k in range(n):
        w = cs[k] / 2 if k == 0 else cs[k]
        for i, c in enumerate(T[k]):
            p[i] += w * c
    # substitute t = alpha*v + beta
    alpha = 2 / (hi - lo)
    beta = -(lo + hi) / (hi - lo)
    q = [mpf(0)] * n
    # (alpha v + beta)^i expanded
    powb = [[mpf(1)]]
    for i in range(1, n):
        prev = powb[-1]
        nxt = [mpf(0)] * (i + 1)
        for j, c in enumerate(prev):
            nxt[j] += c * beta
            nxt[j + 1] += c * alpha
        powb.append(nxt)
    for i in range(n):
        for j, c in enumerate(powb[i]):
            q[j] += p[i] * c
    return q  # lowest first


def round_ext(v):
    if v == 0:
        return mpf(0)
    m, e = frexp(v)
    return ldexp(floor(m * 2**64 + mpf(0.5)), e - 64)


def round_dbl(v):
    if v == 0:
        return mpf(0)
    m, e = frexp(v)
    return ldexp(floor(m * 2**53 + mpf(0.5)), e - 53)


def horner(q, v):
    r = mpf(0)
    for c in reversed(q):
        r = r * v + c
    return r


def fit_poly(name, f, degree, lo, hi, check=None, test=None, anchor=None):
    """Power-series table of `degree` for f on [lo, hi]; check(v, p) -> the
    function value built from the polynomial, test(v) -> the true value.
    With `anchor`, the constant coefficient is that value exactly (in
    extended) and the rest is fitted to (f(v) - anchor)/v."""
    if anchor is not None:
        a = round_ext(anchor)
        g = lambda v: (f(v) - a) / v
        cs = cheb_coeffs(g, degree, lo, hi)
        q = [a] + [round_ext(c) for c in cheb_to_power(cs, lo, hi)]
    else:
        cs = cheb_coeffs(f, degree + 1, lo, hi)
        q = [round_ext(c) for c in cheb_to_power(cs, lo, hi)]
    worst = mpf(0)
    for k in range(801):
        v = lo + (hi - lo) * k / 800
        got = horner(q, v)
        want = f(v)
        if check:
            got, want = check(v, got), test(v)
        if want != 0:
            worst = max(worst, abs((got - want) / want))
    print("// %s: %d coefficients on [%s, %s], largest relative error %s" %
          (name, degree + 1, nstr(lo, 6), nstr(hi, 6), nstr(worst, 3)))
    print("const long double %s[%d] = {" % (name, degree + 1))
    for c in reversed(q):
        print("    %sL," % nstr(c, 22, min_fixed=1, max_fixed=0))
    print("};")


def cheb_table(name, f, n, lo, hi, test=None):
    cs = [round_dbl(c) for c in cheb_coeffs(f, n, lo, hi)]
    worst = mpf(0)
    for k in range(401):
        t = -1 + mpf(2) * k / 400
        # Clenshaw on 2t, as the library evaluates it
        b0 = b1 = b2 = mpf(0)
        for c in reversed(cs):
            b2, b1 = b1, b0
            b0 = 2 * t * b1 - b2 + c
        got = (b0 - b2) / 2
        want = f(lo + (hi - lo) * (t + 1) / 2)
        if test:
            got, want = test(t, got)
        if want != 0:
            worst = max(worst, abs((got - want) / want))
    print("// %s: %d terms, largest relative error %s" % (name, n, nstr(worst, 3)))
    print("const double %s[%d] = {" % (name, n + 1))
    print("    0.0,  // never read")
    for c in cs:
        print("    %s," % nstr(c, 17, min_fixed=1, max_fixed=0))
    print("};")


def erf_tables():
    # erf(a) = a * P13(a^2), a < 1
    fit_poly("kErfSmall", lambda u: erf(sqrt(u)) / sqrt(u) if u > 0 else 2 / sqrt(pi), 13, mpf(0), mpf(1))
    fit_poly("kErfc15", lambda z: erfc(z + mpf(1.5)), 21, mpf(-0.5), mpf(0.5))
    fit_poly("kErfc25", lambda z: erfc(z + mpf(2.5)), 21, mpf(-0.5), mpf(0.5))
    g = lambda u: exp(1 / u) * erfc(1 / sqrt(u)) / sqrt(u) if u > 0 else 1 / sqrt(pi)
    fit_poly("kErfcMid", g, 21, mpf(1) / 64, mpf(1) / 9)
    fit_poly("kErfcLarge", g, 14, mpf(0), mpf(1) / 64)


def gamma_tables():
    # Gamma(1 + z) = 1 + z*P8(z); the constant term is -Euler's constant.
    fit_poly("kGammaNear1", lambda z: (gamma(1 + z) - 1) / z if z != 0 else -euler, 8,
             mpf(-1) / 64, mpf(1) / 64, anchor=-euler)
    # Gamma(3 + z) = P16(z) on [0, 1); the constant term is Gamma(3) = 2.
    fit_poly("kGamma34", lambda z: gamma(3 + z), 16, mpf(0), mpf(1), anchor=mpf(2))


def mod_phase(nu):
    def m(a):
        return sqrt(besselj(nu, a)**2 + bessely(nu, a)**2)

    def th(a):
        t = atan2(bessely(nu, a), besselj(nu, a))
        base = a - (2 * nu + 1) * pi / 4
        k = floor((base - t) / (2 * pi) + mpf(0.5))
        return t + 2 * pi * k
    return m, th


def bessel_tables():
    lo, hi = mpf(-1), mpf(1)
    a_of = lambda t: sqrt(32 / (t + 1))
    # J0 on a <= 4 in t = a^2/8 - 1
    x_small = lambda t: sqrt(8 * (t + 1))
    cheb_table("kJ0Small", lambda t: besselj(0, x_small(t)), 12, lo, hi)
    cheb_table("kJ1Small", lambda t: besselj(1, x_small(t)) / x_small(t) - mpf(0.25) if t > -1 else mpf(0.25), 13, lo, hi)
    c = 2 / pi
    cheb_table("kY0Small", lambda t: bessely(0, x_small(t)) - c * log(x_small(t) / 2) * besselj(0, x_small(t)) - mpf(0.375), 12, lo, hi)
    cheb_table("kY1Small", lambda t: x_small(t) * (bessely(1, x_small(t)) - c * log(x_small(t) / 2) * besselj(1, x_small(t))) - mpf(0.5), 13, lo, hi)
    for nu, nm in ((0, "0"), (1, "1")):
        m, th = mod_phase(nu)
        off = (2 * nu + 1) * pi / 4
        cheb_table("kM%s" % nm, lambda t: sqrt(a_of(t)) * m(a_of(t)) - mpf(0.75) if t > -1 else sqrt(2 / pi) - mpf(0.75), 20, lo, hi)
        cheb_table("kTheta%s" % nm, lambda t: a_of(t) * (th(a_of(t)) - a_of(t) + off) if t > -1 else -mpf(1) / 8 * (1 - 4 * nu * nu), 23, lo, hi)


if __name__ == "__main__" and (len(sys.argv) < 2 or sys.argv[1] in ("erf", "gamma", "bessel")):
    what = sys.argv[1] if len(sys.argv) > 1 else "erf"
    {"erf": erf_tables, "gamma": gamma_tables, "bessel": bessel_tables}[what]()


def reference():
    """Correctly rounded values of the functions at fixed pseudo-random
    arguments, for the accuracy cases of tests/math/test_math_values.c."""
    import random
    rnd = random.Random(17)
    mp.prec = 300

    def dbl_bits(v):
        import struct
        return struct.unpack("<Q", struct.pack("<d", float(v)))[0]

    def rounded(v):
        # to the nearest double (float() of an mpf may truncate)
        from mpmath.libmp import to_float
        return to_float(mpf(v)._mpf_, rnd="n")

    def pick(lo, hi, n, log_scale=False):
        out = []
        for _ in range(n):
            if log_scale:
                import math
                out.append(float(math.exp(rnd.uniform(math.log(lo), math.log(hi)))) * rnd.choice((1,)))
            else:
                out.append(rnd.uniform(lo, hi))
        return out

    import math
    one = [
        ("sin", lambda x: mp.sin(x), pick(-10, 10, 24) + pick(-1e6, 1e6, 8) + pick(1e9, 2e9, 4) + pick(1e12, 1e15, 4)),
        ("cos", lambda x: mp.cos(x), pick(-10, 10, 24) + pick(-1e6, 1e6, 8) + pick(1e12, 1e15, 4)),
        ("tan", lambda x: mp.tan(x), pick(-10, 10, 24) + pick(-1e6, 1e6, 8)),
        ("asin", lambda x: mp.asin(x), pick(-1, 1, 30)),
        ("acos", lambda x: mp.acos(x), pick(-1, 1, 30)),
        ("atan", lambda x: mp.atan(x), pick(-100, 100, 20) + pick(1e-5, 1e5, 10, True)),
        ("sinh", lambda x: mp.sinh(x), pick(-1, 1, 16) + pick(-700, 700, 16)),
        ("cosh", lambda x: mp.cosh(x), pick(-1, 1, 16) + pick(-700, 700, 16)),
        ("tanh", lambda x: mp.tanh(x), pick(-1, 1, 16) + pick(-20, 20, 16)),
        ("exp", lambda x: mp.exp(x), pick(-1, 1, 12) + pick(-708, 709, 24)),
        ("log", lambda x: mp.log(x), pick(0.5, 1.5, 12) + pick(1e-300, 1e300, 24, True)),
        ("log10", lambda x: mp.log10(x), pick(0.5, 1.5, 12) + pick(1e-300, 1e300, 24, True)),
        ("sqrt", lambda x: mp.sqrt(x), pick(1e-300, 1e300, 30, True)),
        ("_erf", lambda x: mp.erf(x), pick(-6, 6, 30)),
        ("_erfc", lambda x: mp.erfc(x), pick(-3, 26, 30)),
        ("_gamma", lambda x: mp.loggamma(x), pick(0.01, 10, 20) + pick(10, 1e10, 10, True)),
        ("_j0", lambda x: mp.besselj(0, x), pick(0, 4, 10) + pick(4, 1e4, 10, True)),
        ("_j1", lambda x: mp.besselj(1, x), pick(0, 4, 10) + pick(4, 1e4, 10, True)),
        ("_y0", lambda x: mp.bessely(0, x), pick(0.01, 4, 10) + pick(4, 1e4, 10, True)),
        ("_y1", lambda x: mp.bessely(1, x), pick(0.01, 4, 10) + pick(4, 1e4, 10, True)),
    ]
    two = [
        ("atan2", lambda y, x: mp.atan2(y, x), [(rnd.uniform(-10, 10), rnd.uniform(-10, 10)) for _ in range(30)]),
        ("pow", lambda x, y: mp.power(x, y), [(rnd.uniform(0.1, 10), rnd.uniform(-30, 30)) for _ in range(24)] +
         [(rnd.uniform(1.0001, 1.01), rnd.uniform(1e4, 6e4)) for _ in range(8)]),
        ("_hypot", lambda x, y: mp.sqrt(x * x + y * y), [(rnd.uniform(-1e5, 1e5), rnd.uniform(-1e5, 1e5)) for _ in range(20)]),
    ]
    ints = [
        ("_jn", lambda n, x: mp.besselj(n, x), [(rnd.randint(2, 30), rnd.uniform(0.1, 60)) for _ in range(24)]),
        ("_yn", lambda n, x: mp.bessely(n, x), [(rnd.randint(2, 30), rnd.uniform(0.5, 60)) for _ in range(24)]),
    ]
    print("/* Generated by tools/math_tables.py reference: arguments and the")
    print("   correctly rounded results, as the bits of doubles. */")
    for name, f, xs in one:
        print("static const struct one_case k_%s[] = {" % name.strip("_"))
        for x in xs:
            x = float(x)
            print("    {0x%016xull, 0x%016xull}," % (dbl_bits(x), dbl_bits(rounded(f(mpf(x))))))
        print("};")
    for name, f, xs in two:
        print("static const struct two_case k_%s[] = {" % name.strip("_"))
        for a, b in xs:
            print("    {0x%016xull, 0x%016xull, 0x%016xull}," % (dbl_bits(a), dbl_bits(b), dbl_bits(rounded(f(mpf(a), mpf(b))))))
        print("};")
    for name, f, xs in ints:
        print("static const struct int_case k_%s[] = {" % name.strip("_"))
        for n, x in xs:
            print("    {%d, 0x%016xull, 0x%016xull}," % (n, dbl_bits(x), dbl_bits(rounded(f(n, mpf(x))))))
        print("};")


if __name__ == "__main__" and len(sys.argv) > 1 and sys.argv[1] == "reference":
    reference()


def iso_tables():
    """Tables of the float and long double forms (src/math/*_iso.cpp)."""
    # sin r = r + r^3*S(r^2), cos r = 1 + r^2*C(r^2) for |r| <= pi/4 (float)
    w = (pi / 4) ** 2
    fit_poly("kSinF", lambda u: (mp.sin(sqrt(u)) - sqrt(u)) / (u * sqrt(u)) if u > 0 else mpf(-1) / 6,
             3, mpf(0), w, check=lambda u, p: sqrt(u) + u * sqrt(u) * p,
             test=lambda u: mp.sin(sqrt(u)))
    fit_poly("kCosF", lambda u: (mp.cos(sqrt(u)) - 1) / u if u > 0 else mpf(-1) / 2,
             3, mpf(0), w, check=lambda u, p: 1 + u * p, test=lambda u: mp.cos(sqrt(u)))
    # 2^f = 1 + f*E(f) for |f| <= 1/64 (in units of 1/32 of the exponent)
    fit_poly("kExp2F", lambda f: (mp.power(2, f) - 1) / f if f != 0 else log(2), 3,
             mpf(-1) / 64, mpf(1) / 64, check=lambda f, p: 1 + f * p,
             test=lambda f: mp.power(2, f))
    print("// 2^(j/32), j = 0 .. 31")
    print("const long double kExp2Table[32] = {")
    for j in range(32):
        print("    %sL," % nstr(round_ext(mp.power(2, mpf(j) / 32)), 22, min_fixed=1, max_fixed=0))
    print("};")
    # log(1 + r) = r + r^2*L(r) for |r| <= 1/64 (float)
    fit_poly("kLogF", lambda r: (log(1 + r) - r) / (r * r) if r != 0 else mpf(-1) / 2, 4,
             mpf(-1) / 60, mpf(1) / 60, check=lambda r, p: r + r * r * p, test=lambda r: log(1 + r))
    # log table: 32 centres c covering [0.70, 1.41): 1/c rounded to 24 bits
    # (so that z/c costs one product, exact for a float z), and -log of
    # that rounded value in extended.
    print("// {1/c rounded to 24 bits, -log(that)} for the 32 intervals of")
    print("// [0x3f350000, 0x3fb50000) indexed by bits 22..18 of z's pattern")
    print("const long double kLogTable[32][2] = {")
    for i in range(32):
        lo = (0x3f350000 + (i << 18))
        import struct
        a = mpf(struct.unpack("<f", struct.pack("<I", lo))[0])
        b = mpf(struct.unpack("<f", struct.pack("<I", lo + (1 << 18)))[0])
        c = (a + b) / 2
        m, e = frexp(1 / c)
        inv = ldexp(floor(m * 2**24 + mpf(0.5)), e - 24)
        if a <= 1 < b:
            inv = mpf(1)
        print("    {%sL, %sL}," % (nstr(inv, 22, min_fixed=1, max_fixed=0),
                                 nstr(round_ext(-log(inv)), 22, min_fixed=1, max_fixed=0)))
    print("};")


def iso_float_tables():
    """Polynomials of the float functions' SSE2 paths (in double)."""
    # erf(x) = x*P(u), u = x^2 < 1; then erf(c + z) on [1, 2), [2, 3), [3, 4)
    fit_poly("kErfF0", lambda u: erf(sqrt(u)) / sqrt(u) if u > 0 else 2 / sqrt(pi), 7,
             mpf(0), mpf(1))
    for lo, deg in ((1, 11), (2, 10), (3, 10)):
        c = mpf(lo) + mpf(0.5)
        fit_poly("kErfF%d" % lo, lambda z: erf(z + c), deg, mpf(-0.5), mpf(0.5))
    # sinh x = x + x^3*S(x^2), |x| < 1/2
    fit_poly("kSinhF", lambda u: (mp.sinh(sqrt(u)) - sqrt(u)) / (u * sqrt(u)) if u > 0 else mpf(1) / 6,
             3, mpf(0), mpf(0.25), check=lambda u, p: sqrt(u) + u * sqrt(u) * p,
             test=lambda u: mp.sinh(sqrt(u)))
    # atan u = u + u^3*A(u^2), |u| <= tan(pi/8)
    fit_poly("kAtanF", lambda v: (mp.atan(sqrt(v)) - sqrt(v)) / (v * sqrt(v)) if v > 0 else mpf(-1) / 3,
             6, mpf(0), mp.tan(pi / 8) ** 2, check=lambda v, p: sqrt(v) + v * sqrt(v) * p,
             test=lambda v: mp.atan(sqrt(v)))
    # cbrt(m), m in [1, 2): the guesses of the cube roots
    fit_poly("kCbrt5", lambda m: mp.cbrt(m), 5, mpf(1), mpf(2))
    fit_poly("kCbrt3", lambda m: mp.cbrt(m), 3, mpf(1), mpf(2))
    fit_poly("kCbrt9", lambda m: mp.cbrt(m), 9, mpf(1), mpf(2))


def iso_long_tables():
    """Longer tables for the long double error and gamma functions."""
    fit_poly("kErfSmallL", lambda u: erf(sqrt(u)) / sqrt(u) if u > 0 else 2 / sqrt(pi), 16,
             mpf(0), mpf(1))
    # erfc(a) = e^(-a^2) G(a)/a on [1, 2) and [2, 3), G in a - 1.5, a - 2.5
    g = lambda a: erfc(a) * a * exp(a * a)
    fit_poly("kErfcL075", lambda z: g(z + mpf(0.75)), 18, mpf(-0.25), mpf(0.25))
    fit_poly("kErfcL15", lambda z: g(z + mpf(1.5)), 20, mpf(-0.5), mpf(0.5))
    fit_poly("kErfcL25", lambda z: g(z + mpf(2.5)), 20, mpf(-0.5), mpf(0.5))
    # ln Gamma(1 + z) = z*P(z) and ln Gamma(2 + z) = z*P(z), |z| <= 1/4
    # (around the zeros), ln Gamma(3 + z) = ln 2 + z*P(z)
    fit_poly("kLogGamma1L", lambda z: loggamma(1 + z) / z if z != 0 else -euler, 21,
             mpf(-1) / 4, mpf(1) / 4, check=lambda z, p: z * p, test=lambda z: loggamma(1 + z))
    fit_poly("kLogGamma2L", lambda z: loggamma(2 + z) / z if z != 0 else 1 - euler, 16,
             mpf(-1) / 4, mpf(1) / 4, check=lambda z, p: z * p, test=lambda z: loggamma(2 + z))
    fit_poly("kLogGamma3L", lambda z: (loggamma(3 + z) - log(2)) / z if z != 0 else mp.digamma(3), 14,
             mpf(-1) / 4, mpf(1) / 4, check=lambda z, p: log(2) + z * p, test=lambda z: loggamma(3 + z))
    # ln Gamma(1.5 + z) itself, |z| <= 1/4 (between those neighbourhoods)
    fit_poly("kLogGamma15L", lambda z: loggamma(mpf(1.5) + z), 24, mpf(-1) / 4, mpf(1) / 4)
    # ln Gamma(0.625 + z), |z| <= 1/8, and ln Gamma(2.5 + z) = c + z*P(z),
    # |z| <= 1/4, c in two parts (the results there are small)
    fit_poly("kLogGamma0625L", lambda z: loggamma(mpf(0.625) + z), 20, mpf(-1) / 8, mpf(1) / 8)
    c = log(sqrt(2 * pi))
    c_hi = round_ext(c)
    print("// ln sqrt(2 pi) = %sL + %sL" % (nstr(c_hi, 22, min_fixed=1, max_fixed=0),
                                           nstr(round_ext(c - c_hi), 22, min_fixed=1, max_fixed=0)))
    c = loggamma(mpf(2.5))
    c_hi = round_ext(c)
    print("// ln Gamma(2.5) = %sL + %sL" % (nstr(c_hi, 22, min_fixed=1, max_fixed=0),
                                           nstr(round_ext(c - c_hi), 22, min_fixed=1, max_fixed=0)))
    fit_poly("kLogGamma25L", lambda z: (loggamma(mpf(2.5) + z) - c) / z if z != 0 else mp.digamma(mpf(2.5)),
             18, mpf(-1) / 4, mpf(1) / 4, check=lambda z, p: c + z * p,
             test=lambda z: loggamma(mpf(2.5) + z))


def iso_two_part_tables():
    """Tables of the long double functions that carry their results in two
    parts (src/math/exp_two_part.cpp, trig_iso.cpp, arc_iso.cpp)."""
    def ext(v):
        return nstr(v, 22, min_fixed=1, max_fixed=0) + "L"

    def parts(v):
        hi = round_ext(v)
        return hi, round_ext(v - hi)

    def hexl(v):  # an extended value as a hexadecimal literal
        if v == 0:
            return "0.0L"
        m, e = frexp(abs(v))
        q = int(floor(m * 2**64 + mpf(0.5)))
        if q == 1 << 64:
            q >>= 1
            e += 1
        return "%s0x%x.%016xp%dL" % ("-" if v < 0 else "", q >> 63, (q << 1) & (2**64 - 1), e - 1)
    print("// 2^(j/32), j = 0 .. 31, as hi + lo")
    print("const long double kExp2Parts[32][2] = {")
    for j in range(32):
        hi, lo = parts(mp.power(2, mpf(j) / 32))
        print("    {%s, %s}," % (hexl(hi), hexl(lo)))
    print("};")
    # ln 2/32 in two parts, the first of 44 bits (n times it is exact for
    # |n| < 2^20)
    l = log(2) / 32
    m, e = frexp(l)
    l1 = ldexp(floor(m * 2**44), e - 44)
    print("// ln 2/32: %s + %s; 32/ln 2 = %s" % (hexl(l1), hexl(round_ext(l - l1)), hexl(round_ext(32 / log(2)))))
    for name, v in (("ln 2", log(2)), ("log10(2)", log(2) / log(10)), ("pi/2", pi / 2), ("pi", pi)):
        hi, lo = parts(v)
        print("// %s: %s + %s" % (name, hexl(hi), hexl(lo)))
    w = (pi / 4) ** 2
    # sin r = r + r^3*S(r^2), cos r = 1 - r^2/2 + r^4*C(r^2), |r| <= pi/4
    fit_poly("kSinL", lambda u: (mp.sin(sqrt(u)) - sqrt(u)) / (u * sqrt(u)) if u > 0 else mpf(-1) / 6,
             7, mpf(0), w)
    fit_poly("kCosL", lambda u: (mp.cos(sqrt(u)) - 1 + u / 2) / (u * u) if u > 0 else mpf(1) / 24,
             7, mpf(0), w)
    # asin s = s + s^3*A(s^2), s <= 1/2
    fit_poly("kAsinL", lambda u: (mp.asin(sqrt(u)) - sqrt(u)) / (u * sqrt(u)) if u > 0 else mpf(1) / 6,
             16, mpf(0), mpf(0.25))


def iso_log_tables():
    """The table and polynomial of the long double natural logarithm
    (src/math/log_natural.cpp): 129 centres c = 1 + j/128, 1/c rounded to
    24 bits (cinv), with cinv*2^-31, cinv - 1, cinv*2^-63 and cinv*2^-32
    as floats (the products by the 32-bit halves of the significand stay
    exact) and -ln cinv as a part on the grid of 2^-48 plus a double."""
    def grid48(v):
        return floor(v * 2**48 + mpf(0.5)) / 2**48

    def hexd(v):
        return float(v).hex()

    def r24(v):
        m, e = frexp(v)
        return ldexp(floor(m * 2**24 + mpf(0.5)), e - 24)
    l2 = log(2)
    l2_hi = grid48(l2)
    print("// ln 2 = %s + %s" % (hexd(l2_hi), hexd(round_dbl(l2 - l2_hi))))
    print("const LogCentre kLogCentres[129] = {")
    for j in range(129):
        cinv = r24(1 / (1 + mpf(j) / 128))
        t = -log(cinv)
        hi = grid48(t)
        lo = round_dbl(t - hi)
        print("    {%s, %s, %sf, %sf, %sf, %sf}," % (
            hexd(hi), hexd(lo), hexd(cinv * mpf(2)**-31), hexd(cinv - 1),
            hexd(cinv * mpf(2)**-63), hexd(cinv * mpf(2)**-32)))
    print("};")
    a = mpf(1) / 256 * (1 + mpf(2)**-10)
    fit_poly("kLogQ", lambda r: (log(1 + r) - r) / (r * r) if r != 0 else mpf(-1) / 2, 6, -a, a,
             check=lambda r, q: r + r * r * q, test=lambda r: log(1 + r))


def two_over_pi():
    """The bits of 2/pi as 32-bit words, behind three zero words."""
    mp.prec = 17000
    v = 2 / pi
    words = [0, 0, 0]
    for i in range(520):
        v *= 2**32
        d = int(floor(v))
        words.append(d)
        v -= d
    print("// 2/pi in 32-bit words, most significant first, behind 96 zero bits")
    print("const unsigned kTwoOverPi[%d] = {" % len(words))
    for i in range(0, len(words), 6):
        print("    " + ", ".join("0x%08x" % w for w in words[i:i + 6]) + ",")
    print("};")


if __name__ == "__main__" and len(sys.argv) > 1 and sys.argv[1] in ("iso", "iso_float", "iso_long", "iso_two_part",
                                                                 "iso_log", "two_over_pi"):
    {"iso": iso_tables, "iso_float": iso_float_tables, "iso_long": iso_long_tables,
     "iso_two_part": iso_two_part_tables, "iso_log": iso_log_tables, "two_over_pi": two_over_pi}[sys.argv[1]]()


def reference_iso():
    """Correctly rounded values of the float, double and long double
    functions at fixed pseudo-random arguments, for the accuracy cases of
    tests/math/test_math_iso_values.c."""
    import random
    import struct
    from mpmath.libmp import to_float
    rnd = random.Random(29)
    mp.prec = 320

    def f32(v):
        return struct.unpack("<I", struct.pack("<f", v))[0]

    def f64(v):
        return struct.unpack("<Q", struct.pack("<d", v))[0]

    def near32(v):  # to the nearest float
        d = to_float(mpf(v)._mpf_, rnd="n")
        f = struct.unpack("<f", struct.pack("<f", d))[0]
        # double rounding via the double is harmless unless d is a tie
        lo = struct.unpack("<f", struct.pack("<I", f32(f) - 1))[0] if f != 0 else f
        cands = [f, lo, struct.unpack("<f", struct.pack("<I", f32(f) + 1))[0]]
        return min(cands, key=lambda c: abs(mpf(c) - mpf(v)))

    def near64(v):
        return to_float(mpf(v)._mpf_, rnd="n")

    def ext80(v):  # (significand, sign and exponent) of the nearest extended
        v = mpf(v)
        if v == 0:
            return (0, 0)
        s = 0x8000 if v < 0 else 0
        m, e = frexp(abs(v))
        q = int(floor(m * 2**64 + mpf(0.5)))
        if q == 1 << 64:
            q >>= 1
            e += 1
        return (q, s | (e - 1 + 16383))

    def fl(lo, hi):
        return struct.unpack("<f", struct.pack("<f", rnd.uniform(lo, hi)))[0]

    def lg(lo, hi):  # log-uniform positive
        import math
        return math.exp(rnd.uniform(math.log(lo), math.log(hi)))

    def ld(lo, hi):  # a long double: a double plus low bits
        v = mpf(rnd.uniform(lo, hi))
        m, e = frexp(v)
        return ldexp(floor(m * 2**64) + rnd.randrange(0, 2**11), e - 64)

    # erfc's arguments where 1 - erfc(x) is below the float or double epsilon
    small = [1.0167575e-4, -3.3e-5, 7.1e-7, -2.9e-8]
    rcbrt = lambda x: mp.cbrt(x) if x >= 0 else -mp.cbrt(-x)
    F = lambda lo, hi, n: [fl(lo, hi) for _ in range(n)]
    D = lambda lo, hi, n: [rnd.uniform(lo, hi) for _ in range(n)]
    L = lambda lo, hi, n: [ld(lo, hi) for _ in range(n)]
    one_f = [
        ("sinf", mp.sin, F(-10, 10, 16) + [struct.unpack("<f", struct.pack("<f", lg(1e5, 1e30)))[0] for _ in range(8)]),
        ("cosf", mp.cos, F(-10, 10, 16) + [struct.unpack("<f", struct.pack("<f", lg(1e5, 1e30)))[0] for _ in range(8)]),
        ("tanf", mp.tan, F(-10, 10, 16)),
        ("asinf", mp.asin, F(-1, 1, 12)), ("acosf", mp.acos, F(-1, 1, 12)), ("atanf", mp.atan, F(-50, 50, 12)),
        ("sinhf", mp.sinh, F(-80, 80, 12) + F(-1, 1, 8)), ("coshf", mp.cosh, F(-80, 80, 12)),
        ("tanhf", mp.tanh, F(-5, 5, 12)), ("expf", mp.exp, F(-87, 88, 16)), ("exp2f", lambda x: mp.power(2, x), F(-125, 127, 12)),
        ("expm1f", mp.expm1, F(-5, 5, 12) + F(-0.01, 0.01, 6)), ("logf", mp.log, [lg(1e-37, 1e37) for _ in range(16)]),
        ("log2f", lambda x: mp.log(x, 2), [lg(1e-37, 1e37) for _ in range(12)]),
        ("log10f", mp.log10, [lg(1e-37, 1e37) for _ in range(12)]), ("log1pf", mp.log1p, F(-0.9, 10, 12)),
        ("cbrtf", rcbrt, F(-1000, 1000, 12)), ("asinhf", mp.asinh, F(-100, 100, 12)),
        ("acoshf", mp.acosh, F(1, 100, 12)), ("atanhf", mp.atanh, F(-0.99, 0.99, 12)),
        ("erff", mp.erf, F(-4, 4, 16)), ("erfcf", mp.erfc, F(-3, 9, 12) + [struct.unpack("<f", struct.pack("<f", v))[0] for v in small]),
        ("tgammaf", mp.gamma, F(0.1, 30, 12) + [fl(-20, -0.1) for _ in range(6)]),
        ("lgammaf", lambda x: mp.log(abs(mp.gamma(x))), F(0.1, 100, 12)),
    ]
    two_f = [
        ("atan2f", mp.atan2, [(fl(-10, 10), fl(-10, 10)) for _ in range(12)]),
        ("powf", mp.power, [(fl(0.1, 10), fl(-30, 30)) for _ in range(16)]),
        ("hypotf", lambda x, y: mp.sqrt(x * x + y * y), [(fl(-1e10, 1e10), fl(-1e10, 1e10)) for _ in range(12)]),
    ]
    one_d = [
        ("cbrt", rcbrt, D(-1e6, 1e6, 12)), ("exp2", lambda x: mp.power(2, x), D(-1000, 1000, 12)),
        ("expm1", mp.expm1, D(-5, 5, 12) + D(-1e-5, 1e-5, 6)), ("log2", lambda x: mp.log(x, 2), [lg(1e-300, 1e300) for _ in range(12)]),
        ("log1p", mp.log1p, D(-0.9, 10, 12)), ("asinh", mp.asinh, D(-1e5, 1e5, 12)),
        ("acosh", mp.acosh, [1 + lg(1e-10, 1e5) for _ in range(12)]), ("atanh", mp.atanh, D(-0.999, 0.999, 12)),
        ("erf", mp.erf, D(-6, 6, 12)), ("erfc", mp.erfc, D(-4, 26, 12) + small + [1.7e-16, -2.3e-16]),
        ("tgamma", mp.gamma, D(0.1, 170, 12) + D(-40, -0.1, 6)),
        ("lgamma", lambda x: mp.log(abs(mp.gamma(x))), D(0.1, 1000, 12) + D(-40, -0.1, 4)),
    ]
    two_d = [("hypot", lambda x, y: mp.sqrt(x * x + y * y), [(rnd.uniform(-1e100, 1e100), rnd.uniform(-1e100, 1e100)) for _ in range(12)])]
    # a few arguments a short way from 1 (and from 0 for log1p, expm1),
    # where the logarithm's result is small and must keep its digits
    near_one = [round_ext(1 + mpf(d)) for d in (2**-51 * 1.37, -(2**-45) * 1.91, 2**-30 * 1.11, -(2**-20) * 1.6, 2**-9 * 1.3)]
    near_zero = [round_ext(mpf(d)) for d in (2**-51 * 1.37, -(2**-45) * 1.91, 2**-30 * 1.11, -(2**-20) * 1.6, 2**-9 * 1.3, 0.0135)]
    one_l = [
        ("sinl", mp.sin, L(-10, 10, 12) + L(1e10, 1e18, 4)), ("cosl", mp.cos, L(-10, 10, 12)), ("tanl", mp.tan, L(-1.5, 1.5, 12)),
        ("asinl", mp.asin, L(-1, 1, 12)), ("acosl", mp.acos, L(-1, 1, 12)), ("atanl", mp.atan, L(-50, 50, 12)),
        ("sinhl", mp.sinh, L(-50, 50, 12)), ("coshl", mp.cosh, L(-50, 50, 12)), ("tanhl", mp.tanh, L(-5, 5, 12)),
        ("expl", mp.exp, L(-11000, 11000, 12)), ("exp2l", lambda x: mp.power(2, x), L(-16000, 16000, 12)),
        ("expm1l", mp.expm1, L(-5, 5, 12) + near_zero), ("logl", mp.log, L(0.001, 1e6, 12) + near_one),
        ("log2l", lambda x: mp.log(x, 2), L(0.001, 1e6, 12) + near_one),
        ("log10l", mp.log10, L(0.001, 1e6, 12) + near_one), ("log1pl", mp.log1p, L(-0.9, 10, 12) + near_zero),
        ("sqrtl", mp.sqrt, L(0, 1e6, 12)),
        ("cbrtl", rcbrt, L(-1e6, 1e6, 12)), ("asinhl", mp.asinh, L(-1e5, 1e5, 12)), ("acoshl", mp.acosh, L(1, 1e5, 12)),
        ("atanhl", mp.atanh, L(-0.99, 0.99, 12)), ("erfl", mp.erf, L(-6, 6, 12)), ("erfcl", mp.erfc, L(-3, 100, 12) + [mpf(v) for v in small + [1.7e-16, -2.3e-16, 3.1e-19, -4.4e-19]]),
        ("tgammal", mp.gamma, L(0.1, 10, 12)), ("lgammal", lambda x: mp.log(abs(mp.gamma(x))), L(3, 1000, 12) + L(0.3, 3.3, 16)),
    ]
    two_l = [
        ("atan2l", mp.atan2, [(ld(-10, 10), ld(-10, 10)) for _ in range(12)]),
        ("powl", mp.power, [(ld(0.1, 10), ld(-300, 300)) for _ in range(12)] + [(ld(1, 1.001), ld(1e5, 1e6)) for _ in range(6)] +
         [(ld(1e-11, 1e-10), ld(-450, -440)) for _ in range(12)] + [(ld(1e10, 1e11), ld(400, 440)) for _ in range(12)]),
        ("hypotl", lambda x, y: mp.sqrt(x * x + y * y), [(ld(-1e10, 1e10), ld(-1e10, 1e10)) for _ in range(12)]),
    ]
    print("/* Generated by tools/math_tables.py reference_iso: arguments and the")
    print("   correctly rounded results, as bits. */")
    for name, f, xs in one_f:
        print("static const struct f1_case k_%s[] = {" % name)
        for x in xs:
            print("    {0x%08xu, 0x%08xu}," % (f32(x), f32(near32(f(mpf(x))))))
        print("};")
    for name, f, xs in two_f:
        print("static const struct f2_case k_%s[] = {" % name)
        for x, y in xs:
            print("    {0x%08xu, 0x%08xu, 0x%08xu}," % (f32(x), f32(y), f32(near32(f(mpf(x), mpf(y))))))
        print("};")
    for name, f, xs in one_d:
        print("static const struct d1_case k_%s[] = {" % name)
        for x in xs:
            print("    {0x%016xull, 0x%016xull}," % (f64(x), f64(near64(f(mpf(x))))))
        print("};")
    for name, f, xs in two_d:
        print("static const struct d2_case k_%s[] = {" % name)
        for x, y in xs:
            print("    {0x%016xull, 0x%016xull, 0x%016xull}," % (f64(x), f64(y), f64(near64(f(mpf(x), mpf(y))))))
        print("};")
    for name, f, xs in one_l:
        print("static const struct l1_case k_%s[] = {" % name)
        for x in xs:
            a, b = ext80(x), ext80(f(x))
            print("    {{0x%016xull, 0x%04x}, {0x%016xull, 0x%04x}}," % (a[0], a[1], b[0], b[1]))
        print("};")
    for name, f, xs in two_l:
        print("static const struct l2_case k_%s[] = {" % name)
        for x, y in xs:
            a, b, c = ext80(x), ext80(y), ext80(f(x, y))
            print("    {{0x%016xull, 0x%04x}, {0x%016xull, 0x%04x}, {0x%016xull, 0x%04x}}," % (a[0], a[1], b[0], b[1], c[0], c[1]))
        print("};")


if __name__ == "__main__" and len(sys.argv) > 1 and sys.argv[1] == "reference_iso":
    reference_iso()
