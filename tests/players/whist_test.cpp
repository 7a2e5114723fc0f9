#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "oru_desk.h"
#include "players/OruTables.h"

namespace {

constexpr int Spades = 0, Clubs = 1, Diamonds = 2, Hearts = 3;

std::string AnswerText(tWhistAnswer first, tWhistAnswer second) {
  return std::to_string(first) + "/" + std::to_string(second);
}

// The shape figures of a hand, the tables' values aside.
TEST(WhistHand, ShapeFigures) {
  struct {
    const char* Name;
    const char* Hand;
    int Trump;
    tWhistLead Lead;
    int Losers, Shortest, Trumps;
    bool VoidSideSuit, RuffReady, SingletonKing, TrumpsFit;
  } cases[] = {
      // Losers: ace 0, king doubleton 1, queen third 2, jack doubleton 8 - 2.
      {"honours count by length", "sA sK s7 cK c8 dQ d9 d8 hJ h10", Spades, wlDeclarer, 9, 2, 3, false, false,
       false, true},
      // A lone king and a queen doubleton count 8 less their length; a void 8; a long jack 3.
      {"short honours", "cK dQ d7 hJ h10 h9 h8 h7 s7 s8", Spades, wlDeclarer, 7 + 6 + 3 + 6, 1, 2, false,
       false, true, true},
      {"a long ten", "c10 c9 c8 c7 sA sK dA dK hA hK", NoTrump, wlDeclarer, 4, 2, 0, false, false, false,
       true},
      {"void with trumps, the partner leading", "s9 s8 cA c7 c8 c9 c10 dK d7 d8", Spades, wlPartner,
       6 + 0 + 1 + 8, 0, 2, true, true, false, true},
      {"void with trumps, the declarer leading", "s9 s8 cA c7 c8 c9 c10 dK d7 d8", Spades, wlDeclarer, 15, 0,
       2, true, false, false, true},
      {"void without trumps", "cA c7 c8 c9 c10 dK d7 d8 d9 d10", Spades, wlPartner, 8 + 0 + 1 + 8, 0, 0, true,
       false, false, true},
      {"the trump void is no side void", "cA c7 c8 dK d7 d8 hA h7 h8 h9", Spades, wlPartner, 8 + 0 + 1 + 0, 3,
       0, false, false, false, true},
      {"no trump: every suit is a side suit", "cA c7 c8 dK d7 d8 hA h7 h8 h9", NoTrump, wlPartner, 9, 0, 0,
       false, false, false, true},
      {"a lone trump king", "sK cA c7 c8 dK d7 d8 hA h7 h8", Spades, wlDeclarer, 7 + 0 + 1 + 0, 3, 1, false,
       false, true, false},
      {"a trump queen doubleton", "sQ s7 cA c7 dK d7 d8 hA h7 h8", Spades, wlDeclarer, 6 + 0 + 1 + 0, 2, 2,
       false, false, false, false},
      {"the same against no trump", "sQ s7 cA c7 dK d7 d8 hA h7 h8", NoTrump, wlDeclarer, 7, 2, 0, false,
       false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const tWhistHand h = EvaluateWhistHand(Hand(c.Hand), c.Trump, c.Lead, 0);
    EXPECT_EQ(h.Losers, c.Losers);
    EXPECT_EQ(h.Shortest, c.Shortest);
    EXPECT_EQ(h.Trumps, c.Trumps);
    EXPECT_EQ(h.VoidSideSuit, c.VoidSideSuit);
    EXPECT_EQ(h.RuffReady, c.RuffReady);
    EXPECT_EQ(h.SingletonKing, c.SingletonKing);
    EXPECT_EQ(h.TrumpsFit, c.TrumpsFit);
  }
}

// Aces and kings are always worth something, so these shapes have two valued suits or more.
TEST(WhistHand, ShortShapes) {
  struct {
    const char* Name;
    const char* Hand;
    bool ShortShape;
  } cases[] = {
      {"two singletons", "sA sK s7 s8 cA cK c7 c8 dA hA", true},
      {"a void and a singleton", "sA sK s7 s8 s9 cA cK c7 c8 dA", true},
      {"two singletons beside a doubleton", "sA sK s7 s8 s9 s10 cA cK dA hA", false},
      {"a lone king spoils it", "sA sK s7 s8 cA cK c7 c8 dK hA", false},
      {"a void and one doubleton", "sA sK s7 s8 cA cK c7 c8 dA d7", true},
      {"a void and two doubletons", "sA sK s7 s8 s9 s10 cA cK dA d7", false},
      {"a void, a singleton and a doubleton", "sA sK s7 s8 s9 s10 sJ cA cK dA", false},
      {"a void and no doubleton", "sA sK s7 s8 cA cK c7 dA d8 d7", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(EvaluateWhistHand(Hand(c.Hand), Spades, wlDeclarer, 0).ShortShape, c.ShortShape);
  }
}

// Against no trump nothing is ruffed: the defenders count the suits they set up, whoever leads, and
// what is set up is not counted twice.
TEST(WhistHand, NoTrumpCountsTheSuitsTheDefendersSetUp) {
  const tCardSet hand = Hand("sA s7 s8 s9 s10 cA cK dA d7 h7");
  const tWhistHand noTrump = EvaluateWhistHand(hand, NoTrump, wlDeclarer, 0);
  double side = 0;
  for (int suit = 0; suit < 4; ++suit)
    side += HoldingValues[0][SuitHoldingRow(hgWhistSide, SuitByte(hand, suit))];
  EXPECT_GE(noTrump.TrumpTricks, 3);  // three aces at least
  EXPECT_LE(noTrump.SideTricks, side);
}

// A hand's figures: its side and trump tricks, the rest as a poor hand has them (many losers, no
// valued suit, fitting trumps, no void, ruff, lone king or short shape), changed as named.
struct tFigures {
  tWhistHand H;
  tFigures(double side, int trumpTricks) {
    H.SideTricks = side;
    H.TrumpTricks = trumpTricks;
    H.Losers = 12;
    H.Shortest = 2;
  }
  tFigures& Unfit() { return H.TrumpsFit = false, *this; }
  tFigures& Trumps(int count) { return H.Trumps = count, *this; }
  tFigures& Valued(int suits) { return H.ValuedSuits = suits, *this; }
  tFigures& Losers(int count) { return H.Losers = count, *this; }
  tFigures& LoneKing() { return H.SingletonKing = true, *this; }
  tFigures& Void() { return H.VoidSideSuit = true, *this; }
  tFigures& Ruff() { return H.RuffReady = true, *this; }
  tFigures& Short() { return H.ShortShape = true, *this; }
  operator tWhistHand() const { return H; }
};

constexpr tWhistAnswer None = 0, Whist = waWhist, Pass = waPass, Half = waHalf;

struct tLevelCase {
  const char* Name;
  int Tricks;
  tWhistAnswer Partner;
  double Side;
  int Trumps;  // trump tricks
  bool Fit, MayWhist, Pushed;
  tWhistAnswer First, Second;
};

void CheckLevelCases(std::initializer_list<tLevelCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const tWhistAnswers a =
        WhistAnswers(c.Fit ? tFigures(c.Side, c.Trumps) : tFigures(c.Side, c.Trumps).Unfit(),
                     {c.Tricks, true, c.Partner, c.MayWhist, c.Pushed});
    EXPECT_EQ(AnswerText(a.First, a.Second), AnswerText(c.First, c.Second));
  }
}

// The first defender answers by the rows for no partner's answer, the second by its partner's.
TEST(WhistAnswers, SixByPartnerAndTrumpTricks) {
  CheckLevelCases({
      {"first, no trump trick", 6, None, 2.25, 0, true, true, false, Whist, Whist},
      {"first, the bound is strict", 6, None, 2.249, 0, true, true, false, Pass, Whist},
      {"first, unfit trumps", 6, None, 2.249, 0, false, true, false, Pass, Pass},
      {"first, no lead", 6, None, 2.25, 0, true, false, false, Pass, Whist},
      {"first, one trump trick", 6, None, 1.25, 1, true, true, false, Whist, Whist},
      {"first, one trump trick, less", 6, None, 1.1, 1, true, true, false, Pass, Whist},
      {"first, one trump trick, again strict", 6, None, 1.0, 1, true, true, false, Pass, Pass},
      {"first, two trump tricks", 6, None, 0.01, 2, true, true, false, Whist, Whist},
      {"first, two trump tricks alone", 6, None, 0, 2, true, true, false, Pass, Whist},
      {"after a whist, no trump trick", 6, Whist, 2.25, 0, true, true, false, Pass, Whist},
      {"after a whist, more", 6, Whist, 2.3, 0, false, true, false, Whist, Whist},
      {"after a whist, one trump trick", 6, Whist, 1.3, 1, true, true, false, Whist, Whist},
      {"after a whist, one trump trick, less", 6, Whist, 1.299, 1, true, true, false, Pass, Whist},
      {"after a whist, two trump tricks", 6, Whist, 0, 2, true, true, false, Whist, Whist},
      {"after a whist, two trump tricks, no lead", 6, Whist, 0, 2, true, false, false, Pass, Whist},
      {"after a pass, unfit", 6, Pass, 2.499, 0, false, true, false, Half, Pass},
      {"after a pass, fit", 6, Pass, 2.2, 0, true, true, false, Whist, Pass},
      {"after a pass, much", 6, Pass, 2.5, 0, false, false, false, Whist, Pass},
      {"after a pass, one trump trick", 6, Pass, 1.2, 1, true, true, false, Whist, Pass},
      {"after a pass, one trump trick, less", 6, Pass, 1.199, 1, true, true, false, Half, Pass},
      {"after a pass, two trump tricks", 6, Pass, 0, 2, false, false, false, Whist, Pass},
      {"three trump tricks whist outright", 6, None, 0, 3, true, true, false, Whist, Whist},
      {"but not first without a lead", 6, None, 0, 3, true, false, false, Pass, Whist},
      {"after a pass they do", 6, Pass, 0, 3, true, false, false, Whist, Whist},
  });
}

// Six no trump named on lead: the defender after a pass holding aces and a king, each guarded, or
// cA K J hA J 9 beside a declarer's sA K cQ 9 7 dA J hK 8 7 (taking four tricks with every card seen),
// counts the tricks they take against no trump, where nothing is ruffed, and whists rather than half
// whists.
TEST(WhistAnswers, SixNoTrumpOnLeadAgainstGuardedHonours) {
  for (const char* hand : {"cA c9 c8 hA h9 h8 sK s10 s9 dK", "cA cK cJ hA hJ h9 sQ s10 s9 dK"}) {
    SCOPED_TRACE(hand);
    const tWhistHand h = EvaluateWhistHand(Hand(hand), NoTrump, wlDeclarer, 6);
    EXPECT_EQ(WhistAnswers(h, {6, false, waPass, true, false}).First, waWhist);
  }
}

// Six hearts by a declarer on lead with sJ 10 cA dK 10 9 hA Q J 10 (its own forecast 0.13), the
// partner holding sA K 9 7 cK 8 7 d8 7 hK and passing: sQ cQ J 9 dA Q J h9 8 7 after it
// takes the six down by one with every card seen. Valued as against declarers of every strength it
// falls short of a whist and only half whists; against a six, whose declarer leaves the defence more,
// it whists.
TEST(WhistAnswers, SixAfterAPassCountsWhatASixLeavesTheDefence) {
  const tCardSet hand = Hand("sQ cQ cJ c9 dA dQ dJ h9 h8 h7");
  const tWhistPosition afterPass{6, true, waPass, true, false};
  EXPECT_EQ(WhistAnswers(EvaluateWhistHand(hand, Hearts, wlDeclarer, 6), afterPass).First, waWhist);
  EXPECT_EQ(WhistAnswers(EvaluateWhistHand(hand, Hearts, wlDeclarer, 0), afterPass).First, waHalf);
  // Against an eight the declarer leaves less than the tables' values.
  EXPECT_LT(EvaluateWhistHand(hand, Hearts, wlDeclarer, 8).SideTricks,
            EvaluateWhistHand(hand, Hearts, wlDeclarer, 0).SideTricks);
}

// Suit sixes let pass by a pass, a half whist and a pass again, each down one with every card seen:
// the first defender of 3104771 beside a declarer's cK 10 8 dA Q J hA K Q 10 (6♥ on a forecast of
// 0.86), and of 3101056 beside sK J cA dA Q J hK Q 10 9 (0.57). A six is named on hands worth five
// tricks too, once the auction is won, and such declarers leave the defence more: asked again after
// the half whist, each whists.
TEST(WhistAnswers, ASixAfterTheHalfWhistCountsItsWeakerDeclarers) {
  for (const char* hand : {"sA sK sJ s10 cA cJ dK d8 d7 hJ", "s10 s8 c8 c7 dK d10 d9 d8 hA h8"}) {
    SCOPED_TRACE(hand);
    const tWhistHand h = EvaluateWhistHand(Hand(hand), Hearts, wlPartner, 6);
    const tWhistAnswers answers = WhistAnswers(h, {6, true, 0, true, false});
    EXPECT_EQ(AnswerText(answers.First, answers.Second), AnswerText(waPass, waWhist)) << h.SideTricks;
  }
}

// The side on lead starts its suits first. In 3107921 player 2, after the pass of player 1, who
// leads, holds sK J 8 c8 7 dA J hK 10 7 against six clubs by player 3 on cK J 10 9 dK 8 hA Q 9 sA (a
// forecast of 0.15), down one with every card seen: with its partner on lead it whists; the same hand
// with the declarer on lead half whists.
TEST(WhistAnswers, ASixCountsWhoLeads) {
  const tCardSet hand = Hand("sK sJ s8 c8 c7 dA dJ hK h10 h7");
  const tWhistPosition afterPass{6, true, waPass, true, false};
  EXPECT_EQ(WhistAnswers(EvaluateWhistHand(hand, Clubs, wlPartner, 6), afterPass).First, waWhist);
  EXPECT_EQ(WhistAnswers(EvaluateWhistHand(hand, Clubs, wlDeclarer, 6), afterPass).First, waHalf);
}

TEST(WhistAnswers, SevenByPartnerAndTrumpTricks) {
  CheckLevelCases({
      {"first, no trump trick", 7, None, 1.5, 0, true, true, false, Whist, Whist},
      {"first, fit", 7, None, 1.2, 0, true, true, false, Pass, Whist},
      {"first, fit, strict", 7, None, 1.001, 0, true, true, false, Pass, Pass},
      {"first, one trump trick", 7, None, 0.5, 1, true, true, false, Whist, Whist},
      {"first, one trump trick, less", 7, None, 0.3, 1, true, true, false, Pass, Whist},
      {"first, one trump trick alone", 7, None, 0, 1, true, true, false, Pass, Pass},
      {"after a whist", 7, Whist, 1.6, 0, false, true, false, Whist, Whist},
      {"after a whist, fit", 7, Whist, 1.0, 0, true, true, false, Pass, Whist},
      {"after a whist, one trump trick", 7, Whist, 0, 1, true, true, false, Whist, Whist},
      {"after a whist, one trump trick, no lead", 7, Whist, 0, 1, true, false, false, Pass, Whist},
      {"after a pass", 7, Pass, 2.0, 0, false, true, false, Whist, Pass},
      {"after a pass, fit", 7, Pass, 1.4, 0, true, true, false, Whist, Pass},
      {"after a pass, unfit", 7, Pass, 1.4, 0, false, true, false, Half, Pass},
      {"after a pass, one trump trick", 7, Pass, 0.4, 1, true, true, false, Whist, Pass},
      {"after a pass, one trump trick, less", 7, Pass, 0.399, 1, true, true, false, Half, Pass},
      {"two trump tricks whist outright", 7, None, 0, 2, true, true, false, Whist, Whist},
      {"not first without a lead", 7, None, 0, 2, true, false, false, Pass, Whist},
      {"unless the declarer was pushed", 7, None, 0, 2, true, false, true, Whist, Whist},
  });
}

TEST(WhistAnswers, FourTrumpsWithATrickWhistOutright) {
  const tWhistHand h = tFigures(0, 1).Trumps(4);
  for (int tricks : {6, 7}) {
    SCOPED_TRACE(tricks);
    const tWhistAnswers suit = WhistAnswers(h, {tricks, true, 0, true, false});
    EXPECT_EQ(AnswerText(suit.First, suit.Second), AnswerText(Whist, Whist));
    // Against no trump four cards are no trumps: the table's row for one trump trick holds.
    const tWhistAnswers noTrump = WhistAnswers(h, {tricks, false, 0, true, false});
    EXPECT_EQ(AnswerText(noTrump.First, noTrump.Second), AnswerText(Pass, Pass));
  }
}

TEST(WhistAnswers, AVoidSideSuitPromisesARuff) {
  const tWhistHand h = tFigures(1.3, 0).Void();
  const tWhistAnswers first = WhistAnswers(h, {6, true, 0, true, false});  // 2.3 > 2.249
  EXPECT_EQ(AnswerText(first.First, first.Second), AnswerText(Whist, Whist));
  const tWhistAnswers second = WhistAnswers(h, {6, true, Whist, true, false});  // 2.1: only asked again
  EXPECT_EQ(AnswerText(second.First, second.Second), AnswerText(Pass, Whist));
}

TEST(WhistAnswers, Eight) {
  // Poor: no trump trick, many losers and no ruff, two valued suits and little else.
  auto poor = [](double side) { return tFigures(side, 0).Valued(2); };
  struct {
    const char* Name;
    tWhistHand Hand;
    tWhistAnswer Partner;
    bool MayWhist, Pushed;
    tWhistAnswer First;
  } cases[] = {
      {"after a pass, poor", poor(0.999), Pass, true, false, Pass},
      {"after a pass, a trick more", poor(1.0), Pass, true, false, Whist},
      {"after a pass, a lone king", poor(1.5).LoneKing(), Pass, true, false, Pass},
      {"after a pass, three valued suits", poor(0.5).Valued(3), Pass, true, false, Whist},
      {"after a pass, a short shape", poor(0.5).Short(), Pass, true, false, Whist},
      {"after a pass, a ruff", poor(0.5).Ruff(), Pass, true, false, Whist},
      {"after a pass, nine losers", poor(0.5).Losers(9), Pass, true, false, Whist},
      {"after a whist, two tricks", poor(1.999), Whist, true, false, Pass},
      {"after a whist, more", poor(2.0), Whist, true, false, Whist},
      {"after a whist, a trump trick, no lead", tFigures(0, 1), Whist, false, false, Pass},
      {"after a whist, a trump trick, pushed", tFigures(0, 1), Whist, false, true, Whist},
      {"first, poor", poor(0.999), None, true, false, Pass},
      {"first, poor with a trick", poor(1.0), None, true, false, Whist},
      {"first, poor with a trick, no lead", poor(1.0), None, false, false, Pass},
      {"first, not poor, no lead", poor(0).Losers(9), None, false, false, Whist},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const tWhistAnswers a = WhistAnswers(c.Hand, {8, true, c.Partner, c.MayWhist, c.Pushed});
    EXPECT_EQ(AnswerText(a.First, a.Second), AnswerText(c.First, Pass));
  }
}

TEST(WhistAnswers, NineAndTen) {
  auto nothing = [] { return tFigures(3, 0); };  // side tricks count for nothing here
  struct {
    const char* Name;
    int Tricks;
    tWhistHand Hand;
    tWhistAnswer Partner;
    tWhistAnswer First;
  } cases[] = {
      {"nine, nothing", 9, nothing(), None, Pass},
      {"nine, a trump trick beside a whist", 9, tFigures(0, 1), Whist, Whist},
      {"nine, few losers", 9, nothing().Losers(9), Pass, Whist},
      {"nine, few losers beside a whist", 9, nothing().Losers(9), Whist, Pass},
      {"nine, a ruff", 9, nothing().Ruff(), None, Whist},
      {"nine, three valued suits", 9, nothing().Valued(3), None, Whist},
      {"nine, three valued suits, unfit", 9, nothing().Valued(3).Unfit(), None, Pass},
      {"nine, a short shape", 9, nothing().Short(), None, Whist},
      {"ten, a trump trick", 10, tFigures(0, 1), Whist, Whist},
      {"ten, few losers", 10, nothing().Losers(9), None, Whist},
      {"ten, a ruff", 10, nothing().Ruff(), Pass, Whist},
      {"ten, a short shape is not enough", 10, nothing().Short(), None, Pass},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const tWhistAnswers a = WhistAnswers(c.Hand, {c.Tricks, true, c.Partner, true, false});
    EXPECT_EQ(AnswerText(a.First, a.Second), AnswerText(c.First, Pass));
  }
}

// Over a range of hands: after a pass a six or a seven is always defended, with half a whist at
// least; at eight and above nobody is asked twice to whist.
TEST(WhistAnswers, WhatNoHandAnswers) {
  for (int tricks = 6; tricks <= 10; ++tricks)
    for (tWhistAnswer partner : {None, Whist, Pass})
      for (int trumpTricks = 0; trumpTricks <= 3; ++trumpTricks)
        for (double side = 0; side < 4; side += 0.25)
          for (bool fit : {false, true})
            for (bool mayWhist : {false, true}) {
              const tWhistAnswers a =
                  WhistAnswers(fit ? tFigures(side, trumpTricks) : tFigures(side, trumpTricks).Unfit(),
                               {tricks, true, partner, mayWhist});
              if (tricks <= 7 && partner == Pass) {
                EXPECT_NE(a.First, waPass) << tricks << " " << side;
              }
              if (tricks >= 8) {
                EXPECT_EQ(a.Second, waPass) << tricks << " " << side;
              }
            }
}

TEST(WhistAnswers, PushedDeclarer) {
  struct {
    const char* Name;
    tBidCode Contract, Declarer, Own, Partner;
    int ExitLevel;
    bool Pushed;
  } cases[] = {
      {"at the exit level, a defender's bid", 0x12, 0x12, 0, bcSixSpades, 6, true},
      {"at the exit level, even a misère", 0x21, 0x21, bcMisere, 0, 7, true},
      {"nobody bid", 0x21, 0x21, 0, 0, 6, false},
      {"two levels below", 0x31, 0x31, 0, bcSixSpades, 6, true},
      {"the same level", 0x22, 0x22, 0x21, 0, 6, false},
      {"one level below in a lower suit", 0x23, 0x23, 0x12, 0, 6, true},
      {"one level below in a higher suit", 0x23, 0x23, 0x14, 0, 6, false},
      {"the declarer's own bid raised", 0x23, 0x13, 0x14, 0, 6, true},
      {"the higher of the two bids", 0x31, 0x31, bcSixSpades, 0x25, 6, false},
      // A misère is no trick count: read as one, it would be a nine a level below.
      {"a misère drives nobody up", 0x51, 0x51, 0, bcMisere, 6, false},
      {"a misère without the widow neither", 0x51, 0x51, bcMisereBlind, 0, 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(IsPushed(c.Contract, c.Declarer, c.Own, c.Partner, c.ExitLevel), c.Pushed);
  }
}

TEST(OpenChoice, RedSuitCheck) {
  struct {
    const char* Name;
    const char* Hand;
    const char* Widow;
    int Trump;
    bool PlayerTwo, Holds;
  } cases[] = {
      {"player 3", "dK d7", "s7 s8", Spades, false, true},
      {"a king without the queen", "dK d7", "s7 s8", Spades, true, false},
      {"a king with the queen", "dK dQ d7", "s7 s8", Spades, true, true},
      {"the widow holds the ace and the queen", "dK d7", "dA dQ", Spades, true, true},
      {"an ace, the king in the widow", "dA d7 d8", "dK s8", Spades, true, false},
      {"an ace, the king out", "dA d7 d8", "s7 s8", Spades, true, true},
      {"a lower card", "dJ d7 d8 d9", "s7 s8", Spades, true, true},
      {"a singleton", "dK", "s7 s8", Spades, true, true},
      {"five cards", "dK d7 d8 d9 d10", "s7 s8", Spades, true, true},
      {"diamond trumps: hearts", "hK h7 dK d7", "s7 s8", Diamonds, true, false},
      {"diamond trumps: the diamonds do not count", "dK d7", "s7 s8", Diamonds, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(RedSuitCheck(Hand(c.Hand), Hand(c.Widow), c.Trump, c.PlayerTwo), c.Holds);
  }
}

TEST(OpenChoice, OpenOrClosed) {
  struct {
    const char* Name;
    const char* Trumps;  // spades; the rest of the hand holds a lone diamond king
    int Shortest, TrumpTricks, Tricks;
    tPlayerNumber Self, Partner;
    bool MayWhist, RuffReady;
    std::uint8_t Choice;
  } cases[] = {
      {"closed", "s9 s8", 1, 1, 6, 2, 3, true, false, 1},
      {"no trump trick", "s9 s8", 1, 0, 6, 2, 3, true, false, 0},
      {"no short suit", "s9 s8", 2, 1, 6, 2, 3, true, false, 0},
      {"no lead", "s9 s8", 1, 1, 6, 2, 3, false, false, 0},
      {"a ruff at eight", "s9 s8", 0, 1, 8, 2, 3, true, true, 0},
      {"a ruff at seven", "s9 s8", 0, 1, 7, 2, 3, true, true, 1},
      {"player 1, the top trumps", "sA sK", 1, 2, 6, 1, 2, true, false, 0},
      {"player 1, lower trumps", "sA sQ", 1, 2, 6, 1, 2, true, false, 1},
      {"player 1's partner, two top trumps", "sA sK", 1, 2, 6, 3, 1, true, false, 0},
      {"player 1's partner, three top trumps", "sA sK sQ", 1, 2, 6, 3, 1, true, false, 1},
      {"the declarer not leading, four trumps", "s7 s8 s9 s10", 1, 2, 6, 3, 1, true, false, 0},
      {"the declarer leading, four trumps", "s7 s8 s9 s10", 1, 2, 6, 2, 3, true, false, 1},
      {"player 2 beside player 1, a red king alone", "sA sK sQ", 1, 2, 6, 2, 1, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const tCardSet cards = Hand(c.Trumps) | Hand("dK d7 hA h7 h8");
    tWhistHand h;
    h.Trumps = CardCount(Hand(c.Trumps));
    h.TrumpTricks = c.TrumpTricks;
    h.Shortest = c.Shortest;
    h.RuffReady = c.RuffReady;
    EXPECT_EQ(OpenOrClosed(h, cards, Hand("c7 c8"), Spades, c.Tricks, c.Self, c.Partner, c.MayWhist),
              c.Choice);
  }
  tWhistHand h;
  h.TrumpTricks = 2;
  EXPECT_EQ(OpenOrClosed(h, Hand("sA sK dK"), 0, NoTrump, 6, 2, 3, true), 0);  // no trumps to hide
}

TEST(Gusarik, WidowValue) {
  struct {
    const char* Name;
    const char* Widow;
    const char* Hand;  // the defender's cards of the widow's suits
    int Value;
  } cases[] = {
      {"trump king and queen", "sK sQ", "", 10},
      {"trump king", "sK s7", "", 7},
      {"trump ace and king", "sA sK", "", 20},
      {"trump ace", "sA s9", "", 14},
      {"low trumps", "sJ s7", "", 4},
      {"king and queen, none held", "cK cQ", "", 10},
      {"king and queen, two held", "cK cQ", "c7 c8", 8},
      {"king and queen, three held", "cK cQ", "c7 c8 c9", 6},
      {"king and queen, five held", "cK cQ", "c7 c8 c9 c10 cJ", 4},
      {"king, one held", "cK c7", "c8", 5},
      {"king, four held", "cK c7", "c8 c9 c10 cJ", -1},
      {"ace and king", "cA cK", "c7 c8 c9", 20},
      {"ace, two held", "cA c7", "c8 c9", 12},
      {"low cards, three held", "c8 c7", "c9 c10 cJ", -1},
      {"low cards, four held", "c8 c7", "c9 c10 cJ cQ", -2},
      {"two aces", "sA cA", "", 20},
      {"trump king and a low card", "sK c7", "s7 s8 s9", 2 + 2 - 1 + 1},
      {"side king and a low card", "dK h8", "d7 d8 h7 h9 h10 hJ", 2 + 0 - 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(WidowValue(Hand(c.Widow), Hand(c.Hand), Spades), c.Value);
  }
}

TEST(Gusarik, AdjustBase) {
  tGusarikTerms conventions;
  conventions.ResponsibleWhist = true;
  conventions.WholeGora = true;
  conventions.PriceRatio = 6;
  conventions.BidOrPushed = true;  // after a bid the widow moves nothing
  EXPECT_NEAR(AdjustBase(2.0, 0.9, 6, 0.5, conventions), 2.2, 1e-12);
  struct {
    const char* Name;
    std::optional<double> Ratio;
    double Base;
  } cases[] = {
      {"no ratio when one down costs nothing", std::nullopt, 2.0},
      {"a ratio below c", 0.49, 2.0},
      {"a ratio at c", 0.5, 2.0},
      {"a ratio half way", 3.25, 1.45},
      {"a ratio at b", 6, 0.9},  // 10 / 20 × 2 × 0.9
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tGusarikTerms widow;
    widow.WidowValue = 10;
    widow.PriceRatio = c.Ratio;
    EXPECT_NEAR(AdjustBase(2.0, 0.9, 6, 0.5, widow), c.Base, 1e-12);
  }
}

TEST(Gusarik, TheSingleDefendersAnswer) {
  auto two = [](double side, int trumpTricks) {
    return tFigures(side, trumpTricks).Trumps(2);
  };  // two trumps
  tGusarikTerms responsible;
  responsible.ResponsibleWhist = true;
  tGusarikTerms widowWorthless;
  widowWorthless.PriceRatio = 6;  // the base moves all the way to a widow worth nothing
  struct {
    const char* Name;
    int Tricks;
    tWhistHand Hand;
    bool TrumpContract;
    tGusarikTerms Terms;
    tWhistAnswer Answer;
  } cases[] = {
      {"six, three trump tricks", 6, two(0, 3), true, {}, Whist},
      {"six, four trumps", 6, two(0, 0).Trumps(4), true, {}, Whist},
      {"six, fit", 6, two(1.0, 1), true, {}, Whist},
      {"six, fit, less", 6, two(0.99, 1), true, {}, Half},
      {"six, unfit", 6, two(2.2, 0).Unfit(), true, {}, Half},
      {"six, a void side suit", 6, two(1.0, 0).Void(), true, {}, Whist},
      {"six, no trumps", 6, two(1.7, 0).Trumps(0), true, {}, Whist},
      {"six, no trumps against no trump", 6, two(1.7, 0).Trumps(0), false, {}, Half},
      {"six, responsible whist", 6, two(2.05, 0), true, responsible, Half},
      {"six, a worthless widow", 6, two(0.1, 0), true, widowWorthless, Whist},
      {"seven, two trump tricks", 7, two(0, 2), true, {}, Whist},
      {"seven, fit", 7, two(1.01, 0), true, {}, Whist},
      {"seven, fit, strict", 7, two(1.001, 0), true, {}, Half},
      {"seven, a void side suit", 7, two(0.51, 0).Void(), true, {}, Whist},
      {"eight, poor", 8, two(0.999, 0), true, {}, Pass},
      {"eight, poor with a trick", 8, two(1.0, 0), true, {}, Whist},
      {"eight, a lone king", 8, two(1.5, 0).LoneKing(), true, {}, Pass},
      {"eight, a trump trick", 8, two(0, 1), true, {}, Whist},
      {"eight, a short shape", 8, two(0, 0).Short(), true, {}, Whist},
      {"nine, nothing", 9, two(3, 0), true, {}, Pass},
      {"nine, a short shape", 9, two(0, 0).Short(), true, {}, Whist},
      {"ten, a short shape", 10, two(0, 0).Short(), true, {}, Pass},
      {"ten, a ruff", 10, two(0, 0).Ruff(), true, {}, Whist},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(GusarikAnswer(c.Hand, c.Tricks, c.TrumpContract, c.Terms), c.Answer);
  }
}

// At the desk. Player 1 declares six spades with the widow h7 h8; player 2 answers first.
class WhistAtTheDesk : public OruDesk {
 protected:
  void SixSpades(const char* second, const char* third) {
    const tCardSet rest = ~(Hand(second) | Hand(third) | Hand("h7 h8"));
    Deal(rest, Hand(second), Hand(third));
    Bids({bcSixSpades, bcPass, bcPass});
    DiscardTheWidowAndName(bcSixSpades);
    ASSERT_EQ(D.Stage, dsWhisting);
    ASSERT_EQ(&D.PointPlayer(), &D.Player(2));
  }
};

TEST_F(WhistAtTheDesk, NothingPassesTopTrumpsWhist) {
  SixSpades("s7 s8 c7 c8 c9 d7 d8 d9 h9 h10", "sA sK sQ sJ cA cK dA dK hA hK");
  EXPECT_EQ(Oru(2).Whist(), waPass);
  Bids({waPass});
  EXPECT_EQ(Oru(3).Whist(), waWhist);
}

TEST_F(WhistAtTheDesk, BesideTheFirstDefendersAnswer) {
  const char* nothing = "s7 s8 c7 c8 c9 d7 d8 d9 h9 h10";
  const char* topTrumps = "sA sK sQ sJ cA cK dA dK hA hK";
  SixSpades(topTrumps, nothing);
  EXPECT_EQ(Oru(2).Whist(), waWhist);
  Bids({waWhist});
  EXPECT_EQ(Oru(3).Whist(), waPass);  // the partner defends
  D.SetStage(dsDeal);
  D.Recorder->Clear();
  SixSpades(nothing, "s9 s10 c10 cJ cQ d10 dJ dQ hJ hQ");
  Bids({waPass});
  EXPECT_EQ(Oru(3).Whist(), waHalf);  // after a pass a six is never left undefended
}

// Player 2 declares six spades; player 1, to lead, holds trump tricks but no suit worth leading.
TEST_F(WhistAtTheDesk, PlayerOneWithoutALeadLeavesTheWhistToItsPartner) {
  const tCardSet first = Hand("sA sK sQ cK c7 dA d8 hK hJ h9"),
                 third = Hand("sJ s10 cA cQ cJ dK dQ dJ hA hQ");
  for (tWhistAnswer partner : {waWhist, waPass}) {
    SCOPED_TRACE(partner);
    D.SetStage(dsDeal);
    D.Recorder->Clear();
    Deal(first, ~(first | third | Hand("c8 c9")), third);
    Bids({bcPass, bcSixSpades, bcPass});
    DiscardTheWidowAndName(bcSixSpades);
    Bids({partner});
    ASSERT_EQ(&D.PointPlayer(), &D.Player(1));
    EXPECT_EQ(Oru(1).Whist(), partner == waWhist ? waPass : waWhist);
  }
}

// "Гусарик": player 1 is the dummy; player 2 declares six spades and player 3 defends alone.
class GusarikWhist : public OruDesk {
 protected:
  void SetUp() override {
    OruDesk::SetUp();
    D.SetGusarik(true);
    D.NewGame();
  }
  void SixSpades(const char* defender, tBidCode contract = bcSixSpades) {
    if (D.Stage != dsDeal) D.SetStage(dsDeal);
    D.PendingFirstHand = piEast;
    D.SetFirstHand(piEast);
    D.Recorder->Clear();
    const tCardSet dummy = Hand("c10 cJ cQ d10 dJ dQ h10 hJ hQ s9");
    Deal(dummy, ~(dummy | Hand(defender) | Hand("h7 h8")), Hand(defender));
    Bids({contract, bcPass});
    DiscardTheWidowAndName(contract);
    ASSERT_EQ(D.Stage, dsWhisting);
    ASSERT_EQ(&D.PointPlayer(), &D.Player(3));
  }
};

TEST_F(GusarikWhist, TheDefenderAloneAnswersOnce) {
  SixSpades("sA sK sQ sJ c7 c8 d7 d8 h9 s10");
  D.PlayRandomizer.Seed = 777;
  EXPECT_EQ(Oru(3).Whist(), waWhist);
  EXPECT_EQ(D.PlayRandomizer.Seed, 777u);  // the decision draws nothing
  SixSpades("s7 s8 c7 c8 c9 d7 d8 d9 h9 cK");
  EXPECT_EQ(Oru(3).Whist(), waHalf);  // a pass is no answer to a six here
}

// The shares of the level were measured on three hands: the single defender reads its rows alone.
// cA 8 7, dA K 7 and hK 9 give 0.65 + 0.69 + 0.53 and the trumps no trick: a half whist, where the
// share of a six beside a partner on lead (0.53) would have whisted.
TEST_F(GusarikWhist, TheDefenderReadsTheRowsAlone) {
  SixSpades("s7 s8 c7 c8 cA d7 dK dA h9 hK");
  EXPECT_EQ(Oru(3).Whist(), waHalf);
}

// Against no trump the single defender sets up its suits as three hands do where the declarer does
// not lead: the dummy is player 1 and leads, and never declares. sA K Q J 10 set up is 2.12, two
// trump tricks beside the side rows left (0.27 - 0.27, 0.11 - 0.07 twice, h9 0.10 - 0.05), 2.13
// over the base 1.999: a whist, where the side rows alone (0.59) would half-whist.
TEST_F(GusarikWhist, TheDefenderSetsUpItsSuitsAgainstNoTrump) {
  constexpr tBidCode sixNoTrump = 0x15;
  SixSpades("sA sK sQ sJ s10 c7 c8 d7 d8 h9", sixNoTrump);
  ASSERT_EQ(D.Declarer().Number, 2);
  EXPECT_EQ(WhistLeadOf(Oru(3)), wlPartner);
  const tWhistHand hand = EvaluateWhistHand(Hand("sA sK sQ sJ s10 c7 c8 d7 d8 h9"), NoTrump, wlPartner, 0);
  EXPECT_EQ(hand.TrumpTricks, 2);
  EXPECT_EQ(Oru(3).Whist(), waWhist);
}

}  // namespace
