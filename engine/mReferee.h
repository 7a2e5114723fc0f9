#pragma once
// The standard referee: the auction, widow, contract, whisting and play rules of the families
// "Ленинград", "Сочи" and "Ростов" and of every convention that changes them. It holds no copy of
// the deal: it reads the desk and its recorder, and moves the desk only through the desk's own
// operations. The "Гусарик" referee derives from it.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/mDesk.h"

namespace mReferee {

// Codes of the six- and seven-trick bids, with the widow.
constexpr bool IsSixOrSeven(tBidCode code) {
  return (code >= 17 && code <= 21) || (code >= 33 && code <= 37);
}
// The nine- and ten-trick bids without the widow.
constexpr bool IsWithoutWidowBid(tBidCode code) {
  return (code >= 73 && code <= 77) || (code >= 89 && code <= 93);
}
// By level 1..5: the tricks the two defenders must take together.
inline constexpr int WhistNorm[6] = {0, 4, 2, 1, 1, 1};

// Fills ResultValue and Result of a record set (each record's next is the following one, the last
// one's the first) from its pool, mountain and whists; the style factor is 2 under Leningrad, else 1.
// The rounding draws three nudges from the generator.
void ConvertToWhists(tScoreRecords& records, int styleFactor, tCustomRandomizer& nudges);
// Rounds the three ResultValues to Results that sum to zero: each value is pushed away from zero by
// 0.002 and a random amount below 0.001 and truncated; then at most one Result moves by 1.
void RoundResults(tScoreRecords& records, tCustomRandomizer& nudges);

// The price of one outcome as the settlement makes it, with the rounding nudges drawn from a
// generator of its own: pricing (the desk's Price, the forecasts) never moves the desk's play
// randomizer, so caching or reordering prices changes no later random pick. A referee of another
// kind scores as it does.
void ScoreApart(::tReferee& referee, tBidCode contract, tWhistAnswer first, tWhistAnswer second,
                int raspasCount, int declarerTricks, int firstTricks, int secondTricks,
                tScoreRecords& records);

// One typical outcome of the table that normalises the prices of the conventions. Its reference is
// Round(Σ |ResultValue|) under Sochi with pnGora1 and an all-pass price of 2 after one all-pass.
struct tPriceRow {
  std::uint16_t Weight;
  std::uint8_t RaspasCount;
  tBidCode Contract;
  tWhistAnswer First, Second;
  std::int8_t DeclarerTricks, FirstTricks, SecondTricks;  // in all-pass the three players' tricks
  std::uint16_t Reference;
};
std::span<const tPriceRow> StandardPriceRows();
// Σ weight × Round(Σ |ResultValue|) / Σ weight × reference, each row priced by the given call.
float WeightedAveragePrice(std::span<const tPriceRow> rows,
                           const std::function<void(const tPriceRow& row, tScoreRecords& records)>& score);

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

  // Score with the rounding nudges drawn from the given generator: a caller outside the deal
  // controller's steps (the score sheet, the price page) passes its own and leaves the desk's play
  // randomizer alone. Score draws from the play randomizer. A referee that prices otherwise
  // overrides both.
  virtual void ScoreWith(tCustomRandomizer& nudges, tBidCode contract, tWhistAnswer first,
                         tWhistAnswer second, int raspasCount, int declarerTricks, int firstTricks,
                         int secondTricks, tScoreRecords& records);

 protected:
  // Player 1 unless its last bid is a pass, else player 2.
  tPlayer& ElderHand() const;
  // The contract set narrowed for a player who may not jump: the next code up, or the next two
  // when that one is a no-trump bid below ten.
  tBidSet NarrowedForJump(tBidSet set) const;
  // The auction is over: on to the widow, the contract, or straight to play.
  void EndAuction();

  // Scoring pieces that a derived referee shares.
  static constexpr int MisereLevel = 6;
  // 0 all-pass, 1..5 for 6..10 tricks, MisereLevel; "No Contract" for any other code.
  static int ContractLevel(tBidCode contract);
  int StyleFactor() const { return Desk.GameStyle == gyLeningrad ? 2 : 1; }
  int PenaltyPoints() const;
  // What a finished deal is priced by: the contract, the answers of the settled side's next and
  // previous players (missing ones filled in) and the tricks of the three, the settled side first.
  struct tOutcome {
    tBidCode Contract = bcPass;
    tWhistAnswer First = 0, Second = 0;
    std::array<int, 3> Tricks{};  // -3 for the declarer who gave up with "Без 3"
  };
  // The declarer; in all-pass the player with the fewest tricks, the first in order on a tie.
  tPlayer& SettledSide() const;
  tOutcome SettledOutcome(const tPlayer& side) const;
  // "class,A1,A2,t0,t1,t2,sum": the deal's signature, with the rounded sum of |ResultValue|.
  std::string Signature(const tOutcome& outcome, const tScoreRecords& records) const;
  // The widow-trick price of the deal's widow in whists, 0 when none is due.
  int WidowTrickBonus(tBidCode contract) const;
  // Settle with the rounding nudges from the given generator.
  void SettleWith(tCustomRandomizer& nudges);
  // Writes a pool delta by the pool rule: past GameLimit it fills the others' pools, 10 whists a
  // point on them, and the rest comes off the player's own mountain.
  void AddPool(tPlayer& player, int delta);
  // What the player's pool lacks of GameLimit, at least 0; worked in 64 bits, since a damaged store
  // can give any limit and any score.
  int PoolLack(const tPlayer& player) const;
  // The whole game's result of the place in whists, from the four score columns of places 1, 2, 3.
  int GameResult(int place) const;
};

}  // namespace mReferee
