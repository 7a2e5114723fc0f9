#pragma once
// The estimating player: "Робот" keeps the other decisions of its kind and plays its cards by
// sampling the hidden hands.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/mEstim.h"
#include "players/mXRay.h"

class tOruPlayBlind;
class tRainEstimator;

class tRainMan : public tXRayPlayer {
 public:
  using tXRayPlayer::tXRayPlayer;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  // With both other hands open, the all-seeing card; else the best of the estimator's samples.
  iCard Turn() override;

  // The estimator of the position: the reference player's hand and the two after it as this player
  // may see them, the cards of the completed tricks, and out of the defenders' reach the widow once
  // a discard is made, and the discard when this player made it.
  std::unique_ptr<tRainEstimator> MakeEstimator();
  // A defender against a misère whose partner's hand lies open: the declarer's discards the plain
  // player's misère defence finds plausible in this position; else none.
  std::vector<tCardSet> PlausibleMisereDiscards();
  // A defender's pairs of the cards it has not seen (not in seen) that the declarer may have put
  // away: against a misère the plausible ones, in a contract two low side cards; else none.
  std::vector<tCardSet> PlausibleDiscards(tCardSet seen);
  // A player of a suit or no-trump contract, declarer or defender, who sees neither other hand: the
  // plain player's hidden-hand fragment of this position, read; else none.
  std::unique_ptr<tOruPlayBlind> PlainBlind();
};

class tRainman3 : public tRainMan {
 public:
  using tRainMan::tRainMan;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  int Level() const override { return 4; }
  double Rating(int index) const override { return RatingLess(index, 500, 1620); }
};

// The estimator of a tRainMan: it stops early when more samples cannot change the ranking, and
// deals no card of a suit to a player who has shown out of it; for a defender no declarer a side
// suit longer than his trumps, and out of play a pair he would have put away.
class tRainEstimator : public tEstimator {
 public:
  // The hands are seen from the reference player (seat 0) as the man may see them.
  tRainEstimator(tRainMan& man, tBidCode contract, tCardSet played, tCardSet excluded, tCardSet hand2,
                 tCardSet hand1, tCardSet hand0);

  tCardDesk& Desk;
  tRainMan& Man;

  bool SamplingDone() override;
  void AccumulateSample() override;
  // Priced, by the total price; else as the base ranks.
  bool IsBetter(const tCandidate& a, const tCandidate& b) const override;
  bool CompleteHands(tCardSet allowed2, tCardSet allowed1, tCardSet& hand1, tCardSet& hand2) override;
  // The base completion, for a defender in a trump contract redealt until the declarer's hand fits.
  bool CompleteFitting(tCardSet allowed2, tCardSet allowed1, tCardSet& hand1, tCardSet& hand2);
  // A defender's reading of the declarer's discard: pairs one of which each layout puts out of play;
  // none, and the two cards left over are any.
  std::vector<tCardSet> DeclarerDiscards;
  // Completions a defender tries for a declarer's hand that fits the trump; the last one stands.
  static constexpr int DeclarerHandTries = 50;

  // A declarer weighs each sample by the price of his tricks, as the plain declarer does: the most
  // tricks in the most layouts is not the most made contracts. prices: by his tricks in all, of which
  // taken are won.
  void PriceTricks(const std::array<int, 11>& prices, int taken);
  bool Priced = false;
  std::array<int, 11> Prices{};                // by the tricks the search gives from the current trick on
  std::array<std::int64_t, 32> PriceTotals{};  // by card code, over the samples
  // The candidates of the highest total price.
  tCardSet TopPriced() const;
};

// Whether a declarer's hand holds no suit longer than its trumps.
bool FitsTrump(tCardSet hand, int trump);

// The estimator's samples by the cards in the player's hand (1..10) and its Level.
int RainSampleLimit(int cards, int level);
