// zenprobe reg set KEY NAME TEXT   writes a plain string value
// zenprobe reg get KEY NAME        prints it; exit status 2 when there is no such value
// zenprobe reg import FILE         merges a registry file into the store
// The store is the one at ZENTAVEL_REGISTRY; KEY is relative to the program key. Problems the store
// met (a damaged file set aside, a file that cannot be read, a failed write) are printed on standard
// error, and a store that cannot be read gives exit status 1. A write that exits with 1 has written
// nothing, then or later.
#include <iostream>

#include "engine/znCipher.h"
#include "probe.h"

namespace {

// 0 when the change was made and is on disk; 1, with nothing left to write at exit, when it is not.
int Written(tCipherReg& reg, bool changed) {
  if (changed) reg.FlushAll();
  if (changed && !reg.Store().IsDirty()) return 0;
  reg.Store().DiscardChanges();
  return 1;
}

int Run(const tProbeArgs& args) {
  const std::string verb = args.empty() ? "" : args[0];
  tCipherReg& reg = CipherReg();
  int status = 0;
  if (verb == "set" && args.size() == 4) {
    status = Written(reg, reg.WriteText(args[1], args[2], args[3]));
  } else if (verb == "get" && args.size() == 3) {
    if (reg.HasValue(args[1], args[2]))
      std::cout << reg.ReadText(args[1], args[2], "") << "\n";
    else
      status = reg.Store().CannotRead() ? 1 : 2;
  } else if (verb == "import" && args.size() == 2) {
    std::string error;
    status = reg.Store().ImportFile(args[1], error) ? Written(reg, true) : ProbeFail(error);
  } else {
    return ProbeFail("usage: zenprobe reg set KEY NAME TEXT | get KEY NAME | import FILE");
  }
  for (const std::string& text : reg.TakeProblemTexts()) std::cerr << text << "\n";
  return status;
}

const tProbeCommand command("reg", "set KEY NAME TEXT | get KEY NAME | import FILE", Run);

}  // namespace
