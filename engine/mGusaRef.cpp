/*
 * Runs a deal between two live players and a dummy, and prices it so that one side gains what the
 * other loses. The bidding passes between the two until one is out and the other has spoken; the
 * contract then leads to whisting, play or the end of the deal. Settle has Score fill one record
 * for the settled side and one for its opponent, sorts the whists into the columns of S and W,
 * writes them once and keeps the records that ScoreValue and ScoreText read. Score itself writes
 * nothing to the desk, so AveragePrice can run it over sample outcomes.
 */
#include "engine/mGusaRef.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/mSystem.h"

namespace {

using mReferee::IsSixOrSeven;
using mReferee::WhistNorm;

// Weight, all-pass count, contract, the two answers, the tricks of the settled side, of its
// opponent and of the dummy, reference value.
constexpr mReferee::tPriceRow PriceRows[] = {
    {3, 0, 16, 0, 0, 0, 10, 0, 210}, {6, 0, 16, 0, 0, 1, 9, 0, 160},  {15, 0, 16, 0, 0, 2, 8, 0, 120},
    {10, 0, 16, 0, 0, 3, 7, 0, 80},  {9, 0, 16, 0, 0, 4, 6, 0, 40},   {6, 0, 16, 0, 0, 5, 5, 0, 0},
    {4, 0, 16, 0, 0, 6, 4, 0, 40},   {2, 0, 16, 0, 0, 7, 3, 0, 80},   {2, 1, 16, 0, 0, 0, 10, 0, 420},
    {7, 1, 16, 0, 0, 1, 9, 0, 320},  {10, 1, 16, 0, 0, 2, 8, 0, 240}, {9, 1, 16, 0, 0, 3, 7, 0, 160},
    {6, 1, 16, 0, 0, 4, 6, 0, 80},   {4, 1, 16, 0, 0, 5, 5, 0, 0},    {2, 1, 16, 0, 0, 6, 4, 0, 80},
    {4, 2, 16, 0, 0, 2, 8, 0, 360},  {4, 2, 16, 0, 0, 3, 7, 0, 240},  {2, 2, 16, 0, 0, 4, 6, 0, 120},
    {94, 0, 18, 1, 1, 0, 0, 0, 12},  {4, 0, 18, 2, 2, 4, 4, 2, 120},  {1, 0, 18, 2, 2, 5, 2, 3, 68},
    {11, 0, 18, 2, 2, 5, 3, 2, 68},  {14, 0, 18, 2, 2, 6, 1, 3, 4},   {31, 0, 18, 2, 2, 6, 2, 2, 4},
    {20, 0, 18, 2, 2, 6, 3, 1, 4},   {5, 0, 18, 2, 2, 6, 4, 0, 4},    {12, 0, 18, 2, 2, 7, 1, 2, 28},
    {18, 0, 18, 2, 2, 7, 2, 1, 28},  {11, 0, 18, 2, 2, 7, 3, 0, 28},  {8, 0, 18, 2, 2, 8, 1, 1, 52},
    {6, 0, 18, 2, 2, 8, 2, 0, 52},   {2, 0, 18, 2, 2, 9, 1, 0, 76},   {30, 0, 34, 1, 1, 0, 0, 0, 32},
    {3, 0, 34, 2, 1, 7, 2, 1, 16},   {2, 0, 34, 2, 2, 5, 3, 2, 232},  {8, 0, 34, 2, 2, 6, 2, 2, 128},
    {10, 0, 34, 2, 2, 7, 1, 2, 16},  {12, 0, 34, 2, 2, 7, 2, 1, 16},  {6, 0, 34, 2, 2, 7, 3, 0, 16},
    {4, 0, 34, 2, 2, 8, 0, 2, 24},   {9, 0, 34, 2, 2, 8, 1, 1, 24},   {6, 0, 34, 2, 2, 8, 2, 0, 24},
    {2, 0, 34, 2, 2, 9, 1, 0, 72},   {1, 0, 50, 2, 2, 6, 2, 2, 336},  {6, 0, 50, 2, 2, 7, 2, 1, 180},
    {3, 0, 50, 2, 2, 8, 0, 2, 36},   {8, 0, 50, 2, 2, 8, 1, 1, 36},   {4, 0, 50, 2, 2, 8, 2, 0, 36},
    {4, 0, 50, 2, 2, 9, 0, 1, 48},   {3, 0, 50, 2, 2, 9, 1, 0, 48},   {12, 0, 50, 16, 16, 0, 0, 0, 60},
    {9, 0, 64, 0, 0, 0, 6, 4, 100},  {8, 0, 64, 0, 0, 1, 5, 4, 200},  {3, 0, 64, 0, 0, 2, 4, 4, 400},
    {1, 0, 64, 0, 0, 3, 4, 3, 600},  {1, 0, 66, 2, 2, 7, 2, 1, 432},  {2, 0, 66, 2, 2, 8, 1, 1, 224},
    {2, 0, 66, 2, 2, 9, 0, 1, 64},   {3, 0, 66, 2, 2, 9, 1, 0, 64},   {2, 0, 66, 2, 2, 10, 0, 0, 160},
    {4, 0, 66, 16, 2, 9, 0, 1, 64},  {7, 0, 66, 16, 16, 0, 0, 0, 80}, {1, 0, 82, 2, 2, 8, 1, 1, 520},
    {1, 0, 82, 2, 2, 9, 1, 0, 260},  {1, 0, 82, 2, 2, 10, 0, 0, 200}, {6, 0, 82, 16, 16, 0, 0, 0, 100},
};
// The average depends on the full set of weights, so the row count is pinned; a deliberate change
// of the table must change this number too.
static_assert(std::size(PriceRows) == 66);

// The value of the flag carries nothing: its initialiser runs at start-up and puts the factory
// into DeskClasses, from where a desk can create this referee.
const bool Registered = [] {
  DeskClasses().GusarikReferee = [](tCardDesk& desk) -> std::unique_ptr<::tReferee> {
    return std::make_unique<mGusaRef::tReferee>(desk);
  };
  return true;
}();

}  // namespace

namespace mGusaRef {

std::span<const mReferee::tPriceRow> GusarikPriceRows() {
  return PriceRows;
}

const tClassInfo tReferee::ClassInfoOf{"tReferee", &mReferee::tReferee::ClassInfoOf};

int tReferee::OpponentPlace(int place) const {
  if (place != piSouth) return piSouth;
  // The dummy is at W or E, so the mark at W alone tells which of the two is live.
  return Desk.WestPlace().IsDummy ? piEast : piWest;
}

tPlayer& tReferee::OpponentPlayer() const {
  return *Desk.GetPlace(OpponentPlace(Desk.Point)).Player();
}

int tReferee::DefaultLeaderPlace() const {
  return Desk.Player(Desk.Contract() == bcPass ? 2 : 1).Place->Index;
}

// Entering the auction replaces the inherited handling, while the other stages still get it. The
// first hand is set before Player(2) is looked up, because player numbers count from it: Player(1)
// is the dummy and Player(2) opens the bidding.
void tReferee::EnterStage() {
  // The person at S never is the dummy: a first hand left there by a game of three counts as E.
  if ((Desk.Stage == dsDeal || Desk.Stage == dsAuction) && Desk.PendingFirstHand != piWest)
    Desk.PendingFirstHand = piEast;
  if (Desk.Stage != dsAuction) {
    mReferee::tReferee::EnterStage();
    return;
  }
  Desk.SetFirstHand(Desk.PendingFirstHand);
  Desk.SetRaspasCount(Desk.PendingRaspasCount);
  Desk.SetPoint(Desk.Player(2).Place->Index);
}

// The point stays where it is once the opponent has passed. If the opening player passes, the
// point moves to the other, whose last bid is still 0, so the auction stays open; whatever that
// player then bids, a pass included, ends it.
void tReferee::NextBidder() {
  if (Desk.Stage != dsAuction) return;
  int opponent = OpponentPlace(Desk.Point);
  if (Desk.GetPlace(opponent).Player()->LastBid() != bcPass) Desk.SetPoint(opponent);
  // The opponent is worked out afresh here, since the point may just have moved.
  if (Desk.PointPlayer().LastBid() == 0 || OpponentPlayer().LastBid() != bcPass) return;
  EndAuction();
}

// A bcWithout3 bid ends the deal with no card played. All-pass and an open defence have no
// question to ask and go straight to play; any other contract first asks the one live defender.
// The point is set after the stage, so this choice is the one that stands.
void tReferee::AfterContract() {
  tPlayer& declarer = Desk.Declarer();
  tDeskStage next = dsWhisting;
  if (declarer.LastBid() == bcWithout3)
    next = dsEndOfDeal;
  else if (Desk.Contract() == bcPass || Desk.IsOpenDefence())
    next = dsPlay;
  Desk.SetStage(next);
  Desk.SetPoint(next == dsWhisting ? OpponentPlace(declarer.Place->Index) : DefaultLeaderPlace());
}

// The set is empty unless the point is at the declarer's live opponent and that player has not
// answered yet, so the dummy is never asked and nobody answers twice.
tBidSet tReferee::GetAllowedWhists() {
  tBidSet allowed;
  if (Desk.Stage != dsWhisting || Desk.Declarer().Number == 0) return allowed;
  const tPlace& point = Desk.GetPlace(Desk.Point);
  if (point.IsDummy || OpponentPlace(point.Index) != Desk.DeclarerPlace() ||
      point.Player()->WhistAnswer() != waNo)
    return allowed;
  // At six or seven, declining takes the form of a half whist, which Score pays; from eight up it
  // is a plain pass.
  if (IsSixOrSeven(Desk.Contract()))
    allowed.set(waHalf).set(waWhist);
  else
    allowed.set(waWhist).set(waPass);
  return allowed;
}

void tReferee::TrickDone() {
  // Only an unfinished all-pass trick is handled here. Completed tricks and contract play go by
  // the inherited rules, where the dummy's hand takes its turn.
  if (Desk.Stage != dsPlay || Desk.Contract() != bcPass || Desk.IsTrickComplete()) {
    mReferee::tReferee::TrickDone();
    return;
  }
  // The dummy takes no part in all-pass.
  int next = Desk.NextPlace(Desk.Point);
  if (Desk.GetPlace(next).IsDummy) next = Desk.NextPlace(next);
  Desk.SetPoint(next);
  if (Desk.PointPlayer().Place->CardSet == 0) Desk.SetStage(dsEndOfDeal);
}

// The winner of the last trick leads, found through the owner of the winning card. With no trick
// recorded, or no winner to name, the default leader stands in.
int tReferee::LeaderPlace() {
  const int fallback = DefaultLeaderPlace();
  // In all-pass with the widow face up, the default player leads until three cards are recorded,
  // whoever took the trick before.
  if (Desk.FaceUpWidow && Desk.Contract() == bcPass && Desk.Recorder->PlayedCardCount() < 3) return fallback;
  tPackedTrick trick = 0;
  if (!Desk.Recorder->GetTrick(-1, trick)) return fallback;
  iCard winner = ::TrickWinner(trick, Desk.Trump());
  if (winner == NoCard) return fallback;
  return Desk.Player(Desk.Cards[winner]->Owner).Place->Index;
}

// Any place other than W gives W, so even a first hand at S comes back to the alternation of E and
// W.
int tReferee::NextFirstHand(int place) {
  return place == piWest ? piEast : piWest;
}

// Pricing

void tReferee::Score(tBidCode contract, tWhistAnswer first, tWhistAnswer second, int raspasCount,
                     int declarerTricks, int firstTricks, int secondTricks, tScoreRecords& records) {
  records = {};
  auto asWhist = [](tWhistAnswer answer) { return answer == waOpen || answer == waBlind ? waWhist : answer; };
  // One defender answers for the pair: a whist or half whist of either stands.
  tWhistAnswer answer = asWhist(first);
  second = asWhist(second);
  // A whist by the second defender outranks a half whist by the first, and a half whist outranks a
  // pass; a first answer of whist is never replaced.
  if (answer != waWhist && (second == waWhist || second == waHalf)) answer = second;
  int t0 = declarerTricks;
  const int defence = firstTricks + secondTricks;
  const int level = ContractLevel(contract);
  const int k = StyleFactor(), penalty = PenaltyPoints(), factor = ProgressionFactor(raspasCount);
  const bool checkedTen = level == 5 && Desk.CheckedOnly10;
  // A checked ten nobody whisted arrives with no defence tricks. It is taken as ten made, so it
  // passes the test for undertricks below.
  if (t0 >= 0 && defence == 0 && answer != waWhist && checkedTen) t0 = 10;
  // An unplayed contract has no tricks to compare, so a declarer left without a whist takes the
  // pool unconditionally. Negative tricks mean the deal was given up before play.
  const bool played = t0 >= 0 && (answer == waWhist || level == 0 || level == MisereLevel || checkedTen);
  // Giving up counts as three tricks under, but as it is not played the opponent gets neither
  // whists nor consolation for it.
  const int under = t0 < 0 ? 3 : played ? std::max(0, TricksNeeded(contract) - t0) : 0;

  ScoreRecord& side = records[0];
  ScoreRecord& opponent = records[1];
  // Each trick taken costs 10 * k on the mountain: two tricks with k = 1 make 20. The opponent's
  // record stays empty either way.
  if (level == MisereLevel) {
    if (t0 == 0)
      side.Pool += 10;
    else
      side.Mountain += 10 * k * t0;
  } else if (level == 0) {
    // From pnWhist3 on, whoever took fewer tricks writes whists for all the tricks of the other,
    // not for the difference. Five tricks each gives neither side anything.
    if (Desk.Penalty >= pnWhist3) {
      if (t0 == 0) side.Pool += factor;
      if (defence == 0) opponent.Pool += factor;
      if (t0 < defence) side.WhistsOnNext += defence * penalty * factor;
      if (defence < t0) opponent.WhistsOnPrev += t0 * penalty * factor;
    } else {
      if (t0 == 0) side.Pool += penalty * factor;
      if (defence == 0) opponent.Pool += penalty * factor;
      // Only the excess over the smaller count goes on the mountain. With 3 tricks against 7 and
      // penalty and factor both 1, the opponent gets 4, which is worth 40 to the side at divider
      // 1.
      const int fewest = std::min(t0, defence);
      side.Mountain += (t0 - fewest) * penalty * factor;
      opponent.Mountain += (defence - fewest) * penalty * factor;
    }
  } else if (under > 0) {
    // One under at level 1 with k = 1 puts 2 on the mountain. If the defence took 5 tricks, it
    // gets 2 * 5 = 10 whists and twice the consolation of 2, so 14 in all.
    side.Mountain += 2 * k * level * under;
    if (played) {
      int consolation = 2 * k * under * level;
      // Rostov replaces the level-based consolation by a flat 10 or 15 for each trick under, and
      // this too is doubled below.
      if (Desk.GameStyle == gyRostov) consolation = (Desk.Consolation == co15 ? 15 : 10) * under;
      opponent.WhistsOnPrev += 2 * k * defence * level + 2 * consolation;
    }
  } else {
    side.Pool += 2 * level;
    // A checked ten sets the defence no norm, so it can never fall short.
    const int shortfall = checkedTen ? 0 : WhistNorm[level] - defence;
    if (played) {
      opponent.WhistsOnPrev += 2 * k * defence * level;
      // With a norm of 2, one defence trick, k = 1 and level 2, the shortfall of 1 costs 2 on the
      // mountain, or 4 when ResponsibleWhist is 1.
      if (shortfall > 0) opponent.Mountain += shortfall * k * level * (1 + Desk.ResponsibleWhist);
    } else if (answer == waHalf && level <= 2) {
      // A half whist is paid flat, since no tricks were played: 4 with k = 1.
      opponent.WhistsOnPrev += 4 * k;
    }
  }
  ConvertTwoPlayer(records);
}

void tReferee::ScoreWith(tCustomRandomizer&, tBidCode contract, tWhistAnswer first, tWhistAnswer second,
                         int raspasCount, int declarerTricks, int firstTricks, int secondTricks,
                         tScoreRecords& records) {
  Score(contract, first, second, raspasCount, declarerTricks, firstTricks, secondTricks, records);
}

// The value is seen from record 0. Seven tricks at level 2 against 3 with k = 1 give pool 4 and 12
// opposing whists, so 4 / 2 * 10 - 12 = 8. Leningrad counts a pool point as two mountain points
// and divides both by the divider; elsewhere the divider touches the mountain alone.
void tReferee::ConvertTwoPlayer(tScoreRecords& records) const {
  records[2] = {};
  const ScoreRecord& a = records[0];
  const ScoreRecord& b = records[1];
  const double divider = Desk.GoraDivider == dg1 ? 1 : 2;
  const double whists = double(a.WhistsOnNext) + a.WhistsOnPrev - b.WhistsOnNext - b.WhistsOnPrev;
  const double mountain = double(b.Mountain) - a.Mountain, pool = double(a.Pool) - b.Pool;
  const double value = Desk.GameStyle == gyLeningrad ? whists + (mountain + 2 * pool) * 10 / divider
                                                     : (mountain / divider + pool / 2) * 10 + whists;
  records[0].ResultValue = value;
  records[1].ResultValue = -value;
  records[0].Result = static_cast<std::int32_t>(std::trunc(value));
  // Negating the truncated number, not truncating again, keeps the two results summing to zero.
  records[1].Result = -records[0].Result;
}

float tReferee::AveragePrice() {
  // The rows are priced under the options now set on the desk, so the average follows any change
  // of them.
  return mReferee::WeightedAveragePrice(
      GusarikPriceRows(), [this](const mReferee::tPriceRow& row, tScoreRecords& records) {
        Score(row.Contract, row.First, row.Second, row.RaspasCount, row.DeclarerTricks, row.FirstTricks,
              row.SecondTricks, records);
      });
}

// Settlement

void tReferee::AddPool(tPlayer& player, tPlayer& other, int delta) {
  // Sharing applies only to a real gain in a game with a pool limit. Leningrad, other game kinds
  // and deltas of zero or less go to the player's own column unchanged.
  if (delta <= 0 || Desk.GameStyle == gyLeningrad || Desk.GameKind != gkPoolLimit) {
    player.AddScore(scPool, delta);
    return;
  }
  // A gain of 10 with 3 lacking here and 4 lacking at the other player splits into 3 and 4, with 3
  // left over. The whists are then 10 * 4 + 5 * 3 = 55.
  const int own = std::min(PoolLack(player), delta);
  const int rest = delta - own;
  const int helped = std::min(PoolLack(other), rest);
  player.AddScore(scPool, own);
  other.AddScore(scPool, helped);
  player.AddScore(player.Place->Index == piSouth ? scWhistsOnNext : scWhistsOnPrev,
                  10 * helped + 5 * (rest - helped));
}

void tReferee::Settle() {
  // All-pass has no high bidder, so Player(2), who is never the dummy, stands as the settled side.
  tPlayer& side = Desk.Recorder->HighBidder() ? Desk.Declarer() : Desk.Player(2);
  const tOutcome outcome = SettledOutcome(side);
  tScoreRecords records{};
  Score(outcome.Contract, outcome.First, outcome.Second, Desk.RaspasCount, outcome.Tricks[0],
        outcome.Tricks[1], outcome.Tricks[2], records);
  // The message is made before the widow bonus is added, so it shows the price of the play alone.
  Message = Signature(outcome, records);
  const int bonus = WidowTrickBonus(outcome.Contract);
  // The bonus becomes real whists of the opponent; the two WidowBonus fields only remember it,
  // with opposite signs, so that ScoreText can show it apart.
  records[1].WhistsOnPrev += bonus;
  records[1].WidowBonus = bonus;
  records[0].WidowBonus = -bonus;

  // S writes its whists on the other in column 2, the player at W in column 3.
  const bool sideAtSouth = side.Place->Index == piSouth;
  // Score writes as if the side sat at S. When it sits at W, both records change columns, and the
  // exchange empties the old one so that no whist counts twice.
  if (!sideAtSouth) {
    records[0].WhistsOnPrev += std::exchange(records[0].WhistsOnNext, 0);
    records[1].WhistsOnNext += std::exchange(records[1].WhistsOnPrev, 0);
  }
  const int south = sideAtSouth ? 0 : 1, west = 1 - south;
  // A deal already on the sheet is priced again without being written again, which lets ScoreValue
  // call this to rebuild lost records.
  if (!Desk.Settled) {
    Desk.CloseScoreEntries();
    auto write = [this](tPlayer& player, tPlayer& other, const ScoreRecord& record) {
      AddPool(player, other, record.Pool);
      player.AddScore(scMountain, record.Mountain);
      player.AddScore(scWhistsOnNext, record.WhistsOnNext);
      player.AddScore(scWhistsOnPrev, record.WhistsOnPrev);
    };
    write(Desk.SouthPlayer(), Desk.WestPlayer(), records[south]);
    write(Desk.WestPlayer(), Desk.SouthPlayer(), records[west]);
  }
  // The results are converted again because the bonus was added after Score had converted them.
  ConvertTwoPlayer(records);
  // The slots follow the place numbers less one. The first stays empty, because PlaceRecord sends
  // E to the slot of W.
  DealRecords = {ScoreRecord{}, records[south], records[west]};
  SettledMark = true;
}

// Values and texts

const ScoreRecord& tReferee::PlaceRecord(int place) const {
  return DealRecords[(place == piEast ? piWest : place) - 1];
}

double tReferee::ScoreValue(int place, int kind) {
  if (place < piEast || place > piWest || Desk.GetPlace(place).IsDummy) return 0;
  // The game result comes from the totals in the columns of S and W, so it needs no settled deal.
  if (kind == skGameResult) {
    tScoreRecords records{};
    for (int i : {0, 1}) {
      const tPlace& columns = Desk.GetPlace(i == 0 ? piSouth : piWest);
      records[i].Pool = columns.ColumnValue(scPool);
      records[i].Mountain = columns.ColumnValue(scMountain);
      records[i].WhistsOnNext = columns.ColumnValue(scWhistsOnNext);
      records[i].WhistsOnPrev = columns.ColumnValue(scWhistsOnPrev);
    }
    ConvertTwoPlayer(records);
    return records[place == piSouth ? 0 : 1].Result;
  }
  if (kind < skPool || kind > skWidowBonus) return 0;
  // A deal that is settled on the desk but has no records here is priced once on demand; an
  // unsettled one reads as zero.
  if (!SettledMark) {
    if (!Desk.Settled) return 0;
    Settle();
  }
  const ScoreRecord& record = PlaceRecord(place);
  switch (kind) {
    case skPool:
      return record.Pool;
    case skMountain:
      return record.Mountain;
    case skWhists:
      return record.WhistsOnNext + record.WhistsOnPrev;
    case skDealResult:
      return record.Result;
    case skWidowBonus:
      return record.WidowBonus;
    default:
      return 0;
  }
}

std::string tReferee::ScoreText(int place, int kind) {
  // This call comes first because it may settle the deal and set the mark tested next.
  std::string text = std::to_string(static_cast<int>(std::nearbyint(ScoreValue(place, kind))));
  if (SettledMark && (kind == skWhists || kind == skDealResult) && place >= piEast && place <= piWest &&
      !Desk.GetPlace(place).IsDummy) {
    const ScoreRecord& record = PlaceRecord(place);
    const int bonus = record.WidowBonus;
    const int whists = record.WhistsOnNext + record.WhistsOnPrev;
    // The bonus is already inside the whists, so 14 with a bonus of 2 reads "12+2". The paying
    // side never had it in its whists and shows a plain number. In the deal result both show it: 6
    // after paying 2 reads "8-2", the minus coming from the negative number itself.
    if (kind == skWhists)
      text =
          bonus > 0 ? std::to_string(whists - bonus) + "+" + std::to_string(bonus) : std::to_string(whists);
    else if (bonus >= 1)
      text = std::to_string(record.Result - bonus) + "+" + std::to_string(bonus);
    else if (bonus < 0)
      text = std::to_string(record.Result - bonus) + std::to_string(bonus);
    else
      text = std::to_string(record.Result);
  }
  return text == "0" ? "—" : text;
}

}  // namespace mGusaRef
