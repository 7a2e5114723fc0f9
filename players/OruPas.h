#pragma once
// The card of a player in all-pass, where everyone tries to take as few tricks as possible. The
// completed tricks tell what each other player cannot hold (hard facts: a suit not followed) or is
// presumed not to hold (soft: how a card was played). While the widow is turned face up in the
// first two tricks fixed rules answer; later, layouts of the unseen cards consistent with the
// reading are sampled, each is searched, and every candidate card is scored by the all-pass price
// of the outcome it leads to.
#include <array>
#include <cstdint>

#include "players/Oru00.h"

class tRaspasLook;

// The candidates: on lead every own card, else the own cards of the led suit, or all without any.
tCardSet PasCandidates(const tOru00& fragment, bool onLead);
// The choice on lead: the best-scored card from the top down, then the best of its suit from its
// lowest card up; but the lowest card stays for later when it lies under every card of the suit
// that the others may hold (othersMay), a sure duck.
void ChoosePasLead(tOru00& fragment, tCardSet othersMay);

class tOruPas : public tOru00 {
 public:
  using tOru00::tOru00;

  // OutOfPlayCount: 0 when the widow cards are turned face up and become known, else 2.
  tCardSet TableCards = 0;  // the current trick's cards, a turned widow card included
  int OwnPosition = 1;      // in the trick being read: 1 leader, 2 second, 3 third
  int DroppedSamples = 0;   // layouts that could not be dealt

  void Setup(tCardSet hand, bool faceUpWidow);
  // The entry. claimSet: the cards neither other player can hold.
  iCard PlayPas(tPackedTrick currentTrick, tCardSet& claimSet);
  // One trick of count cards (0 reads only a turned widow card); the sizes are the hands of seats
  // 2 and 1 after it, less the card they put on the table.
  void ReadPasTrick(tPackedTrick trick, int count, int size2, int size1);
  // The first two tricks with the widow face up.
  void PlayPasEarly();
  // Void in the led suit early: the highest card of the suit the holding table throws first.
  void PasDiscard();
  void PlayPasSearch();
  // Ties are broken only near the end, and only when presumptions shaped the layouts.
  bool TiesResampled() const { return CardsLeft <= 5 && Presumed(); }
  // One layout (hard facts alone for the tie-break) and one search of every candidate.
  void PasSampleOnce(tRaspasLook& look, bool hardOnly);
  // SampleHand1 and SampleHand2 from the unseen cards, seat 1 holding none of e1 and seat 2 none
  // of e2; false when no such layout could be dealt.
  bool DealPasCards(tCardSet e1, tCardSet e2);

 private:
  // The cards of the hands of seats 1 and 2 in the current trick.
  tCardSet TableCardsOf(int seat) const;
};
