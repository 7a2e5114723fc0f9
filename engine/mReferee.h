#pragma once
// The standard referee: the auction, widow, contract, whisting and play rules of the families
// "Ленинград", "Сочи" and "Ростов" and of every convention that changes them. It holds no copy of
// the deal: it reads the desk and its recorder, and moves the desk only through the desk's own
// operations. The "Гусарик" referee derives from it.
#include <array>

#include "engine/mDesk.h"

namespace mReferee {

class tReferee : public ::tReferee {
 public:
  explicit tReferee(tCardDesk& desk) : ::tReferee(desk) {}
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  // The settlement of the last settled deal, by place 1, 2, 3 (index place - 1).
  std::array<ScoreRecord, 3> DealRecords{};

  bool ValidateStage(tDeskStage stage) override;
  void EnterStage() override;
  bool IsBidAllowed(tBidCode code) override;
  tBidSet GetAllowedBids() override;
  void NextBidder() override;
  tBidSet GetContractSet() override;
  void AfterContract() override;
  tBidSet GetAllowedWhists() override;
  bool IsWhistAllowed(tWhistAnswer answer) override;
  void NextWhister() override;
  bool IsTurnAllowed(iCard card) override;
  void TrickDone() override;
  void EndOfDeal() override;
  int LeaderPlace() override;
  void Score(tBidCode contract, tWhistAnswer first, tWhistAnswer second, int raspasCount, int declarerTricks,
             int firstTricks, int secondTricks, tScoreRecords& records) override;
  double ScoreValue(int place, int kind) override;
  std::string ScoreText(int place, int kind) override;
  float AveragePrice() override;
  virtual void Settle();
  virtual int NextFirstHand(int place);

 protected:
  // Player 1 unless its last bid is a pass, else player 2.
  tPlayer& ElderHand() const;
  // The contract set narrowed for a player who may not jump: the next code up, or the next two
  // when that one is a no-trump bid below ten.
  tBidSet NarrowedForJump(tBidSet set) const;
};

}  // namespace mReferee
