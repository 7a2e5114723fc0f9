#pragma once
// Deals played whole by players of the roster, as the deal controller plays them, each deal a game
// of its own (so that no deal's result depends on the deals before it): what each deal leaves for
// the measurements of the players, its deal record without the elapsed time, every decision with
// its time, nodes and samples, and each seat's result. For the reproducibility test and the
// measuring benchmark.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/mLook.h"
#include "engine/mRecord.h"
#include "engine/mReferee.h"
#include "engine/mUnpas.h"
#include "platform/pDispatcher.h"
#include "players/OruBlind.h"
#include "players/OruMain.h"
#include "support/allpass_judge.h"
#include "support/sure_loss.h"

struct tMeasuredDecision {
  tDeskStage Stage = dsAuction;
  int Entry = 0;           // the roster entry that decided
  int Cards = 0;           // in its hand
  bool FirstCard = false;  // the first card decision of the deal
  double Milliseconds = 0;
  std::uint64_t Nodes = 0;                             // open-hand search nodes made
  std::uint64_t Samples = 0;                           // hidden-hand layouts dealt
  bool operator==(const tMeasuredDecision& o) const {  // the time apart
    return Stage == o.Stage && Entry == o.Entry && Cards == o.Cards && Nodes == o.Nodes &&
           Samples == o.Samples;
  }
};

struct tMeasuredGame {
  tDealNumber Number = 0;
  iGameStyle Style = gySochi;
  bool Gusarik = false;
  std::array<int, 3> Entries{};  // roster entries at E, S, W
  // With a record: that deal laid out again, taken back to the start of trick TakeBackTrick (0 the
  // first: the last entry before the play, which lays an all-pass out wrongly, so 1 on there) and
  // played on from there.
  std::string Record;
  int TakeBackTrick = 1;
  // Searches every card's position open-handed and the misère's outcome, for the diagnostics; the
  // nodes of those searches count in the process's counter, so such a deal's counts are not
  // compared.
  bool Diagnose = false;
  // With deals here, the game is these deals in series (an all-pass raising the next deal's prices)
  // instead of Number alone, under the conventions Conventions sets on the new desk; each deal's
  // outcome and the declarer's forecast go to the deal's Series.
  std::vector<tDealNumber> Series;
  std::function<void(tCardDesk&)> Conventions;
  // Searches every all-pass card of the series open-handed and judges it by what its player has
  // seen, for the calibration.
  bool AllPassCards = false;
  // For the contracts named after the widow far from their open-hand tricks: the most the
  // denomination takes over every discard of the twelve cards, and the forecast's chance of each level.
  bool NamingDetail = false;
};

// Before a card: each player's tricks taken so far and still to come with best play (in a contract
// only the declarer's are searched).
struct tMeasuredCard {
  tPlayerNumber Player = 0;
  std::array<int, 3> Totals{};  // by player number - 1
  bool SureLoss = false;        // an all-pass card that took its trick however the unseen cards lay
  // With AllPassCards: the tricks the card cost its player in both readings of the later seats'
  // equally good choices, and the two bounds of that figure (tAllPassJudge).
  int Lost = 0, LostForSure = 0, LostAtMost = 0;
};

// One deal of a series: its contract, and for a declarer of the plain computer players the chance
// it gave the contract kept by its trick distribution (a suit or no trump) or its expected misère
// tricks after the discard, and what came of it in play.
struct tSeriesDeal {
  tBidCode Contract = bcPass;
  bool Forecast = false;       // the declarer is a plain computer player with a forecast of it
  double Predicted = 0;        // the chance of making it, or the misère's expected tricks
  bool Whisted = false;        // played against a whist
  bool StalingradSix = false;  // six spades under "Сталинград", whisted by rule
  int DeclarerTricks = 0;
  bool Made = false;  // a contract's tricks or more; a misère without a trick
  // By the open-hand search of the dealt deal, the declarer's discard kept: a contract's tricks in
  // its denomination, and the most of the four suits as trump (-1 for contracts without the widow);
  // for a misère, whether some discard of the twelve cards lets it make.
  int OpenTricks = -1, OpenSuitTricks = -1;
  std::array<int, 5> OpenByDenomination{-1, -1, -1, -1, -1};  // the four suits, then no trump
  bool MisereCouldMake = false;
  // With NamingDetail: for a contract named two tricks or more from its open-hand tricks, the most its
  // denomination takes open-handed over the 66 discards of the twelve cards and one discard that
  // takes it; the forecast's chances of six to ten tricks in the contract's denomination (-1 without
  // a forecast).
  int BestDiscardTricks = -1;
  tCardSet BestDiscard = 0;
  std::array<double, 5> LevelChances{-1, -1, -1, -1, -1};
  tBidCode LastBid = 0;  // the declarer's last bid of the auction
  // With AllPassCards, an all-pass deal's cards as searched, and those of them that were sure losses
  // (from the fifth trick on).
  std::vector<tMeasuredCard> Cards;
  int SureLosses = 0;
  // The deal's number and its cards, for the listing of the contracts that went wrong: the
  // declarer's player number, kept hand and discard, then the next and the previous player's hand.
  tDealNumber Number = 0;
  std::string Layout;
  // The whisting: each defender's side and trump tricks as the whisting weighs them, then the
  // answers in the order given.
  std::string Whisting;
};

// Whether a suit contract of the deal's level that the auction left to name (none below the
// declarer's last bid) makes open-handed with the discard kept.
inline bool NamedSuitMakes(const tSeriesDeal& d) {
  const int level = BidLevel(d.Contract);
  for (int suit = 0; suit < 4; ++suit)
    if (MakeBidCode(level, suit + 1) >= d.LastBid && d.OpenByDenomination[suit] >= LevelTricks(level))
      return true;
  return false;
}

// A card set by suit, high to low: "sAK9 c- dQ8 h107".
inline std::string HandText(tCardSet cards) {
  std::string text;
  for (int suit = 0; suit < 4; ++suit) {
    text += text.empty() ? "" : " ";
    text += "scdh"[suit];
    bool any = false;
    for (int rank = 7; rank >= 0; --rank)
      if (cards & CardBit(MakeCard(suit, rank))) {
        text += CardName(MakeCard(suit, rank)).substr(1);
        any = true;
      }
    if (!any) text += '-';
  }
  return text;
}

struct tMeasuredDeal {
  bool Finished = false;
  std::string Record;  // the deal record stream, elapsed time 0
  std::vector<tMeasuredDecision> Decisions;
  std::array<double, 3> Results{};  // of E, S, W in average deal prices
  std::array<bool, 3> Dummy{};      // the "Гусарик" dummy's place, whose result means nothing
  tBidCode Contract = bcPass;
  int TricksLogged = 0;  // none when the deal ends without play
  int Refused = 0;
  // For the diagnostics: each player's tricks at the end, the declarer (0 in all-pass), the cards.
  std::array<int, 3> Tricks{};  // by player number - 1
  tPlayerNumber Declarer = 0;
  std::vector<tMeasuredCard> Cards;
  bool MisereMakes = false;  // by the open-hand search of the dealt deal
  // The declarer's expected score, by the open-hand search and the modelled whisting, of the contract
  // of most tricks (or misère where it makes) less that of the contract reached; 0 in all-pass.
  double Regret = 0;
  std::vector<tSeriesDeal> Series;
};

// The measured deals' numbers, the same from build to build: of one kind, or the three plain deal
// kinds in turn (evened, as dealt by hand, a little evened), those the statistics count as ordinary
// deals.
inline tDealNumber MeasureDealNumber(int index, iSharpness kind) {
  return tDealNumber((std::int64_t(index) * 104729 + 17) % 0x0FFFFFFF) * DealKindCount + kind;
}
inline tDealNumber MeasureDealNumber(int index) {
  constexpr iSharpness kinds[] = {sUniform, sRandom, sLowSharp};
  return MeasureDealNumber(index, kinds[index % 3]);
}

// The deal record stream of the desk's deal with its elapsed time left out.
inline std::string TimelessRecord(tCardDesk& desk) {
  std::string stream;
  desk.Recorder->SaveToStream(stream);
  mRecord::tDealRecordImage image;
  if (!mRecord::ReadDealRecord(stream, image)) return stream;
  image.ElapsedTime = 0;
  return mRecord::WriteDealRecord(image);
}

// The number of the log entry after which trick `trick` (0 the first) begins: the entry of the
// trick before, or the last one before the play; past the tricks logged, the last trick's.
inline int TrickStartEntry(const mRecord::tRecorder& recorder, int trick) {
  int start = 0;
  for (int i = 0; i < recorder.Count && recorder.Log[i].Stage <= dsPlay; ++i)
    if (recorder.Log[i].Stage < dsPlay || trick-- > 0) start = i;
  return start;
}

class tMeasureDesk : public tCardDesk {
 public:
  explicit tMeasureDesk(const tMeasuredGame& game)
      : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }),
        Game(game) {
    for (int place = piNorth; place <= piWest; ++place)
      GetPlace(place).SetPlayer(std::make_unique<tPlayer>(*this));
    for (int i = 0; i < 3; ++i)
      GetPlace(piEast + i).SetPlayer(PlayerList().CreatePlayer(game.Entries[i], *this, false));
    GameStyle = game.Style;
    if (game.Gusarik) SetGusarik(true);
    NewGame();
    PlayMode = pmDemonstration;
    GameKind = gkDealCount;
    GameLimit = std::max<int>(1, int(game.Series.size()));
    if (game.Conventions) {
      game.Conventions(*this);
      GameStyle = game.Style;
      if (game.Gusarik) SetGusarik(true);
    }
    if (!game.Record.empty()) TakeBack();
  }
  ~tMeasureDesk() override { EndControllers(); }  // its overrides go first

  const tMeasuredGame& Game;
  tMeasuredDeal Deal;

  bool GetNextDeal(tCardSet& east, tCardSet& south, tCardSet& west, std::string& ident) override {
    if (Dealt) return false;
    const tDealNumber number = Game.Series.empty() ? Game.Number : Game.Series[Given];
    Dealt = ++Given >= std::max<std::size_t>(1, Game.Series.size());
    SeriesEnded = false;
    Recorder->DealNumber = number;
    const auto hands = tCustomRandomizer().DealByNumber(number);
    east = hands[0];
    south = hands[1];
    west = hands[2];
    ident = std::to_string(number);
    return true;
  }
  int ComputerMove() override {
    const bool card = Stage == dsPlay;
    const bool allPassCard = card && Game.AllPassCards && Contract() == bcPass;
    if (card && (Game.Diagnose || allPassCard)) SearchCard();
    const tCardSet sure = allPassCard && Recorder->PlayedCardCount() >= 4 ? SureLosses(SeenPosition()) : 0;
    tMeasuredDecision decision = Begin();
    decision.FirstCard = card && !CardDecided;
    CardDecided = CardDecided || card;
    const int move = tCardDesk::ComputerMove();
    End(decision);
    const bool sureLoss = move >= 0 && move < 32 && (sure & CardBit(iCard(move)));
    SureLossCount += sureLoss;
    if (allPassCard && !Deal.Cards.empty()) {
      Deal.Cards.back().SureLoss = sureLoss;
      if (move >= 0 && move < 32) {
        tMeasuredCard& measured = Deal.Cards.back();
        measured.Lost = CardCosts.Lost[move];
        measured.LostForSure = CardCosts.Sure[move];
        measured.LostAtMost = CardCosts.Most[move];
      }
    }
    return move;
  }
  tCardSet ComputerDiscard() override {
    if (Stage != dsDiscard) return tCardDesk::ComputerDiscard();  // also asked outside the stage
    tMeasuredDecision decision = Begin();
    const tCardSet discard = tCardDesk::ComputerDiscard();
    End(decision);
    return discard;
  }
  void ShowRefereeMessage(const std::string& text) override {
    if (!InControllerStep) return;  // a forecast's message comes posted, outside a step
    ++Deal.Refused;
    std::fprintf(stderr, "refused in deal %d: %s\n", GetDealNumber(), text.c_str());
  }
  void StageEntered(tDeskStage stage) override {
    if (Loading || stage != dsEndOfDeal || Stage != dsEndOfDeal) return;
    if (!Game.Series.empty()) {
      if (!SeriesEnded) EndSeriesDeal();
      SeriesEnded = true;
      if (Deal.Series.size() < Game.Series.size()) return;
    }
    if (Deal.Finished) return;
    Deal.Finished = true;
    Deal.Record = TimelessRecord(*this);
    Deal.Contract = Contract();
    const auto& log = dynamic_cast<mRecord::tRecorder&>(*Recorder).Log;
    Deal.TricksLogged = int(std::count_if(log.begin(), log.begin() + Recorder->Count,
                                          [](const tRecordEntry& e) { return e.Stage == dsPlay; }));
    Deal.Declarer = Contract() == bcPass ? 0 : Declarer().Number;
    for (tPlayerNumber n = 1; n <= 3; ++n) Deal.Tricks[n - 1] = Player(n).TricksCounted();
    if (Game.Diagnose && Deal.Declarer) Diagnose();
    const auto& records = dynamic_cast<mReferee::tReferee&>(*Referee).DealRecords;
    const double price = Referee->AveragePrice();
    for (int i = 0; i < 3; ++i) {
      tPlace& place = GetPlace(piEast + i);
      Deal.Results[i] = price > 0 ? records[i].ResultValue / price : records[i].ResultValue;
      Deal.Dummy[i] = place.IsDummy;
    }
  }

 private:
  // The deal of the record at the start of the trick: its log kept up to the trick before.
  void TakeBack() {
    Dealt = true;
    Loading = true;  // a replay that passes through the end of the deal ends nothing
    Recorder->LoadFromStream(Game.Record);
    Loading = false;
    auto& recorder = dynamic_cast<mRecord::tRecorder&>(*Recorder);
    const int index = TrickStartEntry(recorder, Game.TakeBackTrick);
    SetSettled(false);
    recorder.GoTo(index);
    recorder.Count = index + 1;
    PlayMode = pmDemonstration;
    CardDecided = true;
  }
  void Diagnose() {
    tPredictor& predictor = Predictor();
    if (IsMisere(Deal.Contract)) Deal.MisereMakes = predictor.ContractMakes(bcMisere, Deal.Declarer);
    try {
      tPackedResult result = 0;
      const tBidCode best = predictor.BestContract(Deal.Declarer, true);
      const double reached =
          predictor.ExpectedScore(Deal.Contract, 0, result, Deal.Declarer, Deal.Declarer, 0);
      const double bestScore = predictor.ExpectedScore(best, 0, result, Deal.Declarer, Deal.Declarer, 0);
      if (reached > NoForecast && bestScore > NoForecast) Deal.Regret = std::max(0.0, bestScore - reached);
    } catch (const std::exception&) {
      // "Без 3" has no forecast: no regret counted
    }
  }
  void EndSeriesDeal() {
    tSeriesDeal d;
    d.Contract = Contract();
    // "Без 3" concedes the auction's contract unplayed; the desk keeps that bid as its contract.
    if (d.Contract != bcPass && Declarer().LastBid() == bcWithout3) d.Contract = bcWithout3;
    if (d.Contract != bcPass && d.Contract != bcWithout3) {
      tPlayer& declarer = Declarer();
      d.DeclarerTricks = declarer.TricksCounted();
      for (tPlayerNumber n = 1; n <= 3; ++n)
        if (const tWhistAnswer a = Player(n).WhistAnswer();
            n != declarer.Number && a >= waWhist && a <= waBlind)
          d.Whisted = true;
      // Six spades under "Сталинград" is played against both defenders without a whisting.
      d.StalingradSix = Stalingrad && d.Contract == bcSixSpades;
      if (d.StalingradSix) d.Whisted = true;
      const int level = LevelTricks(BidLevel(d.Contract));
      d.Made = IsMisere(d.Contract) ? d.DeclarerTricks == 0 : d.DeclarerTricks >= level;
      if (auto* oru = dynamic_cast<tOruPlayer*>(&declarer); oru && oru->BidFragment) {
        const tCardSet discard = DiscardedCards();
        const tCardSet twelve = Recorder->WidowSet() | declarer.Place->DealtCards();
        d.Predicted = IsMisere(d.Contract)
                          ? oru->BidFragment->MisereDiscardTricks(twelve, discard)
                          : oru->BidFragment->MakeChance(twelve & ~discard, discard, d.Contract);
        d.Forecast = d.Predicted >= 0;
        if (Game.NamingDetail && IsWidowGame(d.Contract))
          for (int level = 6; level <= 10; ++level)
            d.LevelChances[level - 6] = oru->BidFragment->MakeChance(
                twelve & ~discard, discard, MakeBidCode(TricksLevel(level), BidDenomination(d.Contract)));
      }
      d.LastBid = declarer.LastNonPassBid();
      SearchOpenHands(d, declarer);
      const tCardSet twelve = Recorder->WidowSet() | declarer.Place->DealtCards();
      d.Layout = "player " + std::to_string(declarer.Number) + ": " + HandText(twelve & ~DiscardedCards()) +
                 " | discard " + HandText(DiscardedCards()) + " | next " +
                 HandText(declarer.NextPlayer().Place->DealtCards()) + " | prev " +
                 HandText(declarer.PrevPlayer().Place->DealtCards());
      d.Whisting = WhistingText(declarer);
    }
    d.Number = Recorder->DealNumber;
    if (Game.AllPassCards) {
      d.Cards = std::move(Deal.Cards);
      Deal.Cards.clear();
      d.SureLosses = std::exchange(SureLossCount, 0);
    }
    Deal.Series.push_back(d);
  }
  std::string WhistingText(const tPlayer& declarer) {
    const int trump = ContractTrump(Contract());
    std::string text;
    char buffer[64];
    for (const tPlayer* defender : {&declarer.NextPlayer(), &declarer.PrevPlayer()}) {
      const tWhistHand h = EvaluateWhistHand(defender->Place->DealtCards(), trump, WhistLeadOf(*defender),
                                             TricksNeeded(Contract()));
      std::snprintf(buffer, sizeof buffer, "%s S %.2f R %d", text.empty() ? "next" : ", prev", h.SideTricks,
                    h.TrumpTricks);
      text += buffer;
    }
    text += "; answers";
    const auto& recorder = dynamic_cast<mRecord::tRecorder&>(*Recorder);
    for (int i = 1; i < recorder.Count; ++i)
      if (const tRecordEntry entry = recorder.GetEntry(i); entry.Stage == dsWhisting)
        text += std::string(entry.Player() == declarer.NextPlayer().Number ? " next " : " prev ") +
                std::to_string(entry.Code());
    return text;
  }
  void SearchOpenHands(tSeriesDeal& d, const tPlayer& declarer) {
    const tCardSet twelve = Recorder->WidowSet() | declarer.Place->DealtCards();
    const tCardSet next = declarer.NextPlayer().Place->DealtCards();
    const tCardSet prev = declarer.PrevPlayer().Place->DealtCards();
    const int leader = (4 - declarer.Number) % 3;  // the seat of player 1, who leads first
    if (IsMisere(d.Contract)) {
      tMisereLook look;
      const auto makes = [&](tCardSet ten) {
        look.SetDeal(ten, next, prev, NoTrump);
        return LookTricks(look.EvaluateCard(leader, NoCard), 0) == 0;
      };
      if (d.Contract == bcMisereBlind) d.MisereCouldMake = makes(declarer.Place->DealtCards());
      for (tCardSet a = twelve; d.Contract != bcMisereBlind && a && !d.MisereCouldMake; a &= a - 1)
        for (tCardSet b = a & (a - 1); b && !d.MisereCouldMake; b &= b - 1)
          d.MisereCouldMake = makes(twelve & ~(a & -a) & ~(b & -b));
      return;
    }
    if (!IsWidowGame(d.Contract)) return;
    tPlayLook look;
    const tCardSet kept = twelve & ~DiscardedCards();
    for (int trump = 0; trump <= NoTrump; ++trump) {
      look.SetDeal(kept, next, prev, trump);
      const int tricks = LookTricks(look.EvaluateCard(leader, NoCard), 0);
      d.OpenByDenomination[trump] = tricks;
      if (trump == ContractTrump(d.Contract)) d.OpenTricks = tricks;
      if (trump != NoTrump) d.OpenSuitTricks = std::max(d.OpenSuitTricks, tricks);
    }
    // Only a contract named two tricks or more away from them is listed.
    const int level = LevelTricks(BidLevel(d.Contract));
    if (!Game.NamingDetail || std::abs(level - d.OpenTricks) <= 1) return;
    for (tCardSet a = twelve; a; a &= a - 1)
      for (tCardSet b = a & (a - 1); b; b &= b - 1) {
        const tCardSet discard = (a & -a) | (b & -b);
        look.SetDeal(twelve & ~discard, next, prev, ContractTrump(d.Contract));
        const int tricks = LookTricks(look.EvaluateCard(leader, NoCard), 0);
        if (tricks > d.BestDiscardTricks) d.BestDiscardTricks = tricks, d.BestDiscard = discard;
      }
  }
  void SearchCard() {
    tMeasuredCard card;
    card.Player = PointPlayer().Number;
    const tRemainingTricks rest = RemainingTricks();
    if (Contract() == bcPass)
      for (tPlayerNumber n = 1; n <= 3; ++n)
        card.Totals[n - 1] = Player(n).TricksWon() + rest.BySeat[Player(n).SeatFromDeclarer()];
    else
      card.Totals[Declarer().Number - 1] = Declarer().TricksWon() + rest.Declarer;
    Deal.Cards.push_back(card);
    if (Contract() == bcPass && Game.AllPassCards) JudgeCards();
  }
  // What each legal card costs the player to move.
  void JudgeCards() {
    std::array<tCardSet, 3> dealt{};
    tCardSet remaining = 0;
    for (tPlayerNumber n = 1; n <= 3; ++n) {
      dealt[n - 1] = Player(n).DealCardSet();
      remaining |= Player(n).Hand();
    }
    if (!Judge || Judge->DealtHands() != dealt) Judge = std::make_unique<tAllPassJudge>(dealt);
    CardCosts = Judge->CardCosts(TrickLeader()->Number - 1, CurrentTrick(), remaining);
  }
  // What the player to move has seen of the deal: the tricks so far, the table, and the voids the
  // other two have shown in them.
  tSeenPosition SeenPosition() {
    const tPlayer& point = PointPlayer();
    const tPlayer* others[2] = {&point.NextPlayer(), &point.PrevPlayer()};
    tSeenPosition p;
    p.Hand = point.Hand();
    for (int i = 0; i < 2; ++i) p.Counts[i] = CardCount(others[i]->Hand());
    const int done = Recorder->PlayedCardCount();
    for (int t = 0; t <= done; ++t) {
      const tPackedTrick trick = GetTrick(t);  // the trick on the table last
      const iCard widow = iCard(trick), lead = iCard(trick >> 8);
      const int suit = CardSuit(widow != NoCard ? widow : lead);
      for (int k = 0; k < 4; ++k)
        if (const iCard c = iCard(trick >> 8 * k); c != NoCard) {
          p.Seen |= CardBit(c);
          for (int i = 0; i < 2; ++i)
            if ((others[i]->DealCardSet() & CardBit(c)) && CardSuit(c) != suit) p.Voids[i] |= 1u << suit;
        }
      if (t == done)
        for (int k = 0; k < 2; ++k) p.Table[k] = iCard(trick >> 8 * (k + 1));
    }
    return p;
  }
  tMeasuredDecision Begin() {
    tPlayer& point = PointPlayer();
    tMeasuredDecision decision;
    decision.Stage = Stage;
    const int seat = point.Place->Index - piEast;
    decision.Entry = seat >= 0 && seat < 3 ? Game.Entries[seat] : -1;
    decision.Cards = CardCount(point.Hand());
    decision.Nodes = LookNodesAllocated();
    decision.Samples = BlindLayoutTally().Layouts;
    Started = std::chrono::steady_clock::now();
    return decision;
  }
  void End(tMeasuredDecision& decision) {
    decision.Milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Started).count();
    decision.Nodes = LookNodesAllocated() - decision.Nodes;
    decision.Samples = BlindLayoutTally().Layouts - decision.Samples;
    Deal.Decisions.push_back(decision);
  }

  static constexpr double NoForecast = -10000;  // the predictor's score when it has none
  bool Dealt = false;
  std::size_t Given = 0;     // deals given of the series
  bool SeriesEnded = false;  // the deal's end counted in the series
  bool CardDecided = false;
  int SureLossCount = 0;                 // of the series deal under way
  std::unique_ptr<tAllPassJudge> Judge;  // of the deal under way
  tAllPassJudge::tCosts CardCosts;       // by card, of the player to move
  bool Loading = false;                  // a record being laid out again
  std::chrono::steady_clock::time_point Started;
};

// Plays the games, up to `together` desks at a time (each with its controller thread), and gives
// their deals in the games' order. The node and sample counters are the process's: with more than
// one desk at a time a decision's counts take in the other desks' work.
inline std::vector<tMeasuredDeal> PlayMeasured(const std::vector<tMeasuredGame>& games, int together = 1) {
  std::vector<tMeasuredDeal> deals(games.size());
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  // A desk that ends makes room for the next game at once, so one long deal holds up no other.
  std::vector<std::pair<std::size_t, std::unique_ptr<tMeasureDesk>>> desks;
  std::size_t next = 0;
  while (next < games.size() || !desks.empty()) {
    while (next < games.size() && desks.size() < std::size_t(std::max(1, together))) {
      desks.emplace_back(next, std::make_unique<tMeasureDesk>(games[next]));
      desks.back().second->Continue();
      ++next;
    }
    queue.PumpFor(10);
    for (auto it = desks.begin(); it != desks.end();)
      if (it->second->IsStopped()) {
        queue.Pump();
        deals[it->first] = std::move(it->second->Deal);
        it = desks.erase(it);
      } else {
        ++it;
      }
  }
  InstallDispatcher(nullptr);
  return deals;
}
