#pragma once
// The game: the main window with its title face (accounts, banners, running text, start panel) and
// its game face (the table, the analysis bar, the status bar), and the UI desk that turns the
// desk's hooks into screen updates and requests to the person.
#include <QAction>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/znLog.h"
#include "accounts/znUser.h"
#include "engine/mDesk.h"
#include "ui/znTable.h"
#include "ui/znUDesk.h"
#include "ui/znUtils.h"

class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QAction;
class TLanguager;
class TRunLabel;
class TTitleGrid;
class TTournament;
class TWallPaper;
class TZenBidForm;
class TZentavelChat;
class TZentavelConventions;
class TZentavelHistory;
class TZentavelMain;
class TZentavelMisere;
class TZentavelStatistics;
class TNoteForm;

// A menu item that the companion library adds through the desk, which hands it to the main menu.
class tMenuItem : public QAction {
 public:
  using QAction::QAction;
};

// The satellite windows of the game, made once at start-up and living to its end; any may be
// missing (tests, the tools), and every use checks.
struct tSatellites {
  TZentavelHistory* History = nullptr;
  TNoteForm* Notes = nullptr;
  TZentavelConventions* Conventions = nullptr;
  TZentavelStatistics* Statistics = nullptr;
  TZentavelChat* Chat = nullptr;
  TZentavelMisere* Misere = nullptr;
};
tSatellites& Satellites();

// A computer opponent's name on the table, in the interface's language throughout: its account's
// name translated, and where both opponents are of one kind "г-н" before W's, "г-жа" before E's,
// each the translation of its whole template.
enum tOpponentTitle : std::uint8_t { otNone, otMister, otMistress };
std::string OpponentIdent(std::string_view accountName, tOpponentTitle title = otNone);

// The wait timer's steps by DeskDelay, in seconds.
inline constexpr std::array<int, 4> DeskDelaySeconds = {0, 2, 5, 10};

// The order in which the arrow keys walk the cards: by the table flags mtIncr and mtRedBlack.
const std::array<iCard, 32>& KeyOrder(tMTableOptSet tableFlags);

// The tournament's picture of that slot; false when it has none or it cannot be decoded.
bool TournamentPicture(const TTournament& tournament, int slot, QImage& picture);

// The tags of the program's own banners; a tournament's banner carries the tournament's index.
enum tBannerTag : std::int8_t { btVud = -4, btClub = -2 };

class TZentavelMain : public tZenForm {
  Q_OBJECT
 public:
  // Sized and moved off the screen, the built-in pack loaded, the UI desk made.
  TZentavelMain();
  ~TZentavelMain() override;

  int DefaultWidth = 640, DefaultHeight = 480;
  std::unique_ptr<TZenCardDesk> Desk;
  bool Initialised = false;
  TTournament* CurrentTournament = nullptr;
  TTournament* DecorTournament = nullptr;  // the one whose pictures are shown, or none
  std::unique_ptr<TTourUser> TourUser;
  std::string CurrentUser;
  // Run once the window has closed for good (the program ends then).
  std::function<void()> Closed;

  // Title face
  QWidget* TitlePanel;
  TWallPaper* BackBMP;
  QFrame* StartNBP;
  TTitleGrid* PlayerGrid;
  QPushButton *bGame, *bTournament, *bStat, *bNewPlayer, *BitBtn2, *bMainMenu;
  QComboBox* LangBox;
  QLabel* Version;
  QFrame* RunString;
  TRunLabel* RunLabel1;
  QFrame* WaitPanel;
  QLabel *Label1, *eInfo;
  QPushButton* btAbortTour;
  QImage Fone;
  std::vector<QFrame*> Banners;

  // Game face
  QWidget* GamePanel;
  QFrame* AnalyzePanel;
  QToolBar* PlayTool;
  std::array<QLabel*, 2> PS{};
  QWidget* TableP;
  QFrame* BottomTB;
  QWidget* PBState;
  std::array<QLabel*, 5> SB{};

  QMenuBar* ZenMenu;
  QMenu *HelpPopUp, *UserPopup, *TourPopup;
  QTimer WaitTimer, ClockTimer;
  TLanguager* LG;

  // Menu items and tools the state rules touch.
  QMenu *Zentavel1, *miOptions, *itAnalyze, *miSharpness, *miGameHistory, *miJumpBid, *miBelieving, *miBeep,
      *miAutoWhist;
  QAction *miTourComm, *miMenuP, *miDealExit, *miCountExit, *miMenuT, *miReTour, *miSep1, *mOptimal,
      *mEndAnalyze, *itSaveLog, *itBelieve, *itPick, *itTourRes, *itDo, *itPassword, *itRename, *itRemove,
      *itClear, *itUserSep, *itUserDo, *itPlayerID;
  QAction *tPause, *tOptimal;

  // Start-up
  void InitMainWindow();
  // A note that a signal kept in the notes folder is told once, at the start after; the program's
  // value KeptNoteValue names it until then.
  static constexpr std::string_view KeptNoteValue = "Kept Note";
  void TellKeptNote();
  void LoadAccountsAndLanguage();
  void FillAccountGrid();
  void ShowStartPanel(bool on);
  void SetGameShown(bool shown);
  bool IsGameShown() const;
  void MoveOffScreen(bool back);
  // The start panel's frame on the screen, which start-up centres the conventions window over.
  QRect StartPanelGeometry() const;
  void CentreOverStartPanel(QWidget& window) const;
  // The satellites in their order: score sheet, history, notes, conventions, statistics, claims,
  // open misère; owned here.
  void CreateSatellites();

  // The title face
  void SetButtons();
  void LangBoxClick();
  void StoreLanguage();
  void bGameClick();
  bool StartGame();
  void bNewPlayerClick();
  void bStatClick();
  void bTournamentClick();
  void SelectTournament(int index);
  void ShowPreparationStep();
  void ShowPreparationProgress();
  void btAbortTourClick();
  void ApplyTournamentDecor(TTournament* tournament);
  void UpdateCaption();
  TZenUser* SelectedAccount() const;
  // The personal card of the account on its page (0 the card, 1 the check before a tournament),
  // loaded from and saved to its "Reg_Info"; the modal result.
  int PersonalCard(const TZenUser& account, int page);

  // The course of a game
  void GameOver();
  void PostponeGame();
  void ReturnToTitle();
  void SaveGame();
  void bEndTourClick();
  void btNewGameClick();
  void miExitClick();
  // A TERM or HUP signal: the program ends as "Выход" ends it, without a question, saving what is
  // due. A modal form open closes first, keeping what it holds; a box or menu open is cancelled;
  // the end comes once they have returned.
  void EndBySignal();
  // The close steps: analysis left, the placements saved, the game saved, the last user noted.
  void CloseSteps(bool withSender);
  void SavePlacement(const std::string& name, QWidget& window);
  // A damaged placement (no numbers, or stored as another kind) leaves the window where it is; a
  // damaged font setting goes on to the caller.
  void RestorePlacement(const std::string& name, QWidget& window);

  // Keyboard, mouse and timers
  bool AppMessageHook(QObject* receiver, QEvent* event);
  bool WaitsForAnyKey() const;
  bool KeyboardCardCursor(int key);
  void bTotalOKClick();
  void SetWaitTimer(bool wanted, bool allowed = true);
  void WaitTimerTimer();
  void ClockTimerTimer();
  void SetLed(int index);
  // The desk waits for something else now: a playout takes its next step.
  void WaitStateChanged(tWaitKind kind);
  std::string StatusText(int panel) const;
  void SetStatus(int panel, const std::string& text);
  void ShowGamePopup(QPoint global);

  // Menus
  void Zentavel1Click();
  void miDealExitClick();
  void miCountExitClick();
  void miReTourClick();
  void itConvClick();
  void miTuneClick();
  void miPoolStatClick();
  void ArrangeWindows();
  // A window over the table that hides the person's hand, the trick, a bid word or the contract
  // moves to the nearest place that hides none of them, on the side of the place given (the
  // misère's declarer) or else nearest the table's middle, off the table where it has none; one
  // that hides nothing stays.
  void KeepClearOfTable(QWidget& window, int side = piSouth);
  // Shows a tool window over the table; at its first opening in the run, with no placement of the
  // person's stored, it goes where it hides neither the hand, the trick nor the bid window.
  void OpenToolWindow(QWidget& window, const std::function<void()>& show);
  // Ctrl+P and Ctrl+H, and their menu items.
  void ShowPoolWindow();
  void ShowHistoryWindow();
  void itPickClick();
  void itSavenoteClick();
  void itSaveLogClick();
  void EnterAnalysis();
  void mEndAnalyzeClick(bool fromControl);
  void mRegameClick();
  void mRePlayClick();
  void mUndoClick();
  void tGoClick();
  void mAutoPlayClick();
  void mOptimalClick(bool on);
  bool SaveLogChecked() const;
  void FillOptionSubmenu(const std::string& caption, QMenu& submenu, const std::vector<std::string>& texts,
                         std::function<void(int tag)> click, int current);
  static void CheckOptionItem(QMenu& submenu, int value);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTitleFace();
  void BuildGameFace();
  void BuildMenus();
  void BuildZentavelMenu();
  void BuildOptionsMenu();
  void BuildAnalysisMenu();
  void BuildWindowsMenu();
  void BuildHelpMenu();
  void BuildHelpPopUp();
  void BuildUserPopup();
  template <typename tHandler>
  QAction* MenuItem(QMenu* menu, const char* name, const char* caption, tHandler handler);
  // tag: the installed tournament's index, or a tBannerTag.
  void AddBanner(int tag, const std::string& hint, const std::string& picture);
  // The pictures with words in the interface's language: the fixed banners, the table's labels.
  void ShowLanguagePictures();
  void FormResize();
  // The width that a status panel's widest text needs (the rule family, the round, the stage, the
  // time), its frame and inset on both sides included.
  int StatusPanelNeed(std::size_t panel) const;
  void DockSatellites();
  void BuildOptionSubmenus();
  // The steps of StartGame.
  void SeatPlayers(TZenCardDesk& desk);
  void CreatePlayers(TZenCardDesk& desk);
  void NameTournamentOpponents(TZenCardDesk& desk);
  void PlaceGameWindows(TZenCardDesk& desk, std::vector<QWidget*>& shownLater);
  void FillGameFace(TZenCardDesk& desk);
  void BeginPlay(TZenCardDesk& desk);
  void AutoPlayStep();
  bool PlaceKeyboardCursor(int position);
  std::string PlacementText(QWidget& window) const;
  std::set<const QWidget*> PlacedFromStore;  // windows a stored placement of the person's has placed

  std::vector<std::unique_ptr<QWidget>> OwnedSatellites;
  std::unique_ptr<QObject> Hook;
  const QEvent* HookedEvent = nullptr;
  QEvent::Type HookedType = QEvent::None;
  QPointer<QObject> HookedReceiver;
  bool AutoPlaying = false;
  std::int32_t ClockEntries = 0;
  bool ClockFlushed = false;
  bool Closing = false;
  bool ExitWithoutQuestion = false;
};

// The companion library's entry, called at the start of every game; its answer is ignored. Start-up
// binds it; by default it does nothing.
using tExpandMenu = std::function<bool(QMenuBar& menu, TZenCardDesk& desk)>;
tExpandMenu& ExpandMenuEntry();
