#include "engine/mRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>

#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "platform/pClock.h"
#include "platform/pCodePage.h"
#include "platform/pResources.h"
#include "support/deal_driver.h"

namespace {

using namespace std::string_literals;

tCardSet Cards(std::string_view names) {
  tCardSet set = 0;
  std::istringstream words{std::string(names)};
  for (std::string word; words >> word;) set |= CardBit(CardByName(word));
  return set;
}

constexpr bool IsRealBid(int code) {
  return (code >= 17 && code <= 21) || (code >= 33 && code <= 37) || (code >= 49 && code <= 53) ||
         (code >= 64 && code <= 69) || (code >= 72 && code <= 77) || (code >= 81 && code <= 85) ||
         (code >= 89 && code <= 93);
}

// Just enough rules to play a deal through and replay it: any real bid or pass, the auction ends
// when two players have passed after a bid, two whisting answers, suit following and trick winners.
class tReplayReferee : public tReferee {
 public:
  using tReferee::tReferee;

  bool ValidateStage(tDeskStage) override { return true; }
  void EnterStage() override {
    tPlayer& declarer = Desk.Declarer();
    switch (Desk.Stage) {
      case dsAuction:
        Desk.SetPoint(Desk.Player(1).Place->Index);
        break;
      case dsDiscard: {
        const tCardSet widow = Desk.Recorder->WidowSet();
        if (const tCardSet discard = Desk.DiscardedCards()) {  // back from the contract
          declarer.Place->TakeCards(widow | discard);
        } else {
          declarer.TakeCards(widow);
          Desk.GetPlace(piDeskTop).TakeCards(widow);
        }
        Desk.SetPoint(declarer.Place->Index);
        break;
      }
      case dsContract:
        Desk.SetPoint(declarer.Place->Index);
        break;
      case dsWhisting:
        Desk.SetPoint(Desk.NextPlace(declarer.Place->Index));
        break;
      case dsPlay:
        Desk.SetPoint(LeaderPlace());
        Desk.Player(0).Place->TakeCards(Desk.GetPlace(piDeskTop).CardSet);
        break;
      case dsEndOfDeal:
        EndOfDeal();
        break;
      case dsEndOfGame:
        Desk.GetPlace(piTricks).TakeCards(AllCards);
        break;
      default:
        break;
    }
  }
  bool IsBidAllowed(tBidCode code) override { return code == bcPass || IsRealBid(code); }
  tBidSet GetAllowedBids() override { return tBidSet().set(); }
  void NextBidder() override {
    auto passed = [&](int n) { return Desk.Player(n).LastBid() == bcPass; };
    int passes = passed(1) + passed(2) + passed(3);
    if (passes == 3) return Desk.SetStage(dsPlay);
    if (passes == 2 && Desk.Recorder->HighBidder() != 0) return Desk.SetStage(dsDiscard);
    int place = Desk.Point;
    for (int step = 0; step < 3; ++step) {
      place = Desk.NextPlace(place);
      if (!passed(Desk.GetPlace(place).Player()->Number)) break;
    }
    Desk.SetPoint(place);
  }
  tBidSet GetContractSet() override {
    tBidSet set;
    for (int code = 0; code < 104; ++code)
      set[code] = IsRealBid(code) || code == bcWithout3 || code == bcReturn;
    return set;
  }
  void AfterContract() override { Desk.SetStage(Desk.Contract() == bcWithout3 ? dsEndOfDeal : dsWhisting); }
  tBidSet GetAllowedWhists() override {
    return tBidSet().set(waHalf).set(waWhist).set(waOpen).set(waBlind).set(waPass);
  }
  bool IsWhistAllowed(tWhistAnswer answer) override { return answer < 104 && GetAllowedWhists()[answer]; }
  void NextWhister() override {
    if (Desk.Recorder->CountLastStage(dsWhisting) < 2) return Desk.SetPoint(Desk.NextPlace(Desk.Point));
    bool whisted = false;
    for (int n = 1; n <= 3; ++n) whisted = whisted || Desk.Player(n).WhistAnswer() == waWhist;
    Desk.SetStage(whisted ? dsPlay : dsEndOfDeal);
  }
  bool IsTurnAllowed(iCard card) override {
    if (Desk.Stage == dsDeal) return true;
    tPlayer& point = Desk.PointPlayer();
    return Desk.Stage == dsPlay && (point.LegalCards() & CardBit(card)) && !point.HasCardOnTable();
  }
  void TrickDone() override {
    if (Desk.IsTrickComplete()) {
      Desk.GetPlace(piTricks).TakeCards(Desk.GetPlace(piDeskTop).CardSet);
      Desk.SetPoint(LeaderPlace());
    } else {
      Desk.SetPoint(Desk.NextPlace(Desk.Point));
    }
    if (Desk.PointPlayer().Place->CardCount() == 0) Desk.SetStage(dsEndOfDeal);
  }
  void EndOfDeal() override {
    if (!Desk.Settled) Desk.Recorder->LogMove(tRecorder::DealEndCode);
    Desk.SetSettled(true);
    for (int n = 1; n <= 3; ++n) Desk.Player(n).Place->TakeCards(Desk.Player(n).CardSet);
  }
  int LeaderPlace() override {
    tPackedTrick last = 0;
    if (Desk.Recorder->GetTrick(-1, last)) {
      const iCard winner = ::TrickWinner(last, Desk.Trump());
      if (winner < 32) return Desk.Player(Desk.Cards[winner]->Owner).Place->Index;
    }
    return Desk.Player(1).Place->Index;
  }
  void Score(tBidCode, tWhistAnswer, tWhistAnswer, int, int, int, int, tScoreRecords&) override {}
  double ScoreValue(int, int) override { return 0; }
  std::string ScoreText(int, int) override { return "+0"; }
  float AveragePrice() override { return 1; }
};

class tRecordDesk : public tCardDesk {
 public:
  tRecordDesk()
      : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }) {
    ReplaceReferee(std::make_unique<tReplayReferee>(*this));
    ReplaceRecorder(std::make_unique<mRecord::tRecorder>(*this));
    EastPlayer().Ident = "Восток";
    SouthPlayer().Ident = "Юг";
    WestPlayer().Ident = "Запад";
  }
  mRecord::tRecorder& Rec() { return static_cast<mRecord::tRecorder&>(*Recorder); }
};

// The deal of most tests. First hand E: players 1 E, 2 S, 3 W. The widow is h10 h9.
const tCardSet EastHand = Cards("sA sK sQ c7 c8 c9 d7 d8 h7 h8");
const tCardSet SouthHand = Cards("sJ s10 s9 cA cK cQ dA dK hA hK");
const tCardSet WestHand = Cards("s8 s7 cJ c10 dQ dJ d10 d9 hQ hJ");

// Everything of a desk that a save and a load should carry, as text, so that a difference shows.
std::string Picture(tCardDesk& d) {
  std::ostringstream out;
  for (const auto& card : d.Cards)
    out << CardName(card->Code) << "@" << int(card->PlaceIndex) << "/" << int(card->Owner) << " ";
  out << "\nstage " << int(d.Stage) << " point " << d.Point << " first " << d.GetFirstHand() << " raspas "
      << d.RaspasCount << " deals " << d.DealCount << " settled " << d.Settled << " pending "
      << d.PendingFirstHand << "/" << d.PendingRaspasCount << " claim " << int(d.ClaimPlayer) << "/"
      << d.ClaimTricks << "/" << d.ClaimSettled << " mode " << int(d.PlayMode) << " points "
      << d.TournamentPoints << " start " << d.StartTime << "\nface down ";
  for (const auto& place : d.Places) out << place->FaceDown;
  auto& r = dynamic_cast<mRecord::tRecorder&>(*d.Recorder);
  out << "\nrecord " << r.Ident << " count " << r.Count << " position " << r.Position << " deal "
      << r.DealNumber << " hands " << std::hex << r.DealtHands[0] << " " << r.DealtHands[1] << " "
      << r.DealtHands[2] << "\n";
  for (int i = 0; i < r.Count; ++i) {
    out << int(r.Log[i].Stage);
    for (int b : r.Log[i].Bytes) out << "." << b;
    out << " ";
  }
  return out.str();
}

class Recorder : public testing::Test {
 protected:
  void SetUp() override {
    TestClock.Ticks = 12345;
    TestClock.Time = 45000.5;
    InstallClock(&TestClock);
    Prepare(D);
    SavedMessageBox = UiHooks().MessageBox;
    UiHooks().MessageBox = [this](const std::string& text, int) {
      Shown.push_back(text);
      return 0;
    };
  }
  void TearDown() override {
    UiHooks().MessageBox = SavedMessageBox;
    InstallClock(nullptr);
  }

  void Prepare(tCardDesk& d) {
    d.StartTime = 45000.25;  // 0.25 days of play: exact in binary, so the elapsed time round-trips
    d.TournamentPoints = 300;
  }

  // Lays out the deal as the controller's deal step and NextDeal do; the header is logged.
  void StartDeal() {
    D.PendingFirstHand = piEast;
    D.PendingRaspasCount = 2;
    D.SetFirstHand(piEast);
    D.SetRaspasCount(2);
    D.DealCount = 4;
    D.Rec().DealNumber = 123456;
    D.Rec().Ident = "\"Deal 123\"";
    D.Rec().PreparedHands = {EastHand, SouthHand, WestHand};
    D.NextDeal();
  }
  void Bid(int code) { ASSERT_TRUE(D.MakeBid(code)) << code; }
  void Discard(tCardSet cards) {
    D.Declarer().Place->TakeCards(D.GetPlace(piDeskTop).CardSet);
    ASSERT_TRUE(D.ApplyDiscard(cards));
  }
  // The point player's lowest legal card, followed up as the controller does after a card.
  void Play() {
    const tCardSet legal = D.PointPlayer().LegalCards();
    ASSERT_NE(legal, 0u);
    ASSERT_TRUE(D.PlayCard(LowestCard(legal)));
    if (D.IsTrickComplete()) D.Recorder->LogMove(tRecorder::TrickEndCode);
    D.Referee->TrickDone();
    D.UpdateFaceDown();
  }

  // The deal's moves in order: S buys at 7 clubs after discarding s9 and h9, W whists, E passes.
  std::vector<std::function<void()>> Moves() {
    std::vector<std::function<void()>> moves = {
        [this] { Bid(17); },  // E 6 spades
        [this] { Bid(18); },  // S 6 clubs
        [this] { Bid(16); },  // W pass
        [this] { Bid(16); },  // E pass: S declares
        [this] { Discard(Cards("s9 h9")); },
        [this] { Bid(0x22); },     // 7 clubs
        [this] { Bid(waWhist); },  // W
        [this] { Bid(waPass); },   // E
    };
    for (int card = 0; card < 30; ++card) moves.push_back([this] { Play(); });
    return moves;
  }
  void PlayWholeDeal() {
    StartDeal();
    for (auto& move : Moves()) move();
  }

  std::string Save(tCardDesk& d) {
    std::string stream;
    d.Recorder->SaveToStream(stream);
    return stream;
  }

  tFixedClock TestClock;
  tRecordDesk D;
  std::vector<std::string> Shown;
  std::function<int(const std::string&, int)> SavedMessageBox;
};

tRecordEntry Entry(int stage, int b1, int b2, int b3, int b4) {
  return {static_cast<tDeskStage>(stage),
          {static_cast<std::uint8_t>(b1), static_cast<std::uint8_t>(b2), static_cast<std::uint8_t>(b3),
           static_cast<std::uint8_t>(b4)}};
}

TEST(RecorderClass, IsTheOneEveryDeskMakes) {
  tCardDesk desk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); });
  EXPECT_NE(dynamic_cast<mRecord::tRecorder*>(desk.Recorder.get()), nullptr);
}

// The moves of the whole deal, entry by entry (cards: s 0-7, c 8-15, d 16-23, h 24-31).
TEST_F(Recorder, LogsEachMoveAsItsFiveBytes) {
  PlayWholeDeal();
  const tRecordEntry expected[] = {
      Entry(0, 1, 2, 5, 0),       // first hand E, 2 all-passes before, deal 5 of the game
      Entry(1, 1, 17, 0, 0),      // E 6 spades
      Entry(1, 2, 18, 0, 0),      // S 6 clubs
      Entry(1, 3, 16, 0, 0),      // W pass
      Entry(1, 1, 16, 0, 0),      // E pass
      Entry(3, 2, 0x22, 26, 2),   // S 7 clubs, discard h9 and s9, highest first
      Entry(4, 3, 2, 0, 0),       // W whist
      Entry(4, 1, 16, 0, 0),      // E pass
      Entry(5, 255, 5, 3, 0),     // E leads sQ, S s10, W s7
      Entry(5, 255, 6, 4, 1),     // sK sJ s8
      Entry(5, 255, 7, 13, 11),   // sA, S trumps cQ, W c10
      Entry(5, 255, 14, 12, 8),   // S leads cK, W cJ, E c7
      Entry(5, 255, 15, 18, 9),   // cA d9 c8
      Entry(5, 255, 22, 19, 16),  // dK d10 d7
      Entry(5, 255, 23, 20, 17),  // dA dJ d8
      Entry(5, 255, 27, 28, 24),  // h10 hJ h7: W wins
      Entry(5, 255, 21, 10, 30),  // W leads dQ, E trumps c9, S hK
      Entry(5, 255, 25, 31, 29),  // E leads h8, S hA, W hQ
      Entry(6, 0, 0, 0, 0),       // no claim
  };
  mRecord::tRecorder& r = D.Rec();
  ASSERT_EQ(r.Count, int(std::size(expected)));
  EXPECT_EQ(r.Position, r.Count - 1);
  for (int i = 0; i < r.Count; ++i) EXPECT_EQ(r.Log[i], expected[i]) << "entry " << i;
  EXPECT_EQ(r.DealtHands, (std::array<tCardSet, 3>{EastHand, SouthHand, WestHand}));
  EXPECT_EQ(r.WidowSet(), Cards("h10 h9"));
  EXPECT_EQ(r.DealtHand(piSouth), SouthHand);
  EXPECT_EQ(r.DealtHand(piNorth), 0u);
  EXPECT_EQ(D.Stage, dsEndOfDeal);
}

TEST_F(Recorder, LogsOnlyMovesOfTheirStage) {
  StartDeal();
  mRecord::tRecorder& r = D.Rec();
  struct {
    tDeskStage stage;
    int code;
  } refused[] = {{dsContract, bcReturn}, {dsContract, 16},       {dsContract, 0x18},
                 {dsWhisting, waNo},     {dsWhisting, bcReturn}, {dsWhisting, 17}};
  for (auto c : refused) {
    D.Stage = c.stage;
    r.LogMove(c.code);
    EXPECT_EQ(r.Count, 1) << int(c.stage) << " " << c.code;
  }
  D.Stage = dsAuction;
  D.Replaying = true;
  r.LogMove(17);
  EXPECT_EQ(r.Count, 1);
  D.Replaying = false;
}

// "Вернуть" goes back to the discard and leaves no entry; the contract named at last carries the
// discard made after it.
TEST_F(Recorder, ReturnToTheDiscardLogsNothing) {
  StartDeal();
  for (int code : {17, 18, 16, 16}) Bid(code);
  Discard(Cards("s9 h9"));
  ASSERT_EQ(D.Stage, dsContract);
  EXPECT_FALSE(D.MakeBid(bcReturn));
  EXPECT_EQ(D.Stage, dsDiscard);
  EXPECT_EQ(D.Rec().Count, 5);
  ASSERT_TRUE(D.ApplyDiscard(Cards("h10 h9")));
  Bid(0x22);
  EXPECT_EQ(D.Rec().Log[5], Entry(3, 2, 0x22, 27, 26));
  EXPECT_EQ(D.Recorder->LoggedDiscard(), Cards("h10 h9"));
}

// A log built by hand: P1 6s, P2 6c, P3 pass, P1 pass, P2 7c discarding dA sA, P3 whist, P1 pass,
// two tricks, end.
class RecorderQueries : public Recorder {
 protected:
  void SetUp() override {
    Recorder::SetUp();
    const tRecordEntry log[] = {
        Entry(0, 1, 2, 5, 0),   Entry(1, 1, 17, 0, 0),  Entry(1, 2, 18, 0, 0), Entry(1, 3, 16, 0, 0),
        Entry(1, 1, 16, 0, 0),  Entry(3, 2, 34, 23, 7), Entry(4, 3, 2, 0, 0),  Entry(4, 1, 16, 0, 0),
        Entry(5, 255, 5, 3, 0), Entry(5, 255, 6, 4, 1), Entry(6, 0, 0, 0, 0),
    };
    std::copy(std::begin(log), std::end(log), D.Rec().Log.begin());
    D.Rec().Count = int(std::size(log));
  }
  mRecord::tRecorder& At(int position) {
    D.Rec().Position = position;
    return D.Rec();
  }
};

TEST_F(RecorderQueries, AnswersFromThePositionBackwards) {
  struct {
    int position;
    std::function<int(mRecord::tRecorder&)> query;
    int expected;
    const char* name;
  } cases[] = {
      {10, [](auto& r) { return r.LastAnswer(1, false, 0); }, 16, "P1's last answer"},
      {10, [](auto& r) { return r.LastAnswer(1, true, 1); }, 17, "P1's last bid that is no pass"},
      {10, [](auto& r) { return r.LastAnswer(2, false, 0); }, 34, "group 0 holds the contract"},
      {10, [](auto& r) { return r.LastAnswer(2, false, 1); }, 18, "group 1 is the auction only"},
      {10, [](auto& r) { return r.LastAnswer(3, true, 1); }, 0, "P3 only passed"},
      {1, [](auto& r) { return r.LastAnswer(2, false, 0); }, 0, "P2 has not bid yet"},
      {4, [](auto& r) { return r.CountLastStage(dsAuction); }, 4, "four bids"},
      {10, [](auto& r) { return r.CountLastStage(dsAuction); }, 4, "later stages are skipped"},
      {10, [](auto& r) { return r.CountLastStage(dsWhisting); }, 2, "two whisting answers"},
      {6, [](auto& r) { return r.CountLastStage(dsWhisting); }, 1, "one whisting answer so far"},
      {10, [](auto& r) { return r.CountLastStage(dsContract); }, 1, "stops at the auction"},
      {3, [](auto& r) { return r.CountLastStage(dsWhisting); }, 0, "no whisting yet"},
      {10, [](auto& r) { return r.HighBidder(); }, 2, "P2 bid last"},
      {1, [](auto& r) { return r.HighBidder(); }, 1, "P1 bid first"},
      {0, [](auto& r) { return r.HighBidder(); }, 0, "nobody has bid"},
      {10, [](auto& r) { return r.LastBid(); }, 34, "the contract"},
      {4, [](auto& r) { return r.LastBid(); }, 18, "the highest bid"},
      {0, [](auto& r) { return r.LastBid(); }, 0, "no bid"},
      {10, [](auto& r) { return r.WhistAnswerOf(3); }, 2, "P3 whists"},
      {10, [](auto& r) { return r.WhistAnswerOf(1); }, 16, "P1 passes"},
      {10, [](auto& r) { return r.WhistAnswerOf(2); }, 0, "the declarer does not whist"},
      {10, [](auto& r) { return r.PlayedCardCount(); }, 2, "two tricks before the end"},
      {8, [](auto& r) { return r.PlayedCardCount(); }, 1, "one trick"},
      {7, [](auto& r) { return r.PlayedCardCount(); }, 0, "before play"},
      {10, [](auto& r) { return int(r.LoggedDiscard()); }, int(Cards("dA sA")), "the discard"},
      {4, [](auto& r) { return int(r.LoggedDiscard()); }, 0, "not yet discarded"},
      {3, [](auto& r) { return r.NextLoggedCode(); }, 16, "replaying: P1's pass comes next"},
      {10, [](auto& r) { return r.NextLoggedCode(); }, 0, "nothing after the last entry"},
      {4, [](auto& r) { return int(r.NextLoggedDiscard()); }, int(Cards("dA sA")), "the contract comes next"},
      {10, [](auto& r) { return r.LastFinishedDeal(); }, 5, "ended deal 5"},
      {9, [](auto& r) { return r.LastFinishedDeal(); }, 4, "deal 5 not ended"},
      {0, [](auto& r) { return r.CanUndo(); }, 0, "nothing to undo at the header"},
      {1, [](auto& r) { return r.CanUndo(); }, 1, "a bid to undo"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.query(At(c.position)), c.expected);
  }
}

TEST_F(RecorderQueries, IsOpenWhistLooksAtTheLastAnswerBeforePlay) {
  EXPECT_FALSE(At(10).IsOpenWhist());  // the last answer is P1's pass
  D.Rec().Log[7] = Entry(4, 1, waOpen, 0, 0);
  EXPECT_TRUE(At(10).IsOpenWhist());
  EXPECT_TRUE(At(7).IsOpenWhist());
  EXPECT_FALSE(At(6).IsOpenWhist());
  EXPECT_FALSE(At(5).IsOpenWhist());  // the contract comes before any answer
}

TEST_F(RecorderQueries, GetTrickCountsBackFromTheCurrentTrickOrOnFromTheFirst) {
  const tPackedTrick first = 0x000305FF, second = 0x010406FF;
  struct {
    int position, index;
    bool found;
    tPackedTrick trick;
  } cases[] = {
      {8, -1, true, first},   {8, -2, false, 0},     {8, 0, true, first},  {8, 1, false, 0},
      {9, -1, true, second},  {9, -2, true, first},  {9, 0, true, first},  {9, 1, true, second},
      {10, -1, true, second}, {10, 1, true, second}, {7, -1, false, 0},    {7, 0, false, 0},
      {9, -3, false, 0},      {9, 2, false, 0},      {9, -1000, false, 0}, {9, 1000, false, 0},
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position << " index " << c.index);
    tPackedTrick trick = 0;
    EXPECT_EQ(At(c.position).GetTrick(c.index, trick), c.found);
    if (c.found) {
      EXPECT_EQ(trick, c.trick);
    }
    EXPECT_EQ(At(c.position).TrickCardSet(c.index),
              c.found ? Cards(c.trick == first ? "sQ s10 s7" : "sK sJ s8") : 0);
  }
}

TEST_F(Recorder, GetTrickAfterTheFirstTrickOfPlay) {
  StartDeal();
  auto moves = Moves();
  for (int i = 0; i < 8 + 3; ++i) moves[i]();
  tPackedTrick trick = 0;
  EXPECT_TRUE(D.Recorder->GetTrick(-1, trick));
  EXPECT_EQ(trick, 0x000305FFu);
  EXPECT_FALSE(D.Recorder->GetTrick(-2, trick));
  EXPECT_EQ(D.Point, piEast);  // E won with sQ and leads again
}

// Replaying a logged deal move by move keeps the moves after the position; another move drops them.
TEST_F(Recorder, ReplayKeepsTheTailUntilADifferentMove) {
  PlayWholeDeal();
  mRecord::tRecorder& r = D.Rec();
  const int count = r.Count;
  r.GoTo(count - 2);  // the last trick: nobody holds a card, the deal has ended
  EXPECT_EQ(D.Stage, dsEndOfDeal);
  EXPECT_EQ(r.Count, count);
  r.GoTo(2);  // after S's 6 clubs: W to bid
  EXPECT_EQ(D.Stage, dsAuction);
  EXPECT_EQ(D.Point, piWest);
  EXPECT_EQ(r.NextLoggedCode(), 16);
  Bid(16);
  EXPECT_EQ(r.Count, count);
  EXPECT_EQ(r.Position, 3);

  r.GoTo(2);
  Bid(19);  // W bids 6 diamonds instead
  EXPECT_EQ(r.Count, 4);
  EXPECT_EQ(r.Position, 3);
  EXPECT_EQ(r.Log[3], Entry(1, 3, 19, 0, 0));
}

TEST_F(Recorder, TheLogNeverGrowsPastOneHundredEntries) {
  StartDeal();
  D.Rec().LogKey = "kept";
  for (int bid = 0; bid < 150; ++bid) Bid(17 + bid % 5);  // nobody passes: the auction never ends
  mRecord::tRecorder& r = D.Rec();
  EXPECT_EQ(r.Count, mRecord::LogCapacity);
  EXPECT_EQ(r.Position, mRecord::LogCapacity - 1);
  EXPECT_EQ(r.Log[mRecord::LogCapacity - 1], Entry(1, 3, 20, 0, 0));  // bid 99 of 150, W's
  EXPECT_EQ(r.LogKey, "kept");

  // The full log saves the slot after it empty, and loads back.
  const std::string stream = Save(D);
  const std::size_t tail = 5 + 4;  // the slot after the log, then the table cards
  EXPECT_EQ(stream.substr(stream.size() - tail, 5), std::string(5, '\0'));
  tRecordDesk copy;
  Prepare(copy);
  ASSERT_TRUE(copy.Recorder->LoadFromStream(stream));
  EXPECT_EQ(Picture(copy), Picture(D));
}

TEST_F(Recorder, EntryTextNamesTheMoveAndThePlayer) {
  PlayWholeDeal();
  struct {
    int index;
    const char* text;
  } cases[] = {
      {0, "Сдача:  Round=2, Hand1 is E"},
      {1, "Торговля:  6#s - E,Восток"},
      {3, "Торговля:  Пас - W,Запад"},
      {5, "Контракт: 7#c [#h9; #s9] - S,Юг"},
      {6, "Вист:  Вист - W,Запад"},
      {7, "Вист:  Пас - E,Восток"},
      {8, "Розыгрыш: #sQ; #s10; #s7 (E,Восток)"},
      {10, "Розыгрыш: #sA; #cQ; #c10 (S,Юг)"},
      {18, "Конец сдачи: "},
      {19, ""},
      {-1, ""},
  };
  for (auto c : cases) EXPECT_EQ(D.Recorder->EntryText(c.index), c.text) << c.index;
}

TEST_F(Recorder, TakeBackReturnsToThePersonsLastCard) {
  StartDeal();
  auto moves = Moves();
  for (int i = 0; i < 8 + 4; ++i) moves[i]();  // trick 1, then E leads sK: S, the person, to play
  ASSERT_EQ(D.Point, piSouth);
  const int count = D.Rec().Count;
  D.Recorder->TakeBack();
  // Back to trick 1 with E's sQ led: S plays its card again.
  EXPECT_EQ(D.Stage, dsPlay);
  EXPECT_EQ(D.Point, piSouth);
  EXPECT_EQ(D.GetPlace(piDeskTop).CardSet, Cards("sQ"));
  EXPECT_EQ(D.SouthPlace().CardSet, (SouthHand & ~Cards("s9")) | Cards("h10"));
  EXPECT_EQ(D.Rec().Position, 7);
  EXPECT_EQ(D.Rec().Count, count);  // the trick stays logged until another card is played

  // Saved so, the card on the table is also one of the tricks logged after the position.
  tRecordDesk copy;
  Prepare(copy);
  ASSERT_TRUE(copy.Recorder->LoadFromStream(Save(D)));
  EXPECT_EQ(Picture(copy), Picture(D));
}

TEST_F(Recorder, RestartPlayReplaysToTheFirstLead) {
  StartDeal();
  auto moves = Moves();
  for (int i = 0; i < 8 + 7; ++i) moves[i]();
  D.Recorder->RestartPlay();
  EXPECT_EQ(D.Stage, dsPlay);
  EXPECT_EQ(D.Point, piEast);
  EXPECT_EQ(D.Rec().Position, 7);
  EXPECT_EQ(D.GetPlace(piTricks).CardSet, Cards("s9 h9"));
  EXPECT_EQ(D.EastPlace().CardSet, EastHand);
}

// A save taken after any move loads into another desk as the same position, and saves again as
// the same bytes.
TEST_F(Recorder, SaveAndLoadKeepEveryPosition) {
  StartDeal();
  auto moves = Moves();
  for (std::size_t step = 0; step <= moves.size(); ++step) {
    SCOPED_TRACE(testing::Message() << "after move " << step);
    if (step > 0) moves[step - 1]();
    if (step == 5) continue;  // discarded, contract not named: the stream cannot hold that (below)
    const std::string stream = Save(D);
    tRecordDesk copy;
    Prepare(copy);
    copy.SetStage(dsEndOfGame);  // whatever the desk held before is replaced
    ASSERT_TRUE(copy.Recorder->LoadFromStream(stream));
    if (step == 0) {
      // At the header the replay stops at stage 0; the deal step then enters the auction.
      EXPECT_EQ(copy.Stage, dsDeal);
      copy.NextDeal();
    }
    EXPECT_EQ(Picture(copy), Picture(D));
    EXPECT_EQ(Save(copy), stream);
  }
  // Between deals the log is empty; its header and hands stay for the next deal step.
  D.SetStage(dsDeal);
  D.Recorder->Clear();
  const std::string stream = Save(D);
  tRecordDesk copy;
  Prepare(copy);
  ASSERT_TRUE(copy.Recorder->LoadFromStream(stream));
  EXPECT_EQ(copy.Rec().Position, 0);
  EXPECT_EQ(Save(copy), stream);
}

// Every record the desk writes, after every move of whole deals of each rule family, plain and
// "Гусарик", loads into a fresh desk and lays out the same deal (the "Гусарик" all-pass tricks
// have an empty dummy slot).
TEST_F(Recorder, EveryRecordOfEveryFamilyLoadsBackTheSame) {
  constexpr int DealsPerKind = 12;
  for (bool gusarik : {false, true}) {
    for (iGameStyle style : {gyLeningrad, gySochi, gyRostov}) {
      SCOPED_TRACE(testing::Message() << "style " << int(style) << (gusarik ? " Гусарик" : ""));
      std::mt19937 seeds(300 + style + 3 * gusarik);
      tCustomRandomizer dealer(40 + style);
      tPlainDesk desk(gusarik);
      for (int place : {piEast, piSouth, piWest}) {
        auto player = std::make_unique<tRandomPlayer>(desk, seeds(), tRandomPlayer::tHabits{2, true, true});
        player->Interactive = place == piSouth;  // as the fresh desk seats them: its hands lie the same
        desk.GetPlace(place).SetPlayer(std::move(player));
      }
      desk.NewGame();
      desk.GameStyle = style;
      Prepare(desk);
      for (int deal = 0; deal < DealsPerKind; ++deal) {
        SCOPED_TRACE(testing::Message() << "deal " << deal);
        const tDealNumber number =
            tDealNumber(dealer.Random(MaxDealRandom) * DealKindCount + dealer.Random(DealKindCount));
        if (desk.Stage != dsDeal) desk.SetStage(dsDeal);
        desk.Recorder->Clear();
        desk.Recorder->DealNumber = number;
        desk.Recorder->PreparedHands = dealer.DealByNumber(number);
        desk.NextDeal();
        for (int move = 0;; ++move) {
          SCOPED_TRACE(testing::Message() << "move " << move);
          ASSERT_LT(move, 200) << "the deal does not end";
          // With the widow taken up and the contract not yet named (after a discard, or after
          // "Вернуть"), the stream holds the widow open again (above).
          const bool widowTaken =
              desk.Stage == dsContract || (desk.Stage == dsDiscard && desk.GetPlace(piDeskTop).CardSet == 0);
          if (!widowTaken) {
            const std::string stream = Save(desk);
            tPlainDesk copy(gusarik);
            copy.GameStyle = style;
            Prepare(copy);
            bool loaded = false;
            ASSERT_NO_THROW(loaded = copy.Recorder->LoadFromStream(stream));
            ASSERT_TRUE(loaded) << testing::PrintToString(Shown);
            if (move == 0) copy.NextDeal();  // at the header the replay stops before the deal step
            EXPECT_EQ(Picture(copy), Picture(desk));
            EXPECT_EQ(Save(copy), stream);
            if (HasFailure()) return;
          }
          if (desk.Stage == dsEndOfDeal) break;
          tPlayer& point = desk.PointPlayer();
          switch (desk.Stage) {
            case dsAuction:
              ASSERT_TRUE(desk.MakeBid(point.Bid()));
              break;
            case dsDiscard: {
              const tCardSet discard = point.Discard();
              point.Place->TakeCards(desk.GetPlace(piDeskTop).CardSet);
              ASSERT_TRUE(desk.ApplyDiscard(discard));
              break;
            }
            case dsContract: {
              const tBidCode contract = point.Contract();
              ASSERT_TRUE(desk.MakeBid(contract) || contract == bcReturn) << int(contract);
              break;
            }
            case dsWhisting:
              ASSERT_TRUE(desk.MakeBid(point.Whist()));
              break;
            case dsPlay:
              ASSERT_TRUE(desk.PlayCard(point.Turn()));
              AfterTurn(desk);
              break;
            default:
              FAIL() << "stage " << int(desk.Stage);
          }
        }
      }
    }
  }
}

// The discard is logged with the contract: a desk saved between the two loads with the widow open
// again, for the declarer to discard anew.
TEST_F(Recorder, ASaveBeforeTheContractReturnsToTheWidow) {
  StartDeal();
  auto moves = Moves();
  for (int i = 0; i < 5; ++i) moves[i]();
  ASSERT_EQ(D.Stage, dsContract);
  tRecordDesk copy;
  Prepare(copy);
  ASSERT_TRUE(copy.Recorder->LoadFromStream(Save(D)));
  EXPECT_EQ(copy.Stage, dsDiscard);
  EXPECT_EQ(copy.Point, piSouth);
  EXPECT_EQ(copy.GetPlace(piDeskTop).CardSet, Cards("h10 h9"));
  EXPECT_EQ(copy.SouthPlace().CardSet, SouthHand);
}

// A trick complete on the table but not yet gathered is logged and gathered by the load.
TEST_F(Recorder, ACompleteTrickOnTheTableIsLoggedByTheLoad) {
  StartDeal();
  auto moves = Moves();
  for (int i = 0; i < 8 + 2; ++i) moves[i]();
  ASSERT_TRUE(D.PlayCard(LowestCard(D.PointPlayer().LegalCards())));  // W's s7 completes trick 1
  ASSERT_TRUE(D.IsTrickComplete());
  const std::string stream = Save(D);
  D.Recorder->LogMove(tRecorder::TrickEndCode);
  D.Referee->TrickDone();
  D.UpdateFaceDown();
  tRecordDesk copy;
  Prepare(copy);
  ASSERT_TRUE(copy.Recorder->LoadFromStream(stream));
  EXPECT_EQ(Picture(copy), Picture(D));
}

TEST_F(Recorder, StreamLayoutIsByteExact) {
  StartDeal();
  Bid(17);
  const unsigned char block[] = {
      0x06, 0x04, 'D',  'V',  'Q',  '6',                                      // magic
      0x06, 0x0A, '"',  'D',  'e',  'a',  'l',  ' ',  '1',  '2',  '3',  '"',  // ident
      0x02, 0x02,                                                             // count 2
      0x02, 0x01,                                                             // position 1
      0x04, 0x40, 0xE2, 0x01, 0x00,                                           // deal number 123456
      0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFD, 0x3F,       // 0.25 days
      0x03, 0x2C, 0x01,                                                       // tournament points 300
      0xE0, 0x07, 0x03, 0x03,        // E: sQ sK sA c7 c8 c9 d7 d8 h7 h8
      0x1C, 0xE0, 0xC0, 0xC0,        // S: s9 s10 sJ cQ cK cA dK dA hK hA
      0x03, 0x18, 0x3C, 0x30,        // W: s7 s8 c10 cJ d9 d10 dJ dQ hJ hQ
      0x00, 0x01, 0x02, 0x05, 0x00,  // header: E first, 2 all-passes, deal 5
      0x01, 0x01, 0x11, 0x00, 0x00,  // P1 bids 6 spades
      0x00, 0x00, 0x00, 0x00, 0x00,  // the unused slot after the log
      0x00, 0x00, 0x00, 0x00,        // nothing on the table
  };
  std::string expected = {char(sizeof(block)), 0, 0, 0};
  expected.append(reinterpret_cast<const char*>(block), sizeof(block));
  const std::string stream = Save(D);
  EXPECT_EQ(stream, expected);

  tRecordDesk copy;
  Prepare(copy);
  ASSERT_TRUE(copy.Recorder->LoadFromStream(expected));
  EXPECT_EQ(Picture(copy), Picture(D));

  // An ident that is not plain ASCII goes as UTF-8 behind tag 20 and a 4-byte length.
  D.Rec().Ident = "Сдача 5";
  const std::string ident = Save(D).substr(4 + 6, 17);
  EXPECT_EQ(ident, "\x14\x0C\x00\x00\x00\xD0\xA1\xD0\xB4\xD0\xB0\xD1\x87\xD0\xB0\x20\x35"s);
}

class RecorderDamage : public Recorder {
 protected:
  void SetUp() override {
    Recorder::SetUp();
    StartDeal();
    auto moves = Moves();
    for (int i = 0; i < 8 + 4; ++i) moves[i]();  // mid-trick: one card on the table
    Good = Save(D);
    Other.SetStage(dsEndOfGame);
    Prepare(Other);
    Before = Picture(Other);
    OtherStream = Save(Other);
  }
  // Loads into the other desk; a refused load must leave it as it was.
  void ExpectRefused(const std::string& stream, const std::string& text) {
    try {
      Other.Recorder->LoadFromStream(stream);
      ADD_FAILURE() << "loaded";
    } catch (const tMessageError& e) {
      EXPECT_EQ(e.what(), text);
    }
    EXPECT_EQ(Picture(Other), Before);
    EXPECT_EQ(Save(Other), OtherStream);
  }
  std::string With(const std::function<void(mRecord::tDealRecordImage&)>& change) {
    mRecord::tDealRecordImage image;
    EXPECT_TRUE(mRecord::ReadDealRecord(Good, image));
    change(image);
    return mRecord::WriteDealRecord(image);
  }

  std::string Good, OtherStream, Before;
  tRecordDesk Other;
};

TEST_F(RecorderDamage, AnotherMagicIsShownAndRefused) {
  std::string stream = Good;
  stream[4 + 5] = '5';  // "DVQ5"
  EXPECT_FALSE(Other.Recorder->LoadFromStream(stream));
  EXPECT_EQ(Shown, std::vector<std::string>{"Неверная версия данных"});
  EXPECT_EQ(Picture(Other), Before);
}

TEST_F(RecorderDamage, DamagedStreamsAreRefusedWithTheirText) {
  const std::string damaged = "Ошибка чтения файла: Повреждена структура данных";
  using tImage = mRecord::tDealRecordImage;
  struct {
    const char* name;
    std::string stream;
    std::string text;
  } cases[] = {
      {"a hand of 9 cards", With([](tImage& i) { i.Hands[0] &= i.Hands[0] - 1; }), damaged},
      {"hands that overlap", With([](tImage& i) { i.Hands[2] = i.Hands[0]; }), damaged},
      {"101 entries", With([](tImage& i) { i.Count = 101, i.Entries.resize(102); }), damaged},
      {"negative count", With([](tImage& i) { i.Count = -1; }), damaged},
      {"position past the log", With([](tImage& i) { i.Position = i.Count; }), damaged},
      {"position before -1", With([](tImage& i) { i.Position = -2; }), damaged},
      {"no header", With([](tImage& i) { i.Entries[0].Stage = dsAuction; }), damaged},
      {"header names N", With([](tImage& i) { i.Entries[0].Bytes[0] = piNorth; }), damaged},
      {"stages out of order", With([](tImage& i) { i.Entries[2].Stage = dsWhisting; }), damaged},
      {"stage 8", With([](tImage& i) { i.Entries[8].Stage = tDeskStage(8); }), damaged},
      {"bid of no code", With([](tImage& i) { i.Entries[1].Bytes[1] = 200; }), damaged},
      {"bid of player 0", With([](tImage& i) { i.Entries[1].Bytes[0] = 0; }), damaged},
      {"discard of one card", With([](tImage& i) { i.Entries[5].Bytes[3] = i.Entries[5].Bytes[2]; }),
       damaged},
      {"discard from W's hand", With([](tImage& i) { i.Entries[5].Bytes[3] = 0; }), damaged},
      {"whisting answer 5", With([](tImage& i) { i.Entries[6].Bytes[1] = 5; }), damaged},
      {"a card played twice", With([](tImage& i) { i.Entries[8].Bytes[3] = 5; }), damaged},
      {"a card beyond 31", With([](tImage& i) { i.Entries[8].Bytes[2] = 40; }), damaged},
      {"a played discard", With([](tImage& i) { i.Entries[8].Bytes[3] = 26; }), damaged},
      {"a played card on the table", With([](tImage& i) { i.TableCards |= Cards("sQ"); }), damaged},
      {"infinite elapsed time", With([](tImage& i) { i.ElapsedTime = HUGE_VAL; }), damaged},
      {"a byte more in the block", std::string(1, char(Good[0] + 1)) + Good.substr(1) + "x", damaged},
      {"a length longer than the data", std::string(1, char(Good[0] + 1)) + Good.substr(1), damaged},
      {"cut in the entries", Good.substr(0, Good.size() - 10),
       "Ошибка чтения файла: Неожиданный конец данных"},
      {"no length", Good.substr(0, 3), "Ошибка чтения файла: Неожиданный конец данных"},
      {"a number for the magic", Good.substr(0, 4) + "\x02\x07" + Good.substr(10),
       "Ошибка чтения файла: Неверный тип значения"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(c.stream, c.text);
  }
  EXPECT_TRUE(Shown.empty());
}

// In English the whole message is English: the stream's own fault and the record's damage alike.
TEST_F(RecorderDamage, TheRefusalIsToldInTheInterfacesLanguage) {
  const std::optional<std::string_view> englishWords = ProgramResources().Find("DIC", "ENGLISH");
  ASSERT_TRUE(englishWords);
  const std::string before = Dictionary().GetName();
  Dictionary().SetName("English");
  Dictionary().LoadText(Cp1251ToUtf8(*englishWords));
  ExpectRefused(Good.substr(0, Good.size() - 10), "File read Error: Unexpected end of data");
  ExpectRefused(With([](mRecord::tDealRecordImage& i) { i.Hands[2] = i.Hands[0]; }),
                "File read Error: Data structure damaged");
  Dictionary().SetName(before);
}

// Whatever one damaged byte or a cut does, the load is refused and changes nothing, or it loads a
// whole desk; nothing crashes.
TEST_F(RecorderDamage, SurvivesEveryCutAndRandomByteChanges) {
  for (std::size_t size = 0; size < Good.size(); ++size) {
    SCOPED_TRACE(testing::Message() << "cut to " << size);
    EXPECT_THROW(Other.Recorder->LoadFromStream(Good.substr(0, size)), tMessageError);
    ASSERT_EQ(Picture(Other), Before);
  }
  std::mt19937 random(20240601);
  int loaded = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string stream = Good;
    const std::size_t at = random() % stream.size();
    stream[at] = char(stream[at] ^ (1 + random() % 255));
    SCOPED_TRACE(testing::Message() << "byte " << at << " made " << int(std::uint8_t(stream[at])));
    tRecordDesk desk;
    Prepare(desk);
    desk.SetStage(dsEndOfGame);
    const std::string before = Picture(desk);
    bool accepted = false;
    try {
      accepted = desk.Recorder->LoadFromStream(stream);
    } catch (const tMessageError&) {
      // refused: checked below like a false answer
    }
    if (!accepted) {
      ASSERT_EQ(Picture(desk), before);
      continue;
    }
    ++loaded;
    tCardSet all = 0;
    for (int place = 0; place < PlaceCount; ++place) {
      tCardSet here = 0;
      for (const auto& card : desk.Cards)
        if (card->PlaceIndex == place) here |= CardBit(card->Code);
      ASSERT_EQ(desk.GetPlace(place).CardSet, here);
      all |= here;
    }
    ASSERT_EQ(all, AllCards);
    ASSERT_LE(desk.Rec().Count, mRecord::LogCapacity);
    ASSERT_LT(desk.Rec().Position, std::max(desk.Rec().Count, 1));
    ASSERT_LT(desk.Point, SeatCount);
    ASSERT_LE(desk.Stage, dsEndOfGame);
  }
  EXPECT_GT(loaded, 0);  // harmless bytes (the ident, deal number, unused entry bytes) do load
  Shown.clear();
}

TEST_F(Recorder, DealValueNamesKeepTheLastTenDealsOrEveryTournamentDeal) {
  struct {
    tGameKind kind;
    int dealCount, n;
    const char* name;
  } cases[] = {
      {gkPoolLimit, 25, 25, "d5"}, {gkPoolLimit, 25, 16, "d6"},      {gkPoolLimit, 25, 15, ""},
      {gkDealCount, 3, 1, "d1"},   {gkTournamentFixed, 30, 7, "t7"}, {gkTournamentGenerated, 30, 30, "t30"},
      {gkPoolLimit, 0, 0, ""},
  };
  for (auto c : cases) {
    D.GameKind = c.kind;
    D.DealCount = c.dealCount;
    EXPECT_EQ(D.Rec().DealValueName(c.n), c.name) << int(c.kind) << " " << c.dealCount << " " << c.n;
  }
}

TEST_F(Recorder, TheEndOfADealStoresItsDescription) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("record_test_" + std::to_string(::getpid()) + ".reg");
  ::setenv("ZENTAVEL_REGISTRY", file.c_str(), 1);
  if (CipherReg().Store().File() != file) GTEST_SKIP() << "the registry accessor was opened elsewhere";
  D.Rec().LogKey = "Users\\User7";
  PlayWholeDeal();
  const std::string description = D.GetDealDescription();
  EXPECT_FALSE(description.empty());
  EXPECT_EQ(CipherReg().ReadText("Users\\User7", "d5", "none"), description);
  EXPECT_EQ(D.Rec().StoredDealDescription(5), description);
  EXPECT_EQ(D.Rec().StoredDealDescription(4), "");
  CipherReg().RemoveKey("Users");
  CipherReg().FlushAll();
  std::filesystem::remove(file);
  std::filesystem::remove(file.string() + ".lock");
}

}  // namespace
