#include <gtest/gtest.h>

#include "runner.h"

namespace {

// Two cards a hand, one of each suit a seat, so no two one-trick endings share a memo entry: the
// node count is the 8 endings, and the search reads them without adding nodes.
TEST(ProbeSolve, EveryPlayableCardWithItsTricks) {
  struct {
    const char* name;
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {"a single trick is read, not searched",
       {"hands=sA/s7/s8", "contract=21", "leader=0"},
       "sA 1\nnodes: 1\n"},
      {"no trump", {"hands=sA cA/s7 c7/s8 c8", "contract=21", "leader=0"}, "sA 2\ncA 2\nnodes: 8\n"},
      {"defenders lead", {"hands=sA cA/s7 c7/s8 c8", "contract=0x11", "leader=1"}, "s7 2\nc7 2\nnodes: 8\n"},
      {"misere", {"hands=sA cA/s7 c7/s8 c8", "contract=misere", "leader=0"}, "sA 2\ncA 2\nnodes: 8\n"},
      {"all-pass",
       {"hands=s7 c7/s8 c8/s9 c9", "contract=allpass", "leader=0"},
       "s7 0,0,2\nc7 0,0,2\nnodes: 8\n"},
      {"all-pass with the widow's club up: clubs only",
       {"hands=s7 c7/s8 c8/s9 c9", "contract=allpass", "leader=0", "widow=cA"},
       "c7 0,0,2\nnodes: 8\n"},
      // Seat 1's ace takes the second trick either way; the two endings of one suit share an entry,
      // and nodes of two cards count twice.
      {"two-hand all-pass",
       {"hands=h7 h8/s7 sA/s8 s9", "contract=gusarik", "leader=1"},
       "s7 0,1,1\nsA 0,1,1\nnodes: 4\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{"solve"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const tProbeResult r = RunProbe(args);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, c.out);
  }
}

TEST(ProbeSolve, BadPositionsAreRefused) {
  struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"hands=sA/s7", "contract=21", "leader=0"}, "hands: three hands separated by /\n"},
      {{"hands=sA/sA/s8", "contract=21", "leader=0"},
       "hands: the playing hands must hold as many cards each and share none\n"},
      {{"hands=sA s7/s8/s9", "contract=21", "leader=0"},
       "hands: the playing hands must hold as many cards each and share none\n"},
      {{"hands=sA/s7/sX", "contract=21", "leader=0"}, "unknown card: sX\n"},
      {{"hands=sA/s7/s8", "contract=99", "leader=0"}, "unsupported contract: 99\n"},
      {{"hands=sA/s7/s8", "contract=16", "leader=0"}, "contract 16 is all-pass: write contract=allpass\n"},
      {{"hands=sA/s7/s8", "contract=21", "leader=3"}, "leader: 3\n"},
      {{"hands=sA/s7/s8", "contract=21", "leader=0", "widow=c7"}, "widow: only all-pass turns widow cards\n"},
      {{"hands=sA/s7/s8", "contract=allpass", "leader=0", "widow=s7"}, "widow: a card of a hand\n"},
      {{"hands=sA/s7/s8", "contract=allpass", "leader=0", "widow=c7 c8"},
       "widow: the second card is known only as the one card left out of a whole deal\n"},
      {{"hands=sA/s7/s8", "contract=21"},
       "missing leader; usage: zenprobe solve hands=H0/H1/H2 "
       "contract=CODE|misere|allpass|gusarik leader=0..2 [widow=CARDS]\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"solve"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const tProbeResult r = RunProbe(args);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, c.err);
  }
}

}  // namespace
