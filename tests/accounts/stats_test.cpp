/*
 * Checks how a settled deal turns into statistics words and which stored records take it. The
 * first tests feed hand-made tSeatDeal figures to AccumulateDealStatistics and compare the raw
 * words or the rating. The SeatStatistics tests settle a deal on a desk, let UpdateDealStatistics
 * or CountPoolStatistics write records under the account's key, and read them back. There SeatDeal
 * supplies the figures, and the expected pool records are built by running
 * AccumulateDealStatistics over them again. The StatG_ records are kept by game, the StatP_
 * records by place in the current pool.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "account_fixture.h"
#include "support/finished_deal.h"

namespace {

using tWords = std::map<int, std::int32_t>;

// Word of a block in a StatRecord: Win 0, Tricks [t] 1 + t, Unplayed 12, Conceded 13.
constexpr int BlockWord(int block, int word) {
  // 13 head words come first, then 18 words for each block. BlockWord(2, 13) is 13 + 36 + 13 = 62,
  // the Conceded word of block 2.
  return 13 + 18 * block + word;
}
// The tally is indexed by the number of tricks itself, so zero tricks has its own word:
// TricksWord(6, 0) is 13 + 108 + 1 = 122.
constexpr int TricksWord(int block, int tricks) {
  return BlockWord(block, 1 + tricks);
}
// Indexes of head words, which stand before the blocks and so need no BlockWord. They must follow
// the order of the fields in the record's head.
constexpr int DealsStarted = 0, DealsPlayed = 1, TotalWin = 2, PoolSum = 3, MountainSum = 4, Rating = 5,
              WhistWin = 6;

// Leaving out zero words makes each comparison cover the whole record: a word the expected map
// does not name must be zero. For the same reason an expected zero must not be listed. The cast to
// a signed word lets losses such as -20 be written as they are.
tWords NonZeroWords(const StatRecord& record) {
  tWords words;
  const auto all = StatWords(record);
  for (int i = 0; i < StatWordCount; ++i)
    if (all[i]) words[i] = static_cast<std::int32_t>(all[i]);
  return words;
}

// Values holds pool, mountain, whists and deal result, in that order. The result goes to TotalWin
// and, for the declarer or in an all-pass deal, to Win of the block as well. A defender gets no
// block words, only TotalWin and WhistWin. The block does not follow from the size of the contract
// number: 36 counts in block 2 but 41 in block 6. Exactly one of the trick tally, Unplayed and
// Conceded grows when a block is used.
TEST(DealStatistics, EachKindOfDealInItsBlock) {
  struct {
    const char* Name;
    tSeatDeal Deal;
    tWords Expected;
  } cases[] = {
      {"all-pass: block 0, and no whists for anyone",
       {.Seat = 2, .DeclarerSeat = 0, .Contract = 16, .Tricks = 3, .Values = {0, 4, 5, -20}},
       {{DealsPlayed, 1}, {TotalWin, -20}, {MountainSum, 4}, {BlockWord(0, 0), -20}, {TricksWord(0, 3), 1}}},
      {"six spades made",
       {.Seat = 1, .DeclarerSeat = 1, .Contract = 17, .Tricks = 6, .Values = {2, 0, 0, 20}},
       {{DealsPlayed, 1}, {TotalWin, 20}, {PoolSum, 2}, {BlockWord(1, 0), 20}, {TricksWord(1, 6), 1}}},
      {"seven hearts: block 2",
       {.Seat = 3, .DeclarerSeat = 3, .Contract = 36, .Tricks = 8, .Values = {4, 0, 0, 40}},
       {{DealsPlayed, 1}, {TotalWin, 40}, {PoolSum, 4}, {BlockWord(2, 0), 40}, {TricksWord(2, 8), 1}}},
      {"ten without trumps: block 5",
       {.Seat = 3, .DeclarerSeat = 3, .Contract = 85, .Tricks = 10, .Values = {10, 0, 0, 100}},
       {{DealsPlayed, 1}, {TotalWin, 100}, {PoolSum, 10}, {BlockWord(5, 0), 100}, {TricksWord(5, 10), 1}}},
      {"nine without the widow: block 4",
       {.Seat = 2, .DeclarerSeat = 2, .Contract = 73, .Tricks = 9, .Values = {8, 0, 0, 80}},
       {{DealsPlayed, 1}, {TotalWin, 80}, {PoolSum, 8}, {BlockWord(4, 0), 80}, {TricksWord(4, 9), 1}}},
      {"seven without the widow: block 6",
       {.Seat = 1, .DeclarerSeat = 1, .Contract = 41, .Tricks = 7, .Values = {4, 0, 0, 40}},
       {{DealsPlayed, 1}, {TotalWin, 40}, {PoolSum, 4}, {BlockWord(6, 0), 40}, {TricksWord(6, 7), 1}}},
      {"misère made with no trick",
       {.Seat = 1, .DeclarerSeat = 1, .Contract = 64, .Tricks = 0, .Values = {10, 0, 0, 100}},
       {{DealsPlayed, 1}, {TotalWin, 100}, {PoolSum, 10}, {BlockWord(6, 0), 100}, {TricksWord(6, 0), 1}}},
      {"misère without the widow lost",
       {.Seat = 1, .DeclarerSeat = 1, .Contract = 72, .Tricks = 2, .Values = {0, 40, 0, -400}},
       {{DealsPlayed, 1},
        {TotalWin, -400},
        {MountainSum, 40},
        {BlockWord(6, 0), -400},
        {TricksWord(6, 2), 1}}},
      {"conceded with Без 3: no trick tally",
       {.Seat = 2,
        .DeclarerSeat = 2,
        .Contract = 33,
        .Tricks = 0,
        .Values = {0, 6, 0, -60},
        .DeclarerAnswer = 96},
       {{DealsPlayed, 1}, {TotalWin, -60}, {MountainSum, 6}, {BlockWord(2, 0), -60}, {BlockWord(2, 13), 1}}},
      {"settled without play",
       {.Seat = 2,
        .DeclarerSeat = 2,
        .Contract = 49,
        .Tricks = 0,
        .Values = {8, 0, 0, 80},
        .PlayBegun = false},
       {{DealsPlayed, 1}, {TotalWin, 80}, {PoolSum, 8}, {BlockWord(3, 0), 80}, {BlockWord(3, 12), 1}}},
      {"a defender's whists",
       {.Seat = 1, .DeclarerSeat = 2, .Contract = 17, .Tricks = 3, .Values = {0, 0, 4, 12}},
       {{DealsPlayed, 1}, {TotalWin, 12}, {WhistWin, 4}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Class 2 leaves the Rating word at zero, so the maps need no entry for the bits of a float.
    c.Deal.StatisticsClass = 2;  // no rating
    StatRecord record;
    AccumulateDealStatistics(record, c.Deal);
    EXPECT_EQ(NonZeroWords(record), c.Expected);
  }
}

// The figures fit a deal value of 50 * Normalized + (East + West) / 2, weighted by 1 /
// (DealsBefore + 2) but never by less than 1 / 100. Second case: 50 * -20 + 400 = -600, and (2 *
// 250 - 600) / 3 = -100 / 3. Fourth case: 250 + 400 = 650, and 0.99 * 400 + 6.5 = 402.5. Only seat
// 2 with class 3 moves the rating.
TEST(DealStatistics, TheRatingIsAMovingAverageOfTheSouthSeat) {
  struct {
    const char* Name;
    int Seat, Class, DealsBefore;
    float Before, Normalized, East, West, After;
  } cases[] = {
      {"the first deal gives half the figure", 2, 3, 0, 0, 10, 0, 0, 250},
      {"the second weighs a third", 2, 3, 1, 250, -20, 300, 500, -100.0f / 3},
      {"the 99th deal weighs a hundredth", 2, 3, 98, 100, 0, 0, 0, 99},
      {"and so do all after it", 2, 3, 150, 400, 5, 600, 200, 402.5f},
      {"another seat keeps it", 1, 3, 150, 400, 5, 600, 200, 400},
      {"a sharper deal kind keeps it", 2, 2, 150, 400, 5, 600, 200, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    StatRecord record;
    // The weight depends on the deals played before this one, so the count is set ahead of the
    // call.
    record.Head.DealsPlayed = c.DealsBefore;
    record.Head.Rating = c.Before;
    AccumulateDealStatistics(record, {.Seat = c.Seat,
                                      .Contract = 16,
                                      .StatisticsClass = c.Class,
                                      .NormalizedResult = c.Normalized,
                                      .RatingEast = c.East,
                                      .RatingWest = c.West});
    EXPECT_FLOAT_EQ(record.Head.Rating, c.After);
    // The deal is counted even where the rating stays as it was.
    EXPECT_EQ(record.Head.DealsPlayed, c.DealsBefore + 1);
  }
}

// A settled deal at a real desk, counted for the person's account at S.
class SeatStatistics : public AccountStore {
 protected:
  void SetUp() override {
    AccountStore::SetUp();
    Store().WriteString(Path("Users\\User1"), "Real Name", "Анна");
    // Indexed by seat: entry 1 comes back from SeatDeal as RatingEast and entry 3 as RatingWest.
    DealEndRatings = {0, 480, 0, 520};
  }
  // The deal kind travels in the deal number as its remainder by 5, hence 5 * 1234 + dealKind.
  // EndOfDeal comes last because it settles the deal laid before it, and the score values the
  // tests read come from that.
  void Settle(tFinishedDeal deal, tGameKind kind, iSharpness dealKind) {
    Desk.GameKind = kind;
    LayFinishedDeal(Desk, deal);
    Desk.Recorder->DealNumber = 5 * 1234 + dealKind;
    Desk.Referee->EndOfDeal();
  }
  // Empty both when the value is missing and when its bytes do not read as a record; a test that
  // must tell the two apart has to ask ValueExists.
  static std::optional<StatRecord> Record(std::string_view key, std::string_view name) {
    const std::optional<std::string> bytes = Scrambled(key, name);
    return bytes ? StatRecordOf(*bytes) : std::nullopt;
  }
  // The record that one deal alone leaves, starting from an empty one.
  static StatRecord Counted(const tSeatDeal& deal) {
    StatRecord record;
    AccumulateDealStatistics(record, deal);
    return record;
  }

  tSettingsDesk Desk;
  TZenUser Account{"User1", true};
};

TEST_F(SeatStatistics, TheStatisticsClassDecidesWhichRecordsCount) {
  struct {
    const char* Name;
    tGameKind Kind;
    iSharpness DealKind;
    bool Study, Game, Pool, Rated;
  } cases[] = {
      {"an ordinary deal", gkPoolLimit, sRandom, false, true, true, true},
      {"a sharper deal kind", gkDealCount, sSharp, false, true, true, false},
      {"a tournament deal: the pool records only", gkTournamentFixed, sUniform, false, false, true, false},
      {"a study: nothing", gkPoolLimit, sUniform, true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Records add up across calls, so the stored ones and the heads in memory are both cleared for
    // each case; with the key left in place the second case would find 6 deals instead of 3.
    Store().DeleteKey(Path("Users\\User1"));
    Account.Stats = {};
    Desk.IsStudy = c.Study;
    Settle({.Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}}, c.Kind, c.DealKind);
    for (int seat = 1; seat <= 3; ++seat) UpdateDealStatistics(Account, Desk, seat);
    const std::optional<StatRecord> game = Record("Users\\User1", "StatG_0");
    ASSERT_EQ(game.has_value(), c.Game);
    // StatG_1 takes the games of gusarik, so a deal with three active seats must not create it.
    EXPECT_FALSE(Store().ValueExists(Path("Users\\User1"), "StatG_1"));
    if (game) {
      // Counted once for each seat the account was called for, as the desk's seats are its own here.
      EXPECT_EQ(game->Head.DealsPlayed, 3);
      // The account keeps the head of its game record in memory, and it must match the stored one
      // byte for byte after an update.
      EXPECT_EQ(std::memcmp(&Account.Stats[0], &game->Head, sizeof game->Head), 0);
      EXPECT_EQ(game->Head.Rating != 0, c.Rated);
    }
    for (int seat = 1; seat <= 3; ++seat) {
      SCOPED_TRACE(seat);
      const std::optional<StatRecord> pool = Record("Users\\User1", "StatP_" + std::to_string(seat));
      ASSERT_EQ(pool.has_value(), c.Pool);
      if (!pool) continue;
      // Each of the three calls counts every seat into its own pool record.
      StatRecord expected = Counted(SeatDeal(Desk, seat));
      // Counted made the first of the three counts and this loop adds two. The deal has to be
      // accumulated again rather than multiplied, since the rating weighs each deal by the number
      // before it.
      for (int again = 1; again < 3; ++again) AccumulateDealStatistics(expected, SeatDeal(Desk, seat));
      EXPECT_EQ(NonZeroWords(*pool), NonZeroWords(expected));
    }
  }
}

TEST_F(SeatStatistics, TheSeatsFiguresGoIntoTheirPlaces) {
  Settle({.Declarer = 1, .Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}}, gkPoolLimit, sRandom);
  const int declarer = Desk.DeclarerPlace();
  for (int seat = 1; seat <= 3; ++seat) {
    SCOPED_TRACE(seat);
    const tSeatDeal deal = SeatDeal(Desk, seat);
    const tPlace& place = Desk.GetPlace(seat);
    EXPECT_EQ(deal.Contract, 17);
    EXPECT_EQ(deal.DeclarerSeat, declarer);
    EXPECT_EQ(deal.Tricks, seat == declarer ? 6 : 2);
    // This fixes the order of Values that the hand-made deals above rely on.
    EXPECT_EQ(deal.Values, (std::array<int, 4>{place.ScoreValue(skPool), place.ScoreValue(skMountain),
                                               place.ScoreValue(skWhists), place.ScoreValue(skDealResult)}));
    // A declarer who plays on answers with the contract itself; the conceded case above has 96
    // here instead.
    EXPECT_EQ(deal.DeclarerAnswer, 17);
    EXPECT_TRUE(deal.PlayBegun);
    EXPECT_EQ(deal.StatisticsClass, 3);
    EXPECT_EQ(deal.RatingEast, 480);
    EXPECT_EQ(deal.RatingWest, 520);
  }
  // Guards the loop against passing on zeros alone: a result other than 0 shows that the deal was
  // really settled.
  EXPECT_NE(SeatDeal(Desk, declarer).Values[3], 0);
}

TEST_F(SeatStatistics, AComputerAccountKeepsItsGameRecordOnly) {
  TZenPlayer robot("Робот", nullptr);
  Settle({.Contract = 16, .Tricks = {4, 3, 3}}, gkPoolLimit, sRandom);
  // One call counts the deal as played, the other as started, so both figures of the game record
  // come to 1.
  UpdateDealStatistics(robot, Desk, 1);
  CountPoolStatistics(robot, Desk);
  const std::optional<StatRecord> game = Record("Players\\Unknown", "StatG_0");
  ASSERT_TRUE(game);
  EXPECT_EQ(game->Head.DealsPlayed, 1);
  EXPECT_EQ(game->Head.DealsStarted, 1);
  // Contract 16 is an all-pass deal and so counts in block 0. The index is the seat's own number
  // of tricks, read from the desk.
  EXPECT_EQ(game->Blocks[0].Tricks[Desk.GetPlace(piEast).Player()->TricksCounted()], 1);
  // The full list of names proves that neither call wrote a StatP_ record for the computer player.
  EXPECT_EQ(Store().ValueNames(Path("Players\\Unknown")), std::vector<std::string>{"StatG_0"});
}

// The cases run in order on the same records, so each builds on the one before. Deals started in
// the game record go 5, 6, 7 and then stay at 7. The pool records go from 5 to 6, are emptied by
// the first deal of a pool and count it as 1, losing their 4 played deals; at the end of the game
// nothing moves.
TEST_F(SeatStatistics, DealStartsAreCountedAndAPoolStartsItsRecordsAgain) {
  StatRecord earlier;
  earlier.Head.DealsStarted = 5;
  earlier.Head.DealsPlayed = 4;
  for (const char* name : {"StatG_0", "StatP_1", "StatP_2", "StatP_3"})
    CipherReg().WriteCipherData("Users\\User1", name, StatRecordBytes(earlier));
  struct {
    const char* Name;
    int DealCount;
    tDeskStage Stage;
    int GameStarted, PoolStarted, PoolPlayed;
  } cases[] = {
      {"a later deal of the pool", 2, dsDeal, 6, 6, 4},
      {"the first deal of a pool", 1, dsDeal, 7, 1, 0},
      {"once the game has ended", 3, dsEndOfGame, 7, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Desk.DealCount = c.DealCount;
    Desk.Stage = c.Stage;
    Desk.Recorder->DealNumber = 5 * 77 + sUniform;
    CountPoolStatistics(Account, Desk);
    EXPECT_EQ(Record("Users\\User1", "StatG_0")->Head.DealsStarted, c.GameStarted);
    EXPECT_EQ(Account.Stats[0].DealsStarted, c.GameStarted);
    for (const char* name : {"StatP_1", "StatP_2", "StatP_3"}) {
      EXPECT_EQ(Record("Users\\User1", name)->Head.DealsStarted, c.PoolStarted) << name;
      EXPECT_EQ(Record("Users\\User1", name)->Head.DealsPlayed, c.PoolPlayed) << name;
    }
  }
}

// The game record is StatG_1 here. South keeps StatP_2, and the one opponent always goes to
// StatP_3, even when he sits East and the dummy West; StatP_1 is not written.
TEST_F(SeatStatistics, InGusarikTheDummyCountsNothingAndTheOpponentGoesToTheThirdRecord) {
  for (int dummy : {piWest, piEast}) {
    SCOPED_TRACE(dummy);
    Store().DeleteKey(Path("Users\\User1"));
    tSettingsDesk desk;
    desk.SetGusarik(true);
    desk.PendingFirstHand = dummy;
    LayFinishedDeal(desk, {.Declarer = 2, .Contract = 17, .Answers = {2, 0}, .Tricks = {7, 3, 0}});
    desk.Recorder->DealNumber = 5 * 1234 + sRandom;
    desk.Referee->EndOfDeal();
    ASSERT_TRUE(desk.GetPlace(dummy).IsDummy);
    UpdateDealStatistics(Account, desk, dummy);
    EXPECT_TRUE(Store().ValueNames(Path("Users\\User1")).empty());

    const int opponent = dummy == piWest ? piEast : piWest;
    UpdateDealStatistics(Account, desk, piSouth);
    EXPECT_EQ(Record("Users\\User1", "StatG_1")->Head.DealsPlayed, 1);
    // Account.Stats is not cleared between the two passes, so 1 in the second pass means the head
    // is set from the record and not added to.
    EXPECT_EQ(Account.Stats[1].DealsPlayed, 1);
    EXPECT_FALSE(Store().ValueExists(Path("Users\\User1"), "StatG_0"));
    EXPECT_FALSE(Store().ValueExists(Path("Users\\User1"), "StatP_1"));
    EXPECT_EQ(NonZeroWords(*Record("Users\\User1", "StatP_2")),
              NonZeroWords(Counted(SeatDeal(desk, piSouth))));
    const tWords third = NonZeroWords(*Record("Users\\User1", "StatP_3"));
    EXPECT_EQ(third, NonZeroWords(Counted(SeatDeal(desk, opponent))));
    // Makes sure the dummy's figures differ from the opponent's, as otherwise the check before
    // could not tell whose were stored.
    EXPECT_NE(third, NonZeroWords(Counted(SeatDeal(desk, dummy))));
  }
}

}  // namespace
