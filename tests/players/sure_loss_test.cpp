// The all-pass sure losses the calibration counts, judged from what the player to move has seen.
#include <gtest/gtest.h>

#include "support/deal_driver.h"
#include "support/sure_loss.h"

namespace {

struct tSureLossCase {
  const char* Name;
  const char* Hand;
  const char* Unseen;  // the rest of the pack has been seen
  const char* Table[2];
  int Counts[2];
  unsigned Voids[2];
  const char* Losses;
};

// Eight tricks played (the widow turned up in the first two) unless the counts say otherwise.
const tSureLossCase SureLossCases[] = {
    // Third in hand over the h10 with the J, where the 7 goes under it.
    {"third hand overtakes", "hJ h7 d7", "sA s9 c8 c7 dA dK", {"h10", "h8"}, {2, 2}, {0, 0}, "hJ"},
    // The s8 and the d10 fall under the K and the J wherever they lie; the h8 is taken over by a
    // heart in every layout, as the two cards beside the h7 cannot both be hearts.
    {"a sure exit", "sK dJ h8", "s8 d10 hA hK h10 h7", {"", ""}, {3, 3}, {0, 0}, "sK dJ"},
    // The h8 is led into the next hand's shown void and the h7 under it; without the void the hA
    // alone may take it over.
    {"the next hand void", "h8 d7", "hA h7 dA dK", {"", ""}, {2, 2}, {1u << 3, 0}, "h8"},
    {"no void shown", "h8 d7", "hA h7 dA dK", {"", ""}, {2, 2}, {0, 0}, ""},
    // The same with the widow unseen: the h7 may lie there, and the diamonds, so the d7 may take.
    {"the widow unseen", "h8 d7", "hA h7 dA dK c8 c7", {"", ""}, {2, 2}, {1u << 3, 0}, ""},
    // Every card takes: none is a loss.
    {"every card takes", "hA hK", "s7 s8 c7 c8", {"", ""}, {2, 2}, {0, 0}, ""},
};

TEST(SureLoss, TakesInEveryLayoutWhereAnotherCardTakesInNone) {
  for (const tSureLossCase& c : SureLossCases) {
    tSeenPosition p;
    p.Hand = Hand(c.Hand);
    p.Seen = ~(p.Hand | Hand(c.Unseen));
    for (int i = 0; i < 2; ++i) {
      p.Table[i] = *c.Table[i] ? CardByName(c.Table[i]) : NoCard;
      p.Counts[i] = c.Counts[i];
      p.Voids[i] = c.Voids[i];
    }
    EXPECT_EQ(SureLosses(p), Hand(c.Losses)) << c.Name;
  }
}

}  // namespace
