#pragma once
// The sampling estimator: a player who does not see the other hands deals the unknown cards to
// them at random many times, solves each layout with the open-hand search for every candidate card,
// and ranks the candidates over all samples.
#include <array>
#include <climits>
#include <cstdint>
#include <memory>

#include "engine/mGlobal.h"

class tLookOver;

class tEstimator {
 public:
  // One candidate card's figures over the samples; ranks count from 0, the best value of a sample.
  struct tCandidate {
    std::int32_t Card = NoCard;
    std::int32_t RankTotal = 0;
    std::int32_t RankSquares = 0;
    std::int32_t PrimaryCount = 0;  // the samples in which it was best
    std::int32_t MinValue = INT32_MAX;
    std::int32_t MaxValue = INT32_MIN;
    std::int32_t Value = 0;  // of the current sample: the compared seat's tricks
  };
  static constexpr int MaxCandidates = 12;

  // Seats: 0 the declarer (in all-pass player 1), 1 its next player, 2 its previous one. The hands
  // are what the asking player knows of them, played cards included; excluded: the cards that
  // neither seat 1 nor seat 2 may be dealt.
  tEstimator(tBidCode contract, tCardSet played, tCardSet excluded, tCardSet hand2, tCardSet hand1,
             tCardSet hand0, bool gusarik);
  virtual ~tEstimator();
  tEstimator(const tEstimator&) = delete;
  tEstimator& operator=(const tEstimator&) = delete;

  // Every try counts, a dropped one too, so that sampling ends whatever the layouts.
  virtual bool SamplingDone();
  // Fills hand1 from allowed1 and hand2 from allowed2 up to 10 cards each (played cards count);
  // false when they cannot both be filled.
  virtual bool CompleteHands(tCardSet allowed2, tCardSet allowed1, tCardSet& hand1, tCardSet& hand2);
  virtual void AccumulateSample();
  virtual bool IsBetter(const tCandidate& a, const tCandidate& b) const;

  // The candidates that rank first over the samples, for the seat to play after the leading seat
  // and the cards on the table. A cancelled search aborts it (tAbortError).
  tCardSet Estimate(int leader, tCardSet table, tCardSet candidates);
  // One record per card from the highest down, figures and sample counts cleared.
  void InitCandidates(tCardSet cards);
  const tCandidate& GetCandidate(int index) const { return Candidates[index]; }
  int CandidateTotal() const { return CandidateCount; }
  // The nodes of every sample's search so far.
  std::uint64_t NodeCount() const;

  std::array<tCardSet, 3> Hands;
  std::array<tCardSet, 3> Excluded;
  tCardSet Played;
  tCardSet Known;  // the three hands together
  std::unique_ptr<tLookOver> Look;
  int SampleLimit = 5;
  int SampleCount = 0;
  // Layouts that could not be completed: counted, never searched.
  int DroppedSamples = 0;
  int CandidateCount = 0;
  std::array<tCandidate, MaxCandidates> Candidates{};
  int Trump;
  tBidCode Contract;
  int SeatToPlay = 0;    // whose card is chosen: the hidden hands are the two others
  int ComparedSeat = 0;  // whose tricks a sample compares
  bool FewerIsBetter = false;
  // After each sample: how far the leading candidate's primary count lies ahead of the next best
  // (its own count when it stands alone), the samples it could lose before it might be caught.
  int LeadMargin = 0;
  tRandomizer Random;
};
