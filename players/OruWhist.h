#pragma once
// The whist fragment: one whisting of a defender. The answers weigh the defender's expected tricks,
// suit by suit from the whisting tables, against thresholds that depend on the contract's level
// and on the partner's answer. The rules themselves are pure functions of what the fragment reads,
// so that each can be checked on its own.
#include <array>
#include <optional>

#include "players/OruRoot.h"
#include "players/OruTables.h"

// Indexed by tOruWhist::OpenChoice: "В светлую", "Втемную".
inline constexpr std::array<tWhistAnswer, 2> OpenAnswers = {waOpen, waBlind};

// What a defender's ten cards are worth against the contract, and the shape figures the answers
// weigh besides.
struct tWhistHand {
  // Expected tricks from the side suits (from every suit against no trump): LevelShare, then each
  // suit's row.
  double SideTricks = 0;
  double LevelShare = 0;  // what the defence takes beyond the rows against the level, with that lead
  tWhistLead Lead = wlDeclarer;
  // From the trump suit, rounded; against no trump, from the suits the defenders set up instead.
  int TrumpTricks = 0;
  int TrumpSuit = NoTrump;
  int Trumps = 0;       // cards of the trump suit
  int ValuedSuits = 0;  // suits worth more than no trick
  // 0 for a suit headed by the ace, 1 by the king (two cards or more), 2 by the queen (three or
  // more), else 8 less its length (3 for a longer suit headed by the jack).
  int Losers = 0;
  int Shortest = 0;           // the length of the shortest suit other than the trump
  bool VoidSideSuit = false;  // a trump contract and a side suit the defender is void in
  bool RuffReady = false;     // void in a side suit with trumps left, the partner leading first
  bool SingletonKing = false;
  bool TrumpsFit = true;  // false for trumps of a lone king or a doubleton headed by the queen
  // Two valued suits, no lone king, and two suits of at most one card without a doubleton, or one
  // void with one doubleton and no singleton.
  bool ShortShape = false;
  // Each held suit's row value as read (the side suits' and the trump's), and against no trump the
  // value of the suit set up where that row was read: the side tricks take the side row less the
  // lesser of the two, the trump tricks the set-up row rounded.
  std::array<std::optional<double>, 4> Rows{}, SetUpRows{};
};

// hand: the defender's cards; trump: the trump suit or NoTrump; lead: who is player 1 and leads the
// first trick; tricks: the contract's level, whose measured share of the defence beyond the tables'
// values, with that lead, the side tricks take (0: the tables' values alone).
tWhistHand EvaluateWhistHand(tCardSet hand, int trump, tWhistLead lead, int tricks);
// Who leads the first trick, seen from the defender.
tWhistLead WhistLeadOf(const tPlayer& defender);

// Where the answers are weighed.
struct tWhistPosition {
  int Tricks = 6;  // the contract's, 6..10
  bool TrumpContract = true;
  // 0 for the defender who answers first; for the other the partner's pass (16) or whist (2).
  tWhistAnswer PartnerAnswer = 0;
  bool MayWhist = true;  // a lead to start the defence with, and no whist beside a no-trump whist
  bool Pushed = false;   // the defenders drove the declarer up in the auction
};

struct tWhistAnswers {
  tWhistAnswer First = waPass;   // when first asked
  tWhistAnswer Second = waPass;  // when asked again after the partner's answer
};

tWhistAnswers WhistAnswers(const tWhistHand& hand, const tWhistPosition& position);

// The limits of the rules above seven.
inline constexpr int HopelessLosersAbove = 9;           // eight: a hand of more losers, no trump trick
inline constexpr double WeakSideTricksAtMost = 0.999;   // eight: a weak hand's side tricks
inline constexpr double ShortSideTricksAtMost = 1.999;  // eight beside a whist, with no trump trick
inline constexpr int FewLosersBelow = 10;               // nine and ten
inline constexpr int ValuedFitAbove = 2;                // nine: valued suits beside fitting trumps

// What the answers at six and seven compare, for a reader who asks why: the trump tricks above
// which the defender whists outright, and the thresholds {Over, OverIfFit} that the side tricks must
// exceed (OverIfFit with fitting trumps) for the first and the second answer. Above seven the
// level's rule alone weighs, and Outright is -1.
struct tWhistTerms {
  double SideTricks = 0;  // as compared: a void side suit adds the ruff it promises
  int Outright = -1;
  bool WhistsOutright = false;  // by trump tricks above Outright, or four trumps with a trick among them
  std::array<double, 2> First{}, Second{};
  bool FirstMet = false, SecondMet = false;
  // Eight: the clauses of its rule. Hopeless: no trump trick, more losers than HopelessLosersAbove
  // and no ruff ready; Weak: fewer than three valued suits, a lone king or side tricks of at most
  // WeakSideTricksAtMost, and no short shape; Short: no trump trick and side tricks of at most
  // ShortSideTricksAtMost.
  bool Hopeless = false, Weak = false, Short = false;
  // Nine and ten: a trump trick; fewer losers than FewLosersBelow; more valued suits than
  // ValuedFitAbove with fitting trumps.
  bool TrumpTrick = false, FewLosers = false, ValuedFit = false;
};
tWhistTerms WhistTermsOf(const tWhistHand& hand, const tWhistPosition& position);

// The declarer was driven up by the defenders: at the all-pass exit level, by any defender's bid;
// above it, by a defender's bid two levels below the contract, or one level below in a lower
// denomination, or when the contract is the declarer's own bid raised by one level. A misère or
// a pass shows no trick count and drives nobody up.
bool IsPushed(tBidCode contract, tBidCode declarerBid, tBidCode ownBid, tBidCode partnerBid, int exitLevel);

// Whether a closed whist may keep the defender's red suit (diamonds, or hearts under diamond
// trumps) hidden: false for player 2 whose king of it lacks the queen, or whose ace is left without
// the king while the king is in the widow.
bool RedSuitCheck(tCardSet hand, tCardSet widow, int trump, bool playerTwo);

// 0 (open) or 1 (closed); only a trump contract with tricks in trumps is played closed.
std::uint8_t OpenOrClosed(const tWhistHand& hand, tCardSet cards, tCardSet widow, int trump, int tricks,
                          tPlayerNumber self, tPlayerNumber partner, bool mayWhist);

// "Гусарик": the single defender's answer against a base that its conventions and the widow move.
struct tGusarikTerms {
  bool ResponsibleWhist = false;
  bool WholeGora = false;    // GoraDivider dg1
  bool BidOrPushed = false;  // the defender bid, or drove the declarer up: the widow moves nothing
  // An all-pass deal of six tricks priced against the contract one down; none when the price of one
  // down is 0.
  std::optional<double> PriceRatio;
  int WidowValue = 0;  // the widow as the declarer's gain
};

// The widow's two cards as the declarer's gain, by the defender's own length in their suits.
int WidowValue(tCardSet widow, tCardSet hand, int trump);
// The base raised by the conventions, then drawn towards WidowValue / 20 × base × a as the price
// ratio q goes from c to b.
double AdjustBase(double base, double a, double b, double c, const tGusarikTerms& terms);
tWhistAnswer GusarikAnswer(const tWhistHand& hand, int tricks, bool trumpContract,
                           const tGusarikTerms& terms);

// What the "Гусарик" answer compared, for a reader who asks why.
struct tGusarikWeighing {
  bool Outright = false;  // six, seven: trump tricks above two (one), or four trumps of a trump contract
  bool Poor = false;      // eight: hopeless, no short shape and fewer than three valued suits
  bool Weighed = false;   // a base was compared: six and seven unless outright, eight when poor
  double Base = 0;        // by the fit of the trumps (six, seven) or the lone king (eight)
  double ShapeShift = 0;  // taken off for a void side suit, or for no trump held, in a trump contract
  double RatioFloor = 0;  // the price ratio from which the widow draws the base
  bool Drawn = false;     // the widow drew the raised base towards Toward
  double Toward = 0;
  double Adjusted = 0;  // the base as compared
  double Compared = 0;  // trump and side tricks at six and seven, side tricks at eight
  // Nine and ten, as the three-hand rules with no partner: a trump trick, few losers, valued suits
  // beside fitting trumps.
  bool TrumpTrick = false, FewLosers = false, ValuedFit = false;
  tWhistAnswer Answer = waPass;
};
tGusarikWeighing GusarikWeighingOf(const tWhistHand& hand, int tricks, bool trumpContract,
                                   const tGusarikTerms& terms);

class tOruWhist : public tOruFragment {
 public:
  explicit tOruWhist(tOruRootPlayer& player);

  tCardSet Widow;  // known to the defenders
  tBidCode Contract;
  tDefenderSeat DefenderSeat;
  tWhistAnswer PartnerAnswer;  // as tWhistPosition's

  tWhistAnswer FirstAnswer = waPass;
  tWhistAnswer SecondAnswer = waPass;
  std::uint8_t OpenChoice = 0;  // 0 or 1: a whist played open or closed

  // Fills the three answers.
  void DecideWhist();

 private:
  tGusarikTerms GusarikTerms(bool pushed, int tricks);
};
