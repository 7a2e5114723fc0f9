#include "accounts/mTour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/mSystem.h"
#include "platform/pRandom.h"

namespace {

// Where the hand-out looks first: the slot after the one it looked at last. The main thread's.
int Rotor = 0;

std::int16_t Score16(double score) {
  return static_cast<std::int16_t>(std::clamp(std::nearbyint(score), -32768.0, 32767.0));
}

}  // namespace

// tPoorOru

const tClassInfo tPoorOru::ClassInfoOf{"tPoorOru", &tOru1::ClassInfoOf};

tPoorOru::tPoorOru(tCardDesk& desk) : tOru1(desk) {
  Interactive = false;
}

// tAutoRecorder

const tClassInfo tAutoRecorder::ClassInfoOf{"tAutoRecorder", &mRecord::tRecorder::ClassInfoOf};

tBidCode tAutoRecorder::LastAnswer(tPlayerNumber player, bool skipPasses, int group) {
  const tBidCode answer = mRecord::tRecorder::LastAnswer(player, skipPasses, group);
  if (PresetAnswer && answer && player == Desk.SouthPlayer().Number) return PresetAnswer;
  return answer;
}

// tAutoDesk

const tClassInfo tAutoDesk::ClassInfoOf{"tAutoDesk", &tCardDesk::ClassInfoOf};

tAutoDesk::tAutoDesk(tJustTournament& tournament, std::optional<std::uint32_t> seed)
    : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }),
      Tournament(tournament),
      // Two streams of one seed must not run in step: both generators step the same way.
      DealStream(seed ? *seed ^ 0x5A5A5A5Au : Dealer.DealSeed),
      KindSeed(seed ? *seed : RtlRandom().Seed) {
  ReplaceRecorder(std::make_unique<tAutoRecorder>(*this));
  for (int i = 0; i < GeneratorSlotCount; ++i) Slots[i].Seat = static_cast<std::uint8_t>(i % 3 + 1);
  // Not the tick it was made at: the first deal reseeds it from the clock and would beep finding it.
  Dealer.Seed = ~Dealer.Seed;
}

tAutoDesk::~tAutoDesk() {
  {
    std::lock_guard lock(SlotLock);
    Ended = true;
  }
  SlotChanged.notify_all();
  EndControllers();
}

void tAutoDesk::Start(const tCardDesk& ui) {
  GameStyle = ui.GameStyle;
  GentlmanWhist = ui.GentlmanWhist;
  ResponsibleWhist = ui.ResponsibleWhist;
  Stalingrad = ui.Stalingrad;
  WhistPassHalfAllowed = ui.WhistPassHalfAllowed;
  CheckedOnly10 = ui.CheckedOnly10;
  CollectiveResponce = ui.CollectiveResponce;
  Abandon3Allowed = ui.Abandon3Allowed;
  FaceUpWidow = ui.FaceUpWidow;
  RemiseExitAllowed = ui.RemiseExitAllowed;
  AceTrick = ui.AceTrick;
  ZentavelTrick = ui.ZentavelTrick;
  AceKingTrick = ui.AceKingTrick;
  TwoAceTrick = ui.TwoAceTrick;
  MisereStop = ui.MisereStop;
  FirstTurnDown = ui.FirstTurnDown;
  AutoWhistControl = ui.AutoWhistControl;
  Penalty = ui.Penalty;
  Progression = ui.Progression;
  RaspasSliding = ui.RaspasSliding;
  RaspasExit = ui.RaspasExit;
  Consolation = ui.Consolation;
  WidowTrickPrice = ui.WidowTrickPrice;
  GoraDivider = ui.GoraDivider;
  JumpBid = jbYes;
  Sharpness = sMixed;

  // The opponents are those of the person's desk: its left and right player kinds, which a
  // tournament's rules set; a desk without them plays the kinds of the rules.
  const auto kind = [&](std::string_view setting, int rulesByte) {
    return static_cast<int>(GetSetting(ui, setting, Tournament.Rules[rulesByte]));
  };
  SouthPlace().SetPlayer(std::make_unique<tPoorOru>(*this));
  WestPlace().SetPlayer(PlayerList().CreatePlayer(kind("LeftPType", 1), *this, false));
  EastPlace().SetPlayer(PlayerList().CreatePlayer(kind("RightPType", 2), *this, false));

  // From seven no-trump made against one whister with three tricks, up to an all-pass without a
  // trick less six no-trump one down against two whisters.
  AcceptLow = static_cast<std::int32_t>(
      std::nearbyint(Price(MakeBidCode(2, NoTrumpDenomination), waWhist, waPass, 7, 3, 0)));
  AcceptHigh = static_cast<std::int32_t>(
      std::nearbyint(Price(bcPass, waPass, waPass, 0, 5, 5) -
                     Price(MakeBidCode(1, NoTrumpDenomination), waWhist, waWhist, 5, 3, 2)));

  GameKind = gkGenerator;
  NewGame();
  PlayMode = pmNoDisplay;
  Continue();
  Controller->SetSuspended(false);
}

int tAutoDesk::ReadyDealCount(int seat) const {
  std::lock_guard lock(SlotLock);
  int count = 0;
  for (int i = 0; i < GeneratorSlotCount; ++i)
    count += i != InWork && Slots[i].DealNumber != 0 && (seat == 0 || Slots[i].Seat == seat);
  return count;
}

int tAutoDesk::GeneratedDealCount() const {
  std::lock_guard lock(SlotLock);
  return DealsLaidOut;
}

std::optional<GeneratorSlot> tAutoDesk::TakeDeal(int seat, std::chrono::milliseconds bound) {
  std::unique_lock lock(SlotLock);
  const auto ready = [&](int i) { return i != InWork && Slots[i].Seat == seat && Slots[i].DealNumber != 0; };
  const auto anyReady = [&] {
    for (int i = 0; i < GeneratorSlotCount; ++i)
      if (ready(i)) return true;
    return false;
  };
  if (!SlotChanged.wait_for(lock, bound, [&] { return Ended || anyReady(); })) return std::nullopt;
  for (int turn = 0; turn < GeneratorSlotCount; ++turn) {
    Rotor = (Rotor + 1) % GeneratorSlotCount;
    if (!ready(Rotor)) continue;
    GeneratorSlot& slot = Slots[Rotor];
    const GeneratorSlot taken = slot;
    slot.DealNumber = 0;
    slot.Actual.Contract = 0;
    --slot.UseCount;
    lock.unlock();
    SlotChanged.notify_all();  // the generator fills it anew
    return taken;
  }
  return std::nullopt;
}

bool tAutoDesk::WaitUntilFull(std::chrono::milliseconds bound) const {
  std::unique_lock lock(SlotLock);
  // Waiting alone is not enough: a hand-out may have emptied a slot that the generator has not seen.
  const auto full = [&] {
    return Waiting &&
           std::all_of(Slots.begin(), Slots.end(), [](const GeneratorSlot& s) { return s.DealNumber; });
  };
  return SlotChanged.wait_for(lock, bound, [&] { return Ended || full(); }) && !Ended;
}

GeneratorSlot tAutoDesk::Slot(int index) const {
  std::lock_guard lock(SlotLock);
  return Slots.at(index);
}

std::optional<GeneratorSlot> tAutoDesk::WorkSlot() const {
  std::lock_guard lock(SlotLock);
  if (InWork < 0) return std::nullopt;
  return Slots[InWork];
}

void tAutoDesk::PostProgress() {
  PostToDesk([](tCardDesk& desk) {
    auto& self = static_cast<tAutoDesk&>(desk);
    if (self.ProgressHandler) self.ProgressHandler(&self);
  });
}

bool tAutoDesk::GetNextDeal(tCardSet& east, tCardSet& south, tCardSet& west, std::string& ident) {
  if (!KindSeeded) {
    RtlRandom().Seed = KindSeed;
    KindSeeded = true;
  }
  std::unique_lock lock(SlotLock);
  const auto firstEmpty = [&] {
    for (int i = 0; i < GeneratorSlotCount; ++i)
      if (Slots[i].DealNumber == 0) return i;
    return -1;
  };
  if (InWork < 0) InWork = firstEmpty();
  if (InWork < 0) {
    // Every slot holds a deal: a hand-out empties one, a stop ends the wait.
    Waiting = true;
    SlotChanged.notify_all();
    SlotChanged.wait(lock, [&] { return Ended || firstEmpty() >= 0; });
    Waiting = false;
    InWork = firstEmpty();
  }
  if (Ended) return false;

  const std::uint32_t r = RtlRandom().Next(5);
  const int kind = r == 0 ? sSharp : r == 1 ? sLowSharp : sRandom;
  // Every deal's start reseeds the dealer from the clock; the generator keeps a stream of its own.
  Dealer.DealSeed = DealStream;
  GeneratorSlot& slot = Slots[InWork];
  slot.DealNumber = Dealer.NewDealNumber(kind);
  DealStream = Dealer.DealSeed;
  slot.Optimum = {};
  slot.Actual = {};
  slot.OptimumScore = slot.ActualScore = 0;
  ++slot.UseCount;
  const tDealNumber number = slot.DealNumber;
  const int seat = slot.Seat;
  lock.unlock();

  Recorder->DealNumber = number;
  const auto hands = Dealer.DealByNumber(number);
  east = hands[0];
  south = hands[1];
  west = hands[2];
  ident = std::to_string(number);
  PendingFirstHand = seat;  // the auction's start seats the first hand from here
  SetFirstHand(seat);
  return true;
}

void tAutoDesk::NextDeal() {
  AutoRecorder().PresetAnswer = 0;
  tCardDesk::NextDeal();
  {
    std::lock_guard lock(SlotLock);
    DealsLaidOut = DealCount;
  }
  PostProgress();
  if (!WorkSlot()) return;
  const tBidCode best = Predictor().BestContract(SouthPlayer().Number, true);
  std::lock_guard lock(SlotLock);
  if (InWork >= 0) Slots[InWork].Optimum.Contract = best;
}

int tAutoDesk::ComputerMove() {
  const int move = tCardDesk::ComputerMove();
  if (move != bcPass || Stage != dsAuction) return move;
  tPlayer& mover = PointPlayer();
  if (&mover == &SouthPlayer() || SouthPlayer().LastBid() == 0) return move;
  const std::optional<GeneratorSlot> work = WorkSlot();
  if (!work) return move;
  // Would the one who passed outbid "S" bidding its best contract?
  tAutoRecorder& recorder = AutoRecorder();
  recorder.PresetAnswer = work->Optimum.Contract;
  struct tClearPreset {
    tAutoRecorder& Recorder;
    ~tClearPreset() { Recorder.PresetAnswer = 0; }
  } clearPreset{recorder};
  if ((mover.Bid() & 0x7F) == bcPass) return move;
  SetStage(dsDeal);
  Recorder->Clear();
  // The deal is dealt anew for the same slot. The cycle ends here: the controller would otherwise
  // apply the pass to the abandoned deal, count it refused, and answer the next deal's first
  // question with the lowest legal bid in place of the player's own.
  std::lock_guard lock(SlotLock);
  if (Controller && !Ended) Controller->RequestFinishCycle();
  return move;
}

void tAutoDesk::StageEntered(tDeskStage stage) {
  if (stage != Stage) return;  // a step on the way to a later stage
  if (stage == dsPlay)
    SetStage(dsEndOfDeal);  // the cards are not played
  else if (stage == dsEndOfDeal)
    EvaluateDeal();
}

void tAutoDesk::EvaluateDeal() {
  const std::optional<GeneratorSlot> work = WorkSlot();
  if (!work) return;
  const tBidCode contract = Contract();
  tPlayer& south = SouthPlayer();
  tPlayer& player = contract == bcPass ? south : Declarer();
  const tBidCode optimum = work->Optimum.Contract;
  DealResult actual{player.Place->Index, contract, 0}, best{piSouth, optimum, 0};
  double actualScore = 0, bestScore = 0;
  try {
    tPackedResult result = 0;
    actualScore = Predictor().ExpectedScore(contract, player.NextPlayer().WhistAnswer(), result, south.Number,
                                            player.Number, player.PrevPlayer().WhistAnswer());
    actual.Tricks = static_cast<std::int32_t>(result & 0xFF);
    {
      std::lock_guard lock(SlotLock);
      Slots[InWork].Actual = actual;
      Slots[InWork].ActualScore = Score16(actualScore);
    }
    if (&player != &south && optimum <= contract) return;  // a computer reached as much
    bestScore = Predictor().ExpectedScore(optimum, 0, result, south.Number, south.Number, 0);
    best.Tricks = static_cast<std::int32_t>(result & 0xFF);
  } catch (const tMessageError&) {
    return;  // a contract the predictor does not forecast: the deal is not kept
  }
  bool kept = false;
  {
    std::lock_guard lock(SlotLock);
    GeneratorSlot& slot = Slots[InWork];
    slot.Optimum = best;
    slot.OptimumScore = Score16(bestScore);
    const int gain = slot.OptimumScore - slot.ActualScore;
    kept = AcceptLow <= gain && gain <= AcceptHigh;
    if (kept) InWork = -1;
  }
  if (!kept) return;
  SlotChanged.notify_all();
  PostProgress();
}

void tAutoDesk::ControllerFinished() {
  {
    std::lock_guard lock(SlotLock);
    Ended = true;
  }
  SlotChanged.notify_all();
}

// tJustTournament

tJustTournament::~tJustTournament() {
  Generator.reset();
}

void tJustTournament::StartGenerator(tCardDesk* desk) {
  if (!desk) {
    Generator.reset();
    return;
  }
  if (!Generated || Generator) return;
  auto generator = std::make_unique<tAutoDesk>(*this, GeneratorSeed);
  generator->Start(*desk);
  Generator = std::move(generator);
}

bool tJustTournament::NextTournamentDeal(tCardDesk* desk, int seat, std::string& ident,
                                         std::array<tCardSet, 3>& hands) {
  if (!Generated) return TTournament::NextTournamentDeal(nullptr, seat, ident, hands);
  if (!Generator) return false;
  const std::optional<GeneratorSlot> slot = Generator->TakeDeal(seat, HandOutBound);
  if (!slot) return false;
  hands = HandOutDealer.DealByNumber(slot->DealNumber);
  ident = HandOutIdent(*slot);
  if (desk) desk->Recorder->DealNumber = PackedScores(slot->OptimumScore, slot->ActualScore);
  return true;
}

int tJustTournament::ReadyDealCount(int seat) const {
  if (!Generated) return static_cast<int>(Rounds.size()) * (seat == 0 ? 3 : 1);
  return Generator ? Generator->ReadyDealCount(seat) : 0;
}

void tJustTournament::SetProgressHandler(tDeskEvent handler) {
  if (Generator) Generator->SetProgressHandler(std::move(handler));
}

std::int32_t PackedScores(std::int16_t optimumScore, std::int16_t actualScore) {
  const std::uint32_t low = static_cast<std::uint16_t>(optimumScore),
                      high = static_cast<std::uint16_t>(actualScore);
  return static_cast<std::int32_t>(low | high << 16);
}

std::string HandOutIdent(const GeneratorSlot& slot) {
  const auto part = [](const DealResult& result, int score) {
    return ContractResultText(result.Place, result.Contract, result.Tricks) + "/" + std::to_string(score);
  };
  return part(slot.Actual, slot.ActualScore) + "," + part(slot.Optimum, slot.OptimumScore);
}
