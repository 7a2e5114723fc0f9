#pragma once
// The bid fragment: the auction, the discard and the contract of one deal share it.
#include "players/OruRoot.h"

class tOruBid : public tOruFragment {
 public:
  using tOruFragment::tOruFragment;

  // Set by the player before each question.
  tBidCode CurrentContract = 0;
  tBidCode LowestBid = 0;  // the lowest legal bid, 0 when none
  bool MisereAllowed = false;
  bool MisereNoWidowAllowed = false;
  bool OwnMisere = false;  // this player's last bid was misère
  // In the auction the bid to make; in the discard and contract stages the contract won.
  tBidCode Answer = 0;
  tBidCode Limit = 0;   // the highest bid worth making
  tBidCode Target = 0;  // the auction's best contract, or the contract to name
  std::uint8_t LongestSuit = 0;
  tCardSet Cards = 0;  // the widow going in, the discard coming out
  bool Abandon3Allowed = false;

  // The auction: Answer, Limit, Target and LongestSuit from Hand and the flags above.
  void ChooseBid();
  // Discard stage: Cards becomes the discard of the twelve cards Hand and Cards. Contract stage
  // (Cards the discard made, Hand the cards kept): Target becomes the contract to name.
  void ChooseDiscardAndContract(bool discard);
};
