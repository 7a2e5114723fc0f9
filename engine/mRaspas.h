#pragma once
// The open-hand searches of all-pass, where every seat takes as few tricks as it can: three
// playing seats (tRaspasLook), or the two live seats 1 and 2 of "Гусарик" with seat 0 empty
// (tGusPasLook). Both play the tricks whose suit a widow card turned on the table sets.
#include "engine/mLook.h"

class tRaspasLook : public tLookOver {
 public:
  explicit tRaspasLook(tComponent* owner = nullptr);
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  // 0: every equivalence group is tried; set: discards try every run of a holding, following suit
  // only the lowest and the highest group; 2 also stops a seat whose choice is already no better
  // for the seat before it than what that seat holds.
  void SetVariant(int flag) override;
  // Bytes 0..2: the tricks of seats 0..2 from the current trick on. A card on the table that is in
  // no hand is a widow card: it sets the trick's suit, and the leader leads the next trick too.
  // More cards of the hands on the table than a trick holds raise "Internal error 1" (three hands)
  // or "Internal error "GusPas"" (two).
  tLookValue Evaluate(int leader, tCardSet table, tCardSet restriction, tCardSet hands) override;

 protected:
  // key: the memo key of the position. LastTrickNext: the position is balanced and of two tricks,
  // its children one-trick endings (a form of its own, so that no child tests it).
  template <int L, bool Root, bool WidowTrick, bool LastTrickNext = false>
  tLookValue Trick3(tCardSet position, std::uint32_t key, int cards, int widowSuit);
  template <int L, bool Root, bool WidowTrick, bool LastTrickNext = false>
  tLookValue Trick2(tCardSet position, std::uint32_t key, int cards, int widowSuit);
  template <bool Root, bool WidowTrick>
  tLookValue TrickOf(int leader, tCardSet position, std::uint32_t key, int cards, int widowSuit);
  // The position after a plain trick, led by its winner.
  tLookValue Child(int winner, tCardSet position, std::uint32_t key, int cards) {
    tLookNode& node = NodeOf(key);
    if (const tLookValue stored = node.Value[winner]) return stored;
    return Expand(&node, winner, position, key, cards);
  }
  [[gnu::noinline]] tLookValue Expand(tLookNode* node, int winner, tCardSet position, std::uint32_t key,
                                      int cards);
  // The position after a widow trick, led by the same leader, stored under the winner.
  tLookValue WidowChild(int leader, int winner, tCardSet position, std::uint32_t key, int cards,
                        int nextWidowSuit);
  int WidowWinner(int leader, const iCard* cards, int count, int widowSuit) const;
  // Following suit, else any discard; equivalent: the holding's EquivalentMoves.
  [[gnu::always_inline]] tCardSet Replies(tCardSet holding, tCardSet equivalent, int suit) const;
  int NextWidowSuit = NoTrump;  // the suit of the widow card of the next trick, or NoTrump
  bool ShallowCut = false;      // variant 2
};

class tGusPasLook : public tRaspasLook {
 public:
  explicit tGusPasLook(tComponent* owner = nullptr);
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  // The two-hand node evaluators: a plain trick, and a trick whose suit a widow card sets.
  tLookValue CountPrim(tCardSet position, int leader);
  tLookValue CountFirstSecond(tCardSet position, int leader, int widowSuit);
};
