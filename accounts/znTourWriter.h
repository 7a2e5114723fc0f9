#pragma once
// Tournament files written item by item from the file's layout: the title, the 16-byte magic, the
// web address, the two opponents, the banner lines, the rules record and the rounds block (rounds
// first in version 2.0), the layout word, the picture slots from 11 down to 0 and the conditions.
// The writer writes what it is given, lies included, so that tests can make damaged files; the
// program itself only reads tournaments, and the tournament that comes with it is made by
// tools/maketour. These are the plain bytes; a file holds them scrambled as a whole with the
// tournament key.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/pCodePage.h"

struct tTourSlot {
  std::uint32_t Word = 0;  // size << 4 | kind
  std::string Data;        // written after the word as it stands
};

inline tTourSlot SlotOf(int kind, std::string data) {
  return {static_cast<std::uint32_t>(data.size() << 4 | kind), std::move(data)};
}

struct tTourFile {
  std::string Title = "Кубок|2024";
  std::string Magic = "ZentavelTOUR_2.0";
  std::string Web = "http://example.org/";
  std::array<std::string, 2> Opponents = {"Робот", "Студент"};
  std::vector<std::string> Banner = {"Первая строка", "Вторая"};
  std::optional<std::int32_t> BannerCount;  // the count written, when not the lines'
  std::array<std::uint8_t, 36> Rules{};
  std::vector<std::array<std::uint32_t, 15>> Rounds;
  std::optional<std::int32_t> RoundsCount;  // written in place of the rounds' count (-n: generated)
  std::uint32_t Layout = 0;
  std::array<tTourSlot, 12> Slots;
  // Versions 1.1 and 2.0: the length word and the text; none for 1.0.
  std::optional<std::string> Conditions;
  std::optional<std::uint32_t> ConditionsLength;  // written in place of the text's length
};

// A component-stream string of Windows-1251 bytes: tag 6 with a 1-byte length up to 255 bytes, else
// tag 12 with a 4-byte one.
inline std::string StreamString(const std::string& utf8) {
  const std::string bytes = Utf8ToCp1251(utf8);
  std::string out;
  const std::size_t n = bytes.size();
  if (n <= 255) {
    out += '\x06';
    out += static_cast<char>(n);
  } else {
    out += '\x0C';
    for (int k = 0; k < 4; ++k) out += static_cast<char>(n >> (8 * k));
  }
  return out + bytes;
}

// A component-stream integer: tag 2, 3 or 4, whichever holds it.
inline std::string StreamInteger(std::int32_t value) {
  const int size = value >= -128 && value <= 127 ? 1 : value >= -32768 && value <= 32767 ? 2 : 4;
  std::string out(1, static_cast<char>(size == 1 ? 2 : size == 2 ? 3 : 4));
  for (int k = 0; k < size; ++k) out += static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * k));
  return out;
}

inline std::string Word32(std::uint32_t value) {
  std::string out;
  for (int k = 0; k < 4; ++k) out += static_cast<char>(value >> (8 * k));
  return out;
}

// The deciphered bytes of the file.
inline std::string PlainTourBytes(const tTourFile& file) {
  std::string out = StreamString(file.Title) + file.Magic + StreamString(file.Web) +
                    StreamString(file.Opponents[0]) + StreamString(file.Opponents[1]);
  out += StreamInteger(file.BannerCount.value_or(static_cast<std::int32_t>(file.Banner.size())));
  for (const std::string& line : file.Banner) out += StreamString(line);
  const std::string rules(file.Rules.begin(), file.Rules.end());
  std::string rounds = Word32(static_cast<std::uint32_t>(file.RoundsCount.value_or(int(file.Rounds.size()))));
  for (const auto& round : file.Rounds)
    for (std::uint32_t word : round) rounds += Word32(word);
  out += file.Magic.ends_with("2.0") ? rounds + rules : rules + rounds;
  out += Word32(file.Layout);
  for (int slot = 11; slot >= 0; --slot) out += Word32(file.Slots[slot].Word) + file.Slots[slot].Data;
  if (file.Conditions)
    out += Word32(file.ConditionsLength.value_or(static_cast<std::uint32_t>(file.Conditions->size()))) +
           *file.Conditions;
  return out;
}
