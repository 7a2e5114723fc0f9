#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "oru_desk.h"

namespace {

TEST(ClaimTests, SuitRuns) {
  struct {
    const char* Mine;
    const char* Theirs;
    bool Runs;
  } cases[] = {
      {"sA sK", "sQ sJ", true},         {"sA s7", "sK", true},      // one round: the ace wins it
      {"sK s7", "sA", false},           {"sA sQ", "sK sJ", false},  // the king takes the second round
      {"sA sK s7", "sQ sJ s10", false}, {"", "sA", true},          {"sA", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Mine) + " / " + c.Theirs);
    EXPECT_EQ(SuitRuns(Hand(c.Mine), Hand(c.Theirs), 0), c.Runs);
  }
}

TEST(ClaimTests, AllSuitsRunAndAllHigher) {
  struct {
    const char* Own;
    const char* Others;
    int Trump;
    bool Run, Higher;
  } cases[] = {
      {"sA sK hA cA", "s7 s8 h7 c7 d7", 0, true, true},
      {"sA hA", "s7 s8 h7", 0, false, true},       // two trumps against one
      {"sA hA", "s7 s8 h7", NoTrump, true, true},  // without trumps the count does not matter
      {"sA sK h8", "s7 hK", 0, false, false},
      {"sK s9", "s10", NoTrump, true, false},  // the king runs, but the nine is not above
      {"", "sA", NoTrump, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Own) + " / " + c.Others);
    EXPECT_EQ(AllSuitsRun(Hand(c.Own), Hand(c.Others), c.Trump), c.Run);
    EXPECT_EQ(OwnCardsAllHigher(Hand(c.Own), Hand(c.Others)), c.Higher);
  }
}

TEST(ClaimTests, SecondHandCheck) {
  struct {
    const char* Name;
    const char* Declarer;
    const char* Next;
    const char* Leader;
    const char* Led;
    int Trump;
    bool Holds;
  } cases[] = {
      {"the ace and king over everything", "sA sK", "s7", "s8", "s9", 3, true},
      {"the next player's king over the queen", "sA sQ", "sK", "s7", "s8", 3, false},
      {"a cheap winner over the next player", "sA sJ", "s8", "s7", "s9", 3, true},
      {"ruffs and no overruff", "hA hK", "s7 h7", "h8", "s9", 3, true},
      {"the next player overruffs", "h7 h8", "hA", "c7", "s9", 3, false},
      {"void without trumps", "cA", "s7", "s8", "s9", NoTrump, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(SecondHandCheck(Hand(c.Declarer), Hand(c.Next), Hand(c.Leader), CardByName(c.Led), c.Trump),
              c.Holds);
  }
}

// Counts the reads of hidden hands, by reader, owner and reason.
class tReadLog {
 public:
  tReadLog() {
    WatchHiddenReads([this](const tPlayer& reader, const tPlayer& owner, tHiddenRead why) {
      ++Reads[{reader.Number, owner.Number, why}];
    });
  }
  ~tReadLog() { WatchHiddenReads(nullptr); }
  int Total() const {
    int total = 0;
    for (const auto& [key, count] : Reads) total += count;
    return total;
  }
  std::map<std::tuple<int, int, tHiddenRead>, int> Reads;
};

// Player 1 (E, a computer) declares; the person sits at S, so claims are allowed.
class Claims : public OruDesk {
 protected:
  void SetUp() override {
    OruDesk::SetUp();
    D.AllowBelieving = true;
  }
  void SixSpades(tCardSet first, tCardSet second, tCardSet third) {
    Deal(first, second, third);
    Bids({bcSixSpades, bcPass, bcPass});
    DiscardTheWidowAndName(bcSixSpades);
    Bids({waWhist, waWhist});
    ASSERT_EQ(D.Stage, dsPlay);
  }
  bool Claimed(tPlayerNumber number, int tricks) const {
    return D.ClaimPlayer == number && D.ClaimTricks == tricks;
  }
};

const tCardSet Tops = Hand("sA sK sQ sJ s10 hA hK hQ dA cA");
const tCardSet Low = Hand("s7 s8 s9 h7 h8 h9 c7 c8 c9 c10");
const tCardSet Middle = Hand("cJ cQ cK d7 d8 d9 d10 dJ dQ dK");

TEST_F(Claims, TheDeclarerWhoseSuitsAllRunClaimsTheRest) {
  SixSpades(Tops, Low, Middle);
  tReadLog log;
  Oru(1).Turn();
  EXPECT_TRUE(Claimed(1, 10));
  EXPECT_EQ(log.Total(), 2);
  EXPECT_EQ((log.Reads[{1, 2, hrClaimOffer}]), 1);
  EXPECT_EQ((log.Reads[{1, 3, hrClaimOffer}]), 1);
}

TEST_F(Claims, ADefenderNeverClaimsAndReadsNoHiddenHand) {
  SixSpades(Middle, Low, Tops);  // the top cards with player 3 (W), a defender
  for (const char* card : {"cJ", "c7", "cA"}) ASSERT_TRUE(PlayNamed(D, card));
  ASSERT_EQ(&D.PointPlayer(), &D.Player(3));  // to lead, with every suit running
  tReadLog log;
  Oru(3).Turn();
  EXPECT_EQ(D.ClaimPlayer, 0);
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(Claims, NoClaimWithFewerThanTwoTricksToPlay) {
  SixSpades(Tops, Low, Middle);
  D.AllowBelieving = false;
  // The trumps first, so that the tops win every trick.
  for (const char* lead : {"sA", "sK", "sQ", "sJ", "s10", "hA", "hK", "hQ"}) {
    ASSERT_TRUE(PlayNamed(D, lead));
    PlayTurn();
    PlayTurn();
  }
  D.AllowBelieving = true;
  ASSERT_EQ(&D.PointPlayer(), &D.Player(1));
  Oru(1).Turn();
  EXPECT_TRUE(Claimed(1, 10));  // two tricks left
  D.ClaimPlayer = 0;
  ASSERT_TRUE(PlayNamed(D, "dA"));
  PlayTurn();
  PlayTurn();
  ASSERT_EQ(D.Recorder->PlayedCardCount(), 9);
  Oru(1).Turn();
  EXPECT_EQ(D.ClaimPlayer, 0);
}

TEST_F(Claims, AShownDeclarerHandOpensNoOtherHand) {
  SixSpades(Tops, Low, Middle);
  PlayTurn();  // the declarer leads and announces its claim: its hand lies open
  ASSERT_TRUE(Claimed(1, 10));
  ASSERT_TRUE(D.Player(1).Place->IsOpenHand());
  tOruDistributor defender = Oru(2).GatherPosition();
  EXPECT_TRUE(defender.DeclarerOpen);
  EXPECT_FALSE(defender.AllClosed);
  EXPECT_EQ(defender.PrevHand, Tops);  // player 2's previous: the declarer, shown
  EXPECT_EQ(defender.NextHand, 0u);    // its partner: nothing played yet
  EXPECT_EQ(defender.OwnHand, Low);
  PlayTurn();
  PlayTurn();
  // The declarer sees of the defenders only the trick they played.
  const tPackedTrick first = D.GetTrick(0);
  const tCardSet trick =
      CardBit(iCard(first >> 8)) | CardBit(iCard(first >> 16)) | CardBit(iCard(first >> 24));
  tOruDistributor declarer = Oru(1).GatherPosition();
  EXPECT_EQ(declarer.NextHand, D.Player(2).CardSet & trick);
  EXPECT_EQ(declarer.PrevHand, D.Player(3).CardSet & trick);
  EXPECT_EQ(CardCount(declarer.NextHand | declarer.PrevHand), 2);
  EXPECT_EQ(declarer.TrickCount, 1);
}

TEST_F(Claims, AnAllPassWidowCountsAgainstAClaimUnlessFaceUp) {
  struct {
    const char* Name;
    tCardSet First, Second, Third;  // the widow is the rest
    bool Claims;
  } cases[] = {
      {"the widow holds nothing above", Tops, Low, Middle, true},
      {"the widow holds s10 over s9", Hand("sA sK sQ sJ s9 hA hK hQ dA cA"),
       Hand("s7 s8 h7 h8 h9 c7 c8 c9 c10 cJ"), Hand("cQ cK d7 d8 d9 d10 dJ dQ dK h10"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D.SetStage(dsDeal);
    D.Recorder->Clear();
    Deal(c.First, c.Second, c.Third);
    Bids({bcPass, bcPass, bcPass});
    ASSERT_EQ(D.Stage, dsPlay);
    ASSERT_EQ(&D.PointPlayer(), &D.Player(1));
    Oru(1).Turn();
    EXPECT_EQ(Claimed(1, 10), c.Claims);
  }
}

TEST_F(Claims, AMisereDeclarerWhoCannotTakeATrickSaysSoAfterTheFirst) {
  Deal(Hand("s7 s8 s9 c7 c8 c9 d7 d8 h7 h8"), Hand("s10 sJ sQ c10 cJ cQ d9 d10 h9 h10"),
       Hand("sK sA cK cA dJ dQ dK hJ hQ hK"));
  Bids({bcMisere, bcPass, bcPass});
  DiscardTheWidowAndName(bcMisere);
  ASSERT_EQ(D.Stage, dsPlay);
  Oru(1).Turn();
  EXPECT_EQ(D.ClaimPlayer, 0);  // nothing is searched before the first trick
  for (int card = 0; card < 3; ++card) PlayTurn();
  while (&D.PointPlayer() != &D.Player(1)) PlayTurn();
  tReadLog log;
  Oru(1).Turn();
  EXPECT_TRUE(Claimed(1, 0));
  EXPECT_EQ((log.Reads[{1, 2, hrClaimOffer}]), 1);
  EXPECT_EQ((log.Reads[{1, 3, hrClaimOffer}]), 1);
}

TEST_F(Claims, AcceptedWhenTheSearchReachesTheClaim) {
  SixSpades(Hand("sA sK sQ sJ s10 s9 hA hK c7 d7"), Hand("s7 s8 c8 c9 c10 cJ d8 d9 d10 h7"),
            Hand("cQ cK cA dJ dQ dK dA h8 h9 h10"));
  // The five top trumps. The declarer keeps s9 hA hK c7 d7 against cJ d8 d9 d10 h7 and
  // cQ cK cA dK dA: three more tricks.
  for (const char* card :
       {"sA", "s7", "h8", "sK", "s8", "h9", "sQ", "c8", "h10", "sJ", "c9", "dJ", "s10", "c10", "dQ"})
    ASSERT_TRUE(PlayNamed(D, card)) << card;
  ASSERT_EQ(D.Player(1).TricksWon(), 5);
  tReadLog log;
  EXPECT_TRUE(Oru(2).AcceptClaim(D.Player(1), 8));
  EXPECT_FALSE(Oru(2).AcceptClaim(D.Player(1), 9));
  EXPECT_EQ((log.Reads[{2, 1, hrClaimAnswer}]), 2);
  EXPECT_FALSE(Oru(1).AcceptClaim(D.Player(2), 7));  // a defender claims the declarer takes 7: too few
  EXPECT_TRUE(Oru(1).AcceptClaim(D.Player(2), 9));
}

}  // namespace
