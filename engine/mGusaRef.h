#pragma once
// The referee of "Гусарик", the two-player form of the game: the person at "S" plays against the
// player at the other live place, and the first hand of each deal is a dummy ("Болван") whose cards
// are dealt but who never bids. The first hand alternates between E and W. In a game the dummy's
// hand is laid open and played by the single defender; in all-pass it takes no part, and two cards
// make a trick. Both players' scores are kept in the columns of places S and W, whichever place the
// live opponent sits at.
#include <span>

#include "engine/mReferee.h"

namespace mGusaRef {

// The two-player outcomes that normalise the prices of the conventions; the reference values are
// the sums of the two results under Sochi, pnGora1, all-pass price 2 after one all-pass, dg1.
std::span<const mReferee::tPriceRow> GusarikPriceRows();

class tReferee : public mReferee::tReferee {
 public:
  using mReferee::tReferee::tReferee;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  void EnterStage() override;
  void NextBidder() override;
  void AfterContract() override;
  tBidSet GetAllowedWhists() override;
  void TrickDone() override;
  int LeaderPlace() override;
  // The records written are 0, the settled side, and 1, its opponent; record 2 stays zero.
  void Score(tBidCode contract, tWhistAnswer first, tWhistAnswer second, int raspasCount, int declarerTricks,
             int firstTricks, int secondTricks, tScoreRecords& records) override;
  // Two-player prices are not rounded at random: the generator is not drawn from.
  void ScoreWith(tCustomRandomizer& nudges, tBidCode contract, tWhistAnswer first, tWhistAnswer second,
                 int raspasCount, int declarerTricks, int firstTricks, int secondTricks,
                 tScoreRecords& records) override;
  double ScoreValue(int place, int kind) override;
  std::string ScoreText(int place, int kind) override;
  float AveragePrice() override;
  void Settle() override;
  int NextFirstHand(int place) override;

  // S plays against the other live place; any other place's opponent is S.
  int OpponentPlace(int place) const;
  tPlayer& OpponentPlayer() const;  // of the point
  // Player 2 leads in all-pass, the first hand (the dummy) in a game.
  int DefaultLeaderPlace() const;
  // The two-player conversion: ResultValue and Result of records 0 and 1 (record 2 is zeroed),
  // Result truncated toward zero.
  void ConvertTwoPlayer(tScoreRecords& records) const;

 private:
  // Writes a pool delta by the two-player pool rule; the excess goes to the other's pool at 10
  // whists a point, and past both limits to whists at 5 a point.
  void AddPool(tPlayer& player, tPlayer& other, int delta);
  const ScoreRecord& PlaceRecord(int place) const;
};

}  // namespace mGusaRef
