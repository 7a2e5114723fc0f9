#include <gtest/gtest.h>

#include <chrono>

#include "engine/mDesk.h"
#include "platform/pDispatcher.h"
#include "support/deal_driver.h"

namespace {

// Plays like the computer players as far as chance goes: it seeds the play generator with its own
// cards before every card, so the same position always gets the same card.
class tSeededPlayer : public tPlayer {
 public:
  using tPlayer::tPlayer;
  iCard Turn() override {
    Desk.PlayRandomizer.Seed = CardSet;
    return tPlayer::Turn();
  }
};

// A one-deal demonstration game that replays its deal from the start once, when it first ends.
class tReplayDesk : public tPlainDesk {
 public:
  ~tReplayDesk() override { EndControllers(); }  // its overrides go first
  void StageEntered(tDeskStage stage) override {
    if (stage != dsEndOfDeal || Stage != dsEndOfDeal) return;
    Sheets.push_back(GetScoreSheet());
    Records.push_back(Recorder->Count);
    if (Sheets.size() == 1) PostToDesk([](tCardDesk& desk) { desk.Command(dcReplayDeal); });
  }
  std::vector<std::string> Sheets;
  std::vector<int> Records;
};

TEST(Replay, ASettledDealReplayedFromItsStartSettlesTheSame) {
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  {
    tReplayDesk desk;
    for (int place : {piEast, piSouth, piWest})
      desk.GetPlace(place).SetPlayer(std::make_unique<tSeededPlayer>(desk));
    desk.NewGame();
    desk.PlayMode = pmDemonstration;
    desk.GameKind = gkDealCount;
    desk.GameLimit = 1;
    desk.Continue();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!desk.IsStopped() && std::chrono::steady_clock::now() < deadline) queue.PumpFor(5);
    ASSERT_TRUE(desk.IsStopped());
    ASSERT_EQ(desk.Sheets.size(), 2u);
    EXPECT_EQ(desk.Sheets[1], desk.Sheets[0]);  // the first settlement's open entries went
    EXPECT_EQ(desk.Records[1], desk.Records[0]);
    EXPECT_NE(desk.Sheets[0], std::string(12, ';'));
  }
  InstallDispatcher(nullptr);
}

}  // namespace
