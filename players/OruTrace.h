#pragma once
// The trace of the computer players' decisions, for a reader who asks why one was made: each
// decision notes its kind, seat and answer, with the working values it weighed. A player holds a
// trace only when given one (tOruRootPlayer::Trace); by default it notes nothing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/mGlobal.h"

class tPlayer;
class tOruBid;
class tOru00;
class tEstimator;
class tOruWhist;
struct tWhistHand;
struct tWhistPosition;
struct tGusarikTerms;
struct tMisereCatches;

enum tDecisionKind : std::uint8_t { dkBid, dkDiscard, dkContract, dkWhist, dkCard };

struct tDecisionNote {
  tDecisionKind Kind = dkBid;
  int Place = 0;
  std::uint32_t Answer = 0;  // a bid code, a discard's cards, a whisting answer or a card
  // One entry per weighing, "name values…", in the order weighed.
  std::vector<std::string> Weighed;
};

class tDecisionTrace {
 public:
  void Weigh(std::string values) { Weighed.push_back(std::move(values)); }
  // Ends a decision with what was weighed since the last.
  void Decide(tDecisionKind kind, const tPlayer& player, std::uint32_t answer);
  // The all-seeing player's forecast replaces the answer of the decision just ended.
  void Overrule(std::uint32_t answer);

  std::vector<tDecisionNote> Notes;

 private:
  std::vector<std::string> Weighed;
};

// "  > E bid 6s | weighed | weighed …": the seat letter, the kind, the answer, then the weighings.
std::string DecisionLine(const tDecisionNote& note);
// "6s" … "10n" for a widow game; pass, misere, misere-blind, without3; else the code.
std::string ContractLabel(tBidCode code);

// The weighings of each decision.
// misereTricks: the misère's expected tricks as compared with the threshold that makes it safe.
void WeighBid(tDecisionTrace& trace, const tOruBid& bid, double raspasValue, double misereTricks,
              double misereValue, double threshold);
// The bid, the limit and the target the auction decision chose.
void WeighBidChoice(tDecisionTrace& trace, const tOruBid& bid);
// The priced contracts by [denomination][level - 6], each with its discard.
void WeighContracts(tDecisionTrace& trace, const std::array<std::array<double, 5>, 5>& prices,
                    const std::array<std::array<tCardSet, 5>, 5>& discards);
void WeighMisereDiscards(tDecisionTrace& trace, const std::array<tCardSet, 10>& discards,
                         const std::array<double, 10>& risks);
// The misère discards played out: each with the layouts that caught it, of those searched.
void WeighMisereCatches(tDecisionTrace& trace, const std::array<tCardSet, 10>& discards,
                        const tMisereCatches& catches);
void WeighWhistHand(tDecisionTrace& trace, const tWhistHand& hand);
// The position and the terms of the level that the hand met in it: at six and seven the thresholds,
// above them the level's rule and each of its clauses.
void WeighWhistTerms(tDecisionTrace& trace, const tWhistHand& hand, const tWhistPosition& position);
// "Гусарик": the position and the single defender's rule, its base as moved by the shape, the
// conventions and the widow, and what was compared with it.
void WeighGusarikTerms(tDecisionTrace& trace, const tWhistHand& hand, const tWhistPosition& position,
                       const tGusarikTerms& terms);
// The first and the second answer and the choice of an open or a closed whist.
void WeighWhistChoice(tDecisionTrace& trace, const tOruWhist& whist);
// A play fragment's candidates, their scores and the samples searched.
void WeighFragment(tDecisionTrace& trace, const char* fragment, const tOru00& play);
void WeighEstimate(tDecisionTrace& trace, const tEstimator& estimator);
// A declarer's candidates by their mean price over the samples, in points; totals in thirds, by card.
void WeighPrices(tDecisionTrace& trace, const tEstimator& estimator,
                 const std::array<std::int64_t, 32>& totals);
// The all-seeing search's tricks for the player after the card chosen.
void WeighOpenSearch(tDecisionTrace& trace, int tricks);
