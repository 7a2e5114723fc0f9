#pragma once
// The base of the card-play fragments: the position of one turn (own cards, trump, led suit, the
// cards of the current trick, the tricks played), the prices of the possible outcomes, the scores
// of the candidate cards, the choice among equivalent cards and the stop rule of the sampling
// searches. It derives from the bid fragment so that a play fragment can also evaluate hands as
// the auction does.
#include <array>
#include <cstdint>

#include "players/OruBid.h"

// The nodes a computer player's sampling may search for one card, by Level.
inline constexpr std::array<int, 5> NodeBudget = {25000, 50000, 100000, 200000, 400000};

// The cards of a packed trick in order of play from the leader, NoCard where not played.
constexpr std::array<iCard, 3> TrickCards(tPackedTrick trick) {
  return {iCard(trick >> 8), iCard(trick >> 16), iCard(trick >> 24)};
}

class tOru00 : public tOruBid {
 public:
  explicit tOru00(tOruRootPlayer& player);

  tCardSet PlayHand = 0;  // the player's whole hand of the deal, played cards included
  int PlayedCount = 0;
  std::array<tPackedTrick, 10> PlayedTricks{};
  tCardSet MyCards = 0;     // own cards of the position; the choice among equivalent cards works on it
  tCardSet OtherCards = 0;  // the cards that are not the player's, as the fragment keeps them
  // A layout of the other two hands being searched.
  tCardSet SampleHand1 = 0, SampleHand2 = 0;
  int Trump = NoTrump;
  int TrickPosition = 1;  // 1 the player leads, 2 one card lies, 3 two cards lie
  int CardsLeft = 10;     // in each hand
  int LedSuit = NoLedSuit;
  iCard FirstCard = NoCard, SecondCard = NoCard;  // the cards already in the current trick
  iCard ChosenCard = NoCard;
  int SampleCount = 0;  // sampled layouts searched so far
  // The tricks already taken by the fragment's three seats: the lower bounds of the price tables.
  std::array<int, 3> TricksTaken{};
  tCardSet Blockers = 0;  // the cards that separate runs of own cards
  int Level;              // the player's, when the fragment is made
  // Prices of the outcomes, filled on demand for the trick counts still possible; in thirds of a
  // point, but for GusPasPrices in whole points.
  std::array<int, 11> ContractPrices{};                // by the declarer's tricks
  std::array<std::array<int, 11>, 11> RaspasPrices{};  // by the tricks of seats 0 and 1; seat 2 the rest
  std::array<int, 11> GusPasPrices{};
  std::array<int, 11> MiserePrices{};
  std::array<int, 32> CardScores{};  // by card code
  tCardSet Candidates = 0;           // the cards being compared
  // How PickEquivalent resolves a run; else a random member.
  bool TakeLowest = false, TakeHighest = false, KeepChoice = false;

  static constexpr int NoLedSuit = -1;

  void SetPlayedTricks(int count, const std::array<tPackedTrick, 10>& tricks);
  // Candidates := on lead every own card; else those of the led suit, else the trumps, else all.
  void ChooseCandidates();
  // Whether card a wins over card b under Trump and LedSuit.
  bool Beats(iCard a, iCard b) const;
  // False when all candidate own cards are equivalent; then ChosenCard is set.
  bool NeedsChoice();
  // The card to play for ChosenCard among the run of equivalent own cards that holds it.
  iCard PickEquivalent();
  void PriceContract(tBidCode contract);
  void PriceRaspas();
  void PriceGusPas();
  void PriceMisere();
  // ChosenCard := the best-scored candidate, visiting the card codes upward (downward) from start
  // round to it; ties go to the first visited. Candidates all at the lowest score keep ChosenCard.
  void BestScoredUp(int start);
  void BestScoredDown(int start);
  // The stop rule of the sampling loops: nodes beyond the budget, or the samples of the table for
  // the cards left. One card left samples nothing.
  bool EnoughSamples(std::uint64_t nodes) const;

 private:
  void BestScored(int start, int step);
};
