// zenprobe scramble KEY HEX: the stored bytes of a scrambled value holding the data bytes HEX.
// zenprobe unscramble KEY HEX: the data bytes of stored bytes HEX, or -1 where they read as missing.
// KEY is decimal (a signed or unsigned 32-bit number); bytes are lower-case hex without blanks.
#include <charconv>
#include <iostream>
#include <stdexcept>

#include "engine/znCipher.h"
#include "probe.h"
#include "support/hex.h"

namespace {

std::int32_t KeyArgument(const std::string& text) {
  long long key = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
  if (ec != std::errc() || end != text.data() + text.size() || key < INT32_MIN || key > UINT32_MAX)
    throw std::invalid_argument("bad key: " + text);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
}

int Scramble(const tProbeArgs& args) {
  if (args.size() != 2) return ProbeFail("usage: zenprobe scramble KEY HEX");
  std::cout << HexOf(PackCipherValue(BytesOfHex(args[1]), KeyArgument(args[0]))) << "\n";
  return 0;
}

int Unscramble(const tProbeArgs& args) {
  if (args.size() != 2) return ProbeFail("usage: zenprobe unscramble KEY HEX");
  std::optional<std::string> data = UnpackCipherValue(BytesOfHex(args[1]), KeyArgument(args[0]));
  std::cout << (data ? HexOf(*data) : "-1") << "\n";
  return 0;
}

const tProbeCommand scramble("scramble", "KEY HEX", Scramble);
const tProbeCommand unscramble("unscramble", "KEY HEX", Unscramble);

}  // namespace
