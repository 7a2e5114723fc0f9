#pragma once
// The bid fragment: the auction, the discard and the contract of one deal share it. The auction
// weighs three expected prices: the best contract after the widow (averaged over every possible
// widow), the misère, and an all-pass deal; the discard and the contract stage reuse the same hand
// evaluation on the twelve cards and on the hand kept.
#include <array>

#include "players/OruRoot.h"

// Prices are in whists, as the desk prices an outcome. They are compared in double precision: the
// tie terms of 1e-10 that make no trump win an exact tie and rank the trump candidates would vanish
// in single precision above a few points.
using tPrice = double;
constexpr tPrice Unpriced = -10000;  // a contract that could not be evaluated
// 2^31, above every price: where the search for the lowest price starts (the highest, negated).
constexpr tPrice AboveEveryPrice = 2147483648.0;

constexpr int ContractLevels = 5;                    // 6..10 tricks, index level - 6
constexpr int Denominations = 5;                     // the four suits, then no trump
constexpr int NoTrumpRow = NoTrumpDenomination - 1;  // in the tables by denomination - 1
constexpr int StandardDiscards = 10;

// [denomination][level - 6]
using tContractPrices = std::array<std::array<tPrice, ContractLevels>, Denominations>;
// Cards of each suit, e.g. of a discard.
using tSuitCounts = std::array<int, 4>;
// The ten standard discards of twelve cards by index: for s = 0..3 the pair of suit s, then suit s
// with each later suit t; 0 where the twelve cards leave no such discard or it was not evaluated.
using tDiscardList = std::array<tCardSet, StandardDiscards>;

// The standard discards of a set of cards (ascending: the lowest, highest: the highest of each suit).
tDiscardList StandardDiscardList(tCardSet cards, bool highest);

struct tDiscardPrices {
  tDiscardList Discards{};
  std::array<tContractPrices, StandardDiscards> Prices{};
};
struct tDiscardRisks {
  tDiscardList Discards{};
  std::array<double, StandardDiscards> Risks{};  // expected misère tricks; 100 where not evaluated
};
// The misère discards played out: the layouts of the unseen cards searched, for each standard
// discard the layouts in which the defenders catch it (-1 where it was not played out), and the
// discards still in the running when the sampling ended.
struct tMisereCatches {
  int Layouts = 0;
  std::array<int, StandardDiscards> Caught{};
  std::array<bool, StandardDiscards> Running{};
};

struct tContractPick {
  int Level = 0;         // 6..10
  int Denomination = 0;  // 1..5
  tPrice Price = Unpriced;
};

class tOruBid : public tOruFragment {
 public:
  using tOruFragment::tOruFragment;

  // Set by the player before each question.
  tBidCode CurrentContract = 0;
  tBidCode LowestBid = 0;  // the lowest legal bid, 0 when none
  bool MisereAllowed = false;
  bool MisereNoWidowAllowed = false;
  bool OwnMisere = false;  // this player's last bid was misère
  // In the auction the bid to make; in the discard and contract stages the contract won.
  tBidCode Answer = 0;
  tBidCode Limit = 0;   // the highest bid worth making
  tBidCode Target = 0;  // the auction's best contract, or the contract to name
  std::uint8_t LongestSuit = 0;
  tCardSet Cards = 0;  // the widow going in, the discard coming out
  bool Abandon3Allowed = false;

  // [level - 6][declarer's tricks]: the price of a contract of that level; the row of six spades.
  std::array<std::array<tPrice, 11>, ContractLevels> ContractPriceTable{};
  std::array<tPrice, 11> SixSpadePrices{};
  bool AllowAceDiscard = false;  // off in the auction: a discard with an ace (misère: a seven) is not tried
  // Set for the evaluation of one discard.
  bool DiscardTouchesLongest = false;
  std::uint8_t LongestOfTwelve = 0;

  // The working values of one auction decision.
  double RaspasTricks = 0;  // expected all-pass tricks of the ten cards
  // [0 the best suit, 1 no trump][level - 6]: averaged over the widows, each the best over the discards.
  std::array<std::array<tPrice, ContractLevels>, 2> ContractValues{};
  double MisereRisk = 0;   // expected misère tricks after the widow; 1000 when misère is not allowed
  double NoWidowRisk = 0;  // of the hand itself; 1000 when misère without the widow is not allowed
  int LongSuitCode = 1;    // 1..4: the denomination of the longest suit

  // The auction: Answer, Limit, Target and LongestSuit from Hand and the flags above.
  void ChooseBid();
  // Discard stage: Cards becomes the discard of the twelve cards Hand and Cards. Contract stage
  // (Cards the discard made, Hand the cards kept): Target becomes the contract to name.
  void ChooseDiscardAndContract(bool discard);

  // The evaluation, shared with the play fragments.
  // Every contract after each standard discard of twelve cards; sets LongestOfTwelve.
  tDiscardPrices EvaluateContracts(tCardSet twelve);
  // Every contract of twelve cards after one discard; sets LongestOfTwelve.
  tContractPrices EvaluateDiscard(tCardSet twelve, tCardSet discard);
  // The 25 contracts of ten cards kept, with the cards of each suit in the discard.
  tContractPrices HandTricks(tCardSet ten, const tSuitCounts& discarded);
  // The chance by the hand's trick distribution that the ten cards kept after the discard make the
  // contract (a suit or no trump), as the contract stage would see them; -1 where the hand has no
  // forecast (no trump with a suit not stopped in a later hand).
  double MakeChance(tCardSet kept, tCardSet discard, tBidCode contract);
  // Expected misère tricks after each standard misère discard (the two highest cards) of twelve.
  tDiscardRisks EvaluateMisere(tCardSet twelve) const;
  double MisereTricks(tCardSet ten, const tSuitCounts& discarded) const;
  // Expected misère tricks of twelve cards after one discard.
  double MisereDiscardTricks(tCardSet twelve, tCardSet discard) const;
  // The discards the tables value within MisereCatchMargin of the best (at most MisereCatchCandidates
  // of them, the best first) searched open-handed, as the defenders would catch them, over the same
  // random layouts of the twenty cards outside twelve: at most MisereCatchLayouts, and none begun
  // once the searches have made MisereCatchNodes nodes. Fewer than two such discards deal none.
  tMisereCatches CatchMisereDiscards(tCardSet twelve, const tDiscardRisks& risks);
  static constexpr double MisereCatchMargin = 0.25;
  static constexpr int MisereCatchCandidates = 6, MisereCatchLayouts = 40, MisereCatchLead = 4,
                       MisereTwinLayouts = 8;
  static constexpr std::uint64_t MisereCatchNodes = 150000;
  static_assert(MisereCatchLayouts <= 64, "a discard's layouts are bits of one word");
  // The contract stage's evaluation of the hand kept after the discard made.
  tContractPrices EvaluateKeptHand(tCardSet kept, tCardSet discard);

  // Expected price of an all-pass deal in which this player takes n tricks (0..10).
  tPrice RaspasPrice(int n);
  // Answer, Limit and Target from the working values.
  void DecideBid();
  void PrepareContractPrices();
  tPrice ContractPrice(int level, int tricks);
  // Half the value of an overtrick in a whisted seven no trump, scaled by the level (6..10).
  tPrice NoTrumpMargin(int level);
  // The contract to name from the prices of the hand: the best from the auction's contract up, the
  // first of equal prices; a flat hand (LongestOfTwelve 3) takes no trump at that level instead
  // unless the suit beats it by 1.5 margins. Unpriced when nothing above the auction's has a price.
  tContractPick PickContract(const tContractPrices& prices);
  // Option {1} in the contract stage: the chosen trump contract searched open on a model layout of
  // the defenders' cards (Hand kept, Cards discarded); a level it fails comes down, never to the
  // auction's contract or below.
  tBidCode CheckLongSuits(tBidCode chosen);

 private:
  // The all-pass tricks of the suits longer than four, added to RaspasTricks.
  void LongSuitRaspas();
  void HandOnlyValues();
  // The price of every contract of the discard stage (each with its discard) or of the hand kept.
  struct tContractChoice;
  tContractChoice ChooseContract(bool discard);
};

// The model layout of the defenders' cards for a trump contract of the hand kept: the defender X
// after the declarer and the defender Y after X, ten cards each. False when the shape has no model
// (or the hand is not ten cards with a discard of two).
bool LongSuitModel(tCardSet kept, tCardSet discard, int trump, tCardSet& x, tCardSet& y);
