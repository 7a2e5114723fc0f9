#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/mDesk.h"
#include "engine/mLook.h"
#include "engine/mSystem.h"
#include "platform/pDispatcher.h"
#include "platform/pThreads.h"
#include "support/numbered_deal.h"

namespace {

using namespace std::chrono_literals;

// A desk dealing the numbers first, first + 5, ... and noting how each deal ends.
class tSeriesDesk : public tCardDesk {
 public:
  explicit tSeriesDesk(int count, std::int32_t first = 1000)
      : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }),
        Next(first),
        Left(count) {}
  ~tSeriesDesk() override { EndControllers(); }  // its overrides go first

  bool GetNextDeal(tCardSet& east, tCardSet& south, tCardSet& west, std::string& ident) override {
    if (Left-- <= 0) return false;
    DealNumbered(*this, Next, east, south, west, ident);
    Next += 5;
    return true;
  }
  void StageEntered(tDeskStage stage) override {
    if (stage != dsEndOfDeal || Stage != dsEndOfDeal) return;
    ++DealsEnded;
    Log << GetDealNumber() << ":" << int(Contract());
    for (int n = 1; n <= 3; ++n) Log << "," << Player(n).TricksCounted();
    Log << ";";
  }
  void RequestBid(int, bool interactive) override {
    if (interactive) ++Requests;
  }

  std::ostringstream Log;
  std::atomic<int> DealsEnded{0};
  std::atomic<int> Requests{0};

 private:
  std::int32_t Next;
  int Left;
};

class Controller : public testing::Test {
 protected:
  void SetUp() override { InstallDispatcher(&Queue); }
  void TearDown() override { InstallDispatcher(nullptr); }

  // Pumps the main thread's queue until the condition holds; false when it did not within the bound.
  template <typename Condition>
  bool PumpUntil(Condition done, std::chrono::milliseconds bound = 60s) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Queue.PumpFor(5);
    }
    return true;
  }

  static void StartDemo(tSeriesDesk& desk, int count) {
    desk.NewGame();
    desk.PlayMode = pmDemonstration;
    desk.GameKind = gkDealCount;
    desk.GameLimit = count;
    desk.Continue();
  }

  tQueueDispatcher Queue;
};

TEST_F(Controller, PlaysWholeGamesReproducibly) {
  std::string first;
  for (int run = 0; run < 2; ++run) {
    tSeriesDesk desk(100);
    StartDemo(desk, 100);
    ASSERT_TRUE(PumpUntil([&] { return desk.IsStopped(); }));
    EXPECT_EQ(desk.Stage, dsEndOfGame);
    EXPECT_EQ(desk.DealsEnded, 100);
    if (run == 0)
      first = desk.Log.str();
    else
      EXPECT_EQ(desk.Log.str(), first);
  }
}

TEST_F(Controller, WaitsForThePersonAndResumesOnTheAnswer) {
  tSeriesDesk desk(1);
  desk.NewGame();
  desk.GameKind = gkDealCount;
  desk.GameLimit = 1;
  desk.Continue();
  // S (the person) is player 1: the first to bid.
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() == wBid; }));
  EXPECT_EQ(&desk.PointPlayer(), &desk.SouthPlayer());
  EXPECT_EQ(desk.Requests, 1);
  EXPECT_TRUE(desk.MakeBid(bcPass));
  ASSERT_TRUE(
      PumpUntil([&] { return desk.Stage > dsAuction || &desk.PointPlayer() != &desk.SouthPlayer(); }));
  desk.StopController();
  EXPECT_TRUE(desk.IsStopped());
}

TEST_F(Controller, StoppingWhileWaitingAppliesNoAnswer) {
  tSeriesDesk desk(1);
  desk.NewGame();
  desk.Continue();
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() == wBid; }));
  int logged = desk.Recorder->Count;
  desk.StopController();
  EXPECT_TRUE(desk.IsStopped());
  EXPECT_EQ(desk.Recorder->Count, logged);
  EXPECT_EQ(desk.Stage, dsAuction);
}

// Read by the system while the controller waits for the person, and from the main thread's side.
TEST_F(Controller, RunsOneStepBelowTheMainThread) {
  tSeriesDesk desk(1);
  desk.NewGame();
  desk.Continue();
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() == wBid; }));
  ASSERT_NE(desk.Controller, nullptr);
  const int id = desk.Controller->SystemThreadId();
  ASSERT_NE(id, 0);
  EXPECT_NE(id, SystemThreadId());
  EXPECT_EQ(ThreadNiceValue(id), std::min(ProcessNiceValue() + 1, 19));
  EXPECT_EQ(ThreadNiceValue(SystemThreadId()), ProcessNiceValue());
  desk.StopController();
}

TEST_F(Controller, StopsAtAnyMomentWithoutHanging) {
  for (int round = 0; round < 40; ++round) {
    tSeriesDesk desk(50, 2000 + round);
    StartDemo(desk, 50);
    auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200 * round);
    while (std::chrono::steady_clock::now() < until) Queue.PumpFor(0);
    desk.StopController();
    EXPECT_TRUE(desk.IsStopped());
    // A stopped desk starts again and plays on.
    if (round % 10 == 0 && desk.Stage != dsEndOfGame) {
      desk.Continue();
      desk.StopController();
    }
  }
}

// A computer whose bidding always fails.
class tFailingPlayer : public tPlayer {
 public:
  using tPlayer::tPlayer;
  tBidCode Bid() override { throw std::runtime_error("bidding failed"); }
};

TEST_F(Controller, AFailingDecisionIsShownOnceAndTheGameGoesOn) {
  std::vector<std::string> shown;
  UiHooks().ExceptionBox = [&](const std::string& text) { shown.push_back(text); };
  ErrorShown = false;
  {
    tSeriesDesk desk(3);
    desk.EastPlace().SetPlayer(std::make_unique<tFailingPlayer>(desk));
    StartDemo(desk, 3);
    ASSERT_TRUE(PumpUntil([&] { return desk.IsStopped(); }));
    EXPECT_EQ(desk.Stage, dsEndOfGame);
    EXPECT_EQ(desk.DealsEnded, 3);
  }
  UiHooks().ExceptionBox = nullptr;
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "bidding failed");
}

TEST_F(Controller, DestroyingARunningDeskStopsItsController) {
  for (int round = 0; round < 10; ++round) {
    auto desk = std::make_unique<tSeriesDesk>(100, 3000 + round);
    StartDemo(*desk, 100);
    for (int i = 0; i < round; ++i) Queue.PumpFor(1);
    desk.reset();  // posted calls for the desk that remain are dropped
    Queue.Pump();
  }
}

}  // namespace

namespace {

TEST_F(Controller, AConcessionSettlesTheDealAndEndsTheGame) {
  tSeriesDesk desk(5);
  desk.NewGame();
  desk.GameKind = gkDealCount;
  desk.GameLimit = 5;
  desk.Continue();
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() == wBid; }));  // the person is to bid
  desk.ConcedeDeal();
  // The settled deal is not waited for: the game is over instead of dealing on.
  ASSERT_TRUE(PumpUntil([&] { return desk.IsStopped(); }));
  EXPECT_EQ(desk.Stage, dsEndOfGame);
  EXPECT_TRUE(desk.Settled);
  EXPECT_EQ(desk.DealsEnded, 1);
  EXPECT_EQ(desk.DealCount, 1);
}

}  // namespace

namespace {

// A desk whose deal step fails.
class tBrokenDealDesk : public tSeriesDesk {
 public:
  tBrokenDealDesk() : tSeriesDesk(3) {}
  bool GetNextDeal(tCardSet&, tCardSet&, tCardSet&, std::string&) override {
    throw std::runtime_error("no deals today");
  }
};

TEST_F(Controller, AFailingStepEndsTheControllerAndIsShown) {
  std::vector<std::string> shown;
  UiHooks().ExceptionBox = [&](const std::string& text) { shown.push_back(text); };
  {
    tBrokenDealDesk desk;
    StartDemo(desk, 3);
    EXPECT_TRUE(PumpUntil([&] { return desk.IsStopped(); }));
    EXPECT_EQ(desk.Stage, dsDeal);
  }
  UiHooks().ExceptionBox = nullptr;
  EXPECT_EQ(shown, (std::vector<std::string>{"no deals today"}));
}

}  // namespace

namespace {

// Computers at every seat of a normal game: each complete trick pauses for a key inside a step.
class tPausingDesk : public tSeriesDesk {
 public:
  tPausingDesk() : tSeriesDesk(3) {
    for (int place : {piEast, piSouth, piWest}) {
      GetPlace(place).Player()->Interactive = false;
      GetPlace(place).Player()->PaceAverage = 0;  // no pacing of the cards: the test is about the pause
    }
  }
  void Pause(int kind) override {
    if (kind == 1 && !Posted) {
      Posted = true;
      PostToDesk([](tCardDesk& desk) { desk.Command(dcNewGame); });  // asked for during the pause
    } else if (Posted) {
      Resume();  // later pauses: a key at once
    }
    tSeriesDesk::Pause(kind);
  }
  void NewGame() override {
    tSeriesDesk::NewGame();
    ++NewGames;
  }
  bool Posted = false;
  std::atomic<int> NewGames{0};
};

TEST_F(Controller, ANewGameAskedForDuringAPauseDoesNotHang) {
  tPausingDesk desk;
  desk.NewGame();
  desk.GameKind = gkDealCount;
  desk.GameLimit = 3;
  desk.Continue();
  ASSERT_TRUE(PumpUntil([&] { return desk.NewGames == 2 && desk.DealCount == 1; }));
  desk.StopController();
  EXPECT_TRUE(desk.IsStopped());
}

}  // namespace

namespace {

// A computer that thinks a while before each card, as a searching player does, and stops thinking
// when its search is cancelled.
class tThinkingPlayer : public tPlayer {
 public:
  using tPlayer::tPlayer;
  iCard Turn() override {
    auto until = std::chrono::steady_clock::now() + 200us;
    while (std::chrono::steady_clock::now() < until && !IsSearchStopRequested()) {
    }
    return tPlayer::Turn();
  }
};

TEST_F(Controller, DesksStartedStoppedAndDestroyedInQuickSuccessionEndCleanly) {
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    auto desk = std::make_unique<tSeriesDesk>(4);
    for (int place : {piEast, piSouth, piWest})
      desk->GetPlace(place).SetPlayer(std::make_unique<tThinkingPlayer>(*desk));
    StartDemo(*desk, 4);
    // While the computers think, the main thread runs hand-overs and posts or runs commands.
    for (int step = int(random() % 12); step > 0; --step) {
      Queue.PumpFor(int(random() % 3));
      switch (random() % 4) {
        case 0:
          desk->PostToDesk([](tCardDesk& d) { d.Command(dcNewGame); });  // a new game and on
          break;
        case 1:
          desk->PostToDesk([](tCardDesk& d) { d.Continue(); });
          break;
        case 2:
          desk->StopController();
          EXPECT_TRUE(desk->IsStopped());
          break;
        default:
          desk->Continue();
          break;
      }
    }
    desk.reset();  // its controllers, stopped or retired, may be anywhere in their steps or ends
    Queue.Pump();  // what was posted to the gone desk is dropped
  }
}

// A computer whose every answer the rules refuse, except a first bid of six spades when it may. Its
// codes are no "no answer" (0), which the controller would ask again for within the cycle.
class tStubbornPlayer : public tPlayer {
 public:
  using tPlayer::tPlayer;
  tBidCode Bid() override {
    ++Asked[dsAuction];
    return Declares && LastBid() == 0 && Desk.Referee->IsBidAllowed(bcSixSpades) ? bcSixSpades : Refused;
  }
  tCardSet Discard() override {
    ++Asked[dsDiscard];
    return AllCards;
  }
  tBidCode Contract() override {
    ++Asked[dsContract];
    return Refused;
  }
  static constexpr tBidCode Refused = 0x1F;  // six tricks in a denomination that does not exist
  bool Declares = false;
  std::array<std::atomic<int>, 8> Asked{};
};

// Notes the declarer's twelve cards, discard and contract of every deal.
class tDiscardWatchDesk : public tSeriesDesk {
 public:
  using tSeriesDesk::tSeriesDesk;
  void StageEntered(tDeskStage stage) override {
    tSeriesDesk::StageEntered(stage);
    if (stage != dsEndOfDeal || Stage != dsEndOfDeal || Declarer().Number == 0) return;
    Twelve.push_back(Declarer().DealCardSet() | Recorder->WidowSet());
    Discards.push_back(Recorder->LoggedDiscard());
    Contracts.push_back(Contract());
  }
  std::vector<tCardSet> Twelve, Discards;
  std::vector<tBidCode> Contracts;
};

TEST_F(Controller, ARefusedBidIsAskedForOnceThenTheLowestLegalBidStands) {
  tSeriesDesk desk(3);
  auto stubborn = std::make_unique<tStubbornPlayer>(desk);
  tStubbornPlayer& east = *stubborn;
  desk.EastPlace().SetPlayer(std::move(stubborn));
  StartDemo(desk, 3);
  ASSERT_TRUE(PumpUntil([&] { return desk.IsStopped(); }));
  EXPECT_EQ(desk.Stage, dsEndOfGame);
  EXPECT_EQ(desk.DealsEnded, 3);
  // Each deal is an all-pass in which E, passing as the lowest bid, was asked once.
  EXPECT_EQ(east.Asked[dsAuction], 3);
}

TEST_F(Controller, ARefusedDiscardAndContractAreAskedForOnce) {
  tDiscardWatchDesk desk(3);
  auto stubborn = std::make_unique<tStubbornPlayer>(desk);
  tStubbornPlayer& east = *stubborn;
  east.Declares = true;
  desk.EastPlace().SetPlayer(std::move(stubborn));
  StartDemo(desk, 3);
  ASSERT_TRUE(PumpUntil([&] { return desk.IsStopped(); }));
  EXPECT_EQ(desk.Stage, dsEndOfGame);
  ASSERT_EQ(desk.Contracts.size(), 3u);
  for (std::size_t deal = 0; deal < 3; ++deal) {
    SCOPED_TRACE(deal);
    EXPECT_EQ(desk.Contracts[deal], bcSixSpades);  // the lowest contract left
    tCardSet twelve = desk.Twelve[deal];
    EXPECT_EQ(desk.Discards[deal], CardBit(NthLowestCard(twelve, 0)) | CardBit(NthLowestCard(twelve, 1)));
  }
  // A refused answer is asked for once; the next cycle takes the lowest at once.
  EXPECT_EQ(east.Asked[dsDiscard], 3);
  EXPECT_EQ(east.Asked[dsContract], 3);
}

}  // namespace
