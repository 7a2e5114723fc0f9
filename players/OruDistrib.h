#pragma once
// One card's position as a computer player may see it, and the choice of the play fragment that
// answers it. Lives for one turn.
#include <array>
#include <cstdint>

#include "players/OruRoot.h"

class tOruPlayer;
class tOruPlayBlind;

// The play fragments, by contract and by what the player sees of the other hands.
enum tPlayFragment : std::uint8_t {
  pfAllPass,
  pfGusarikAllPass,
  pfMisereDefence,
  pfHiddenHands,
  pfOpenWhist,  // a defender who sees its partner's hand
  pfOpenDeclarer,
};

class tOruDistributor {
 public:
  // The hands are what the player may see of each: its own whole, the others' when they lie open,
  // else only their cards already played (tPlayer::VisibleCardsOf).
  tOruDistributor(tOruPlayer& player, bool declarerOpen, tDefenderSeat seat, bool allClosed,
                  tBidCode contract, tCardSet widow, tCardSet prevHand, tCardSet nextHand, tCardSet ownHand);

  tOruPlayer& Player;
  tCardSet OwnHand, NextHand, PrevHand;  // played cards included
  tCardSet PartnerHand;                  // a defender's partner's: the previous hand in seat 1, else the next
  tCardSet Widow;
  // The two cards out of play, as far as the player knows them: the declarer its discard; a
  // defender, once the declarer's hand lies open, the widow cards that are not in it.
  tCardSet GoneCards;
  // While the declarer's hand lies open: GoneCards, and every card in neither the declarer's nor the
  // player's hand (the partner's and the two out of play); else none.
  tCardSet KnownOut, KnownWithPartner;
  tBidCode Contract;
  bool DeclarerOpen;
  bool AllClosed;
  tDefenderSeat Seat;
  int TrickCount = 0;
  std::array<tPackedTrick, 10> Tricks{};  // the completed tricks in order

  void AddTrick(tPackedTrick trick);
  // A defender's partner's whole hand when the player may know it (shown, or all that the shown
  // declarer's hand and the known cards out of play leave); else none.
  tCardSet PartnerWholeHand() const;
  // The fragment that answers the current trick.
  tPlayFragment ChooseFragment(tPackedTrick currentTrick) const;
  // The card the play fragment chooses in the current trick; claimSet: the cards it leaves for the
  // claim test.
  iCard RunFragment(tPackedTrick currentTrick, tCardSet& claimSet);
  // The hidden-hand fragment's set-up from this position.
  void SetupBlind(tOruPlayBlind& fragment) const;
};
