// The main window: its creation and start-up, the title face, the course of a game and the
// windows' placements. Its other rooms: znGameTour (tournaments), znGameKeys (keyboard, mouse
// and timers), znGameMenu (menus and analysis); the UI desk lives in znUDesk.
#include "ui/znGame.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>
#include <QToolBar>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>

#include "accounts/mTour.h"
#include "ui/Mlangua.h"
#include "ui/mNote.h"
#include "ui/mQuery.h"
#include "ui/znAbout.h"
#include "ui/znBid.h"
#include "ui/znCards.h"
#include "ui/znChat.h"
#include "ui/znConv.h"
#include "ui/znGameShared.h"
#include "ui/znHelp.h"
#include "ui/znInput.h"
#include "ui/znMisere.h"
#include "ui/znPass.h"
#include "ui/znPool.h"
#include "ui/znStat.h"
#include "ui/znTRes.h"
#include "ui/znTrick.h"
#include "ui/znUnstl.h"

namespace {

constexpr const char* VersionText = "2.44 08.03.15";
// The status panels' texts stand in from their frames, and the panels apart.
constexpr int StatusIndent = 3, StatusGap = 2;

// Runs the main window's hook for every event of the application.
class tHookFilter : public QObject {
 public:
  // Only a reference is kept, so the filter must be taken off the application before the main
  // window goes; the window's destructor does that.
  explicit tHookFilter(TZentavelMain& main) : Main(main) {}
  bool eventFilter(QObject* receiver, QEvent* event) override {
    // The hook's answer leaves the wrapped call through this variable. It starts as false, so an
    // event the hook does not claim goes on to its receiver, while true stops it here.
    bool handled = false;
    PersonAction([&] { handled = Main.AppMessageHook(receiver, event); })();
    return handled;
  }

 private:
  TZentavelMain& Main;
};

// The frame moved, and shrunk when it may be, to lie inside the area.
QRect InsideArea(QRect frame, const QRect& area, bool resizable) {
  // The size comes first, because the limits for the place below are counted from it.
  if (resizable) frame.setSize(frame.size().boundedTo(area.size()));
  // std::clamp needs a lower limit that is not above the upper one, and the max keeps it so when
  // the frame is wider than the area; such a frame stands at the left edge. In an area from 0 to
  // 1000 a frame 300 wide at 900 moves to 700, and one 1200 wide moves to 0.
  frame.moveLeft(std::clamp(frame.left(), area.left(),
                            std::max(area.left(), area.left() + area.width() - frame.width())));
  // The same rule downwards: a frame taller than the area keeps its top edge, and with it the
  // title bar, in view.
  frame.moveTop(
      std::clamp(frame.top(), area.top(), std::max(area.top(), area.top() + area.height() - frame.height())));
  return frame;
}

// A client rectangle of the window whose frame, title bar included, lies inside the screen's
// available area.
QRect ClientInsideArea(const QWidget& window, const QRect& client, bool resizable) {
  // The margins are added for the check and taken off again, so callers pass and receive client
  // rectangles, the kind that setGeometry takes.
  const QMargins frame = FrameMargins(window);
  return InsideArea(client + frame, ScreenArea(), resizable) - frame;
}

}  // namespace

// Made at the first call, so it can be filled before the main window exists. FillGameFace tests it
// and calls it only when something has been put in.
tExpandMenu& ExpandMenuEntry() {
  static tExpandMenu entry;
  return entry;
}

// Plain pointers without ownership: the windows belong to the main window's OwnedSatellites. They
// are null before CreateSatellites and again after the main window's destructor, so a user of them
// has to test first.
tSatellites& Satellites() {
  static tSatellites satellites;
  return satellites;
}

// The four orders are worked out once, and the reference returned stays valid to the program's
// end. Bit 0 of the index stands for mtRedBlack and bit 1 for mtIncr, so mtIncr alone gives order
// 2. The builder and the lookup below must agree on these bits.
const std::array<iCard, 32>& KeyOrder(tMTableOptSet tableFlags) {
  static const auto orders = [] {
    std::array<std::array<iCard, 32>, 4> result{};
    for (int index = 0; index < 4; ++index) {
      const bool redBlack = index & 1, increasing = index & 2;
      const std::array<int, 4>& suits = redBlack ? RedBlackSuitOrder : NaturalSuitOrder;
      int n = 0;
      // A card's number is suit * 8 + rank. For suit 1 the falling order writes 15 down to 8, the
      // rising one 8 up to 15.
      for (int suit : suits)
        for (int rank = 0; rank < 8; ++rank)
          result[static_cast<std::size_t>(index)][static_cast<std::size_t>(n++)] =
              static_cast<iCard>(suit * 8 + (increasing ? rank : 7 - rank));
    }
    return result;
  }();
  const int index = 2 * ((tableFlags & mtIncr) != 0) + ((tableFlags & mtRedBlack) != 0);
  return orders[static_cast<std::size_t>(index)];
}

// A slot out of range, an empty picture or one without bytes gives false before the caller's image
// is touched. Every kind but pkJpeg is passed to the decoder as not being JPEG.
bool TournamentPicture(const TTournament& tournament, int slot, QImage& picture) {
  if (slot < 0 || slot >= PictureSlotCount) return false;
  const tTourPicture& stored = tournament.Picture(slot);
  if (stored.Kind == pkEmpty || stored.Bytes.empty()) return false;
  return DecodePictureBytes(stored.Bytes, stored.Kind == pkJpeg, picture);
}

// Creation

TZentavelMain::TZentavelMain() : tZenForm(nullptr) {
  setObjectName("ZentavelMain");
  SetWindowKind(*this, bkSizeable);
  setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
  const QRect screen = ScreenArea();
  // Half way between 640 × 480 and the screen: a width of 1920 gives 640 + 640 = 1280.
  // RestorePlacement falls back on the same two numbers when it has no usable placement for the
  // main window.
  DefaultWidth = 640 + (screen.width() - 640) / 2;
  DefaultHeight = 480 + (screen.height() - 480) / 2;
  LoadFontSettings();
  setGeometry(screen.x() + (screen.width() - DefaultWidth) / 2,
              screen.y() + (screen.height() - DefaultHeight) / 2, DefaultWidth, DefaultHeight);
  // The faces come before the menus, because BuildUserPopup connects to PlayerGrid, which the
  // title face creates.
  BuildTitleFace();
  BuildGameFace();
  BuildMenus();
  LG = new TLanguager(this);
  LG->SetLocalPage("ZentavelMain");
  // The window waits above the screen with its start panel hidden until InitMainWindow brings it
  // back.
  MoveOffScreen(false);
  LoadPack(0, false);
  // This timer repeats every 2 seconds once started, and is only prepared here. The clock's timer
  // below is single-shot: it fires once for each start, so a further tick needs another start.
  WaitTimer.setSingleShot(false);
  WaitTimer.setInterval(2000);
  connect(&WaitTimer, &QTimer::timeout, this, PersonAction([this] { WaitTimerTimer(); }));
  ClockTimer.setSingleShot(true);
  ClockTimer.setInterval(1);
  connect(&ClockTimer, &QTimer::timeout, this, PersonAction([this] { ClockTimerTimer(); }));
  ClockTimer.start();
  // Desk is null up to this line. SetButtons, FormResize and DockSatellites test it for that
  // reason, since they also hang on window events and on the grid.
  Desk = std::make_unique<TZenCardDesk>(*this);
  Desk->SetTableStyle(1);
  Desk->SetBidStyle(1);
  Desk->CardsNeedReload = true;
  SetMainForm(this);
  // The account operations ask the person through the program's own boxes.
  AccountHooks().InputBox = InputBox;
}

TZentavelMain::~TZentavelMain() {
  // With this set FormResize returns at once, so a late resize does not lay out children that are
  // on their way out.
  Closing = true;
  WaitTimer.stop();
  ClockTimer.stop();
  // Hook is still null when InitMainWindow never ran.
  if (Hook) qApp->removeEventFilter(Hook.get());
  if (CurrentTournament) CurrentTournament->StartGenerator(nullptr);
  Desk.reset();  // its controller ends before the windows it calls go
  if (MainForm() == this) SetMainForm(nullptr);
  // ZentavelPool is a global pointer. It is cleared only if the window it names is one of those
  // destroyed below, and that must be found out while the list still holds them.
  if (ZentavelPool && std::any_of(OwnedSatellites.begin(), OwnedSatellites.end(),
                                  [](const auto& w) { return w.get() == ZentavelPool; }))
    ZentavelPool = nullptr;
  OwnedSatellites.clear();
  Satellites() = {};
}

// TitlePanel carries the wallpaper, the start panel, the running line and the waiting panel. Only
// sizes and places inside the panels are fixed here; whatever depends on the window's width is
// placed by FormResize. The banners are added later, by InitMainWindow.
void TZentavelMain::BuildTitleFace() {
  TitlePanel = new QWidget(this);
  TitlePanel->setObjectName("TitlePanel");
  BackBMP = new TWallPaper(TitlePanel);
  BackBMP->setObjectName("BackBMP");
  StartNBP = new QFrame(TitlePanel);
  StartNBP->setObjectName("StartNBP");
  StartNBP->setFrameShape(QFrame::Panel);
  StartNBP->setFrameShadow(QFrame::Raised);
  StartNBP->setAutoFillBackground(true);
  StartNBP->resize(300, 390);
  PlayerGrid = new TTitleGrid(StartNBP);
  PlayerGrid->setObjectName("PlayerGrid");
  PlayerGrid->setGeometry(8, 8, 284, 240);
  PlayerGrid->SetColCount(2);
  PlayerGrid->SetFixedCols(0);
  PlayerGrid->SetFixedRows(1);
  PlayerGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  PlayerGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  PlayerGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(PlayerGrid, &QTableWidget::cellDoubleClicked, this, PersonAction([this] { bGameClick(); }));
  // A person's name in bold; every text 2 pixels from the left, centred by the height of "W".
  PlayerGrid->DefaultDrawing = false;
  PlayerGrid->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& cell, bool selected) {
    const QPalette& palette = PlayerGrid->palette();
    const bool fixed = PlayerGrid->IsFixedCell(col, row);
    // A fixed cell keeps the button colour even when its row is selected.
    painter.fillRect(cell, fixed      ? StoredColor(clBtnFace)
                           : selected ? palette.color(QPalette::Highlight)
                                      : palette.color(QPalette::Base));
    QFont font = PlayerGrid->font();
    // The account hangs on column 0 of the row, so a cell of column 1 looks there as well. The
    // header and the blank last row carry none, which gives a null pointer.
    const QTableWidgetItem* first = PlayerGrid->item(row, 0);
    const auto* account =
        first ? static_cast<const TZenUser*>(first->data(Qt::UserRole).value<void*>()) : nullptr;
    font.setBold(col == 0 && account && account->IsHuman());
    painter.setFont(font);
    painter.setPen(selected && !fixed ? palette.color(QPalette::HighlightedText)
                                      : palette.color(QPalette::Text));
    const int letter = QFontMetrics(font).boundingRect('W').height();
    painter.setClipRect(cell);
    // Drawn at a point, the text stands on its baseline: in a cell 24 high whose top is 100,
    // letters 10 high get the baseline 100 + 17 = 117.
    painter.drawText(cell.left() + 2, cell.top() + (cell.height() + letter) / 2,
                     Q(PlayerGrid->Cell(col, row)));
  };
  auto button = [this](const char* name, const char* caption, int x, int y, auto handler) {
    auto* b = new QPushButton(QString::fromUtf8(caption), StartNBP);
    b->setObjectName(name);
    b->setGeometry(x, y, 138, 26);
    connect(b, &QPushButton::clicked, this, PersonAction(handler));
    return b;
  };
  bGame = button("bGame", "Начать игру", 8, 256, [this] { bGameClick(); });
  bTournament = button("bTournament", "Турнир", 154, 256, [this] { bTournamentClick(); });
  bStat = button("bStat", "Статистика", 8, 286, [this] { bStatClick(); });
  bNewPlayer = button("bNewPlayer", "Новый игрок", 154, 286, [this] { bNewPlayerClick(); });
  BitBtn2 = button("BitBtn2", "Справка", 8, 316, [] { ShowHelpContents(); });
  bMainMenu = button("bMainMenu", "Выход", 154, 316, [this] { miExitClick(); });
  LangBox = new QComboBox(StartNBP);
  LangBox->setObjectName("LangBox");
  LangBox->setGeometry(8, 350, 138, 24);
  // This signal comes only from the person's own choice, not from setCurrentIndex.
  // LoadAccountsAndLanguage can therefore set the box without storing anything, and has to call
  // LangBoxClick itself.
  connect(LangBox, &QComboBox::activated, this, PersonAction([this] {
            LangBoxClick();
            StoreLanguage();
          }));
  Version = new QLabel(StartNBP);
  Version->setObjectName("Version");
  Version->setGeometry(154, 350, 138, 24);
  Version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Moving between the columns of one row does not count as a change of account. FillAccountGrid
  // blocks this signal while it rebuilds the rows, so it calls SetButtons on its own at the end.
  connect(PlayerGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
    if (row != previous) CheckPlayerPassword(nullptr);
    SetButtons();
  });

  RunString = new QFrame(TitlePanel);
  RunString->setObjectName("RunString");
  RunString->setFrameShape(QFrame::Panel);
  RunString->setFrameShadow(QFrame::Sunken);
  RunString->resize(300, 28);
  RunLabel1 = new TRunLabel(RunString);
  RunLabel1->setObjectName("RunLabel1");
  RunLabel1->setGeometry(2, 2, 296, 24);

  WaitPanel = new QFrame(TitlePanel);
  WaitPanel->setObjectName("WaitPanel");
  WaitPanel->setFrameShape(QFrame::Panel);
  WaitPanel->setFrameShadow(QFrame::Raised);
  WaitPanel->setAutoFillBackground(true);
  WaitPanel->resize(320, 100);
  Label1 = new QLabel(QString::fromUtf8("Идет подготовка раскладов. Ждите..."), WaitPanel);
  Label1->setObjectName("Label1");
  Label1->setGeometry(10, 8, 300, 20);
  eInfo = new QLabel(WaitPanel);
  eInfo->setObjectName("eInfo");
  eInfo->setGeometry(10, 32, 300, 20);
  btAbortTour = new QPushButton(QString::fromUtf8("Отменить турнир"), WaitPanel);
  btAbortTour->setObjectName("btAbortTour");
  btAbortTour->setGeometry(90, 62, 140, 26);
  connect(btAbortTour, &QPushButton::clicked, this, PersonAction([this] { btAbortTourClick(); }));
  WaitPanel->hide();
  LoadPicture(DecorModule(), Fone, "TABLEWALL", false);
}

// AnalyzePanel begins hidden, and FormResize gives it room above the table only while it is
// visible. The table's view itself comes from the desk and is fitted to TableP there.
void TZentavelMain::BuildGameFace() {
  GamePanel = new QWidget(this);
  GamePanel->setObjectName("GamePanel");
  AnalyzePanel = new QFrame(GamePanel);
  AnalyzePanel->setObjectName("AnalyzePanel");
  AnalyzePanel->hide();
  PlayTool = new QToolBar(AnalyzePanel);
  PlayTool->setObjectName("PlayTool");
  // One text serves as the action's caption and its tool tip. Of the handlers below only
  // tOptimal's takes the checked state; the others need nothing from the signal.
  auto tool = [this](const char* name, const char* hint, auto handler) {
    QAction* action = PlayTool->addAction(QString::fromUtf8(hint));
    action->setObjectName(name);
    action->setToolTip(QString::fromUtf8(hint));
    connect(action, &QAction::triggered, this, PersonAction(handler));
    return action;
  };
  tool("ToolButton5", "Повторить аукцион", [this] { mRegameClick(); });
  tool("tUndo", "Повторить розыгрыш", [this] { mRePlayClick(); });
  tool("tBack", "Вернуть ход", [this] { mUndoClick(); });
  tool("tGo", "Исполнить", [this] { tGoClick(); });
  tool("tPlay", "Доиграть сдачу", [this] { mAutoPlayClick(); });
  tPause = tool("tPause", "Остановить", [] {});
  tPause->setCheckable(true);
  tPause->setEnabled(false);
  tool("tExit", "Продолжить пулю", [this] { mEndAnalyzeClick(true); });
  PlayTool->addSeparator();
  tOptimal = tool("tOptimal", "Оптимальная игра", [this](bool checked) { mOptimalClick(checked); });
  tOptimal->setCheckable(true);
  for (std::size_t n = 0; n < PS.size(); ++n) {
    PS[n] = new QLabel(AnalyzePanel);
    PS[n]->setFrameShape(QFrame::Panel);
    PS[n]->setFrameShadow(QFrame::Sunken);
  }
  TableP = new QWidget(GamePanel);
  TableP->setObjectName("TableP");
  BottomTB = new QFrame(GamePanel);
  BottomTB->setObjectName("BottomTB");
  PBState = new QWidget(BottomTB);
  PBState->setObjectName("PBState");
  PBState->installEventFilter(this);
  for (std::size_t n = 0; n < SB.size(); ++n) {
    SB[n] = new QLabel(BottomTB);
    SB[n]->setObjectName(QString("SB%1").arg(n));
    SB[n]->setFrameShape(QFrame::Panel);
    SB[n]->setFrameShadow(QFrame::Sunken);
    SB[n]->setIndent(StatusIndent);
  }
}

// A menu item under that object name; its handler runs as a person's action.
template <typename tHandler>
QAction* TZentavelMain::MenuItem(QMenu* menu, const char* name, const char* caption, tHandler handler) {
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(name);
  connect(action, &QAction::triggered, this, PersonAction(handler));
  return action;
}

// The bar stays hidden on the title face; FillGameFace shows it when a game starts. The native bar
// is turned off because FormResize places this one inside the window and takes its height from the
// game's room.
void TZentavelMain::BuildMenus() {
  ZenMenu = new QMenuBar(this);
  ZenMenu->setObjectName("ZenMenu");
  ZenMenu->setNativeMenuBar(false);
  ZenMenu->hide();
  BuildZentavelMenu();
  BuildOptionsMenu();
  BuildAnalysisMenu();
  BuildWindowsMenu();
  BuildHelpMenu();
  BuildHelpPopUp();
  BuildUserPopup();
  TourPopup = new QMenu(this);
  TourPopup->setObjectName("TourPopup");
}

void TZentavelMain::BuildZentavelMenu() {
  Zentavel1 = ZenMenu->addMenu(QString::fromUtf8("Зентавель"));
  Zentavel1->setObjectName("Zentavel1");
  connect(Zentavel1, &QMenu::aboutToShow, this, PersonAction([this] { Zentavel1Click(); }));
  // The handler runs long after the assignment, so it can read miTourComm and pass the item's
  // caption in whatever language it has at that moment.
  miTourComm = MenuItem(Zentavel1, "miTourComm", "Условия турнира...", [this] {
    if (CurrentTournament)
      ShowTourConditions(CurrentTournament->Name, miTourComm->text().toStdString(),
                         CurrentTournament->GetConditions());
  });
  MenuItem(Zentavel1, "miShowConventions", "Показать конвенции...", [this] { itConvClick(); });
  MenuItem(Zentavel1, "miTune", "Настройка...", [this] { miTuneClick(); });
  MenuItem(Zentavel1, "miPoolStat", "Статистика...", [this] { miPoolStatClick(); });
  miMenuP = MenuItem(Zentavel1, "miMenuP", "Отложить пулю", [this] { PostponeGame(); });
  miDealExit = MenuItem(Zentavel1, "miDealExit", "Закончить пулю этой сдачей", [this] { miDealExitClick(); });
  miDealExit->setCheckable(true);
  miCountExit =
      MenuItem(Zentavel1, "miCountExit", "Рассчитать недоигранную сдачу", [this] { miCountExitClick(); });
  miMenuT = MenuItem(Zentavel1, "miMenuT", "Отложить розыгрыш турнира", [this] { PostponeGame(); });
  miReTour = MenuItem(Zentavel1, "miReTour", "Переиграть турнир заново ", [this] { miReTourClick(); });
  MenuItem(Zentavel1, "miExit", "Выход", [this] { miExitClick(); });
}

void TZentavelMain::BuildOptionsMenu() {
  miOptions = ZenMenu->addMenu(QString::fromUtf8("Опции"));
  miOptions->setObjectName("miOptions");
  // The object name serves as the first title too. BuildOptionSubmenus puts the caption of the
  // matching radio group in its place when a game starts.
  auto submenu = [this](const char* name) {
    QMenu* menu = miOptions->addMenu(QString::fromUtf8(name));
    menu->setObjectName(name);
    return menu;
  };
  miBelieving = submenu("miBelieving");
  miGameHistory = submenu("miGameHistory");
  miBeep = submenu("miBeep");
  miAutoWhist = submenu("miAutoWhist");
  miSep1 = miOptions->addSeparator();
  miJumpBid = submenu("miJumpBid");
  miSharpness = submenu("miSharpness");
}

// These items run the same handlers as the tool bar of the analysis panel, so a change of
// behaviour belongs in the handlers. SetButtons decides when the menu can be used.
void TZentavelMain::BuildAnalysisMenu() {
  itAnalyze = ZenMenu->addMenu(QString::fromUtf8("Анализ"));
  itAnalyze->setObjectName("itAnalyze");
  MenuItem(itAnalyze, "mRegame", "Повторить аукцион", [this] { mRegameClick(); });
  MenuItem(itAnalyze, "mRePlay", "Повторить розыгрыш", [this] { mRePlayClick(); });
  MenuItem(itAnalyze, "mUndo", "Вернуть ход", [this] { mUndoClick(); });
  mOptimal =
      MenuItem(itAnalyze, "mOptimal", "Оптимальная игра", [this](bool checked) { mOptimalClick(checked); });
  mOptimal->setCheckable(true);
  MenuItem(itAnalyze, "mAutoPlay", "Доиграть сдачу", [this] { mAutoPlayClick(); });
  mEndAnalyze = MenuItem(itAnalyze, "mEndAnalyze", "Продолжить пулю", [this] { mEndAnalyzeClick(true); });
}

void TZentavelMain::BuildWindowsMenu() {
  QMenu* windows = ZenMenu->addMenu(QString::fromUtf8("Окна"));
  windows->setObjectName("N9");
  MenuItem(windows, "N28", "Разложить", [this] { ArrangeWindows(); });
  MenuItem(windows, "miShowPool", "Окно пули", [this] {
    ShowPoolWindow();
  })->setShortcut(QKeySequence("Ctrl+P"));
  MenuItem(windows, "miShowLastTrick", "Окно истории", [this] {
    ShowHistoryWindow();
  })->setShortcut(QKeySequence("Ctrl+H"));
}

// The pointer is null until CreateSatellites has run, and the menu item then does nothing.
void TZentavelMain::ShowPoolWindow() {
  if (ZentavelPool) OpenToolWindow(*ZentavelPool, [] { ZentavelPool->show(); });
}

void TZentavelMain::ShowHistoryWindow() {
  if (TZentavelHistory* history = Satellites().History)
    OpenToolWindow(*history, [history] { history->show(); });
}

void TZentavelMain::BuildHelpMenu() {
  QMenu* help = ZenMenu->addMenu(QString::fromUtf8("Справка"));
  help->setObjectName("Help1");
  MenuItem(help, "N35", "Содержание", [] { ShowHelpContents(); });
  // The hint names the help file and its topic.
  for (auto [name, caption, hint] :
       {std::tuple{"N10", "ЗЕНТАВЕЛЬ для Windows", "zentavel"},
        std::tuple{"N5", "Кодекс преферанса", "vovav"}, std::tuple{"N11", "Правила преферанса", "rules"}}) {
    // The lambda keeps a string of its own, since it runs long after the loop's variables are
    // gone. The contacts and web links below do the same.
    const std::string entry = hint;
    MenuItem(help, name, caption, [entry] { ShowHelpEntry(entry); })->setToolTip(hint);
  }
  QMenu* registration = help->addMenu(QString::fromUtf8("Регистрация"));
  registration->setObjectName("N13");
  MenuItem(registration, "ureg", "по Интернет", [] { OpenWebLink("ureg"); });
  MenuItem(registration, "N15", "по электронной почте", [] {})->setEnabled(false);
  MenuItem(registration, "N18", "вручную", [this] {
    // The seat has an account only after a game has bound one; LoadAccountsAndLanguage clears it
    // again on the way back to the title face, except for the tournament's own user.
    if (Desk->Accounts[piSouth]) PersonalCard(*Desk->Accounts[piSouth], 0);
  });
  QMenu* contacts = help->addMenu(QString::fromUtf8("Куда обращаться"));
  contacts->setObjectName("N2");
  for (const char* contact : ContactCaptions) {
    const std::string caption = contact;
    contacts->addAction(QString::fromUtf8(contact), [caption] { OpenMailContact(caption); });
  }
  MenuItem(help, "N1", "Условия поставки", [] { ShowDeliveryTerms(); });
  for (auto [name, caption] :
       {std::pair{"club", "Зентавель Интернет Клуб"}, std::pair{"home", "Домашняя страничка"},
        std::pair{"news", "Новости из мира Игры"}}) {
    const std::string link = name;
    MenuItem(help, name, caption, [link] { OpenWebLink(link); });
  }
  MenuItem(help, "N17", "О программе...", [] { ShowAbout(); });
}

// The table's context menu.
void TZentavelMain::BuildHelpPopUp() {
  // The handlers look up the chat, the score sheet and the history at the click and not here: this
  // menu is built in the constructor, before CreateSatellites makes those windows.
  HelpPopUp = new QMenu(this);
  HelpPopUp->setObjectName("HelpPopUp");
  itBelieve = MenuItem(HelpPopUp, "itBelieve", "Предложить...", [this] {
    if (TZentavelChat* chat = Satellites().Chat) OpenToolWindow(*chat, [&] { chat->ShowPlayerOffer(*Desk); });
  });
  MenuItem(HelpPopUp, "itConv", "Показать конвенции...", [this] { itConvClick(); });
  itPick = MenuItem(HelpPopUp, "itPick", "Подсказать", [this] { itPickClick(); });
  HelpPopUp->addSeparator();
  MenuItem(HelpPopUp, "itSaveNote", "Добавить заметку...", [this] { itSavenoteClick(); });
  itSaveLog = MenuItem(HelpPopUp, "itSaveLog", "Сохранить в протоколе", [this] { itSaveLogClick(); });
  itSaveLog->setCheckable(true);
  HelpPopUp->addSeparator();
  MenuItem(HelpPopUp, "itPool", "Окно пули", [this] { ShowPoolWindow(); });
  MenuItem(HelpPopUp, "itTrick", "Окно истории", [this] { ShowHistoryWindow(); });
  itTourRes = MenuItem(HelpPopUp, "itTourRes", "Результаты турнира", [this] { bEndTourClick(); });
  itDo = MenuItem(HelpPopUp, "itDo", "Do...", [this] {
    raise();
    if (Desk->TableView()) Desk->TableView()->update();
  });
}

// The account grid's context menu.
void TZentavelMain::BuildUserPopup() {
  // Each handler asks for the selected account at the moment of the click, as the grid may have
  // been refilled since the last one. SetButtons hides the items for changing an account when the
  // row holds no person.
  UserPopup = new QMenu(this);
  UserPopup->setObjectName("UserPopup");
  itPlayerID = UserPopup->addAction(QString());
  itPlayerID->setObjectName("itPlayerID");
  itUserSep = UserPopup->addSeparator();
  itPassword = MenuItem(UserPopup, "itPassword", "Изменить пароль", [this] {
    ChangePasswordDialog(SelectedAccount());
    FlushStore();
  });
  itRename = MenuItem(UserPopup, "itRename", "Переименовать", [this] {
    TZenUser* account = SelectedAccount();
    if (!account || !CheckPlayerPassword(account)) return;
    RenameAccount(*account);
    // FillAccountGrid finds the current row by name, so the selection would be lost if CurrentUser
    // kept the old one.
    CurrentUser = account->RealName;
    FlushStore();
    FillAccountGrid();
  });
  itRemove = MenuItem(UserPopup, "itRemove", "Удалить", [this] {
    TZenUser* account = SelectedAccount();
    if (!account || !CheckPlayerPassword(account)) return;
    if (!AskYesNo({LG->Translate("Удалить") + " %", account->RealName})) return;
    try {
      // The account must still exist for this call; the line after it frees the object, and
      // nothing below may touch the pointer. If the deletion throws, the list keeps the account
      // and the person is told. An emptied CurrentUser makes the grid select the last person in
      // the list.
      DeleteAccount(*account);
      std::erase_if(AccountList(), [account](const auto& a) { return a.get() == account; });
      CurrentUser.clear();
    } catch (const std::exception&) {
      ShowCurrentException();
    }
    FlushStore();
    FillAccountGrid();
  });
  itClear = MenuItem(UserPopup, "itClear", "Очистить результаты", [this] {
    TZenUser* account = SelectedAccount();
    if (!account || !CheckPlayerPassword(account)) return;
    if (!AskYesNo({LG->Translate(itClear->text().toStdString())})) return;
    try {
      ClearResults(*account);
    } catch (const std::exception&) {
      ShowCurrentException();
    }
    // The results are gone from the disk at once, not at the next exit, which a signal may forestall.
    FlushStore();
    FillAccountGrid();
  });
  UserPopup->addSeparator();
  for (auto [tag, caption] : {std::pair{0, "по имени"}, std::pair{1, "по рейтингу в коллективной пульке"},
                              std::pair{2, "по рейтингу в гусарике"}}) {
    QAction* sort = UserPopup->addAction(QString::fromUtf8(caption));
    sort->setCheckable(true);
    // The tag also marks the action as one of the sort orders: other items of this menu have no
    // data, and the loop in the handler passes them by.
    sort->setData(tag);
    connect(sort, &QAction::triggered, this, PersonAction([this, sort, tag = tag] {
              // The three orders behave like radio buttons. The clicked one is set again
              // explicitly, because a click on the order already in force would otherwise leave it
              // unchecked.
              for (QAction* other : UserPopup->actions())
                if (other->data().isValid()) other->setChecked(other == sort);
              SortAccounts(tag);
              FillAccountGrid();
            }));
  }
  MenuItem(UserPopup, "itStat", "Статистика", [this] { bStatClick(); });
  itUserDo = MenuItem(UserPopup, "itUserDo", "Do...", [] {});
  connect(PlayerGrid, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
    const TZenUser* account = SelectedAccount();
    itPlayerID->setText(account ? Q(account->RealName) : QString());
    // A scrolling widget reports the place of its context menu in the viewport's coordinates, so
    // the viewport does the mapping to the screen.
    UserPopup->popup(PlayerGrid->viewport()->mapToGlobal(at));
  });
}

// Start-up

void TZentavelMain::CreateSatellites() {
  // A second call finds the windows already made and leaves them alone.
  if (!OwnedSatellites.empty()) return;
  auto make = [this](auto* window) {
    // The list owns each window, also those that have the main window as their Qt parent. The
    // destructor empties the list first, and a deleted child leaves its parent, so Qt does not
    // delete it a second time.
    OwnedSatellites.emplace_back(window);
    return window;
  };
  // The tool windows belong to the table: the window manager keeps them above it, also while a
  // modal box has them without their stay-on-top state, which a window manager may not give back.
  ZentavelPool = make(new TZentavelPool(this));
  tSatellites& s = Satellites();
  s.History = make(new TZentavelHistory(this));
  s.Notes = make(new TNoteForm());
  s.Conventions = make(new TZentavelConventions());
  s.Statistics = make(new TZentavelStatistics());
  s.Chat = make(new TZentavelChat(this));
  s.Misere = make(new TZentavelMisere(this));
  ZentavelPool->ShowDesk(Desk.get());
}

// Brings the waiting window onto the screen and then reads what the title face needs: tournaments,
// accounts, language, banners. It has effect once. The Initialised flag is set before the window
// is moved and maximised, because changeEvent and moveEvent act only when it is set.
void TZentavelMain::InitMainWindow() {
  if (Initialised) return;
  SetGameShown(false);
  Initialised = true;
  // Where nothing maximises the window (no window manager), it is mapped where it stands.
  MoveOffScreen(true);
  setWindowState(windowState() | Qt::WindowMaximized);
  FormResize();
  LoadInstalledTournaments(
      []() -> std::unique_ptr<TTournament> { return std::make_unique<tJustTournament>(); });
  LoadAccountsAndLanguage();
  CipherReg().TellProblems();  // a damaged or unreadable store, read at the start
  Hook = std::make_unique<tHookFilter>(*this);
  // Qt runs the filter installed last before the earlier ones, so whatever has to come ahead of
  // this hook must be put in after it. That is why the call for the key guard follows.
  qApp->installEventFilter(Hook.get());
  tHeldKeyGuard::ComeFirst();  // a repeat it drops makes no move
  AddBanner(btVud, "www.vud.example.ru", "BANNER_VUD");
  AddBanner(btClub, "club.zentavel.example.ru", "BANNER_ZEN_RU");
  // CurrentTournament changes only when an installed tournament bears the stored name, so one that
  // has since been removed is passed over.
  const std::string lastTour = CipherReg().ReadText("", "Last Tour", "?");
  TourPopup->clear();
  for (std::size_t i = 0; i < InstalledTournaments().size(); ++i) {
    TTournament& tournament = *InstalledTournaments()[i];
    QAction* action = TourPopup->addAction(Q(tournament.Name));
    action->setData(static_cast<int>(i));
    // The handler holds the tournament's position in the list, not a pointer to it; the list must
    // keep its order as long as this menu is in use.
    connect(action, &QAction::triggered, this,
            PersonAction([this, i] { SelectTournament(static_cast<int>(i)); }));
    if (tournament.Name == lastTour) CurrentTournament = &tournament;
  }
  ApplyTournamentDecor(CurrentTournament);
  for (std::size_t i = 0; i < InstalledTournaments().size(); ++i) {
    TTournament& tournament = *InstalledTournaments()[i];
    if (tournament.Picture(BannerSlot).Kind != pkEmpty) {
      // The banner's tag is the tournament's index. No picture name is given, so the banner
      // carries no "Picture" property, and ShowLanguagePictures leaves the tournament's own image
      // in place when the language changes.
      AddBanner(static_cast<int>(i), tournament.WebAddress, {});
      QImage banner;
      if (TournamentPicture(tournament, BannerSlot, banner))
        if (auto* label = Banners.back()->findChild<QLabel*>()) label->setPixmap(QPixmap::fromImage(banner));
    }
  }
}

// Makes one banner: two frames around a label, hidden until ShowStartPanel shows it and placed by
// FormResize. The label remembers its picture's name, so that it can be loaded again for another
// language, and its link. With an empty hint there is no link, no hand cursor and no event filter.
void TZentavelMain::AddBanner(int tag, const std::string& hint, const std::string& picture) {
  auto* outer = new QFrame(TitlePanel);
  outer->setFrameShape(QFrame::Panel);
  outer->setFrameShadow(QFrame::Raised);
  outer->setLineWidth(1);
  outer->setGeometry(10, 0, 206, 40);
  outer->setProperty("Tag", tag);
  outer->hide();
  auto* inner = new QFrame(outer);
  inner->setFrameShape(QFrame::Panel);
  inner->setFrameShadow(QFrame::Sunken);
  inner->setGeometry(1, 1, 204, 38);
  auto* image = new QLabel(inner);
  image->setGeometry(1, 1, 202, 36);
  image->setScaledContents(true);
  image->setAlignment(Qt::AlignCenter);
  if (QImage bitmap; !picture.empty() && LoadLanguagePicture(bitmap, picture)) {
    image->setPixmap(QPixmap::fromImage(bitmap));
    image->setProperty("Picture", Q(picture));
  }
  if (!hint.empty()) {
    image->setToolTip(Q(hint));
    image->setCursor(Qt::PointingHandCursor);
    image->setProperty("Link", Q(hint));
    image->installEventFilter(this);
  }
  Banners.push_back(outer);
}

void TZentavelMain::LoadAccountsAndLanguage() {
  // The start and each return to the title face come through here, so the languages are added only
  // the first time.
  if (LangBox->count() == 0) {
    LangBox->addItem(QString::fromUtf8("Русский"));
    LangBox->addItem("English");
  }
  tCipherReg& reg = CipherReg();
  CurrentUser = reg.ReadText("", "Last User", "");
  reg.WriteText("", "Zentavel", (QApplication::applicationDirPath() + "/").toStdString());
  const int found = LangBox->findText(Q(reg.ReadText("", "Language", "")));
  // findText gives -1 when no language is stored or the stored one is unknown; the first entry is
  // then taken.
  LangBox->setCurrentIndex(found < 0 ? 0 : found);
  LangBoxClick();
  LoadAccounts();
  // The desk's accounts lay in the list just rebuilt: the computer players are found again by
  // kind, and the person's account is bound again when a game starts.
  if (Desk) {
    Desk->SetPlayerType(0, Desk->LeftPType);
    Desk->SetPlayerType(1, Desk->RightPType);
    // The tournament's user is held by TourUser and not by the rebuilt list, so that pointer is
    // still good and stays.
    if (Desk->Accounts[piSouth] != TourUser.get()) Desk->Accounts[piSouth] = nullptr;
  }
  for (QAction* sort : UserPopup->actions())
    if (sort->data().isValid()) sort->setChecked(sort->data().toInt() == 1);
  // The rows hold bare pointers to the accounts, and those from before LoadAccounts point to
  // objects of the old list. Nothing may use the selection between the two calls.
  FillAccountGrid();
}

// Applies the chosen language without storing it; StoreLanguage does that, and only for a choice
// by the person. The version, the pictures, the window's title and the grid hold texts or images
// put together by the program, so each is made again here.
void TZentavelMain::LangBoxClick() {
  ApplyLanguage(LangBox->currentText().toStdString());
  Version->setText(Q(LG->Translate("версия") + " " + VersionText));
  ShowLanguagePictures();
  if (StartNBP->isVisible()) ShowStartPanel(true);  // the caption in the new language
  FillAccountGrid();
}

// The person's choice is on disk at once: a tool started meanwhile ("/vovav") reads it there.
void TZentavelMain::StoreLanguage() {
  const std::string language = LangBox->currentText().toStdString();
  // A choice that changes nothing costs no write to the disk.
  if (CipherReg().ReadText("", "Language", "") == language) return;
  CipherReg().WriteText("", "Language", language);
  FlushStore();
}

void TZentavelMain::ShowLanguagePictures() {
  // A banner whose picture does not load in the new language keeps the one it has.
  for (QFrame* banner : Banners)
    if (auto* image = banner->findChild<QLabel*>(); image && image->property("Picture").isValid())
      if (QImage bitmap; LoadLanguagePicture(bitmap, image->property("Picture").toString().toStdString()))
        image->setPixmap(QPixmap::fromImage(bitmap));
  if (!Desk || !Desk->TableView()) return;
  QImage label, own;
  LoadLanguagePicture(label, "DESKTOPLABEL");
  Desk->TableView()->SetPicture(0, label);
  // The table's view gets two labels: picture 0 is the language's, picture 1 the tournament's own.
  // Where the tournament has none, or it cannot be decoded, the language's label goes into both,
  // so own is used only after a successful load.
  const bool owned = DecorTournament && TournamentPicture(*DecorTournament, TableLabelSlot, own);
  Desk->TableView()->SetPicture(1, owned ? own : label);
}

TZenUser* TZentavelMain::SelectedAccount() const {
  const int row = PlayerGrid->currentRow();
  // Row 0 is the header, and the current row is -1 when there is none. The blank row at the end
  // passes this test but carries no account, so it also gives null. The pointer returned is good
  // only until the list is rebuilt.
  if (row < 1 || row >= PlayerGrid->rowCount()) return nullptr;
  const QTableWidgetItem* cell = PlayerGrid->item(row, 0);
  return cell ? static_cast<TZenUser*>(cell->data(Qt::UserRole).value<void*>()) : nullptr;
}

void TZentavelMain::FillAccountGrid() {
  // With the signals blocked, the handler for a changed row does not run on a half-filled grid.
  const QSignalBlocker blocker(PlayerGrid);
  const tAccountList& accounts = AccountList();
  const int scroll = PlayerGrid->verticalScrollBar()->sizeHint().width();
  PlayerGrid->setColumnWidth(1, 100);
  // The name takes what the scroll bar, the 100 of the rating and 4 spare pixels leave: a viewport
  // of 280 with a bar of 16 gives 160.
  PlayerGrid->setColumnWidth(0, PlayerGrid->viewport()->width() - scroll - 100 - 4);
  // The two extra rows are the header and a blank one at the end. Three accounts make five rows,
  // with the accounts in rows 1 to 3.
  PlayerGrid->SetRowCount(static_cast<int>(accounts.size()) + 2);
  PlayerGrid->SetCell(0, 0, LG->Translate("Имя игрока"));
  PlayerGrid->SetCell(1, 0, LG->Translate("Рейтинг"));
  int selected = 0, lastHuman = 0, row = 1;
  for (const auto& account : accounts) {
    const float collective = account->GetRating(0), gusarik = account->GetRating(1);
    std::string rating;
    // A rating up to NotRated + 1 counts as none. With neither rating there is one text for both;
    // with only one, a question mark takes the other's side of the slash.
    if (collective <= NotRated + 1 && gusarik <= NotRated + 1)
      rating = LG->Translate("менее 50 сдач");
    else
      rating = (collective > NotRated + 1 ? RatingText(*account, 0) : "?") + "/" +
               (gusarik > NotRated + 1 ? RatingText(*account, 1) : "?");
    PlayerGrid->SetCell(0, row, LG->Translate(account->RealName));
    PlayerGrid->SetCell(1, row, rating);
    PlayerGrid->item(row, 0)->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(account.get())));
    if (account->IsHuman()) {
      lastHuman = row;
      if (account->RealName == CurrentUser) selected = row;
    }
    ++row;
  }
  PlayerGrid->SetCell(0, row, "");
  PlayerGrid->SetCell(1, row, "");
  // After a deletion this row may be one that held an account, and its old pointer would still be
  // there.
  if (QTableWidgetItem* cell = PlayerGrid->item(row, 0)) cell->setData(Qt::UserRole, QVariant());
  // The current account keeps its row, the first one included; without it the last person's.
  if (selected == 0) selected = lastHuman > 0 ? lastHuman : 1;
  // With no person in the list row 1 is selected. If the list is empty that is the blank row, for
  // which SelectedAccount gives null, and SetButtons then disables the buttons that need an
  // account.
  PlayerGrid->setCurrentCell(selected, 0);
  SetButtons();
}

void TZentavelMain::ShowStartPanel(bool on) {
  StartNBP->setVisible(on);
  RunString->setVisible(on);
  for (QFrame* banner : Banners) banner->setVisible(on);
  RunLabel1->SetActive(on);
  // While a game is shown the title is UpdateCaption's affair and is left alone.
  if (on && !IsGameShown()) setWindowTitle(Q(FormatMessageText({"ЗЕНТАВЕЛЬ для Windows %", VersionText})));
}

void TZentavelMain::SetGameShown(bool shown) {
  // The table needs its room while a game is shown; the title face takes any size.
  setMinimumSize(shown ? QSize(640, 480) : QSize(0, 0));
  // This line is the switch itself: IsGameShown reads the title panel's state, and the calls
  // below, FormResize among them, already act on the new answer.
  TitlePanel->setVisible(!shown);
  // A hidden title button keeps the keyboard focus and would take the keys of the game (Space on
  // "Начать игру" opened the conventions): the window itself takes it.
  if (shown && TitlePanel->isAncestorOf(focusWidget())) setFocus();
  GamePanel->setVisible(shown);
  if (!shown) TitlePanel->raise();
  RunLabel1->SetActive(Initialised && !shown && StartNBP->isVisible());
  FormResize();
}

bool TZentavelMain::IsGameShown() const {
  // isHidden tells whether the panel itself was hidden, not whether it can be seen. The answer
  // therefore stays right while the whole window is hidden, as it is during the change between the
  // faces.
  return TitlePanel && TitlePanel->isHidden();
}

// The window leaves the screen upwards by whole screen heights and comes back by the same steps.
// On a screen 1080 high a frame whose bottom is at 900 goes to -180, and one step back brings it
// to 900 again.
void TZentavelMain::MoveOffScreen(bool back) {
  const QRect screen = ScreenArea();
  QRect frame = frameGeometry();
  if (back) {
    while (frame.bottom() < screen.top()) frame.translate(0, screen.height());
    frame = InsideArea(frame, screen, false);  // the title bar too, or the window cannot be dragged
  } else {
    while (frame.bottom() >= screen.top()) frame.translate(0, -screen.height());
    StartNBP->hide();
  }
  // move() takes the place of the frame and not of the client, which fits the frame geometry used
  // above.
  move(frame.topLeft());
}

QRect TZentavelMain::StartPanelGeometry() const {
  // The panel's own position counts from TitlePanel, so its corner is mapped to the screen before
  // other windows are centred over it.
  return QRect(StartNBP->mapToGlobal(QPoint(0, 0)), StartNBP->size());
}

void TZentavelMain::CentreOverStartPanel(QWidget& window) const {
  window.move(CentredOver(StartPanelGeometry(), window.size()));
}

// Places the children of both faces by arithmetic, as neither has a Qt layout. Besides the resize
// event, it has to be called after a change that shows or hides the menu bar or the analysis
// panel, since both take height from the table.
void TZentavelMain::FormResize() {
  if (Closing) return;
  // The bar takes room only in a game and only while it can be seen; it cannot before the main
  // window itself is shown.
  const int menu = IsGameShown() && ZenMenu->isVisible() ? ZenMenu->sizeHint().height() : 0;
  ZenMenu->setGeometry(0, 0, width(), menu);
  TitlePanel->setGeometry(0, 0, width(), height());
  BackBMP->setGeometry(TitlePanel->rect());
  const int cw = width();
  // The margins are a fortieth of the width. At 1200 that is 30: the start panel stands at 870,
  // and the running line goes from 30 to 840, ending one margin before it.
  StartNBP->move(cw - StartNBP->width() - cw / 40, cw / 40);
  RunString->setGeometry(cw / 40, cw / 40, std::max(StartNBP->x() - cw / 20, 40), RunString->height());
  RunLabel1->setGeometry(2, 2, RunString->width() - 4, RunString->height() - 4);
  if (!Banners.empty()) {
    const int bannerWidth = Banners.front()->width();
    // As many banners as fit side by side, at least one, with equal gaps between and beside them.
    // For 1000 pixels and banners of 206 that is 4, with gaps of (1000 - 824) / 5 = 35.
    const int n = std::max(1, cw / bannerWidth);
    const int gap = std::max(0, (cw - n * bannerWidth) / (n + 1));
    int x = gap, y = height() - 28;
    for (QFrame* banner : Banners) {
      // Rows are filled from the bottom up: a banner that would pass the right edge begins a new
      // row, higher by its own height and 28.
      if (cw < x + bannerWidth + gap) {
        y -= banner->height() + 28;
        x = gap;
      }
      banner->move(x, y - banner->height());
      x += gap + bannerWidth;
    }
  }
  GamePanel->setGeometry(0, menu, width(), height() - menu);
  int top = 0;
  // The panel's 52 pixels hold the tool bar of 28 and, from 30 on, the two texts 20 high. The
  // table begins below them.
  if (AnalyzePanel->isVisible()) {
    AnalyzePanel->setGeometry(0, 0, GamePanel->width(), 52);
    PlayTool->setGeometry(0, 0, GamePanel->width(), 28);
    const int half = (GamePanel->width() - 6) / 2;
    PS[0]->setGeometry(0, 30, half, 20);
    PS[1]->setGeometry(half + 2, 30, GamePanel->width() - half - 2, 20);
    top = 52;
  }
  constexpr int BarHeight = 22;
  TableP->setGeometry(0, top, GamePanel->width(), GamePanel->height() - top - BarHeight);
  BottomTB->setGeometry(0, GamePanel->height() - BarHeight, GamePanel->width(), BarHeight);
  PBState->setGeometry(2, 2, 30, BarHeight - 4);
  // The panels stand apart, and each but the messages' is as designed or as wide as its widest
  // text needs; the messages take what is left.
  const int sbWidth = BottomTB->width() - 34;
  // Index 3 is the messages' panel: its 0 is replaced below, after the widths of the other four
  // are known.
  std::array<int, 5> widths = {70, 50, 90, 0, 70};
  int fixed = 0;
  for (std::size_t n : {0u, 1u, 2u, 4u}) fixed += widths[n] = std::max(widths[n], StatusPanelNeed(n));
  // The 34 already taken off is the state box with its margins. A bar 834 wide leaves 800; with
  // 280 for the four fixed panels the messages get 800 - 280 - 8 = 512.
  widths[3] = std::max(sbWidth - fixed - 4 * StatusGap, 40);
  int x = 34;
  for (std::size_t n = 0; n < SB.size(); ++n) {
    // The last panel runs to 2 pixels from the right edge and does not use its computed width.
    SB[n]->setGeometry(x, 2, n == 4 ? std::max(BottomTB->width() - x - 2, 20) : widths[n], BarHeight - 4);
    x += widths[n] + StatusGap;
  }
  if (Desk && Desk->TableView()) {
    Desk->TableView()->setGeometry(TableP->rect());
    // During the deal and from its end on, no seat is marked as having the turn.
    Desk->TableView()->MarkTurn(Desk->Stage == dsDeal || Desk->Stage >= dsEndOfDeal ? 0 : Desk->Point);
    Desk->TableView()->update();
  }
}

// Measures the widest text a panel may show, not the one it shows now, so the panels keep their
// widths as the game goes on. The texts come in the current language and font. Samples made of
// eights leave room for figures of that many digits. The messages' panel has no list here, and
// FormResize does not ask for it.
int TZentavelMain::StatusPanelNeed(std::size_t panel) const {
  std::vector<std::string> texts;
  if (panel == 0)
    for (int style = gyLeningrad; style <= gyRostov; ++style) texts.push_back(TermText(tmStyle, style));
  if (panel == 1) texts = {LG->Translate("Круг") + " 88", "88-3"};
  if (panel == 2)
    for (int stage = dsDeal; stage <= dsEndOfGame; ++stage) texts.push_back(TermText(tmStage, stage));
  if (panel == 4) texts = {"888:88:88"};
  const QFontMetrics metrics(SB[panel]->font());
  int widest = 0;
  for (const std::string& text : texts) widest = std::max(widest, metrics.horizontalAdvance(Q(text)));
  // The indent and the frame are counted on both sides of the text.
  return widest + 2 * (StatusIndent + SB[panel]->frameWidth());
}

void TZentavelMain::resizeEvent(QResizeEvent* event) {
  tZenForm::resizeEvent(event);
  FormResize();
  DockSatellites();
}

void TZentavelMain::changeEvent(QEvent* event) {
  tZenForm::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) SetButtons();
  if (event->type() == QEvent::WindowStateChange) {
    constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    // The title face may have been maximised straight from its waiting place, so the normal
    // geometry it returns to can still lie above the screen. A window going from one enlarged
    // state to another needs no move.
    if (Initialised && !IsGameShown() && (before & Enlarged) && !(windowState() & Enlarged))
      MoveOffScreen(true);
  }
}

void TZentavelMain::moveEvent(QMoveEvent* event) {
  tZenForm::moveEvent(event);
  // The title face restored to a place wholly off the screen (where it waited unseen) comes back.
  if (Initialised && !IsGameShown() && isVisible() && windowState() == Qt::WindowNoState &&
      !frameGeometry().intersects(ScreenArea()))
    MoveOffScreen(true);
  DockSatellites();
}

// Runs after every move and resize of the main window. The three windows are docked only while a
// game is shown, and the same call with false releases them on the title face.
void TZentavelMain::DockSatellites() {
  if (!Desk) return;
  ::SetDocking(Desk->BidWindow(), IsGameShown());
  ::SetDocking(Satellites().Misere, IsGameShown());
  ::SetDocking(Satellites().Chat, IsGameShown());
}

// The title face

void TZentavelMain::SetButtons() {
  if (!Desk) return;
  if (!IsGameShown()) {
    TZenUser* account = SelectedAccount();
    const bool human = account && account->IsHuman();
    for (QAction* action : {itPassword, itRename, itRemove, itClear, itUserSep}) action->setVisible(human);
    itUserDo->setVisible(AdminMode);
    bStat->setEnabled(account != nullptr);
    bGame->setEnabled(human);
    bTournament->setEnabled(human);
    // The caption promises what bGameClick will do: go on with the account's saved pool, or begin
    // a new one.
    bGame->setText(Q(LG->Translate(human && account->HasSavedPool() ? "Доиграть пулю" : "Новая игра")));
    return;
  }
  const TZenCardDesk& desk = *Desk;
  const bool tournament = desk.IsTournament();
  itAnalyze->menuAction()->setVisible(!tournament);
  // Analysis can be opened when a deal has ended, and the menu stays in use while it runs; the
  // items for going back to the pool and for optimal play need a running analysis.
  itAnalyze->setEnabled(desk.Stage == dsEndOfDeal || desk.IsAnalysis());
  mOptimal->setEnabled(desk.IsAnalysis());
  mEndAnalyze->setEnabled(desk.IsAnalysis());
  CheckOptionItem(*miSharpness, desk.Sharpness);
  CheckOptionItem(*miGameHistory, desk.GameHistory);
  CheckOptionItem(*miJumpBid, desk.JumpBid);
  CheckOptionItem(*miBeep, desk.AllowBeep);
  CheckOptionItem(*miAutoWhist, desk.AutoWhistControl);
  CheckOptionItem(*miBelieving, desk.AllowBelieving);
  Zentavel1->setTitle(Q(LG->Translate(tournament ? "Турнир" : "Зентавель")));
  // Equal values mean that the items are wrong for the kind of game: shown in a tournament or
  // hidden in a pool. Only then are the five changed.
  if (miBelieving->menuAction()->isVisible() == tournament) {
    for (QAction* action : {miBelieving->menuAction(), miAutoWhist->menuAction(), miSep1,
                            miJumpBid->menuAction(), miSharpness->menuAction()})
      action->setVisible(!tournament);
  }
  miTourComm->setVisible(tournament && CurrentTournament && CurrentTournament->HasConditions());
}

void TZentavelMain::bNewPlayerClick() {
  if (!NewPlayerDialog()) return;
  // The last person in the list is taken for the new one, which counts on the dialog putting a new
  // account at the end.
  const TZenUser* newest = nullptr;
  for (const auto& account : AccountList())
    if (account->IsHuman()) newest = account.get();
  if (newest) CurrentUser = newest->RealName;
  FillAccountGrid();
}

void TZentavelMain::bStatClick() {
  TZentavelStatistics* statistics = Satellites().Statistics;
  TZenUser* account = SelectedAccount();
  if (!statistics || !account) return;
  statistics->TitlePrefix.clear();  // the tabs name what is shown; a pool's name stays with its pool
  // The one statistics window serves other calls too, so their tabs go before this account's two
  // are added. The ratings 0 and 1 are the same pair as in the grid.
  statistics->ClearTabs();
  statistics->AddTab(account, "Коллективная пулька", RatingText(*account, 0), "StatG_0");
  statistics->AddTab(account, "Гусарик", RatingText(*account, 1), "StatG_1");
  statistics->TCChange(0);
  Person().RunModal(*statistics);
}

void TZentavelMain::bGameClick() {
  TZenUser* account = SelectedAccount();
  if (!account || !account->IsHuman()) return;
  CloseSplash();
  if (!CheckPlayerPassword(account)) return;
  Desk->Accounts[piSouth] = account;
  Desk->GameKind = gkPoolLimit;
  // True means that a saved game is on the desk again, and it goes on without the conventions
  // dialog and without NewGame, which would replace it. The account has to be in its seat before
  // this call.
  if (account->LoadAccount(Desk.get(), true)) {
    Desk->ReloadCardsIfNeeded();
    Desk->FinishFlag = 0;
    StartGame();
    return;
  }
  TZentavelConventions* conventions = Satellites().Conventions;
  // A new game starts only after the conventions are accepted; refusing them leaves the person on
  // the title face.
  if (conventions && !conventions->EditConventions(*Desk, account)) {
    SetButtons();
    return;
  }
  Desk->ReloadCardsIfNeeded();
  Desk->NewGame();
  for (QWidget* form : QApplication::topLevelWidgets())
    if (auto* zen = qobject_cast<tZenForm*>(form)) zen->SetFontString(FontSetting(ftDialogs));
  StartGame();
}

// Turns the title face into a running game. Seating, placing the windows and filling the face are
// one attempt: an exception from any of them is shown, the title face comes back and false is
// returned. The table is shown before the tool windows that belong to it, and play begins after
// everything is in place.
bool TZentavelMain::StartGame() {
  TZenCardDesk& desk = *Desk;
  bool started = false;
  std::vector<QWidget*> shownLater;  // tool windows to show after the table
  // While this is set SaveGame writes no more than the last user's name, so a half-seated desk is
  // not stored over the account's saved game.
  desk.Starting = true;
  try {
    SeatPlayers(desk);
    desk.Starting = false;
    PlaceGameWindows(desk, shownLater);
    FillGameFace(desk);
    started = true;
  } catch (const std::exception&) {
    desk.Starting = false;
    // The exception may have come between BeginUpdate and EndUpdate in SeatPlayers; an update left
    // open is closed here.
    if (desk.UpdateDepth > 0) desk.EndUpdate();
    ShowCurrentException();
  }
  // A game that failed to start goes back to the title face, which stays usable.
  if (!started && IsGameShown()) {
    ZenMenu->hide();
    SetGameShown(false);
  }
  show();
  for (QWidget* window : shownLater) window->show();
  // The menu bar can be seen only now that the window is shown, and the layout has to be done
  // again to give it its height.
  FormResize();
  CloseSplash();
  desk.RefreshTable(true);
  if (started) {
    BeginPlay(desk);
  } else {
    ShowStartPanel(true);
    SetButtons();
  }
  return started;
}

// The players of the three seats and their names; the game log kept under the person's account.
void TZentavelMain::SeatPlayers(TZenCardDesk& desk) {
  CurrentUser = desk.Accounts[piSouth] ? desk.Accounts[piSouth]->RealName : std::string();
  desk.SeatStatistics = {false, true, true, true};
  // A seat without an account gets the computer player of kind 0, so CreatePlayers does not depend
  // on what was stored. In this call 1 means the east and 0 the west.
  if (!desk.Accounts[piEast]) desk.SetPlayerType(1, 0);
  if (!desk.Accounts[piWest]) desk.SetPlayerType(0, 0);
  desk.StopController();  // a player about to be replaced may be thinking
  desk.BeginUpdate();
  CreatePlayers(desk);
  // The names come after CreatePlayers, which puts new player objects in the seats. The
  // tournament's names come last because they replace the ones given there.
  desk.SouthPlayer().Ident = CurrentUser;
  NameTournamentOpponents(desk);
  // The key is set only when the desk's recorder is of this type; with any other, nothing is set.
  if (TZenUser* south = desk.Accounts[piSouth])
    if (auto* recorder = dynamic_cast<mRecord::tRecorder*>(desk.Recorder.get()))
      recorder->LogKey = south->StatKey();
  desk.EndUpdate();
}

// The name is translated first and then put in place of the % in the form of address. With otNone
// it is returned alone.
std::string OpponentIdent(std::string_view accountName, tOpponentTitle title) {
  const std::string name = TranslateText(accountName);
  if (title == otNone) return name;
  return FormatMessageText({title == otMister ? "г-н %" : "г-жа %", name});
}

// In a gusarik all three seats get players of the west account's kind, and both opponents bear its
// name. Otherwise the east and the west each follow their own account. The last argument is true
// for the south seat alone, the person's.
void TZentavelMain::CreatePlayers(TZenCardDesk& desk) {
  const auto ident = [](const TZenUser* account, tOpponentTitle title = otNone) {
    return OpponentIdent(account ? account->RealName : "", title);
  };
  const auto kind = [](const TZenUser* account) { return account ? account->PlayerKindIndex() : 0; };
  TZenUser *east = desk.Accounts[piEast], *west = desk.Accounts[piWest];
  const bool gusarik = desk.GetGusarik();
  if (gusarik) {
    for (int place : {piEast, piSouth, piWest})
      desk.GetPlace(place).SetPlayer(PlayerList().CreatePlayer(kind(west), desk, place == piSouth));
    desk.EastPlayer().Ident = ident(west);
    desk.WestPlayer().Ident = ident(west);
  } else {
    desk.WestPlace().SetPlayer(PlayerList().CreatePlayer(kind(west), desk, false));
    desk.EastPlace().SetPlayer(PlayerList().CreatePlayer(kind(east), desk, false));
    // The player object behind the person's seat is of the kind of the lower-rated opponent. East
    // at 20 against west at 35 gives the east's kind; equal ratings or a missing account give the
    // west's.
    const bool eastWeaker = east && west && east->GetRating(0) < west->GetRating(0);
    desk.SouthPlace().SetPlayer(PlayerList().CreatePlayer(eastWeaker ? kind(east) : kind(west), desk, true));
    // Two opponents of one kind would have the same name, so the forms of address tell them apart,
    // and the statistics of seat 1 are switched off.
    const bool oneKind = desk.LeftPType == desk.RightPType;
    desk.WestPlayer().Ident = ident(west, oneKind ? otMister : otNone);
    desk.EastPlayer().Ident = ident(east, oneKind ? otMistress : otNone);
    if (oneKind) desk.SeatStatistics[1] = false;
  }
}

// The tournament's names for the opponents; the tournament noted as the last one played.
void TZentavelMain::NameTournamentOpponents(TZenCardDesk& desk) {
  if (TZenUser* south = desk.Accounts[piSouth]; south && desk.IsTournament() && CurrentTournament) {
    // An empty name in the tournament leaves the one CreatePlayers gave.
    if (!CurrentTournament->GetOpponentName(0).empty())
      desk.WestPlayer().Ident = CurrentTournament->GetOpponentName(0);
    if (!CurrentTournament->GetOpponentName(1).empty())
      desk.EastPlayer().Ident = CurrentTournament->GetOpponentName(1);
    // Noted twice, under the account and for the whole program. InitMainWindow reads the second;
    // bEndTourClick removes both when the tournament is left for good.
    CipherReg().WriteText(south->AccountKey(), "Last Tour", CurrentTournament->Name);
    CipherReg().WriteText("", "Last Tour", CurrentTournament->Name);
  }
}

// The table window and the tool windows in their placements.
void TZentavelMain::PlaceGameWindows(TZenCardDesk& desk, std::vector<QWidget*>& shownLater) {
  // The maximised state goes first, because the placements restored below are those of a normal
  // window.
  setWindowState(windowState() & ~Qt::WindowMaximized);
  ShowSplash();
  // The window stays hidden while its face and its place change, and StartGame shows it at the
  // end. The game's minimum size is set by SetGameShown before the placement is read.
  hide();
  SetGameShown(true);
  RestorePlacement("ZentavelMain", *this);
  // The sheet and the history are shown once the table is: a window mapped while the window it
  // belongs to is hidden may lose that bond with some window managers.
  const auto restoreShownLater = [&](QWidget& window) {
    RestorePlacement({}, window);
    if (!window.isVisible()) return;
    window.hide();
    shownLater.push_back(&window);
  };
  if (ZentavelPool) restoreShownLater(*ZentavelPool);
  if (TZentavelHistory* history = Satellites().History) restoreShownLater(*history);
  // The chat gets its place but stays closed at the start of a game.
  if (TZentavelChat* chat = Satellites().Chat) {
    RestorePlacement({}, *chat);
    chat->hide();
  }
  if (TZentavelMisere* misere = Satellites().Misere) RestorePlacement({}, *misere);
  // The bid window is stored under this fixed name and not under its object name, so CloseSteps
  // must use the same word.
  if (desk.BidWindow()) RestorePlacement("ZentavelBid", *desk.BidWindow());
}

void TZentavelMain::FillGameFace(TZenCardDesk& desk) {
  desk.SetDeskDeskColor(desk.DeskDeskColor);
  if (ZentavelPool) ZentavelPool->ShowDesk(&desk);
  SetStatus(0, TermText(tmStyle, desk.GameStyle));
  ZenMenu->show();
  itSaveLog->setChecked(false);
  // The submenus must have their items before SetButtons, which puts the check marks on them. The
  // outside extension comes last and so receives the finished menu.
  BuildOptionSubmenus();
  SetButtons();
  if (ExpandMenuEntry()) ExpandMenuEntry()(*ZenMenu, desk);
}

void TZentavelMain::BeginPlay(TZenCardDesk& desk) {
  // A resumed game enters no stage before its next move: the caption is the game's at once.
  UpdateCaption();
  // The history is built before Continue, which lets the play go on.
  if (TZentavelHistory* history = Satellites().History) history->UpdateHistory(desk, true);
  desk.ShowMisereWindow();
  desk.Continue();
  ClockTimer.start(1);
  ClockTimerTimer();
}

void TZentavelMain::BuildOptionSubmenus() {
  TZentavelConventions* conventions = Satellites().Conventions;
  TZenCardDesk& desk = *Desk;
  // Each submenu copies the caption and the items of its radio group of the conventions dialog.
  auto option = [this, conventions](const char* group, QMenu& submenu, std::function<void(int tag)> set,
                                    int current, bool refreshes) {
    // The group name must be the object name of a radio group in the conventions dialog. Where
    // none is found there are no texts, and the submenu gets neither a caption nor new items.
    auto* radio = conventions ? conventions->findChild<TRadioGroup*>(group) : nullptr;
    std::vector<std::string> texts;
    if (radio)
      for (const QString& item : radio->Items()) texts.push_back(item.toStdString());
    FillOptionSubmenu(
        radio ? radio->title().toStdString() : std::string(), submenu, texts,
        [this, set, refreshes](int tag) {
          set(tag);
          if (refreshes) SetButtons();
        },
        current);
  };
  // An item's tag is its place in the radio group and is used directly as the option's value, so
  // the dialog's items must stand in the order of the enumeration. For the on and off options tag
  // 1 means on, so their second item has to be the "on" one.
  option(
      "rSharpness", *miSharpness, [&desk](int tag) { desk.Sharpness = static_cast<iSharpness>(tag); },
      desk.Sharpness, false);
  option(
      "rGameHistory", *miGameHistory, [&desk](int tag) { desk.GameHistory = static_cast<iGameHistory>(tag); },
      desk.GameHistory, true);
  option(
      "rJumpBid", *miJumpBid, [&desk](int tag) { desk.JumpBid = static_cast<iJumpBid>(tag); }, desk.JumpBid,
      false);
  option(
      "rAllowBelieving", *miBelieving, [&desk](int tag) { desk.AllowBelieving = tag == 1; },
      desk.AllowBelieving, true);
  option(
      "rAllowBeep", *miBeep, [&desk](int tag) { desk.AllowBeep = tag == 1; }, desk.AllowBeep, true);
  option(
      "rAutoWhistControl", *miAutoWhist, [&desk](int tag) { desk.AutoWhistControl = tag == 1; },
      desk.AutoWhistControl, true);
}

// Runs at the start of each game and uses the items already there, adding only the ones that are
// lacking, so the submenus do not grow. An empty caption leaves the title unchanged.
void TZentavelMain::FillOptionSubmenu(const std::string& caption, QMenu& submenu,
                                      const std::vector<std::string>& texts,
                                      std::function<void(int tag)> click, int current) {
  if (!caption.empty()) submenu.setTitle(Q(caption));
  QList<QAction*> items = submenu.actions();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    QAction* item = i < static_cast<std::size_t>(items.size()) ? items[static_cast<qsizetype>(i)]
                                                               : submenu.addAction(QString());
    const int tag = static_cast<int>(i);
    item->setCheckable(true);
    item->setChecked(tag == current);
    item->setText(Q(texts[i]));
    item->setData(tag);
    // Removes the item's connection from the game before; without this one click would run the old
    // setter as well as the new one.
    item->disconnect(this);
    // The submenu is held by reference, which works because it owns the item and so outlives it.
    // The setter is held by copy, as the caller's goes out of scope at once.
    connect(item, &QAction::triggered, this, PersonAction([this, &submenu, click, tag] {
              click(tag);
              CheckOptionItem(submenu, tag);
            }));
  }
}

// Compares the tags and not the positions, and unchecks items without a tag. On and off options
// come in as a bool, where true is 1 and so marks the item with tag 1.
void TZentavelMain::CheckOptionItem(QMenu& submenu, int value) {
  for (QAction* item : submenu.actions())
    item->setChecked(item->data().isValid() && item->data().toInt() == value);
}

// Outside a tournament the title repeats the table's status text, and stays as it is while there
// is no table view. In a tournament the end of the game is tested first, so a finished one says so
// on either face; with AdminMode the deal's own identifier is added to the count.
void TZentavelMain::UpdateCaption() {
  if (!Desk) return;
  const TZenCardDesk& desk = *Desk;
  if (!desk.IsTournament() || !CurrentTournament) {
    if (desk.TableView()) setWindowTitle(Q(TableStatusText(*desk.TableView())));
    return;
  }
  const std::string& name = CurrentTournament->Name;
  const int played = desk.DealCount;
  std::string text;
  if (desk.Stage == dsEndOfGame)
    text = FormatMessageText({"турнир \"%\" завершен", name});
  else if (!IsGameShown())
    text = FormatMessageText({"турнир \"%\"", name});
  else if (AdminMode)
    text = FormatMessageText(
        {"турнир \"%\" сдача \"%\" (% из %)", name, desk.GetDealIdent(), played, desk.GameLimit});
  else
    text = FormatMessageText({"турнир \"%\" сдача % из %", name, played, desk.GameLimit});
  setWindowTitle(Q(text));
}

// The course of a game

void TZentavelMain::GameOver() {
  TZenCardDesk& desk = *Desk;
  // A call put off by the log question may come when the game has moved on; outside the end stage
  // it does nothing.
  if (desk.Stage != dsEndOfGame) return;
  // The deal's log question still open (its nested loop runs this): the game ends once it is
  // answered, so that the log is asked for once and never after the game has been left.
  if (desk.DeferUntilLogAnswered([this] { GameOver(); })) return;
  SetStatus(3, LG->Translate(GameOverText(desk)));
  // Copied before the log is written, because the person's answers there may change the desk's own
  // value.
  const iGameHistory setting = desk.GameHistory;
  if (setting != ghNone) desk.WriteDealLog(true);
  // A finished tournament is kept and may be shown again: its log is closed. A finished pool is not
  // kept, and its account keeps the person's setting, whatever was answered to the log's questions.
  desk.GameHistory = desk.IsTournament() ? ghNone : setting;
  if (desk.TableView() && !desk.IsAnalysis()) desk.TableView()->SetPoolVisible(true);
  // A tournament ends with its result card and skips the question a pool ends with.
  if (desk.IsTournament()) {
    bEndTourClick();
    return;
  }
  // The question has a caption of its own, as the exit's has: the game's end.
  const int choice = AskChoice(qpGameOver, LG->Translate("Конец игры"));
  if (choice == NoChoice) return;  // the finished pool stays as it is, and the program ends
  // Posted and not called, so GameOver returns first and the new game, the postponing or the exit
  // then acts on a desk that is no longer in the middle of this call. Choice 0 is a new game, 1
  // postpones, any other leaves the program.
  PostEvent([this, choice](tObject*) {
    if (choice == 0)
      btNewGameClick();
    else if (choice == 1)
      PostponeGame();
    else
      miExitClick();
  });
}

void TZentavelMain::btNewGameClick() {
  // Saving comes first, while the desk still holds the finished pool: SaveGame judges by its stage
  // that nothing is left to resume, and NewGame would change that.
  CloseSteps(false);
  Desk->NewGame();
  Desk->Continue();
}

void TZentavelMain::bEndTourClick() {
  TZentavelTourResult card;
  card.setObjectName("ZentavelTourResult");
  // Without a tournament and its user the card opens unfilled. The context menu opens it during
  // play too, so it is told whether the game is over and how many deals have been played.
  if (TourUser && CurrentTournament) {
    tTourResultFacts facts;
    facts.AccountKey = TourUser->AccountKey();
    facts.TourName = CurrentTournament->Name;
    facts.CheckKey = CurrentTournament->ResultCheckCode();
    facts.GameOver = Desk->Stage == dsEndOfGame;
    facts.DealCount = Desk->DealCount;
    facts.GameLimit = Desk->GameLimit;
    facts.Whist = Desk->SouthPlace().ScoreValue(skGameResult);
    facts.MatchPoints = Desk->TournamentPoints;
    facts.LogFileName = TourUser->LogFileName();
    card.Fill(facts);
  }
  const int result = Person().RunModal(card);
  // mrOk gives the tournament up as the last one played, removing both notes that
  // NameTournamentOpponents wrote, and returns to the title face. mrRetry asks the desk for a new
  // game. Any other answer just closes the card.
  if (result == mrOk) {
    if (Desk->Accounts[piSouth]) CipherReg().RemoveValue(Desk->Accounts[piSouth]->AccountKey(), "Last Tour");
    CipherReg().RemoveValue("", "Last Tour");
    PostponeGame();
  } else if (result == mrRetry) {
    Desk->Command(dcNewGame);
  }
}

// Stops the play, stores the game and goes back to the title face. The order matters: the
// controller is stopped so that the desk does not change while it is saved, and CloseSteps needs
// the game still shown, or it would save neither the placements nor the game. A call without a
// game does nothing.
void TZentavelMain::PostponeGame() {
  if (!IsGameShown()) return;
  Desk->StopController();
  if (TZentavelMisere* misere = Satellites().Misere) misere->hide();
  if (Desk->BidWindow()) Desk->BidWindow()->hide();
  SetWaitTimer(false);
  ShowSplash();
  CloseSteps(true);
  // On disk at once, and a write that fails is told at every postponing, however often it failed
  // before: the title face offers the pool all the same, and the idle clock writes it when it can.
  FlushStore(true);
  ReturnToTitle();
}

void TZentavelMain::ReturnToTitle() {
  ShowSplash();
  hide();
  ZenMenu->hide();
  // The face changes before the accounts are loaded, because filling the grid calls SetButtons,
  // which must then find the title face. It sets the button's caption by whether the account now
  // has a saved pool.
  SetGameShown(false);
  MoveOffScreen(true);
  LoadAccountsAndLanguage();
  FormResize();
  show();
  // Asked of the window shown: a window manager maps a hidden one again as it last was.
  setWindowState(windowState() | Qt::WindowMaximized);
  update();
  CloseSplash();
  ShowStartPanel(true);
}

void TZentavelMain::SaveGame() {
  tCipherReg& reg = CipherReg();
  reg.WriteText("", "Last User", CurrentUser);
  // With a start under way or an empty south seat there is no game to store, only the name above.
  if (!Desk || Desk->Starting || !Desk->Accounts[piSouth]) return;
  // A pool that has reached its end is not offered again, while a finished tournament is kept. The
  // mark is set before the account is saved.
  Desk->Accounts[piSouth]->NoPoolSaved = !Desk->IsTournament() && Desk->Stage == dsEndOfGame;
  Desk->Accounts[piSouth]->SaveAccount(*Desk);
}

void TZentavelMain::CloseSteps(bool withSender) {
  if (IsGameShown()) {
    // A running analysis is ended before the desk is stored.
    mEndAnalyzeClick(false);
    SavePlacement("ZentavelMain", *this);
    if (ZentavelPool) SavePlacement({}, *ZentavelPool);
    if (TZentavelHistory* history = Satellites().History) SavePlacement({}, *history);
    if (TZentavelChat* chat = Satellites().Chat) SavePlacement({}, *chat);
    if (TZentavelMisere* misere = Satellites().Misere) SavePlacement({}, *misere);
    if (Desk->BidWindow()) SavePlacement("ZentavelBid", *Desk->BidWindow());
    // The windows are hidden only after their placements are saved: the score sheet and the
    // history store whether they are visible, and hidden ones would be kept as closed and not open
    // with the next game.
    if (withSender) {
      if (ZentavelPool) ZentavelPool->hide();
      if (TZentavelHistory* history = Satellites().History) history->hide();
      if (TZentavelChat* chat = Satellites().Chat) chat->hide();
    }
    SaveGame();
  }
  // These two are written on the title face as well, where there is no game to save.
  CipherReg().WriteText("", "Last User", CurrentUser);
  CipherReg().WriteText("", "Language", LangBox->currentText().toStdString());
}

// Leaving does not lose a game that can be postponed, so no question is put for it; only a
// tournament that forbids postponing asks. close() runs closeEvent before it returns, so the flag
// is right there and is cleared for a later close from the title bar.
void TZentavelMain::miExitClick() {
  const bool asks =
      Desk->IsTournament() && CurrentTournament && !CurrentTournament->AllowsOption(toPostponing);
  ExitWithoutQuestion = !asks;
  close();
  ExitWithoutQuestion = false;
}

// Ends the program from outside while boxes may be open. Each pass closes the innermost popup or
// modal window and comes back after 10 milliseconds, until none is left and only the outermost
// event loop runs; then the window closes in the usual way and the game is saved.
void TZentavelMain::EndBySignal() {
  SetEndRequested(true);
  QWidget* open = QApplication::activePopupWidget();
  if (!open) open = QApplication::activeModalWidget();
  if (auto* form = qobject_cast<tZenForm*>(open))
    form->CloseAtEnd();
  else if (auto* dialog = qobject_cast<QDialog*>(open))
    dialog->reject();
  else if (open)
    open->close();
  // Closing a box only asks its nested loop to end, and that loop unwinds after this function has
  // returned. A loop level above 1 means one is still running, even when no window shows it.
  if (open || QThread::currentThread()->loopLevel() > 1) {
    QTimer::singleShot(10, this, [this] { EndBySignal(); });
    return;
  }
  if (!Initialised) return QCoreApplication::quit();  // nothing read yet, nothing to write
  // The program is ending from here on: a question that anything still asks has no answer.
  ExitWithoutQuestion = true;
  close();
  ExitWithoutQuestion = false;
}

void TZentavelMain::closeEvent(QCloseEvent* event) {
  if (IsGameShown() && !ExitWithoutQuestion) {
    const bool postponable =
        !Desk->IsTournament() || (CurrentTournament && CurrentTournament->AllowsOption(toPostponing));
    const int choice = AskChoice(postponable ? qpExit : qpTourExit, LG->Translate("Выход из программы"));
    // Choice 0 goes on to the exit. Choice 1 postpones the game, posted so that this event is
    // finished first. Any other answer keeps the window open with the game as it was.
    if (choice != 0) {
      event->ignore();
      if (choice == 1) PostEvent([this](tObject*) { PostponeGame(); });
      return;
    }
  }
  if (CurrentTournament) CurrentTournament->StartGenerator(nullptr);
  // The play stops before CloseSteps saves, so the desk does not change under it. The writes then
  // gather in the store, FlushAll puts them on the disk, and what failed is told while the program
  // can still show it.
  Desk->StopController();
  CloseSteps(false);
  CipherReg().FlushAll();
  CipherReg().TellProblems(true);
  // The windows made without a parent do not close with the main window, so all of them are hidden
  // here.
  for (const auto& window : OwnedSatellites) window->hide();
  if (Desk->BidWindow()) Desk->BidWindow()->hide();
  event->accept();
  if (Closed) Closed();
}

namespace {

// A tool window keeps the size it gives itself and is shown by the game; the score sheet and the
// history are tool windows the person sizes and shows, and keep both.
bool KeepsItsOwnSize(const QWidget& window) {
  return window.windowFlags().testFlag(Qt::Tool) && &window != ZentavelPool &&
         &window != Satellites().History;
}

// The numbers of a stored placement; none when one of them is no number, as in a damaged value.
std::optional<std::vector<int>> PlacementNumbers(std::string text) {
  // stoi throws one exception for a text that is no number and another for one too large for an
  // int; both reject the whole placement, so no half-read place is used. An empty text gives an
  // empty list and not a failure. The text comes by value because CutToken eats it piece by piece.
  std::vector<int> values;
  try {
    while (!text.empty()) values.push_back(std::stoi(CutToken(text, ",")));
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
  return values;
}

// Top and left both 0, in the short form (top, left) or the long one (width, height, top, left, ...).
bool StoredAtCorner(const std::string& text) {
  // "0,0" and "300,200,0,0,1" count as the corner, "0,300" does not: in the long form the place is
  // the third and fourth number.
  const std::optional<std::vector<int>> values = PlacementNumbers(text);
  if (!values) return false;
  if (values->size() == 2) return (*values)[0] == 0 && (*values)[1] == 0;
  return values->size() >= 4 && (*values)[2] == 0 && (*values)[3] == 0;
}

// A placement in the long form whose frame lies wholly inside the area; a damaged one counts as
// inside, and is left to the reader.
bool StoredInside(const std::string& text, const QWidget& window, const QRect& area) {
  const std::optional<std::vector<int>> values = PlacementNumbers(text);
  if (!values || values->size() < 4) return true;
  // The stored order is width, height, top, left, while QRect wants left, top, width, height:
  // "640,480,20,10" is a client at x 10 and y 20.
  const QRect client((*values)[3], (*values)[2], (*values)[0], (*values)[1]);
  return area.contains(client + FrameMargins(window));
}

}  // namespace

// The score sheet and the history store whether they are open: one the person minimised (a window
// manager gives them the button) is as closed, and is not opened again at the next pool's start.
std::string TZentavelMain::PlacementText(QWidget& window) const {
  if (KeepsItsOwnSize(window)) {
    // Where its client stands, as every placement holds it, its frame kept on the screen. A window
    // manager may report a frame placed before the first show where the client is: a frame's corner
    // stored and read back crept a title bar up at every start.
    const QRect client = ClientInsideArea(window, window.geometry(), false);
    return std::to_string(client.top()) + "," + std::to_string(client.left());
  }
  // This is the client's rectangle, shrunk if need be, since the reader hands it to setGeometry.
  // "800,600,40,20,1" means 800 wide, 600 high, top 40, left 20 and open.
  const QRect frame = ClientInsideArea(window, window.geometry(), true);
  return std::to_string(frame.width()) + "," + std::to_string(frame.height()) + "," +
         std::to_string(frame.top()) + "," + std::to_string(frame.left()) + "," +
         (window.isVisible() && !window.isMinimized() ? "1" : "0");
}

void TZentavelMain::SavePlacement(const std::string& name, QWidget& window) {
  // Placements are stored under the person's account, so each person has a set of their own;
  // without an account there is nowhere to put them.
  if (!Desk->Accounts[piSouth]) return;
  // A window never shown has no frame yet: what it would store is where Qt parked it, the screen's
  // corner, and the placement already stored stays.
  if (const auto* form = qobject_cast<const tZenForm*>(&window); form && !form->HasBeenShown()) return;
  CipherReg().WriteText(Desk->Accounts[piSouth]->AccountKey(),
                        name.empty() ? window.objectName().toStdString() : name, PlacementText(window));
}

void TZentavelMain::RestorePlacement(const std::string& name, QWidget& window) {
  // The dialogs' font is set before the window is placed, since a window that keeps its own size
  // is placed below by the size it has then.
  if (auto* form = qobject_cast<tZenForm*>(&window)) form->SetFontString(FontSetting(ftDialogs));
  if (ZentavelPool && &window == ZentavelPool) ZentavelPool->PB->TakeFontSetting();
  const std::string valueName = name.empty() ? window.objectName().toStdString() : name;
  const bool isMain = &window == this;
  std::string text;
  if (Desk->Accounts[piSouth]) {
    try {
      text = CipherReg().ReadText(Desk->Accounts[piSouth]->AccountKey(), valueName, "");
    } catch (const tMessageError&) {
      return;  // stored as another kind: as damaged as a placement that is no number
    }
  }
  const QRect screen = ScreenArea();
  const bool tool = KeepsItsOwnSize(window);
  // A window that keeps its size is never placed in the screen's corner, over the main window's
  // menu: 0,0 is what a window never shown stored before, and counts as nothing stored.
  if (tool && StoredAtCorner(text)) text.clear();
  // The main window stored on another screen, one it does not fit as it was stored, takes this
  // screen's own size and place: kept at the size of the other, it stood against an edge with the
  // bare screen beside it.
  if (isMain && !StoredInside(text, window, screen)) text.clear();
  // The default is written in the long form and takes the same way as a stored one. A screen of
  // 1920 × 1080 gives "1280,780,150,320".
  if (text.empty() && isMain)
    text = std::to_string(DefaultWidth) + "," + std::to_string(DefaultHeight) + "," +
           std::to_string((screen.height() - DefaultHeight) / 2) + "," +
           std::to_string((screen.width() - DefaultWidth) / 2);
  // Other windows without a placement are centred: only the corner is used, and the size stays.
  if (text.empty()) {
    PlaceFrame(window, CentredFrame(window, screen).topLeft());
    return;
  }
  // A damaged placement leaves the window where it is.
  const std::optional<std::vector<int>> numbers = PlacementNumbers(text);
  if (!numbers) return;
  const std::vector<int>& values = *numbers;
  PlacedFromStore.insert(&window);
  if (tool && values.size() == 2) {
    // The short form holds top and then left, the other way round from QPoint: "120,45" is x 45
    // and y 120.
    window.setGeometry(ClientInsideArea(window, QRect(QPoint(values[1], values[0]), window.size()), false));
    return;
  }
  // Too few numbers for either form: the window stays where it is.
  if (values.size() < 4) return;
  // The longer form holds the client's place (a tool window's too, as it was once written); one
  // written off the screen (another screen, a damaged value) comes back onto it.
  const QRect stored(values[3], values[2], tool ? window.width() : values[0],
                     tool ? window.height() : values[1]);
  window.setGeometry(ClientInsideArea(window, stored, !tool));
  // Only the windows the person sizes follow the stored open state. PlaceGameWindows reads it back
  // from the window, hides it again and has it shown after the table. The main window and the tool
  // windows of fixed size are shown by the game.
  if (!isMain && !tool && values.size() > 4) window.setVisible(values[4] == 1);
}
