#!/usr/bin/env python3
"""Reference deals for deals_test.cpp.

A plain reimplementation of the dealer, kept apart from the C++ code so that the expected
deals in the test do not come from the code they check. Run it and paste its output into the
tables of deals_test.cpp:

    python3 tests/engine/deal_reference.py

Card k is bit k of a 32-bit set; suit = k // 8, rank = k % 8. The generator's state advances
as seed := seed * 134775813 + 1 (mod 2^32) before every draw.
"""
import struct
from fractions import Fraction

MASK = 0xFFFFFFFF
MULTIPLIER = 134775813
NO_CARD = 255
STANDARD_COUNTS = (10, 10, 10, 2)


def as_float32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


# Kind thresholds are stored as 32-bit floats: 0.6 is 0.60000002384..., 0.9 is 0.89999997615...
DOUBLE_THRESHOLDS = (-0.5, 0.0, -0.3, 0.6, 0.9)  # for the self-check only
THRESHOLDS = [as_float32(v) for v in DOUBLE_THRESHOLDS]


def count(s):
    return bin(s).count("1")


def nth_highest(s, n):
    for card in range(31, -1, -1):
        if s >> card & 1:
            if n == 0:
                return card
            n -= 1
    return NO_CARD


class Generator:
    # variant: None for the dealer as described; the others exist only for the self-check below.
    def __init__(self, seed, variant=None):
        self.seed = seed & MASK
        self.deal_seed = 0
        self.variant = variant
        self.log = None  # list of (draw kind, seed after the draw) while recording

    def advance(self, what):
        self.seed = (self.seed * MULTIPLIER + 1) & MASK
        if self.log is not None:
            self.log.append((what, self.seed))

    def random(self, n, what="random"):
        self.advance(what)
        return (n * self.seed) >> 32

    def random_float(self):
        self.advance("float")
        r = Fraction(self.seed, 1 << 32)
        if self.variant == "float-r":
            r = Fraction(as_float32(float(r)))
        return r

    def random_card_of(self, s):
        if s == 0:
            return NO_CARD
        return nth_highest(s, self.random(count(s), "card"))

    def keeps_bias(self, r, kind):
        if self.variant == "double-t":
            return r <= Fraction(abs(DOUBLE_THRESHOLDS[kind]))
        if self.variant == "strict":
            return r < Fraction(abs(THRESHOLDS[kind]))
        return r <= Fraction(abs(THRESHOLDS[kind]))

    def generate_deal(self, number, hands, counts):
        kind = (number & MASK) % 5
        t = THRESHOLDS[kind]
        self.seed = number & MASK
        free = MASK
        for i in range(4):
            hands[i] &= free
            while count(hands[i]) > counts[i]:
                hands[i] &= ~(1 << self.random_card_of(hands[i]))
            free &= ~hands[i]
        need = (32 - count(hands[3])) - counts[0] - counts[1] - counts[2]
        while count(free) > need:
            card = self.random_card_of(free)
            suit = 0xFF << (8 * (card // 8))

            def better(x, y):
                xs, ys = count(x & suit), count(y & suit)
                if xs or ys:
                    return xs < ys
                return count(x) > count(y)

            c = 1
            if t >= 0:
                if better(hands[c], hands[2]):
                    c = 2
                if better(hands[c], hands[0]):
                    c = 0
            else:
                if better(hands[2], hands[c]):
                    c = 2
                if better(hands[0], hands[c]):
                    c = 0
            keep = False
            if count(hands[c]) < counts[c]:
                keep = self.keeps_bias(self.random_float(), kind)
            if not keep:
                while True:
                    c = self.random(3)
                    if count(hands[c]) < counts[c]:
                        break
            hands[c] |= 1 << card
            free &= ~(1 << card)
        while count(hands[3]) < counts[3]:
            hands[3] |= 1 << self.random_card_of(free)
        return hands

    def deal_by_number(self, number):
        hands = self.generate_deal(number, [0, 0, 0, 0], STANDARD_COUNTS)
        kind = (number & MASK) % 5
        if kind > 1:
            a = self.random(3)
            kept = {0: 2, 1: 1, 2: 0}[a]
            fresh = [0, 0, 0, 0]
            fresh[kept] = hands[kept]
            hands = self.generate_deal(((number & MASK) - kind + 1) & MASK, fresh, STANDARD_COUNTS)
        return hands[:3]

    def new_deal_number(self, kind):
        if kind == 5:
            kind = self.random(5)
        self.seed = self.deal_seed
        r = self.random(0x0FFFFFFF)
        self.deal_seed = self.seed
        return r * 5 + kind

    def deal_with_preset(self, kind, presets, counts):
        hands = list(presets)
        return self.generate_deal(self.new_deal_number(kind), hands, counts)


def hex32(v):
    return "0x%08X" % (v & MASK)


def deal_row(number, variant=None):
    g = Generator(0x5EED, variant)  # the seed before must not matter
    hands = g.deal_by_number(number)
    return tuple(hands) + (g.seed,)


def inverse_steps(seed, steps):
    inverse = pow(MULTIPLIER, -1, 1 << 32)
    for _ in range(steps):
        seed = ((seed - 1) * inverse) & MASK
    return seed


def crafted(kind, seeds, variant):
    """A number of this kind whose first deal draws a RandomFloat equal to one of the seeds,
    and whose deal changes when the comparison is done the variant's way."""
    for target in seeds:
        for steps in range(1, 120):
            number = inverse_steps(target, steps)
            if number % 5 != kind or number > 0x4FFFFFFA:
                continue
            g = Generator(number)
            g.log = []
            g.generate_deal(number, [0, 0, 0, 0], STANDARD_COUNTS)
            if len(g.log) >= steps and g.log[steps - 1] == ("float", target):
                if deal_row(number) != deal_row(number, variant):
                    return number
    return None


def main():
    plain = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 123456785, 123456786, 123456787, 123456788, 123456789,
             987654320, 987654321, 987654322, 987654323, 987654324, 0x4FFFFFF6, 0x4FFFFFFA]
    rows = [(n, "") for n in plain]

    # Numbers whose first deal draws a RandomFloat right at a threshold; each comment names the
    # wrong comparison that would deal them otherwise.
    specials = [
        (1, [0], "strict", "r = 0 exactly with threshold 0: r <= |t| keeps the bias"),
        (0, [0x80000000], "strict", "r = 0.5 exactly: r <= |t| keeps the bias"),
        (2, range(1288490189, 1288490241), "double-t", "0.3 < r <= 0.3f"),
        (3, range(2576980378, 2576980481), "double-t", "0.6 < r <= 0.6f"),
        (3, range(2576980481, 2576980608), "float-r", "r > 0.6f, though r rounded to float is 0.6f"),
        (4, range(3865470465, 3865470567), "double-t", "0.9f < r <= 0.9"),
    ]
    for kind, seeds, variant, note in specials:
        number = crafted(kind, seeds, variant)
        if number is None:
            print("// no number found for:", note)
        else:
            rows.append((number, note))
    # A negative number deals as its 32-bit pattern (kind 0xFFFFFFFF mod 5 = 0).
    rows.append((-1, "negative: its 32-bit pattern"))

    print("// DealByNumber: number, hands 0..2, Seed after")
    for number, note in rows:
        h = deal_row(number)
        comment = "  // " + note if note else ""
        print("    {%d, %s, %s, %s, %s},%s" % (number, hex32(h[0]), hex32(h[1]), hex32(h[2]), hex32(h[3]),
                                           comment))

    print("// NewDealNumber from Seed = DealSeed = 20240601, kinds 0 1 2 3 4 5 5 5 5 5")
    g = Generator(20240601)
    g.deal_seed = 20240601
    numbers = [g.new_deal_number(k) for k in (0, 1, 2, 3, 4, 5, 5, 5, 5, 5)]
    print("    {" + ", ".join(str(n) for n in numbers) + "}, Seed %s DealSeed %s" % (hex32(g.seed),
                                                                                   hex32(g.deal_seed)))

    presets = [(1 << 7) | (1 << 6) | (1 << 31),  # sA sK hA
               (1 << 7) | (1 << 8),  # sA again (hand 0 keeps it), c7
               0x00FFF000,  # twelve cards cJ..cA d7..dA, two too many; d7 is also the widow's
               (1 << 16)]  # d7
    for kind, counts in ((3, STANDARD_COUNTS), (5, STANDARD_COUNTS), (0, (12, 8, 10, 2))):
        g = Generator(777)
        g.deal_seed = 777
        hands = g.deal_with_preset(kind, presets, counts)
        print("// DealWithPreset kind %d counts %s from Seed = DealSeed = 777" % (kind, counts))
        print("    {%s}, Seed %s" % (", ".join(hex32(h) for h in hands), hex32(g.seed)))


if __name__ == "__main__":
    main()
