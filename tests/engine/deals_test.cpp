/*
 * These tests pin down the random generator, the dealer built on it and the drawing of deal
 * numbers. Generator checks come first: the arithmetic of single draws, then seeding from an
 * installed clock. Deals are then compared with reference hands, with a rebuilt two-step deal and
 * with the counts asked for. The last group draws deal numbers and deals around preset cards.
 * Besides its result, a call is often judged by the Seed it leaves, because one draw too many or
 * too few would shift everything drawn after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/mGlobal.h"
#include "engine/mSystem.h"
#include "platform/pClock.h"

namespace {

// Expected deals come from tests/engine/deal_reference.py, a separate implementation of the
// dealer; rerun it and paste its output when a case is added.
struct tDealCase {
  // The remainder by 5 is the deal kind for the numbers from 0 up; the quotient separates one
  // group of five deals from the next.
  tDealNumber Number;
  // Ten cards each, one bit per card; the widow is not stored, since WithWidow gets it as the two
  // cards left over.
  tCardSet Hands[3];
  // Seed of the generator once the deal is complete. It catches a change in the number of draws
  // even where the hands happen to agree.
  std::uint32_t SeedAfter;
};

// The runs of five consecutive numbers, such as 0 to 4 or 123456785 to 123456789, go through kinds
// 0 to 4 once each, so a fault in one kind shows up as one row of a run.
const tDealCase DealCases[] = {
    {0, {0x064C282A, 0xC022C454, 0x11911381}, 0xE9E197A5},
    {1, {0xD2500A18, 0x0D8230E0, 0x002CC507}, 0x1491EBE2},
    {2, {0x0341A48C, 0xA0920932, 0x442C5241}, 0x3E68660E},
    {3, {0x02294274, 0x3D042D00, 0x80D2900B}, 0xC5B6E0CA},
    {4, {0x0200D07B, 0x41CD0484, 0xBC102B00}, 0xB491DD0B},
    {5, {0x031228A5, 0x84C81650, 0x1825C10A}, 0x440CE446},
    {6, {0x2150862A, 0x1C035940, 0xC2A82094}, 0xD2C913AA},
    {7, {0x19640A03, 0x440A6590, 0xA2919060}, 0xD68D4764},
    {8, {0xD3140640, 0x2CAB0900, 0x004030BF}, 0xB317FA7E},
    {9, {0x29609601, 0xD0174900, 0x060800FE}, 0xD04F72C1},
    {123456785, {0xA080A847, 0x45664028, 0x1A181690}, 0xB9D9BEB3},
    {123456786, {0x103C0A4C, 0xAB036002, 0x44409531}, 0x1CE7D268},
    {123456787, {0x48B60610, 0xA50808C6, 0x12417029}, 0xD1C31C96},
    {123456788, {0x4B150901, 0x34E81202, 0x800260FC}, 0x8FD6D233},
    {123456789, {0x042000FF, 0xA0C26E00, 0x5B199000}, 0xBE8C8087},
    {987654320, {0x710C02C1, 0x0692090E, 0x8861D420}, 0x3A4D62FC},
    {987654321, {0x458818A2, 0x0A202655, 0xB013C108}, 0x3FE3AC07},
    {987654322, {0x420CA113, 0x08514C64, 0x85A21288}, 0x97E8DF71},
    {987654323, {0x03760700, 0xF4899000, 0x000068FB}, 0xE82258AA},
    {987654324, {0x80004FA6, 0x2205B058, 0x5DF20000}, 0xE82258AA},
    {1342177270, {0xB0092838, 0x09448346, 0x42A25481}, 0x68E93C85},
    {1342177274, {0x88005AA9, 0x60FF0000, 0x1700A154}, 0x372FBB76},  // the largest number made
    // Numbers whose first deal draws a RandomFloat right at the kind's threshold.
    {903615481, {0x5030042F, 0x2E4C8300, 0x818318D0}, 0xE9E197A5},   // r = 0 with threshold 0: r <= |t| keeps
    {244012482, {0x6C308052, 0x13413281, 0x80824D2C}, 0x74BABC81},   // 0.3 < r <= 0.3f
    {1146324008, {0x1053E840, 0x4508108F, 0xAAA40700}, 0x569DBF22},  // 0.6 < r <= 0.6f
    {490549973, {0x00807CA5, 0x28770042, 0xD7080218}, 0xAE488168},   // r > 0.6f, r as a float would be 0.6f
    {835495439, {0x002E00B7, 0xC6403C08, 0x3191C140}, 0xCEC53CBB},   // 0.9f < r <= 0.9
    {-1, {0x94065C01, 0x4358A006, 0x28A00378}, 0x8EF128D2},          // damaged: dealt as its 32-bit pattern
};

// Keeps the union of the hands seen so far and tests each hand against it before adding it. That
// every card is dealt is not checked separately: with counts 10, 10, 10, 2 and no overlap, the 32
// bits must all be used, while counts 10, 10, 10, 0 leave two cards out and still pass.
void ExpectPartition(const tDealHands& hands, const tDealCounts& counts) {
  tCardSet all = 0;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(CardCount(hands[i]), counts[i]) << "hand " << i;
    EXPECT_EQ(all & hands[i], 0u) << "hand " << i << " overlaps";
    all |= hands[i];
  }
}

// The fourth hand is the complement of the other three. If two of the hands shared a card, the
// complement would hold more than two cards, so ExpectPartition would report the widow's count as
// well as the overlap.
tDealHands WithWidow(const std::array<tCardSet, 3>& hands) {
  return {hands[0], hands[1], hands[2], ~(hands[0] | hands[1] | hands[2])};
}

// Turns a refusal into its text so that it can be compared in one line. A call that succeeds gives
// "no error", which then shows up in the failure output; exceptions of other types pass through to
// the test framework.
std::string MessageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const tMessageError& error) {
    return error.what();
  }
  return "no error";
}

// The expected seeds follow Seed * 134775813 + 1 modulo 2^32, applied before the value is used: 0
// gives 1, and 1 gives 134775814. A draw below n is then the high word of n * Seed.
TEST(Randomizer, Draws) {
  tCustomRandomizer r(0);
  EXPECT_EQ(r.Random(10), 0u);  // Seed 1: 10 * 1 >> 32
  EXPECT_EQ(r.Seed, 1u);
  EXPECT_EQ(r.Random(10), 0u);
  EXPECT_EQ(r.Seed, 134775814u);

  r.Seed = 0xFFFFFFFF;  // next Seed 2^32 - 134775812 = 0xF7F77BFC
  // 10 * 4160191484 / 2^32 is about 9.69, which is cut to 9.
  EXPECT_EQ(r.Random(10), 9u);
  EXPECT_EQ(r.Seed, 0xF7F77BFCu);
  r.Seed = 0xFFFFFFFF;
  EXPECT_EQ(r.RandomFloat(), 4160191484.0 / 4294967296.0);
  r.Seed = 0xFFFFFFFF;
  // For n = 2^32 - 1 the high word of n * Seed is Seed - 1, so 0xF7F77BFC gives 0xF7F77BFB. A
  // product kept in 32 bits would have lost that word.
  EXPECT_EQ(r.Random(0xFFFFFFFF), 0xF7F77BFBu);  // the full 64-bit product

  // 1 * Seed stays below 2^32 and 0 * Seed is 0, so the high word is 0 whatever the seed is.
  for (std::uint32_t seed : {0u, 7u, 0x80000000u, 0xFFFFFFFFu}) {
    r.Seed = seed;
    EXPECT_EQ(r.Random(1), 0u);
    EXPECT_EQ(r.Random(0), 0u);
  }
  r.Seed = 42;
  EXPECT_EQ(r.RandomCardOf(0), NoCard);
  EXPECT_EQ(r.Seed, 42u);  // an empty set draws nothing
  // With a single card the result is forced, yet a draw is still made and the Seed moves. Only the
  // empty set skips the draw.
  EXPECT_EQ(r.RandomCardOf(CardBit(17)), 17);
  EXPECT_NE(r.Seed, 42u);

  // RandomCardOf picks NthHighestCard(set, Random(count)).
  tCustomRandomizer a(99), b(99);
  // Twelve cards in three separate runs, so bit positions and ranks within the set differ. Both
  // generators start from 99 and agree for 50 rounds only if RandomCardOf makes exactly one draw
  // per call.
  const tCardSet set = 0x00F0F00F;
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(a.RandomCardOf(set), NthHighestCard(set, int(b.Random(std::uint32_t(CardCount(set))))));
}

// Installs a clock for one test and counts the beeps.
class RandomizeTest : public testing::Test {
 protected:
  // The clock and the beep hook are shared by the whole program and refer to members of this
  // fixture. TearDown has to take both out again, or a later test would reach an object that no
  // longer exists.
  void SetUp() override {
    InstallClock(&Fixed);
    UiHooks().Beep = [this] { ++Beeps; };
  }
  void TearDown() override {
    InstallClock(nullptr);
    UiHooks().Beep = nullptr;
  }
  // Returns whatever Ticks holds until the test changes it, so time stands still during a call.
  tFixedClock Fixed;
  int Beeps = 0;
};

// The starting seed 5 differs from the tick count, so the first reading is accepted and nothing
// beeps.
TEST_F(RandomizeTest, TakesTheTickCount) {
  Fixed.Ticks = 123456;
  tRandomizer r(5);
  r.Randomize();
  EXPECT_EQ(r.Seed, 123456u);
  EXPECT_EQ(Beeps, 0);

  Fixed.Ticks = 777;
  tRandomDealer dealer = tRandomDealer::CreateRandomized();
  EXPECT_EQ(dealer.Seed, 777u);
  EXPECT_EQ(dealer.DealSeed, 777u);
  EXPECT_EQ(tRandomizer::CreateRandomized().Seed, 777u);
  EXPECT_EQ(tCustomRandomizer::CreateRandomized().Seed, 777u);
  EXPECT_EQ(Beeps, 0);
}

// The dealer starts with the very tick the clock keeps returning, so waiting for a different
// reading would never end. The test needs Randomize to give up and move on to 501. How many beeps
// come before that is left open, hence the check for at least one.
TEST_F(RandomizeTest, StuckClockEndsWithAnotherSeed) {
  Fixed.Ticks = 500;
  tRandomDealer dealer(500);
  // Set to a value other than Seed to show that Randomize overwrites the number stream too.
  dealer.DealSeed = 1;
  dealer.Randomize();
  EXPECT_EQ(dealer.Seed, 501u);  // the tick that would have come next
  EXPECT_EQ(dealer.DealSeed, 501u);
  EXPECT_GE(Beeps, 1);
}

TEST_F(RandomizeTest, RereadsUntilTheTickMoves) {
  // Reads 9, 9, then 10: two repeats, each beeping.
  struct tSteppingClock : tClock {
    mutable int Reads = 0;
    // The counter is raised before the comparison, so readings one and two give 9 and the third
    // gives 10. It is mutable because TickCount is const.
    std::uint32_t TickCount() const override { return ++Reads <= 2 ? 9 : 10; }
    tDateTime Now() const override { return 0; }
  } stepping;
  // Takes the place of the fixed clock from SetUp; TearDown uninstalls it.
  InstallClock(&stepping);
  tRandomizer r(9);
  r.Randomize();
  EXPECT_EQ(r.Seed, 10u);
  EXPECT_EQ(Beeps, 2);
  EXPECT_EQ(stepping.Reads, 3);
}

// A deal number must give the same hands whatever state the generator is in, so each case is dealt
// from three different starting seeds and once more by a tRandomDealer.
TEST(Deals, ByNumberAsTheReferenceDeals) {
  for (const tDealCase& c : DealCases) {
    SCOPED_TRACE(c.Number);
    // Whatever the generator held before, and whichever generator deals.
    for (std::uint32_t before : {0u, 0x5EEDu, 0xFFFFFFFFu}) {
      tRandomizer r(before);
      const std::array<tCardSet, 3> hands = r.DealByNumber(c.Number);
      EXPECT_EQ(hands[0], c.Hands[0]);
      EXPECT_EQ(hands[1], c.Hands[1]);
      EXPECT_EQ(hands[2], c.Hands[2]);
      EXPECT_EQ(r.Seed, c.SeedAfter);
      ExpectPartition(WithWidow(hands), StandardDealCounts);
    }
    tRandomDealer dealer(3);
    dealer.DealSeed = 4;
    EXPECT_EQ(dealer.DealByNumber(c.Number)[1], c.Hands[1]);
    EXPECT_EQ(dealer.DealSeed, 4u);  // dealing by number leaves the number stream alone
  }
}

// Rebuilds DealByNumber from GenerateDeal. Kinds 0 and 1 are a single deal. Kinds 2 to 4 deal
// once, keep one hand and deal the others again under the kind 1 number of the same group:
// 123456789 has kind 4, so its second deal uses 123456789 - 4 + 1 = 123456786.
TEST(Deals, SharperKindsKeepOneShapedHand) {
  for (const tDealCase& c : DealCases) {
    SCOPED_TRACE(c.Number);
    const int kind = DealKind(c.Number);
    tCustomRandomizer first(0);
    tDealHands shaped{};
    first.GenerateDeal(c.Number, shaped, StandardDealCounts);
    ExpectPartition(shaped, StandardDealCounts);

    tCustomRandomizer byNumber(0);
    const std::array<tCardSet, 3> hands = byNumber.DealByNumber(c.Number);
    if (kind <= 1) {
      EXPECT_EQ(hands[0], shaped[0]);
      EXPECT_EQ(hands[1], shaped[1]);
      EXPECT_EQ(hands[2], shaped[2]);
      EXPECT_EQ(byNumber.Seed, first.Seed);
      continue;
    }
    // One extra Random(3) after the first deal chooses the hand that stays: 0 → 2, 1 → 1, 2 → 0.
    const int kept = 2 - int(first.Random(3));
    // Just the kept hand is preset; the other two and the widow start empty and are filled up to
    // their counts by the second deal.
    tDealHands rest{};
    rest[kept] = shaped[kept];
    // A new generator will do here because GenerateDeal seeds itself from the number it is given.
    tCustomRandomizer second(0);
    second.GenerateDeal(c.Number - kind + 1, rest, StandardDealCounts);
    EXPECT_EQ(hands[kept], shaped[kept]);
    EXPECT_EQ(hands[0], rest[0]);
    EXPECT_EQ(hands[1], rest[1]);
    EXPECT_EQ(hands[2], rest[2]);
    EXPECT_EQ(byNumber.Seed, second.Seed);
  }
}

// The step is 1342176, which leaves remainder 1 by 5, so the kinds take turns. The loop makes 1000
// deals, 200 of each kind, and its last increment gives 1342176000, still inside 32 bits.
TEST(Deals, EveryDealIsAPartition) {
  tRandomizer r(0);
  for (tDealNumber number = 0; number < 0x4FFFFFFA - 40000; number += 268435 * 5 + 1)
    ExpectPartition(WithWidow(r.DealByNumber(number)), StandardDealCounts);
}

TEST(Deals, KindsShapeTheSuits) {
  // Average longest suit of a hand after the first, shaped deal: the longest-biased kinds make long
  // suits, the shortest-biased ones flat hands.
  auto longestSuit = [](int kind) {
    // Adds up 6000 longest suits per kind (2000 deals, three hands). Totals compare as well as
    // averages since the sample size is the same. GenerateDeal is used instead of DealByNumber so
    // that the second deal of kinds 2 to 4 does not water down the shape.
    tCustomRandomizer r(0);
    int total = 0;
    for (int i = 0; i < 2000; ++i) {
      tDealHands hands{};
      r.GenerateDeal(i * 7919 * DealKindCount + kind, hands, StandardDealCounts);
      for (int i = 0; i < 3; ++i) {
        int longest = 0;
        for (int suit = 0; suit < 4; ++suit) longest = std::max(longest, SuitLength(hands[i], suit));
        total += longest;
      }
    }
    return total;
  };
  const int uniform = longestSuit(0), random = longestSuit(1), lowSharp = longestSuit(2);
  const int sharp = longestSuit(3), highSharp = longestSuit(4);
  // Suit length does not rise with the kind number: kind 2 comes between 0 and 1.
  EXPECT_LT(uniform, lowSharp);
  EXPECT_LT(lowSharp, random);
  EXPECT_LT(random, sharp);
  EXPECT_LT(sharp, highSharp);
}

TEST(Deals, PresetsAndCounts) {
  const tCardSet sA = CardBit(7), sK = CardBit(6), hA = CardBit(31), c7 = CardBit(8), d7 = CardBit(16);
  // sA is claimed by the first two hands. d7 is bit 16 and so lies inside 0x00FFF000 as well,
  // which makes the widow's claim a second duplicate.
  tDealHands hands = {sA | sK | hA, sA | c7, 0x00FFF000, d7};
  tCustomRandomizer r(0);
  r.GenerateDeal(2, hands, StandardDealCounts);
  ExpectPartition(hands, StandardDealCounts);
  EXPECT_EQ(hands[0] & (sA | sK | hA), sA | sK | hA);
  EXPECT_EQ(hands[1] & (sA | c7), c7);              // a card claimed twice stays with the lower hand
  EXPECT_EQ(hands[2] & ~tCardSet(0x00FFF000), 0u);  // twelve presets lose two of their own

  // Counts may add up to less than 32, and any hand may be empty; cards not asked for stay out of
  // all four hands.
  struct {
    const char* name;
    tDealCounts counts;
  } valid[] = {
      {"widow only", {0, 0, 0, 32}}, {"nothing dealt", {0, 0, 0, 0}},        {"four equal", {8, 8, 8, 8}},
      {"uneven", {12, 8, 10, 2}},    {"two cards nowhere", {10, 10, 10, 0}},
  };
  for (const auto& c : valid) {
    SCOPED_TRACE(c.name);
    for (tDealNumber number : {0, 3, 4, 123456789}) {
      tDealHands dealt{};
      r.GenerateDeal(number, dealt, c.counts);
      ExpectPartition(dealt, c.counts);
    }
  }
}

TEST(Deals, CountsThatCannotBeMetAreRefused) {
  // The first two rows ask for 33 and 35 cards. The third adds up to only 21, so a check of the
  // sum alone would let its negative count through.
  struct {
    tDealCounts counts;
    const char* message;
  } cases[] = {
      {{10, 10, 10, 3}, "Deal cannot be completed: counts 10, 10, 10, 3"},
      {{11, 11, 11, 2}, "Deal cannot be completed: counts 11, 11, 11, 2"},
      {{-1, 10, 10, 2}, "Deal cannot be completed: counts -1, 10, 10, 2"},
      {{33, 0, 0, 0}, "Deal cannot be completed: counts 33, 0, 0, 0"},
  };
  for (const auto& c : cases) {
    tCustomRandomizer r(17);
    // One recognisable card per hand, so a refusal that had already begun to change the hands
    // would be noticed.
    tDealHands hands = {1, 2, 4, 8};
    EXPECT_EQ(MessageOf([&] { r.GenerateDeal(5, hands, c.counts); }), c.message);
    EXPECT_EQ(r.Seed, 17u);
    EXPECT_EQ(hands, (tDealHands{1, 2, 4, 8}));
  }
}

// A number is r * 5 + kind, with r taken from DealSeed. The largest allowed, 0x4FFFFFFA =
// 1342177274, is 268435454 * 5 + 4. Kind 5 asks for a mixed kind, so no fixed remainder is
// expected there. After each call Seed and DealSeed are equal.
TEST(DealNumbers, NewNumbersAsTheReferenceDraws) {
  tRandomDealer dealer(20240601);
  dealer.DealSeed = 20240601;
  const int kinds[] = {0, 1, 2, 3, 4, 5, 5, 5, 5, 5};
  const tDealNumber expected[] = {1114769935, 889663451,  1180535842, 256472513, 1201836794,
                                  585688947,  1226660114, 1075349854, 214586395, 1262061579};
  for (int i = 0; i < 10; ++i) {
    const tDealNumber number = dealer.NewDealNumber(kinds[i]);
    EXPECT_EQ(number, expected[i]) << i;
    EXPECT_EQ(dealer.Seed, dealer.DealSeed) << i;
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 0x4FFFFFFA);
    if (kinds[i] < 5) {
      EXPECT_EQ(DealKind(number), kinds[i]);
    }
  }
  EXPECT_EQ(dealer.Seed, 0xF0B819CFu);
  EXPECT_EQ(dealer.DealSeed, 0xF0B819CFu);
}

TEST(DealNumbers, MixedKindDrawsFromSeedNotFromTheNumberStream) {
  tRandomDealer a(1), b(2);
  a.DealSeed = b.DealSeed = 99;
  const tDealNumber x = a.NewDealNumber(5), y = b.NewDealNumber(5);
  EXPECT_EQ(x / 5, y / 5);  // the same r from DealSeed
  // Fresh generators with the dealers' starting seeds repeat the single Random(5) that picks the
  // kind.
  tCustomRandomizer kindOf1(1), kindOf2(2);
  EXPECT_EQ(DealKind(x), int(kindOf1.Random(5)));
  EXPECT_EQ(DealKind(y), int(kindOf2.Random(5)));
}

// 0 to 5 are the kinds accepted, 5 being the mixed one. The refusal has to come before either
// stream moves.
TEST(DealNumbers, InvalidKindIsRefused) {
  for (int kind : {-1, 6, 255}) {
    tRandomDealer dealer(3);
    dealer.DealSeed = 4;
    EXPECT_EQ(MessageOf([&] { dealer.NewDealNumber(kind); }), "Invalid deal kind " + std::to_string(kind));
    EXPECT_EQ(dealer.Seed, 3u);
    EXPECT_EQ(dealer.DealSeed, 4u);
  }
}

// The call draws a number of the given kind and then deals around the presets, so the expected
// seed is the one left by the dealing, not by the drawing of the number. Each case gets a new
// dealer and does not depend on the one before.
TEST(DealNumbers, DealWithPresetAsTheReferenceDeals) {
  const tCardSet presets[] = {CardBit(7) | CardBit(6) | CardBit(31), CardBit(7) | CardBit(8), 0x00FFF000,
                              CardBit(16)};
  struct {
    int kind;
    tDealCounts counts;
    tDealHands hands;
    std::uint32_t seedAfter;
  } cases[] = {
      {3, StandardDealCounts, {0xAD0408C8, 0x52000735, 0x00DBF000, 0x00200002}, 0xA0A49B9C},
      {5, StandardDealCounts, {0x9E0802C8, 0x61020D34, 0x00F5F000, 0x00000003}, 0x15BD69A3},
      {0, {12, 8, 10, 2}, {0xD60084C7, 0x28100938, 0x00EF7000, 0x01000200}, 0x31FE7BDC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    tRandomDealer dealer(777);
    dealer.DealSeed = 777;
    const tDealHands hands = dealer.DealWithPreset(c.kind, presets, c.counts);
    EXPECT_EQ(hands, c.hands);
    EXPECT_EQ(dealer.Seed, c.seedAfter);
    ExpectPartition(hands, c.counts);
  }
}

TEST(DealNumbers, DealWithPresetWantsFourOfEach) {
  const std::vector<tCardSet> four(4, 0), three(3, 0), five(5, 0);
  const std::vector<int> counts(StandardDealCounts.begin(), StandardDealCounts.end());
  // Adds up to 32 on purpose, so that the missing fourth entry is the only thing wrong with it.
  const std::vector<int> threeCounts = {10, 10, 12};
  for (const auto& [presets, sizes] :
       {std::pair{&three, &counts}, std::pair{&five, &counts}, std::pair{&four, &threeCounts}}) {
    tRandomDealer dealer(3);
    dealer.DealSeed = 4;
    EXPECT_EQ(MessageOf([&] { dealer.DealWithPreset(1, *presets, *sizes); }), "Invalid Generate Call");
    EXPECT_EQ(dealer.Seed, 3u);
    EXPECT_EQ(dealer.DealSeed, 4u);
  }
  // DealSeed is left as constructed, which is 0; the length check passes here and the counts, 33
  // in all, are what is refused.
  tRandomDealer dealer(3);
  const std::vector<int> tooMany = {10, 10, 10, 3};
  EXPECT_EQ(MessageOf([&] { dealer.DealWithPreset(1, four, tooMany); }),
            "Deal cannot be completed: counts 10, 10, 10, 3");
  EXPECT_EQ(dealer.DealSeed, 0u);  // refused before a number was drawn
}

}  // namespace
