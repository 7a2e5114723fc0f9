#pragma once
// The predictor of a desk: with all hands open, how each contract of the dealt deal would end, the
// best contract and discard, and the expected settlement. The results depend on the dealt hands
// alone, so they are cached per player for the whole deal, through every stage, and cleared when
// another deal lies on the desk.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/mDesk.h"

namespace mPredict {

// Whether a suit byte (bit r = rank r) is safe for misère: the strict test makes a search
// unnecessary, the lenient one admits a candidate discard.
bool IsStrictSafe(std::uint8_t suit);
bool IsLenientSafe(std::uint8_t suit);
// The misère discards worth searching for twelve cards, in the order found (at most ten).
std::vector<tCardSet> MisereCandidates(tCardSet twelve, bool allWanted);

class tPredictor : public ::tPredictor {
 public:
  explicit tPredictor(tCardDesk& desk);
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  // 64: misère; 17..21, 33..37, 49..53, 65..69, 81..85: that contract's trump; 16: all-pass;
  // 72: misère of the ten dealt cards; any other code raises "Unsupported Contract".
  tPackedResult PredictTricks(tBidCode contract, tPlayerNumber player, bool allCandidates) override;
  bool ContractMakes(tBidCode contract, tPlayerNumber player) override;
  bool PredictResult(tBidCode contract, tPlayerNumber player) override;
  tBidCode BestContract(tPlayerNumber player, bool allowMisere) override;
  tCardSet BestDiscard(tBidCode contract, tPlayerNumber player) override;
  double ExpectedScore(tBidCode contract, tWhistAnswer first, tPackedResult& result, tPlayerNumber player,
                       tPlayerNumber declarer, tWhistAnswer second) override;

  // The whisting answer a defender with a tricks, beside one with b, is expected to give.
  tWhistAnswer ModelledAnswer(tBidCode contract, int a, int b) const;

  // The caches; 0 = not yet computed.
  tPackedResult RaspasResult = 0;  // bytes 0..2: players 1, 2, 3
  std::array<tCardSet, 3> MisereDiscard{};
  std::array<tPackedResult, 3> MisereResult{};
  std::array<tPackedResult, 3> MisereBlindResult{};
  std::array<std::array<tPackedResult, 3>, 5> ContractResult{};  // [trump][player - 1]

 private:
  // The deal the caches hold results of: the dealt hands of players 1, 2, 3 and the widow, and the
  // conventions that change the all-pass result.
  struct tDealSeen {
    std::array<tCardSet, 4> Cards{};
    bool FaceUpWidow = false;
    bool Gusarik = false;
    bool operator==(const tDealSeen&) const = default;
  };
  tDealSeen Seen;
  // Clears the caches when the desk holds another deal than the one they were computed for.
  void MatchDeal();

  tCardSet DealtHand(tPlayerNumber player) const;
  tCardSet Widow() const;
  tPackedResult ContractPrediction(int trump, tPlayerNumber player);
  tPackedResult MiserePrediction(tPlayerNumber player, bool allCandidates);
  tPackedResult MisereBlindPrediction(tPlayerNumber player);
  tPackedResult RaspasPrediction(tPlayerNumber player);
};

}  // namespace mPredict
