// The person's commands while the computers think: each one waits for the decision under way to
// stop, so the controller never reads a desk the main thread is changing. Run under
// ThreadSanitizer as well (dev.sh).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/mProto.h"
#include "engine/mSystem.h"
#include "platform/pDispatcher.h"
#include "players/mRainMan.h"
#include "support/deal_driver.h"
#include "support/numbered_deal.h"

namespace {

using namespace std::chrono_literals;

// Samples little: the commands, not the thinking, are what is tried here.
class tQuickRainMan : public tRainMan {
 public:
  using tRainMan::tRainMan;
  int Level() const override { return 1; }
};

class tCommandDesk : public tCardDesk {
 public:
  tCommandDesk()
      : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }) {
    auto seat = [this](int place, std::unique_ptr<tPlayer> player) {
      player->Interactive = place == piSouth;
      player->PaceAverage = 1;  // no pacing of the computers' cards
      GetPlace(place).SetPlayer(std::move(player));
    };
    seat(piNorth, std::make_unique<tPlayer>(*this));
    seat(piEast, std::make_unique<txRay>(*this));
    seat(piSouth, std::make_unique<tPlayer>(*this));
    seat(piWest, std::make_unique<tQuickRainMan>(*this));
  }
  ~tCommandDesk() override { EndControllers(); }

  bool GetNextDeal(tCardSet& east, tCardSet& south, tCardSet& west, std::string& ident) override {
    DealNumbered(*this, Next, east, south, west, ident);
    Next += 5;
    return DealCount < GameLimit;
  }
  bool Deciding() const { return Controller && Controller->IsDeciding(); }
  // The waits for a key are answered by the test's own loop.
  void Pause(int) override {}

 private:
  std::int32_t Next = 2000;
};

TEST(ControllerCommands, CommandsWhileComputersThinkWaitForTheirDecision) {
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  // No decision may fail on a desk changed under it; the boxes come from the controller's thread.
  static std::atomic<int> faults{0};
  UiHooks().ExceptionBox = [](const std::string& text) {
    ++faults;
    ADD_FAILURE() << text;
  };
  {
    tCommandDesk desk;
    desk.NewGame();
    desk.GameKind = gkDealCount;
    desk.GameLimit = 6;
    desk.AllowBelieving = true;
    // Every command changes what a thinking computer reads, or searches with the desk's predictor.
    const std::vector<std::function<void()>> commands = {
        [&] { desk.Command(dcTakeBack); },
        [&] {
          // Leaving analysis reloads the deal, which stops the controller: the desk goes on.
          desk.SetAnalysis(!desk.IsAnalysis());
          if (!desk.IsAnalysis()) desk.Continue();
        },
        [&] {
          if (desk.Stage == dsPlay) desk.RemainingTricks();
        },
        [&] {
          if (desk.Stage == dsPlay) desk.SouthPlayer().Claim(desk.SouthPlayer().TricksWon());
        },
        [&] {
          if (desk.IsAnalysis() && desk.Stage == dsPlay) desk.PlayCard(iCard(desk.LowestLegalMove()));
        },
        [&] { desk.SetHandState(desk.HandState == ahNormal ? ahOpened : ahNormal); },
        [&] { desk.Command(dcReplayPlay); },
        [&] { desk.Command(dcReplayDeal); },
    };
    desk.Continue();
    std::size_t issued = 0, inPlay = 0;
    int decisions = 0;  // seen under way
    bool wasDeciding = false;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (issued < 4 * commands.size() && desk.Stage != dsEndOfGame) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline)
          << issued << " commands; stage " << int(desk.Stage) << " wait " << desk.WaitState() << " stopped "
          << desk.IsStopped() << " analysis " << desk.IsAnalysis() << " progress " << ProgressCode
          << " point " << desk.Point << " interactive " << desk.PointPlayer().IsInteractive();
      queue.PumpFor(1);
      // Every third decision is stopped by a command, the others answer.
      const bool deciding = desk.Deciding();
      if (deciding && !wasDeciding) ++decisions;
      wasDeciding = deciding;
      if (deciding && decisions % 3 == 0) {
        inPlay += desk.Stage == dsPlay;
        commands[issued++ % commands.size()]();
        wasDeciding = false;
        continue;
      }
      if (deciding) continue;
      // The person answers whatever it is asked, with the lowest answer the rules allow.
      switch (desk.WaitState()) {
        case wBid:
          desk.MakeBid(desk.LowestLegalMove());
          break;
        case wDiscard:  // the discard, then the contract
          if (desk.Stage == dsDiscard)
            desk.ApplyDiscard(desk.LowestLegalDiscard());
          else
            desk.MakeBid(desk.LowestLegalMove());
          break;
        case wTurn:
          desk.PlayCard(iCard(desk.LowestLegalMove()));
          break;
        case wPost:
          desk.Resume();
          break;
        default:
          break;
      }
    }
    EXPECT_GE(issued, commands.size());
    EXPECT_GT(inPlay, 0u);
    desk.SetAnalysis(false);
    desk.StopController();
    EXPECT_TRUE(desk.IsStopped());
  }
  queue.Pump();
  InstallDispatcher(nullptr);
  UiHooks().ExceptionBox = nullptr;
  EXPECT_EQ(faults, 0);
}

}  // namespace
