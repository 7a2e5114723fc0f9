#pragma once
// The card of a player in all-pass, where everyone tries to take as few tricks as possible. The
// completed tricks tell what each other player cannot hold (hard facts: a suit not followed) or is
// presumed not to hold (soft: how a card was played). While the widow is turned face up in the
// first two tricks fixed rules answer; later, layouts of the unseen cards consistent with the
// reading are sampled, each is searched, and every candidate card is scored by the all-pass price
// of the outcome it leads to.
#include <array>
#include <cstdint>
#include <functional>

#include "players/Oru00.h"

class tLookOver;
class tRaspasLook;

// The cards lo..hi (codes, one suit); none when lo > hi.
constexpr tCardSet CardRange(int lo, int hi) {
  return lo > hi ? 0 : tCardSet((std::uint64_t(2) << hi) - (std::uint64_t(1) << lo));
}
// The first card of codes from..to (upward) that lies in the set; NoCard when none does.
iCard FirstCardIn(tCardSet set, int from, int to);

// A sampled layout that cannot be dealt is dealt anew this many times before the sample is
// dropped, and the sampling ends once this many samples were dropped.
inline constexpr int DealAttempts = 4;
inline constexpr int MaxDroppedSamples = 8;

// Among the candidates of the best score, a second opinion from 100 samples on the hard facts
// alone: those of the tied cards that score best there get one point more, unless all do. The
// extra samples stop when they have used the player's node budget.
void ResampleTies(tOru00& fragment, const tLookOver& look, const std::function<void()>& sampleOnce);

// The candidates: on lead every own card, else the own cards of the led suit, or all without any.
tCardSet PasCandidates(const tOru00& fragment, bool onLead);
// The choice on lead: the best-scored card from the top down, then the best of its suit from its
// lowest card up; but the lowest card stays for later when it lies under every card of the suit
// that the others may hold (othersMay), a sure duck.
void ChoosePasLead(tOru00& fragment, tCardSet othersMay);

class tOruPas : public tOru00 {
 public:
  using tOru00::tOru00;

  // 0 when the widow cards are turned face up and become known, else 2: the widow stays hidden.
  int OutOfPlayCount = 2;
  // By relative seat (0 self, 1 the next player, 2 the previous one): the unseen cards it cannot
  // hold, and those it is presumed not to hold.
  std::array<tCardSet, 3> HardExcl{}, SoftExcl{};
  tCardSet Excl1 = 0, Excl2 = 0;  // seats 1 and 2, hard and soft joined
  tCardSet Placeable = 0;         // unseen cards that some other seat may hold
  tCardSet TableCards = 0;        // the current trick's cards, a turned widow card included
  int OwnPosition = 1;            // in the trick being read: 1 leader, 2 second, 3 third
  int DroppedSamples = 0;         // layouts that could not be dealt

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
  bool TiesResampled() const { return CardsLeft <= 5 && (Excl1 != HardExcl[1] || Excl2 != HardExcl[2]); }
  // One layout (hard facts alone for the tie-break) and one search of every candidate.
  void PasSampleOnce(tRaspasLook& look, bool hardOnly);
  // SampleHand1 and SampleHand2 from the unseen cards, seat 1 holding none of e1 and seat 2 none
  // of e2; false when no such layout could be dealt.
  bool DealPasCards(tCardSet e1, tCardSet e2);

 private:
  int Seat(int position) const { return (position - OwnPosition + 3) % 3; }
  // The cards of the hands of seats 1 and 2 in the current trick.
  tCardSet TableCardsOf(int seat) const;
};

// The consistency of the soft exclusions of seats 1 and 2 after a trick, given the hard ones, the
// cards that lie out of play and the hands' unseen sizes: a presumption that would leave a layout
// impossible goes.
void TrimExclusions(std::array<tCardSet, 3>& hard, std::array<tCardSet, 3>& soft, tCardSet unseen,
                    int outOfPlay, int size1, int size2);
