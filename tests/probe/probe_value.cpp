// zenprobe value TYPE VALUE: the stream encoding of one value (int, str or ext) as lower-case hex.
#include <charconv>
#include <iostream>
#include <stdexcept>

#include "platform/pStream.h"
#include "probe.h"
#include "support/hex.h"

namespace {

// Reads the whole text as one number of type T. A leftover character or a value outside T throws,
// so 2147483648 is refused as a 32-bit integer.
template <typename T>
T Parsed(const std::string& text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("bad number: " + text);
  return value;
}

// Writes one value into an empty stream writer and prints the bytes it holds. An exception from
// Parsed is not caught here and leaves before any output.
int Value(const tProbeArgs& args) {
  if (args.size() != 2) return ProbeFail("usage: zenprobe value int|str|ext VALUE");
  tStreamWriter writer;
  if (args[0] == "int")
    writer.WriteInteger(Parsed<std::int32_t>(args[1]));
  else if (args[0] == "str")
    writer.WriteString(args[1]);
  else if (args[0] == "ext")
    writer.WriteFloat(Parsed<double>(args[1]));
  else
    return ProbeFail("bad value type: " + args[0]);
  std::cout << HexOf(writer.Bytes()) << "\n";
  return 0;
}

const tProbeCommand command("value", "int|str|ext VALUE", Value);

}  // namespace
