/*
 * Writes and reads a byte stream of tagged values: one tag byte, then a little-endian payload
 * whose form the tag names. The writer picks the form from the value and appends it to Data;
 * floats go out as 80-bit extended numbers. Each read runs on a cursor of its own and hands the
 * new position back only when the value has been taken whole, so a read that throws leaves the
 * reader at the value's tag. Raw bytes and raw integers carry no tag, so both sides must agree on
 * where they stand.
 */
#include "platform/pStream.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "platform/pCodePage.h"

namespace {

// These numbers are stored in the stream, so changing one makes existing data unreadable. The
// writer here never emits vtWideString; it is only read.
enum tValueTag : std::uint8_t {
  vtInt8 = 2,
  vtInt16 = 3,
  vtInt32 = 4,
  vtExtended = 5,
  vtString = 6,
  vtLongString = 12,
  vtWideString = 18,
  vtUtf8String = 20,
};

// The largest length that fits the single length byte of vtString.
constexpr std::size_t ShortStringMax = 255;
// The lengths are signed 32-bit numbers where the stream was designed.
constexpr std::size_t LongStringMax = std::numeric_limits<std::int32_t>::max();

constexpr std::uint64_t DoubleSignBit = std::uint64_t(1) << 63;
constexpr std::uint64_t DoubleExponentMask = std::uint64_t(0x7FF) << 52;
constexpr std::uint64_t DoubleFractionMask = (std::uint64_t(1) << 52) - 1;
constexpr std::uint64_t DoubleQuietBit = std::uint64_t(1) << 51;
constexpr int DoubleBias = 1023;
constexpr std::uint64_t ExtendedIntegerBit = std::uint64_t(1) << 63;
constexpr int ExtendedBias = 16383;
constexpr int ExtendedSpecial = 0x7FFF;
// The 52 fraction bits of a double sit below the integer bit of the extended mantissa.
constexpr int FractionShift = 11;

const char* const EndOfDataText = "Неожиданный конец данных";
const char* const WrongTagText = "Неверный тип значения";
const char* const BadTextText = "Неверная кодировка строки";

// Only the low size bytes are kept, which is how a negative integer is cut to its short two's
// complement form.
void AppendLittleEndian(std::string& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Length of the well-formed UTF-8 sequence at text[pos], or 0 for a malformed one (overlong forms,
// surrogates and code points beyond U+10FFFF included).
std::size_t SequenceLength(std::string_view text, std::size_t pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  // C0 and C1 are left out because they could only begin overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The second byte's range shuts out what the lead byte alone cannot: after E0 and F0 the
    // overlong forms, after ED the surrogates, after F4 the code points above U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // This must come before the second byte is read, since a sequence may be cut off by the end of
  // the text.
  if (text.size() - pos < length) return 0;
  if (byte(pos + 1) < low || byte(pos + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
  return length;
}

bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = SequenceLength(text, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

// Each byte that starts no well-formed sequence becomes one U+FFFD, and the scan resumes at the
// very next byte, so good text after a broken sequence survives: E2 82 41 gives two replacement
// characters and "A". A replacement takes three bytes, so the result can be longer than the input.
std::string RepairedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = SequenceLength(text, pos);
    if (length == 0) {
      AppendUtf8(out, 0xFFFD);
      ++pos;
    } else {
      out.append(text.substr(pos, length));
      pos += length;
    }
  }
  return out;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// x87 extended image: bytes 0-7 the mantissa, bytes 8-9 the biased exponent with the sign in bit 15.
// Every double has an exact image, so the conversion loses nothing.
void AppendExtended(std::string& out, double value) {
  // Both zeros fall through the branches below with mantissa and exponent 0, and only the sign is
  // added.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int exponent = static_cast<int>((bits & DoubleExponentMask) >> 52);
  const std::uint64_t fraction = bits & DoubleFractionMask;
  std::uint64_t mantissa = 0;
  int biased = 0;
  if (exponent == 0x7FF) {  // infinity or NaN; a NaN keeps its payload, quiet or not
    biased = ExtendedSpecial;
    mantissa = ExtendedIntegerBit | (fraction << FractionShift);
  } else if (exponent != 0) {
    // The extended format stores the leading 1 that a double implies, hence the integer bit. 1.0
    // has the exponent field 1023, which becomes 16383 (3FFF), with the mantissa 8000000000000000.
    biased = exponent - DoubleBias + ExtendedBias;
    mantissa = ExtendedIntegerBit | (fraction << FractionShift);
  } else if (fraction != 0) {
    // A subnormal double, fraction × 2^-1074, is a normal extended number.
    constexpr int lowestBit = 1 - DoubleBias - 52;
    const int lead = std::countl_zero(fraction);
    // Shifting the highest set bit up to bit 63 makes the number normal, and the exponent pays for
    // the shift. For the smallest subnormal, fraction is 1 and lead is 63, so biased is 0 - 1074 +
    // 16383 = 15309.
    mantissa = fraction << lead;
    biased = 63 - lead + lowestBit + ExtendedBias;
  }
  if (bits & DoubleSignBit) biased |= 0x8000;
  AppendLittleEndian(out, mantissa, 8);
  AppendLittleEndian(out, static_cast<std::uint64_t>(biased), 2);
}

// Narrows an extended number to the nearest double, ties to even. Too large a value becomes
// infinity and too small a one zero, both with the sign kept; a double written by AppendExtended
// comes back exactly, except that the result of a NaN also depends on how the platform passes it.
double ExtendedToDouble(std::uint64_t mantissa, int signAndExponent) {
  const std::uint64_t sign = (signAndExponent & 0x8000) ? DoubleSignBit : 0;
  const int biased = signAndExponent & 0x7FFF;
  if (biased == ExtendedSpecial) {  // the integer bit does not matter here
    const std::uint64_t payload = mantissa & ~ExtendedIntegerBit;
    if (payload == 0) return std::bit_cast<double>(sign | DoubleExponentMask);
    std::uint64_t fraction = payload >> FractionShift;
    if (fraction == 0) fraction = DoubleQuietBit;  // a payload only in the dropped bits must stay a NaN
    return std::bit_cast<double>(sign | DoubleExponentMask | fraction);
  }
  if (mantissa == 0) return std::bit_cast<double>(sign);

  // The value is mantissa × 2^(max(biased, 1) − 16383 − 63); normalise so that bit 63 is set.
  const int lead = std::countl_zero(mantissa);
  // The mantissa is not zero here, so lead is at most 63 and the shift is defined.
  mantissa <<= lead;
  const int exponent = std::max(biased, 1) - ExtendedBias - lead;  // of bit 63
  if (exponent > DoubleBias) return std::bit_cast<double>(sign | DoubleExponentMask);

  // Keep the top 53 bits for a normal result, fewer for a subnormal one. The kept bits are added to
  // the exponent field less one, so a carry of the rounding moves into the exponent (up to infinity),
  // and a subnormal that rounds up to 2^52 becomes the smallest normal.
  int dropped = FractionShift;
  std::uint64_t base = 0;
  // The kept bits of a normal result include the leading 1 at bit 52, which adds one to the
  // exponent field; base is therefore one too low. For 1.0, exponent is 0, base holds 1022 and the
  // sum 1023.
  if (exponent >= 1 - DoubleBias)
    base = static_cast<std::uint64_t>(exponent + DoubleBias - 1) << 52;
  else
    dropped += 1 - DoubleBias - exponent;
  if (dropped > 64) return std::bit_cast<double>(sign);  // below half the smallest subnormal

  // These starting values serve dropped == 64, where shifting by 64 would be undefined: nothing is
  // kept, the whole mantissa is the rest, and half is bit 63. Such a value rounds to the smallest
  // subnormal unless it is exactly half of it, which goes to zero.
  std::uint64_t kept = 0, rest = mantissa, half = ExtendedIntegerBit;
  if (dropped < 64) {
    kept = mantissa >> dropped;
    rest = mantissa & ((std::uint64_t(1) << dropped) - 1);
    half = std::uint64_t(1) << (dropped - 1);
  }
  // On a tie an odd kept value goes up and an even one stays: 3 becomes 4, 2 remains 2.
  if (rest > half || (rest == half && (kept & 1))) ++kept;
  return std::bit_cast<double>(sign | (base + kept));
}

// A read in progress: it moves its own position, which the reader takes over once the value is whole.
class tCursor {
 public:
  tCursor(std::string_view data, std::size_t pos) : Data(data), Pos(pos) {}

  // Comparing with what remains, not adding to Pos, keeps a huge count from overflowing. It relies
  // on Pos never being beyond the end of Data.
  std::string_view Take(std::uint64_t count) {
    if (count > Data.size() - Pos) throw tStreamError(EndOfDataText);
    std::string_view bytes = Data.substr(Pos, static_cast<std::size_t>(count));
    Pos += static_cast<std::size_t>(count);
    return bytes;
  }
  std::uint64_t LittleEndian(int size) {
    std::string_view bytes = Take(static_cast<std::uint64_t>(size));
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
      value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return value;
  }
  std::size_t Position() const { return Pos; }

 private:
  std::string_view Data;
  std::size_t Pos;
};

// Turns little-endian UTF-16 units into UTF-8. The byte count must be even, which ReadString
// ensures by doubling the unit count.
std::string WideToUtf8(std::string_view units) {
  std::string out;
  out.reserve(units.size());
  auto unit = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(units[2 * i]) |
                                 (static_cast<unsigned char>(units[2 * i + 1]) << 8));
  };
  const std::size_t count = units.size() / 2;
  for (std::size_t i = 0; i < count; ++i) {
    char32_t cp = unit(i);
    if (cp >= 0xD800 && cp <= 0xDFFF) {
      // A low surrogate may not come first, and a high one needs a unit after it.
      if (cp > 0xDBFF || i + 1 == count) throw tStreamError(BadTextText);
      const char32_t low = unit(++i);
      if (low < 0xDC00 || low > 0xDFFF) throw tStreamError(BadTextText);
      // Each surrogate carries ten bits: D83D DE00 gives 10000 + F400 + 200 = 1F600, all in
      // hexadecimal.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace

// ASCII text, the empty string included, takes the older tags, which are read back as code page
// 1251, where ASCII bytes mean the same. Other text goes out as UTF-8. The length checks come
// before the first append, so a refused string leaves the stream unchanged.
void tStreamWriter::WriteString(std::string_view utf8) {
  if (IsAscii(utf8)) {
    if (utf8.size() > LongStringMax) throw tStreamError("Слишком длинная строка");
    if (utf8.size() <= ShortStringMax) {
      Data += static_cast<char>(vtString);
      AppendLittleEndian(Data, utf8.size(), 1);
    } else {
      Data += static_cast<char>(vtLongString);
      AppendLittleEndian(Data, utf8.size(), 4);
    }
    Data.append(utf8);
    return;
  }
  // Declared outside the branch because text may view it until the append at the end.
  std::string repaired;
  std::string_view text = utf8;
  if (!IsWellFormedUtf8(utf8)) {
    repaired = RepairedUtf8(utf8);
    text = repaired;
  }
  // Measured after the repair, which can lengthen the text.
  if (text.size() > LongStringMax) throw tStreamError("Слишком длинная строка");
  Data += static_cast<char>(vtUtf8String);
  AppendLittleEndian(Data, text.size(), 4);
  Data.append(text);
}

// Takes the shortest form that holds the value: -1 is written as 02 FF, 300 as 03 2C 01, and 40000
// needs four bytes after its tag.
void tStreamWriter::WriteInteger(std::int32_t value) {
  const auto bits = static_cast<std::uint64_t>(static_cast<std::uint32_t>(value));
  if (value >= -128 && value <= 127) {
    Data += static_cast<char>(vtInt8);
    AppendLittleEndian(Data, bits, 1);
  } else if (value >= -32768 && value <= 32767) {
    Data += static_cast<char>(vtInt16);
    AppendLittleEndian(Data, bits, 2);
  } else {
    Data += static_cast<char>(vtInt32);
    AppendLittleEndian(Data, bits, 4);
  }
}

void tStreamWriter::WriteFloat(double value) {
  Data += static_cast<char>(vtExtended);
  AppendExtended(Data, value);
}

void tStreamWriter::WriteRaw(std::string_view bytes) {
  Data.append(bytes);
}

void tStreamWriter::WriteRawUInt32(std::uint32_t value) {
  AppendLittleEndian(Data, value, 4);
}

std::string tStreamReader::ReadString() {
  tCursor cursor(Data, Pos);
  std::string text;
  switch (cursor.LittleEndian(1)) {
    case vtString:
      // The inner call consumes the length byte before the outer one takes the text. The other
      // cases nest in the same way.
      text = Cp1251ToUtf8(cursor.Take(cursor.LittleEndian(1)));
      break;
    case vtLongString:
      text = Cp1251ToUtf8(cursor.Take(cursor.LittleEndian(4)));
      break;
    case vtWideString:
      // The length counts 16-bit units. Doubling it in 64 bits cannot overflow, so an oversized
      // length fails in Take.
      text = WideToUtf8(cursor.Take(cursor.LittleEndian(4) * 2));
      break;
    case vtUtf8String: {
      std::string_view bytes = cursor.Take(cursor.LittleEndian(4));
      // The reader refuses malformed text, whereas the writer repairs it before it goes out.
      if (!IsWellFormedUtf8(bytes)) throw tStreamError(BadTextText);
      text = bytes;
      break;
    }
    default:
      throw tStreamError(WrongTagText);
  }
  Pos = cursor.Position();
  return text;
}

std::int32_t tStreamReader::ReadInteger() {
  tCursor cursor(Data, Pos);
  std::int32_t value = 0;
  switch (cursor.LittleEndian(1)) {
    case vtInt8:
      // Passing through the signed type of the stored width extends the sign: FF becomes -1, not
      // 255.
      value = static_cast<std::int8_t>(cursor.LittleEndian(1));
      break;
    case vtInt16:
      value = static_cast<std::int16_t>(cursor.LittleEndian(2));
      break;
    case vtInt32:
      value = static_cast<std::int32_t>(cursor.LittleEndian(4));
      break;
    default:
      throw tStreamError(WrongTagText);
  }
  Pos = cursor.Position();
  return value;
}

double tStreamReader::ReadFloat() {
  tCursor cursor(Data, Pos);
  if (cursor.LittleEndian(1) != vtExtended) throw tStreamError(WrongTagText);
  const std::uint64_t mantissa = cursor.LittleEndian(8);
  const auto signAndExponent = static_cast<int>(cursor.LittleEndian(2));
  Pos = cursor.Position();
  return ExtendedToDouble(mantissa, signAndExponent);
}

// The result is a view of the reader's data, not a copy, so it lasts only as long as those bytes
// do.
std::string_view tStreamReader::ReadRaw(std::size_t count) {
  tCursor cursor(Data, Pos);
  std::string_view bytes = cursor.Take(count);
  Pos = cursor.Position();
  return bytes;
}

std::uint32_t tStreamReader::ReadRawUInt32() {
  tCursor cursor(Data, Pos);
  const auto value = static_cast<std::uint32_t>(cursor.LittleEndian(4));
  Pos = cursor.Position();
  return value;
}
