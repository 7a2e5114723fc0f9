// zenprobe term KIND CODE [--lang FILE]: a dictionary file that cannot be read is reported instead.
#include <charconv>
#include <iostream>

#include "engine/mGlobal.h"
#include "engine/mSystem.h"
#include "probe.h"

namespace {

// The index of a name is cast to tTermKind, so the names must keep the order of the enumeration
// and end with tmStyle, the bound of the search loop.
constexpr const char* KindNames[] = {"tmCard",     "tmBid",    "tmContract", "tmStage",   "tmSuit",
                                     "tmRank",     "tmColumn", "tmCardLong", "tmBidLong", "tmContractLong",
                                     "tmSuitLong", "tmSeat",   "tmStyle"};

int Term(const tProbeArgs& args) {
  if (args.size() != 2 && !(args.size() == 4 && args[2] == "--lang"))
    return ProbeFail("usage: zenprobe term KIND CODE [--lang FILE]");
  int kind = -1;
  for (int k = 0; k <= tmStyle; ++k)
    if (args[0] == KindNames[k]) kind = k;
  if (kind < 0) return ProbeFail("unknown term kind: " + args[0]);
  int code = 0;
  const std::string& text = args[1];
  // The number must fill the whole argument: "12x" stops at the x and is refused, as is an empty
  // text or a value too large for int.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
  if (ec != std::errc() || end != text.data() + text.size()) return ProbeFail("bad code: " + text);
  // The dictionary has to be named before the term is looked up. The term is then held back until
  // the problems are checked, so that a failure prints no term.
  if (args.size() == 4) Dictionary().SetName(args[3]);
  const std::string term = TermText(static_cast<tTermKind>(kind), code);
  if (std::vector<std::string> problems = Dictionary().TakeProblems(); !problems.empty())
    return ProbeFail(problems.front());
  std::cout << term << "\n";
  return 0;
}

const tProbeCommand command("term", "KIND CODE [--lang FILE]", Term);

}  // namespace
