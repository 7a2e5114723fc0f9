#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "accounts/mTour.h"
#include "engine/mSystem.h"
#include "platform/pDispatcher.h"
#include "platform/pThreads.h"
#include "support/deal_driver.h"
#include "support/finished_deal.h"

namespace {

using namespace std::chrono_literals;

// Far more than the deals take; only a broken generator comes near it.
constexpr auto Patience = 60s;

std::unique_ptr<tCard> PlainCard(tCardDesk& desk, iCard code) {
  return std::make_unique<tCard>(desk, code);
}

// A generated tournament of the default rules, "Студент" on both sides, whose generator repeats.
void MakeGenerated(tJustTournament& tournament, std::uint32_t seed) {
  tTournamentImage image;
  image.Generated = true;
  image.GeneratedDealCount = 40;
  image.Rules = DefaultRulesRecord(0, gySochi);
  image.Rules[0] = gySochi;
  image.Rules[1] = image.Rules[2] = 2;
  tournament.Assign(std::move(image), true);
  tournament.GeneratorSeed = seed;
}

// The main thread's queue, for what the generator posts; outlives the tournaments made after it.
struct tMainQueue {
  tMainQueue() { InstallDispatcher(&Queue); }
  ~tMainQueue() { InstallDispatcher(nullptr); }
  tQueueDispatcher Queue;
};

class Generator : public testing::Test {
 protected:
  Generator() { MakeGenerated(Tournament, 11); }

  std::array<GeneratorSlot, GeneratorSlotCount> Slots() const {
    std::array<GeneratorSlot, GeneratorSlotCount> slots;
    for (int i = 0; i < GeneratorSlotCount; ++i) slots[i] = Tournament.Generator->Slot(i);
    return slots;
  }

  tMainQueue Main;
  tCardDesk Desk{nullptr, PlainCard};  // the person's
  tJustTournament Tournament;
};

TEST_F(Generator, KeepsSixEvaluatedDealsRefillsOnlyTheSlotHandedOutAndStopsWhileWaiting) {
  Tournament.StartGenerator(&Desk);
  ASSERT_NE(Tournament.Generator, nullptr);
  const tAutoDesk& generator = *Tournament.Generator;
  EXPECT_GT(generator.AcceptLow, 0);
  EXPECT_GT(generator.AcceptHigh, generator.AcceptLow);
  ASSERT_TRUE(Tournament.Generator->WaitUntilFull(Patience));
  EXPECT_EQ(Tournament.ReadyDealCount(), 6);
  EXPECT_EQ(Tournament.ReadyDealCount(2), 2);
  const auto before = Slots();
  for (int i = 0; i < GeneratorSlotCount; ++i) {
    SCOPED_TRACE(i);
    const GeneratorSlot& slot = before[i];
    EXPECT_EQ(slot.Seat, i % 3 + 1);
    EXPECT_NE(slot.DealNumber, 0);
    EXPECT_GE(slot.UseCount, 1);
    EXPECT_EQ(slot.Optimum.Place, piSouth);
    const int gain = slot.OptimumScore - slot.ActualScore;
    EXPECT_GE(gain, generator.AcceptLow);
    EXPECT_LE(gain, generator.AcceptHigh);
  }

  std::string ident;
  std::array<tCardSet, 3> hands{};
  ASSERT_TRUE(Tournament.NextTournamentDeal(&Desk, 2, ident, hands));
  // The deal handed out is the one that was evaluated, from a slot of the seat.
  int taken = -1;
  for (int i = 0; i < GeneratorSlotCount; ++i)
    if (before[i].Seat == 2 && tCustomRandomizer().DealByNumber(before[i].DealNumber) == hands) taken = i;
  ASSERT_NE(taken, -1);
  EXPECT_EQ(ident, HandOutIdent(before[taken]));
  EXPECT_EQ(Desk.Recorder->DealNumber, PackedScores(before[taken].OptimumScore, before[taken].ActualScore));

  ASSERT_TRUE(Tournament.Generator->WaitUntilFull(Patience));
  const auto after = Slots();
  for (int i = 0; i < GeneratorSlotCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after[i].DealNumber != before[i].DealNumber, i == taken);
    // The slot handed out counts one down, then one up for each deal generated for it until one is kept.
    if (i == taken)
      EXPECT_GE(after[i].UseCount, before[i].UseCount);
    else
      EXPECT_EQ(after[i].UseCount, before[i].UseCount);
  }
  EXPECT_GE(Tournament.GeneratedDealCount(), 7);

  Tournament.StartGenerator(nullptr);  // while it waits for a slot to be emptied
  EXPECT_EQ(Tournament.Generator, nullptr);
  EXPECT_EQ(Tournament.ReadyDealCount(), 0);
  EXPECT_FALSE(Tournament.NextTournamentDeal(&Desk, 2, ident, hands));
}

TEST_F(Generator, RunsOneStepBelowTheMainThread) {
  Tournament.StartGenerator(&Desk);
  ASSERT_NE(Tournament.Generator, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + Patience;
  while (Tournament.GeneratedDealCount() < 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  ASSERT_NE(Tournament.Generator->Controller, nullptr);
  const int id = Tournament.Generator->Controller->SystemThreadId();
  ASSERT_NE(id, 0);  // the deal laid out was the controller thread's work
  EXPECT_EQ(ThreadNiceValue(id), std::min(ProcessNiceValue() + 1, 19));
  EXPECT_EQ(ThreadNiceValue(SystemThreadId()), ProcessNiceValue());
  Tournament.StartGenerator(nullptr);
}

TEST_F(Generator, StopsWhileWorking) {
  // At once, and once a deal or two are laid out: the searches of their evaluation have begun.
  for (int laidOut = 0; laidOut < 3; ++laidOut) {
    Tournament.StartGenerator(&Desk);
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (Tournament.GeneratedDealCount() < laidOut && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(1ms);
    Tournament.StartGenerator(nullptr);
    EXPECT_EQ(Tournament.Generator, nullptr);
  }
  // Freed with its tournament, still running.
  auto running = std::make_unique<tJustTournament>();
  MakeGenerated(*running, 3);
  running->StartGenerator(&Desk);
  running.reset();
}

TEST_F(Generator, TheProgressHandlerHearsOnTheMainThread) {
  Tournament.StartGenerator(&Desk);
  int calls = 0;
  tObject* sender = nullptr;
  Tournament.SetProgressHandler([&](tObject* from) {
    ++calls;
    sender = from;
    EXPECT_TRUE(MainDispatcher().IsMainThread());
  });
  ASSERT_TRUE(Tournament.Generator->WaitUntilFull(Patience));
  ProcessPendingMessages();
  EXPECT_GE(calls, 6);  // at least the six deals kept
  EXPECT_EQ(sender, Tournament.Generator.get());
  Tournament.StartGenerator(nullptr);
}

TEST_F(Generator, AHandOutWaitsOnlyItsBound) {
  std::string ident;
  std::array<tCardSet, 3> hands{};
  EXPECT_FALSE(Tournament.NextTournamentDeal(&Desk, 1, ident, hands));  // no generator
  // A generator that never runs: the hand-out gives up after its bound.
  Tournament.Generator = std::make_unique<tAutoDesk>(Tournament, 1);
  Tournament.HandOutBound = 20ms;
  EXPECT_FALSE(Tournament.NextTournamentDeal(&Desk, 1, ident, hands));
}

// Every field of the conventions record, the style and the automatic whist control, set on the
// person's desk and the opposite on the generator desk beforehand, read the same from both once the
// generator has started: a convention added to the record and not copied fails here.
TEST_F(Generator, TakesEveryConventionOfThePersonsDesk) {
  constexpr int FirstConventionByte = 4;  // bytes 0..3 hold the game's limit, which is not a convention
  const auto filled = [](std::uint8_t value) {
    RulesRecord rules{};
    std::fill(rules.begin() + FirstConventionByte, rules.end(), value);
    return rules;
  };
  for (const std::uint8_t value : {1, 0}) {
    SCOPED_TRACE(int(value));
    const std::uint8_t other = 1 - value;
    UnpackRules(Desk, filled(value), DefaultSettingsRecord(), false);
    Desk.GameStyle = value ? gyRostov : gyLeningrad;
    Desk.AutoWhistControl = value;
    tAutoDesk generator(Tournament, 3);
    UnpackRules(generator, filled(other), DefaultSettingsRecord(), false);
    generator.GameStyle = other ? gyRostov : gyLeningrad;
    generator.AutoWhistControl = other;
    generator.Start(Desk);  // its thread reads the conventions and writes none of them

    RulesRecord persons{}, generators{};
    SettingsRecord personsSettings{}, generatorsSettings{};
    PackRules(Desk, persons, personsSettings);
    PackRules(generator, generators, generatorsSettings);
    for (int at = FirstConventionByte; at < int(RulesRecordSize); ++at)
      EXPECT_EQ(generators[at], persons[at]) << at;
    EXPECT_EQ(generator.AutoWhistControl, Desk.AutoWhistControl);
    EXPECT_EQ(generator.GameStyle, Desk.GameStyle);
  }
}

TEST_F(Generator, StartsForAGeneratedTournamentOnly) {
  tJustTournament fixed;
  fixed.StartGenerator(&Desk);
  EXPECT_EQ(fixed.Generator, nullptr);
  EXPECT_EQ(fixed.ReadyDealCount(), 0);
}

// The generator desk driven by hand, on the test's thread.
class GeneratorDesk : public testing::Test {
 protected:
  GeneratorDesk() { MakeGenerated(Tournament, 5); }

  // Puts slot 0 in work, its deal prepared.
  void TakeWork() {
    std::string ident;
    auto& hands = Auto.Recorder->PreparedHands;
    ASSERT_TRUE(Auto.GetNextDeal(hands[0], hands[1], hands[2], ident));
  }
  // And lays the deal out.
  void LayOut() {
    TakeWork();
    Auto.NextDeal();
  }

  tMainQueue Main;
  tJustTournament Tournament;
  tAutoDesk Auto{Tournament, 5};
};

TEST_F(GeneratorDesk, FillsTheFirstEmptySlotWithItsSeatFirst) {
  std::string ident;
  tCardSet east = 0, south = 0, west = 0;
  ASSERT_TRUE(Auto.GetNextDeal(east, south, west, ident));
  EXPECT_EQ(Auto.GetFirstHand(), piEast);  // slot 0's seat
  const GeneratorSlot first = Auto.Slot(0);
  EXPECT_EQ(first.UseCount, 1);
  EXPECT_EQ(Auto.Recorder->DealNumber, first.DealNumber);
  EXPECT_EQ((std::array<tCardSet, 3>{east, south, west}), tCustomRandomizer().DealByNumber(first.DealNumber));
  EXPECT_NE(DealKind(first.DealNumber), sUniform);
  // Not yet kept: the next deal is for the same slot.
  ASSERT_TRUE(Auto.GetNextDeal(east, south, west, ident));
  EXPECT_EQ(Auto.Slot(0).UseCount, 2);
  EXPECT_NE(Auto.Slot(0).DealNumber, first.DealNumber);
  EXPECT_EQ(Auto.ReadyDealCount(), 0);
  EXPECT_EQ(Auto.Slot(1).DealNumber, 0);
}

TEST_F(GeneratorDesk, AnAllPassIsEvaluatedForS) {
  TakeWork();
  LayFinishedDeal(Auto, {.Declarer = 1, .Contract = bcPass, .Tricks = {4, 3, 3}});
  const GeneratorSlot slot = Auto.Slot(0);
  EXPECT_EQ(slot.Actual.Place, piSouth);
  EXPECT_EQ(slot.Actual.Contract, bcPass);
  const tPlayerNumber south = Auto.SouthPlayer().Number;
  EXPECT_EQ(slot.Actual.Tricks, int(Auto.Predictor().PredictTricks(bcPass, south, false) & 0xFF));
  tPackedResult result = 0;
  EXPECT_EQ(slot.ActualScore,
            std::nearbyint(Auto.Predictor().ExpectedScore(bcPass, 0, result, south, south, 0)));
  EXPECT_EQ(slot.Optimum.Contract, Auto.Predictor().BestContract(south, true));
  EXPECT_EQ(slot.Optimum.Place, piSouth);
}

TEST_F(GeneratorDesk, AComputerDeclarerAsHighAsTheBestOfSIsNeverKept) {
  TakeWork();
  // E, player 1, declares ten no-trump: no best contract of S is higher.
  LayFinishedDeal(Auto, {.Declarer = 1, .Contract = 0x55, .Answers = {waPass, waPass}, .Tricks = {10, 0, 0}});
  const GeneratorSlot slot = Auto.Slot(0);
  EXPECT_EQ(slot.Actual.Place, piEast);
  EXPECT_EQ(slot.Actual.Contract, 0x55);
  EXPECT_EQ(slot.OptimumScore, 0);  // not evaluated
  EXPECT_EQ(Auto.ReadyDealCount(), 0);
  EXPECT_NE(slot.DealNumber, 0);  // still in work
}

// Passes when first asked; asked again, outbids "S" when told to.
class tSecondThoughts : public tPlayer {
 public:
  tSecondThoughts(tCardDesk& desk, bool outbids) : tPlayer(desk), Outbids(outbids) { Interactive = false; }
  tBidCode Bid() override {
    SeenOfSouth.push_back(Desk.Recorder->LastAnswer(Desk.SouthPlayer().Number, false, 0));
    return SeenOfSouth.size() > 1 && Outbids ? 0x21 : bcPass;
  }
  const bool Outbids;
  std::vector<tBidCode> SeenOfSouth;
};

TEST_F(GeneratorDesk, APassIsAskedAgainAgainstTheBestOfS) {
  for (bool outbids : {false, true}) {
    SCOPED_TRACE(outbids);
    auto east = std::make_unique<tSecondThoughts>(Auto, outbids);
    tSecondThoughts& player = *east;
    Auto.EastPlace().SetPlayer(std::move(east));
    Auto.Recorder->Clear();
    Auto.SetStage(dsDeal);
    LayOut();  // E first
    const tBidCode best = Auto.Slot(0).Optimum.Contract;
    ASSERT_TRUE(Auto.MakeBid(bcSixSpades));  // E
    ASSERT_TRUE(Auto.MakeBid(0x12));         // S
    ASSERT_TRUE(Auto.MakeBid(bcPass));       // W
    ASSERT_EQ(Auto.Point, piEast);
    EXPECT_EQ(Auto.ComputerMove(), bcPass);
    EXPECT_EQ(player.SeenOfSouth, (std::vector<tBidCode>{0x12, best}));
    EXPECT_EQ(static_cast<tAutoRecorder&>(*Auto.Recorder).PresetAnswer, 0);
    EXPECT_EQ(Auto.Stage, outbids ? dsDeal : dsAuction);  // abandoned, to be dealt anew
    EXPECT_EQ(Auto.Recorder->Count, outbids ? 0 : 4);
    EXPECT_NE(Auto.Slot(0).DealNumber, 0);
  }
}

TEST(HandOut, ScoresPackedSixteenBitsEach) {
  struct {
    std::int16_t Optimum, Actual;
    std::uint32_t Packed;
  } cases[] = {
      {40, 10, 0x000A0028},
      {-1, 5, 0x0005FFFF},  // the low half's sign stays in the low half
      {-55, -100, 0xFF9CFFC9},
      {32767, -32768, 0x80007FFF},
  };
  for (const auto& c : cases) {
    const std::int32_t packed = PackedScores(c.Optimum, c.Actual);
    EXPECT_EQ(static_cast<std::uint32_t>(packed), c.Packed);
    EXPECT_EQ(static_cast<std::int16_t>(packed & 0xFFFF), c.Optimum);
    EXPECT_EQ(static_cast<std::int16_t>(static_cast<std::uint32_t>(packed) >> 16), c.Actual);
  }
}

TEST(HandOut, TheIdentHoldsBothResultsWithTheirScores) {
  GeneratorSlot slot;
  slot.Actual = {piEast, 0x12, 7};
  slot.ActualScore = -12;
  slot.Optimum = {piSouth, 0x25, 7};
  slot.OptimumScore = 40;
  EXPECT_EQ(HandOutIdent(slot), "E6#c+1/-12,S7БК/40");
  slot.Actual = {piSouth, bcPass, 4};
  EXPECT_EQ(HandOutIdent(slot), "Распас+4/-12,S7БК/40");
}

}  // namespace
