#pragma once
// The UI desk: the desk whose hooks the user interface turns into screen updates and requests to
// the person.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "accounts/znLog.h"
#include "accounts/znUser.h"
#include "engine/mDesk.h"
#include "ui/znTable.h"

class TTournament;
class TZenBidForm;
class TZentavelMain;
class tMenuItem;
struct tFileChoice;

// Where a chooser of the log starts, the game's own and the settings' alike: StartInFolder with the
// account's log folder.
void StartInLogFolder(tFileChoice& choice);

class TZenCardDesk : public tCardDesk {
 public:
  explicit TZenCardDesk(TZentavelMain& main);
  ~TZenCardDesk() override;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  TZentavelMain& Main;

  std::array<bool, 4> SeatStatistics{};  // by seat 1..3
  bool Starting = false;
  iGameHistory GameHistory = ghNone;
  std::int32_t LeftPType = 0, RightPType = 0;
  bool ConvSaved = false;
  bool AllowBeep = false;
  bool DealSaved = false;
  int LedIndex = 1;
  std::uint8_t TableStyle = 0;
  std::uint8_t DeskFlags = 0;
  tMTableOptSet TableFlags = mtRedBlack;
  std::uint8_t BidStyle = 0;
  std::uint8_t DeskDeskColor = 2;
  std::uint8_t DeskDelay = 1;
  std::uint8_t CardsSize = 0, CardsPack = 0, CardsDeck = 0;
  bool CardsNeedReload = true;
  bool ProgressionWarned = false;
  std::array<TZenUser*, 4> Accounts{};  // by seat 1 E, 2 S, 3 W; not owned
  // In analysis the computer plays the best card, not the recorded one; read on the controller's
  // thread.
  std::atomic<bool> OptimalPlay{false};

  TZenTableForm* TableView() const { return View; }
  TZenBidForm* BidWindow() const { return Bid.get(); }

  void SetDeskDeskColor(int colour);
  void SetPlayerType(int index, int kind);  // 0 left (W), 1 right (E)
  void SetTableStyle(int style);
  void SetBidStyle(int style);
  void SetTableFlags(tMTableOptSet flags);
  void SetDeskFlags(int flags);
  void SetCardsSize(int size);
  void SetCardsPack(int pack);
  void SetCardsDeck(int deck);
  void SetDeskDelay(int delay);

  void ReloadCardsIfNeeded();
  TTournament* TournamentOf() const;
  void HighlightCard(iCard code);
  // The tricks of the deal as recorded, first to last: what the computer replays in analysis. Taken
  // before analysis starts, while no controller runs.
  void KeepRecordedTricks();
  std::vector<tCardSet> RecordedTricks;
  void RefreshTable(bool full);
  // The deal or the game's totals into the log, asking for the file as needed. The log's question
  // is asked once at a time: what comes while it is open (the game's end) waits for it.
  void WriteDealLog(bool totals);
  // While the log's question is open, keeps the action to run once it is answered (true); false,
  // and nothing kept, when none is open.
  bool DeferUntilLogAnswered(std::function<void()> action);
  void ShowMisereWindow();
  bool IsTournament() const { return GameKind == gkTournamentFixed || GameKind == gkTournamentGenerated; }

  // tCardDesk
  std::string GetUserIdent() const override;
  std::string GetGameIdent() const override;
  std::string GetDealDescription() const override;
  void ComponentChanged(tDeskComponent& part) override;
  void NextDeal() override;
  void ShowWait(tWaitKind kind) override;
  int ComputerMove() override;
  tCardSet ComputerDiscard() override;
  void RequestBid(int proposed, bool interactive) override;
  void RequestTurn(iCard proposed, bool interactive) override;
  void StageEntered(tDeskStage stage) override;
  void Pause(int kind) override;
  void ShowClaimOffer(tPlayer& player) override;
  void CardClicked(tCard& card) override;
  void ShowRefereeMessage(const std::string& text) override { (void)text; }
  void NewGame() override;
  bool GetNextDeal(tCardSet& east, tCardSet& south, tCardSet& west, std::string& ident) override;
  void ControllerFinished() override {}
  tMenuItem* AddMenuItem(tMenuItem* parent, const std::string& caption, tMenuClick onClick) override;
  void SetMenuItemState(tMenuItem* item, bool enabled, bool checked) override;

 private:
  void RecorderChanged();
  void DeskStateChanged();
  // The work of a settled deal, once per deal: ratings, statistics and the log when it was settled
  // now, not restored at its end; the score sheet's mark, the reachable results and the store
  // flushed in either case. Posted, so that it runs after the change.
  void DealSettled(bool settledNow);
  // The computer's card in analysis: the best one, or the recorded one; the analysis lines shown.
  int AnalysisCard();

  TZenTableForm* View = nullptr;     // owned by the main window's table panel
  std::unique_ptr<TZenBidForm> Bid;  // a tool window of the main window, above the table
  bool DealEndDone = false;          // the settled deal's work ran for this deal
  bool LogQuestionOpen = false;
  std::vector<std::function<void()>> AfterLog;
};
