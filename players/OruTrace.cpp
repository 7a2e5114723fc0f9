/*
 * Turns the figures behind a player's decision into short texts and keeps them with the answer
 * given. The Weigh functions format values handed to them, or worked out again from the hand and
 * position, and pass the texts to the trace. Decide then moves what has gathered in Weighed into a
 * new note, so the weighing has to come before the Decide it belongs to. Overrule may still change
 * the latest note, and DecisionLine renders a note as one line with its texts separated by bars.
 * The helpers in the unnamed namespaces build labels and rule clauses and leave the trace alone.
 */
#include "players/OruTrace.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/mDesk.h"
#include "engine/mEstim.h"
#include "players/Oru00.h"
#include "players/OruWhist.h"

namespace {

// Indexed by denomination less one, so 5 gives 'n', no trump. SuitLetters below is indexed by the
// suit itself, from 0.
constexpr char DenominationLetters[] = "scdhn";  // denominations 1..5
constexpr char SuitLetters[] = "scdh";

// Two decimals whatever the locale, or as many as the threshold compared with has; the thresholds
// that never or always hold by name.
std::string Number(double value, int places = 2) {
  // to_chars would write "inf". The words fit a threshold that has to be exceeded: nothing goes
  // over plus infinity.
  if (std::isinf(value)) return value > 0 ? "never" : "always";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
  // to_chars writes no terminating zero, so the string is built from the range. Fixed notation of
  // a huge value can outgrow the 64 characters; the error then yields "?".
  return ec == std::errc() ? std::string(buffer, end) : "?";
}

// The whisting's thresholds have three decimals (2.249, 1.001): the side tricks are told to as many.
constexpr int WhistPlaces = 3;

std::string Signed(double value, int places) {
  // to_chars writes a minus but no plus, so the plus is put in front here: 0.25 at three places
  // gives "+0.250", and zero gives "+0.000".
  return (value >= 0 ? "+" : "") + Number(value, places);
}

std::string YesNo(bool value) {
  return value ? "yes" : "no";
}

std::string MetText(bool met) {
  return met ? " met" : " unmet";
}

// Each held suit's row: "s 0.530", against no trump "s 0.690 set-up 1.650" where the set-up row was
// read; the trump suit is told beside the trump tricks.
std::string RowsText(const tWhistHand& hand, int trumpSuit) {
  std::string text;
  for (int suit = 0; suit < 4; ++suit) {
    // A row is optional and must be tested before it is dereferenced below; a suit without one is
    // left out.
    if (suit == trumpSuit || !hand.Rows[suit]) continue;
    text += std::string(" ") + SuitLetters[suit] + " " + Number(*hand.Rows[suit], 3);
    if (hand.SetUpRows[suit]) text += " set-up " + Number(*hand.SetUpRows[suit], 3);
  }
  // Each entry brings its own leading space, and so does the dash, so the caller appends the
  // result directly after its heading.
  return text.empty() ? " -" : text;
}

std::string LeadLabel(tWhistLead lead) {
  switch (lead) {
    case wlSelf:
      return "self";
    case wlPartner:
      return "partner";
    case wlDeclarer:
      return "declarer";
  }
  // Reached only by a value outside the cases above, which is then told as its number instead of
  // being lost.
  return std::to_string(lead);
}

std::string Cards(tCardSet cards) {
  std::string text;
  // cards &= cards - 1 clears the lowest set bit, so the cards come out in ascending order and
  // LowestCard is never asked about an empty set. For example 10110 becomes 10100, then 10000,
  // then 0.
  for (; cards; cards &= cards - 1) text += (text.empty() ? "" : " ") + CardName(LowestCard(cards));
  return text.empty() ? "-" : text;
}

// waNo and waPass are told apart: "-" for the first, "pass" for the second.
std::string WhistLabel(tWhistAnswer answer) {
  switch (answer) {
    case waNo:
      return "-";
    case waHalf:
      return "half";
    case waWhist:
      return "whist";
    case waOpen:
      return "open";
    case waBlind:
      return "blind";
    case waPass:
      return "pass";
  }
  return std::to_string(answer);
}

// The answer is a bare 32-bit word whose meaning depends on the kind: a bid code, a set of cards,
// a whist answer or a single card. It must be read with the kind it was stored under, or the text
// will be plausible but wrong.
std::string AnswerText(tDecisionKind kind, std::uint32_t answer) {
  switch (kind) {
    case dkBid:
    case dkContract:
      return ContractLabel(tBidCode(answer));
    case dkDiscard:
      return Cards(answer);
    case dkWhist:
      return WhistLabel(tWhistAnswer(answer));
    case dkCard:
      return CardName(iCard(answer));
  }
  return std::to_string(answer);
}

// Indexed by tDecisionKind in DecisionLine, so the order has to follow that enumeration. A new
// kind needs a name here and a case in AnswerText.
constexpr const char* KindNames[] = {"bid", "discard", "contract", "whist", "card"};

// The contract label of a level 6..10 and a denomination 1..5.
std::string Label(int level, int denomination) {
  // A denomination of 0 would read before the array. Label(7, 5) gives "7n", Label(6, 1) gives
  // "6s".
  return std::to_string(level) + DenominationLetters[denomination - 1];
}

}  // namespace

// Closes the current weighing: all texts gathered since the last Decide go to this note, even when
// there are none. The player's Place must be set, as it is dereferenced for the index.
void tDecisionTrace::Decide(tDecisionKind kind, const tPlayer& player, std::uint32_t answer) {
  Notes.push_back({kind, player.Place->Index, answer, std::move(Weighed)});
  // A moved-from vector is valid but its content is unspecified; clearing it makes sure the next
  // decision starts with no texts.
  Weighed.clear();
}

// Replaces the answer of the latest note and adds a "forecast" text naming the new answer. The
// kind stays, so the new answer must be coded in the same way as the old one.
void tDecisionTrace::Overrule(std::uint32_t answer) {
  // The emptiness test comes first because back() on an empty vector is undefined. An equal answer
  // leaves the note untouched, so "forecast" appears only where the answer changed.
  if (Notes.empty() || Notes.back().Answer == answer) return;
  Notes.back().Weighed.push_back("forecast " + AnswerText(Notes.back().Kind, answer));
  Notes.back().Answer = answer;
}

// Place and Kind are used as array indexes unchecked. The line carries no line break at its end.
std::string DecisionLine(const tDecisionNote& note) {
  std::string line = std::string("  > ") + PlaceNames[note.Place] + " " + KindNames[note.Kind] + " " +
                     AnswerText(note.Kind, note.Answer);
  for (const std::string& weighed : note.Weighed) line += " | " + weighed;
  return line;
}

std::string ContractLabel(tBidCode code) {
  // Widow games are recognised first and decoded into level and denomination; the switch has only
  // the codes outside them. A code known to neither is told as its number.
  if (IsWidowGame(code)) return Label(TricksNeeded(code), BidDenomination(code));
  switch (code) {
    case 0:
      return "-";
    case bcPass:
      return "pass";
    case bcMisere:
      return "misere";
    case bcMisereBlind:
      return "misere-blind";
    case bcWithout3:
      return "without3";
  }
  return std::to_string(code);
}

void WeighBid(tDecisionTrace& trace, const tOruBid& bid, double raspasValue, double misereTricks,
              double misereValue, double threshold) {
  // The threshold is a ratio of prices, of no fixed decimals: each comparison's outcome is told.
  auto safety = [threshold](double tricks) { return tricks < threshold ? " safe" : " unsafe"; };
  // Tricks and price of each alternative stand together. The word after MisereRisk comes from
  // comparing misereTricks with the threshold, the one after NoWidowRisk from that figure itself.
  // The comparison is strict: tricks equal to the threshold are "unsafe".
  trace.Weigh("allpass tricks " + Number(bid.RaspasTricks) + " price " + Number(raspasValue));
  trace.Weigh("misere tricks " + Number(bid.MisereRisk) + safety(misereTricks) + " price " +
              Number(misereValue) + " safe below " + Number(threshold) + " without widow " +
              Number(bid.NoWidowRisk) + safety(bid.NoWidowRisk));
  // Goes level by level, the long suit before no trump: with hearts long, "6h", "6n", "7h", "7n"
  // and so on. The first index of ContractValues follows the same order, 0 for the suit and 1 for
  // no trump.
  std::string prices = "prices";
  for (int level = 0; level < ContractLevels; ++level)
    for (int kind = 0; kind < 2; ++kind)
      prices += " " + Label(level + 6, kind ? NoTrumpDenomination : bid.LongSuitCode) + " " +
                Number(bid.ContractValues[kind][level]);
  trace.Weigh(prices);
}

void WeighBidChoice(tDecisionTrace& trace, const tOruBid& bid) {
  trace.Weigh("chosen " + ContractLabel(bid.Answer) + " limit " + ContractLabel(bid.Limit) + " target " +
              ContractLabel(bid.Target));
}

// Both tables are indexed by denomination first and level second, while the text runs through the
// levels outermost. A price and its discard share the same pair of indexes.
void WeighContracts(tDecisionTrace& trace, const std::array<std::array<double, 5>, 5>& prices,
                    const std::array<std::array<tCardSet, 5>, 5>& discards) {
  // The contract stage prices the one discard made: it is told once.
  bool oneDiscard = true;
  // Every cell is compared with the first one, unpriced cells included. A single different discard
  // is enough for each price below to be followed by its own cards.
  for (const auto& row : discards)
    for (tCardSet discard : row) oneDiscard = oneDiscard && discard == discards[0][0];
  if (oneDiscard) trace.Weigh("discard " + Cards(discards[0][0]));
  std::string text = "prices";
  for (int level = 0; level < ContractLevels; ++level)
    for (int d = 0; d < Denominations; ++d) {
      // An exact comparison works because Unpriced is a marker stored as it is, not a computed
      // price. A price that went through arithmetic must not be expected to match it.
      if (prices[d][level] == Unpriced) continue;
      text += " " + Label(level + 6, d + 1) + " " + Number(prices[d][level]);
      if (!oneDiscard) text += " (" + Cards(discards[d][level]) + ")";
    }
  trace.Weigh(text);
}

// Discards and risks are parallel arrays. An empty discard marks an unused slot, whose risk is
// skipped with it. StandardDiscards must not exceed the ten slots.
void WeighMisereDiscards(tDecisionTrace& trace, const std::array<tCardSet, 10>& discards,
                         const std::array<double, 10>& risks) {
  std::string text = "misere tricks";
  for (int i = 0; i < StandardDiscards; ++i)
    if (discards[i]) text += " (" + Cards(discards[i]) + ") " + Number(risks[i]);
  trace.Weigh(text);
}

// A slot is told only when it holds a discard and its count is not negative. Zero is kept, since a
// discard caught in no layout is a result worth seeing.
void WeighMisereCatches(tDecisionTrace& trace, const std::array<tCardSet, 10>& discards,
                        const tMisereCatches& catches) {
  std::string text = "misere caught in " + std::to_string(catches.Layouts) + " layouts";
  for (int i = 0; i < StandardDiscards; ++i)
    if (discards[i] && catches.Caught[i] >= 0)
      text += " (" + Cards(discards[i]) + ") " + std::to_string(catches.Caught[i]);
  trace.Weigh(text);
}

void WeighWhistHand(tDecisionTrace& trace, const tWhistHand& hand) {
  std::string text = "hand SideTricks " + Number(hand.SideTricks, WhistPlaces) + " rows" +
                     RowsText(hand, hand.TrumpSuit) + " level " + Signed(hand.LevelShare, WhistPlaces) +
                     " lead " + LeadLabel(hand.Lead) + " TrumpTricks " + std::to_string(hand.TrumpTricks);
  // NoTrump is ruled out before Rows is indexed by the trump suit. RowsText has left this row out,
  // so it is told here beside the trump tricks.
  if (hand.TrumpSuit != NoTrump && hand.Rows[hand.TrumpSuit])
    text += " row " + Number(*hand.Rows[hand.TrumpSuit], WhistPlaces);
  text += " trumps " + std::to_string(hand.Trumps) + " valued " + std::to_string(hand.ValuedSuits) +
          " losers " + std::to_string(hand.Losers) + " shortest " + std::to_string(hand.Shortest);
  // Only flags that are set appear in the text. The fit is inverted, so it is the lack of it that
  // shows, as "trumps-unfit".
  const std::pair<bool, const char*> flags[] = {
      {hand.VoidSideSuit, "void"},       {hand.RuffReady, "ruff-ready"},   {hand.SingletonKing, "lone-king"},
      {!hand.TrumpsFit, "trumps-unfit"}, {hand.ShortShape, "short-shape"},
  };
  for (const auto& [set, name] : flags)
    if (set) text += std::string(" ") + name;
  trace.Weigh(text);
}

namespace {

// With gusarik set the missing right to whist is not mentioned; GusarikWeighingOf is not given
// MayWhist, so it has no part in that answer.
std::string PositionText(const tWhistPosition& position, bool gusarik) {
  return "position tricks " + std::to_string(position.Tricks) +
         (position.TrumpContract ? " trumps" : " no-trump") + " partner " +
         WhistLabel(position.PartnerAnswer) + (position.MayWhist || gusarik ? "" : " may-not-whist") +
         (position.Pushed ? " pushed" : "");
}

// The clauses of the rules above seven, each with the values it compared.
std::string HopelessText(const tWhistHand& hand, bool met) {
  // The clauses state the test, not its outcome: with two trump tricks the text reads "TrumpTricks
  // 2 below 1" and the rule is unmet. The verdict is passed in, not worked out here, so the
  // written limits must be kept in step with the rule that computes it.
  return "hopeless" + MetText(met) + " (TrumpTricks " + std::to_string(hand.TrumpTricks) +
         " below 1, losers " + std::to_string(hand.Losers) + " above " + std::to_string(HopelessLosersAbove) +
         ", ruff-ready " + YesNo(hand.RuffReady) + ")";
}

// Takes the side tricks as a parameter because the caller passes those of the terms, not the
// hand's own figure told by WeighWhistHand.
std::string WeakText(const tWhistHand& hand, double sideTricks, bool met) {
  return "weak" + MetText(met) + " (valued " + std::to_string(hand.ValuedSuits) + " below 3, lone-king " +
         YesNo(hand.SingletonKing) + " or SideTricks " + Number(sideTricks, WhistPlaces) + " at most " +
         Number(WeakSideTricksAtMost, WhistPlaces) + ", short-shape " + YesNo(hand.ShortShape) + ")";
}

std::string TrumpTrickText(const tWhistHand& hand, bool met) {
  return "trick" + MetText(met) + " (TrumpTricks " + std::to_string(hand.TrumpTricks) + " above 0)";
}

std::string FewLosersText(const tWhistHand& hand, bool met) {
  // Ruff-ready stands outside the brackets because it is an alternative of its own in the nine and
  // ten rules, not a clause of few-losers. Short-shape is placed likewise in ValuedFitText.
  return "few-losers" + MetText(met) + " (losers " + std::to_string(hand.Losers) + " below " +
         std::to_string(FewLosersBelow) + "), ruff-ready " + YesNo(hand.RuffReady);
}

std::string ValuedFitText(const tWhistHand& hand, bool met) {
  return "valued-fit" + MetText(met) + " (valued " + std::to_string(hand.ValuedSuits) + " above " +
         std::to_string(ValuedFitAbove) + ", trumps-unfit " + YesNo(!hand.TrumpsFit) + "), short-shape " +
         YesNo(hand.ShortShape);
}

// Nine and ten: the rule, its clauses and the answer it gives; partnerWhists is false where no
// partner answers ("Гусарик").
std::string HighLevelText(const tWhistHand& hand, int tricks, bool partner, bool partnerWhists, bool trick,
                          bool fewLosers, bool valuedFit, bool whists) {
  // Nine has two more ways to whist than ten: valued-fit and short-shape. Any level other than 9
  // is worded as ten, so callers must send only these two here.
  const std::string others =
      tricks == 9 ? "few-losers or ruff-ready or valued-fit or short-shape" : "few-losers or ruff-ready";
  std::string text = std::string(tricks == 9 ? "nine" : "ten") + " whist if trick or " +
                     (partner ? "(partner not whisting and (" + others + ")):" : others + ":");
  text += " " + TrumpTrickText(hand, trick);
  if (partner) text += ", partner whisting " + YesNo(partnerWhists);
  text += ", " + FewLosersText(hand, fewLosers);
  if (tricks == 9) text += ", " + ValuedFitText(hand, valuedFit);
  return text + ": " + (whists ? "whist" : "pass");
}

}  // namespace

void WeighWhistTerms(tDecisionTrace& trace, const tWhistHand& hand, const tWhistPosition& position) {
  trace.Weigh(PositionText(position, false));
  // The terms and the answer are worked out again from the hand and position, so these must be the
  // same as at the decision, or the trace will explain a different answer.
  const tWhistTerms terms = WhistTermsOf(hand, position);
  const tWhistAnswer first = WhistAnswers(hand, position).First;
  std::string text = "terms SideTricks " + Number(terms.SideTricks, WhistPlaces);
  // A non-negative Outright means the answer rests on thresholds. When it is negative, the rule
  // for eight or for nine and ten is told instead.
  if (terms.Outright >= 0) {
    text += " outright above " + std::to_string(terms.Outright);
    // Once the outright condition is met the two thresholds are not told; otherwise each is given
    // with its base value, its value for a fit and its outcome.
    if (terms.WhistsOutright) {
      text += " met";
    } else {
      auto threshold = [&](const char* name, const std::array<double, 2>& over, bool met) {
        text += std::string(" ") + name + " over " + Number(over[0], WhistPlaces) + " fit " +
                Number(over[1], WhistPlaces) + (met ? " met" : " unmet");
      };
      threshold("first", terms.First, terms.FirstMet);
      threshold("second", terms.Second, terms.SecondMet);
    }
  } else if (position.Tricks == 8) {
    const std::string answer = std::string(": ") + (first == waWhist ? "whist" : "pass");
    // The rule for eight depends on the partner. After a pass, hopeless and weak are both needed
    // to pass; after a whist, a short hand is enough; in any other case, lacking the right to
    // whist can stand in for weak.
    switch (position.PartnerAnswer) {
      case waPass:
        text += " eight pass if hopeless and weak: " + HopelessText(hand, terms.Hopeless) + ", " +
                WeakText(hand, terms.SideTricks, terms.Weak) + answer;
        break;
      case waWhist:
        text += " eight pass if short or (may-not-whist and not pushed): short" + MetText(terms.Short) +
                " (TrumpTricks " + std::to_string(hand.TrumpTricks) + " below 1, SideTricks " +
                Number(terms.SideTricks, WhistPlaces) + " at most " +
                Number(ShortSideTricksAtMost, WhistPlaces) + "), may-whist " + YesNo(position.MayWhist) +
                ", pushed " + YesNo(position.Pushed) + answer;
        break;
      default:
        text += " eight pass if hopeless and (weak or may-not-whist): " + HopelessText(hand, terms.Hopeless) +
                ", " + WeakText(hand, terms.SideTricks, terms.Weak) + ", may-whist " +
                YesNo(position.MayWhist) + answer;
        break;
    }
  } else {
    const bool partnerWhists = position.PartnerAnswer == waWhist;
    text += " " + HighLevelText(hand, position.Tricks, true, partnerWhists, terms.TrumpTrick, terms.FewLosers,
                                terms.ValuedFit, first == waWhist);
  }
  trace.Weigh(text);
}

void WeighGusarikTerms(tDecisionTrace& trace, const tWhistHand& hand, const tWhistPosition& position,
                       const tGusarikTerms& terms) {
  trace.Weigh(PositionText(position, true));
  const int tricks = position.Tricks;
  // One weighing supplies all the figures below, so the clauses, the threshold and the answer told
  // belong to the same computation.
  const tGusarikWeighing w = GusarikWeighingOf(hand, tricks, position.TrumpContract, terms);
  std::string text = "terms";
  // Nine and ten are settled by clauses alone, with no base or widow to tell, hence the early
  // return. No partner answers here, so the partner clause is left out.
  if (tricks >= 9) {
    text += " " + HighLevelText(hand, tricks, false, false, w.TrumpTrick, w.FewLosers, w.ValuedFit,
                                w.Answer == waWhist);
    trace.Weigh(text);
    return;
  }
  if (tricks == 8) {
    text += " SideTricks " + Number(w.Compared, WhistPlaces) + " poor" + MetText(w.Poor) + " (TrumpTricks " +
            std::to_string(hand.TrumpTricks) + " below 1, losers " + std::to_string(hand.Losers) + " above " +
            std::to_string(HopelessLosersAbove) + ", ruff-ready " + YesNo(hand.RuffReady) + ", short-shape " +
            YesNo(hand.ShortShape) + ", valued " + std::to_string(hand.ValuedSuits) + " below 3)";
    if (w.Weighed) text += " base " + Number(w.Base, WhistPlaces) + " lone-king " + YesNo(hand.SingletonKing);
  } else {
    // Six and seven tricks share this branch and differ in the limit: above 2 at six, above 1 at
    // seven.
    text += " R+S " + Number(w.Compared, WhistPlaces) + " outright above " +
            std::to_string(tricks == 6 ? 2 : 1) + " or four trumps" + MetText(w.Outright);
    if (w.Weighed) text += " base " + Number(w.Base, WhistPlaces) + (hand.TrumpsFit ? " fit" : " unfit");
  }
  // Without a weighing the text goes straight to the answer. Otherwise it follows the base through
  // its shifts to Adjusted, the threshold for the compared figure told earlier.
  if (w.Weighed) {
    if (w.ShapeShift != 0)
      text += (hand.VoidSideSuit ? " void " : " no-trumps ") + Number(w.ShapeShift, WhistPlaces);
    // The 0.100 in this text and the next is written out, not read from the weighing, so a change
    // of either step there has to be repeated here.
    if (terms.ResponsibleWhist) text += " responsible +0.100";
    if (terms.WholeGora) text += " whole-gora +0.100";
    // The order matters: PriceRatio is optional and is dereferenced only after the branch for its
    // absence. The last two branches separate a ratio below the floor, where no widow is drawn,
    // from one where the widow moved the threshold.
    if (terms.BidOrPushed)
      text += " widow unread (bid or pushed)";
    else if (!terms.PriceRatio)
      text += " widow unread (one down costs nothing)";
    else if (!w.Drawn)
      text +=
          " ratio " + Number(*terms.PriceRatio, WhistPlaces) + " below " + Number(w.RatioFloor, WhistPlaces);
    else
      text += " ratio " + Number(*terms.PriceRatio, WhistPlaces) + " widow " +
              std::to_string(terms.WidowValue) + " toward " + Number(w.Toward, WhistPlaces);
    text += " over " + Number(w.Adjusted, WhistPlaces) + MetText(w.Answer == waWhist);
  }
  text += std::string(": ") + WhistLabel(w.Answer);
  trace.Weigh(text);
}

void WeighWhistChoice(tDecisionTrace& trace, const tOruWhist& whist) {
  trace.Weigh("answers " + WhistLabel(whist.FirstAnswer) + " " + WhistLabel(whist.SecondAnswer) +
              (whist.OpenChoice ? " closed" : " open"));
}

// Adds two texts: the fragment with its sample count, then the score of each candidate in
// ascending card order. CardScores is indexed by card, so the loop consumes a copy of the
// candidate set.
void WeighFragment(tDecisionTrace& trace, const char* fragment, const tOru00& play) {
  trace.Weigh(std::string("fragment ") + fragment + " samples " + std::to_string(play.SampleCount));
  std::string text = "scores";
  for (tCardSet rest = play.Candidates; rest; rest &= rest - 1) {
    const iCard card = LowestCard(rest);
    text += " " + CardName(card) + " " + std::to_string(play.CardScores[card]);
  }
  trace.Weigh(play.Candidates ? text : "scores -");
}

void WeighEstimate(tDecisionTrace& trace, const tEstimator& estimator) {
  trace.Weigh("samples " + std::to_string(estimator.SampleCount) + " dropped " +
              std::to_string(estimator.DroppedSamples));
  std::string text = "candidates";
  for (int i = 0; i < estimator.CandidateTotal(); ++i) {
    const tEstimator::tCandidate& c = estimator.GetCandidate(i);
    // Candidates keep the estimator's own order, and both figures are raw totals, to be read
    // against the sample count above.
    text += " " + CardName(iCard(c.Card)) + " best " + std::to_string(c.PrimaryCount) + " ranks " +
            std::to_string(c.RankTotal);
  }
  trace.Weigh(text);
}

void WeighPrices(tDecisionTrace& trace, const tEstimator& estimator,
                 const std::array<std::int64_t, 32>& totals) {
  std::string text = "prices";
  // The totals are in thirds summed over the samples: 450 over 50 samples gives 450 / 150 = 3.00.
  // The lower bound of one sample avoids dividing by zero when nothing was sampled.
  const double thirds = 3.0 * std::max(estimator.SampleCount, 1);
  for (int i = 0; i < estimator.CandidateTotal(); ++i) {
    const iCard card = iCard(estimator.GetCandidate(i).Card);
    // totals is indexed by card, not by the candidate's place in the list.
    text += " " + CardName(card) + " " + Number(double(totals[card]) / thirds);
  }
  trace.Weigh(text);
}

void WeighOpenSearch(tDecisionTrace& trace, int tricks) {
  trace.Weigh("open search tricks " + std::to_string(tricks));
}
