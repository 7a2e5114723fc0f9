#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "engine/mUnpas.h"
#include "oru_desk.h"
#include "players/OruBlind.h"

namespace {

constexpr auto Declarer = tDefenderSeat::fsDeclarer, Before = tDefenderSeat::fsBeforeDeclarer,
               After = tDefenderSeat::fsAfterDeclarer;
constexpr tBidCode SixHearts = MakeContract(3, 6), SixNoTrump = MakeContract(NoTrump, 6);

class Blind : public OruDesk {
 protected:
  std::unique_ptr<tOruPlayBlind> Fragment(const char* hand, tBidCode contract, tDefenderSeat seat,
                                          tCardSet widow = 0, tCardSet out = 0,
                                          tCardSet declarerExclusion = 0) {
    auto f = std::make_unique<tOruPlayBlind>(Oru(1));
    f->Setup(Hand(hand), widow, out, contract, seat, false, true, declarerExclusion);
    return f;
  }
  // Reads the completed tricks and the table.
  static void Read(tOruPlayBlind& f, const std::vector<tPackedTrick>& tricks, tPackedTrick table) {
    std::array<tPackedTrick, 10> played{};
    int count = 0;
    for (tPackedTrick trick : tricks) played[count++] = trick;
    f.SetPlayedTricks(count, played);
    f.ReadPosition(table);
  }
  // A passer against six hearts after the tricks given, and what one of its rules answers.
  struct tPasserCase {
    const char* Name;
    tDefenderSeat Seat;
    const char* Hand;
    std::vector<tPackedTrick> Tricks;
    bool Ok;
  };
  void ExpectPasserRule(const std::vector<tPasserCase>& cases, bool (tOruPlayBlind::*rule)() const) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.Name);
      tOruPlayBlind f(Oru(1));
      f.Setup(Hand(c.Hand), 0, 0, SixHearts, c.Seat, true, false, 0);
      Read(f, c.Tricks, PackedTrick({}));
      EXPECT_EQ((f.*rule)(), c.Ok);
    }
  }
};

// Each reading rule with the exclusion it must give (seats: 1 the next player, 2 the previous).
TEST_F(Blind, EachReadingGivesItsExclusion) {
  struct {
    const char* Name;
    tBidCode Contract;
    tDefenderSeat Seat;
    const char* Hand;
    std::vector<tPackedTrick> Tricks;
    tPackedTrick Table;
    int ExclSeat;
    bool Hard;
    const char* Has;
    const char* Lacks;
  } cases[] = {
      // The declarer leads before the player; the partner plays third.
      {"a discard in no trump shows out of the led suit only",
       SixNoTrump,
       After,
       "s7 s8 c7 c8 c9 d7 d8 d9 h7 h8",
       {PackedTrick({"sA", "s7", "dA"})},
       PackedTrick({}),
       1,
       true,
       "s9 s10 sJ sQ sK",
       "h9 hA c10 dK"},
      {"a discard in a suit contract shows out of the trumps too",
       SixHearts,
       After,
       "s7 s8 c7 c8 c9 d7 d8 d9 h7 h8",
       {PackedTrick({"sA", "s7", "dA"})},
       PackedTrick({}),
       1,
       true,
       "s9 s10 sJ sQ sK h9 h10 hA",
       "c10 dK"},
      {"a ruff shows out of the led suit only",
       SixHearts,
       After,
       "s7 s8 c7 c8 c9 d7 d8 d9 h7 h8",
       {PackedTrick({"sA", "s7", "h9"})},
       PackedTrick({}),
       1,
       true,
       "s9 s10 sJ sQ sK",
       "h10 hA"},
      {"a king led before the ace: the queen is the declarer's",
       SixNoTrump,
       After,
       "sA s8 c7 c8 c9 d7 d8 d9 h7 h8",
       {},
       PackedTrick({"sK"}),
       1,
       false,
       "sQ",
       ""},
      {"a small card led after the ace: the king is not the declarer's",
       SixNoTrump,
       After,
       "sQ s8 c7 c8 c9 d7 d8 d9 h7 h8",
       {PackedTrick({"sA", "s8", "s7"})},
       PackedTrick({"s9"}),
       2,
       false,
       "sK",
       ""},
      // The partner (previous) leads, the declarer plays third.
      {"the partner's lead won by the ace of four: a singleton",
       SixHearts,
       Before,
       "dA dK dQ d10 s7 s8 c7 c8 h7 h8",
       {PackedTrick({"d7", "dA", "d8"})},
       PackedTrick({}),
       2,
       false,
       "d9 dJ",
       ""},
      // The player declares and plays second to a defender's queen: the ace stays open.
      {"a queen led denies the king",
       SixNoTrump,
       Declarer,
       "sA sK sQ sJ s10 hA hK d7 d8 d9",
       {},
       PackedTrick({"cQ"}),
       2,
       false,
       "cK",
       "cA"},
      {"a queen led before the declarer third denies king and ace",
       SixNoTrump,
       Declarer,
       "sA sK sQ sJ s10 hA hK d7 d8 d9",
       {},
       PackedTrick({"cQ", "c7"}),
       1,
       false,
       "cK cA",
       ""},
      // The player leads, the declarer (next) plays second, the partner third.
      {"the partner playing under the ace has no card below the next one known",
       SixHearts,
       Before,
       "sA s8 c7 c8 c9 d7 d8 d9 h7 h8",
       {PackedTrick({"sA", "s10", "s9"})},
       PackedTrick({}),
       2,
       false,
       "s7",
       ""},
      {"a declarer's ruff in second seat keeps that rule off the third card",
       SixHearts,
       Before,
       "sA s8 c7 c8 c9 d7 d8 d9 h7 h8",
       {PackedTrick({"sA", "h9", "s9"})},
       PackedTrick({}),
       2,
       false,
       "",
       "s7"},
      {"a ruff third denies the trumps below the lowest known one",
       SixHearts,
       Before,
       "sA s8 c7 c8 c9 d7 d8 d9 h9 hA",
       {PackedTrick({"sA", "s7", "hJ"})},
       PackedTrick({}),
       2,
       false,
       "h7 h8",
       "h10"},
      // The declarer (previous) leads, the player plays second and the partner third.
      {"the declarer beaten in his suit a second time: the last unseen card is his",
       SixNoTrump,
       After,
       "sK sQ s7 c7 c8 c9 d7 d8 d9 h7",
       {PackedTrick({"sA", "s7", "s8"}), PackedTrick({"s9", "sK", "s10"})},
       PackedTrick({}),
       1,
       false,
       "sJ",
       ""},
      {"the suit he was first beaten in is watched: its last unseen card is his",
       SixNoTrump,
       After,
       "sK sQ s7 c7 c8 c9 d7 d8 d9 h7",
       {PackedTrick({"s9", "sK", "s10"}), PackedTrick({"sQ", "s8", "sJ"})},
       PackedTrick({}),
       1,
       false,
       "sA",
       ""},
      {"after the own ruff of a suit never held: its two top cards are not the partner's",
       SixHearts,
       After,
       "h7 h8 s7 s8 s9 c7 c8 c9 c10 cJ",
       {PackedTrick({"d7", "h7", "d8"})},
       PackedTrick({}),
       1,
       false,
       "dA dK",
       "d9 d10 dJ dQ"},
      {"after the own ruff of a suit held once: its top card is not the partner's",
       SixHearts,
       After,
       "d9 h7 h8 s7 s8 c7 c8 c9 c10 cJ",
       {PackedTrick({"d7", "d9", "d8"}), PackedTrick({"d10", "h7", "dJ"})},
       PackedTrick({}),
       1,
       false,
       "dA",
       "dQ dK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto f = Fragment(c.Hand, c.Contract, c.Seat);
    std::array<tPackedTrick, 10> played{};
    for (std::size_t i = 0; i < c.Tricks.size(); ++i) played[i] = c.Tricks[i];
    f->SetPlayedTricks(int(c.Tricks.size()), played);
    f->ReadPosition(c.Table);
    const tCardSet excl = c.Hard ? f->HardExcl[c.ExclSeat] : f->SoftExcl[c.ExclSeat];
    EXPECT_EQ(excl & Hand(c.Has), Hand(c.Has)) << CardName(LowestCard(Hand(c.Has) & ~excl));
    EXPECT_EQ(excl & Hand(c.Lacks), 0u) << CardName(LowestCard(excl & Hand(c.Lacks)));
  }
}

// A passer's own long suit: the longest side suit, of four cards at least, that no other side suit
// matches.
TEST_F(Blind, APasserReadsItsOneLongSideSuit) {
  struct {
    const char* Name;
    tBidCode Contract;
    const char* Hand;
    int Suit;
  } cases[] = {
      {"four clubs", SixHearts, "c7 c8 c9 cA s7 s8 d7 d8 h7 h8", 1},
      {"two side suits of four", SixHearts, "c7 c8 c9 cA s7 s8 s9 sA h7 h8", NoSuit},
      {"the trumps do not count", SixHearts, "h7 h8 h9 h10 hJ c7 c8 c9 cA s7", 1},
      {"three cards are too few", SixHearts, "c7 c8 c9 s7 s8 s9 d7 d8 d9 h7", NoSuit},
      {"none in no trump", SixNoTrump, "c7 c8 c9 cA s7 s8 d7 d8 h7 h8", NoSuit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tOruPlayBlind f(Oru(1));
    f.Setup(Hand(c.Hand), 0, 0, c.Contract, After, true, false, 0);
    Read(f, {}, PackedTrick({}));
    EXPECT_EQ(f.PasserSuit, c.Suit);
  }
}

// The declarer wins with the heart ace and the seven follows: the scans above the ace and below the
// seven stay in the suit (no card of another suit, no wrap below card 0 or shift past card 31).
TEST_F(Blind, ScansStopAtTheEdgesOfTheSuit) {
  for (const std::array<const char*, 3>& trick :
       {std::array{"hA", "h7", "h8"}, std::array{"sA", "s7", "s8"}}) {
    SCOPED_TRACE(trick[0]);
    const auto f = Fragment("sA hA sK sQ sJ hK hQ hJ c7 c8", SixNoTrump, Declarer);
    Read(*f, {PackedTrick({trick[0], trick[1], trick[2]})}, PackedTrick({}));
    const tCardSet suit = SuitMask[CardSuit(CardByName(trick[0]))];
    for (int seat = 1; seat <= 2; ++seat) EXPECT_EQ(f->SoftExcl[seat] & ~suit, 0u) << seat;
  }
}

// A defender's first discard records its signal card (the king of K Q J 10 hearts); a later discard
// changes nothing.
TEST_F(Blind, TheFirstDiscardRecordsTheSignalOnce) {
  const auto f = Fragment("hK hQ hJ h10 c7 c8 c9 d7 d8 d9", SixNoTrump, After);
  Read(*f, {PackedTrick({"sA", "c7", "s7"})}, PackedTrick({}));
  EXPECT_EQ(f->FirstOwnDiscard, CardByName("c7"));
  EXPECT_EQ(f->FirstSignalCard, CardByName("hK"));
  Read(*f, {PackedTrick({"sA", "c7", "s7"}), PackedTrick({"sK", "d7", "s8"})}, PackedTrick({}));
  EXPECT_EQ(f->FirstOwnDiscard, CardByName("c7"));
  EXPECT_EQ(f->FirstSignalCard, CardByName("hK"));
  EXPECT_EQ(f->OwnSignalCard(), CardByName("hK"));
}

// The last trick: the player led the diamond ace, both followed low and the declarer never played a
// diamond before: the suit may be continued. One trick later it is no longer the last.
TEST_F(Blind, ASuitLedAndWonLastIsTheReturnSuit) {
  const auto f = Fragment("dA dK s7 s8 c7 c8 c9 h7 h8 h9", SixNoTrump, Before);
  Read(*f, {PackedTrick({"dA", "d7", "d8"})}, PackedTrick({}));
  EXPECT_EQ(f->ReturnSuit, 2);
  EXPECT_EQ(f->TricksTaken, (std::array<int, 3>{0, 0, 1}));  // counted from the declarer, the next player
  Read(*f, {PackedTrick({"dA", "d7", "d8"}), PackedTrick({"s7", "sA", "s9"})}, PackedTrick({}));
  EXPECT_EQ(f->ReturnSuit, NoSuit);
}

// The defender after the declarer finds no lead by the heads of its suits: an ace suit whose king
// was not in the widow goes first; one whose king was seen there only with four cards or more.
TEST_F(Blind, AnOpeningLeadAvoidsTheAceWhoseKingWasInTheWidow) {
  struct {
    const char* Name;
    const char* Hand;
    const char* Widow;
    int Suit;
  } cases[] = {
      {"the ace suit without its king seen", "sA s9 s8 s7 cA c8 c7 d7 d8 h7", "sK hK", 1},
      {"both kings seen: the four-card suit", "sA s9 s8 s7 cA c8 c7 d7 d8 h7", "sK cK", 0},
      {"both kings seen, no four cards", "sA s8 s7 cA c8 c7 d7 d8 d9 h7", "sK cK", NoSuit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto f = Fragment(c.Hand, SixNoTrump, After, Hand(c.Widow));
    Read(*f, {}, PackedTrick({}));
    ASSERT_EQ(f->ChooseLeadSuit(f->MyCards, f->WidowCards, After), NoSuit);
    EXPECT_EQ(f->ChooseOpeningSuit(), c.Suit);
  }
}

// The opening lead when the heads of the suits name none, in a suit contract named at the desk:
// the passer's long suit (clubs) when it is the only suit to lead and the declarer is next without
// its ace, or all eight are held, or the other seven; else an ace suit; else, for a passer, the red
// suit that is not trump when it holds it without the ace, unless the declarer is before it and saw
// the ace and the queen in the widow.
TEST_F(Blind, AnOpeningLeadWithoutAHeadToLeadFrom) {
  constexpr int Diamonds = 2, Hearts = 3;
  struct {
    const char* Name;
    tBidCode Contract;
    tDefenderSeat Seat;
    bool Passer;
    const char* Hand;
    const char* Widow;
    int Suit;
  } cases[] = {
      {"the declarer next, K Q J 10", SixHearts, Before, true, "cK cQ cJ c10 sK s9 dA d9 d7 hA", "", 1},
      {"the declarer next, A K Q 10", SixHearts, Before, true, "cA cK cQ c10 sK s9 dA d9 d7 hA", "",
       Diamonds},
      {"the declarer next, K 9 8 7 no lead", SixHearts, Before, true, "cK c9 c8 c7 sK s9 dA d9 d7 hA", "",
       Diamonds},
      {"the declarer next, all eight", SixHearts, Before, true, "c7 c8 c9 c10 cJ cQ cK cA hA hK", "", 1},
      {"the declarer before, the other seven", SixHearts, After, true, "cK cQ cJ c10 c9 c8 c7 dA s8 h7", "",
       1},
      {"the declarer before, K Q J 10", SixHearts, After, true, "cK cQ cJ c10 dA d9 s8 s7 h7 h8", "",
       Diamonds},
      {"a passer's diamonds", SixHearts, After, true, "dK d9 s8 s7 c8 c7 h7 h8 h9 h10", "", Diamonds},
      {"the declarer before saw dA dQ", SixHearts, After, true, "dK d9 s8 s7 c8 c7 h7 h8 h9 h10", "dA dQ",
       NoSuit},
      {"the declarer next saw dA dQ", SixHearts, Before, true, "dK d9 sK s9 cK c9 h7 h8 h9 h10", "dA dQ",
       Diamonds},
      {"diamonds trump: the hearts", 0x13, After, true, "hK h9 s8 s7 c8 c7 d7 d8 d9 d10", "", Hearts},
      {"no passer", SixHearts, After, false, "dK d9 s8 s7 c8 c7 h7 h8 h9 h10", "", NoSuit},
      {"the diamonds are the long suit", SixHearts, After, true, "d7 d8 d9 d10 s8 s7 c8 c7 h7 h8", "",
       NoSuit},
      {"the diamond ace, its king seen", SixHearts, After, true, "dA d9 s8 s7 c8 c7 h7 h8 h9 h10", "dK s9",
       NoSuit},
      {"no diamonds", SixHearts, After, true, "s9 s8 s7 c9 c8 c7 h7 h8 h9 h10", "", NoSuit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D.SetStage(dsDeal);
    D.Recorder->Clear();
    Deal(Hand("sA sK sQ sJ hA hK dA d7 c7 c8"), Hand("s7 s8 s9 h7 h8 h9 c9 c10 cJ d8"),
         Hand("s10 h10 hJ hQ d9 d10 dJ dQ dK cQ"));
    Bids({bcSixSpades, bcPass, bcPass});
    DiscardTheWidowAndName(c.Contract);
    ASSERT_EQ(D.Contract(), c.Contract);
    tOruPlayBlind f(Oru(2));
    f.Setup(Hand(c.Hand), Hand(c.Widow), 0, c.Contract, c.Seat, c.Passer, false, 0);
    Read(f, {}, PackedTrick({}));
    EXPECT_EQ(f.ChooseOpeningSuit(), c.Suit);
  }
}

// When a defender may lead trumps (hearts). The declarer sits before the player unless said.
TEST_F(Blind, WhenADefenderMayLeadTrumps) {
  struct {
    const char* Name;
    tBidCode Contract;
    tDefenderSeat Seat;
    const char* Hand;
    std::vector<tPackedTrick> Tricks;
    bool Ok;
  } cases[] = {
      {"one low trump against seven unseen", SixHearts, After, "h7 s7 s8 s9 c7 c8 c9 d7 d8 d9", {}, false},
      {"no trump", SixNoTrump, After, "h7 s7 s8 s9 c7 c8 c9 d7 d8 d9", {}, true},
      {"the declarer next", SixHearts, Before, "h7 s7 s8 s9 c7 c8 c9 d7 d8 d9", {}, true},
      {"three trumps dealt", SixHearts, After, "h7 h8 h9 s7 s8 c7 c8 d7 d8 d9", {}, true},
      {"the king and queen", SixHearts, After, "hK hQ s7 s8 s9 c7 c8 d7 d8 d9", {}, true},
      {"the ace and king", SixHearts, After, "hA hK s7 s8 s9 c7 c8 d7 d8 d9", {}, true},
      {"the king and jack", SixHearts, After, "hK hJ s7 s8 s9 c7 c8 d7 d8 d9", {}, false},
      {"a lone queen", SixHearts, After, "hQ s7 s8 s9 c7 c8 c9 d7 d8 d9", {}, true},
      {"a lone jack", SixHearts, After, "hJ s7 s8 s9 c7 c8 c9 d7 d8 d9", {}, false},
      {"the partner showed out of trumps",
       SixHearts,
       After,
       "h7 s7 s8 s9 c7 c8 c9 d7 d8 d9",
       {PackedTrick({"sA", "s7", "c10"})},
       true},
      {"the player and its next player followed to trumps",
       SixHearts,
       After,
       "h7 h9 s7 s8 c7 c8 c9 d7 d8 d9",
       {PackedTrick({"hA", "h7", "h8"})},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto f = Fragment(c.Hand, c.Contract, c.Seat);
    std::array<tPackedTrick, 10> played{};
    for (std::size_t i = 0; i < c.Tricks.size(); ++i) played[i] = c.Tricks[i];
    f->SetPlayedTricks(int(c.Tricks.size()), played);
    f->ReadPosition(PackedTrick({}));
    EXPECT_EQ(f->TrumpLeadOk(), c.Ok);
  }
}

// When a passer may lead its own long suit (clubs, hearts trump). The declarer sits before the
// player unless said.
TEST_F(Blind, WhenAPasserMayLeadItsLongSuit) {
  ExpectPasserRule(
      {
          {"four clubs below the top ones", After, "c7 c8 c9 cJ s7 s8 s9 d7 d8 h7", {}, false},
          {"no long suit", After, "c7 c8 c9 s7 s8 s9 d7 d8 d9 h7", {}, true},
          {"the declarer next, the top club out", Before, "c7 c8 c9 cJ s7 s8 s9 d7 d8 h7", {}, true},
          {"the declarer next, the player tops the suit", Before, "cA c7 c8 c9 s7 s8 s9 d7 d8 h7", {}, false},
          {"the one club out is above the player's", After, "c7 c8 c9 c10 cJ cQ cK s7 d7 h7", {}, true},
          {"the partner showed out of clubs",
           After,
           "c7 c8 c9 cJ s7 s8 s9 d7 d8 h7",
           {PackedTrick({"c10", "c7", "d10"})},
           true},
          {"the partner showed out of trumps only",
           After,
           "c7 c8 c9 cJ s7 s8 s9 d7 d8 h7",
           {PackedTrick({"s10", "s7", "d10"})},
           true},
      },
      &tOruPlayBlind::PasserSuitLeadOk);
}

// When a passer may discard from its long suit (clubs, hearts trump): when the lowest club takes no
// trick of its own, and two clubs left do not guard against a higher one that may lie over them;
// always when the declarer is out of clubs; late in the deal when the tricks kept make up for it.
TEST_F(Blind, WhenAPasserMayDiscardFromItsLongSuit) {
  ExpectPasserRule(
      {
          {"no long suit", After, "c7 c8 c9 s7 s8 s9 d7 d8 d9 h7", {}, true},
          // c10 cQ cK cA out: the jack takes the fourth round only over three low clubs.
          {"the seven guards the jack", After, "c7 c8 c9 cJ s7 s8 s9 d7 d8 h7", {}, false},
          {"the seven guards nothing", After, "cA cK c8 c7 s7 s8 s9 d7 d8 h7", {}, true},
          {"two clubs under four placeable",
           Before,
           "c7 c8 c9 c10 s7 s8 s9 h7 h8 h9",
           {PackedTrick({"d8", "c9", "dA"}), PackedTrick({"dK", "d10", "c10"})},
           false},
          {"two clubs, the declarer out of clubs",
           Before,
           "c7 c8 c9 c10 s7 s8 s9 h7 h8 h9",
           {PackedTrick({"c9", "d7", "cA"}), PackedTrick({"d8", "c10", "dA"})},
           true},
          // cA cJ c10 c9 out: K Q 7 takes two tricks, K Q one.
          {"K Q 7 with nine cards left",
           After,
           "cK cQ c8 c7 h7 h8 h9 s7 s8 s9",
           {PackedTrick({"dA", "c8", "d7"})},
           false},
          {"K Q 7 with three cards left",
           After,
           "cK cQ c8 c7 d7 d8 d9 h7 h8 h9",
           {PackedTrick({"dA", "d7", "d10"}), PackedTrick({"dK", "d8", "dJ"}),
            PackedTrick({"dQ", "d9", "s7"}), PackedTrick({"hA", "h7", "h10"}),
            PackedTrick({"hK", "h8", "hJ"}), PackedTrick({"hQ", "h9", "s8"}),
            PackedTrick({"sA", "c8", "s9"})},
           true},
      },
      &tOruPlayBlind::PasserSuitDiscardOk);
}

// When a defender may discard from the suit it signalled (hearts): not its lone top card, nor the
// small card beside a guarded honour that is not the top; always when the declarer is out of it.
TEST_F(Blind, WhenADefenderMayDiscardFromItsSignalledSuit) {
  struct {
    const char* Name;
    const char* Hand;
    std::vector<tPackedTrick> Tricks;
    bool Ok;
  } cases[] = {
      {"a lone king under the ace", "hK s7 s8 s9 c7 c8 c9 d7 d8 d9", {}, true},
      {"a lone ace", "hA s7 s8 s9 c7 c8 c9 d7 d8 d9", {}, false},
      {"the ace and a small one", "hA h7 s7 s8 c7 c8 c9 d7 d8 d9", {}, true},
      {"the king and a small one", "hK h7 s7 s8 c7 c8 c9 d7 d8 d9", {}, false},
      {"three under the ace", "hK h8 h7 s7 s8 c7 c8 d7 d8 d9", {}, true},
      {"a lone ace, the declarer out of hearts",
       "hA hK s7 s8 c7 c8 c9 d7 d8 d9",
       {PackedTrick({"s9", "s7", "sA"}), PackedTrick({"h7", "c10", "hK"})},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto f = Fragment(c.Hand, SixNoTrump, After);
    Read(*f, c.Tricks, PackedTrick({}));
    EXPECT_EQ(f->SignalSuitDiscardOk(3), c.Ok);
  }
}

// The card led from a suit: a top card by the live cards, the higher of the first touching pair,
// else by the length and where the declarer sits.
TEST_F(Blind, TheCardLedFromASuit) {
  struct {
    const char* Name;
    tDefenderSeat Seat;
    const char* Hand;
    std::vector<tPackedTrick> Tricks;
    const char* Led;
  } cases[] = {
      {"the ace", After, "sA s9 s7 c7 c8 c9 d7 d8 d9 h7", {}, "sA"},
      {"the king once the ace is gone",
       After,
       "sK s10 s9 s8 c7 c8 c9 d7 d8 h7",
       {PackedTrick({"sA", "s8", "s7"})},
       "sK"},
      {"the ace out: the higher of the touching ten and nine",
       After,
       "sK s10 s9 s8 c7 c8 c9 d7 d8 h7",
       {},
       "s10"},
      {"the higher of king and queen", After, "sK sQ s8 c7 c8 c9 d7 d8 d9 h7", {}, "sK"},
      {"no touching pair in four: the lowest", After, "sK sJ s9 s7 c7 c8 c9 d7 d8 h7", {}, "s7"},
      {"a singleton", After, "sQ c7 c8 c9 c10 d7 d8 d9 h7 h8", {}, "sQ"},
      {"a doubleton, the declarer before", After, "sK s9 c7 c8 c9 d7 d8 d9 h7 h8", {}, "sK"},
      {"a doubleton, the declarer next", Before, "sK s9 c7 c8 c9 d7 d8 d9 h7 h8", {}, "s9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto f = Fragment(c.Hand, SixNoTrump, c.Seat);
    std::array<tPackedTrick, 10> played{};
    for (std::size_t i = 0; i < c.Tricks.size(); ++i) played[i] = c.Tricks[i];
    f->SetPlayedTricks(int(c.Tricks.size()), played);
    f->ReadPosition(PackedTrick({}));
    EXPECT_EQ(CardName(f->ChooseLeadCard(0)), c.Led);
  }
}

// Scores and sample rows set by hand: cards named, the rest never candidates.
void SetScores(tOruPlayBlind& f, std::initializer_list<std::pair<const char*, int>> scores) {
  f.CardScores = {};
  f.Candidates = 0;
  for (const auto& [card, score] : scores) {
    f.CardScores[CardByName(card)] = score;
    f.Candidates |= CardBit(CardByName(card));
  }
}
void SetSamples(tOruPlayBlind& f, const std::vector<std::vector<std::pair<const char*, int>>>& rows) {
  f.SampleCount = int(rows.size());
  for (std::size_t s = 0; s < rows.size(); ++s) {
    f.SampleTable[s].fill(INT8_MIN);
    for (const auto& [card, value] : rows[s]) f.SampleTable[s][CardByName(card)] = std::int8_t(value);
  }
}

// A choice in an avoided suit gives way to the best other candidate that loses at most 0.185 against
// it (nothing, when the choice was best in every sample with fewer than ten cards left).
TEST_F(Blind, AnAvoidedSuitGivesWayToACloseCandidate) {
  constexpr std::uint8_t Spades = 1, Clubs = 2;
  struct {
    const char* Name;
    std::uint8_t Avoided;
    int ClubScore, DiamondScore, CardsLeft;
    const char* Chosen;
  } cases[] = {
      {"the club loses 0.1", Spades, 9, 5, 10, "cA"},
      {"the club loses 0.2", Spades, 8, 5, 10, "sA"},
      {"clubs avoided too: the diamond", Spades | Clubs, 10, 9, 10, "dA"},
      {"every suit avoided", 15, 10, 9, 10, "sA"},
      {"the spade best everywhere with nine cards left", Spades, 9, 5, 9, "sA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto f = Fragment("sA s9 cA c9 dA d9 hA h9 h8 h7", SixNoTrump, After);
    Read(*f, {}, PackedTrick({}));
    SetScores(*f, {{"sA", 10}, {"cA", c.ClubScore}, {"dA", c.DiamondScore}});
    SetSamples(*f, {{{"sA", -4}, {"cA", -5}, {"dA", -5}}});
    f->CardsLeft = c.CardsLeft;
    f->ChosenCard = CardByName("sA");
    f->AvoidedSuits = c.Avoided;
    f->ReplaceAvoidedSuit();
    EXPECT_EQ(CardName(f->ChosenCard), c.Chosen);
  }
}

// The defenders need one trick more to beat six no trump. On lead the sure winners are kept; when
// none was best in every layout, the cards that never let the contract make where another card
// would have beaten it.
TEST_F(Blind, OneTrickFromTheSetTheDefenderKeepsTheCardsThatTakeIt) {
  struct {
    const char* Name;
    int DefenderTricks;
    std::vector<std::pair<const char*, int>> Layout;  // minus the declarer's tricks
    int KingScore;
    const char* Kept;
  } cases[] = {
      {"the ace is a sure winner", 4, {{"sA", -5}, {"s9", -5}, {"cK", -5}}, 1, "sA"},
      {"not yet the setting trick", 3, {{"sA", -5}, {"s9", -5}, {"cK", -5}}, 1, "sA s9 cK"},
      {"the ace lets the six make", 4, {{"sA", -6}, {"s9", -5}, {"cK", -5}}, 1, "s9 cK"},
      {"a card that scored nothing is not kept", 4, {{"sA", -6}, {"s9", -5}, {"cK", -5}}, 0, "s9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto f = Fragment("sA s9 cK c9 d7 d8 d9 h7 h8 h9", SixNoTrump, After);
    Read(*f, {}, PackedTrick({}));
    f->TricksTaken = {0, c.DefenderTricks - 2, 2};
    SetScores(*f, {{"sA", 1}, {"s9", 1}, {"cK", c.KingScore}});
    SetSamples(*f, {c.Layout});
    f->KeepDefeatingCards();
    EXPECT_EQ(f->Candidates, Hand(c.Kept));
  }
  // Discarding on a diamond: the cards whose suit takes no trick, or still takes it without them.
  // The sA and the cK each take a trick only with the other card of their suit beside them.
  const auto f = Fragment("sA s9 cK c9 h7 h8 h9 h10 hJ hQ", SixNoTrump, After);
  Read(*f, {}, PackedTrick({"dA"}));
  f->TricksTaken = {0, 2, 2};
  SetScores(*f, {{"sA", 1}, {"s9", 1}, {"cK", 1}, {"c9", 1}, {"h7", 1}, {"hQ", 1}});
  SetSamples(*f, {{{"sA", -5}, {"s9", -5}, {"cK", -5}, {"c9", -5}, {"h7", -5}, {"hQ", -5}}});
  f->KeepDefeatingCards();
  EXPECT_EQ(f->Candidates, Hand("s9 h7 hQ"));
}

// The declarer's side-suit lead stands when some layout shows no candidate of another suit doing as
// well; else it is dropped, unless it is a trump or the trumps make the samples say nothing of it.
TEST_F(Blind, ASideLeadNoLayoutBacksIsDropped) {
  struct {
    const char* Name;
    tBidCode Contract;
    const char* Hand;
    const char* Choice;
    int Better;  // the declarer's tricks with the sA in the second layout; 7 with the cA and the hA
    bool Dropped;
  } cases[] = {
      {"a layout backs the spade", SixHearts, "hA hK sA sK sQ cA cK dA dK dQ", "sA", 8, false},
      {"no layout backs it", SixHearts, "hA hK sA sK sQ cA cK dA dK dQ", "sA", 7, true},
      {"a trump lead", SixHearts, "hA hK sA sK sQ cA cK dA dK dQ", "hA", 7, false},
      {"three trumps, the lowest under one unseen", SixHearts, "hA hK h7 sA sK cA cK dA dK dQ", "sA", 7,
       false},
      {"a lone trump", SixHearts, "hA sA sK sQ cA cK cQ dA dK dQ", "sA", 7, false},
      {"no trump", SixNoTrump, "hA hK sA sK sQ cA cK dA dK dQ", "sA", 7, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto f = Fragment(c.Hand, c.Contract, Declarer, 0, Hand("c7 c8"));
    Read(*f, {}, PackedTrick({}));
    SetScores(*f, {{"sA", 5}, {"cA", 5}, {"hA", 5}});
    SetSamples(*f, {{{"sA", 7}, {"cA", 7}, {"hA", 6}}, {{"sA", c.Better}, {"cA", 7}, {"hA", 7}}});
    f->ChosenCard = CardByName(c.Choice);
    EXPECT_EQ(f->ReconsiderSideLead(), c.Dropped);
    EXPECT_EQ(f->Candidates, Hand(c.Dropped ? "cA hA" : "sA cA hA"));
  }
}

// The declarer's leads in a trump contract that score within five thirds of a point a layout of the
// best are tied, and the trumps from the top go first; in no trump the best lead stands.
TEST_F(Blind, TheDeclarersCloseLeadsGoToTheTrumps) {
  constexpr int Layouts = 40;
  struct {
    const char* Name;
    tBidCode Contract;
    int SpadeAbove;  // thirds of a point a layout above the hK
    const char* Chosen;
  } cases[] = {
      {"four thirds above: tied", SixHearts, 4, "hK"},
      {"five thirds above: tied", SixHearts, 5, "hK"},
      {"six thirds above", SixHearts, 6, "sA"},
      {"no trump", SixNoTrump, 4, "sA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto f = Fragment("hA hK h7 sA sK cA cK dA dK dQ", c.Contract, Declarer, 0, Hand("c7 c8"));
    Read(*f, {}, PackedTrick({}));
    const int king = 60 * Layouts;
    SetScores(*f, {{"hK", king}, {"h7", king - 100}, {"sA", king + c.SpadeAbove * Layouts}, {"cA", king}});
    f->SampleCount = Layouts;
    f->ChooseDeclarerCard(true);
    EXPECT_EQ(CardName(f->ChosenCard), c.Chosen);
  }
}

// A defender who sees every card (the declarer's hand shown, the two cards out of play known): every
// layout is the true one, and where the declarer takes every trick left whatever the player does,
// every candidate scores alike and only the rules of the choice decide.
class BlindOpenLayout : public Blind {
 protected:
  std::unique_ptr<tOruPlayBlind> Seen(const char* mine, const char* partner, const char* declarer,
                                      tDefenderSeat seat, bool twoWhisters = true,
                                      tBidCode contract = SixNoTrump) {
    const tCardSet out = ~(Hand(mine) | Hand(partner) | Hand(declarer));
    EXPECT_EQ(CardCount(out), 2);
    auto f = std::make_unique<tOruPlayBlind>(Oru(1));
    f->Setup(Hand(mine), out, 0, contract, seat, false, twoWhisters, out | Hand(partner));
    return f;
  }
  static void ExpectAllTied(const tOruPlayBlind& f, tCardSet cards) {
    ASSERT_GT(f.SampleCount, 0);
    for (tCardSet rest = cards; rest; rest &= rest - 1)
      EXPECT_EQ(f.CardScores[LowestCard(rest)], f.SampleCount) << CardName(LowestCard(rest));
  }
};

// The player led the dA and both followed low: among equal leads it returns the suit, from the top.
// The other rules would lead the lower of its two spades (the declarer next).
TEST_F(BlindOpenLayout, ADefenderReturnsTheSuitItLedAndWon) {
  const auto f = Seen("dA d8 s7 s8 c7 c8 c9 h7 h8 h9", "d9 d10 s9 s10 sJ c10 cJ cQ h10 hJ",
                      "d7 dK dQ dJ sA sK sQ cA cK hA", Before);
  f->SetPlayedTricks(1, {PackedTrick({"dA", "d7", "d9"})});
  EXPECT_EQ(CardName(f->PlayBlind(PackedTrick({}))), "d8");
  EXPECT_EQ(f->ReturnSuit, 2);
  ExpectAllTied(*f, Hand("d8 s7 s8 c7 c8 c9 h7 h8 h9"));
}

// Void in the diamond the declarer leads, its first discard: the signal card of its four clubs to
// the king, before the lowest heart the scan from the led card meets first.
TEST_F(BlindOpenLayout, TheFirstDiscardIsTheSignalCard) {
  const auto f = Seen("cK cQ cJ c10 h7 h8 s7 s8 s9 s10", "d7 d8 sJ sQ c7 c8 c9 h9 h10 hJ",
                      "dA dK dQ dJ d10 d9 sA sK hA cA", After);
  f->SetPlayedTricks(0, {});
  EXPECT_EQ(CardName(f->PlayBlind(PackedTrick({"dA"}))), "cK");
  EXPECT_TRUE(f->KeepChoice);
  ExpectAllTied(*f, Hand("cK cQ cJ c10 h7 h8 s7 s8 s9 s10"));
}

// Third to the declarer's s8 and the partner's sJ, every card alike: with both defenders whisting
// the cheapest card above the partner's, else the lowest, which the s8 played joins to the s9.
TEST_F(BlindOpenLayout, ThirdHandOverThePartnersCardWhenBothWhist) {
  for (const bool both : {true, false}) {
    SCOPED_TRACE(both);
    const auto f = Seen("s7 s9 sQ c7 c8 c9 d7 d8 d9 h7", "sJ s10 c10 cJ d10 dJ h8 h9 h10 hJ",
                        "s8 sA sK dA dK dQ cA cK cQ hA", Before, both);
    f->SetPlayedTricks(0, {});
    const iCard card = f->PlayBlind(PackedTrick({"s8", "sJ"}));
    EXPECT_TRUE(Hand(both ? "sQ" : "s7 s9") & CardBit(card)) << CardName(card);
    ExpectAllTied(*f, Hand("s7 s9 sQ"));
  }
}

// Second to a card, every card alike (the declarer takes every trick, or the defenders the spades
// whatever the player does): after the partner's lead the highest card that beats it, else the
// lowest card; after the declarer's the cheapest card above his.
TEST_F(BlindOpenLayout, SecondHandToThePartnersAndTheDeclarersLead) {
  struct {
    const char* Name;
    tDefenderSeat Seat;
    const char* Mine;
    const char* Partner;
    const char* Declarer;
    const char* Led;
    const char* Played;
    const char* Tied;  // the candidates
    tBidCode Contract = SixNoTrump;
  } cases[] = {
      {"the partner's eight", Before, "s7 s9 sJ c7 c8 d7 d8 h7 h8 h9", "s8 c9 c10 cJ d9 d10 dJ dQ hK hQ",
       "sA sK sQ s10 cA cK cQ dA dK hA", "s8", "sJ", "s7 s9 sJ"},
      {"the partner's king", Before, "s7 s9 sJ c7 c8 d7 d8 h7 h8 h9", "sK s10 s8 c9 c10 d9 d10 dJ hK hQ",
       "sA sQ cA cK cQ cJ dA dK dQ hA", "sK", "s7", "s7 s9 sJ"},
      {"the partner's heart, void", Before, "s7 s9 sJ c7 c8 c9 d7 d8 d9 d10",
       "h7 h8 h9 h10 hJ hQ s8 cQ cJ c10", "sA sK sQ s10 cA cK dA dK hA hK", "h7", "s7",
       "s7 s9 sJ c7 c8 c9 d7 d8 d9 d10"},
      {"the declarer's eight", After, "s7 s9 sJ cJ c10 dJ d10 hJ h10 h9", "sA sK sQ s10 c9 c8 d9 d8 h8 h7",
       "s8 cA cK cQ dA dK dQ hA hK hQ", "s8", "s9", "s7 s9 sJ"},
      // The highest trump ruffs, but not in the led suit: the lowest trump.
      {"the partner's spade, void, hearts trump", Before, "h7 hJ c7 c8 c9 c10 cJ d7 d8 d9",
       "s8 s9 s10 sJ sQ cQ cK dA dK dQ", "hA hK hQ h10 h9 h8 sA sK s7 cA", "s8", "h7", "h7 hJ", SixHearts},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto f = Seen(c.Mine, c.Partner, c.Declarer, c.Seat, true, c.Contract);
    f->SetPlayedTricks(0, {});
    EXPECT_EQ(CardName(f->PlayBlind(PackedTrick({c.Led}))), c.Played);
    ExpectAllTied(*f, Hand(c.Tied));
  }
}

// Void in the declarer's heart, every card alike: the lowest card, but not from the suit the
// declarer was beaten in (watched) unless the player holds more of it than may lie elsewhere (out
// of play is nowhere).
TEST_F(BlindOpenLayout, ADiscardFromTheWatchedSuit) {
  struct {
    const char* Name;
    const char* Mine;
    const char* Partner;
    int Watched;
    int Suit;  // of the discard
  } cases[] = {
      {"two spades, six elsewhere", "s7 s8 c7 c8 c9 c10 d7 d8 d9 d10", "h7 h8 h9 h10 s9 s10 sJ sQ cQ dQ", 0,
       1},
      {"two spades, nothing watched", "s7 s8 c7 c8 c9 c10 d7 d8 d9 d10", "h7 h8 h9 h10 s9 s10 sJ sQ cQ dQ",
       NoSuit, 0},
      {"six spades, two elsewhere", "s7 s8 s9 s10 sJ sQ c7 c8 d7 d8", "h7 h8 h9 h10 cQ cJ c10 c9 dQ dJ", 0,
       0},
      {"four spades, two elsewhere, two out", "s7 s8 s9 s10 c7 c8 c9 d7 d8 d9",
       "h7 h8 h9 h10 c10 cJ cQ d10 dJ dQ", 0, 0},
      {"three spades, three elsewhere", "s7 s8 s9 c7 c8 c9 c10 d7 d8 d9", "h7 h8 h9 h10 sJ cQ cJ d10 dJ dQ",
       0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto f = Seen(c.Mine, c.Partner, "hA hK hQ hJ sA sK cA cK dA dK", After);
    f->SetPlayedTricks(0, {});
    f->ReadPosition(PackedTrick({"hA"}));
    f->WatchedSuit = c.Watched;
    f->DefenderFollow();
    EXPECT_EQ(CardSuit(f->ChosenCard), c.Suit) << CardName(f->ChosenCard);
    ExpectAllTied(*f, Hand(c.Mine));
  }
}

// The declarer's hand lies open to a defender: his hard exclusions are every other card. A soft
// reading that would leave him fewer possible cards than his hand is dropped, the hard one stays,
// and every layout gives him exactly his hand.
TEST_F(Blind, AShownDeclarerGetsHisOwnHandInEveryLayout) {
  const tCardSet mine = Hand("cJ c8 s7 s8 s9 s10 sJ d7 d8 d9");
  const tCardSet partner = Hand("c7 sQ sK sA d10 dJ dQ h7 h8 h9");
  const tCardSet declarer = Hand("cA c9 c10 cQ cK dK dA hA hK hQ");
  const tCardSet out = ~(mine | partner | declarer);
  const auto f = Fragment("cJ c8 s7 s8 s9 s10 sJ d7 d8 d9", SixNoTrump, Before, out, 0, out | partner);
  // The partner leads, the declarer takes the eight with the ace over the jack known to the player.
  Read(*f, {PackedTrick({"c7", "c8", "cA"})}, PackedTrick({}));
  EXPECT_EQ(f->SoftExcl[1], 0u);
  EXPECT_EQ(f->HardExcl[1], (out | partner) & ~Hand("c7"));
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(f->DealUnknownCards(f->Excl1, f->Excl2));
    EXPECT_EQ(f->SampleHand1, declarer & ~Hand("cA"));
    EXPECT_EQ(f->SampleHand2, partner & ~Hand("c7"));
  }
}

// The declarer keeps both widow cards and puts two of his own away, then claims and play goes on:
// his hand lies open, the partner's stays closed. Each defender deals him nothing but the cards he
// is seen to hold, though neither discard was ever shown.
TEST_F(Blind, AClaimingDeclarerKeepsHisShownHandInEveryLayout) {
  Deal(Hand("sA sK sQ sJ hA hK dA d7 c7 c8"), Hand("s7 s8 s9 h7 h8 h9 c9 c10 cJ d8"),
       Hand("s10 h10 hJ hQ d9 d10 dJ dQ dK cQ"));  // the widow: cK cA
  Bids({bcSixSpades, bcPass, bcPass});
  ASSERT_EQ(D.Stage, dsDiscard);
  D.Declarer().Place->TakeCards(D.GetPlace(piDeskTop).CardSet);
  ASSERT_TRUE(D.ApplyDiscard(Hand("c7 c8")));
  Bids({bcSixSpades});
  while (D.Stage == dsWhisting) Bids({waWhist});
  ASSERT_EQ(D.Stage, dsPlay);
  PlayTurn();
  D.ClaimPlayer = 1;  // the declarer's claim, refused: play goes on
  D.ClaimTricks = 9;
  const tPlayer& declarer = D.Player(1);
  ASSERT_TRUE(declarer.Place->IsOpenHand());
  for (int turn = 0; turn < 2; ++turn) {
    tOruPlayer& point = dynamic_cast<tOruPlayer&>(D.PointPlayer());
    SCOPED_TRACE(point.Number);
    ASSERT_NE(&point, &declarer);
    const tOruDistributor position = point.GatherPosition();
    ASSERT_EQ(position.ChooseFragment(D.CurrentTrick()), pfHiddenHands);
    tOruPlayBlind f(point);
    position.SetupBlind(f);
    f.SetPlayedTricks(position.TrickCount, position.Tricks);
    f.ReadPosition(D.CurrentTrick());
    EXPECT_EQ(f.HardExcl[f.DeclarerSeat], ~(declarer.CardSet | point.CardSet) & f.OtherCards);
    for (int i = 0; i < 30; ++i) {
      ASSERT_TRUE(f.DealUnknownCards(f.Excl1, f.Excl2));
      const tCardSet dealt = f.DeclarerSeat == 1 ? f.SampleHand1 : f.SampleHand2;
      EXPECT_EQ(dealt, declarer.CardSet & (f.OtherCards | D.GetPlace(piDeskTop).CardSet))
          << CardName(LowestCard(dealt & ~declarer.CardSet));
    }
    PlayTurn();
  }
}

// Nine spades without the widow: the declarer does not know the two undealt cards, and every layout
// leaves two of the unseen cards out of play.
TEST_F(Blind, ADeclarerWithoutTheWidowLeavesTwoCardsUndealt) {
  const auto f = Fragment("sA sK sQ sJ s10 s9 hA hK dA cA", 0x49, Declarer, Hand("h7 h8"), Hand("h7 h8"));
  Read(*f, {PackedTrick({"sA", "s7", "s8"})}, PackedTrick({"d7"}));
  EXPECT_EQ(f->OutOfPlayCount, 2);
  EXPECT_EQ(f->WidowCards, 0u);
  const tBlindLayoutTally before = BlindLayoutTally();
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(f->DealUnknownCards(f->Excl1, f->Excl2));
    EXPECT_EQ(CardCount(f->OtherCards & ~(f->SampleHand1 | f->SampleHand2)), 2);
    EXPECT_TRUE(f->SampleHand2 & Hand("d7"));  // the previous player's card on the table
  }
  EXPECT_EQ(BlindLayoutTally().Failed, before.Failed);
}

// Exclusions no layout can meet: the soft ones are dropped and the layout is valid; when the hard ones
// cannot be met either, nothing is searched.
TEST_F(Blind, AnImpossibleLayoutIsNeverSearched) {
  const auto f = Fragment("sA sK sQ sJ s10 hA hK hQ dA cA", SixNoTrump, Declarer, 0, Hand("h7 h8"));
  Read(*f, {}, PackedTrick({}));
  f->Candidates = f->MyCards;
  tPlayLook look;
  f->Excl1 = f->OtherCards;  // seat 1 may hold nothing at all
  tBlindLayoutTally before = BlindLayoutTally();
  ASSERT_TRUE(f->SampleOnce(look, false));
  EXPECT_TRUE(f->ValidLayout());
  EXPECT_EQ(f->SampleCount, 1);
  EXPECT_EQ(BlindLayoutTally().SoftDropped, before.SoftDropped + 1);
  EXPECT_GE(BlindLayoutTally().Failed, before.Failed + tOruPlayBlind::DealTries);

  f->HardExcl[1] = f->OtherCards;
  before = BlindLayoutTally();
  EXPECT_FALSE(f->SampleOnce(look, false));
  EXPECT_EQ(f->SampleCount, 1);
  EXPECT_EQ(BlindLayoutTally().Skipped, before.Skipped + 1);
}

// Five cards left, a soft exclusion in force and every candidate tied: the tie samples run on a
// fresh search, but none once the decision's node budget is spent.
TEST_F(Blind, TieSamplesKeepToTheNodeBudget) {
  SeatAll<tOru1>();
  D.NewGame();
  const auto f = Fragment("sA sK sQ sJ s10 hA hK hQ hJ h10", SixNoTrump, Declarer, 0, Hand("c7 c8"));
  Read(*f,
       {PackedTrick({"sA", "s7", "s8"}), PackedTrick({"sK", "s9", "c9"}), PackedTrick({"sQ", "d7", "c10"}),
        PackedTrick({"sJ", "d8", "cJ"}), PackedTrick({"s10", "d9", "cQ"})},
       PackedTrick({}));
  ASSERT_EQ(f->CardsLeft, 5);
  f->Excl1 |= Hand("cK");
  f->Candidates = f->MyCards;
  tPlayLook fresh;
  tBlindLayoutTally before = BlindLayoutTally();
  f->ResampleTies(fresh);
  EXPECT_GT(BlindLayoutTally().Layouts, before.Layouts);
  EXPECT_EQ(f->SampleCount, 0);  // the count of the main samples comes back

  tPlayLook spent;
  for (int i = 0; spent.NodeCount() <= std::uint64_t(NodeBudget[0]); ++i) {
    const auto hands = tCustomRandomizer().DealByNumber(i * 5 + 1);
    spent.SetDeal(hands[0], hands[1], hands[2], NoTrump);
    spent.Evaluate(0, 0, AllCards, spent.CardsInPlay());
  }
  before = BlindLayoutTally();
  f->ResampleTies(spent);
  EXPECT_EQ(BlindLayoutTally().Layouts, before.Layouts);
}

TEST_F(Blind, LossAgainstACardThatScoredNothingIsZero) {
  const auto f = Fragment("sA", SixNoTrump, After);
  const iCard x = CardByName("s7"), y = CardByName("s8");
  f->CardScores[x] = 3;
  for (int best : {0, -2}) {
    f->CardScores[y] = best;
    EXPECT_EQ(f->Loss(x, y), 0.0);
  }
  f->CardScores[y] = 4;
  EXPECT_DOUBLE_EQ(f->Loss(x, y), 0.25);
}

// The declarer second with the king and jack, the queen and ace both out and unplaced: the jack in
// about four deals of five.
TEST_F(Blind, KingJackSecondPlaysTheJackMostly) {
  int jacks = 0;
  constexpr int Tries = 200;
  for (int i = 0; i < Tries; ++i) {
    const auto f = Fragment("sK sJ s7 hA hK hQ dA dK cA cK", SixNoTrump, Declarer, 0, Hand("h7 h8"));
    f->SetPlayedTricks(0, {});
    D.PlayRandomizer.Seed = std::uint32_t(i) * 0x9E3779B9u;
    const iCard card = f->PlayBlind(PackedTrick({"s8"}));
    ASSERT_TRUE(card == CardByName("sJ") || card == CardByName("sK")) << CardName(card);
    jacks += card == CardByName("sJ");
  }
  EXPECT_GT(jacks, Tries * 65 / 100);
  EXPECT_LT(jacks, Tries * 92 / 100);
}

// The declarer ruffs second holding two trumps with more trumps out: no raise to a trump he lacks.
TEST_F(Blind, ARuffSecondIsRaisedOnlyToATrumpHeld) {
  SeatAll<tOru1>();
  D.NewGame();
  const auto f = Fragment("h7 h9 cA cK cQ cJ dA dK dQ dJ", SixHearts, Declarer, 0, Hand("s7 s8"));
  f->SetPlayedTricks(0, {});
  const iCard card = f->PlayBlind(PackedTrick({"sA"}));
  EXPECT_TRUE(card == CardByName("h7") || card == CardByName("h9")) << CardName(card);
}

// Real deals played by "Студент" at every seat, suit and no-trump contracts with both defenders
// whisting closed: every card is legal, and at every hidden-hand turn the true hands never hold a
// card their hard exclusions deny. ZEN_BLIND_DEALS sets the number of deals (5000 for the full run).
TEST_F(Blind, TheTrueLayoutKeepsTheHardExclusions) {
  SeatAll<tOru1>();
  D.NewGame();
  int deals = 6;
  if (const char* text = std::getenv("ZEN_BLIND_DEALS")) deals = std::max(1, std::atoi(text));
  int checked = 0;
  for (int index = 0; index < deals; ++index) {
    SCOPED_TRACE(index);
    const auto hands = tCustomRandomizer().DealByNumber(tDealNumber(index * 7919 + 3) * 5 + index % 5);
    D.PendingFirstHand = piEast;
    D.SetStage(dsDeal);
    D.Recorder->Clear();
    Deal(hands[0], hands[1], hands[2]);
    const tPlayerNumber declarer = tPlayerNumber(index % 3 + 1);
    int longest = 0;
    for (int suit = 1; suit < 4; ++suit)
      if (SuitLength(hands[declarer - 1], suit) > SuitLength(hands[declarer - 1], longest)) longest = suit;
    const tBidCode contract = index % 2 ? SixNoTrump : MakeContract(longest, 6);
    for (tPlayerNumber n = 1; n <= 3; ++n) Bids({n == declarer ? bcSixSpades : bcPass});
    DiscardTheWidowAndName(contract);
    while (D.Stage == dsWhisting) Bids({waWhist});
    ASSERT_EQ(D.Stage, dsPlay);
    while (D.Stage == dsPlay) {
      tOruPlayer& point = dynamic_cast<tOruPlayer&>(D.PointPlayer());
      tOruDistributor position = point.GatherPosition();
      if (position.ChooseFragment(D.CurrentTrick()) == pfHiddenHands) {
        tOruPlayBlind f(point);
        position.SetupBlind(f);
        f.SetPlayedTricks(position.TrickCount, position.Tricks);
        f.ReadPosition(D.CurrentTrick());
        EXPECT_EQ(f.HardExcl[1] & point.NextPlayer().Hand(), 0u);
        EXPECT_EQ(f.HardExcl[2] & point.PrevPlayer().Hand(), 0u);
        ++checked;
      }
      const iCard card = point.Turn();
      ASSERT_TRUE(D.PlayCard(card)) << CardName(card) << ": " << D.Referee->Message;
      AfterTurn(D);
    }
  }
  EXPECT_GT(checked, deals * 20);
}

}  // namespace
