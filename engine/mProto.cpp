#include "engine/mProto.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/mDesk.h"
#include "engine/mLook.h"
#include "engine/mSystem.h"
#include "platform/pClock.h"
#include "platform/pDispatcher.h"
#include "platform/pThreads.h"

std::atomic<int> ProgressCode{0};
std::atomic<bool> ErrorShown{false};

const char* const PlaceNames[PlaceCount] = {"N", "E", "S", "W", "DeskTop", "Tricks"};
const char* const WaitKindNames[5] = {"wNone", "wPost", "wBid", "wDiscard", "wTurn"};

const tClassInfo tProtoDesk::ClassInfoOf{"tProtoDesk", &tComponent::ClassInfoOf};

void tProtoDesk::Continue() {
  if (OnDeal) OnDeal(this);
}

tMenuItem* tProtoDesk::AddMenuItem(tMenuItem*, const std::string&, tMenuClick) {
  return nullptr;
}

void tProtoDesk::SetMenuItemState(tMenuItem*, bool, bool) {}

namespace {

thread_local bool ControllerThread = false;

// How long one wait for an answer lasts before the controller looks at its state again: a resume
// that slipped past a wait costs at most this, never a hang.
constexpr auto WaitSlice = std::chrono::milliseconds(100);
// Refused answers of a computer at one point before the lowest legal answer stands in: one, so
// that a computer that keeps answering what the rules refuse is never asked for ever.
constexpr int MaxFailedCycles = 1;

}  // namespace

struct tDealController::tShared {
  std::mutex Lock;
  std::condition_variable Wake;
  bool Suspended = true;
  // The step handed to the main thread. The serial names it, so that a posted call whose step
  // was withdrawn, or already run from elsewhere, does nothing.
  enum tStepState : std::uint8_t { ssNone, ssPending, ssRunning, ssDone } StepState = ssNone;
  unsigned StepSerial = 0;
  const std::function<void()>* Step = nullptr;
  std::exception_ptr Fault;

  // On the main thread. A pending step belongs to a controller that is waiting for it, so the
  // desk the step touches is whole.
  void RunStep(unsigned serial) {
    std::unique_lock guard(Lock);
    if (StepState != ssPending || StepSerial != serial) return;
    StepState = ssRunning;
    const std::function<void()>& step = *Step;
    guard.unlock();
    std::exception_ptr fault;
    try {
      step();
    } catch (...) {
      fault = std::current_exception();  // raised again in the controller
    }
    guard.lock();
    Fault = fault;
    StepState = ssDone;
    guard.unlock();
    Wake.notify_all();
  }
};

tDealController::tDealController(tCardDesk& desk)
    : Desk(desk),
      DeskToken(desk.LifeToken()),
      Shared(std::make_shared<tShared>()),
      Thread([this] { Execute(); }) {}

tDealController::~tDealController() {
  Terminate();
  if (Thread.joinable()) {
    if (Thread.get_id() == std::this_thread::get_id())
      Thread.detach();  // freed by its own thread: the loop has already left the desk
    else
      Thread.join();
  }
}

void tDealController::Terminate() {
  {
    std::lock_guard guard(Shared->Lock);
    Terminated = true;
  }
  Shared->Wake.notify_all();
}

bool tDealController::WaitFinished(std::chrono::milliseconds bound) {
  std::unique_lock wait(Shared->Lock);
  return Shared->Wake.wait_for(wait, bound, [&] { return Finished.load(); });
}

bool tDealController::IsSuspended() const {
  std::lock_guard guard(Shared->Lock);
  return Shared->Suspended;
}

void tDealController::SetSuspended(bool suspended) {
  {
    std::lock_guard guard(Shared->Lock);
    Shared->Suspended = suspended;
  }
  Shared->Wake.notify_all();
}

void tDealController::SetWait(tWaitKind kind, bool enabled) {
  tWaitKind k = enabled ? kind : wNone;
  if (Terminated) return;
  Desk.ShowWait(k);
  WaitKind = k;
  if (k == wNone) SetSuspended(false);
}

bool tDealController::IsCycleOver() const {
  // A settled claim ends the play; the deal's end then waits for its key as an unclaimed one does,
  // also when the controller starts there (a settled deal restored).
  return IsStopping() || (Desk.ClaimSettled && CycleStage < dsEndOfDeal);
}

void tDealController::SyncCall(const std::function<void()>& step) {
  if (Terminated) return;
  if (Desk.PlayMode == pmNoDisplay) return step();
  const std::function<void()> inStep = [&] {
    Desk.InControllerStep = true;
    struct tReset {
      tCardDesk& D;
      ~tReset() { D.InControllerStep = false; }
    } reset{Desk};
    step();
  };
  tShared& shared = *Shared;
  unsigned serial;
  {
    std::lock_guard guard(shared.Lock);
    serial = ++shared.StepSerial;
    shared.Step = &inStep;
    shared.StepState = tShared::ssPending;
  }
  MainDispatcher().Post([shared = Shared, serial] { shared->RunStep(serial); });
  std::exception_ptr fault;
  {
    // A step not started when the controller is terminated is withdrawn; one that runs is waited for.
    std::unique_lock wait(shared.Lock);
    shared.Wake.wait(wait, [&] {
      return shared.StepState == tShared::ssDone || (shared.StepState == tShared::ssPending && Terminated);
    });
    shared.StepState = tShared::ssNone;
    shared.Step = nullptr;
    fault = std::exchange(shared.Fault, nullptr);
  }
  if (fault) std::rethrow_exception(fault);
}

void tDealController::WaitForAnswer() {
  std::unique_lock wait(Shared->Lock);
  Shared->Suspended = true;
  Shared->Wake.wait_for(wait, WaitSlice, [&] { return !Shared->Suspended || Terminated; });
}

void tDealController::ShowWaitState() {
  if (!Terminated) Desk.ShowWait(WaitKind);
}

void tDealController::ShowFault(const std::string& text) {
  auto show = [text] { UiHooks().ExceptionBox ? UiHooks().ExceptionBox(text) : SignalBeep(); };
  // Shown before the controller goes on or ends; a stopped controller hands it on without waiting.
  if (Terminated)
    PostProcedure(show);
  else
    SyncCall(show);
}

bool OnControllerThread() {
  return ControllerThread;
}

void tDealController::Execute() {
  ControllerThread = true;
  // The computers think below the main thread, so that the screen and the person's input stay quick.
  SetBelowNormalPriority();
  SystemId = ::SystemThreadId();
  {
    std::unique_lock wait(Shared->Lock);
    Shared->Wake.wait(wait, [&] { return !Shared->Suspended || Terminated; });
  }
  ClearSearchStop();
  if (Desk.ControllerRunning) SignalBeep();
  Desk.ControllerRunning = true;
  try {
    RunCycles();
  } catch (const std::exception& fault) {
    // A fault in a step ends the controller, as it would end any thread; the game stops, shown why.
    ShowFault(fault.what());
    Terminate();
  }
  ProgressCode = 9;
  Desk.ControllerRunning = false;
  if (Terminated) tCardDesk::PostToDesk(DeskToken, [](tCardDesk& desk) { desk.ControllerFinished(); });
  // From here on the desk may go: nothing of it is touched.
  {
    std::lock_guard guard(Shared->Lock);
    Finished = true;
  }
  Shared->Wake.notify_all();
}

void tDealController::RunCycles() {
  while (!Terminated) {
    CycleStart = Clock().TickCount();
    ProgressCode = -1;
    // The cycle's state is taken on the main thread, where posted commands change the desk.
    SyncCall([this] {
      FinishSeen = FinishRequests;
      CycleStage = Desk.Stage;
      CyclePlace = Desk.Point;
      CycleComputer = !Desk.PointPlayer().IsInteractive() || Desk.IsAnalysis();
    });
    if (Terminated) break;
    CardAnswer = NoCard;
    Answer = 0;
    DiscardAnswer = 0;
    if (CycleStage == dsDeal) {
      SyncCall([this] { ShowWaitState(); });
      SyncCall([this] { StartDeal(); });
      SyncCall([this] { Desk.NextDeal(); });
      continue;
    }
    SyncCall([this] {
      ShowWaitState();
      AllowDecision(CycleComputer);
    });
    ProgressCode = 1;
    bool failed = false;
    // A decision halted by the main thread leaves no answer: the computer is asked again below.
    if (CycleComputer) failed = AskComputer() == akFailed;
    ProgressCode = 2;
    if (!failed && !IsCycleOver()) {
      SyncCall([this] { PrepareHuman(); });
      ProgressCode = 3;
      while (WaitKind != wNone && !IsCycleOver()) WaitForAnswer();
      // Whatever the main thread does with the answer is done before we go on; the point may have
      // passed to a computer meanwhile (the hands were shown, or taken back).
      bool askAgain = false;
      SyncCall([&] {
        askAgain =
            CardAnswer == NoCard && Answer == 0 && DiscardAnswer == 0 && !Desk.PointPlayer().IsInteractive();
        AllowDecision(askAgain);
      });
      // AskComputer ends the leave it was given, whatever it answers; else it ends here.
      if (IsStopping()) {
        Deciding = false;
        continue;
      }
      ProgressCode = 4;
      if (askAgain && !IsCycleOver()) {
        if (AskComputer() != akAnswered) continue;
      } else {
        Deciding = false;
      }
    }
    ProgressCode = 5;
    if (IsStopping()) continue;
    ProgressCode = 6;
    if (CycleStage == dsPlay) {
      int delay = 0;
      SyncCall([&] {
        tPlace& point = Desk.GetPlace(Desk.Point);
        if (!Desk.IsAnalysis() && Desk.PlayMode == pmNormal && point.FaceDown && point.CardCount() > 1)
          delay = Desk.PointPlayer().PacingDelay(static_cast<int>(Clock().TickCount() - CycleStart));
      });
      if (delay > 0) {
        std::unique_lock wait(Shared->Lock);
        Shared->Wake.wait_for(wait, std::chrono::milliseconds(delay), [&] { return Terminated.load(); });
      }
    }
    SyncCall([this] { ApplyAnswer(); });
    ProgressCode = 7;
    while (WaitKind != wNone && !IsStopping()) WaitForAnswer();
    SyncCall([] {});
    if (!IsStopping()) SyncCall([this] { AfterTurn(); });
    ProgressCode = 8;
    if (CycleStage == dsEndOfGame) break;
  }
}

void tDealController::StartDeal() {
  if (Desk.Stage != dsDeal) RaiseMessage({"Invagid Game Stage"});
  tRecorder& recorder = *Desk.Recorder;
  if (recorder.Count != 0) return;
  Desk.PredictorPart.reset();
  Desk.Dealer.Randomize();
  int first = Desk.PendingFirstHand;
  int count = Desk.PendingRaspasCount;
  Desk.IsStudy = Desk.CallStudyHandler(count, first);
  if (Desk.IsStudy) {
    Desk.PendingFirstHand = first;
    Desk.SetFirstHand(first);
    Desk.PendingRaspasCount = count;
    Desk.SetRaspasCount(count);
    std::string mark = TranslateText("/Этюд");
    if (recorder.Ident.find(mark) == std::string::npos) recorder.Ident += mark;
    return;
  }
  std::string ident;
  auto& hands = recorder.PreparedHands;
  if (Desk.GetNextDeal(hands[0], hands[1], hands[2], ident)) {
    recorder.Ident = ident;
  } else {
    hands[0] = 0;  // NextDeal then ends the game
    if (Desk.GameKind == gkDemonstration) Desk.GameKind = gkPoolLimit;
    if (SettledRound >= 0) Desk.SetRaspasCount(SettledRound);
  }
  SettledRound = -1;
}

void tDealController::AllowDecision(bool wanted) {
  Halted = false;
  Deciding = wanted && Desk.HaltDepth == 0;
  if (wanted && Desk.HaltDepth > 0) RequestFinishCycle();
}

void tDealController::Halt() {
  Halted = true;
  CancelSearchesOf(ThreadId());
}

tDealController::tAsked tDealController::AskComputer() {
  ProgressCode = -2;
  // A cancel left from an earlier decision ends here; a stop of the controller is seen just below.
  ClearSearchStop();
  if (!Deciding || IsCycleOver()) {
    Deciding = false;
    return akFailed;
  }
  bool fallback = FailedCycles >= MaxFailedCycles;
  std::optional<std::string> fault;
  bool aborted = false;
  try {
    switch (CycleStage) {
      case dsAuction:
      case dsContract:
      case dsWhisting:
        Answer = static_cast<std::uint8_t>(fallback ? Desk.LowestLegalMove() : Desk.ComputerMove());
        break;
      case dsDiscard:
        DiscardAnswer = fallback ? Desk.LowestLegalDiscard() : Desk.ComputerDiscard();
        break;
      case dsPlay:
        CardAnswer = static_cast<iCard>(fallback ? Desk.LowestLegalMove() : Desk.ComputerMove());
        break;
      default:
        break;
    }
  } catch (const tAbortError&) {
    aborted = true;  // cancelled by a halt, or with the cycle ending anyway: nothing to show
  } catch (const std::exception&) {
    fault = CurrentExceptionText();
  }
  // The answer of a decision the main thread halted was worked out on a desk it has changed since.
  const bool halted = Halted;
  if (halted) {
    Answer = 0;
    CardAnswer = NoCard;
    DiscardAnswer = 0;
  }
  // Done with the desk: the main thread may change it from here on.
  Deciding = false;
  if (halted) return akHalted;
  if (aborted) return akFailed;
  if (fault) {
    ProgressCode = -21;
    if (!ErrorShown) ShowFault(*fault);
    ErrorShown = true;
    ++FailedCycles;
    return akFailed;
  }
  ProgressCode = -22;
  return akAnswered;
}

void tDealController::PrepareHuman() {
  tPlayer& point = Desk.PointPlayer();
  switch (CycleStage) {
    case dsAuction:
    case dsContract:
    case dsWhisting: {
      bool interactive = point.IsInteractive();
      SetWait(wBid, interactive);
      Desk.RequestBid(Answer, interactive);
      break;
    }
    case dsDiscard:
      if (Desk.GetPlace(piDeskTop).CardSet && Desk.PlayMode == pmNormal && !Desk.IsAnalysis()) {
        SetWait(wPost, true);
        Desk.Pause(0);
      }
      break;
    case dsPlay: {
      if (point.HasCardOnTable()) break;
      tPlayer& partner = point.Partner();
      bool wait = point.IsInteractive() && (Desk.IsAnalysis() || CardCount(point.LegalCards()) > 1 ||
                                            !partner.IsInteractive() || !partner.HasCardOnTable());
      SetWait(wTurn, wait);
      Desk.RequestTurn(CardAnswer, wait);
      break;
    }
    case dsEndOfDeal:
      // A conceded deal goes straight on to the end of the game.
      if (!IsStopping()) SetWait(wPost, Desk.PlayMode < pmDemonstration && Desk.FinishFlag != 2);
      break;
    default:
      break;
  }
}

void tDealController::ApplyAnswer() {
  if (Desk.ClaimSettled && Desk.Stage < dsEndOfDeal) {
    ProgressCode = -71;
    Desk.SetStage(dsEndOfDeal);
    SetWait(wNone, true);  // the interrupted step's wait is over; the next cycle waits at the end
    ProgressCode = -72;
    return;
  }
  tPlayer& point = Desk.PointPlayer();
  bool computer = !point.IsInteractive();
  int positionBefore = Desk.Recorder->Position;
  tDeskStage stageBefore = Desk.Stage;
  switch (CycleStage) {
    case dsAuction:
    case dsWhisting:
      if (!computer) break;
      Desk.MakeBid(Answer);
      if ((Desk.Stage == dsAuction || Desk.Stage == dsWhisting)) {
        tPlayer& next = Desk.GetPlace(CyclePlace).Player()->NextPlayer();
        if (next.IsInteractive() && &next != &Desk.PointPlayer()) {
          SetWait(wPost, true);
          Desk.Pause(0);
        }
      }
      break;
    case dsDiscard:
      Desk.Declarer().Place->TakeCards(Desk.GetPlace(piDeskTop).CardSet);
      if (!computer) {
        SetWait(wDiscard, true);
        if (Desk.IsAnalysis()) Desk.SetSelectedCards(DiscardAnswer);
        Desk.RequestBid(Answer, true);
      } else {
        Desk.ApplyDiscard(DiscardAnswer);
      }
      break;
    case dsContract:
      if (computer) Desk.MakeBid(Answer);
      break;
    case dsPlay: {
      bool played = false;
      if (!point.HasCardOnTable()) {
        tCardSet legal = point.LegalCards();
        if (CardAnswer >= 32 || !(legal & CardBit(CardAnswer))) CardAnswer = HighestCard(legal);
        played = Desk.PlayCard(CardAnswer);
      }
      TrickCompleted = Desk.IsTrickComplete();
      if (played && TrickCompleted && Desk.PlayMode == pmNormal) SetWait(wPost, true);
      if (TrickCompleted) Desk.Pause(1);
      break;
    }
    case dsEndOfDeal:
      if (Desk.IsAnalysis()) break;
      ProgressCode = -73;
      SettledRound = Desk.RaspasCount;
      Desk.SetStage(Desk.FinishFlag == 2 ? dsEndOfGame : dsDeal);
      Desk.Recorder->Clear();
      break;
    default:
      break;
  }
  bool refused = computer && Desk.Recorder->Position == positionBefore && Desk.Stage == stageBefore;
  FailedCycles = refused && CycleStage != dsPlay ? FailedCycles + 1 : 0;
}

void tDealController::AfterTurn() {
  if (CycleStage != dsPlay || IsStopping()) return;
  tPlayer* player = Desk.GetPlace(CyclePlace).Player();
  if (!player || !player->HasCardOnTable()) return;
  if (TrickCompleted) Desk.Recorder->LogMove(tRecorder::TrickEndCode);
  Desk.Referee->TrickDone();
  Desk.UpdateFaceDown();
  if (TrickCompleted) Desk.Pause(2);
}
