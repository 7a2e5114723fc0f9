// zenprobe scramble KEY HEX: the stored bytes of a scrambled value holding the data bytes HEX.
// zenprobe unscramble KEY HEX: the data bytes of stored bytes HEX, or -1 where they read as missing.
// KEY is decimal (a signed or unsigned 32-bit number); bytes are lower-case hex without blanks.
#include <charconv>
#include <iostream>
#include <stdexcept>

#include "engine/znCipher.h"
#include "probe.h"

namespace {

std::int32_t KeyArgument(const std::string& text) {
  long long key = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
  if (ec != std::errc() || end != text.data() + text.size() || key < INT32_MIN || key > UINT32_MAX)
    throw std::invalid_argument("bad key: " + text);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
}

std::string HexArgument(const std::string& hex) {
  if (hex.size() % 2) throw std::invalid_argument("odd number of hex digits: " + hex);
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    if (ec != std::errc() || end != hex.data() + i + 2) throw std::invalid_argument("bad hex: " + hex);
    bytes += static_cast<char>(value);
  }
  return bytes;
}

std::string Hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (char c : bytes) {
    hex += digits[static_cast<unsigned char>(c) >> 4];
    hex += digits[static_cast<unsigned char>(c) & 15];
  }
  return hex;
}

int Scramble(const tProbeArgs& args) {
  if (args.size() != 2) return ProbeFail("usage: zenprobe scramble KEY HEX");
  std::cout << Hex(PackCipherValue(HexArgument(args[1]), KeyArgument(args[0]))) << "\n";
  return 0;
}

int Unscramble(const tProbeArgs& args) {
  if (args.size() != 2) return ProbeFail("usage: zenprobe unscramble KEY HEX");
  std::optional<std::string> data = UnpackCipherValue(HexArgument(args[1]), KeyArgument(args[0]));
  std::cout << (data ? Hex(*data) : "-1") << "\n";
  return 0;
}

const tProbeCommand scramble("scramble", "KEY HEX", Scramble);
const tProbeCommand unscramble("unscramble", "KEY HEX", Unscramble);

}  // namespace
