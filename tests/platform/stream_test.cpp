/*
 * Pins down the byte format shared by tStreamWriter and tStreamReader. A value is a one-byte tag
 * followed by a little-endian payload, while raw words and blocks carry no tag, so the reader has
 * to ask for them in the order and size they were written. The tests compare written bytes with
 * literal hex, read them back, and then feed the reader hand-made, truncated and randomly damaged
 * input. Failures surface as tStreamError, and a failed read leaves the position where it was.
 */
#include "platform/pStream.h"
#include "support/hex.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <random>
#include <vector>

namespace {

// Runs one or more writes on a fresh writer and hands back its bytes, so a case starts from an
// empty stream.
template <typename Write>
std::string Encoded(Write write) {
  tStreamWriter writer;
  write(writer);
  return writer.TakeBytes();
}

// The text of the tStreamError a read throws, and that the failed read left the position alone.
std::string ReadError(std::string_view bytes, const std::function<void(tStreamReader&)>& read) {
  tStreamReader reader(bytes);
  try {
    read(reader);
  } catch (const tStreamError& e) {
    // Callers make a single read on a new reader, so an untouched position is 0 even when the
    // failure comes after the tag and length were examined.
    EXPECT_EQ(reader.Position(), 0u);
    return e.what();
  }
  // Matches none of the expected messages, so a read that wrongly succeeds fails the caller's
  // comparison.
  return "no error";
}

TEST(StreamWriter, IntegersTakeTheShortestTag) {
  // Tag 02 holds a signed byte, 03 two bytes and 04 four. The cases sit on both sides of each
  // limit: -128 fits in one byte as 80, but 128 would read back as -128 there, so it becomes 03 80
  // 00. The lowest value is spelled as a subtraction because 2147483648 does not fit an int
  // literal.
  struct {
    std::int32_t value;
    const char* bytes;
  } cases[] = {
      {0, "0200"},
      {1, "0201"},
      {-1, "02ff"},
      {127, "027f"},
      {-128, "0280"},
      {128, "038000"},
      {-129, "037fff"},
      {32767, "03ff7f"},
      {-32768, "030080"},
      {32768, "0400800000"},
      {-32769, "04ff7fffff"},
      {123456789, "0415cd5b07"},
      {2147483647, "04ffffff7f"},
      {-2147483647 - 1, "0400000080"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string bytes = Encoded([&](tStreamWriter& w) { w.WriteInteger(c.value); });
    EXPECT_EQ(HexOf(bytes), c.bytes);
    tStreamReader reader(bytes);
    EXPECT_EQ(reader.ReadInteger(), c.value);
    // Nothing left over means the reader consumed exactly the payload width that the tag
    // announces.
    EXPECT_EQ(reader.Remaining(), 0u);
  }
}

TEST(StreamWriter, AsciiStringsAreShortOrLongAndOtherTextIsUtf8) {
  // ASCII text takes tag 06 with a one-byte length up to 255 characters and tag 0c with a
  // four-byte length from 256. A single non-ASCII character switches the whole string to tag 14,
  // whose length counts UTF-8 bytes: 300 letters x plus a two-byte letter give 302, stored as 2e
  // 01 00 00.
  struct {
    const char* name;
    std::string text;
    std::string bytes;
  } cases[] = {
      {"empty", "", BytesOfHex("0600")},
      {"magic", "DVQ6", BytesOfHex("0604") + "DVQ6"},
      {"with a NUL", std::string("a\0b", 3), BytesOfHex("0603") + std::string("a\0b", 3)},
      {"255 characters", std::string(255, 'a'), BytesOfHex("06ff") + std::string(255, 'a')},
      {"256 characters", std::string(256, 'b'), BytesOfHex("0c00010000") + std::string(256, 'b')},
      {"Cyrillic", "Пас", BytesOfHex("1406000000d09fd0b0d181")},
      {"mixed", "N Ё", BytesOfHex("14040000004e20d081")},
      {"beyond the code page", "\u4E2D", BytesOfHex("1403000000e4b8ad")},
      {"long Cyrillic", std::string(300, 'x') + "я", BytesOfHex("142e010000") + std::string(300, 'x') + "я"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = Encoded([&](tStreamWriter& w) { w.WriteString(c.text); });
    // Both sides go through HexOf so that a mismatch prints readably even with NULs or long text.
    EXPECT_EQ(HexOf(bytes), HexOf(c.bytes));
    tStreamReader reader(bytes);
    EXPECT_EQ(reader.ReadString(), c.text);
    EXPECT_EQ(reader.Remaining(), 0u);
  }
}

TEST(StreamWriter, MalformedUtf8IsWrittenAsReplacementCharacters) {
  // C3 expects a continuation byte but meets z, so it alone is replaced and z survives. C0 and 80
  // are replaced one by one. The length is 1 + 3 + 1 + 3 + 3 = 11, the 0b in the expected bytes.
  const std::string bytes = Encoded([](tStreamWriter& w) { w.WriteString("a\xC3z\xC0\x80"); });
  EXPECT_EQ(HexOf(bytes), "140b00000061efbfbd7aefbfbdefbfbd");
  tStreamReader reader(bytes);
  EXPECT_EQ(reader.ReadString(), "a\uFFFDz\uFFFD\uFFFD");
}

// Expected images from stream_reference.py, which computes them with exact rationals.
TEST(StreamFloat, WritesTheExactExtendedImage) {
  // After tag 05 come a 64-bit mantissa with an explicit leading one, then 16 bits of sign and
  // exponent. The exponent bias changes from 1023 to 16383, and the 53 significant bits move up by
  // 11. For 0.1 the exponent 3FB means -4, giving 3FFB, and the mantissa becomes CCCCCCCCCCCCD000.
  // Subnormals are normalised: the smallest, 2^-1074, gets exponent 3BCD and a mantissa with just
  // the top bit set.
  struct {
    const char* name;
    std::uint64_t bits;
    const char* bytes;
  } cases[] = {
      {"zero", 0x0000000000000000ULL, "0500000000000000000000"},
      {"negative zero", 0x8000000000000000ULL, "0500000000000000000080"},
      {"one", 0x3FF0000000000000ULL, "050000000000000080ff3f"},
      {"minus one", 0xBFF0000000000000ULL, "050000000000000080ffbf"},
      {"two", 0x4000000000000000ULL, "0500000000000000800040"},
      {"half", 0x3FE0000000000000ULL, "050000000000000080fe3f"},
      {"one and a half", 0x3FF8000000000000ULL, "0500000000000000c0ff3f"},
      {"0.1", 0x3FB999999999999AULL, "0500d0ccccccccccccfb3f"},
      {"1e300", 0x7E37E43C8800759CULL, "0500e0ac0340e421bfe343"},
      {"largest double", 0x7FEFFFFFFFFFFFFFULL, "0500f8fffffffffffffe43"},
      {"smallest normal", 0x0010000000000000ULL, "050000000000000080013c"},
      {"1e-310 (subnormal)", 0x000012688B70E62BULL, "0500005831875b4493f93b"},
      {"smallest subnormal", 0x0000000000000001ULL, "050000000000000080cd3b"},
      {"minus largest subnormal", 0x800FFFFFFFFFFFFFULL, "0500f0ffffffffffff00bc"},
      {"infinity", 0x7FF0000000000000ULL, "050000000000000080ff7f"},
      {"minus infinity", 0xFFF0000000000000ULL, "050000000000000080ffff"},
      {"quiet NaN", 0x7FF8000000000000ULL, "0500000000000000c0ff7f"},
      {"NaN with payload", 0xFFF0000000000ABCULL, "0500e0550000000080ffff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = Encoded([&](tStreamWriter& w) { w.WriteFloat(std::bit_cast<double>(c.bits)); });
    EXPECT_EQ(HexOf(bytes), c.bytes);
    tStreamReader reader(bytes);
    // Bit patterns are compared because == would accept the wrong sign on zero and reject a NaN
    // that came back intact.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(reader.ReadFloat()), c.bits);
  }
}

TEST(StreamFloat, ReadingRoundsToNearestEven) {
  // A 64-bit mantissa loses its low 11 bits on the way to a double, so 0x800 is one unit of the
  // last kept bit and 0x400 is a tie. Ending in 400 the tie falls to the even 0; ending in C00,
  // one and a half units, it rises to 2. Subnormal results lose more bits: exponent 3BCC with only
  // the top bit set is half the smallest subnormal and ties to zero.
  struct {
    const char* name;
    std::uint64_t mantissa;
    // The top bit is the sign and the lower 15 bits are the exponent. With exponent 7FFF, a NaN
    // whose payload lies wholly in the dropped bits must gain the quiet bit, or its empty fraction
    // would turn it into infinity.
    std::uint16_t signAndExponent;
    std::uint64_t bits;
  } cases[] = {
      {"one", 0x8000000000000000ULL, 0x3FFF, 0x3FF0000000000000ULL},
      {"exact decimal 0.1 rounds up", 0xCCCCCCCCCCCCCCCDULL, 0x3FFB, 0x3FB999999999999AULL},
      {"tie with an even last kept bit stays", 0x8000000000000400ULL, 0x3FFF, 0x3FF0000000000000ULL},
      {"tie with an odd last kept bit goes up", 0x8000000000000C00ULL, 0x3FFF, 0x3FF0000000000002ULL},
      {"just above the tie goes up", 0x8000000000000401ULL, 0x3FFF, 0x3FF0000000000001ULL},
      {"just below the tie goes down", 0x80000000000003FFULL, 0x3FFF, 0x3FF0000000000000ULL},
      {"rounding carries into the exponent", 0xFFFFFFFFFFFFFC00ULL, 0x3FFF, 0x4000000000000000ULL},
      {"largest double", 0xFFFFFFFFFFFFF800ULL, 0x43FE, 0x7FEFFFFFFFFFFFFFULL},
      {"just below the overflow tie", 0xFFFFFFFFFFFFFBFFULL, 0x43FE, 0x7FEFFFFFFFFFFFFFULL},
      {"overflow tie rounds to infinity", 0xFFFFFFFFFFFFFC00ULL, 0x43FE, 0x7FF0000000000000ULL},
      {"2^1024 is infinity", 0x8000000000000000ULL, 0x43FF, 0x7FF0000000000000ULL},
      {"1.5 × 2^1024 is infinity", 0xC000000000000000ULL, 0x43FF, 0x7FF0000000000000ULL},
      {"largest extended", 0xFFFFFFFFFFFFFFFFULL, 0x7FFE, 0x7FF0000000000000ULL},
      {"minus largest extended", 0xFFFFFFFFFFFFFFFFULL, 0xFFFE, 0xFFF0000000000000ULL},
      {"smallest normal", 0x8000000000000000ULL, 0x3C01, 0x0010000000000000ULL},
      {"subnormal result", 0xC000000000000000ULL, 0x3BF9, 0x0000180000000000ULL},
      {"subnormal rounds to even", 0x8000000000000C00ULL, 0x3BF9, 0x0000100000000000ULL},
      {"largest subnormal ties up to the smallest normal", 0xFFFFFFFFFFFFFC00ULL, 0x3C00,
       0x0010000000000000ULL},
      {"smallest subnormal", 0x8000000000000000ULL, 0x3BCD, 0x0000000000000001ULL},
      {"half the smallest subnormal ties to zero", 0x8000000000000000ULL, 0x3BCC, 0x0000000000000000ULL},
      {"above half the smallest subnormal", 0x8000000000000001ULL, 0x3BCC, 0x0000000000000001ULL},
      {"three quarters of the smallest subnormal", 0xC000000000000000ULL, 0x3BCC, 0x0000000000000001ULL},
      {"just below half the smallest subnormal", 0xFFFFFFFFFFFFFFFFULL, 0x3BCB, 0x0000000000000000ULL},
      {"minus tiny is negative zero", 0x8000000000000000ULL, 0x8001, 0x8000000000000000ULL},
      {"extended denormal", 0x0000000000000001ULL, 0x0000, 0x0000000000000000ULL},
      {"unnormal taken at its value", 0x4000000000000000ULL, 0x3FFF, 0x3FE0000000000000ULL},
      {"pseudo-denormal", 0x8000000000000000ULL, 0x0000, 0x0000000000000000ULL},
      {"negative zero", 0x0000000000000000ULL, 0x8000, 0x8000000000000000ULL},
      {"infinity", 0x8000000000000000ULL, 0x7FFF, 0x7FF0000000000000ULL},
      {"minus infinity", 0x8000000000000000ULL, 0xFFFF, 0xFFF0000000000000ULL},
      {"quiet NaN", 0xC000000000000000ULL, 0x7FFF, 0x7FF8000000000000ULL},
      {"NaN payload in the dropped bits stays NaN", 0x8000000000000001ULL, 0x7FFF, 0x7FF8000000000000ULL},
      {"NaN keeps the high payload", 0xC000000000000800ULL, 0xFFFF, 0xFFF8000000000001ULL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tStreamWriter writer;
    // The image is put together by hand because WriteFloat starts from a double, which cannot
    // express most of these mantissas.
    writer.WriteRaw("\x05");
    // Raw words are stored little-endian, so the low half of the mantissa has to go first.
    writer.WriteRawUInt32(static_cast<std::uint32_t>(c.mantissa));
    writer.WriteRawUInt32(static_cast<std::uint32_t>(c.mantissa >> 32));
    // The braces build a two-character string, so a zero byte is kept where a C string would end.
    writer.WriteRaw(
        std::string{static_cast<char>(c.signAndExponent & 0xFF), static_cast<char>(c.signAndExponent >> 8)});
    tStreamReader reader(writer.Bytes());
    EXPECT_EQ(std::bit_cast<std::uint64_t>(reader.ReadFloat()), c.bits);
    EXPECT_EQ(reader.Remaining(), 0u);
  }
}

// Each double fits the wider format exactly, so no rounding may show, whatever the bits.
TEST(StreamFloat, RandomDoublesRoundTripBitForBit) {
  // The fixed seed makes a failing value reproducible.
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t bits = random();
    // Clears the exponent and keeps sign and fraction.
    if (i % 4 == 1) bits &= 0x800FFFFFFFFFFFFFULL;  // subnormals
    // Sets the exponent to all ones; the result is an infinity only if the random fraction happens
    // to be zero.
    if (i % 4 == 2) bits |= 0x7FF0000000000000ULL;  // NaNs (and the odd infinity)
    const std::string bytes = Encoded([&](tStreamWriter& w) { w.WriteFloat(std::bit_cast<double>(bits)); });
    // One tag byte plus ten bytes of image. ASSERT stops at the first bad value instead of
    // reporting up to 200000.
    ASSERT_EQ(bytes.size(), 11u);
    tStreamReader reader(bytes);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(reader.ReadFloat()), bits) << std::hex << bits;
  }
}

TEST(StreamReader, ReadsEveryStringTag) {
  // The reader accepts more than the writer tests show being written: tags 06 and 0c may carry
  // code page bytes, which become UTF-8, and tag 12 carries UTF-16. Lengths follow the stored
  // form, so the surrogate pair D83D DCA0 counts as 2 units and yields one character. An
  // unassigned code page byte turns into a question mark rather than an error, and NULs are
  // ordinary characters.
  struct {
    const char* name;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"short string in the code page", BytesOfHex("0603cfe0f1"), "Пас"},
      {"long string in the code page", BytesOfHex("0c04000000c8e3f0e0"), "Игра"},
      {"unassigned code page byte", BytesOfHex("060198"), "?"},
      {"NUL in the short code page form", BytesOfHex("060300cf00"), std::string("\0П\0", 4)},
      {"NUL in the long code page form", BytesOfHex("0c0200000000cf"), std::string("\0П", 3)},
      {"NUL in the utf-8 form", BytesOfHex("140300000000d09f"), std::string("\0П", 3)},
      {"wide string", BytesOfHex("12030000001f0430044104"), "Пас"},
      {"wide string with a surrogate pair",
       BytesOfHex("1202000000"
                  "3dd8a0dc"),
       "\U0001F4A0"},
      {"empty wide string", BytesOfHex("1200000000"), ""},
      {"utf-8 string", BytesOfHex("1404000000d0aad0b9"), "Ъй"},
      {"empty utf-8 string", BytesOfHex("1400000000"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tStreamReader reader(c.bytes);
    EXPECT_EQ(reader.ReadString(), c.text);
    EXPECT_EQ(reader.Remaining(), 0u);
  }
}

TEST(StreamReader, RefusesWrongTagsAndDamagedText) {
  const auto readString = [](tStreamReader& r) { r.ReadString(); };
  const auto readInteger = [](tStreamReader& r) { r.ReadInteger(); };
  const auto readFloat = [](tStreamReader& r) { r.ReadFloat(); };
  // The tag must match the requested kind exactly: an integer is not converted for a float read,
  // and tag 13 is refused even though its value 1 would fit. Unlike the writer, which substitutes
  // bad UTF-8, the reader throws on it. C0 80 is a two-byte spelling of NUL, ED A0 80 encodes the
  // surrogate D800, and F4 90 80 80 would be U+110000, just past the last code point.
  struct {
    const char* name;
    std::string bytes;
    std::function<void(tStreamReader&)> read;
    const char* error;
  } cases[] = {
      {"string read of an integer", BytesOfHex("0201"), readString, "Неверный тип значения"},
      {"string read of an unknown tag", BytesOfHex("0000"), readString, "Неверный тип значения"},
      {"integer read of a string", BytesOfHex("0600"), readInteger, "Неверный тип значения"},
      {"integer read of a float", BytesOfHex("050000000000000080ff3f"), readInteger, "Неверный тип значения"},
      {"integer read of a 64-bit integer", BytesOfHex("130100000000000000"), readInteger,
       "Неверный тип значения"},
      {"float read of an integer", BytesOfHex("0401000000"), readFloat, "Неверный тип значения"},
      {"truncated utf-8 sequence", BytesOfHex("1402000000e282"), readString, "Неверная кодировка строки"},
      {"stray continuation byte", BytesOfHex("140100000080"), readString, "Неверная кодировка строки"},
      {"overlong form", BytesOfHex("1402000000c080"), readString, "Неверная кодировка строки"},
      {"encoded surrogate", BytesOfHex("1403000000eda080"), readString, "Неверная кодировка строки"},
      {"beyond U+10FFFF", BytesOfHex("1404000000f4908080"), readString, "Неверная кодировка строки"},
      {"code page bytes under the utf-8 tag", BytesOfHex("1403000000cfe0f1"), readString,
       "Неверная кодировка строки"},
      {"lone high surrogate at the end", BytesOfHex("120100000000d8"), readString,
       "Неверная кодировка строки"},
      {"high surrogate before a letter", BytesOfHex("120200000000d84100"), readString,
       "Неверная кодировка строки"},
      {"lone low surrogate", BytesOfHex("120100000000dc"), readString, "Неверная кодировка строки"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadError(c.bytes, c.read), c.error);
  }
}

TEST(StreamReader, LengthsBeyondTheDataAreRefused) {
  const auto readString = [](tStreamReader& r) { r.ReadString(); };
  // A declared length has to be checked against the bytes that remain. The wide string claims
  // 0x80000000 units; doubled in 32 bits that wraps to 0, which would pass as an empty string, so
  // the byte count needs a wider type.
  struct {
    const char* name;
    std::string bytes;
    std::function<void(tStreamReader&)> read;
  } cases[] = {
      {"short string", BytesOfHex("0605616263"), readString},
      {"long string of 4 GB", BytesOfHex("0cffffffff61"), readString},
      {"wide string whose byte count overflows 32 bits",
       BytesOfHex("1200000080"
                  "4100"),
       readString},
      {"utf-8 string",
       BytesOfHex("1402000000"
                  "61"),
       readString},
      {"raw block", BytesOfHex("616263"), [](tStreamReader& r) { r.ReadRaw(4); }},
      {"raw word", BytesOfHex("616263"), [](tStreamReader& r) { r.ReadRawUInt32(); }},
      {"empty input", "", [](tStreamReader& r) { r.ReadInteger(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Running out of data has its own message, distinct from a wrong tag or bad encoding.
    EXPECT_EQ(ReadError(c.bytes, c.read), "Неожиданный конец данных");
  }
}

// A record with every kind of value, in the order it is read back.
std::string SampleRecord() {
  tStreamWriter writer;
  // Carries no tag, so a reader that starts anywhere else would not notice the mismatch here.
  writer.WriteRawUInt32(0xDEADBEEF);
  writer.WriteString("DVQ6");
  writer.WriteString("Сдача 7");
  // One character past the limit of the short form, so the record also contains tag 0c.
  writer.WriteString(std::string(256, 'z'));
  // The three integers need one, two and four bytes, which covers each integer tag.
  writer.WriteInteger(5);
  writer.WriteInteger(-300);
  writer.WriteInteger(70000);
  writer.WriteFloat(0.125);
  // No length is stored with a raw block; the reading side has to know it is 4.
  writer.WriteRaw(std::string("\x01\x02\x00\x03", 4));
  return writer.TakeBytes();
}

// Mirrors SampleRecord call for call, and the two must change together. A tStreamError passes
// through to the caller, which the truncation test relies on.
void ReadSampleRecord(tStreamReader& reader) {
  EXPECT_EQ(reader.ReadRawUInt32(), 0xDEADBEEFu);
  EXPECT_EQ(reader.ReadString(), "DVQ6");
  EXPECT_EQ(reader.ReadString(), "Сдача 7");
  EXPECT_EQ(reader.ReadString(), std::string(256, 'z'));
  EXPECT_EQ(reader.ReadInteger(), 5);
  EXPECT_EQ(reader.ReadInteger(), -300);
  EXPECT_EQ(reader.ReadInteger(), 70000);
  EXPECT_EQ(reader.ReadFloat(), 0.125);
  EXPECT_EQ(reader.ReadRaw(4), std::string_view("\x01\x02\x00\x03", 4));
}

TEST(StreamReader, ReadsAMixedRecordBack) {
  const std::string bytes = SampleRecord();
  // The raw word takes 4 bytes and the short string 6. Then come tag 14, the length 12 (five
  // two-byte letters, a space and a digit) and the first byte of the text.
  EXPECT_EQ(HexOf(bytes.substr(0, 16)), "efbeadde060444565136140c000000d0");
  tStreamReader reader(bytes);
  ReadSampleRecord(reader);
  EXPECT_EQ(reader.Position(), bytes.size());
  EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(StreamReader, EveryTruncationIsAnEndOfData) {
  const std::string bytes = SampleRecord();
  // Stops one short of the full size, so at least the final raw block is incomplete in every
  // round.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    const std::string truncated = bytes.substr(0, cut);  // its own buffer, so overreads show in sanitizers
    tStreamReader reader(truncated);
    try {
      ReadSampleRecord(reader);
      // Reached only when no read threw, which would mean a value was made up from bytes that are
      // not there.
      ADD_FAILURE() << "the whole record was read from " << cut << " bytes";
    } catch (const tStreamError& e) {
      // The surviving tags are intact, so no other error fits. A cut inside a two-byte letter must
      // also be reported this way, which requires checking the length before the encoding.
      EXPECT_STREQ(e.what(), "Неожиданный конец данных");
      EXPECT_LE(reader.Position(), cut);
    }
  }
}

TEST(StreamReader, DamagedRecordsFailCleanly) {
  const std::string original = SampleRecord();
  std::mt19937 random(7);
  for (int round = 0; round < 5000; ++round) {
    std::string bytes = original;
    // One to four overwrites; they may hit the same place or happen to store the same byte.
    for (int hits = 1 + int(random() % 4); hits > 0; --hits)
      bytes[random() % bytes.size()] = static_cast<char>(random());
    // The added 1 lets the record keep its full length; the other extreme is an empty one.
    bytes.resize(random() % (bytes.size() + 1));
    tStreamReader reader(bytes);
    try {
      // The reads follow SampleRecord's order but drop the values, since damage may change them
      // without causing an error. ReadSampleRecord would report such changes as failures.
      reader.ReadRawUInt32();
      for (int i = 0; i < 3; ++i) reader.ReadString();
      for (int i = 0; i < 3; ++i) reader.ReadInteger();
      reader.ReadFloat();
      reader.ReadRaw(4);
    } catch (const tStreamError&) {
    }
    // Holds whether the reads finished or threw; a position past the end would make later length
    // checks meaningless.
    ASSERT_LE(reader.Position(), bytes.size());
  }
}

}  // namespace
