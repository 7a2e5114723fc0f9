/*
 * These tests drive a desk through its public calls and check the state it leaves: who sits where,
 * which cards a place and its player hold, and which parts are reported changed. Others go through
 * the stages of a deal, the legal cards, the tricks, the settings and the score text. Most start
 * from the Desk fixture, which gives each test a new tTestDesk, put a known position on it and log
 * moves by setting the stage and the point first. The last tests swap in a recorder that offers a
 * logged code and check what a player decides with and without it.
 */
#include "engine/mDesk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "desk_doubles.h"
#include "engine/mSystem.h"

namespace {

// Builds a set from card names such as "sA"; a name given twice still counts as one card.
tCardSet Cards(std::initializer_list<const char*> names) {
  tCardSet set = 0;
  for (const char* name : names) set |= CardBit(CardByName(name));
  return set;
}

class Desk : public testing::Test {
 protected:
  tTestDesk D;
  // Deals known hands: E, S, W and the widow at N, as a new deal lays them out.
  void Deal(tCardSet east, tCardSet south, tCardSet west) {
    // N has to take the whole deck first, which clears the earlier position. Each hand then takes
    // its cards from there, and what no hand asks for stays at N as the widow. Were N served last,
    // it would empty the hands again.
    D.GetPlace(piNorth).TakeCards(AllCards);
    D.EastPlace().TakeCards(east);
    D.SouthPlace().TakeCards(south);
    D.WestPlace().TakeCards(west);
  }
};

// Players 1, 2 and 3 are numbered round the table from the first hand, S; the widow holder at N is
// player 0. The table top is a place without a player.
TEST_F(Desk, ConstructionSeatsThePlayersAndGivesEveryCardToTheWidowHolder) {
  EXPECT_EQ(D.Player(0).Place->Index, piNorth);
  EXPECT_EQ(D.Player(1).Place->Index, piSouth);
  EXPECT_EQ(D.Player(2).Place->Index, piWest);
  EXPECT_EQ(D.Player(3).Place->Index, piEast);
  EXPECT_EQ(D.GetPlace(piNorth).CardSet, AllCards);
  EXPECT_EQ(D.Player(0).CardSet, AllCards);
  EXPECT_TRUE(D.SouthPlayer().Interactive);
  EXPECT_FALSE(D.EastPlayer().Interactive);
  EXPECT_EQ(D.GetPlace(piDeskTop).Player(), nullptr);
  EXPECT_EQ(D.GetFirstHand(), piSouth);
}

TEST_F(Desk, NextPlaceSkipsTheWidowHoldersPlace) {
  EXPECT_EQ(D.NextPlace(piWest), piEast);  // N holds the widow
  EXPECT_EQ(D.NextPlace(piEast), piSouth);
  // Moving the first hand renumbers the three players in the order NextPlace gives: W, E, S become
  // 1, 2, 3.
  D.SetFirstHand(piWest);
  EXPECT_EQ(D.Player(1).Place->Index, piWest);
  EXPECT_EQ(D.Player(2).Place->Index, piEast);
  EXPECT_EQ(D.Player(3).Place->Index, piSouth);
  D.SetFirstHand(7);  // outside 1..3 counts as E
  EXPECT_EQ(D.GetFirstHand(), piEast);
}

// A card has both a place and an owner. They change together when it goes to a player's place, but
// they part when it is played to the table, where the owner must survive so that the trick can be
// credited.
TEST_F(Desk, CardsMoveBetweenPlacesAndOwners) {
  tCard& card = *D.Cards[CardByName("hA")];
  card.SetPosition(10, 20);
  card.MoveTo(piNorth);  // where it lies: only hidden
  EXPECT_FALSE(card.Visible);
  EXPECT_EQ(card.PlaceIndex, piNorth);
  card.MoveTo(piEast);
  EXPECT_EQ(card.Owner, D.EastPlayer().Number);
  EXPECT_TRUE(D.EastPlace().CardSet & CardBit(card.Code));
  EXPECT_FALSE(D.GetPlace(piNorth).CardSet & CardBit(card.Code));
  card.MoveTo(piDeskTop);  // no player there: the owner stays
  EXPECT_EQ(card.Owner, D.EastPlayer().Number);
  EXPECT_TRUE(D.EastPlayer().CardSet & CardBit(card.Code));
  card.SetOwner(D.SouthPlayer().Number);  // a new owner takes it to its place
  EXPECT_EQ(card.PlaceIndex, piSouth);
  D.Reports.clear();
  // Giving a card to the owner it already has must not mark anything as changed.
  card.SetOwner(D.SouthPlayer().Number);
  EXPECT_TRUE(D.Reports.empty());
  // CardAt counts from the highest card code down, in the same way as NthHighestCard.
  EXPECT_EQ(&D.SouthPlace().CardAt(0), D.Cards[NthHighestCard(D.SouthPlace().CardSet, 0)].get());
}

TEST_F(Desk, ChangesAreReportedWhenTheOutermostUpdateEnds) {
  D.ReportChanges(false);  // what construction left marked
  D.Reports.clear();
  D.BeginUpdate();
  // Both cards come from N, so N and its player change along with the two receivers, while S stays
  // out of the reports. The three empty strings are the players, whose idents are blank here.
  D.Cards[0]->MoveTo(piWest);
  D.Cards[1]->MoveTo(piEast);
  EXPECT_TRUE(D.Reports.empty());
  D.EndUpdate();
  // Places first in index order, then players by number.
  EXPECT_EQ(D.Reports, (std::vector<std::string>{"N", "E", "W", "", "", ""}));
  D.EndUpdate();  // unbalanced: ignored
  EXPECT_EQ(D.UpdateDepth, 0);
}

TEST_F(Desk, SeatingAPlayerGivesItTheNumberOfTheOneItReplaces) {
  // Counts the living objects through a reference to the test's variable, so the count can still
  // be read after the player is gone.
  struct tCounted : tPlayer {
    tCounted(tCardDesk& d, int& alive) : tPlayer(d), Alive(alive) { ++Alive; }
    ~tCounted() override { --Alive; }
    int& Alive;
  };
  int alive = 0;
  D.WestPlace().SetPlayer(std::make_unique<tCounted>(D, alive));
  ASSERT_EQ(D.WestPlayer().Number, 2);
  D.WestPlace().SetPlayer(std::make_unique<tPlayer>(D));
  // The desk owns its players: seating another one destroys the one before, and the number 2
  // passes on to the newcomer, both in its own field and in the desk's lookup.
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(D.WestPlayer().Number, 2);
  EXPECT_EQ(&D.Player(2), &D.WestPlayer());
}

// A place of the companion library's: it tells itself apart in the reports and when it is freed.
struct tOwnPlace : tPlace {
  tOwnPlace(tCardDesk& desk, tPlaceIndex index, int& alive) : tPlace(desk, index), Alive(alive) {
    // Gives S the ident "S'", which no ordinary place has, so the reports show which object was
    // asked.
    Ident = std::string(PlaceNames[index]) + "'";
    ++Alive;
  }
  ~tOwnPlace() override { --Alive; }
  int& Alive;
};

TEST_F(Desk, APlaceSetAtItsIndexTakesOverTheSeatTheCardsAndTheScore) {
  Deal(Cards({"sA", "sK"}), Cards({"hA", "h7"}), Cards({"c7"}));
  tPlayer& south = D.SouthPlayer();
  D.SouthPlace().ScoreColumns = {"10.", "2", "", "4"};
  int alive = 0;
  // The first exchange puts a counted place on the desk, so that the second one can show that the
  // replaced place is destroyed.
  D.SetPlaceAt(piSouth, std::make_unique<tOwnPlace>(D, piSouth, alive));
  ASSERT_EQ(alive, 1);
  D.Reports.clear();
  auto second = std::make_unique<tOwnPlace>(D, piSouth, alive);
  // Taken before the move, since the unique_ptr is empty afterwards.
  const tPlace* stored = second.get();
  D.SetPlaceAt(piSouth, std::move(second));
  EXPECT_EQ(alive, 1);  // the place it replaced is freed
  EXPECT_EQ(&D.SouthPlace(), stored);
  EXPECT_EQ(D.SouthPlace().CardSet, Cards({"hA", "h7"}));
  EXPECT_EQ(D.SouthPlace().Player(), &south);
  // The link between player and place runs both ways; the player must point to the new place, or
  // it would keep referring to the destroyed one.
  EXPECT_EQ(south.Place, stored);
  EXPECT_EQ(&D.Player(south.Number), &south);
  EXPECT_EQ(D.SouthPlace().ScoreColumns, (std::array<std::string, 4>{"10.", "2", "", "4"}));
  EXPECT_EQ(D.GetPlace(piEast).CardSet, Cards({"sA", "sK"}));
  // Every part is reported, the new place in its turn.
  EXPECT_EQ(std::count(D.Reports.begin(), D.Reports.end(), "S'"), 1);
  EXPECT_EQ(D.Reports.size(), 6u + 4u + 3u);
}

TEST_F(Desk, APlaceForAnotherIndexDeskOrWithItsOwnPlayerIsRefused) {
  tTestDesk other;
  tPlace* const before = &D.WestPlace();
  tPlayer* const west = &D.WestPlayer();
  tPlayer* const widowHolder = &D.Player(0);
  {
    // Seating a player at a place not yet stored takes the number 0 of the desk: put back below.
    auto seated = std::make_unique<tPlace>(D, piWest);
    seated->SetPlayer(std::make_unique<tPlayer>(D));
    // Each row breaks one condition: no place at all, an index that differs from the place's own,
    // an index out of range, a place made for another desk, a place that already has a player.
    struct {
      const char* name;
      int index;
      std::unique_ptr<tPlace> place;
    } cases[] = {
        {"none", piWest, nullptr},
        {"another index", piWest, std::make_unique<tPlace>(D, piEast)},
        {"an index past the places", PlaceCount, std::make_unique<tPlace>(D, piWest)},
        {"another desk", piWest, std::make_unique<tPlace>(other, piWest)},
        {"its own player", piWest, std::move(seated)},
    };
    // The rows are taken by non-const reference because each place is moved into the call.
    for (auto& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_THROW(D.SetPlaceAt(c.index, std::move(c.place)), std::invalid_argument);
      // A refused call must leave both the place and its player as they were.
      EXPECT_EQ(&D.WestPlace(), before);
      EXPECT_EQ(&D.WestPlayer(), west);
    }
  }
  // The block has ended, so the rows are gone by the time entry 0 gets its saved player back.
  D.Players[0] = widowHolder;
  // The engine's desk has no menu: nothing is made.
  EXPECT_EQ(D.AddMenuItem(nullptr, "Пункт", [](tMenuItem&) {}), nullptr);
}

// With two kinds the valid entries are 0 and 1, so both -1 and 2 lead to "last". The name of the
// kind becomes the player's Ident, and the final argument decides whether the player is
// interactive.
TEST(PlayerList, EntriesOutsideTheRosterMeanTheLastOne) {
  tPlayerList list;
  list.AddPlayerKind("first", [](tCardDesk& d) { return std::make_unique<tPlayer>(d); });
  list.AddPlayerKind("last", [](tCardDesk& d) { return std::make_unique<tPlayer>(d); });
  tTestDesk desk;
  EXPECT_EQ(list.CreatePlayer(-1, desk, false)->Ident, "last");
  EXPECT_EQ(list.CreatePlayer(2, desk, false)->Ident, "last");
  auto first = list.CreatePlayer(0, desk, true);
  EXPECT_EQ(first->Ident, "first");
  EXPECT_TRUE(first->Interactive);
}

TEST_F(Desk, LegalCardsFollowSuitThenTrumpThenAnything) {
  // In the contract codes used here 0x14 makes hearts trump and 0x15 has no trump suit. A null
  // Lead leaves the table empty.
  struct tCase {
    const char* Name;
    tBidCode Contract;
    const char* Lead;
    tCardSet Hand, Legal;
  } cases[] = {
      {"follows the led suit", 0x14, "s8", Cards({"s7", "sA", "h9", "c8"}), Cards({"s7", "sA"})},
      {"void in the suit trumps", 0x14, "d8", Cards({"s7", "h9", "hK", "c8"}), Cards({"h9", "hK"})},
      {"void in suit and trump: any card", 0x14, "d8", Cards({"s7", "c8"}), Cards({"s7", "c8"})},
      {"no trump: any card when void", 0x15, "d8", Cards({"s7", "hK"}), Cards({"s7", "hK"})},
      {"nothing led: the whole hand", 0x14, nullptr, Cards({"s7", "hK"}), Cards({"s7", "hK"})},
  };
  for (const tCase& c : cases) {
    D.TestRecorder().Clear();
    // The contract has to be logged during the auction with the point on S, because the recorder
    // stores the current stage and player; the stage is switched to play only afterwards.
    D.Stage = dsAuction;
    D.SetPoint(piSouth);
    D.Recorder->LogMove(c.Contract);
    D.Stage = dsPlay;
    D.TestReferee().Leader = piWest;
    tCardSet west = c.Lead ? CardBit(CardByName(c.Lead)) : 0;
    Deal(Cards({"cA"}) & ~c.Hand, c.Hand, west);
    // The led card was dealt to W first, so when it reaches the table it still belongs to W, the
    // place set as leader.
    if (c.Lead) D.Cards[CardByName(c.Lead)]->MoveTo(piDeskTop);
    EXPECT_EQ(D.SouthPlayer().LegalCards(), c.Legal) << c.Name;
  }
}

TEST_F(Desk, TricksOnTheTable) {
  D.TestReferee().Leader = piWest;
  Deal(Cards({"s8", "sK"}), Cards({"sA", "h7"}), Cards({"s7", "c7"}));
  D.Stage = dsPlay;
  EXPECT_EQ(D.LeadCard(), NoCard);
  // One byte per card, with 0xFF for an empty slot, so an empty trick has all its bits set.
  EXPECT_EQ(D.CurrentTrick(), 0xFFFFFFFFu);
  D.Cards[CardByName("s7")]->MoveTo(piDeskTop);  // W leads, then E (W's next), then S
  D.Cards[CardByName("s8")]->MoveTo(piDeskTop);
  EXPECT_EQ(D.LeadCard(), CardByName("s7"));
  EXPECT_FALSE(D.IsTrickComplete());
  D.Cards[CardByName("sA")]->MoveTo(piDeskTop);
  EXPECT_TRUE(D.IsTrickComplete());
  // The low byte is 0xFF because no widow card lies on the table; the bytes above it follow the
  // order of play from the leader: W, E, S. With codes 0, 1 and 7 for s7, s8 and sA the value is
  // 0x070100FF.
  EXPECT_EQ(D.CurrentTrick(), 0xFFu | CardByName("s7") << 8 | CardByName("s8") << 16 |
                                  static_cast<tPackedTrick>(CardByName("sA")) << 24);
  EXPECT_EQ(D.TrickWinner(), &D.SouthPlayer());
  // A widow card on the table leads the trick (all-pass).
  D.Cards[CardByName("d7")]->MoveTo(piDeskTop);
  EXPECT_EQ(D.LeadCard(), CardByName("d7"));
  EXPECT_TRUE(D.IsTrickComplete());
}

TEST_F(Desk, StagesMoveForwardOneAtATime) {
  // Assigning Stage directly runs no hooks; SetStage does the stepping that is tested here.
  D.Stage = dsContract;
  D.StagesEntered.clear();
  // Going from the contract to play passes through whisting, so there are two steps. The desk's
  // hook is given the target both times, while the referee sees the stage actually reached.
  D.SetStage(dsPlay);
  EXPECT_EQ(D.StagesEntered, (std::vector<tDeskStage>{dsPlay, dsPlay}));  // the target, once per step
  EXPECT_EQ(D.TestReferee().Entered, (std::vector<tDeskStage>{dsWhisting, dsPlay}));
  D.StagesEntered.clear();
  D.SetStage(dsDiscard);  // back: direct, no hook
  EXPECT_TRUE(D.StagesEntered.empty());
  EXPECT_EQ(D.Stage, dsDiscard);
  D.SetStage(dsEndOfGame);  // to the end at once
  EXPECT_EQ(D.StagesEntered, (std::vector<tDeskStage>{dsEndOfGame}));
}

TEST_F(Desk, PlayersHearTheStagesTheyCareAbout) {
  struct tListener : tPlayer {
    using tPlayer::tPlayer;
    // Points to a vector in the test, because the desk takes ownership of the listener.
    std::vector<std::string>* Heard = nullptr;
    void BiddingStarted() override { Heard->push_back("bidding"); }
    void WhistingStarted() override { Heard->push_back("whisting"); }
    void PlayStarted() override { Heard->push_back("play"); }
    void DealEnded() override { Heard->push_back("end"); }
  };
  std::vector<std::string> heard;
  auto listener = std::make_unique<tListener>(D);
  listener->Heard = &heard;
  D.WestPlace().SetPlayer(std::move(listener));
  D.Stage = dsContract;
  D.ClaimPlayer = 2;
  // Whisting and play lie on the way to the end of the deal, so their calls come too. The bidding
  // lies behind the starting stage and is not heard.
  D.SetStage(dsEndOfDeal);
  EXPECT_EQ(heard, (std::vector<std::string>{"whisting", "play", "end"}));
  EXPECT_EQ(D.ClaimPlayer, 0);  // a claim is dropped on every stage but the end of the deal
}

TEST_F(Desk, WhistingFallsBackWhenTheAnswerIsRefused) {
  // Accepts only the half whist and the whist, so that a pass is refused.
  struct tStrictReferee : tOpenReferee {
    using tOpenReferee::tOpenReferee;
    bool IsWhistAllowed(tWhistAnswer answer) override {
      bool ok = answer == waHalf || answer == waWhist;
      Message = ok ? "" : "Invalid Whisting";
      return ok;
    }
  };
  D.ReplaceReferee(std::make_unique<tStrictReferee>(D));
  D.Stage = dsWhisting;
  D.SetPoint(piWest);
  // The result false tells that the given answer was refused, not that nothing happened: waHalf is
  // logged in its place.
  EXPECT_FALSE(D.MakeBid(waPass));
  ASSERT_EQ(D.TestRecorder().Moves.size(), 1u);
  EXPECT_EQ(D.TestRecorder().Moves[0].Code, waHalf);
  EXPECT_TRUE(D.MakeBid(waWhist));
  D.Stage = dsPlay;
  EXPECT_FALSE(D.MakeBid(waWhist));  // no bids once play has begun
}

TEST_F(Desk, ContractRefusalText) {
  // An empty contract set refuses any contract, so the call must produce its message. In 0x21 the
  // high digit 2 stands for level 7 and the low digit 1 for spades.
  struct tNoContracts : tOpenReferee {
    using tOpenReferee::tOpenReferee;
    tBidSet GetContractSet() override { return {}; }
  };
  D.ReplaceReferee(std::make_unique<tNoContracts>(D));
  EXPECT_FALSE(D.Referee->ContractAllowed(0x21));
  EXPECT_EQ(D.Referee->Message, "Contract 7 пик not allowed now");
}

TEST_F(Desk, GameGoesOnWhileThePoolIsBelowItsLimit) {
  // A pool counts with its last entry, so "4.20." is worth 20 and the sum is 10 + 20 + 29 = 59.
  // That is below 60 for three players but past 40 for two.
  D.GameKind = gkPoolLimit;
  D.GameLimit = 20;
  D.WestPlace().ScoreColumns[0] = "10";
  D.SouthPlace().ScoreColumns[0] = "4.20.";
  D.EastPlace().ScoreColumns[0] = "29";
  tCardSet e, s, w;
  std::string ident;
  EXPECT_TRUE(D.GetNextDeal(e, s, w, ident));  // 59 < 3 * 20
  // The three hands take 30 cards; the other two are the widow.
  EXPECT_EQ(CardCount(e | s | w), 30);
  EXPECT_EQ(ident.front(), '"');
  EXPECT_NE(ident.find(std::to_string(D.GetDealNumber())), std::string::npos);

  // The table of classes is shared by all desks, so the old entry is kept and put back as soon as
  // SetGusarik has used the replacement.
  auto saved = DeskClasses().GusarikReferee;
  DeskClasses().GusarikReferee = [](tCardDesk& d) -> std::unique_ptr<tReferee> {
    return std::make_unique<tOpenReferee>(d);
  };
  D.SetGusarik(true);
  DeskClasses().GusarikReferee = saved;
  ASSERT_TRUE(D.GetGusarik());
  EXPECT_FALSE(D.GetNextDeal(e, s, w, ident));  // 59 >= 2 * 20
  // A raised finish flag also ends the game in a tournament of fixed length.
  D.FinishFlag = 1;
  D.GameKind = gkTournamentFixed;
  EXPECT_FALSE(D.GetNextDeal(e, s, w, ident));
}

// Three pools of a limit near the 32-bit bound, and the three pools written, are summed whole.
TEST_F(Desk, APoolLimitNearThe32BitBoundIsNotReachedEarly) {
  // Three times 2147483647 is 6442450941, which would wrap to 2147483645 in 32 bits. The single
  // pool of 2147483646 in the first row would then seem to have reached the limit. An empty column
  // counts as 0. Rows three and four show that a sum equal to the limit ends the game.
  struct {
    int limit;
    const char *east, *south, *west;
    bool goesOn;
  } cases[] = {
      {2147483647, "2147483646", "", "", true},
      {2147483647, "2147483646", "2147483646", "2147483646", true},
      {2147483647, "2147483647", "2147483647", "2147483647", false},
      {1000, "1000", "1000", "1000", false},
  };
  D.GameKind = gkPoolLimit;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.east) + " " + c.south + " " + c.west);
    D.GameLimit = c.limit;
    D.EastPlace().ScoreColumns[0] = c.east;
    D.SouthPlace().ScoreColumns[0] = c.south;
    D.WestPlace().ScoreColumns[0] = c.west;
    tCardSet e, s, w;
    std::string ident;
    EXPECT_EQ(D.GetNextDeal(e, s, w, ident), c.goesOn);
  }
}

TEST_F(Desk, SettingsByNameAndAsText) {
  // Unknown names are passed over without an error, whereas a value that is not a number throws.
  D.SetSettingsText("GameLimit=20,JumpBid=1,NoSuchSetting=5");
  EXPECT_EQ(D.GameLimit, 20);
  EXPECT_EQ(D.JumpBid, jbNo);
  // The lookup ignores case: the setting is written "Penalty" in the text.
  EXPECT_TRUE(D.HasSetting("penalty"));
  EXPECT_FALSE(D.HasSetting("DealIdent"));  // text, not an integer setting
  EXPECT_TRUE(D.SetSetting("Penalty", pnWhist3));
  EXPECT_EQ(D.Penalty, pnWhist3);
  EXPECT_FALSE(D.SetSetting("Nothing", 1));
  EXPECT_EQ(GetSetting(D, "GameLimit"), 20);
  EXPECT_THROW(D.SetSettingsText("GameLimit=x"), tMessageError);

  std::string text = D.GetSettingsText();
  EXPECT_EQ(text.substr(0, text.find(',')), "ZentavelTrick=0");  // names sorted, last first
  EXPECT_NE(text.find("Penalty=2"), std::string::npos);
  // Applying the text to a new desk and reading it back must give the same text, so what is
  // written can also be read.
  tTestDesk other;
  other.SetSettingsText(text);
  EXPECT_EQ(other.GetSettingsText(), text);
}

TEST_F(Desk, ScoreColumnsKeepRunningTotals) {
  tPlayer& south = D.SouthPlayer();
  // A reference to the column itself, so the changes made by the calls below show up in it
  // directly.
  std::string& pool = D.SouthPlace().ScoreColumns[0];
  pool = "10.20";
  // Entries are running totals separated by dots, and a dot at the end closes the last one. An
  // open entry is replaced: 20 + 5 turns "10.20" into "10.25". A closed one is kept, and the new
  // total follows it: "10.20." becomes "10.20.25". Adding 0 writes nothing.
  south.AddScore(0, 5);
  EXPECT_EQ(pool, "10.25");
  pool = "10.20.";
  south.AddScore(0, 5);
  EXPECT_EQ(pool, "10.20.25");
  south.AddScore(0, 0);
  EXPECT_EQ(pool, "10.20.25");
  south.CloseScoreEntries();
  EXPECT_EQ(pool, "10.20.25.");
  pool = "10.20.25";
  D.Settled = true;
  south.CloseScoreEntries();  // a settled deal taken back: its open entry goes
  EXPECT_EQ(pool, "10.20.");

  struct tCase {
    const char* Text;
    int Value;
  } values[] = {{"", 0}, {"7.12.", 12}, {"7.12", 12}, {"5", 5}, {"3.-4", -4}};
  // The value is the last entry, whether closed or open; a minus sign belongs to its entry, and an
  // empty column is 0.
  for (auto c : values) {
    pool = c.Text;
    EXPECT_EQ(D.SouthPlace().ColumnValue(scPool), c.Value) << c.Text;
  }
  D.GameKind = gkPoolLimit;
  D.GameLimit = 12;
  D.GameStyle = gySochi;
  pool = "7.12.";
  // The pool has reached the limit of 12, which this style marks with ">>"; under gyLeningrad the
  // text stays plain.
  EXPECT_EQ(D.SouthPlace().ColumnText(0), "7.12.>>");
  D.GameStyle = gyLeningrad;
  EXPECT_EQ(D.SouthPlace().ColumnText(0), "7.12.");
}

TEST_F(Desk, ScoreSheetTextRoundTrips) {
  D.EastPlace().ScoreColumns = {"1.2.", "", "3", "4"};
  D.WestPlace().ScoreColumns[3] = "9";
  std::string sheet = D.GetScoreSheet();
  // Four columns each for E, S and W, in that order, every one ended by a semicolon, which makes
  // twelve fields. S is empty, and the 9 is W's last column. Nothing is written for N.
  EXPECT_EQ(sheet, "1.2.;;3;4;;;;;;;;9;");
  tTestDesk other;
  other.SetScoreSheet(sheet);
  EXPECT_EQ(other.GetScoreSheet(), sheet);
}

TEST_F(Desk, ProgressionFactors) {
  // The A kinds grow by one per all-pass deal, n + 1, and the bounded one stops at 3. The G kinds
  // double, 2^n, with the bound at 4. Even the unbounded doubling has a ceiling: 20 deals give
  // 32768 = 2^15, not 2^20.
  struct tCase {
    iProgression Progression;
    int Factors[4];  // for 0, 1, 2 and 20 all-pass deals
  } cases[] = {{pNone, {1, 1, 1, 1}},
               {pABound, {1, 2, 3, 3}},
               {pGBound, {1, 2, 4, 4}},
               {pAUnbound, {1, 2, 3, 21}},
               {pGUnbound, {1, 2, 4, 32768}}};
  for (const tCase& c : cases) {
    D.Progression = c.Progression;
    int n[4] = {0, 1, 2, 20};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(D.Referee->ProgressionFactor(n[i]), c.Factors[i]) << c.Progression;
  }
}

TEST_F(Desk, PacingFollowsTheRunningAverage) {
  tPlayer& east = D.EastPlayer();
  // The delay is what the time already spent lacks to the updated average: 1962 - 500 = 1462. A
  // move of 8000, slower than the average of 2000, gets no delay and leaves the average alone.
  EXPECT_EQ(east.PacingDelay(500), 1462);
  EXPECT_EQ(east.PaceAverage, 1962);
  east.PaceAverage = 2000;
  EXPECT_EQ(east.PacingDelay(8000), 0);
  EXPECT_EQ(east.PaceAverage, 2000);
  EXPECT_EQ(east.PacingDelay(0), 0);
  EXPECT_EQ(D.SouthPlayer().PacingDelay(500), 0);  // the person is never paced
}

// The same set gives the same card whether the play generator holds 77 or 5, and its seed does not
// move, so PickCard can be called without disturbing the cards drawn for play.
TEST_F(Desk, PickCardIsReproducibleAndLeavesThePlayGenerator) {
  D.PlayRandomizer.Seed = 77;
  tCardSet set = Cards({"s7", "c9", "hK"});
  iCard first = D.PickCard(set).Code;
  EXPECT_EQ(D.PlayRandomizer.Seed, 77u);
  D.PlayRandomizer.Seed = 5;
  EXPECT_EQ(D.PickCard(set).Code, first);
  EXPECT_TRUE(set & CardBit(first));
}

// All 32 cards start at N, so the three hands tie at none and S, player 1, is served. s8 follows
// to S although W and E are still empty.
TEST_F(Desk, CardsDealtByHandGoToTheHandWithFewest) {
  D.Stage = dsDeal;
  D.SetPoint(piNorth);
  EXPECT_TRUE(D.PlayCard(CardByName("s7")));
  EXPECT_EQ(D.Cards[CardByName("s7")]->PlaceIndex, piSouth);  // player 1 first on a tie
  EXPECT_TRUE(D.PlayCard(CardByName("s8")));
  EXPECT_EQ(D.Cards[CardByName("s8")]->PlaceIndex, piSouth);  // the point stays
  EXPECT_TRUE(D.PlayCard(CardByName("s7")));                  // a dealt card goes back
  EXPECT_EQ(D.Cards[CardByName("s7")]->PlaceIndex, piNorth);
}

// Roles are not set anywhere; they are worked out from the logged moves. W bid in the auction and
// is the declarer, E whisted and S passed. The point is moved before each entry because the
// recorder takes the player from it.
TEST_F(Desk, RolesAndPartners) {
  D.Stage = dsAuction;
  D.SetPoint(piWest);
  D.Recorder->LogMove(0x21);  // W (player 2) names seven spades
  D.Stage = dsWhisting;
  D.SetPoint(piEast);
  D.Recorder->LogMove(waWhist);
  D.SetPoint(piSouth);
  D.Recorder->LogMove(waPass);
  D.Stage = dsPlay;
  tPlayer &w = D.WestPlayer(), &e = D.EastPlayer(), &s = D.SouthPlayer();
  EXPECT_EQ(&D.Declarer(), &w);
  EXPECT_EQ(w.Role(), prDeclarer);
  EXPECT_EQ(e.Role(), prWhister);
  EXPECT_EQ(s.Role(), prPasser);
  EXPECT_EQ(D.Player(0).Role(), prWidowHolder);
  EXPECT_EQ(&e.Partner(), &s);
  EXPECT_EQ(&s.Partner(), &e);
  EXPECT_EQ(&w.Partner(), &w);
  EXPECT_EQ(w.SeatFromDeclarer(), 0);
  // Seats are counted round the three players from the declarer, W = 2: E = 3 is one step on, and
  // S = 1 is two steps on, past the end of the numbering.
  EXPECT_EQ(e.SeatFromDeclarer(), 1);  // E is player 3, the declarer's next
  EXPECT_EQ(s.SeatFromDeclarer(), 2);
  EXPECT_EQ(D.Trump(), 0);
  EXPECT_TRUE(D.IsWidowContract());
}

}  // namespace

namespace {

// A recorder replaying one logged code, as a deal being replayed offers it.
class tReplayRecorder : public tListRecorder {
 public:
  using tListRecorder::tListRecorder;
  // The same code is offered to whichever decision asks next, so a test sets it before each call.
  // 0 means that nothing is recorded.
  int Next = 0;
  tCardSet NextDiscard = 0;
  int NextLoggedCode() override { return Next; }
  tCardSet NextLoggedDiscard() override { return NextDiscard; }
};

class DefaultDecisions : public Desk {
 protected:
  void SetUp() override {
    D.ReplaceRecorder(std::make_unique<tReplayRecorder>(D));
    // The desk owns the recorder; this pointer is good for as long as the test does not replace it
    // again.
    Replay = static_cast<tReplayRecorder*>(D.Recorder.get());
  }
  tReplayRecorder* Replay = nullptr;
};

// A recorded code is followed when the referee accepts it. The open referee does so for all the
// codes set here except 0.
TEST_F(DefaultDecisions, ReplayTheRecordWhenTheRulesAllowIt) {
  tPlayer& east = D.EastPlayer();
  Replay->Next = 0x21;
  EXPECT_EQ(east.Bid(), 0x21);
  Replay->Next = 0;  // nothing recorded: the open referee refuses 0, so pass
  EXPECT_EQ(east.Bid(), bcPass);
  Replay->Next = waWhist;
  EXPECT_EQ(east.Whist(), waWhist);
  Replay->Next = 0x33;
  EXPECT_EQ(east.Contract(), 0x33);
  Replay->NextDiscard = Cards({"s7", "hA"});
  EXPECT_EQ(east.Discard(), Cards({"s7", "hA"}));
}

TEST_F(DefaultDecisions, WithoutARecordDiscardTheEndsAndPlayARandomLegalCard) {
  tPlayer& south = D.SouthPlayer();
  // Twelve cards, as a declarer holds after taking the widow, so two have to go. Next and
  // NextDiscard stay 0, which leaves the players to their own choice.
  Deal(Cards({"cA"}), Cards({"s7", "s9", "c8", "d10", "dJ", "h7", "h8", "h9", "hQ", "hK", "hA", "sK"}),
       Cards({"c7"}));
  EXPECT_EQ(south.Discard(), Cards({"s7", "hA"}));  // the lowest and the highest card code
  // Taking the two cards back to N leaves S with ten, the size of a hand in play.
  D.GetPlace(piNorth).TakeCards(Cards({"s7", "hA"}));
  EXPECT_EQ(south.Discard(), 0u);  // ten cards: nothing to discard
  D.PlayRandomizer.Seed = 1234;
  iCard card = south.Turn();
  EXPECT_TRUE(south.LegalCards() & CardBit(card));
  // With the seed put back, the same card must come out. Unlike PickCard, Turn does depend on the
  // play generator.
  D.PlayRandomizer.Seed = 1234;
  EXPECT_EQ(south.Turn(), card);  // drawn from the desk's play generator
}

}  // namespace
