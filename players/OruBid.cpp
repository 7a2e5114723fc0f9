#include "players/OruBid.h"

// The hand evaluation of the auction, the discard and the contract stands on the holding tables;
// until it does, the fragment answers as the base player.

void tOruBid::ChooseBid() {
  Answer = Player.tPlayer::Bid();  // the recorded bid, else a pass
  Limit = 0;
  Target = 0;
  LongestSuit = 0;
}

void tOruBid::ChooseDiscardAndContract(bool discard) {
  if (discard) {
    const tCardSet twelve = Cards | Hand;
    Cards = CardBit(HighestCard(twelve)) | CardBit(LowestCard(twelve));
  } else {
    Target = Player.tPlayer::Contract();  // the recorded contract, else the auction's bid
  }
}
