#pragma once
// The computer player that answers every question through its decision fragments, the three
// levels of it that the roster seats, and its claims.
#include <memory>

#include "players/OruBid.h"
#include "players/OruDistrib.h"
#include "players/OruWhist.h"

class tOruPlayer : public tOruRootPlayer {
 public:
  explicit tOruPlayer(tCardDesk& desk);
  ~tOruPlayer() override;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  // The bid fragment lives from the first auction question to the next auction, the whist
  // fragment for one whisting.
  std::unique_ptr<tOruBid> BidFragment;
  std::unique_ptr<tOruWhist> WhistFragment;

  void BiddingStarted() override;
  void WhistingStarted() override;
  tBidCode Bid() override;
  tCardSet Discard() override;
  tBidCode Contract() override;
  tWhistAnswer Whist() override;
  iCard Turn() override;
  bool AcceptClaim(tPlayer& claimer, int tricks) override;

  // The position of this player's turn, as it may see it.
  tOruDistributor GatherPosition();
  // After a card is chosen: offers a claim when the rest of the play is certain. claimSet: the
  // cards the play fragment left for the test.
  void TryClaim(tCardSet claimSet);
  // No player holds an open hand by role, and no ten is played under CheckedOnly10.
  bool AllHandsClosed() const;

 private:
  tOruBid& Bidding();
  tOruWhist& Whisting();
  // The others' hands that a claim of all the rest must beat.
  tCardSet ClaimOpponents(tCardSet claimSet) const;
  // The tricks the declarer's side still takes with best play, by the open-hand search.
  int DeclarerTricksLeft(tHiddenRead why);
};

// A repeated auction question, after the bid fragment has decided: the first of the six- to
// ten-spade bids that is allowed and not above the limit; else the fragment's answer when the
// contract is still below its target or its longest suit is longer than four, else a pass.
tBidCode RepeatedBid(const tOruBid& bid, tReferee& referee);

// The claim tests, on card sets.
// Whether mine takes every round of the suit that theirs can follow, playing its highest first.
bool SuitRuns(tCardSet mine, tCardSet theirs, int suit);
// Every suit runs, and in a trump contract the own trumps are at least the opponents' together.
bool AllSuitsRun(tCardSet own, tCardSet opponents, int trump);
// In every suit the own lowest card is above the others' highest (or one side holds none).
bool OwnCardsAllHigher(tCardSet own, tCardSet others);
// A claim of the search's count when the player before the declarer has led (led) and the
// declarer plays second: the declarer, its next player and the leader hold the hands given.
bool SecondHandCheck(tCardSet declarer, tCardSet next, tCardSet leader, iCard led, int trump);

class tOru1 : public tOruPlayer {
 public:
  using tOruPlayer::tOruPlayer;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }
  int Level() const override { return 0; }
  double Rating(int index) const override { return RatingLess(index, 555, 1910); }
};

class tOru2 : public tOruPlayer {
 public:
  using tOruPlayer::tOruPlayer;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }
  int Level() const override { return 2; }
  double Rating(int index) const override { return RatingLess(index, 530, 1605); }
};

class tOru3 : public tOruPlayer {
 public:
  using tOruPlayer::tOruPlayer;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }
  int Level() const override { return 4; }
  double Rating(int index) const override { return RatingLess(index, 480, 1200); }
};
