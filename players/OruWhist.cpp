#include "players/OruWhist.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "players/OruTrace.h"

namespace {

constexpr int Diamonds = 2, Hearts = 3;

std::uint8_t Holding(tCardSet cards, int suit) {
  return static_cast<std::uint8_t>(cards >> (8 * suit));
}

// The defender's expected tricks from one holding, by the whisting table of the group.
double WhistValue(tHoldingGroup group, std::uint8_t holding) {
  return HoldingValues[0][SuitHoldingRow(group, holding)];
}

// Tricks are counted whole: a half goes to the even number.
int WholeTricks(double value) {
  return static_cast<int>(std::nearbyint(value));
}

int SuitLosers(int length, int top) {
  if (length > 0 && top == Ace) return 0;
  if (top == King && length >= 2) return 1;
  if (top == Queen && length >= 3) return 2;
  if (length >= 4 && top == Jack) return 3;
  return 8 - length;
}

}  // namespace

tWhistHand EvaluateWhistHand(tCardSet hand, int trump, tWhistLead lead, int tricks) {
  tWhistHand h;
  h.TrumpSuit = trump;
  h.Shortest = 8;
  // One table of values serves every level and lead, measured against declarers of every strength:
  // a declarer whose hand is worth a six leaves the defence more than one worth an eight, and the
  // side on lead starts its suits first.
  h.Lead = lead;
  if (tricks >= 6) h.LevelShare = WhistLevelTable[trump == NoTrump][lead][std::min(tricks, 10) - 6];
  h.SideTricks = h.LevelShare;
  int voids = 0, singletons = 0, doubletons = 0;
  for (int suit = 0; suit < 4; ++suit) {
    const std::uint8_t holding = Holding(hand, suit);
    const int length = std::popcount(holding);
    const int top = HighestBit(holding);
    h.Losers += SuitLosers(length, top);
    if (suit != trump) h.Shortest = std::min(h.Shortest, length);
    voids += length == 0;
    singletons += length == 1;
    doubletons += length == 2;
    if (length == 1 && top == King) h.SingletonKing = true;
    if (length == 0) continue;
    const bool isTrump = suit == trump;
    const double value = WhistValue(isTrump ? hgWhistTrump : hgWhistSide, holding);
    h.Rows[suit] = value;
    if (value > 0) ++h.ValuedSuits;
    if (isTrump) {
      h.TrumpTricks += WholeTricks(value);
      h.Trumps = length;
      h.TrumpsFit = !((length == 1 && top == King) || (length == 2 && top == Queen));
    } else {
      h.SideTricks += value;
    }
    // Against no trump the defenders set up their suits, also when the declarer leads first: valued
    // as side suits of a trump contract, where the declarer ruffs, they would count for too little.
    if (trump == NoTrump) {
      const double setUp = WhistValue(hgWhistNoTrump, holding);
      h.SetUpRows[suit] = setUp;
      h.TrumpTricks += WholeTricks(setUp);
      h.SideTricks -= std::min(value, setUp);
    }
  }
  h.VoidSideSuit = trump != NoTrump && h.Shortest == 0;
  h.RuffReady = h.VoidSideSuit && lead == wlPartner && h.Trumps > 0;
  h.ShortShape =
      h.ValuedSuits >= 2 && !h.SingletonKing &&
      ((voids + singletons == 2 && doubletons == 0) || (voids == 1 && singletons == 0 && doubletons == 1));
  return h;
}

tWhistLead WhistLeadOf(const tPlayer& defender) {
  return defender.Number == 1 ? wlSelf : defender.Partner().Number == 1 ? wlPartner : wlDeclarer;
}

namespace {

constexpr double Always = -std::numeric_limits<double>::infinity();
constexpr double Never = std::numeric_limits<double>::infinity();

// A whist when the side tricks exceed Over, or exceed OverIfFit with fitting trumps.
struct tThreshold {
  double Over = Never;
  double OverIfFit = Never;

  bool Whists(const tWhistHand& h) const {
    return h.SideTricks > Over || (h.SideTricks > OverIfFit && h.TrumpsFit);
  }
};

struct tThresholdRow {
  tThreshold First, Second;
};

// [partner's answer: none, whist, pass][trump tricks below those that whist outright]: the first and
// the second answer's thresholds, each {Over, OverIfFit}. After the partner's pass the first answer
// is whist or half whist, and no second question comes.
using tThresholdTable = std::array<std::array<tThresholdRow, 3>, 3>;

constexpr tThresholdTable SixThresholds = {{
    {{{{2.249}, {2.249, 2.0}}, {{1.249}, {1.0}}, {{0}, {Always}}}},
    {{{{2.299}, {2.299, 1.999}}, {{1.299}, {1.0}}, {{Always}, {Always}}}},
    {{{{2.499, 2.199}, {}}, {{1.199}, {}}, {{Always}, {}}}},
}};
constexpr tThresholdTable SevenThresholds = {{
    {{{{1.499}, {1.499, 1.001}}, {{0.499}, {0}}, {}}},
    {{{{1.599}, {1.599, 0.999}}, {{Always}, {Always}}, {}}},
    {{{{1.999, 1.399}, {}}, {{0.399}, {}}, {}}},
}};

int PartnerRow(tWhistAnswer partnerAnswer) {
  return partnerAnswer == 0 ? 0 : partnerAnswer == waWhist ? 1 : 2;
}

// Six or seven: trump tricks above two (a six) or one (a seven) whist outright, as do four trumps
// with a trick among them; else the table of the level.
int OutrightTrumpTricks(int tricks) {
  return tricks == 6 ? 2 : 1;
}

bool WhistsOutright(const tWhistHand& h, const tWhistPosition& p) {
  return h.TrumpTricks > OutrightTrumpTricks(p.Tricks) ||
         (p.TrumpContract && h.Trumps >= 4 && h.TrumpTricks > 0);
}

const tThresholdRow& ThresholdRow(const tWhistHand& h, const tWhistPosition& p) {
  const tThresholdTable& table = p.Tricks == 6 ? SixThresholds : SevenThresholds;
  return table[PartnerRow(p.PartnerAnswer)][std::max(h.TrumpTricks, 0)];
}

tWhistAnswers LowLevelAnswers(const tWhistHand& h, const tWhistPosition& p, bool firstOutright) {
  tWhistAnswers answers;
  if (WhistsOutright(h, p)) {
    if (firstOutright) answers.First = waWhist;
    answers.Second = waWhist;
    return answers;
  }
  const tThresholdRow& row = ThresholdRow(h, p);
  if (p.PartnerAnswer == waPass) {
    answers.First = row.First.Whists(h) ? waWhist : waHalf;
    return answers;
  }
  if (row.First.Whists(h) && p.MayWhist) answers.First = waWhist;
  if (row.Second.Whists(h)) answers.Second = waWhist;
  return answers;
}

// A void side suit promises a ruff, a little less once the partner whists too.
tWhistHand WithRuff(tWhistHand h, tWhistAnswer partnerAnswer) {
  if (h.VoidSideSuit) h.SideTricks += partnerAnswer == waWhist ? 0.8 : 1.0;
  return h;
}

// Eight: no trump trick, a poor hand and no ruff to hope for.
bool Hopeless(const tWhistHand& h) {
  return h.TrumpTricks < 1 && h.Losers > HopelessLosersAbove && !h.RuffReady;
}

bool Weak(const tWhistHand& h) {
  return h.ValuedSuits < 3 && (h.SingletonKing || h.SideTricks <= WeakSideTricksAtMost) && !h.ShortShape;
}

// Eight beside a whist: no trump trick and few side tricks.
bool ShortOfTricks(const tWhistHand& h) {
  return h.TrumpTricks < 1 && h.SideTricks <= ShortSideTricksAtMost;
}

bool FewLosers(const tWhistHand& h) {
  return h.Losers < FewLosersBelow;
}

bool ValuedFit(const tWhistHand& h) {
  return h.ValuedSuits > ValuedFitAbove && h.TrumpsFit;
}

bool EightWhists(const tWhistHand& h, const tWhistPosition& p) {
  switch (p.PartnerAnswer) {
    case waPass:
      return !(Hopeless(h) && Weak(h));
    case waWhist:
      return !(ShortOfTricks(h) || (!p.Pushed && !p.MayWhist));
    default:
      return !Hopeless(h) || (p.MayWhist && !Weak(h));
  }
}

// Nine and ten: a trump trick, else a hand of few losers or a ruff; beside a whisting partner a
// trump trick only.
bool TenWhists(const tWhistHand& h, bool partnerWhists) {
  return h.TrumpTricks > 0 || (!partnerWhists && (FewLosers(h) || h.RuffReady));
}

bool NineWhists(const tWhistHand& h, bool partnerWhists) {
  return TenWhists(h, partnerWhists) || (!partnerWhists && (ValuedFit(h) || h.ShortShape));
}

}  // namespace

tWhistAnswers WhistAnswers(const tWhistHand& hand, const tWhistPosition& p) {
  const tWhistHand h = WithRuff(hand, p.PartnerAnswer);
  const bool partnerWhists = p.PartnerAnswer == waWhist;
  tWhistAnswers answers;
  switch (p.Tricks) {
    case 6:
      return LowLevelAnswers(h, p, p.PartnerAnswer == waPass || p.MayWhist);
    case 7:
      return LowLevelAnswers(h, p, p.PartnerAnswer == waPass || p.Pushed || p.MayWhist);
    case 8:
      if (EightWhists(h, p)) answers.First = waWhist;
      break;
    case 9:
      if (NineWhists(h, partnerWhists)) answers.First = waWhist;
      break;
    case 10:
      if (TenWhists(h, partnerWhists)) answers.First = waWhist;
      break;
  }
  return answers;
}

bool IsPushed(tBidCode contract, tBidCode declarerBid, tBidCode ownBid, tBidCode partnerBid, int exitLevel) {
  const int tricks = TricksNeeded(contract);
  if (exitLevel == tricks) return ownBid != 0 || partnerBid != 0;
  // Only bids of a trick count: TricksNeeded is 0 for a pass, a misère and "Без 3".
  tBidCode highest = 0;
  for (tBidCode bid : {ownBid, partnerBid})
    if (TricksNeeded(bid) >= 6) highest = std::max(highest, bid);
  if (highest == 0) return false;
  const int levels = tricks - TricksNeeded(highest);
  const int denomination = BidDenomination(highest) - 1;
  return levels >= 2 ||
         (levels == 1 && (denomination < ContractTrump(contract) || contract == declarerBid + 16));
}

bool RedSuitCheck(tCardSet hand, tCardSet widow, int trump, bool playerTwo) {
  const int suit = trump == Diamonds ? Hearts : Diamonds;
  const int length = SuitLength(hand, suit);
  if (!playerTwo || length < 2 || length > 4) return true;
  if (widow == (CardBit(MakeCard(suit, Ace)) | CardBit(MakeCard(suit, Queen)))) return true;
  switch (CardRank(HighestInSuit(hand, suit))) {
    case King:
      return HoldsCard(hand, suit, Queen);
    case Ace:
      return !HoldsCard(widow, suit, King);
    default:
      return true;
  }
}

std::uint8_t OpenOrClosed(const tWhistHand& h, tCardSet cards, tCardSet widow, int trump, int tricks,
                          tPlayerNumber self, tPlayerNumber partner, bool mayWhist) {
  if (trump == NoTrump || h.TrumpTricks == 0) return 0;
  // The trumps held are the highest ones.
  const bool solid = CardRank(LowestInSuit(cards, trump)) == 8 - h.Trumps;
  const tPlayerNumber declarer = static_cast<tPlayerNumber>(6 - self - partner);
  const bool open = (self == 1 && solid) || (partner == 1 && h.Trumps <= 2 && solid) ||
                    (declarer != 1 && h.Trumps >= 4) || h.Shortest > 1 || !mayWhist ||
                    (partner == 1 && h.Shortest == 1 && !RedSuitCheck(cards, widow, trump, self == 2)) ||
                    (tricks >= 8 && h.RuffReady);
  return open ? 0 : 1;
}

int WidowValue(tCardSet widow, tCardSet hand, int trump) {
  assert(CardCount(widow) == 2);
  // By the defender's own length in the card's suit: 0 or 1, 2, 3, 4 or more.
  auto byLength = [hand](int suit) { return std::clamp(SuitLength(hand, suit) - 1, 0, 3); };
  const iCard high = HighestCard(widow), low = LowestCard(widow);
  const int suit = CardSuit(high), top = CardRank(high), second = CardRank(low);
  if (CardSuit(low) == suit) {
    if (suit == trump) {
      if (top == King) return second == Queen ? 10 : 7;
      if (top == Ace) return second == King ? 20 : 14;
      return 4;
    }
    constexpr int KingQueen[] = {10, 8, 6, 4}, KingOnly[] = {5, 3, 1, -1};
    constexpr int AceOnly[] = {14, 12, 10, 8}, Other[] = {2, 1, -1, -2};
    const int index = byLength(suit);
    if (top == King) return second == Queen ? KingQueen[index] : KingOnly[index];
    if (top == Ace) return second == King ? 20 : AceOnly[index];
    return Other[index];
  }
  int value = 0;
  for (iCard card : {high, low}) {
    constexpr int ByLength[] = {1, 0, -1, -3};
    if (CardRank(card) == Ace) {
      value += 10;
      continue;
    }
    value += (CardSuit(card) == trump ? 2 : 0) + (CardRank(card) == King ? 2 : 0) +
             ByLength[byLength(CardSuit(card))];
  }
  return value;
}

double AdjustBase(double base, double a, double b, double c, const tGusarikTerms& terms) {
  if (terms.ResponsibleWhist) base += 0.1;
  if (terms.WholeGora) base += 0.1;
  if (terms.BidOrPushed || !terms.PriceRatio) return base;
  const double q = *terms.PriceRatio;
  if (q < c) return base;
  const double toward = terms.WidowValue / 20.0 * base * a;
  return toward - (b - q) * (toward - base) / (b - c);
}

tGusarikWeighing GusarikWeighingOf(const tWhistHand& h, int tricks, bool trumpContract,
                                   const tGusarikTerms& terms) {
  tGusarikWeighing w;
  const int r = h.TrumpTricks;
  const bool fourTrumps = trumpContract && h.Trumps >= 4;
  // Each level's base, its shift for the shape and the widow's pull (a, b, c of AdjustBase).
  double a = 0, b = 0, c = 0;
  switch (tricks) {
    case 6:
      w.Outright = r > 2 || fourTrumps;
      w.Base = h.TrumpsFit ? 1.999 : 2.249;
      if (trumpContract) w.ShapeShift = h.VoidSideSuit ? -1.0 : h.Trumps == 0 ? -0.3 : 0.0;
      a = 0.9, b = 6, c = 0.5;
      w.Weighed = !w.Outright;
      w.Compared = r + h.SideTricks;
      break;
    case 7:
      w.Outright = r > 1 || fourTrumps;
      w.Base = h.TrumpsFit ? 1.001 : 1.499;
      if (trumpContract) w.ShapeShift = h.VoidSideSuit ? -0.5 : h.Trumps == 0 ? -0.1 : 0.0;
      a = 0.8, b = 5, c = 0.5;
      w.Weighed = !w.Outright;
      w.Compared = r + h.SideTricks;
      break;
    case 8:
      w.Poor = Hopeless(h) && !h.ShortShape && h.ValuedSuits < 3;
      w.Base = h.SingletonKing ? 1.799 : 0.999;
      if (trumpContract && h.VoidSideSuit) w.ShapeShift = -0.3;
      a = 0.6, b = 4, c = 0.5;
      w.Weighed = w.Poor;
      w.Compared = h.SideTricks;
      break;
    case 9:
    case 10:
      w.TrumpTrick = r > 0;
      w.FewLosers = FewLosers(h);
      w.ValuedFit = ValuedFit(h);
      w.Answer = (tricks == 9 ? NineWhists(h, false) : TenWhists(h, false)) ? waWhist : waPass;
      return w;
    default:
      return w;
  }
  if (!w.Weighed) {
    w.Answer = waWhist;
    return w;
  }
  const double shifted = w.Base + w.ShapeShift;
  w.RatioFloor = c;
  w.Adjusted = AdjustBase(shifted, a, b, c, terms);
  if (!terms.BidOrPushed && terms.PriceRatio && *terms.PriceRatio >= c) {
    w.Drawn = true;
    const double raised = shifted + (terms.ResponsibleWhist ? 0.1 : 0) + (terms.WholeGora ? 0.1 : 0);
    w.Toward = terms.WidowValue / 20.0 * raised * a;
  }
  const bool over = w.Compared > w.Adjusted;
  w.Answer = over ? waWhist : tricks == 8 ? waPass : waHalf;
  return w;
}

tWhistAnswer GusarikAnswer(const tWhistHand& h, int tricks, bool trumpContract, const tGusarikTerms& terms) {
  return GusarikWeighingOf(h, tricks, trumpContract, terms).Answer;
}

// The fragment

tOruWhist::tOruWhist(tOruRootPlayer& player)
    : tOruFragment(player),
      Widow(Desk.Recorder->WidowSet()),
      Contract(Desk.Contract()),
      DefenderSeat(DefenderSeatOf(SeatFromDeclarerOf(player))),
      PartnerAnswer(DefenderSeat == tDefenderSeat::fsAfterDeclarer ? 0
                    : player.Partner().WhistAnswer() == waPass     ? waPass
                                                                   : waWhist) {}

void tOruWhist::DecideWhist() {
  FirstAnswer = SecondAnswer = waPass;
  OpenChoice = 0;
  const int tricks = TricksNeeded(Contract);
  if (tricks < 6) return;  // no trick count, nothing to defend against
  const int trump = ContractTrump(Contract);
  const bool trumpContract = trump != NoTrump;
  const tPlayer& declarer = Desk.Declarer();
  const tPlayer& partner = Player.Partner();
  // The level shares were measured on three hands: the single defender of "Гусарик" reads the rows
  // alone.
  const bool gusarik = Desk.GetGusarik();
  const tWhistHand hand = EvaluateWhistHand(Hand, trump, WhistLeadOf(Player), gusarik ? 0 : tricks);
  if (Player.Trace) WeighWhistHand(*Player.Trace, hand);
  const bool pushed = IsPushed(Contract, declarer.LastNonPassBid(), Player.LastNonPassBid(),
                               partner.LastNonPassBid(), RaspasExitLevel());
  if (gusarik) {
    const tGusarikTerms terms = GusarikTerms(pushed, tricks);
    FirstAnswer = GusarikAnswer(hand, tricks, trumpContract, terms);
    if (Player.Trace) WeighGusarikTerms(*Player.Trace, hand, {tricks, trumpContract, 0, true, pushed}, terms);
    return;
  }
  // Not on its own account: player 1 without a suit to lead, nor a defender beside a partner
  // already whisting no trump that the defenders lead.
  const bool mayWhist = !(Seat == 1 && ChooseLeadSuit(Hand, Widow, DefenderSeat) == NoSuit) &&
                        !(!trumpContract && PartnerAnswer == waWhist && declarer.Number != 1);
  const tWhistPosition position{tricks, trumpContract, PartnerAnswer, mayWhist, pushed};
  const tWhistAnswers answers = WhistAnswers(hand, position);
  if (Player.Trace) WeighWhistTerms(*Player.Trace, hand, position);
  FirstAnswer = answers.First;
  SecondAnswer = answers.Second;
  OpenChoice = OpenOrClosed(hand, Hand, Widow, trump, tricks, Seat, partner.Number, mayWhist);
}

tGusarikTerms tOruWhist::GusarikTerms(bool pushed, int tricks) {
  tGusarikTerms terms;
  terms.ResponsibleWhist = Desk.ResponsibleWhist;
  terms.WholeGora = Desk.GoraDivider == dg1;
  terms.BidOrPushed = Player.LastNonPassBid() != 0 || pushed;
  if (terms.BidOrPushed || tricks > 8) return terms;
  // The dearer an all-pass of six tricks beside the contract one down, the more the widow moves the
  // base.
  const double oneDown = Desk.Price(Contract, waWhist, waPass, tricks - 1, 11 - tricks, 0);
  if (oneDown != 0) terms.PriceRatio = Desk.Price(bcPass, 0, 0, 6, 4, 0) / oneDown;
  terms.WidowValue = WidowValue(Widow, Hand, ContractTrump(Contract));
  return terms;
}

tWhistTerms WhistTermsOf(const tWhistHand& hand, const tWhistPosition& p) {
  tWhistTerms terms;
  const tWhistHand h = WithRuff(hand, p.PartnerAnswer);
  terms.SideTricks = h.SideTricks;
  if (p.Tricks != 6 && p.Tricks != 7) {
    terms.Hopeless = Hopeless(h);
    terms.Weak = Weak(h);
    terms.Short = ShortOfTricks(h);
    terms.TrumpTrick = h.TrumpTricks > 0;
    terms.FewLosers = FewLosers(h);
    terms.ValuedFit = ValuedFit(h);
    return terms;
  }
  terms.Outright = OutrightTrumpTricks(p.Tricks);
  terms.WhistsOutright = WhistsOutright(h, p);
  if (terms.WhistsOutright) return terms;
  const tThresholdRow& row = ThresholdRow(h, p);
  terms.First = {row.First.Over, row.First.OverIfFit};
  terms.Second = {row.Second.Over, row.Second.OverIfFit};
  terms.FirstMet = row.First.Whists(h);
  terms.SecondMet = row.Second.Whists(h);
  return terms;
}
