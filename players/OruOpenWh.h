#pragma once
// The card of a defender who sees its partner's hand: against a suit or no-trump contract whisted
// open, and against a misère (players/OruMizerWh). Only the declarer's two cards out of play are
// hidden, so instead of sampling the fragment lists his plausible discards, ranks them as the
// auction would have priced them, searches each layout open and takes the card that is best in the
// most plausible layouts.
#include <array>

#include "players/Oru00.h"

class tLookOver;

// What both open-card defences share: the reading of the tricks, the listing of the pairs and the
// search of one layout. A discard is one of the ten standard pairs of the cards still unseen: the two
// lowest of a suit, or the lowest of two suits (for misère the highest); so no pair holds a card the
// declarer has played. Each pair is priced as a discard of that very pair from his twelve cards, not
// as the standard pair of the twelve in its slot, which may hold cards he has since played.
class tOruOpenDefence : public tOru00 {
 public:
  using tOru00::tOru00;

  tCardSet PartnerHand = 0;   // the partner's whole hand of the deal
  tCardSet KnownOut = 0;      // the cards out of play, while the declarer's hand lies open
  int DeclarerSeat = 1;       // relative: 1 the next player, 2 the previous one
  tCardSet PartnerCards = 0;  // the partner's cards not yet played
  // HardExcl by relative seat: the cards it cannot hold; the declarer's entry is read.
  tDiscardList DiscardPairs{};  // the listed pairs in the order they are searched; 0 past PairCount
  int FirstClassCount = 0;
  int PairCount = 0;
  // By listed pair and candidate: the declarer's tricks from the current trick on.
  std::array<std::array<int, 32>, StandardDiscards> LayoutTricks{};

  // The declarer's twelve cards: his ten and his two out of play.
  tCardSet Twelve() const { return ~(PlayHand | PartnerHand); }
  // The pairs of the unseen cards in slot order: only the pair the declarer's voids leave when they
  // place both out cards (then true); else each standard pair, made to hold the one out card they
  // place. A pair needs two unseen cards.
  bool ListUnseenPairs(bool highest, tDiscardList& pairs) const;

 protected:
  // With Trump set, reads the position of the current trick; false when the play is forced
  // (ChosenCard set).
  bool ReadPosition(tPackedTrick currentTrick);
  // One trick of count cards, 3 when completed.
  virtual void ReadTrick(tPackedTrick trick, int count);
  // The declarer's player number, for the auction's evaluations made in his seat.
  tPlayerNumber DeclarerNumber() const { return tPlayerNumber((Seat + DeclarerSeat - 1) % 3 + 1); }
  // The hands of the layout: SampleHand1/2 by relative seat, each with its card on the table.
  void PrepareHands();
  // The passes of a filter in turn, each rejecting more of the pairs left; a pass that would reject
  // them all is not applied and ends the filtering. Answers the passes applied.
  template <typename tPass>
  static int FilterPasses(const tDiscardList& pairs, std::array<bool, StandardDiscards>& rejected, int passes,
                          tPass rejects) {
    for (int pass = 1; pass <= passes; ++pass) {
      std::array<bool, StandardDiscards> after = rejected;
      bool left = false;
      for (int i = 0; i < StandardDiscards; ++i)
        if (pairs[i] && !rejected[i]) {
          after[i] = rejects(pass, pairs[i]);
          left |= !after[i];
        }
      if (!left) return pass - 1;
      rejected = after;
    }
    return passes;
  }
  // Searches the layout of listed pair q: LayoutTricks[q] for every candidate. Answers the
  // candidates that give the declarer the most (misère) or the fewest tricks.
  tCardSet SearchLayout(tLookOver& look, int q, bool most);
  int DeclarerTricksTaken() const { return TricksTaken[0]; }
};

class tOruPlayWhOpen : public tOruOpenDefence {
 public:
  using tOruOpenDefence::tOruOpenDefence;

  tBidCode Contract = 0;
  int TricksNeeded = 0;
  // By first-class pair: the contract's price after that discard, and its weight in tenths of a
  // layout's point: 11 the most plausible, else 0.
  std::array<tPrice, StandardDiscards> PairPrices{};
  std::array<int, StandardDiscards> PairWeights{};
  tCardSet AlwaysBest = 0;  // the candidates best in every layout searched

  void Setup(tCardSet hand, tCardSet partnerHand, tCardSet knownOut, int declarerSeat, tBidCode contract);
  // The entry: the card to play in the current trick.
  iCard PlayWhOpen(tPackedTrick currentTrick);

  void WhOpenDecide();
  void EnumerateDiscards();
  // The pairs the filter rejects: those the declarer would hardly have put away.
  std::array<bool, StandardDiscards> FilterDiscardPairs(const tDiscardList& pairs) const;
  void WhLayoutSearch(tLookOver& look, int q);
  // Over the first k layouts: the candidates that hold the declarer below high, then high - 1, ...
  // down to low, as long as any does.
  void NarrowByTarget(int k, int high, int low);
  bool NoCardDefeats() const;

  // A layout's point in CardScores: 10; a most plausible pair adds its weight.
  static constexpr int LayoutPoint = 10, PlausibleWeight = 11;
};
