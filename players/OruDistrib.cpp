#include "players/OruDistrib.h"

#include "players/OruMain.h"

tOruDistributor::tOruDistributor(tOruPlayer& player, bool declarerOpen, tDefenderSeat seat, bool allClosed,
                                 tBidCode contract, tCardSet widow, tCardSet prevHand, tCardSet nextHand,
                                 tCardSet ownHand)
    : Player(player),
      OwnHand(ownHand),
      NextHand(nextHand),
      PrevHand(prevHand),
      Widow(widow),
      Contract(contract),
      DeclarerOpen(declarerOpen),
      AllClosed(allClosed),
      Seat(seat) {}

void tOruDistributor::AddTrick(tPackedTrick trick) {
  if (TrickCount < static_cast<int>(Tricks.size())) Tricks[TrickCount++] = trick;
}

// The play fragments stand on the searches of the open and hidden hands; until they do, the card
// is the base player's, a random legal one from the seeded play randomizer.
iCard tOruDistributor::RunFragment(tPackedTrick currentTrick, tCardSet& claimSet) {
  (void)currentTrick;
  claimSet = 0;
  return Player.tPlayer::Turn();
}
