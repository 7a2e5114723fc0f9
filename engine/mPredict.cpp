/*
 * Forecasts how many tricks each seat takes with all hands known, and from that which contracts
 * make, which cards to discard and what score to expect. Public questions go through MatchDeal,
 * which empties the cached results when the deal has changed, then to one prediction per kind of
 * game, which runs an open-hand search only when its cache holds 0. Results are packed with the
 * asking player in byte 0, the next in byte 1 and the previous in byte 2. Misère predictions first
 * consult two per-suit safety tables, which spare a search or narrow the discards to be searched.
 */
#include "engine/mPredict.h"

#include <bit>

#include "engine/OruDiscard.h"
#include "engine/mRaspas.h"
#include "engine/mReferee.h"
#include "engine/mSystem.h"
#include "engine/mUnpas.h"

namespace {

constexpr tPackedResult TrickBytes = 0x00FFFFFF;
// A misère result searched with no candidate to search: kept so that the search is not repeated,
// and answered as 0 (nothing evaluated), never as 13 tricks.
constexpr tPackedResult MisereNone = 13;
// The sure misère of a hand whose every suit is safe: nothing for the declarer, all for the next.
constexpr tPackedResult SureMisere = 10u << 8;

// The k-th lowest rank of a holding, k from 0.
std::array<int, 8> Ranks(unsigned holding) {
  // Entries past the number of cards stay 0, so callers read only k below the popcount.
  std::array<int, 8> ranks{};
  int k = 0;
  for (int r = 0; r < 8; ++r)
    if (holding >> r & 1) ranks[k++] = r;
  return ranks;
}

// Danger levels of a suit for misère, 0 = safe; only 0 against the rest matters.
const std::array<std::uint8_t, 256> StrictDanger = [] {
  // The loop starts at 1, so an empty suit keeps level 0 and counts as safe.
  std::array<std::uint8_t, 256> table{};
  for (unsigned h = 1; h < 256; ++h) {
    const int count = std::popcount(h);
    const std::array<int, 8> rank = Ranks(h);
    bool safe = h & 1;
    // With the seven held, the k-th lowest rank may be at most 2k - 1. 78T has ranks 0, 1, 3 and
    // passes (1 <= 1, 3 <= 3); 79 has ranks 0, 2 and fails (2 > 1), so its level is 2.
    for (int k = 1; k < count; ++k) safe = safe && rank[k] <= 2 * k - 1;
    if (h == 0xC7 || h == 0xCB || h == 0xF3 || h == 0xFD) safe = true;  // 789KA, 78TKA, 78JQKA, 79TJQKA
    // The rank rule passes all eight cards, so they have to be made unsafe explicitly, at level 8.
    if (h == 0xFF) safe = false;
    table[h] = safe ? 0 : std::uint8_t(count);
  }
  return table;
}();

const std::array<std::uint8_t, 256> LenientDanger = [] {
  std::array<std::uint8_t, 256> table{};
  for (unsigned h = 0; h < 256; ++h) {
    const int count = std::popcount(h);
    const std::array<int, 8> rank = Ranks(h);
    // Looser than the strict rule in two ways: one or two cards need no seven, and the k-th rank
    // may reach 2k + 1. So 8T, ranks 1 and 3, is safe here (1 <= 1, 3 <= 3) but not in
    // StrictDanger.
    bool safe = (h & 1) || count <= 2;
    for (int k = 0; k < count; ++k) safe = safe && rank[k] <= 2 * k + 1;
    // 7J, 8J, 78KA, 79KA, 7TKA, and six cards with the eight but not the seven.
    if (h == 0x11 || h == 0x12 || h == 0xC3 || h == 0xC5 || h == 0xC9 || (count == 6 && (h & 3) == 2))
      safe = true;
    // Both pass the rank rule (ranks 0, 3, 4 and 0, 3, 5 against limits 1, 3, 5), so they must be
    // excluded after it.
    if (h == 0x19 || h == 0x29) safe = false;  // 7TJ, 7TQ
    table[h] = safe ? 0 : std::uint8_t(count ? count : 1);
  }
  return table;
}();

bool HandIsSafe(tCardSet hand, const std::array<std::uint8_t, 256>& danger) {
  for (int suit = 0; suit < 4; ++suit)
    if (danger[std::uint8_t(hand >> 8 * suit)]) return false;
  return true;
}

// The seat of player 1, who leads the first trick, in a search dealt from this player's seat.
int FirstLeaderSeat(tPlayerNumber player) {
  // Seat 0 is the asking player, 1 the next and 2 the previous. Player 1 is therefore seat 0 for
  // itself, seat 2 for player 2 (4 - 2 = 2) and seat 1 for player 3.
  return (4 - player) % 3;
}

// The search object lives for one call, so its memo is not shared between candidates. Masking
// drops the last-trick winner in byte 3, which would otherwise upset comparisons with the packed
// constants.
tPackedResult MisereSearch(tCardSet hand, tCardSet next, tCardSet prev, tPlayerNumber player) {
  tMisereLook look;
  look.SetDeal(hand, next, prev, NoTrump);
  return look.EvaluateCard(FirstLeaderSeat(player), NoCard) & TrickBytes;
}

// The initialiser runs for its side effect: it registers the factory through which a desk gets
// this predictor. The bool itself is never read.
[[maybe_unused]] const bool PredictorEntered = [] {
  DeskClasses().Predictor = [](tCardDesk& desk) -> std::unique_ptr<::tPredictor> {
    return std::make_unique<mPredict::tPredictor>(desk);
  };
  return true;
}();

}  // namespace

namespace mPredict {

bool IsStrictSafe(std::uint8_t suit) {
  return StrictDanger[suit] == 0;
}

bool IsLenientSafe(std::uint8_t suit) {
  return LenientDanger[suit] == 0;
}

// Builds two-card discards from the highest cards of suits that are not strictly safe. Starting k
// at j tries each pair of suits once and allows both cards from one suit, if that suit is still
// unsafe after losing its highest. Unless allWanted is set, a discard must leave all four suits
// leniently safe.
std::vector<tCardSet> MisereCandidates(tCardSet twelve, bool allWanted) {
  std::vector<tCardSet> candidates;
  for (int j = 0; j < 4; ++j) {
    if (IsStrictSafe(std::uint8_t(twelve >> 8 * j))) continue;
    const iCard high = HighestInSuit(twelve, j);
    const tCardSet rest = twelve & ~CardBit(high);
    for (int k = j; k < 4; ++k) {
      if (IsStrictSafe(std::uint8_t(rest >> 8 * k))) continue;
      const tCardSet candidate = CardBit(high) | CardBit(HighestInSuit(rest, k));
      if (!allWanted && !HandIsSafe(twelve & ~candidate, LenientDanger)) continue;
      candidates.push_back(candidate);
      // A discard that leaves every suit strictly safe ends the listing, so it is the last
      // element; MiserePrediction relies on this by searching from the back.
      if (HandIsSafe(twelve & ~candidate, StrictDanger)) return candidates;
    }
  }
  // Reached when, say, only 79 is unsafe: without the 9 that suit is safe too, so no second card
  // qualified. The two highest cards from the first suits that have any are then given, whatever
  // their safety.
  if (allWanted && candidates.empty()) {
    for (int j = 0; j < 4; ++j) {
      const iCard high = HighestInSuit(twelve, j);
      if (high == NoCard) continue;
      const tCardSet rest = twelve & ~CardBit(high);
      for (int k = j; k < 4; ++k)
        if (const iCard second = HighestInSuit(rest, k); second != NoCard) {
          candidates.push_back(CardBit(high) | CardBit(second));
          return candidates;
        }
    }
  }
  return candidates;
}

const tClassInfo tPredictor::ClassInfoOf{"tPredictor", &tComponent::ClassInfoOf};

tPredictor::tPredictor(tCardDesk& desk) : ::tPredictor(desk) {}

// Must run before any cached result is read, since the prediction methods do not check the deal
// themselves. The key includes the face-up widow and gusarik settings because they change the
// all-pass search even with the same cards.
void tPredictor::MatchDeal() {
  const tDealSeen now{
      {DealtHand(1), DealtHand(2), DealtHand(3), Widow()}, Desk.FaceUpWidow, Desk.GetGusarik()};
  if (now == Seen) return;
  Seen = now;
  RaspasResult = 0;
  MisereDiscard = {};
  MisereResult = {};
  MisereBlindResult = {};
  ContractResult = {};
}

tCardSet tPredictor::DealtHand(tPlayerNumber player) const {
  return Desk.Player(player).Place->DealtCards();
}

tCardSet tPredictor::Widow() const {
  return Desk.Recorder->WidowSet();
}

tPackedResult tPredictor::ContractPrediction(int trump, tPlayerNumber player) {
  // 0 marks a result not yet computed; a searched ten-card deal always gives some seat tricks, so
  // it cannot be mistaken for that.
  tPackedResult& cached = ContractResult[trump][player - 1];
  if (cached) return cached;
  const tPlayer& declarer = Desk.Player(player);
  const tCardSet twelve = DealtHand(player) | Widow();
  const tCardSet next = declarer.NextPlayer().Place->DealtCards();
  const tCardSet prev = declarer.PrevPlayer().Place->DealtCards();
  const tCardSet discard = ChooseDiscard(twelve, next, prev, trump);
  // Returned without being cached, so the next call tries the discard again.
  if (!discard) return 0;
  tPlayLook look;
  look.SetDeal(twelve & ~discard, next, prev, trump);
  return cached = look.EvaluateCard(FirstLeaderSeat(player), NoCard) & TrickBytes;
}

tPackedResult tPredictor::MiserePrediction(tPlayerNumber player, bool allCandidates) {
  tPackedResult& cached = MisereResult[player - 1];
  if (!cached) {
    const tPlayer& declarer = Desk.Player(player);
    const tCardSet twelve = DealtHand(player) | Widow();
    const tCardSet next = declarer.NextPlayer().Place->DealtCards();
    const tCardSet prev = declarer.PrevPlayer().Place->DealtCards();
    // If all twelve cards are safe, no search is run and MisereDiscard stays empty; BestDiscard
    // then has to find two cards itself.
    if (HandIsSafe(twelve, StrictDanger)) {
      cached = SureMisere;
    } else {
      const std::vector<tCardSet> candidates = MisereCandidates(twelve, allCandidates);
      tPackedResult best = MisereNone;
      // One more than the ten tricks possible, so the first candidate searched always replaces
      // MisereNone.
      int fewest = 11;
      for (auto c = candidates.rbegin(); c != candidates.rend(); ++c) {
        const tPackedResult result = MisereSearch(twelve & ~*c, next, prev, player);
        const int tricks = LookTricks(result, 0);
        if (tricks < fewest) fewest = tricks, best = result, MisereDiscard[player - 1] = *c;
        // No candidate can do better than no tricks, so the remaining searches are skipped.
        if (tricks == 0) break;
      }
      cached = best;
    }
  }
  return cached == MisereNone ? 0 : cached;
}

// Judges the ten dealt cards alone: the widow is not taken and nothing is discarded.
tPackedResult tPredictor::MisereBlindPrediction(tPlayerNumber player) {
  tPackedResult& cached = MisereBlindResult[player - 1];
  if (cached) return cached;
  const tPlayer& declarer = Desk.Player(player);
  const tCardSet hand = DealtHand(player);
  if (HandIsSafe(hand, StrictDanger)) return cached = SureMisere;
  return cached = MisereSearch(hand, declarer.NextPlayer().Place->DealtCards(),
                               declarer.PrevPlayer().Place->DealtCards(), player);
}

// One search serves all three askers, so the cached result keeps players 1, 2, 3 in bytes 0, 1, 2
// and is rotated on the way out. In a gusarik seat 1 leads instead of seat 0.
tPackedResult tPredictor::RaspasPrediction(tPlayerNumber player) {
  if (!RaspasResult) {
    const bool gusarik = Desk.GetGusarik();
    std::unique_ptr<tLookOver> look;
    if (gusarik)
      look = std::make_unique<tGusPasLook>();
    else
      look = std::make_unique<tRaspasLook>();
    look->SetDeal(DealtHand(1), DealtHand(2), DealtHand(3), NoTrump);
    const tCardSet widow = Widow();
    const iCard card = Desk.FaceUpWidow && widow ? Desk.PickCard(widow).Code : NoCard;
    RaspasResult = look->EvaluateCard(gusarik ? 1 : 0, card) & TrickBytes;
  }
  // Players 1, 2, 3 to the asking player, its next and its previous one.
  tPackedResult rotated = 0;
  // For player 2 the source bytes are 1, 2, 0, which puts its own tricks in byte 0.
  for (int i = 0; i < 3; ++i) {
    const int from = (player - 1 + i) % 3;
    rotated |= (RaspasResult >> 8 * from & 0xFF) << 8 * i;
  }
  return rotated;
}

tPackedResult tPredictor::PredictTricks(tBidCode contract, tPlayerNumber player, bool allCandidates) {
  if (player < 1 || player > 3) return 0;
  MatchDeal();
  if (contract == bcMisere) return MiserePrediction(player, allCandidates);
  if (contract == bcMisereBlind) return MisereBlindPrediction(player);
  if (contract == bcPass) return RaspasPrediction(player);
  if (IsWidowGame(contract)) return ContractPrediction(ContractTrump(contract), player);
  RaiseMessage({"Unsupported Contract"});
}

bool tPredictor::ContractMakes(tBidCode contract, tPlayerNumber player) {
  if (contract == bcPass) return true;
  if (IsMisere(contract)) {
    const tPackedResult result = PredictTricks(contract, player, false);
    // Byte 0 is also 0 when no candidate was searched; a real misère always has tricks in the
    // other two bytes, which tells the two apart.
    return LookTricks(result, 0) == 0 && (result >> 8) != 0;
  }
  if (!IsWidowGame(contract)) return false;
  return LookTricks(PredictTricks(contract, player, false), 0) >= TricksNeeded(contract);
}

// Asks whether the bid or some contract above it makes. Each denomination is tried at its lowest
// level not below the bid: for level 2 in denomination 3, denominations 4 and 3 are tried at level
// 2, but 2 and 1 at level 3. Levels beyond HighestLevel are skipped.
bool tPredictor::PredictResult(tBidCode contract, tPlayerNumber player) {
  if (contract == bcPass || IsMisere(contract)) return ContractMakes(contract, player);
  const int level = std::max(BidLevel(contract), LowestLevel), denomination = BidDenomination(contract);
  for (int tried : {4, 3, 2, 1, NoTrumpDenomination}) {  // hearts, diamonds, clubs, spades, no trump
    const int triedLevel = tried < denomination ? level + 1 : level;
    if (triedLevel <= HighestLevel && ContractMakes(MakeBidCode(triedLevel, tried), player)) return true;
  }
  return false;
}

tBidCode tPredictor::BestContract(tPlayerNumber player, bool allowMisere) {
  if (player < 1 || player > 3) return bcPass;
  MatchDeal();
  int best = -1, bestTrump = NoTrump;
  for (int trump = NoTrump; trump >= 0; --trump) {
    const int tricks = LookTricks(ContractPrediction(trump, player), 0);
    // The strict comparison leaves a tie with the trump tried first, so no trump wins ties, then
    // the higher trump numbers.
    if (tricks > best) best = tricks, bestTrump = trump;
  }
  const tBidCode contract = MakeContract(bestTrump, best);
  // Misère is searched only when the trick contract ranks below it by code.
  if (allowMisere && contract < bcMisere && ContractMakes(bcMisere, player)) return bcMisere;
  return contract;
}

tCardSet tPredictor::BestDiscard(tBidCode contract, tPlayerNumber player) {
  if (player < 1 || player > 3) return 0;
  MatchDeal();
  const tCardSet twelve = DealtHand(player) | Widow();
  if (contract == bcMisere) {
    MiserePrediction(player, false);
    // Empty when the misère was sure without a search or no candidate passed the lenient test; the
    // first entry of the unfiltered list is used then.
    if (const tCardSet saved = MisereDiscard[player - 1]) return saved;
    const std::vector<tCardSet> candidates = MisereCandidates(twelve, true);
    return candidates.empty() ? 0 : candidates.front();
  }
  const tPlayer& declarer = Desk.Player(player);
  return ChooseDiscard(twelve, declarer.NextPlayer().Place->DealtCards(),
                       declarer.PrevPlayer().Place->DealtCards(), ContractTrump(contract));
}

// Here a is the answering defender's own tricks and b its partner's. With a = 1, b = 1 and 6
// tricks needed, the declarer has 10 - 2 - 6 = 2 overtricks: half at level 1, whist at level 2.
// From level 3 on, a defender facing overtricks whists only with a trick of its own.
tWhistAnswer tPredictor::ModelledAnswer(tBidCode contract, int a, int b) const {
  if (contract == bcSixSpades && Desk.Stalingrad) return waWhist;
  if (contract == bcPass || IsMisere(contract)) return waPass;
  const int overtricks = 10 - a - b - TricksNeeded(contract);
  if (overtricks <= 0) return waWhist;
  const int level = BidLevel(contract);
  if (level == 1) return waHalf;
  if (level == 2) return overtricks > 2 ? waHalf : waWhist;
  return a > 0 ? waWhist : waPass;
}

// An answer of 0 means not given and is modelled from the predicted tricks. The second defender's
// depends on the first's, since after a half it passes, so first must be settled before it. With
// no prediction the score is -10000.
double tPredictor::ExpectedScore(tBidCode contract, tWhistAnswer first, tPackedResult& result,
                                 tPlayerNumber player, tPlayerNumber declarer, tWhistAnswer second) {
  result = PredictTricks(contract, declarer, false);
  if (!result) return -10000;
  const int t0 = LookTricks(result, 0), t1 = LookTricks(result, 1), t2 = LookTricks(result, 2);
  if (first == 0) first = ModelledAnswer(contract, t1, t2);
  if (second == 0) second = first == waHalf ? waPass : ModelledAnswer(contract, t2, t1);
  tScoreRecords records{};
  // A forecast, asked by the screens too, never moves the desk's play randomizer.
  mReferee::ScoreApart(*Desk.Referee, contract, first, second, Desk.RaspasCount, t0, t1, t2, records);
  // Records run from the declarer onward. Adding 3 corrects the negative remainder: player 1 with
  // declarer 3 gives -2, then 1, the declarer's next player.
  const int index = ((int(player) - int(declarer)) % 3 + 3) % 3;
  return records[index].ResultValue;
}

}  // namespace mPredict
