#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "engine/mLook.h"
#include "engine/mRaspas.h"
#include "engine/mUnpas.h"

namespace {

// The node counts are part of the searches' behaviour: the computer players' budgets read them. So
// whole numbered deals are played out by the searches' own best cards, one search per deal (the
// memo carries over), and the nodes of every decision, its values and best cards must stay exactly
// as they were, whatever the memo's layout.
struct tCountCase {
  const char* Name;
  tLookKind Kind;
  bool TwoHand;
  bool WidowUp;
  bool SuitTrump;
  int Variant;
  std::uint64_t Nodes;
  std::uint64_t Fingerprint;  // of every decision's nodes, values and best cards in turn
};

constexpr int DealCount = 12;

std::unique_ptr<tLookOver> MakeSearch(const tCountCase& c) {
  if (c.Kind == lkContract) return std::make_unique<tPlayLook>();
  if (c.Kind == lkMisere) return std::make_unique<tMisereLook>();
  if (c.TwoHand) return std::make_unique<tGusPasLook>();
  return std::make_unique<tRaspasLook>();
}

struct tFingerprint {
  std::uint64_t Value = 14695981039346656037ull;
  void Add(std::uint64_t word) {
    for (int i = 0; i < 8; ++i) Value = (Value ^ (word >> 8 * i & 0xFF)) * 1099511628211ull;
  }
};

void PlayOut(const tCountCase& c, std::uint64_t& nodes, tFingerprint& print) {
  for (int deal = 0; deal < DealCount; ++deal) {
    const auto dealt = tCustomRandomizer().DealByNumber(tDealNumber(deal) * 7919 * 5 + deal % 5);
    tCardSet hands[3] = {dealt[deal % 3], dealt[(deal + 1) % 3], dealt[(deal + 2) % 3]};
    const int trump = c.SuitTrump ? deal % 4 : NoTrump;
    const int seats = c.TwoHand ? 2 : 3;
    int leader = c.TwoHand ? 1 + deal % 2 : deal % 3;
    iCard widowCard = c.WidowUp ? HighestCard(~(dealt[0] | dealt[1] | dealt[2])) : NoCard;
    std::unique_ptr<tLookOver> look = MakeSearch(c);
    look->SetVariant(c.Variant);
    const std::uint64_t start = look->NodeCount();
    look->SetDeal(hands[0], hands[1], hands[2], trump);
    iCard played[3];
    int count = 0;
    tCardSet rest = look->CardsInPlay();
    while (rest) {
      const int seat = c.TwoHand ? (count == 0 ? leader : 3 - leader) : (leader + count) % 3;
      tCardSet table = widowCard != NoCard ? CardBit(widowCard) : 0;
      for (int i = 0; i < count; ++i) table |= CardBit(played[i]);
      const std::uint64_t before = look->NodeCount();
      const tCardSet best = look->BestCards(leader, table, rest);
      const tLookValue value = look->Evaluate(leader, table, look->Hand(seat) & rest, rest);
      print.Add(look->NodeCount() - before);
      print.Add(best | std::uint64_t(value) << 32);
      print.Add(look->BestCardSet());
      ASSERT_NE(best, 0u) << c.Name << ", deal " << deal;
      played[count++] = HighestCard(best);
      rest &= ~CardBit(played[count - 1]);
      if (count == seats) {
        tPackedTrick trick = tPackedTrick(widowCard) | 0xFFFFFF00u;
        for (int i = 0; i < count; ++i)
          trick = (trick & ~(0xFFu << 8 * (i + 1))) | tPackedTrick(played[i]) << 8 * (i + 1);
        const iCard winner = TrickWinner(trick, trump);
        for (int i = 0; i < count; ++i)
          if (played[i] == winner && widowCard == NoCard)
            leader = c.TwoHand ? (i == 0 ? leader : 3 - leader) : (leader + i) % 3;
        widowCard = NoCard;
        count = 0;
      }
    }
    nodes += look->NodeCount() - start;
  }
}

// Positions whose hands are not of equal length, each searched twice (the second time from the
// memo): a seat short of cards leaves values that no balanced position has, start values among
// them, and the memo must give them back as they were.
void PlayUnequal(const tCountCase& c, tFingerprint& print) {
  for (int deal = 0; deal < 8; ++deal) {
    const auto dealt = tCustomRandomizer().DealByNumber(tDealNumber(deal) * 7919 * 5 + deal % 5);
    tCardSet hands[3];  // of six cards, some of which each position takes away
    for (int seat = 0; seat < 3; ++seat) {
      hands[seat] = dealt[seat];
      while (CardCount(hands[seat]) > 6) hands[seat] &= ~CardBit(NthLowestCard(hands[seat], deal % 4));
    }
    if (c.TwoHand) hands[0] = 0;
    std::unique_ptr<tLookOver> look = MakeSearch(c);
    look->SetDeal(hands[0], hands[1], hands[2], c.SuitTrump ? deal % 4 : NoTrump);
    for (int pass = 0; pass < 2; ++pass)
      for (int round = 0; round < 6; ++round) {
        tCardSet position = look->CardsInPlay();
        for (int i = 0; i <= round % 3; ++i) {
          const tCardSet hand = position & hands[(round + 2 * i) % 3];
          if (hand) position &= ~CardBit(NthLowestCard(hand, (deal + i) % CardCount(hand)));
        }
        const int leader = c.TwoHand ? 1 + round % 2 : round % 3;
        if (!(position & hands[leader])) continue;
        const std::uint64_t before = look->NodeCount();
        const tLookValue value = look->Evaluate(leader, 0, position & hands[leader], position);
        print.Add(value | std::uint64_t(look->BestCardSet()) << 32);
        print.Add(look->NodeCount() - before);
      }
  }
}

TEST(LookCounts, WholeDealsKeepTheirNodeCounts) {
  const tCountCase cases[] = {
      {"suit contract", lkContract, false, false, true, 0, 84302, 0xd5fe646ede43496f},
      {"no trump", lkContract, false, false, false, 0, 215296, 0xd15e5720371a9b67},
      {"no trump, outer groups", lkContract, false, false, false, 1, 207803, 0x411d6df039b8637b},
      {"misère", lkMisere, false, false, false, 0, 248116, 0x47cc6009d96a69fd},
      {"all-pass", lkAllPass, false, false, false, 0, 102571, 0x36b4a394b87c1355},
      {"all-pass, widow card up", lkAllPass, false, true, false, 0, 61119, 0x717d946a3a67c949},
      {"all-pass, shallow cut", lkAllPass, false, false, false, 2, 80856, 0xfa487a931961248c},
      {"all-pass of two hands", lkAllPass, true, false, false, 0, 4551, 0xce17a85d5b3709ad},
      {"all-pass of two hands, widow card up", lkAllPass, true, true, false, 0, 3952, 0xe4dec68b4d6b5367},
  };
  for (const tCountCase& c : cases) {
    std::uint64_t nodes = 0;
    tFingerprint print;
    PlayOut(c, nodes, print);
    EXPECT_EQ(nodes, c.Nodes) << c.Name;
    EXPECT_EQ(print.Value, c.Fingerprint) << c.Name;
  }
}

TEST(LookCounts, UnequalHandsKeepTheirValues) {
  const tCountCase cases[] = {
      {"suit contract", lkContract, false, false, true, 0, 0, 0x1762c4d7f8cca05a},
      {"misère", lkMisere, false, false, false, 0, 0, 0x3dec9e2ff6ded712},
      {"all-pass", lkAllPass, false, false, false, 0, 0, 0x39b9b9b5f5b1a270},
      {"all-pass of two hands", lkAllPass, true, false, false, 0, 0, 0x688b8c1ae840635d},
  };
  for (const tCountCase& c : cases) {
    tFingerprint print;
    PlayUnequal(c, print);
    EXPECT_EQ(print.Value, c.Fingerprint) << c.Name;
  }
}

}  // namespace
