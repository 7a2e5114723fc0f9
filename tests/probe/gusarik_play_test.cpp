#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runner.h"

namespace {

// Each deal line: number, contract, declarer, then the tricks of N E S W ("-" where a seat does not play).
TEST(ProbePlay, GusarikDealsAreTwoHandedAllPasses) {
  tProbeResult r = RunProbe({"play", "1000", "6", "gusarik"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  std::istringstream out(r.Out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 7u);  // and the time taken
  for (int deal = 0; deal < 6; ++deal) {
    SCOPED_TRACE(lines[deal]);
    std::istringstream fields(lines[deal]);
    std::string number, contract, declarer, north, east, south, west;
    fields >> number >> contract >> declarer >> north >> east >> south >> west;
    EXPECT_EQ(number, std::to_string(1000 + 5 * deal));
    EXPECT_EQ(contract, "16");  // the default players pass
    EXPECT_EQ(declarer, "-");
    EXPECT_EQ(north, "-");
    // The dummy, E and W in turn, takes no part; the two live players share the ten tricks.
    const std::string& dummy = deal % 2 == 0 ? east : west;
    const std::string& live = deal % 2 == 0 ? west : east;
    EXPECT_EQ(dummy, "-");
    EXPECT_EQ(std::stoi(south) + std::stoi(live), 10);
  }
  // The same deals are played the same way again; only the time taken differs.
  auto deals = [](const std::string& text) { return text.substr(0, text.rfind('\n', text.size() - 2)); };
  EXPECT_EQ(deals(RunProbe({"play", "1000", "6", "gusarik"}).Out), deals(r.Out));
}

}  // namespace
