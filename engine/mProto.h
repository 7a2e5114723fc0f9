#pragma once
// The desk's shared vocabulary (stages, places, roles, game kinds, the conventions) and the abstract
// face of a desk that the companion library and the rest of the system see.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/mGlobal.h"
#include "platform/pObject.h"

enum tDeskStage : std::uint8_t {
  dsDeal,
  dsAuction,
  dsDiscard,
  dsContract,
  dsWhisting,
  dsPlay,
  dsEndOfDeal,
  dsEndOfGame,
};

// Places: the four seats, then the cards in play and the taken tricks.
enum tPlaceIndex : std::uint8_t { piNorth, piEast, piSouth, piWest, piDeskTop, piTricks };
constexpr int PlaceCount = 6;
constexpr int SeatCount = 4;

// 0 holds the widow; 1..3 act in the order 1, 2, 3.
using tPlayerNumber = std::uint8_t;

enum tPlayerRole : std::uint8_t { prNone, prWidowHolder, prDeclarer, prWhister, prPasser, prOpenHand };

enum tWaitKind : std::uint8_t { wNone, wPost, wBid, wDiscard, wTurn };

enum tGameKind : std::uint8_t {
  gkPoolLimit,
  gkDealCount,
  gkMinutes,
  gkGenerator,
  gkTournamentFixed,
  gkTournamentGenerated,
  gkDemonstration,
};

enum tPlayMode : std::uint8_t { pmNormal = 0, pmDemonstration = 2, pmNoDisplay = 3 };

enum iGameStyle : std::uint8_t { gyLeningrad, gySochi, gyRostov };
enum iSharpness : std::uint8_t { sUniform, sRandom, sLowSharp, sSharp, sHighSharp, sMixed };
enum iHandState : std::uint8_t { ahNormal, ahOpened, ahDialog };
enum iJumpBid : std::uint8_t { jbYes, jbNo, jbNoToComputer };
enum iProgression : std::uint8_t { pNone, pABound, pGBound, pAUnbound, pGUnbound };
enum iPenalty : std::uint8_t { pnGora1, pnGora2, pnWhist3, pnWhist4, pnWhist5, pnWhist8, pnWhist10 };
enum iRaspasExit : std::uint8_t { reNormal, reHard, reStrong, reSpec };
enum iRaspasSliding : std::uint8_t { rsSliding, rs3Time, rsNoSliding };
enum iGoraDivider : std::uint8_t { dg2, dg1 };
enum iConsolation : std::uint8_t { co10, co15 };
enum iWidowTrickPrice : std::uint8_t { wp0, wp5, wp7, wpTrick };

extern const char* const PlaceNames[PlaceCount];
extern const char* const WaitKindNames[5];

// Prepared deal from a study: hands E, S and W, the all-pass count and the first hand's place.
struct tStudyDeal {
  tCardSet East = 0, South = 0, West = 0;
  int RaspasCount = 0;
  int FirstHand = piSouth;
};
using tStudyHandler = std::function<bool(tStudyDeal& deal)>;
using tDeskEvent = std::function<void(tObject* sender)>;

class tPlayer;
class tCardDesk;
// A menu item of the user interface, which defines it; the engine only hands it on.
class tMenuItem;
using tMenuClick = std::function<void(tMenuItem& sender)>;
using tPlayerFactory = std::unique_ptr<tPlayer> (*)(tCardDesk& desk);

// What Command(n) does: whether a take-back is possible, the diagnostic state shown, the cards laid
// out again, a take-back, the deal played again from its first trick, the deal again from its
// auction, a new game.
enum tDeskCommand : std::uint8_t {
  dcCanUndo,
  dcShowState,
  dcRelayCards,
  dcTakeBack,
  dcReplayPlay,
  dcReplayDeal,
  dcNewGame,
};

class tProtoDesk : public tComponent {
 public:
  explicit tProtoDesk(tComponent* owner = nullptr) : tComponent(owner) {}

  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  tGameKind GameKind = gkPoolLimit;
  std::int32_t GameLimit = 0;  // pool points, deals or minutes by game kind
  tPlayMode PlayMode = pmNormal;
  tDeskStage Stage = dsDeal;
  iHandState HandState = ahNormal;
  tStudyHandler StudyHandler;
  tDeskEvent OnDeal;
  bool IsStudy = false;  // the current deal came from the study handler

  virtual std::int32_t GetDealNumber() const = 0;
  virtual void SetFirstHand(int place) = 0;
  virtual int GetFirstHand() const = 0;
  virtual void SetHandState(iHandState state) = 0;
  virtual void SetStudyHandler(tStudyHandler handler) { StudyHandler = std::move(handler); }
  virtual bool GetGusarik() const = 0;

  // What the companion library may call; nothing in the program itself does.
  // A menu item with the caption (UTF-8) and click handler under the parent, or at the top of the
  // main menu without one; none, and nothing made, where the desk has no menu.
  virtual tMenuItem* AddMenuItem(tMenuItem* parent, const std::string& caption, tMenuClick onClick);
  virtual void SetMenuItemState(tMenuItem* item, bool enabled, bool checked);
  // The roster entry's class and name, or none past the end of the roster.
  virtual tPlayerFactory GetPlayerKind(int entry, std::string& name, std::size_t maxLength) const = 0;
  virtual tPlayer* GetPlayerAt(int place) const = 0;
  virtual bool Command(int n) = 0;
  virtual void SetPlayerKinds(int west, int east, int south) = 0;
  virtual void StartDemo() = 0;
  virtual void Continue();
  virtual void Resume() = 0;
};

// The thread that moves one desk through the stages of its deals. Every step that touches the
// desk or the screen is handed to the main thread and waited for, except in play mode 3, where
// the desk belongs to this thread alone.
class tDealController {
 public:
  explicit tDealController(tCardDesk& desk);  // created suspended; made on the main thread
  ~tDealController();                         // terminates and joins the thread
  tDealController(const tDealController&) = delete;
  tDealController& operator=(const tDealController&) = delete;

  // Ends the loop at its next check; a step handed over and not yet started is withdrawn.
  void Terminate();
  // Waits until the loop has ended and the thread touches nothing of the desk any more; true when
  // it has within the bound.
  bool WaitFinished(std::chrono::milliseconds bound);
  bool IsTerminated() const { return Terminated.load(); }
  bool IsFinished() const { return Finished.load(); }
  bool IsSuspended() const;
  void SetSuspended(bool suspended);
  void SetWait(tWaitKind kind, bool enabled);
  tWaitKind GetWaitKind() const { return WaitKind.load(); }
  // Ends the current cycle early; a request made at any moment of a cycle ends that cycle.
  void RequestFinishCycle() { ++FinishRequests; }
  bool IsStopping() const { return Terminated || FinishRequests != FinishSeen; }
  bool IsCycleOver() const;
  // A computer's answer is being worked out on this controller's thread, which reads the desk
  // meanwhile: leave is given by a step on the main thread (so nothing of that thread runs
  // unseen between a check of this and the decision), and ends with the decision.
  bool IsDeciding() const { return Deciding.load(); }
  // From the main thread: the decision under way is cancelled, and its answer dropped.
  void Halt();
  std::thread::id ThreadId() const { return Thread.get_id(); }
  // The thread's id for the system's scheduler; 0 until the thread has begun.
  int SystemThreadId() const { return SystemId.load(); }

 private:
  // The wait, and the step handed to the main thread; shared with the posted call of the step, which
  // may run after the controller has withdrawn that step and gone.
  struct tShared;

  void Execute();
  void RunCycles();
  void SyncCall(const std::function<void()>& step);
  void WaitForAnswer();
  void ShowWaitState();
  void ShowFault(const std::string& text);
  void StartDeal();
  // In a step: gives the decision that follows leave to read the desk, unless the main thread is
  // halting decisions, which ends the cycle instead so that it is asked again.
  void AllowDecision(bool wanted);
  // Failed: the cycle was over, or the decision raised. Halted: no answer.
  enum tAsked : std::uint8_t { akAnswered, akFailed, akHalted };
  tAsked AskComputer();
  void PrepareHuman();
  void ApplyAnswer();
  void AfterTurn();

  tCardDesk& Desk;
  const std::weak_ptr<tCardDesk*> DeskToken;  // the loop's end posts through it, not through the desk
  int CyclePlace = 0;
  tDeskStage CycleStage = dsDeal;
  // The all-pass round of the deal just settled, until the next is dealt (-1: none): the deal stage
  // takes the next deal's round, which a game that ends there gives back.
  int SettledRound = -1;
  // Taken with the cycle's state on the main thread: whether a computer answers at this point.
  bool CycleComputer = false;
  std::uint8_t Answer = 0;
  iCard CardAnswer = NoCard;
  tCardSet DiscardAnswer = 0;
  std::atomic<tWaitKind> WaitKind{wNone};
  // Requests counted, so that the start of a cycle cannot wipe out one made while it starts.
  std::atomic<unsigned> FinishRequests{0};
  unsigned FinishSeen = 0;  // the count at the start of the current cycle
  bool TrickCompleted = false;
  std::uint32_t CycleStart = 0;
  int FailedCycles = 0;  // consecutive cycles whose computer answer was refused or raised

  std::atomic<bool> Deciding{false};
  std::atomic<bool> Halted{false};
  // Written under the shared lock, so that every wait on its condition variable sees them.
  std::atomic<bool> Terminated{false};
  std::atomic<bool> Finished{false};
  std::atomic<int> SystemId{0};
  const std::shared_ptr<tShared> Shared;
  std::thread Thread;
};

// Whether the calling thread is a deal controller's.
bool OnControllerThread();

// The step the controller is in, for diagnostics; shared by all controllers.
extern std::atomic<int> ProgressCode;
// An exception of a computer decision has been shown in this run; never cleared.
extern std::atomic<bool> ErrorShown;
