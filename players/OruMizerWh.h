#pragma once
// The card of a defender against a misère, with or without the widow. The defenders' hands lie
// open, so only which two of the declarer's twelve cards he put away is hidden: the plausible
// discards are ranked by the auction's misère risk, each layout is searched open, and the card that
// gives the declarer a trick in the most plausible layouts is played; among equals the suits are
// ordered by where the declarer's low cards leave gaps.
#include <vector>

#include "players/OruOpenWh.h"

class tOruMizWhOpen : public tOruOpenDefence {
 public:
  using tOruOpenDefence::tOruOpenDefence;

  tCardSet DeclarerTwelve = 0;
  iCard DeclarerLead = NoCard;  // his card when he led the first trick, until the player has played
  // Cards of DeclarerTwelve lying below a gap under a card the declarer played: he kept them low.
  tCardSet DeclarerLowCards = 0;
  std::array<double, StandardDiscards> PairRisks{};  // by listed pair
  double BestRisk = 0;

  // The risk of a pair that leaves a suit he cannot get out of: searched after all the others.
  static constexpr double Unlikely = AboveEveryPrice;

  void Setup(tCardSet hand, tCardSet partnerHand, int declarerSeat, tCardSet knownOut);
  // The entry: the card to play in the current trick.
  iCard PlayMizWh(tPackedTrick currentTrick);

  // The declarer's plausible discards in the position of the current trick, as the decision lists
  // them: the pairs of finite risk, the likeliest first; when there are none, every listed pair.
  std::vector<tCardSet> PlausibleDiscards(tPackedTrick currentTrick);

  void MizDecide();
  void EnumerateMizDiscards();
  // The pairs the filter rejects: those that put away his low cards or an ace over them, or a card
  // he kept low in play.
  std::array<bool, StandardDiscards> MizFilterPairs(const tDiscardList& pairs) const;
  // Bit s: suit s of the declarer's ten cards after the discard pair lets him be caught.
  std::uint8_t MizUnsafeSuits(tCardSet pair) const;
  void MizLayoutSearch(tLookOver& look, int q);
  void MizNarrow(int first, int last);
  void MizFinalChoice();

 protected:
  // The declarer's card of the trick read as well.
  void ReadTrick(tPackedTrick trick, int count) override;
};
