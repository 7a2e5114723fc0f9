/*
 * Builds a whole font file in memory and returns it as one QByteArray. Font fills a map from table
 * tag to table bytes, taking the character map from CharacterMap and the name table from Names,
 * then writes a directory of checksums, offsets and lengths with the tables behind it. Numbers
 * pass through tBytes, which stores them high byte first as the format wants. The symbol flag has
 * to reach the character map, the names and the OS/2 table alike, or they would describe different
 * kinds of font.
 */
#pragma once
// A TrueType font made in memory for the tests, with no suit signs: either a symbol character map
// (platform 3, encoding 0), as the faces that stand for "Symbol" on a desktop have, or a Unicode one
// holding only "A". Its two glyphs are empty.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <string>

namespace test_font {

// The appenders return the object, so a table is written as one chain that ends in Data. U16 keeps
// only the low 16 bits, so a negative number is given as its two's complement.
class tBytes {
 public:
  tBytes& U16(unsigned value) {
    Data.push_back(static_cast<char>((value >> 8) & 0xFF));
    Data.push_back(static_cast<char>(value & 0xFF));
    return *this;
  }
  tBytes& U32(std::uint32_t value) { return U16(value >> 16).U16(value & 0xFFFF); }
  tBytes& Zeros(int count) {
    Data.append(static_cast<std::size_t>(count), '\0');
    return *this;
  }
  tBytes& Raw(const std::string& bytes) {
    Data += bytes;
    return *this;
  }
  std::string Data;
};

// Sums the table as big-endian 32-bit words, wrapping on overflow. The parameter is a copy because
// zeros first fill it to a multiple of four: 6 bytes get 2 more, 8 get none. Without the uint8_t
// casts a byte from 0x80 up could be sign-extended over its neighbours.
inline std::uint32_t CheckSum(std::string table) {
  table.append((4 - table.size() % 4) % 4, '\0');
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < table.size(); i += 4)
    sum += (std::uint32_t(std::uint8_t(table[i])) << 24) | (std::uint32_t(std::uint8_t(table[i + 1])) << 16) |
           (std::uint32_t(std::uint8_t(table[i + 2])) << 8) | std::uint32_t(std::uint8_t(table[i + 3]));
  return sum;
}

// One format-4 segment for the character code, one for the closing 0xFFFF.
inline std::string CharacterMap(bool symbol) {
  const unsigned code = symbol ? 0xF041 : 0x0041;
  tBytes sub;
  sub.U16(4).U16(32).U16(0).U16(4).U16(4).U16(1).U16(0);   // format, length, language, 2 segments
  sub.U16(code).U16(0xFFFF).U16(0).U16(code).U16(0xFFFF);  // ends, pad, starts
  // Code plus delta counts modulo 65536: 0x41 + 0xFFC0 = 0x10001 gives glyph 1, and so does 0xF041
  // + 0x0FC0. The closing 0xFFFF + 1 gives glyph 0.
  sub.U16((1 - code) & 0xFFFF).U16(1).U16(0).U16(0);       // deltas: the code to glyph 1
  tBytes map;
  map.U16(0).U16(1).U16(3).U16(symbol ? 0 : 1).U32(12).Raw(sub.Data);
  return map.Data;
}

inline std::string Names(const std::string& family, bool symbol) {
  auto utf16 = [](const std::string& ascii) {
    tBytes text;
    for (char c : ascii) text.U16(static_cast<unsigned char>(c));
    return text.Data;
  };
  const std::pair<int, std::string> records[] = {{1, family}, {2, "Regular"}, {4, family}, {6, family}};
  tBytes head, strings;
  head.U16(0).U16(4).U16(6 + 4 * 12);
  for (const auto& [id, text] : records) {
    const std::string encoded = utf16(text);
    head.U16(3).U16(symbol ? 0 : 1).U16(0x409).U16(id).U16(static_cast<unsigned>(encoded.size()));
    // The offset is taken before the text is appended. A four-letter family takes 8 bytes and
    // "Regular" 14, so the records point to 0, 8, 22 and 30.
    head.U16(static_cast<unsigned>(strings.Data.size()));
    strings.Raw(encoded);
  }
  return head.Data + strings.Data;
}

inline QByteArray Font(const std::string& family, bool symbol) {
  const unsigned first = symbol ? 0xF041 : 0x41;
  std::map<std::string, std::string> tables;
  tables["OS/2"] = tBytes()
                       .U16(1)
                       .U16(500)
                       .U16(400)
                       .U16(5)
                       .U16(0)
                       .Zeros(20)
                       .U16(0)
                       .Zeros(10)
                       .Zeros(16)
                       .Raw("ZENT")
                       .U16(0x40)
                       .U16(first)
                       .U16(first)
                       .U16(800)
                       .U16(0xFF38)  // -200
                       .U16(0)
                       .U16(800)
                       .U16(200)
                       .U32(symbol ? 0x80000000u : 1u)
                       .U32(0)
                       .Data;
  tables["cmap"] = CharacterMap(symbol);
  tables["glyf"] = std::string(4, '\0');
  tables["head"] = tBytes()
                       .U32(0x00010000)
                       .U32(0x00010000)
                       .U32(0)
                       .U32(0x5F0F3CF5)
                       .U16(0x000B)
                       .U16(1000)
                       .Zeros(16)
                       .U16(0)
                       .U16(0xFF38)
                       .U16(500)
                       .U16(800)
                       .U16(0)
                       .U16(8)
                       .U16(2)
                       .U16(0)
                       .U16(0)
                       .Data;
  tables["hhea"] = tBytes()
                       .U32(0x00010000)
                       .U16(800)
                       .U16(0xFF38)
                       .U16(0)
                       .U16(500)
                       .U16(0)
                       .U16(0)
                       .U16(500)
                       .U16(1)
                       .U16(0)
                       .U16(0)
                       .Zeros(8)
                       .U16(0)
                       .U16(2)
                       .Data;
  tables["hmtx"] = tBytes().U16(500).U16(0).U16(500).U16(0).Data;
  // One offset more than there are glyphs; equal neighbours mean a glyph without outline data.
  tables["loca"] = tBytes().U16(0).U16(0).U16(0).Data;
  tables["maxp"] = tBytes().U32(0x00010000).U16(2).Zeros(26).Data;
  tables["name"] = Names(family, symbol);
  tables["post"] = tBytes().U32(0x00030000).Zeros(28).Data;

  const unsigned count = static_cast<unsigned>(tables.size());
  tBytes file;
  // The search fields follow from the table count: with 10 tables the largest power of two is 8,
  // so 8 * 16 = 128, its exponent is 3, and 160 - 128 = 32 is left. The two constants hold for 8
  // to 15 tables.
  file.U32(0x00010000).U16(count).U16(128).U16(3).U16(count * 16 - 128);
  std::uint32_t offset = 12 + 16 * count;
  std::string body;
  for (const auto& [tag, table] : tables) {  // std::map keeps the tags in the order the file needs
    // The directory gives the length without padding, while the offset moves on by the padded
    // size: OS/2 has 86 bytes at 172, so cmap starts at 172 + 88 = 260.
    file.Raw(tag).U32(CheckSum(table)).U32(offset).U32(static_cast<std::uint32_t>(table.size()));
    std::string padded = table;
    padded.append((4 - padded.size() % 4) % 4, '\0');
    body += padded;
    offset += static_cast<std::uint32_t>(padded.size());
  }
  const std::string whole = file.Data + body;
  return QByteArray(whole.data(), static_cast<qsizetype>(whole.size()));
}

}  // namespace test_font
