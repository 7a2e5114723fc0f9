#include <exception>
#include <iostream>
#include <map>

#include "probe.h"

namespace {

struct tEntry {
  const char* Usage;
  tProbeFunction Run;
};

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
