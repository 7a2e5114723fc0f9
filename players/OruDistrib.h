#pragma once
// One card's position as a computer player may see it, and the choice of the play fragment that
// answers it. Lives for one turn.
#include <array>

#include "players/OruRoot.h"

class tOruPlayer;

class tOruDistributor {
 public:
  // The hands are what the player may see of each: its own whole, the others' when they lie open,
  // else only their cards already played (tPlayer::VisibleCardsOf).
  tOruDistributor(tOruPlayer& player, bool declarerOpen, tDefenderSeat seat, bool allClosed,
                  tBidCode contract, tCardSet widow, tCardSet prevHand, tCardSet nextHand, tCardSet ownHand);

  tOruPlayer& Player;
  tCardSet OwnHand, NextHand, PrevHand;  // played cards included
  tCardSet Widow;
  tBidCode Contract;
  bool DeclarerOpen;
  bool AllClosed;
  tDefenderSeat Seat;
  int TrickCount = 0;
  std::array<tPackedTrick, 10> Tricks{};  // the completed tricks in order

  void AddTrick(tPackedTrick trick);
  // The card the play fragment chooses in the current trick; claimSet: the cards it leaves for the
  // claim test.
  iCard RunFragment(tPackedTrick currentTrick, tCardSet& claimSet);
};
