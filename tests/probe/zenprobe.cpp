/*
 * Runs one named probe command per process. Each tProbeCommand constructor enters its name, usage
 * text and function in a shared map, and main looks up the first argument there and passes on the
 * rest. An unknown or absent name prints the usage list and returns 1, as does a std::exception.
 */
#include <charconv>
#include <exception>
#include <iostream>
#include <map>

#include "probe.h"

namespace {

struct tEntry {
  const char* Usage;
  tProbeFunction Run;
};

// Built on first call, so a tProbeCommand constructed during static initialization finds the map
// ready whatever the order.
std::map<std::string, tEntry>& Commands() {
  static std::map<std::string, tEntry> commands;
  return commands;
}

}  // namespace

tProbeCommand::tProbeCommand(const char* name, const char* usage, tProbeFunction run) {
  Commands()[name] = {usage, run};
}

int ProbeFail(const std::string& text) {
  std::cerr << text << "\n";
  return 1;
}

bool ParseProbeNumber(const std::string& text, std::int64_t& value) {
  bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* begin = text.data() + (hex ? 2 : 0);
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(begin, end, value, hex ? 16 : 10);
  // Accepts both signed and unsigned 32-bit values; value may already be overwritten when this
  // returns false.
  return ec == std::errc() && stop == end && value >= INT32_MIN && value <= UINT32_MAX;
}

bool ParseInt(std::string_view text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseInts(std::string_view text, std::size_t count, std::vector<int>& values) {
  values.clear();
  while (true) {
    std::size_t comma = text.find(',');
    int value = 0;
    // An empty piece fails, so "3," is refused after 3 was stored.
    if (!ParseInt(text.substr(0, comma), value)) return false;
    values.push_back(value);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return values.size() == count;
}

std::string Fixed2(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  // A value like 1e70 overflows the buffer and gives "?".
  return ec == std::errc() ? std::string(buffer, end) : "?";
}

int main(int argc, char** argv) {
  auto it = argc > 1 ? Commands().find(argv[1]) : Commands().end();
  if (it == Commands().end()) {
    std::cerr << "usage:\n";
    for (auto& [name, entry] : Commands()) std::cerr << "  zenprobe " << name << " " << entry.Usage << "\n";
    return 1;
  }
  try {
    return it->second.Run(tProbeArgs(argv + 2, argv + argc));
  } catch (const std::exception& e) {
    return ProbeFail(e.what());
  }
}
