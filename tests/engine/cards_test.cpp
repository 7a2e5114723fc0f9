/*
 * Checks the card, trick, contract and text functions of the engine against tables of worked
 * cases. Card and Trick build the inputs: a card code is suit * 8 + rank, and a set has one bit
 * for each code. Where a rule covers a whole range, a test also compares every value with a plain
 * calculation of its own. The text functions look words up in the shared dictionary, so those
 * tests hold a CommonPageLines object while they run.
 */
#include <gtest/gtest.h>

#include "engine/mGlobal.h"
#include "engine/mSystem.h"

namespace {

constexpr iCard Card(const char* name) {
  // Test shorthand only: "s7" .. "hA" with "10" for the ten.
  const char* suits = "scdh";
  // The name must begin with one of these four letters, because nothing else ends the search.
  // "c10" gives suit 1 and rank 3, so code 11.
  int suit = 0;
  while (suits[suit] != name[0]) ++suit;
  const char rank = name[1];
  const int r = rank == '1'   ? 3
                : rank == 'J' ? 4
                : rank == 'Q' ? 5
                : rank == 'K' ? 6
                : rank == 'A' ? 7
                              : rank - '7';
  return MakeCard(suit, r);
}

// Packs one card into each byte, with the widow card lowest and then the cards in the order
// played. An empty place has to be passed as NoCard, since 0 is the seven of spades.
constexpr tPackedTrick Trick(iCard widow, iCard first, iCard second, iCard third) {
  return tPackedTrick(widow) | tPackedTrick(first) << 8 | tPackedTrick(second) << 16 |
         tPackedTrick(third) << 24;
}

// Sets the "Common" page for one test (empty: texts stand as stored) and empties it after.
class CommonPageLines {
 public:
  // The dictionary is shared by all tests, so the page is tied to this object's lifetime. It must
  // be a named local variable: a temporary would empty the page again at once.
  explicit CommonPageLines(std::vector<std::string> lines = {}) {
    Dictionary().SetPageLines("Common", &lines);
  }
  ~CommonPageLines() { Dictionary().SetPageLines("Common", nullptr); }
};

TEST(CardSets, CountsAndHoldings) {
  EXPECT_EQ(CardCount(AllCards), 32);
  EXPECT_EQ(CardCount(0), 0);
  EXPECT_EQ(SuitLength(0x0000FF00, 1), 8);
  EXPECT_EQ(SuitLength(0x0000FF00, 0), 0);
  EXPECT_EQ(SuitLength(0x81000003, 3), 2);
  EXPECT_EQ(BitCountTable[0xFF], 8);
  EXPECT_EQ(BitCountTable[0xA5], 4);
  EXPECT_EQ(BitCountTable[0], 0);
  // Rank 8 of one suit would be the bit of the next suit's seven, or lie past the set for the last
  // suit. AllCards has those bits set, so a missing range check would answer true.
  for (tCardSet set : {tCardSet(0), AllCards, tCardSet(0x80000001)})
    for (int suit = 0; suit < 4; ++suit) EXPECT_FALSE(HoldsCard(set, suit, 8));
  EXPECT_TRUE(HoldsCard(0x80000000, 3, 7));
  EXPECT_FALSE(HoldsCard(0x80000000, 3, 6));
  EXPECT_FALSE(HoldsCard(AllCards, 4, 0));
  EXPECT_FALSE(HoldsCard(AllCards, 0, -1));
  EXPECT_EQ(SuitMask[2], 0x00FF0000u);
}

TEST(CardSets, NthCards) {
  // 5 has bits 0 and 2 set, so counted from the top, n = 0 gives card 2 and n = 1 gives card 0.
  // Any n outside the set, negative ones included, gives NoCard.
  EXPECT_EQ(NthHighestCard(5, 0), 2);
  EXPECT_EQ(NthHighestCard(5, 1), 0);
  EXPECT_EQ(NthHighestCard(5, 2), NoCard);
  EXPECT_EQ(NthHighestCard(5, -1), NoCard);
  EXPECT_EQ(NthLowestCard(5, 0), 0);
  EXPECT_EQ(NthLowestCard(5, 1), 2);
  EXPECT_EQ(NthLowestCard(5, 2), NoCard);
  EXPECT_EQ(HighestCard(0), NoCard);
  EXPECT_EQ(LowestCard(0), NoCard);
  EXPECT_EQ(HighestCard(AllCards), 31);
  EXPECT_EQ(LowestCard(0x80000000), 31);
  EXPECT_EQ(HighestInSuit(0x80FF0000 | CardBit(Card("c9")), 1), Card("c9"));
  EXPECT_EQ(HighestInSuit(0x80FF0000, 1), NoCard);
  EXPECT_EQ(HighestInSuit(0x80FF0000, 2), Card("dA"));

  // Against the plain walk over card codes, for sets of every size.
  std::uint32_t x = 12345;
  for (int round = 0; round < 200; ++round) {
    x = x * 1664525u + 1013904223u;
    // Combining x with a shifted copy thins the set out: shift 0 keeps all of x, while shift 31
    // leaves at most one card.
    const tCardSet set = x & (x >> (round % 32));
    std::vector<iCard> down;
    for (int card = 31; card >= 0; --card)
      if (set >> card & 1) down.push_back(iCard(card));
    // Runs to 32, one past the last possible index, so even a full set is asked for a card it does
    // not have. The n-th lowest card is read from the end of the same falling list.
    for (int n = 0; n <= 32; ++n) {
      const bool held = n < int(down.size());
      EXPECT_EQ(NthHighestCard(set, n), held ? down[n] : NoCard);
      EXPECT_EQ(NthLowestCard(set, n), held ? down[down.size() - 1 - n] : NoCard);
    }
  }
}

TEST(Tricks, CardBeats) {
  // Trump 1 is clubs. A card wins by rank within the winner's suit or by being a trump over
  // another suit; any other card loses, whatever its rank.
  struct {
    const char* name;
    iCard winner, card;
    int trump;
    bool beats;
  } cases[] = {
      {"anything beats no card", NoCard, Card("s7"), NoTrump, true},
      {"higher of the same suit", Card("s10"), Card("sJ"), NoTrump, true},
      {"lower of the same suit", Card("sJ"), Card("s10"), 0, false},
      {"off suit without trump", Card("s7"), Card("hA"), NoTrump, false},
      {"a trump beats the led suit", Card("sA"), Card("c7"), 1, true},
      {"a higher trump over a trump", Card("c8"), Card("c9"), 1, true},
      {"off suit against a trump", Card("c7"), Card("sA"), 1, false},
      {"no card never beats a card", Card("s7"), NoCard, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CardBeats(c.winner, c.card, c.trump), c.beats);
  }
}

TEST(Tricks, TrickWinner) {
  // A widow card sets the suit to follow and switches trump off. With d7 from the widow and hearts
  // as trump, d8 beats both hA and h7. The widow card cannot take the trick, so alone it gives
  // NoCard.
  struct {
    const char* name;
    tPackedTrick trick;
    int trump;
    iCard winner;
  } cases[] = {
      {"highest of the led suit", Trick(NoCard, Card("s10"), Card("sA"), Card("c7")), NoTrump, Card("sA")},
      {"trump wins", Trick(NoCard, Card("s10"), Card("sA"), Card("c7")), 1, Card("c7")},
      {"widow card sets the suit", Trick(Card("d7"), Card("sA"), Card("d8"), NoCard), NoTrump, Card("d8")},
      {"widow card overrides trump", Trick(Card("d7"), Card("hA"), Card("d8"), Card("h7")), 3, Card("d8")},
      {"the widow card itself never wins", Trick(Card("dA"), Card("s7"), NoCard, NoCard), NoTrump,
       Card("s7")},
      {"leader alone", Trick(NoCard, Card("h9"), NoCard, NoCard), NoTrump, Card("h9")},
      {"nothing played", Trick(NoCard, NoCard, NoCard, NoCard), NoTrump, NoCard},
      {"only the widow card", Trick(Card("d7"), NoCard, NoCard, NoCard), NoTrump, NoCard},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TrickWinner(c.trick, c.trump), c.winner);
  }
}

TEST(Contracts, TricksNeeded) {
  // The high nibble plus 5 is the number of tricks: 0x21 needs 7 and 0x5D needs 10. All-pass (16),
  // both misères (64, 72) and 96 need none.
  struct {
    tBidCode contract;
    int tricks;
  } cases[] = {{0x15, 6}, {0x5D, 10}, {0x49, 9}, {0x21, 7}, {16, 0}, {64, 0}, {72, 0}, {96, 0}};
  for (const auto& c : cases) EXPECT_EQ(TricksNeeded(c.contract), c.tricks) << int(c.contract);
}

TEST(Contracts, TrumpOfExactlyTheSuitContracts) {
  EXPECT_EQ(ContractTrump(0x34), 3);
  EXPECT_EQ(ContractTrump(0x35), NoTrump);
  EXPECT_EQ(ContractTrump(0x19), NoTrump);  // six spades without the widow
  EXPECT_EQ(ContractTrump(0x4A), 1);
  EXPECT_EQ(ContractTrump(0x5C), 3);
  // Low nibbles 1 to 4 name the suits and 9 to 12 the same suits without the widow, the latter
  // only from level 4. So 0x4A gives (10 & 7) - 1 = 1, but 0x19 at level 1 gives NoTrump.
  for (int code = 0; code < 256; ++code) {
    const int level = code >> 4, low = code & 15;
    const bool suit =
        level >= 1 && level <= 5 && ((low >= 1 && low <= 4) || (level >= 4 && low >= 9 && low <= 12));
    EXPECT_EQ(ContractTrump(tBidCode(code)), suit ? (low & 7) - 1 : NoTrump) << code;
  }
  int suitContracts = 0;
  for (int code = 0; code < 256; ++code) suitContracts += ContractTrump(tBidCode(code)) != NoTrump;
  // Five levels with four suits make 20, and the two top levels add four each without the widow.
  EXPECT_EQ(suitContracts, 28);
}

TEST(Contracts, MakeContract) {
  // The level is tricks - 5 and the low nibble suit + 1, so suit 0 with 7 tricks is 0x21. No
  // tricks gives all-pass, 16, whatever the suit, and counts from 1 to 5 are raised to a contract
  // of six, as 3 shows.
  struct {
    int suit, tricks;
    tBidCode contract;
  } cases[] = {{0, 7, 0x21}, {4, 10, 0x55}, {2, 0, 16}, {1, 3, 0x12}, {3, 6, 0x14}, {0, 9, 0x41}};
  for (const auto& c : cases)
    EXPECT_EQ(MakeContract(c.suit, c.tricks), c.contract) << c.suit << " " << c.tricks;
}

TEST(TermTexts, AsStored) {
  // An empty page leaves the words untranslated, so the table can compare them with the stored
  // texts.
  CommonPageLines empty;
  struct {
    tTermKind kind;
    int value;
    const char* text;
  } cases[] = {
      {tmCard, Card("s7"), "#s7"},
      {tmCard, Card("c10"), "#c10"},
      {tmCard, Card("hA"), "#hA"},
      {tmCard, NoCard, "БКA"},  // suit 31 counts as no trump
      {tmCardLong, Card("s7"), "7 пик"},
      {tmCardLong, Card("dQ"), "Q бубен"},
      {tmCardLong, Card("hA"), "A червей"},
      {tmSuit, 2, "#d"},
      {tmSuit, 4, "БК"},
      {tmSuit, 7, "БК"},
      {tmSuitLong, 1, " треф"},
      {tmSuitLong, 9, " БК"},
      {tmRank, 3, "10"},
      {tmRank, 8, "?"},
      {tmRank, 9, "?"},
      {tmStage, 0, "Сдача"},
      {tmStage, 6, "Конец сдачи"},
      {tmColumn, 5, "за прикуп"},
      {tmSeat, 2, "S"},
      {tmSeat, 5, "Tricks"},
      {tmStyle, 2, "Ростов"},
      {tmStage, 8, "?"},  // out of range: a filler, never a read past the table
      {tmBid, 0, "Нет"},
      {tmBid, 1, "Пол виста"},
      {tmBid, 2, "Вист"},
      {tmBid, 3, "В светлую"},
      {tmBid, 4, "Втемную"},
      {tmBid, 5, "Вернуть"},
      {tmBid, 16, "Пас"},
      {tmBid, 24, "Пас"},
      {tmContract, 16, "Распас"},
      {tmContractLong, 0x90, "Распас"},  // bit 7 is masked off
      {tmBidLong, 16, "Пас"},
      {tmBid, 64, "Мизер"},
      {tmBid, 72, "Мизер б/п"},
      {tmContract, 200, "Мизер б/п"},
      {tmBid, 96, "Без 3"},
      {tmBid, 0x11, "6#s"},
      {tmContract, 0x21, "7#s"},
      {tmBidLong, 0x21, "7 пик"},
      {tmContract, 0x15, "6БК"},
      {tmBid, 0x5D, "10БКб/п"},
      {tmContractLong, 0x5D, "10 БКб/п"},
      {tmBid, 0x49, "9#sб/п"},
      {tmBid, 0x06, "??"},  // level 0, denomination index 5
      {tmBid, 0x65, "?БК"},
      {tmBidLong, 0x20, "7?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.value));
    EXPECT_EQ(TermText(c.kind, c.value), c.text);
  }
  // A negative value gives an empty text for each kind, unlike a value past the end, which gives
  // "?" or the no-trump text.
  for (int kind = tmCard; kind <= tmStyle; ++kind) EXPECT_EQ(TermText(tTermKind(kind), -1), "") << kind;
}

TEST(TermTexts, PartsAndTheWholeAreTranslated) {
  CommonPageLines lines({"пик=spades", "7 spades=seven of spades", "Распас=all-pass", "Пас=pass", "б/п=nw",
                         "Мизер б/п=misère, no widow", "Мизер=misère", "E=East"});
  EXPECT_EQ(TermText(tmSuitLong, 0), " spades");
  // " пик" is translated as a part, then the joined "7 spades" once more.
  EXPECT_EQ(TermText(tmCardLong, Card("s7")), "seven of spades");
  EXPECT_EQ(TermText(tmBidLong, 0x21), "seven of spades");
  // The parts are translated one by one and joined. The page has no line for the whole "9
  // spadesnw", so the second lookup leaves it as it is.
  EXPECT_EQ(TermText(tmBidLong, 0x49), "9 spadesnw");
  EXPECT_EQ(TermText(tmContract, 16), "all-pass");
  EXPECT_EQ(TermText(tmBid, 16), "pass");
  EXPECT_EQ(TermText(tmBid, 72), "misère, no widow");  // one text, not "Мизер" and "б/п"
  // The contract needs 7 tricks and 8 were taken, hence +1. The seat's letter is translated too.
  EXPECT_EQ(ContractResultText(1, 0x21, 8), "East7#s+1");
  EXPECT_EQ(ContractResultText(1, 0x21, 0), "East7#s");
}

TEST(TermTexts, ContractResult) {
  CommonPageLines empty;
  // The difference is the tricks taken less those needed: 0x14 needs 6, so 4 tricks give -2. A
  // misère or all-pass needs 0, so each trick counts as a plus. All-pass has no declarer and shows
  // no seat.
  struct {
    int place;
    tBidCode contract;
    int tricks;
    const char* text;
  } cases[] = {
      {2, 0x21, 8, "S7#s+1"},     {3, 0x14, 4, "W6#h-2"}, {1, 64, 2, "EМизер+2"},
      {1, 72, 1, "EМизер б/п+1"}, {1, 64, 0, "EМизер"},   {0, 0x35, 8, "N8БК"},
      {0, 0x5D, 10, "N10БКб/п"},  {2, 0x55, 0, "S10БК"},  // tricks 0 never appends a difference
      {2, 16, 0, "Распас"},       {2, 16, 3, "Распас+3"}, {3, 96, 5, "WБез 3+5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ContractResultText(c.place, c.contract, c.tricks), c.text);
  }
}

TEST(CardNames, BothWays) {
  EXPECT_EQ(CardName(0), "s7");
  EXPECT_EQ(CardName(11), "c10");
  EXPECT_EQ(CardName(20), "dJ");
  EXPECT_EQ(CardName(31), "hA");
  EXPECT_EQ(CardName(NoCard), "");
  // Every code must survive the way to its name and back, so the two functions have to change
  // together.
  for (int card = 0; card < 32; ++card) EXPECT_EQ(CardByName(CardName(iCard(card))), card);
  EXPECT_EQ(CardByName("S10"), 3);
  EXPECT_EQ(CardByName("hq"), 29);
  // The whole text must match: a lone "1" is not a ten, and extra characters or a leading space
  // refuse the name. Upper and lower case are both accepted.
  for (const char* bad : {"", "s", "x7", "s1", "s6", "s100", "s01", "hAA", "10s", " s7"})
    EXPECT_EQ(CardByName(bad), NoCard) << bad;
}

TEST(SuitPictures, CentredOriginTruncatesTowardsZero) {
  // The origin is (left + right - width) / 2, halved in one step. For -5, 0 and width 2 that is -7
  // / 2 = -3, while left plus half the free space would give -5 + 1 = -4.
  struct {
    int left, top, right, bottom, width, height, x, y;
  } cases[] = {
      {0, 0, 20, 30, 13, 12, 3, 9},
      {10, 5, 23, 18, 13, 13, 10, 5},
      {-5, -9, 0, 0, 2, 0, -3, -4},  // -7 div 2 is -3, not -4
  };
  for (const auto& c : cases) {
    const tPoint p = SuitCenteredOrigin(c.left, c.top, c.right, c.bottom, c.width, c.height);
    EXPECT_EQ(p.X, c.x);
    EXPECT_EQ(p.Y, c.y);
  }
}

}  // namespace
