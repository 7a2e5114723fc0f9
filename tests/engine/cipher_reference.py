#!/usr/bin/env python3
"""Expected bytes for cipher_test.cpp and reg_test.cpp, worked out from the written description of
the scrambler, the scrambled value layout and the check code, not from the C++ code.
Run: python3 tests/engine/cipher_reference.py"""

M32 = 0xFFFFFFFF


def draw(state):
    """One step of the run-time generator: the new state and Random(256), its top byte."""
    state = (state * 0x08088405 + 1) & M32
    return state, state >> 24


def scramble(data, seed):
    out = bytearray(data)
    next_seed = seed & M32
    for i in reversed(range(len(out))):
        state, r = draw(next_seed)
        out[i] ^= r
        next_seed = out[i] ^ state
    return bytes(out)


def unscramble(data, seed):
    out = bytearray(data)
    state = seed & M32
    for i in reversed(range(len(out))):
        state, r = draw(state)
        state ^= out[i]
        out[i] ^= r
    return bytes(out)


def pack(data, key):
    """n + 8 zero bytes, data after a 4-byte slot, scrambled; slot = key xor the ceil(n/4) words."""
    buf = bytearray(len(data) + 8)
    buf[4:4 + len(data)] = scramble(data, key)
    check = key & M32
    for w in range((len(data) + 3) // 4):
        check ^= int.from_bytes(buf[4 + 4 * w:8 + 4 * w], "little")
    buf[0:4] = check.to_bytes(4, "little")
    return bytes(buf[:len(data) + 4])


def check_code(text, key, accepted, replacement):
    mapped = []
    for ch in text:
        pos = accepted.find(ch)
        mapped.append(replacement[pos] if pos >= 0 else " ")
    s = "".join(mapped).strip(" ")
    while "  " in s:
        s = s.replace("  ", " ")
    data = scramble(s.encode("cp1251"), key)
    result, buf = 0, bytearray(4)
    chunks = [data[i:i + 4] for i in range(0, len(data), 4)] or [b""]
    for chunk in chunks:
        buf[:len(chunk)] = chunk
        v = int.from_bytes(buf, "little", signed=True)
        result = (result ^ v)
        result = -result if result < 0 else result
        result = ((result + 2**31) % 2**32) - 2**31  # 32-bit wrap, as the platform's Abs does
    return result & M32


def main():
    print("# generator from seed 0: state and Random(256), Random(10)")
    state = 0
    for _ in range(4):
        state, r = draw(state)
        print("%08x" % state, r, (state * 10) >> 32)
    print("# scramble: seed, data -> scrambled")
    for seed, data in [(12345, b"\x01\x02\x03"), (-1, b"Zentavel"), (0, bytes(range(16))), (43125, b"\x00")]:
        s = scramble(data, seed)
        assert unscramble(s, seed) == data
        print(seed, data.hex(), s.hex())
    print("# pack: key, data -> stored")
    for key, data in [(12345, b""), (12345, b"A"), (12345, b"ABCD"), (12345, b"ABCDE"), (-2, bytes(range(9))),
                      (43125, "Пароль".encode("cp1251"))]:
        print(key, data.hex(), pack(data, key).hex())
    accepted, replacement = " 0123abcdАБВ", " 3210dcbaВБА"
    print("# check code with alphabets %r -> %r" % (accepted, replacement))
    for key, text in [(777, ""), (777, "abc"), (777, "  ab  cd "), (777, "ab cd"), (54321, "АБВ 12"),
                      (54321, "a?b"), (54321, "abcdabcda"), (-5, "dcba3210 АБВ")]:
        print(key, repr(text), check_code(text, key, accepted, replacement))


if __name__ == "__main__":
    main()
