// The computer players repeat themselves: the same deal at the same seats gives the same record,
// decision by decision the same nodes and samples, whether played again, taken back to a trick and
// played on, or played beside a second desk on its own thread. A reduced set of the measuring
// benchmark's deals: every rule family, every roster player, mixed seatings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/measured_game.h"

namespace {

// Entries: 0 "Рентген", 1 "Робот", 2 "Студент", 3 "Бакалавр", 4 "Магистр".
std::vector<tMeasuredGame> Games() {
  struct tFamily {
    iGameStyle Style;
    bool Gusarik;
  };
  constexpr tFamily families[] = {{gyLeningrad, false}, {gySochi, false}, {gyRostov, false}, {gySochi, true}};
  constexpr std::array<int, 3> seatings[] = {{2, 3, 4}, {4, 0, 1}, {1, 2, 3}, {3, 4, 2}};
  std::vector<tMeasuredGame> games;
  for (int i = 0; i < 8; ++i) {
    tMeasuredGame game;
    game.Number = MeasureDealNumber(i);
    game.Style = families[i % 4].Style;
    game.Gusarik = families[i % 4].Gusarik;
    game.Entries = seatings[i / 2 % 4];
    games.push_back(game);
  }
  return games;
}

class Reproducible : public testing::Test {
 protected:
  static void SetUpTestSuite() { First = new std::vector<tMeasuredDeal>(PlayMeasured(Games())); }
  static void TearDownTestSuite() { delete First; }
  static std::vector<tMeasuredDeal>* First;

  // Deals that ended without play are not taken back.
  static void ExpectSameRecords(const std::vector<tMeasuredDeal>& again, bool decisions,
                                bool played = false) {
    ASSERT_EQ(again.size(), First->size());
    for (std::size_t i = 0; i < again.size(); ++i) {
      if (played && (*First)[i].TricksLogged == 0) continue;
      ASSERT_TRUE((*First)[i].Finished) << "deal " << i;
      EXPECT_EQ((*First)[i].Refused, 0) << "deal " << i;
      EXPECT_TRUE(again[i].Finished) << "deal " << i;
      EXPECT_EQ(again[i].Record, (*First)[i].Record) << "deal " << i;
      if (decisions) {
        EXPECT_EQ(again[i].Decisions, (*First)[i].Decisions) << "deal " << i;
      }
    }
  }
};
std::vector<tMeasuredDeal>* Reproducible::First = nullptr;

TEST_F(Reproducible, ASecondRunIsTheSame) {
  ExpectSameRecords(PlayMeasured(Games()), true);
}

// Taken back to the first trick (the auction's last entry), the second, a middle one and the last,
// each deal plays on as it did: before its end a deal has its own first hand again.
TEST_F(Reproducible, TakenBackToATrickItPlaysOnAsBefore) {
  for (int trick : {0, 1, 4, 9}) {
    std::vector<tMeasuredGame> games = Games();
    for (std::size_t i = 0; i < games.size(); ++i) {
      games[i].Record = (*First)[i].Record;
      games[i].TakeBackTrick = trick;
    }
    SCOPED_TRACE("trick " + std::to_string(trick));
    ExpectSameRecords(PlayMeasured(games), false, true);
  }
}

// Two desks at a time, each on its controller's thread, as the background generator plays beside
// the table; the counters are the process's, so only the records are compared.
TEST_F(Reproducible, ASecondDeskOnAnotherThreadChangesNothing) {
  ExpectSameRecords(PlayMeasured(Games(), 2), false);
}

}  // namespace
