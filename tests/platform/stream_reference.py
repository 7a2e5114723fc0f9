#!/usr/bin/env python3
"""Expected x87 extended images for stream_test.cpp, computed with exact rationals.

Run it to print the two tables of the float tests: doubles with their stream bytes (tag 5 and the
10-byte image), and extended images with the double they read as (IEEE rounding, half to even).
"""
import math
import struct
from fractions import Fraction


def double_bits(x):
    return struct.unpack('<Q', struct.pack('<d', x))[0]


def extended_image(x):
    """The 10 bytes of the extended number equal to the double x."""
    sign = 0x8000 if math.copysign(1.0, x) < 0 else 0
    if math.isnan(x):
        fraction = double_bits(x) & ((1 << 52) - 1)
        return struct.pack('<QH', (1 << 63) | (fraction << 11), sign | 0x7FFF)
    if math.isinf(x):
        return struct.pack('<QH', 1 << 63, sign | 0x7FFF)
    if x == 0:
        return struct.pack('<QH', 0, sign)
    value = Fraction(abs(x))
    exponent = 0
    while value >= 2 ** (exponent + 1):
        exponent += 1
    while value < 2 ** exponent:
        exponent -= 1
    mantissa = value * Fraction(2) ** (63 - exponent)
    assert mantissa.denominator == 1 and (1 << 63) <= mantissa < (1 << 64)
    return struct.pack('<QH', int(mantissa), sign | (exponent + 16383))


def read_extended(mantissa, sign_exponent):
    """The double bits an extended image reads as."""
    negative = bool(sign_exponent & 0x8000)
    biased = sign_exponent & 0x7FFF
    sign = (1 << 63) if negative else 0
    if biased == 0x7FFF:
        payload = mantissa & ((1 << 63) - 1)
        if payload == 0:
            return sign | (0x7FF << 52)
        fraction = payload >> 11 or (1 << 51)
        return sign | (0x7FF << 52) | fraction
    value = Fraction(mantissa) * Fraction(2) ** (max(biased, 1) - 16383 - 63)
    try:
        result = value.numerator / value.denominator  # correctly rounded, half to even
    except OverflowError:
        result = math.inf
    return double_bits(-result if negative else result)


WRITES = [
    ('zero', 0.0), ('negative zero', -0.0), ('one', 1.0), ('minus one', -1.0), ('two', 2.0),
    ('half', 0.5), ('one and a half', 1.5), ('0.1', 0.1), ('1e300', 1e300),
    ('largest double', 1.7976931348623157e308), ('smallest normal', 2.2250738585072014e-308),
    ('1e-310 (subnormal)', 1e-310), ('smallest subnormal', 5e-324), ('minus largest subnormal',
     -struct.unpack('<d', struct.pack('<Q', (1 << 52) - 1))[0]),
    ('infinity', math.inf), ('minus infinity', -math.inf),
    ('quiet NaN', struct.unpack('<d', struct.pack('<Q', 0x7FF8000000000000))[0]),
    ('NaN with payload', struct.unpack('<d', struct.pack('<Q', 0xFFF0000000000ABC))[0]),
]

READS = [  # name, mantissa, sign and exponent
    ('one', 0x8000000000000000, 0x3FFF),
    ('exact decimal 0.1 rounds up', 0xCCCCCCCCCCCCCCCD, 0x3FFB),
    ('tie with an even last kept bit stays', 0x8000000000000400, 0x3FFF),
    ('tie with an odd last kept bit goes up', 0x8000000000000C00, 0x3FFF),
    ('just above the tie goes up', 0x8000000000000401, 0x3FFF),
    ('just below the tie goes down', 0x80000000000003FF, 0x3FFF),
    ('rounding carries into the exponent', 0xFFFFFFFFFFFFFC00, 0x3FFF),
    ('largest double', 0xFFFFFFFFFFFFF800, 0x3FFF + 1023),
    ('just below the overflow tie', 0xFFFFFFFFFFFFFBFF, 0x3FFF + 1023),
    ('overflow tie rounds to infinity', 0xFFFFFFFFFFFFFC00, 0x3FFF + 1023),
    ('2^1024 is infinity', 0x8000000000000000, 0x3FFF + 1024),
    ('1.5 × 2^1024 is infinity', 0xC000000000000000, 0x3FFF + 1024),
    ('largest extended', 0xFFFFFFFFFFFFFFFF, 0x7FFE),
    ('minus largest extended', 0xFFFFFFFFFFFFFFFF, 0xFFFE),
    ('smallest normal', 0x8000000000000000, 0x3FFF - 1022),
    ('subnormal result', 0xC000000000000000, 0x3FFF - 1030),
    ('subnormal rounds to even', 0x8000000000000C00, 0x3FFF - 1030),
    ('largest subnormal ties up to the smallest normal', 0xFFFFFFFFFFFFFC00, 0x3FFF - 1023),
    ('smallest subnormal', 0x8000000000000000, 0x3FFF - 1074),
    ('half the smallest subnormal ties to zero', 0x8000000000000000, 0x3FFF - 1075),
    ('above half the smallest subnormal', 0x8000000000000001, 0x3FFF - 1075),
    ('three quarters of the smallest subnormal', 0xC000000000000000, 0x3FFF - 1075),
    ('just below half the smallest subnormal', 0xFFFFFFFFFFFFFFFF, 0x3FFF - 1076),
    ('minus tiny is negative zero', 0x8000000000000000, 0x8001),
    ('extended denormal', 0x0000000000000001, 0x0000),
    ('unnormal taken at its value', 0x4000000000000000, 0x3FFF),
    ('pseudo-denormal', 0x8000000000000000, 0x0000),
    ('negative zero', 0x0000000000000000, 0x8000),
    ('infinity', 0x8000000000000000, 0x7FFF),
    ('minus infinity', 0x8000000000000000, 0xFFFF),
    ('quiet NaN', 0xC000000000000000, 0x7FFF),
    ('NaN payload in the dropped bits stays NaN', 0x8000000000000001, 0x7FFF),
    ('NaN keeps the high payload', 0xC000000000000800, 0xFFFF),
]


def main():
    print('// double bits, stream bytes')
    for name, x in WRITES:
        image = bytes([5]) + extended_image(x)
        print('{"%s", 0x%016XULL, "%s"},' % (name, double_bits(x), image.hex()))
    print('// mantissa, sign and exponent, double bits')
    for name, mantissa, sign_exponent in READS:
        print('{"%s", 0x%016XULL, 0x%04X, 0x%016XULL},' %
              (name, mantissa, sign_exponent, read_extended(mantissa, sign_exponent)))


if __name__ == '__main__':
    main()
