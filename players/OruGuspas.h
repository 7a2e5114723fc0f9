#pragma once
// The card of a player in the all-pass of "Гусарик": only two players play to each trick and the
// dummy's ten cards and the widow stay hidden. The completed tricks tell what the opponent cannot
// hold; random hands of the opponent consistent with that are searched, and every candidate card
// is scored by the all-pass price of the tricks it leads to.
#include "players/Oru00.h"

class tGusPasLook;

class tOruGusPas : public tOru00 {
 public:
  using tOru00::tOru00;

  tCardSet SampleOpponent = 0;  // the opponent's hand in the layout being searched
  // The exclusions: entry 1 the opponent's; entry 0 gathers the same about the player's own cards,
  // which nothing reads; entry 2 stays empty.
  iCard WidowCard = NoCard;  // a widow card turned on the table for the current trick
  int WidowSeen = 0;         // widow cards turned so far
  int OwnPosition = 1;       // in the trick being read: 1 leader, 2 second
  int DroppedSamples = 0;    // layouts that could not be dealt

  void Setup(tCardSet hand);
  // The entry. claimSet: the cards the opponent cannot hold.
  iCard PlayGus(tPackedTrick currentTrick, tCardSet& claimSet);
  // One trick of count cards (2 completed, 1 the opponent's lead on the table).
  void ReadGusTrick(tPackedTrick trick, int count);
  void PlayGusSearch();
  // Ties are broken whenever presumptions shaped the layouts, at any number of cards left.
  bool TiesResampled() const { return Presumed(); }
  void GusSampleOnce(tGusPasLook& look, bool hardOnly);
  // SampleOpponent from the unseen cards outside excl; false when they are too few.
  bool DealGusCards(tCardSet excl);

 private:
  // The opponent's possible cards of a suit under the presumptions.
  tCardSet OpponentMay(int suit) const { return OtherCards & ~Excl1 & SuitMask[suit]; }
};
