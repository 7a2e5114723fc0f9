#pragma once
// The base of the card-play fragments: the position of one turn (own cards, trump, led suit, the
// cards of the current trick, the tricks played), the prices of the possible outcomes, the scores
// of the candidate cards, the choice among equivalent cards and the stop rule of the sampling
// searches. It derives from the bid fragment so that a play fragment can also evaluate hands as
// the auction does.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "players/OruBid.h"

class tLookOver;

// The nodes a computer player's sampling may search for one card, by Level.
inline constexpr std::array<int, 5> NodeBudget = {25000, 50000, 100000, 200000, 400000};

// The cards of a packed trick in order of play from the leader, NoCard where not played; a widow
// card turned for the trick is its byte 0.
constexpr std::array<iCard, 3> TrickCards(tPackedTrick trick) {
  return {iCard(trick >> 8), iCard(trick >> 16), iCard(trick >> 24)};
}

// The card's bit; none for NoCard.
constexpr tCardSet BitOf(iCard card) {
  return card == NoCard ? 0 : CardBit(card);
}

// The cards of the suit from rank low to rank high; empty when low > high. Ranks outside 0..7 are
// cut to the suit, so a scan's bounds never reach a neighbouring suit.
constexpr tCardSet RankRange(int suit, int low, int high) {
  low = std::max(low, 0);
  high = std::min(high, 7);
  if (low > high) return 0;
  return (tCardSet(0xFF) >> (7 - high) & tCardSet(0xFF) << low) << 8 * suit;
}
constexpr tCardSet Above(iCard card) {
  return RankRange(CardSuit(card), CardRank(card) + 1, 7);
}
// The lowest (highest) card of the set among the suit's ranks low..high; NoCard for none.
constexpr iCard LowestIn(tCardSet set, int suit, int low, int high) {
  return LowestCard(set & RankRange(suit, low, high));
}
constexpr iCard HighestIn(tCardSet set, int suit, int low, int high) {
  return HighestCard(set & RankRange(suit, low, high));
}

// Samples by cards left 2..10 (row) and Level (column).
using tSampleCounts = int[9][5];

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
  // By relative seat (0 the player, 1 its next player, 2 its previous one): the unseen cards it
  // cannot hold, and those it is presumed not to hold.
  std::array<tCardSet, 3> HardExcl{}, SoftExcl{};
  tCardSet Excl1 = 0, Excl2 = 0;     // seats 1 and 2, hard and soft joined
  tCardSet Placeable = 0;            // unseen cards that some other seat may hold
  int OutOfPlayCount = 2;            // unseen cards that lie out of play
  std::array<int, 32> CardScores{};  // by card code
  tCardSet Candidates = 0;           // the cards being compared
  // How PickEquivalent resolves a run; else a random member.
  bool TakeLowest = false, TakeHighest = false, KeepChoice = false;

  static constexpr int NoLedSuit = -1;

  void SetPlayedTricks(int count, const std::array<tPackedTrick, 10>& tricks);
  // The relative seat of the card at position k of a trick in which the player plays at position
  // own, both counted alike from the leader.
  static constexpr int SeatAt(int k, int own) { return (k - own + 3) % 3; }
  // The relative seat of the current trick's leader.
  int LeaderSeat() const { return SeatAt(0, TrickPosition - 1); }
  // The table card the player's card must beat; NoCard on lead.
  iCard CardToBeat() const {
    return TrickPosition == 3 && Beats(SecondCard, FirstCard) ? SecondCard : FirstCard;
  }
  // The reading starts over: the own cards, the unseen ones, no tricks and no exclusions.
  void StartReading(tCardSet others);
  // A card off the led suit: its seat holds no more of the led suit, nor of the trumps unless it
  // ruffed.
  void ShowVoid(int seat, iCard card);
  // The consistency of the soft exclusions of seats 1 and 2 after a trick, given the hard ones,
  // OutOfPlayCount and the hands' sizes after it: a presumption that would leave a layout
  // impossible goes.
  void CutExclusions(int size2, int size1);
  // Excl1, Excl2 and Placeable from the exclusions read.
  void JoinExclusions();
  // A layout that cannot be dealt is dealt anew: DealTries times on the full exclusions, then as
  // many times on the hard ones alone; a sample that none of them could deal is skipped, and the
  // sampling ends once DealTries samples were skipped.
  static constexpr int DealTries = 8;
  struct tDealing {
    bool Dealt = false;
    bool SoftDropped = false;  // the full exclusions gave no layout: the hard ones were tried
    int Failed = 0;            // dealings that gave no layout
  };
  // deal(hardOnly) deals one layout; hardOnly here: the hard exclusions from the start.
  static tDealing DealLayout(bool hardOnly, const std::function<bool(bool hardOnly)>& deal);
  // Presumptions shape the layouts.
  bool Presumed() const { return Excl1 != HardExcl[1] || Excl2 != HardExcl[2]; }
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
  bool EnoughSamples(std::uint64_t nodes, const tSampleCounts& samples) const;
  // The nodes the player's sampling may search for one card.
  std::uint64_t LevelBudget() const;
  // The candidates of the set with its highest score.
  tCardSet TopScored(tCardSet set) const;
  // Among the candidates of the best score, a second opinion from up to 100 more samples: those of
  // the tied cards that score best there get one point more, unless all do. The samples stop once
  // the search has passed nodeLimit nodes, or sampleOnce answers false; the scores and the count of
  // the main samples come back.
  void ResampleTies(const tLookOver& look, std::uint64_t nodeLimit, const std::function<bool()>& sampleOnce);
  // Searches the layout of the three hands (by relative seat, each with its card on the table) for
  // every candidate: tricks[card] the declarer's tricks from the current trick on.
  void SearchCandidates(tLookOver& look, const std::array<tCardSet, 3>& hands, int declarerSeat,
                        tCardSet table, std::array<int, 32>& tricks) const;

 private:
  void BestScored(int start, int step);
};
