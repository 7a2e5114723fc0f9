/*
 * Converts text between UTF-8 and Windows-1251 and compares or changes its letter case.
 * NextCodePoint and AppendUtf8 are the base: the UTF-8 readers step through their text with the
 * first, and the writers build theirs with the second. One table of the upper 128 bytes serves
 * both directions, indexed when decoding and searched when encoding. Malformed input does not stop
 * a conversion; it travels as U+FFFD, which has no Windows-1251 byte and so comes out as '?'.
 */
#include "platform/pCodePage.h"

#include <array>

namespace {

// Unicode code points of the bytes 0x80..0xFF of Windows-1251; 0 marks the one unassigned byte (0x98).
constexpr std::array<char16_t, 128> HighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0..0xFF: А..я in order
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443,
    0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

char ToCp1251(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  // The letters А..я lie in the same order in both sets, so an offset replaces the search: U+0416
  // gives 0xC0 + 6 = 0xC6.
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(0xC0 + (cp - 0x0410));
  // Only the first 64 entries (0x80..0xBF) are left to search; U+20AC is found at index 8 and
  // gives 0x88. The zero entry cannot match, since code point 0 has already returned as ASCII.
  for (std::size_t i = 0; i < 64; ++i)
    if (HighHalf[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

char32_t FoldLower(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp >= 0x0410 && cp <= 0x042F) return cp + 32;
  // Ё lies outside the А..Я block and 0x50 away from ё, so the offset of 32 does not fit it.
  if (cp == 0x0401) return 0x0451;
  return cp;
}

char32_t FoldUpper(char32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  if (cp >= 0x0430 && cp <= 0x044F) return cp - 32;
  if (cp == 0x0451) return 0x0401;
  return cp;
}

// Applies fold to each character and rebuilds the text. The fold must return a character it does
// not change as it came, since that decides between copying and encoding.
template <typename Fold>
std::string MapLetters(std::string_view text, Fold fold) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t start = pos;
    char32_t cp = NextCodePoint(text, pos);
    char32_t mapped = fold(cp);
    // An unchanged character is copied as its source bytes, so a malformed sequence passes through
    // intact instead of turning into an encoded U+FFFD.
    if (mapped == cp)
      out.append(text.substr(start, pos - start));
    else
      AppendUtf8(out, mapped);
  }
  return out;
}

}  // namespace

// Needs pos < text.size(), because the lead byte is read unchecked. It moves pos by at least one
// byte even on malformed input, so loops over a text always end.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos++);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead > 0xF4) return 0xFFFD;
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
  // bytes. For D0 96 that is 0x10, then 0x10 << 6 | 0x16 = U+0416.
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks a sequence is not consumed, so a character after a truncated one is
    // still decoded on the next call.
    if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(pos++) & 0x3F);
  }
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) out += ToCp1251(NextCodePoint(utf8, pos));
  return out;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;  // NUL included: it is U+0000, as in UTF-8
      continue;
    }
    const char32_t cp = HighHalf[b - 0x80];
    AppendUtf8(out, cp == 0 ? U'?' : cp);
  }
  return out;
}

std::string Utf8OrCp1251(std::string_view bytes) {
  // Valid UTF-8 is what decodes and encodes again to the same bytes: no stray, truncated or
  // overlong sequence.
  std::string again;
  for (std::size_t pos = 0; pos < bytes.size();) AppendUtf8(again, NextCodePoint(bytes, pos));
  return again == bytes ? again : Cp1251ToUtf8(bytes);
}

std::string TextFileToUtf8(std::string_view bytes) {
  constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
  // Without the mark the bytes are read as Windows-1251 even if they would also pass as UTF-8.
  if (!bytes.starts_with(Utf8Mark)) return Cp1251ToUtf8(bytes);
  return Utf8OrCp1251(bytes.substr(Utf8Mark.size()));
}

std::string FoldCase(std::string_view utf8) {
  return MapLetters(utf8, FoldLower);
}
std::string UpperCase(std::string_view utf8) {
  return MapLetters(utf8, FoldUpper);
}

bool EqualText(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size())
    if (FoldLower(NextCodePoint(a, i)) != FoldLower(NextCodePoint(b, j))) return false;
  // The loop stops at the end of the shorter text; both must be used up, or a prefix would equal
  // the longer text.
  return i == a.size() && j == b.size();
}
