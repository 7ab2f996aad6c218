#!/usr/bin/env python3
"""Reference values for EaseCurvesTest.cpp, worked out from the curve formulas alone.

Every arithmetic step is rounded to float32 (struct pack/unpack), as the game evaluates the
curves in single precision; sin, cos, sqrt and pow are taken in double on float32 inputs and
rounded back. The one double-precision comparison of the bounce shape is made in double here
too.

Regenerate the tables with
    python3 tests/tween/ease_table.py
and paste each printed block over the block of the same name in EaseCurvesTest.cpp.
"""

import math
import struct


def f32(x):
    return struct.unpack("<f", struct.pack("<f", float(x)))[0]


class F:
    """A float32 number: each operation rounds its result to float32."""

    __slots__ = ("x",)

    def __init__(self, x):
        self.x = f32(x.x if isinstance(x, F) else x)

    @staticmethod
    def _v(o):
        return o.x if isinstance(o, F) else f32(o)

    def __add__(self, o): return F(self.x + F._v(o))
    def __radd__(self, o): return F(F._v(o) + self.x)
    def __sub__(self, o): return F(self.x - F._v(o))
    def __rsub__(self, o): return F(F._v(o) - self.x)
    def __mul__(self, o): return F(self.x * F._v(o))
    def __rmul__(self, o): return F(F._v(o) * self.x)
    def __truediv__(self, o): return F(self.x / F._v(o))
    def __neg__(self): return F(-self.x)
    def __lt__(self, o): return self.x < F._v(o)
    def __gt__(self, o): return self.x > F._v(o)
    def __eq__(self, o): return self.x == F._v(o)
    __hash__ = None


def fsin(a): return F(math.sin(a.x))
def fcos(a): return F(math.cos(a.x))
def fsqrt(a): return F(math.sqrt(a.x))
def fpow(b, e): return F(math.pow(F._v(b), F._v(e)))
def clamp01(a): return F(min(max(a.x, 0.0), 1.0))


PI = F(math.pi)          # 3.1415927
HALF_PI = F(math.pi / 2)  # 1.5707964
TWO_PI = F(2 * math.pi)   # 6.2831855
assert HALF_PI.x == f32(1.5707964) and PI.x == f32(3.1415927) and TWO_PI.x == f32(6.2831855)

BACK = F(1.70158)
BACK_IN = F(2.70158)
BACK_IO = F(2.5949094)
BACK_IO_IN = F(3.5949094)
PERIOD = F(0.3)
PHASE = F(0.075)


def B(x):
    if x < F(1) / F(2.75):
        return F(7.5625) * (x * x)
    if x < F(2) / F(2.75):
        y = x - F(1.5) / F(2.75)
        return F(7.5625) * (y * y) + F(0.75)
    if x.x < 0.9090909090909091:  # double-precision comparison
        y = x - F(2.25) / F(2.75)
        return F(7.5625) * (y * y) + F(0.9375)
    y = x - F(2.625) / F(2.75)
    return F(7.5625) * (y * y) + F(0.984375)


def linear(s, e, v):
    return s + (e - s) * clamp01(v)


def clerp(s, e, v):
    d = e - s
    if d < F(-180):
        return s + ((F(360) - s) + e) * v
    if d > F(180):
        return s - ((F(360) - e) + s) * v
    return s + d * v


def spring(s, e, v):
    w = clamp01(v)
    one_w = F(1) - w
    p = (fsin(w * PI * (F(0.2) + F(2.5) * (w * w * w))) * fpow(one_w, F(2.2)) + w) * \
        (F(1) + F(1.2) * one_w)
    return s + (e - s) * p


def in_quad(s, e, v): return s + (e - s) * (v * v)
def out_quad(s, e, v): return s - (e - s) * v * (v - F(2))


def in_out_quad(s, e, v):
    d, u = e - s, F(2) * v
    if u < F(1):
        return s + d / F(2) * (u * u)
    return s - d / F(2) * ((u - F(1)) * (u - F(3)) - F(1))


def p3(x): return x * x * x
def p4(x): return x * x * x * x
def p5(x): return x * x * x * x * x


def in_cubic(s, e, v): return s + (e - s) * p3(v)
def out_cubic(s, e, v): return s + (e - s) * (p3(v - F(1)) + F(1))


def in_out_cubic(s, e, v):
    d, u = e - s, F(2) * v
    if u < F(1):
        return s + d / F(2) * p3(u)
    return s + d / F(2) * (p3(u - F(2)) + F(2))


def in_quart(s, e, v): return s + (e - s) * p4(v)
def out_quart(s, e, v): return s - (e - s) * (p4(v - F(1)) - F(1))


def in_out_quart(s, e, v):
    d, u = e - s, F(2) * v
    if u < F(1):
        return s + d / F(2) * p4(u)
    return s - d / F(2) * (p4(u - F(2)) - F(2))


def in_quint(s, e, v): return s + (e - s) * p5(v)
def out_quint(s, e, v): return s + (e - s) * (p5(v - F(1)) + F(1))


def in_out_quint(s, e, v):
    d, u = e - s, F(2) * v
    if u < F(1):
        return s + d / F(2) * p5(u)
    return s + d / F(2) * (p5(u - F(2)) + F(2))


def in_sine(s, e, v):
    d = e - s
    return s + d - d * fcos(v * HALF_PI)


def out_sine(s, e, v): return s + (e - s) * fsin(v * HALF_PI)
def in_out_sine(s, e, v): return s - (e - s) / F(2) * (fcos(PI * v) - F(1))
def in_expo(s, e, v): return s + (e - s) * fpow(F(2), F(10) * (v - F(1)))
def out_expo(s, e, v): return s + (e - s) * (F(1) - fpow(F(2), F(-10) * v))


def in_out_expo(s, e, v):
    d, u = e - s, F(2) * v
    if u < F(1):
        return s + d / F(2) * fpow(F(2), F(10) * (u - F(1)))
    return s + d / F(2) * (F(2) - fpow(F(2), F(-10) * (u - F(1))))


def in_circ(s, e, v): return s - (e - s) * (fsqrt(F(1) - v * v) - F(1))


def out_circ(s, e, v):
    w = v - F(1)
    return s + (e - s) * fsqrt(F(1) - w * w)


def in_out_circ(s, e, v):
    d, u = e - s, F(2) * v
    if u < F(1):
        return s - d / F(2) * (fsqrt(F(1) - u * u) - F(1))
    w = u - F(2)
    return s + d / F(2) * (fsqrt(F(1) - w * w) + F(1))


def in_bounce(s, e, v):
    d = e - s
    return s + d - d * B(F(1) - v)


def out_bounce(s, e, v): return s + (e - s) * B(v)


def in_out_bounce(s, e, v):
    d = e - s
    if v < F(0.5):
        return s + F(0.5) * (d - d * B(F(1) - F(2) * v))
    return s + F(0.5) * d + F(0.5) * d * B(F(2) * v - F(1))


def in_back(s, e, v): return s + (e - s) * (v * v) * (BACK_IN * v - BACK)


def out_back(s, e, v):
    w = v - F(1)
    return s + (e - s) * ((w * w) * (BACK_IN * w + BACK) + F(1))


def in_out_back(s, e, v):
    d, u = e - s, F(2) * v
    if u < F(1):
        return s + d / F(2) * (u * u) * (BACK_IO_IN * u - BACK_IO)
    w = u - F(2)
    return s + d / F(2) * ((w * w) * (BACK_IO_IN * w + BACK_IO) + F(2))


def wave(x): return fsin((x - PHASE) * TWO_PI / PERIOD)


def in_elastic(s, e, v):
    d = e - s
    if v == 0:
        return s
    if v == 1:
        return s + d
    return s - d * fpow(F(2), F(10) * (v - F(1))) * wave(v - F(1))


def out_elastic(s, e, v):
    d = e - s
    if v == 0:
        return s
    if v == 1:
        return s + d
    return s + d + d * fpow(F(2), F(-10) * v) * wave(v)


def in_out_elastic(s, e, v):
    d, u = e - s, F(2) * v
    if v == 0:
        return s
    if u == 2:
        return s + d
    w = u - F(1)
    if u < F(1):
        return s - F(0.5) * d * fpow(F(2), F(10) * w) * wave(w)
    return s + d + F(0.5) * d * fpow(F(2), F(-10) * w) * wave(w)


def punch(a, v):
    if v == 0 or v == 1:
        return F(0)
    return a * fpow(F(2), F(-10) * v) * fsin(v * TWO_PI / PERIOD)


# (enumerator, function name in the game, reference), in EaseType order 0..32.
CURVES = [
    ("Linear", "linear", linear),
    ("Clerp", "clerp", clerp),
    ("Spring", "spring", spring),
    ("EaseInQuad", "easeInQuad", in_quad),
    ("EaseOutQuad", "easeOutQuad", out_quad),
    ("EaseInOutQuad", "easeInOutQuad", in_out_quad),
    ("EaseInCubic", "easeInCubic", in_cubic),
    ("EaseOutCubic", "easeOutCubic", out_cubic),
    ("EaseInOutCubic", "easeInOutCubic", in_out_cubic),
    ("EaseInQuart", "easeInQuart", in_quart),
    ("EaseOutQuart", "easeOutQuart", out_quart),
    ("EaseInOutQuart", "easeInOutQuart", in_out_quart),
    ("EaseInQuint", "easeInQuint", in_quint),
    ("EaseOutQuint", "easeOutQuint", out_quint),
    ("EaseInOutQuint", "easeInOutQuint", in_out_quint),
    ("EaseInSine", "easeInSine", in_sine),
    ("EaseOutSine", "easeOutSine", out_sine),
    ("EaseInOutSine", "easeInOutSine", in_out_sine),
    ("EaseInExpo", "easeInExpo", in_expo),
    ("EaseOutExpo", "easeOutExpo", out_expo),
    ("EaseInOutExpo", "easeInOutExpo", in_out_expo),
    ("EaseInCirc", "easeInCirc", in_circ),
    ("EaseOutCirc", "easeOutCirc", out_circ),
    ("EaseInOutCirc", "easeInOutCirc", in_out_circ),
    ("EaseInBounce", "easeInBounce", in_bounce),
    ("EaseOutBounce", "easeOutBounce", out_bounce),
    ("EaseInOutBounce", "easeInOutBounce", in_out_bounce),
    ("EaseInBack", "easeInBack", in_back),
    ("EaseOutBack", "easeOutBack", out_back),
    ("EaseInOutBack", "easeInOutBack", in_out_back),
    ("EaseInElastic", "easeInElastic", in_elastic),
    ("EaseOutElastic", "easeOutElastic", out_elastic),
    ("EaseInOutElastic", "easeInOutElastic", in_out_elastic),
]
BY_ENUM = {name: (fn_name, ref) for name, fn_name, ref in CURVES}

FRACTIONS = [0.0, 0.25, 0.5, 0.75, 1.0]
RANGES = [(2.0, 10.0), (0.0, 1.0)]

# Points off the plain grid: wrapping of Clerp, clamping, overshoot, unclamped fractions.
EDGES = [
    # Clerp takes the short way through 360 and through 0 and never wraps its result.
    ("Clerp", 350, 10, [0.25, 0.5, 0.75, 1.0, 1.5]),
    ("Clerp", 10, 350, [0.25, 0.5, 0.75, 1.0, 1.5]),
    ("Clerp", 0, 180, [0.5]),    # exactly half a turn: no wrap
    ("Clerp", 180, 0, [0.5]),
    ("Clerp", 0, 181, [0.5]),    # just over half a turn: wraps below 0
    ("Clerp", 181, 0, [0.5]),    # and above 360
    # Linear and Spring clamp the fraction; the Penner curves do not.
    ("Linear", 2, 10, [-0.5, 1.5]),
    ("Spring", 2, 10, [-0.5, 0.1, 0.3, 0.9, 1.5]),
    ("EaseInQuad", 2, 10, [-0.5, 1.5]),
    ("EaseOutCubic", 2, 10, [1.5]),
    # Back curves dip below the start or swing past the end.
    ("EaseInBack", 0, 1, [0.2, 0.4]),
    ("EaseOutBack", 0, 1, [0.6, 0.8]),
    ("EaseInOutBack", 0, 1, [0.1, 0.9]),
    ("EaseOutBack", 2, 10, [0.6]),
    # Elastic curves overshoot both ways.
    ("EaseInElastic", 0, 1, [0.1, 0.85, 0.95]),
    ("EaseOutElastic", 0, 1, [0.05, 0.1, 0.9]),
    ("EaseInOutElastic", 0, 1, [0.1, 0.45, 0.55, 0.9]),
    ("EaseOutElastic", 10, 2, [0.1, 0.3]),
    # Bounce: the last hop, and each hop of the in-out form.
    ("EaseOutBounce", 0, 1, [0.3, 0.6, 0.85, 0.95]),
    ("EaseInBounce", 0, 1, [0.05, 0.6]),
    ("EaseInOutBounce", 0, 1, [0.1, 0.4, 0.6, 0.9]),
    # Expo ends without special cases; their distance from the ends shows on a long range.
    ("EaseInExpo", 0, 1024, [0.0]),
    ("EaseOutExpo", 0, 1024, [1.0]),
    ("EaseInOutExpo", 0, 2048, [0.0, 1.0]),
    # Descending ranges.
    ("EaseInOutSine", 10, 2, [0.25, 0.75]),
    ("EaseInOutCirc", 10, 2, [0.25, 0.75]),
    ("EaseInOutQuint", 10, 2, [0.3, 0.7]),
]

PUNCH = [(2.5, [0.0, 0.05, 0.1, 0.25, 0.5, 0.7, 0.99, 1.0]), (-1.0, [0.1, 0.2, 0.4])]


def lit(x):
    """A C++ float literal that reads back as the same float32."""
    x = f32(x)
    if x == 0:
        return "0.0f"
    text = "%.9g" % x
    if "e" not in text and "." not in text:
        text += ".0"
    return text + "f"


def main():
    print("// kGridRows: every curve at fractions 0, 0.25, 0.5, 0.75, 1.")
    for index, (name, fn_name, ref) in enumerate(CURVES):
        for s, e in RANGES:
            values = [ref(F(s), F(e), F(v)).x for v in FRACTIONS]
            print("    {EaseType::%s, %d, &EaseCurves::%s, %s, %s, {%s}}," % (
                name, index, fn_name, lit(s), lit(e), ", ".join(lit(v) for v in values)))
    print()
    print("// kEdgeRows")
    for name, s, e, fractions in EDGES:
        fn_name, ref = BY_ENUM[name]
        for v in fractions:
            print("    {EaseType::%s, &EaseCurves::%s, %s, %s, %s, %s}," % (
                name, fn_name, lit(s), lit(e), lit(v), lit(ref(F(s), F(e), F(v)).x)))
    print()
    print("// kPunchRows")
    for a, values in PUNCH:
        for v in values:
            print("    {%s, %s, %s}," % (lit(a), lit(v), lit(punch(F(a), F(v)).x)))


if __name__ == "__main__":
    main()
