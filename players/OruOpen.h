#pragma once
// The card of a player who sees both other hands: the declarer of a suit or no-trump contract
// whose defenders play open, and the misère declarer. The actual position is searched and every
// candidate card scored; only the misère declarer's opening lead, made before the defenders' cards
// are shown, samples random splits of their twenty cards.
#include "players/Oru00.h"

class tLookOver;

// Both defenders' hands lie open to the declarer (the hands hold the cards played).
bool HandsShown(tCardSet next, tCardSet prev);

class tOruOpenPlayer : public tOru00 {
 public:
  using tOru00::tOru00;

  // The hands include the cards already played. Before the defenders' cards are shown the misère
  // declarer knows only their cards together: the next hand then holds all of them, the previous
  // hand none.
  tCardSet NextHand = 0, PrevHand = 0;
  tBidCode Contract = 0;
  tCardSet NextCards = 0, PrevCards = 0;  // those hands less the cards already played

  void Setup(tCardSet hand, tCardSet nextHand, tBidCode contract, tCardSet prevHand);
  // The entry: the card to play in the current trick.
  iCard PlayOpen(tPackedTrick currentTrick);

  // One trick, completed (tallied for its winner) or the one on the table.
  void ReadOpenTrick(tPackedTrick trick, bool completed);
  void OpenDecide();
  // One search of the position, or of one sampled split, adding to the candidates' scores.
  void OpenSampleOnce(tLookOver& look, bool sampling);
  // SampleHand1 := CardsLeft cards drawn from the defenders' cards, SampleHand2 := the rest.
  void DealDefenderHands();
  // The misère declarer who cannot follow: the best-scored card, from the suits where its lowest
  // card stands highest among the live cards.
  void MisereDiscardChoice();
  // The misère declarer under card x: the best-scored card just below it, else from the top.
  void MisereUnderChoice(iCard x);

 private:
  int BestScore() const;
  // Whether card is a candidate of the best score; then it becomes the choice.
  bool ChooseIfBest(iCard card, int best);
};
