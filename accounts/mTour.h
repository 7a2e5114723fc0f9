#pragma once
// The background deal generator of a tournament of generated deals. A second, invisible desk plays
// deals in its own controller thread with computer players at all three seats, up to the end of the
// auction and whisting, and keeps a deal only when the player at "S" could have done clearly better
// than the computer that sat there. Six slots, two for each seat that plays first, pass the kept deals
// to the main thread.
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "accounts/znTour.h"
#include "engine/mRecord.h"
#include "players/OruMain.h"

// The player at "S" of the generator desk: "Студент" valuing the hand without the widow first.
class tPoorOru : public tOru1 {
 public:
  explicit tPoorOru(tCardDesk& desk);
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }
  tOptionSet Options() const override { return 1 << ooHandOnlyValues; }
};

// While PresetAnswer is set, the others who ask what "S" has bid are told PresetAnswer.
class tAutoRecorder : public mRecord::tRecorder {
 public:
  using mRecord::tRecorder::tRecorder;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  tBidCode PresetAnswer = 0;  // 0: none

  tBidCode LastAnswer(tPlayerNumber player, bool skipPasses, int group) override;
};

// The arguments of ContractResultText.
struct DealResult {
  tPlaceIndex Place = piNorth;
  tBidCode Contract = 0;
  std::int32_t Tricks = 0;
};

struct GeneratorSlot {
  std::uint8_t Seat = 0;          // 1 E, 2 S, 3 W: who plays first in the deal
  tDealNumber DealNumber = 0;     // 0: the slot holds no deal
  std::int32_t UseCount = 0;      // + 1 for every deal generated for the slot, - 1 for every one handed out
  DealResult Optimum;             // the best contract of "S"
  DealResult Actual;              // the contract the computers reached, with its predicted tricks
  std::int16_t OptimumScore = 0;  // expected results for "S", in whists
  std::int16_t ActualScore = 0;
};
constexpr int GeneratorSlotCount = 6;

class tJustTournament;

// The generator desk. Everything of the desk belongs to its controller thread (play mode 3); the main
// thread reaches the slots only, under SlotLock.
class tAutoDesk : public tCardDesk {
 public:
  // A seed makes the run repeat: the deal numbers, and the deal kinds drawn in the controller thread.
  tAutoDesk(tJustTournament& tournament, std::optional<std::uint32_t> seed);
  // Stops the controller and joins its thread before any part of the desk goes.
  ~tAutoDesk() override;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  tJustTournament& Tournament;
  // The window of OptimumScore - ActualScore in which a deal is kept; set before the thread starts.
  std::int32_t AcceptLow = 0, AcceptHigh = 0;

  // Main thread. Takes the rules and the opponents' kinds from the user interface's desk and starts
  // the controller.
  void Start(const tCardDesk& ui);
  // Ready deals: in slots not being filled; for one seat (1..3) or, with 0, for all.
  int ReadyDealCount(int seat = 0) const;
  int GeneratedDealCount() const;
  // A ready deal of the seat, emptied from its slot, the slots taken in turn; nothing when none came
  // within the bound or the generator has ended.
  std::optional<GeneratorSlot> TakeDeal(int seat, std::chrono::milliseconds bound);
  // Waits until every slot holds a ready deal and the generator waits for a free one; false when the
  // bound passed first or the generator has ended.
  bool WaitUntilFull(std::chrono::milliseconds bound) const;
  GeneratorSlot Slot(int index) const;
  // Called on the main thread after every deal laid out and every deal kept.
  void SetProgressHandler(tDeskEvent handler) { ProgressHandler = std::move(handler); }

  // The controller thread.
  bool GetNextDeal(tCardSet& east, tCardSet& south, tCardSet& west, std::string& ident) override;
  void NextDeal() override;
  int ComputerMove() override;
  void StageEntered(tDeskStage stage) override;
  // Posted to the main thread when the controller has ended on a fault: hand-outs wait no more.
  void ControllerFinished() override;

 private:
  tAutoRecorder& AutoRecorder() { return static_cast<tAutoRecorder&>(*Recorder); }
  // The slot being filled; nothing when none is.
  std::optional<GeneratorSlot> WorkSlot() const;
  void EvaluateDeal();
  void PostProgress();

  mutable std::mutex SlotLock;
  mutable std::condition_variable SlotChanged;
  // Under SlotLock:
  std::array<GeneratorSlot, GeneratorSlotCount> Slots{};
  std::int32_t InWork = -1;  // the slot being filled, or -1
  bool Waiting = false;      // the generator waits for a slot to be emptied
  bool Ended = false;        // stopped, or its controller has ended
  int DealsLaidOut = 0;

  tDeskEvent ProgressHandler;  // main thread only
  // The controller thread only, after the start:
  std::uint32_t DealStream;  // the dealer's stream of deal numbers, which each deal's start reseeds
  // The run-time generator of the controller thread, seeded at its first deal; without a seed from
  // the main thread's, which the tournament randomized.
  std::uint32_t KindSeed;
  bool KindSeeded = false;
};

class tJustTournament : public TTournament {
 public:
  ~tJustTournament() override;

  std::unique_ptr<tAutoDesk> Generator;
  // How long one hand-out waits for a deal of its seat.
  std::chrono::milliseconds HandOutBound{10000};
  // Set, the generator repeats its run; unset, it is seeded from the clock.
  std::optional<std::uint32_t> GeneratorSeed;

  // With a desk, starts the generator of a generated tournament unless one runs; with none, stops it:
  // its thread is joined and the generator desk freed.
  void StartGenerator(tCardDesk* desk) override;
  // For a generated tournament a ready deal of the seat, which the user interface asks for once
  // ReadyDealCount (seat) is not 0: its ident holds the computers' result and score and the best
  // result of "S" and its score; the asking desk's recorder keeps both scores in its deal-number
  // field. False when none came within HandOutBound.
  bool NextTournamentDeal(tCardDesk* desk, int seat, std::string& ident,
                          std::array<tCardSet, 3>& hands) override;
  // Fixed deals: the rounds, for each seat (with 0: three times); generated: the ready deals of the
  // seat, or with 0 of all.
  int ReadyDealCount(int seat = 0) const;
  int GeneratedDealCount() const { return Generator ? Generator->GeneratedDealCount() : 0; }
  void SetProgressHandler(tDeskEvent handler);

 private:
  tCustomRandomizer HandOutDealer;  // the main thread's: the generator's own never leaves its thread
};

// The deal-number field of a handed-out deal: OptimumScore in the low half, ActualScore in the high.
std::int32_t PackedScores(std::int16_t optimumScore, std::int16_t actualScore);
// The ident of a handed-out deal: "result/score,result/score", the computers' first, then "S"'s best.
std::string HandOutIdent(const GeneratorSlot& slot);
