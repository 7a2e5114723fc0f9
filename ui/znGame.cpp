// The main window: the title face, the game face and its menus, the course of a game, and the
// keyboard, mouse and timers that drive it; and the UI desk, which turns the desk's hooks into
// screen updates and requests to the person.
#include "ui/znGame.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTime>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <tuple>
#include <type_traits>
#include <utility>

#include "accounts/mTour.h"
#include "accounts/znTour.h"
#include "engine/mLook.h"
#include "engine/mRecord.h"
#include "engine/znCipher.h"
#include "ui/Mlangua.h"
#include "ui/mControl.h"
#include "ui/mNote.h"
#include "ui/mQuery.h"
#include "ui/znAbout.h"
#include "ui/znBid.h"
#include "ui/znCards.h"
#include "ui/znChat.h"
#include "ui/znConv.h"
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

// Writes the store now; a write that fails is told, and the game goes on.
void FlushStore() {
  CipherReg().FlushAll();
  CipherReg().TellProblems();
}

// A person's action, started by a button, a menu item, a key or a timer: an error it raises is shown
// in a message box and the program goes on. Nothing thrown reaches the event loop, which would end
// the program. A stopped search is no error: it ends the action quietly.
template <typename tAction>
auto PersonAction(tAction action) {
  return [action = std::move(action)](auto&&... arguments) {
    try {
      if constexpr (std::is_invocable_v<tAction&, decltype(arguments)...>)
        action(std::forward<decltype(arguments)>(arguments)...);
      else
        action();
    } catch (const tAbortError&) {
    } catch (const std::exception&) {
      ShowCurrentException();
    }
  };
}

// Runs the main window's hook for every event of the application.
class tHookFilter : public QObject {
 public:
  explicit tHookFilter(TZentavelMain& main) : Main(main) {}
  bool eventFilter(QObject* receiver, QEvent* event) override {
    bool handled = false;
    PersonAction([&] { handled = Main.AppMessageHook(receiver, event); })();
    return handled;
  }

 private:
  TZentavelMain& Main;
};

bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
      return true;
    default:
      return false;
  }
}

QRect ScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The frame moved, and shrunk when it may be, to lie inside the area.
QRect InsideArea(QRect frame, const QRect& area, bool resizable) {
  if (resizable) frame.setSize(frame.size().boundedTo(area.size()));
  frame.moveLeft(std::clamp(frame.left(), area.left(),
                            std::max(area.left(), area.left() + area.width() - frame.width())));
  frame.moveTop(
      std::clamp(frame.top(), area.top(), std::max(area.top(), area.top() + area.height() - frame.height())));
  return frame;
}

// A client rectangle of the window whose frame, title bar included, lies inside the screen's
// available area.
QRect ClientInsideArea(const QWidget& window, const QRect& client, bool resizable) {
  const QMargins frame = FrameMargins(window);
  return InsideArea(client + frame, ScreenArea(), resizable) - frame;
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

const char* GameOverText(const TZenCardDesk& desk) {
  return desk.IsTournament() ? "ТУРНИР ЗАВЕРШЕН" : "ИГРА ОКОНЧЕНА";
}

std::string ElapsedText(double days) {
  const auto seconds = static_cast<long long>(std::llround(days * 86400.0));
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace

tExpandMenu& ExpandMenuEntry() {
  static tExpandMenu entry;
  return entry;
}

tSatellites& Satellites() {
  static tSatellites satellites;
  return satellites;
}

const std::array<iCard, 32>& KeyOrder(tMTableOptSet tableFlags) {
  static const auto orders = [] {
    std::array<std::array<iCard, 32>, 4> result{};
    for (int index = 0; index < 4; ++index) {
      const bool redBlack = index & 1, increasing = index & 2;
      const std::array<int, 4>& suits = redBlack ? RedBlackSuitOrder : NaturalSuitOrder;
      int n = 0;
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

bool TournamentPicture(const TTournament& tournament, int slot, QImage& picture) {
  if (slot < 0 || slot > 11) return false;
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
  DefaultWidth = 640 + (screen.width() - 640) / 2;
  DefaultHeight = 480 + (screen.height() - 480) / 2;
  LoadFontSettings();
  setGeometry(screen.x() + (screen.width() - DefaultWidth) / 2,
              screen.y() + (screen.height() - DefaultHeight) / 2, DefaultWidth, DefaultHeight);
  BuildTitleFace();
  BuildGameFace();
  BuildMenus();
  LG = new TLanguager(this);
  LG->SetLocalPage("ZentavelMain");
  MoveOffScreen(false);
  LoadPack(0, false);
  WaitTimer.setSingleShot(false);
  WaitTimer.setInterval(2000);
  connect(&WaitTimer, &QTimer::timeout, this, PersonAction([this] { WaitTimerTimer(); }));
  ClockTimer.setSingleShot(true);
  ClockTimer.setInterval(1);
  connect(&ClockTimer, &QTimer::timeout, this, PersonAction([this] { ClockTimerTimer(); }));
  ClockTimer.start();
  Desk = std::make_unique<TZenCardDesk>(*this);
  Desk->SetTableStyle(1);
  Desk->SetBidStyle(1);
  Desk->CardsNeedReload = true;
  SetMainForm(this);
  // The account operations ask the person through the program's own boxes.
  AccountHooks().InputBox = InputBox;
}

TZentavelMain::~TZentavelMain() {
  Closing = true;
  WaitTimer.stop();
  ClockTimer.stop();
  if (Hook) qApp->removeEventFilter(Hook.get());
  if (CurrentTournament) CurrentTournament->StartGenerator(nullptr);
  Desk.reset();  // its controller ends before the windows it calls go
  if (MainForm() == this) SetMainForm(nullptr);
  if (ZentavelPool && std::any_of(OwnedSatellites.begin(), OwnedSatellites.end(),
                                  [](const auto& w) { return w.get() == ZentavelPool; }))
    ZentavelPool = nullptr;
  OwnedSatellites.clear();
  Satellites() = {};
}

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
    painter.fillRect(cell, fixed      ? StoredColor(clBtnFace)
                           : selected ? palette.color(QPalette::Highlight)
                                      : palette.color(QPalette::Base));
    QFont font = PlayerGrid->font();
    const QTableWidgetItem* first = PlayerGrid->item(row, 0);
    const auto* account =
        first ? static_cast<const TZenUser*>(first->data(Qt::UserRole).value<void*>()) : nullptr;
    font.setBold(col == 0 && account && account->IsHuman());
    painter.setFont(font);
    painter.setPen(selected && !fixed ? palette.color(QPalette::HighlightedText)
                                      : palette.color(QPalette::Text));
    const int letter = QFontMetrics(font).boundingRect('W').height();
    painter.setClipRect(cell);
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
  connect(LangBox, &QComboBox::activated, this, PersonAction([this] { LangBoxClick(); }));
  Version = new QLabel(StartNBP);
  Version->setObjectName("Version");
  Version->setGeometry(154, 350, 138, 24);
  Version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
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

void TZentavelMain::BuildGameFace() {
  GamePanel = new QWidget(this);
  GamePanel->setObjectName("GamePanel");
  AnalyzePanel = new QFrame(GamePanel);
  AnalyzePanel->setObjectName("AnalyzePanel");
  AnalyzePanel->hide();
  PlayTool = new QToolBar(AnalyzePanel);
  PlayTool->setObjectName("PlayTool");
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
  }
}

void TZentavelMain::BuildMenus() {
  ZenMenu = new QMenuBar(this);
  ZenMenu->setObjectName("ZenMenu");
  ZenMenu->setNativeMenuBar(false);
  ZenMenu->hide();
  auto item = [this](QMenu* menu, const char* name, const char* caption, auto handler) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, PersonAction(handler));
    return action;
  };
  Zentavel1 = ZenMenu->addMenu(QString::fromUtf8("Зентавель"));
  Zentavel1->setObjectName("Zentavel1");
  connect(Zentavel1, &QMenu::aboutToShow, this, PersonAction([this] { Zentavel1Click(); }));
  miTourComm = item(Zentavel1, "miTourComm", "Условия турнира...", [this] {
    if (CurrentTournament)
      ShowTourConditions(CurrentTournament->Name, miTourComm->text().toStdString(),
                         CurrentTournament->GetConditions());
  });
  item(Zentavel1, "miShowConventions", "Показать конвенции...", [this] { itConvClick(); });
  item(Zentavel1, "miTune", "Настройка...", [this] { miTuneClick(); });
  item(Zentavel1, "miPoolStat", "Статистика...", [this] { miPoolStatClick(); });
  miMenuP = item(Zentavel1, "miMenuP", "Отложить пулю", [this] { PostponeGame(); });
  miDealExit = item(Zentavel1, "miDealExit", "Закончить пулю этой сдачей", [this] { miDealExitClick(); });
  miDealExit->setCheckable(true);
  miCountExit =
      item(Zentavel1, "miCountExit", "Рассчитать недоигранную сдачу", [this] { miCountExitClick(); });
  miMenuT = item(Zentavel1, "miMenuT", "Отложить розыгрыш турнира", [this] { PostponeGame(); });
  miReTour = item(Zentavel1, "miReTour", "Переиграть турнир заново ", [this] { miReTourClick(); });
  item(Zentavel1, "miExit", "Выход", [this] { miExitClick(); });

  miOptions = ZenMenu->addMenu(QString::fromUtf8("Опции"));
  miOptions->setObjectName("miOptions");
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

  itAnalyze = ZenMenu->addMenu(QString::fromUtf8("Анализ"));
  itAnalyze->setObjectName("itAnalyze");
  item(itAnalyze, "mRegame", "Повторить аукцион", [this] { mRegameClick(); });
  item(itAnalyze, "mRePlay", "Повторить розыгрыш", [this] { mRePlayClick(); });
  item(itAnalyze, "mUndo", "Вернуть ход", [this] { mUndoClick(); });
  mOptimal =
      item(itAnalyze, "mOptimal", "Оптимальная игра", [this](bool checked) { mOptimalClick(checked); });
  mOptimal->setCheckable(true);
  item(itAnalyze, "mAutoPlay", "Доиграть сдачу", [this] { mAutoPlayClick(); });
  mEndAnalyze = item(itAnalyze, "mEndAnalyze", "Продолжить пулю", [this] { mEndAnalyzeClick(true); });

  QMenu* windows = ZenMenu->addMenu(QString::fromUtf8("Окна"));
  windows->setObjectName("N9");
  item(windows, "N28", "Разложить", [this] { ArrangeWindows(); });
  item(windows, "miShowPool", "Окно пули", [] {
    if (ZentavelPool) ZentavelPool->show();
  })->setShortcut(QKeySequence("Ctrl+P"));
  item(windows, "miShowLastTrick", "Окно истории", [] {
    if (TZentavelHistory* history = Satellites().History) history->show();
  })->setShortcut(QKeySequence("Ctrl+H"));

  QMenu* help = ZenMenu->addMenu(QString::fromUtf8("Справка"));
  help->setObjectName("Help1");
  item(help, "N35", "Содержание", [] { ShowHelpContents(); });
  // The hint names the help file and its topic.
  for (auto [name, caption, hint] :
       {std::tuple{"N10", "ЗЕНТАВЕЛЬ для Windows", "zentavel"},
        std::tuple{"N5", "Кодекс преферанса", "vovav"}, std::tuple{"N11", "Правила преферанса", "rules"}}) {
    const std::string entry = hint;
    item(help, name, caption, [entry] { ShowHelpEntry(entry); })->setToolTip(hint);
  }
  QMenu* registration = help->addMenu(QString::fromUtf8("Регистрация"));
  registration->setObjectName("N13");
  item(registration, "ureg", "по Интернет", [] { OpenWebLink("ureg"); });
  item(registration, "N15", "по электронной почте", [] {})->setEnabled(false);
  item(registration, "N18", "вручную", [this] {
    if (Desk->Accounts[2]) PersonalCard(*Desk->Accounts[2], 0);
  });
  QMenu* contacts = help->addMenu(QString::fromUtf8("Куда обращаться"));
  contacts->setObjectName("N2");
  for (const char* contact : ContactCaptions) {
    const std::string caption = contact;
    contacts->addAction(QString::fromUtf8(contact), [caption] { OpenMailContact(caption); });
  }
  item(help, "N1", "Условия поставки", [] { ShowDeliveryTerms(); });
  for (auto [name, caption] :
       {std::pair{"club", "Зентавель Интернет Клуб"}, std::pair{"home", "Домашняя страничка"},
        std::pair{"news", "Новости из мира Игры"}}) {
    const std::string link = name;
    item(help, name, caption, [link] { OpenWebLink(link); });
  }
  item(help, "N17", "О программе...", [] { ShowAbout(); });

  HelpPopUp = new QMenu(this);
  HelpPopUp->setObjectName("HelpPopUp");
  itBelieve = item(HelpPopUp, "itBelieve", "Предложить...", [this] {
    if (TZentavelChat* chat = Satellites().Chat) chat->ShowPlayerOffer(*Desk);
  });
  item(HelpPopUp, "itConv", "Показать конвенции...", [this] { itConvClick(); });
  itPick = item(HelpPopUp, "itPick", "Подсказать", [this] { itPickClick(); });
  HelpPopUp->addSeparator();
  item(HelpPopUp, "itSaveNote", "Добавить заметку...", [this] { itSavenoteClick(); });
  itSaveLog = item(HelpPopUp, "itSaveLog", "Сохранить в протоколе", [this] { itSaveLogClick(); });
  itSaveLog->setCheckable(true);
  HelpPopUp->addSeparator();
  item(HelpPopUp, "itPool", "Окно пули", [] {
    if (ZentavelPool) ZentavelPool->show();
  });
  item(HelpPopUp, "itTrick", "Окно истории", [] {
    if (TZentavelHistory* history = Satellites().History) history->show();
  });
  itTourRes = item(HelpPopUp, "itTourRes", "Результаты турнира", [this] { bEndTourClick(); });
  itDo = item(HelpPopUp, "itDo", "Do...", [this] {
    raise();
    if (Desk->TableView()) Desk->TableView()->update();
  });

  UserPopup = new QMenu(this);
  UserPopup->setObjectName("UserPopup");
  itPlayerID = UserPopup->addAction(QString());
  itPlayerID->setObjectName("itPlayerID");
  itUserSep = UserPopup->addSeparator();
  itPassword =
      item(UserPopup, "itPassword", "Изменить пароль", [this] { ChangePasswordDialog(SelectedAccount()); });
  itRename = item(UserPopup, "itRename", "Переименовать", [this] {
    TZenUser* account = SelectedAccount();
    if (!account || !CheckPlayerPassword(account)) return;
    RenameAccount(*account);
    CurrentUser = account->RealName;
    FillAccountGrid();
  });
  itRemove = item(UserPopup, "itRemove", "Удалить", [this] {
    TZenUser* account = SelectedAccount();
    if (!account || !CheckPlayerPassword(account)) return;
    if (!AskYesNo({LG->Translate("Удалить") + " %", account->RealName})) return;
    try {
      DeleteAccount(*account);
      std::erase_if(AccountList(), [account](const auto& a) { return a.get() == account; });
      CurrentUser.clear();
    } catch (const std::exception&) {
      ShowCurrentException();
    }
    FillAccountGrid();
  });
  itClear = item(UserPopup, "itClear", "Очистить результаты", [this] {
    TZenUser* account = SelectedAccount();
    if (!account || !CheckPlayerPassword(account)) return;
    if (!AskYesNo({LG->Translate(itClear->text().toStdString())})) return;
    try {
      ClearResults(*account);
    } catch (const std::exception&) {
      ShowCurrentException();
    }
    FillAccountGrid();
  });
  UserPopup->addSeparator();
  for (auto [tag, caption] : {std::pair{0, "по имени"}, std::pair{1, "по рейтингу в коллективной пульке"},
                              std::pair{2, "по рейтингу в гусарике"}}) {
    QAction* sort = UserPopup->addAction(QString::fromUtf8(caption));
    sort->setCheckable(true);
    sort->setData(tag);
    connect(sort, &QAction::triggered, this, PersonAction([this, sort, tag = tag] {
              for (QAction* other : UserPopup->actions())
                if (other->data().isValid()) other->setChecked(other == sort);
              SortAccounts(tag);
              FillAccountGrid();
            }));
  }
  item(UserPopup, "itStat", "Статистика", [this] { bStatClick(); });
  itUserDo = item(UserPopup, "itUserDo", "Do...", [] {});
  connect(PlayerGrid, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
    const TZenUser* account = SelectedAccount();
    itPlayerID->setText(account ? Q(account->RealName) : QString());
    UserPopup->popup(PlayerGrid->viewport()->mapToGlobal(at));
  });
  TourPopup = new QMenu(this);
  TourPopup->setObjectName("TourPopup");
}

// Start-up

void TZentavelMain::CreateSatellites() {
  if (!OwnedSatellites.empty()) return;
  auto make = [this](auto* window) {
    OwnedSatellites.emplace_back(window);
    return window;
  };
  ZentavelPool = make(new TZentavelPool());
  tSatellites& s = Satellites();
  s.History = make(new TZentavelHistory());
  s.Notes = make(new TNoteForm());
  s.Conventions = make(new TZentavelConventions());
  s.Statistics = make(new TZentavelStatistics());
  s.Chat = make(new TZentavelChat());
  s.Misere = make(new TZentavelMisere());
  ZentavelPool->ShowDesk(Desk.get());
}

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
  qApp->installEventFilter(Hook.get());
  AddBanner(-4, "www.vud.example.ru", "BANNER_VUD");
  AddBanner(-2, "club.zentavel.example.ru", "BANNER_ZEN_RU");
  const std::string lastTour = CipherReg().ReadText("", "Last Tour", "?");
  TourPopup->clear();
  for (std::size_t i = 0; i < InstalledTournaments().size(); ++i) {
    TTournament& tournament = *InstalledTournaments()[i];
    QAction* action = TourPopup->addAction(Q(tournament.Name));
    action->setData(static_cast<int>(i));
    connect(action, &QAction::triggered, this,
            PersonAction([this, i] { SelectTournament(static_cast<int>(i)); }));
    if (tournament.Name == lastTour) CurrentTournament = &tournament;
  }
  ApplyTournamentDecor(CurrentTournament);
  for (std::size_t i = 0; i < InstalledTournaments().size(); ++i) {
    TTournament& tournament = *InstalledTournaments()[i];
    if (tournament.Picture(11).Kind != pkEmpty) {
      AddBanner(static_cast<int>(i), tournament.WebAddress, {});
      QImage banner;
      if (TournamentPicture(tournament, 11, banner))
        if (auto* label = Banners.back()->findChild<QLabel*>()) label->setPixmap(QPixmap::fromImage(banner));
    }
  }
}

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
  if (LangBox->count() == 0) {
    LangBox->addItem(QString::fromUtf8("Русский"));
    LangBox->addItem("English");
  }
  tCipherReg& reg = CipherReg();
  CurrentUser = reg.ReadText("", "Last User", "");
  reg.WriteText("", "Zentavel", (QApplication::applicationDirPath() + "/").toStdString());
  const int found = LangBox->findText(Q(reg.ReadText("", "Language", "")));
  LangBox->setCurrentIndex(found < 0 ? 0 : found);
  LangBoxClick();
  LoadAccounts();
  // The desk's accounts lay in the list just rebuilt: the computer players are found again by
  // kind, and the person's account is bound again when a game starts.
  if (Desk) {
    Desk->SetPlayerType(0, Desk->LeftPType);
    Desk->SetPlayerType(1, Desk->RightPType);
    if (Desk->Accounts[2] != TourUser.get()) Desk->Accounts[2] = nullptr;
  }
  for (QAction* sort : UserPopup->actions())
    if (sort->data().isValid()) sort->setChecked(sort->data().toInt() == 1);
  FillAccountGrid();
}

void TZentavelMain::LangBoxClick() {
  ApplyLanguage(LangBox->currentText().toStdString());
  Version->setText(Q(LG->Translate("версия") + " " + VersionText));
  ShowLanguagePictures();
  if (StartNBP->isVisible()) ShowStartPanel(true);  // the caption in the new language
  FillAccountGrid();
}

void TZentavelMain::ShowLanguagePictures() {
  for (QFrame* banner : Banners)
    if (auto* image = banner->findChild<QLabel*>(); image && image->property("Picture").isValid())
      if (QImage bitmap; LoadLanguagePicture(bitmap, image->property("Picture").toString().toStdString()))
        image->setPixmap(QPixmap::fromImage(bitmap));
  if (!Desk || !Desk->TableView()) return;
  QImage label, own;
  LoadLanguagePicture(label, "DESKTOPLABEL");
  Desk->TableView()->SetPicture(0, label);
  const bool owned = DecorTournament && TournamentPicture(*DecorTournament, 10, own);
  Desk->TableView()->SetPicture(1, owned ? own : label);
}

TZenUser* TZentavelMain::SelectedAccount() const {
  const int row = PlayerGrid->currentRow();
  if (row < 1 || row >= PlayerGrid->rowCount()) return nullptr;
  const QTableWidgetItem* cell = PlayerGrid->item(row, 0);
  return cell ? static_cast<TZenUser*>(cell->data(Qt::UserRole).value<void*>()) : nullptr;
}

void TZentavelMain::FillAccountGrid() {
  const QSignalBlocker blocker(PlayerGrid);
  const tAccountList& accounts = AccountList();
  const int scroll = PlayerGrid->verticalScrollBar()->sizeHint().width();
  PlayerGrid->setColumnWidth(1, 100);
  PlayerGrid->setColumnWidth(0, PlayerGrid->viewport()->width() - scroll - 100 - 4);
  PlayerGrid->SetRowCount(static_cast<int>(accounts.size()) + 2);
  PlayerGrid->SetCell(0, 0, LG->Translate("Имя игрока"));
  PlayerGrid->SetCell(1, 0, LG->Translate("Рейтинг"));
  int selected = 0, lastHuman = 0, row = 1;
  for (const auto& account : accounts) {
    const float collective = account->GetRating(0), gusarik = account->GetRating(1);
    std::string rating;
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
  if (QTableWidgetItem* cell = PlayerGrid->item(row, 0)) cell->setData(Qt::UserRole, QVariant());
  // The current account keeps its row, the first one included; without it the last person's.
  if (selected == 0) selected = lastHuman > 0 ? lastHuman : 1;
  PlayerGrid->setCurrentCell(selected, 0);
  SetButtons();
}

void TZentavelMain::ShowStartPanel(bool on) {
  StartNBP->setVisible(on);
  RunString->setVisible(on);
  for (QFrame* banner : Banners) banner->setVisible(on);
  RunLabel1->SetActive(on);
  if (on && !IsGameShown()) setWindowTitle(Q(FormatMessageText({"ЗЕНТАВЕЛЬ для Windows %", VersionText})));
}

void TZentavelMain::SetGameShown(bool shown) {
  // The table needs its room while a game is shown; the title face takes any size.
  setMinimumSize(shown ? QSize(640, 480) : QSize(0, 0));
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
  return TitlePanel && TitlePanel->isHidden();
}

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
  move(frame.topLeft());
}

QRect TZentavelMain::StartPanelGeometry() const {
  return QRect(StartNBP->mapToGlobal(QPoint(0, 0)), StartNBP->size());
}

void TZentavelMain::CentreOverStartPanel(QWidget& window) const {
  window.move(CentredOver(StartPanelGeometry(), window.size()));
}

void TZentavelMain::FormResize() {
  if (Closing) return;
  const int menu = IsGameShown() && ZenMenu->isVisible() ? ZenMenu->sizeHint().height() : 0;
  ZenMenu->setGeometry(0, 0, width(), menu);
  TitlePanel->setGeometry(0, 0, width(), height());
  BackBMP->setGeometry(TitlePanel->rect());
  const int cw = width();
  StartNBP->move(cw - StartNBP->width() - cw / 40, cw / 40);
  RunString->setGeometry(cw / 40, cw / 40, std::max(StartNBP->x() - cw / 20, 40), RunString->height());
  RunLabel1->setGeometry(2, 2, RunString->width() - 4, RunString->height() - 4);
  if (!Banners.empty()) {
    const int bannerWidth = Banners.front()->width();
    const int n = std::max(1, cw / bannerWidth);
    const int gap = std::max(0, (cw - n * bannerWidth) / (n + 1));
    int x = gap, y = height() - 28;
    for (QFrame* banner : Banners) {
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
  const int sbWidth = BottomTB->width() - 34;
  const std::array<int, 5> widths = {70, 50, 90, std::max(sbWidth - 280, 40), 70};
  int x = 34;
  for (std::size_t n = 0; n < SB.size(); ++n) {
    SB[n]->setGeometry(x, 2, n == 4 ? std::max(BottomTB->width() - x - 2, 20) : widths[n], BarHeight - 4);
    x += widths[n];
  }
  if (Desk && Desk->TableView()) {
    Desk->TableView()->setGeometry(TableP->rect());
    Desk->TableView()->MarkTurn(Desk->Stage == dsDeal || Desk->Stage >= dsEndOfDeal ? 0 : Desk->Point);
    Desk->TableView()->update();
  }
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
    bGame->setText(Q(LG->Translate(human && account->HasSavedPool() ? "Доиграть пулю" : "Новая игра")));
    return;
  }
  const TZenCardDesk& desk = *Desk;
  const bool tournament = desk.IsTournament();
  itAnalyze->menuAction()->setVisible(!tournament);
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
  if (miBelieving->menuAction()->isVisible() == tournament) {
    for (QAction* action : {miBelieving->menuAction(), miAutoWhist->menuAction(), miSep1,
                            miJumpBid->menuAction(), miSharpness->menuAction()})
      action->setVisible(!tournament);
  }
  miTourComm->setVisible(tournament && CurrentTournament && CurrentTournament->HasConditions());
}

void TZentavelMain::bNewPlayerClick() {
  if (!NewPlayerDialog()) return;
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
  Desk->Accounts[2] = account;
  Desk->GameKind = gkPoolLimit;
  if (account->LoadAccount(Desk.get(), true)) {
    Desk->ReloadCardsIfNeeded();
    Desk->FinishFlag = 0;
    StartGame();
    UpdateCaption();
    return;
  }
  TZentavelConventions* conventions = Satellites().Conventions;
  if (conventions && !conventions->EditConventions(*Desk, account)) {
    SetButtons();
    return;
  }
  Desk->ReloadCardsIfNeeded();
  Desk->NewGame();
  for (QWidget* form : QApplication::topLevelWidgets())
    if (auto* zen = qobject_cast<tZenForm*>(form)) zen->SetFontString(FontSetting(3));
  StartGame();
}

bool TZentavelMain::StartGame() {
  TZenCardDesk& desk = *Desk;
  bool started = false;
  desk.Starting = true;
  try {
    CurrentUser = desk.Accounts[2] ? desk.Accounts[2]->RealName : std::string();
    desk.SeatStatistics = {false, true, true, true};
    if (!desk.Accounts[1]) desk.SetPlayerType(1, 0);
    if (!desk.Accounts[3]) desk.SetPlayerType(0, 0);
    desk.StopController();  // a player about to be replaced may be thinking
    const auto ident = [this](const TZenUser* account) {
      return LG->Translate(account ? account->RealName : "");
    };
    const auto kind = [](const TZenUser* account) { return account ? account->PlayerKindIndex() : 0; };
    TZenUser *east = desk.Accounts[1], *west = desk.Accounts[3];
    const bool gusarik = desk.GetGusarik();
    desk.BeginUpdate();
    if (gusarik) {
      for (int place : {piEast, piSouth, piWest})
        desk.GetPlace(place).SetPlayer(PlayerList().CreatePlayer(kind(west), desk, place == piSouth));
      desk.EastPlayer().Ident = ident(west);
      desk.WestPlayer().Ident = ident(west);
    } else {
      desk.WestPlace().SetPlayer(PlayerList().CreatePlayer(kind(west), desk, false));
      desk.EastPlace().SetPlayer(PlayerList().CreatePlayer(kind(east), desk, false));
      const bool eastWeaker = east && west && east->GetRating(0) < west->GetRating(0);
      desk.SouthPlace().SetPlayer(
          PlayerList().CreatePlayer(eastWeaker ? kind(east) : kind(west), desk, true));
      desk.WestPlayer().Ident = ident(west);
      desk.EastPlayer().Ident = ident(east);
      if (desk.LeftPType == desk.RightPType) {
        desk.WestPlayer().Ident = FormatMessageText({LG->Translate("г-н %"), desk.WestPlayer().Ident});
        desk.EastPlayer().Ident = FormatMessageText({LG->Translate("г-жа %"), desk.EastPlayer().Ident});
        desk.SeatStatistics[1] = false;
      }
    }
    desk.SouthPlayer().Ident = CurrentUser;
    if (TZenUser* south = desk.Accounts[2]; south && desk.IsTournament() && CurrentTournament) {
      if (!CurrentTournament->GetOpponentName(0).empty())
        desk.WestPlayer().Ident = CurrentTournament->GetOpponentName(0);
      if (!CurrentTournament->GetOpponentName(1).empty())
        desk.EastPlayer().Ident = CurrentTournament->GetOpponentName(1);
      CipherReg().WriteText(south->AccountKey(), "Last Tour", CurrentTournament->Name);
      CipherReg().WriteText("", "Last Tour", CurrentTournament->Name);
    }
    if (TZenUser* south = desk.Accounts[2])
      if (auto* recorder = dynamic_cast<mRecord::tRecorder*>(desk.Recorder.get()))
        recorder->LogKey = south->StatKey();
    desk.EndUpdate();
    desk.Starting = false;
    setWindowState(windowState() & ~Qt::WindowMaximized);
    ShowSplash();
    hide();
    SetGameShown(true);
    RestorePlacement("ZentavelMain", *this);
    if (ZentavelPool) RestorePlacement({}, *ZentavelPool);
    if (TZentavelHistory* history = Satellites().History) RestorePlacement({}, *history);
    if (TZentavelChat* chat = Satellites().Chat) {
      RestorePlacement({}, *chat);
      chat->hide();
    }
    if (TZentavelMisere* misere = Satellites().Misere) RestorePlacement({}, *misere);
    if (desk.BidWindow()) RestorePlacement("ZentavelBid", *desk.BidWindow());
    desk.SetDeskDeskColor(desk.DeskDeskColor);
    if (ZentavelPool) ZentavelPool->ShowDesk(&desk);
    SetStatus(0, TermText(tmStyle, desk.GameStyle));
    ZenMenu->show();
    itSaveLog->setChecked(false);
    BuildOptionSubmenus();
    SetButtons();
    if (ExpandMenuEntry()) ExpandMenuEntry()(*ZenMenu, desk);
    started = true;
  } catch (const std::exception&) {
    desk.Starting = false;
    if (desk.UpdateDepth > 0) desk.EndUpdate();
    ShowCurrentException();
  }
  // A game that failed to start goes back to the title face, which stays usable.
  if (!started && IsGameShown()) {
    ZenMenu->hide();
    SetGameShown(false);
  }
  show();
  FormResize();
  CloseSplash();
  desk.RefreshTable(true);
  if (started) {
    if (TZentavelHistory* history = Satellites().History) history->UpdateHistory(desk, true);
    desk.ShowMisereWindow();
    desk.Continue();
    ClockTimer.start(1);
    ClockTimerTimer();
  } else {
    ShowStartPanel(true);
    SetButtons();
  }
  return started;
}

void TZentavelMain::BuildOptionSubmenus() {
  TZentavelConventions* conventions = Satellites().Conventions;
  TZenCardDesk& desk = *Desk;
  // Each submenu copies the caption and the items of its radio group of the conventions dialog.
  auto option = [this, conventions](const char* group, QMenu& submenu, std::function<void(int tag)> set,
                                    int current, bool refreshes) {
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
    item->disconnect(this);
    connect(item, &QAction::triggered, this, PersonAction([this, &submenu, click, tag] {
              click(tag);
              CheckOptionItem(submenu, tag);
            }));
  }
}

void TZentavelMain::CheckOptionItem(QMenu& submenu, int value) {
  for (QAction* item : submenu.actions())
    item->setChecked(item->data().isValid() && item->data().toInt() == value);
}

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

// Tournaments

void TZentavelMain::bTournamentClick() {
  if (TourPopup->actions().isEmpty()) {
    ShowInfo({"Инсталлированные турниры не обнаружены"});
    return;
  }
  TZenUser* account = SelectedAccount();
  if (!account || !CheckPlayerPassword(account)) return;
  if (TourPopup->actions().size() == 1) {
    SelectTournament(TourPopup->actions().front()->data().toInt());
    return;
  }
  const QString last = Q(CipherReg().ReadText(account->AccountKey(), "Last Tour", ""));
  for (QAction* action : TourPopup->actions())
    if (action->text() == last) {
      TourPopup->removeAction(action);
      TourPopup->insertAction(TourPopup->actions().front(), action);
      break;
    }
  TourPopup->popup(bTournament->mapToGlobal(QPoint(bTournament->width() / 2, bTournament->height())));
}

void TZentavelMain::SelectTournament(int index) {
  TTournament* tournament = GetInstalledTournament(index);
  TZenUser* account = SelectedAccount();
  if (!tournament || !account) return;
  if (CurrentTournament && CurrentTournament != tournament) {
    CurrentTournament->StartGenerator(nullptr);
    CurrentTournament->ReleaseDetails();
  }
  CurrentTournament = tournament;
  if (!tournament->LoadComplete()) {
    ShowError({tournament->LoadError});
    return;
  }
  // The view belongs to one tournament: its limits, progress and saved game are that one's.
  if (!TourUser || &TourUser->Tournament != tournament)
    TourUser = std::make_unique<TTourUser>(*account, *tournament);
  TourUser->Attach(*account);
  Desk->Accounts[2] = TourUser.get();
  Desk->GameKind = tournament->IsGenerated() ? gkTournamentGenerated : gkTournamentFixed;
  ApplyTournamentDecor(tournament);
  if (!(TourUser->LoadAccount(Desk.get(), true) && tournament->AllowsOption(1))) {
    TourUser->NoPoolSaved = false;
    tournament->StartGenerator(Desk.get());
    if (PersonalCard(*TourUser, 1) != mrOk) return;
    TourUser->LoadLogFile();  // named after the card just confirmed
    TourUser->ResetProgress();
    Desk->NewGame();
  }
  ShowStartPanel(false);
  RunLabel1->SetActive(true);
  tournament->StartGenerator(Desk.get());
  if (auto* just = dynamic_cast<tJustTournament*>(tournament))
    just->SetProgressHandler([this](tObject*) { ShowPreparationStep(); });
  ShowPreparationStep();
}

void TZentavelMain::ShowPreparationStep() {
  auto* just = dynamic_cast<tJustTournament*>(CurrentTournament);
  // Each seat has only two slots: the deals ready count over all of them.
  if (just && just->IsGenerated() && just->ReadyDealCount() <= 2) {
    ShowPreparationProgress();
    return;
  }
  if (just) just->SetProgressHandler(nullptr);
  WaitPanel->hide();
  Desk->ReloadCardsIfNeeded();
  StartGame();
}

void TZentavelMain::ShowPreparationProgress() {
  auto* just = dynamic_cast<tJustTournament*>(CurrentTournament);
  char text[48];
  std::snprintf(text, sizeof text, "  %d/%d", just ? just->GeneratedDealCount() : 0,
                just ? just->ReadyDealCount() : 0);
  eInfo->setText(text);
  CentrePanel(*WaitPanel, *this);
  WaitPanel->show();
  WaitPanel->raise();
}

void TZentavelMain::btAbortTourClick() {
  if (CurrentTournament) CurrentTournament->StartGenerator(nullptr);
  WaitPanel->hide();
  ShowStartPanel(true);
}

void TZentavelMain::ApplyTournamentDecor(TTournament* tournament) {
  if (Desk) BuildSharedPictures(static_cast<TZenCard&>(*Desk->Cards[0]), Desk->CardsDeck);
  QImage background;
  if (tournament && tournament->LoadComplete() && TournamentPicture(*tournament, 8, background)) {
    BackBMP->SetPicture(background);
    BackBMP->SetStretch(static_cast<tWallStretch>(tournament->BackgroundStretch()));
    BackBMP->SetCenter(tournament->BackgroundCentered());
    BackBMP->SetHShift(tournament->BackgroundShift(0));
    BackBMP->SetVShift(tournament->BackgroundShift(1));
  } else {
    LoadPicture(DecorModule(), background, "BACKGROUND", false);
    const bool tiled = !tournament && (background.width() < width() / 2 || background.height() < width() / 2);
    BackBMP->SetStretch(tiled ? wsWall : wsStretch);
    BackBMP->SetCenter(false);
    BackBMP->SetVShift(tournament ? 0 : background.height() / 2);  // clears the horizontal shift too
    BackBMP->SetPicture(background);
  }
  if (tournament && Desk) {
    QImage picture;
    if (tournament->CardBackCount() > 0 &&
        TournamentPicture(*tournament,
                          static_cast<int>(QRandomGenerator::global()->bounded(tournament->CardBackCount())),
                          picture))
      SetBackPicture(static_cast<TZenCard&>(*Desk->Cards[0]), &picture);
    if (TournamentPicture(*tournament, 9, picture)) PoolMarkPicture() = picture;
  }
  if (Desk) {
    // The aces of spades, clubs, diamonds and hearts may wear the tournament's faces; without one
    // they get their pack's faces back.
    for (int suit = 0; suit < 4; ++suit) {
      auto& ace = static_cast<TZenCard&>(*Desk->Cards[static_cast<std::size_t>(suit * 8 + 7)]);
      ace.RebuildFace();
      QImage face;
      if (!tournament || ace.Face.isNull() || !TournamentPicture(*tournament, 4 + suit, face)) continue;
      {
        QPainter painter(&ace.Face);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(ace.Face.rect(), face);
      }
      OutlineBitmap(ace.Face);
      ace.Repaint();
    }
  }
  if (tournament && Desk) {
    RunLabel1->SetActive(false);
    RunLabel1->SetText(tournament->RunText);
  }
  DecorTournament = tournament;
  ShowLanguagePictures();
}

int TZentavelMain::PersonalCard(const TZenUser& account, int page) {
  if (page == 0) {
    RunString->hide();
    StartNBP->hide();
  }
  int result = mrCancel;
  {
    TZentavelUserReg card;
    card.AdrNB->setCurrentIndex(page);
    const std::string key = account.AccountKey() + "\\Reg_Info";
    card.LoadCard(key);
    result = Person().RunModal(card);
    card.SaveCard(key);
  }
  RunString->show();
  StartNBP->show();
  return result;
}

// The course of a game

void TZentavelMain::GameOver() {
  TZenCardDesk& desk = *Desk;
  if (desk.Stage != dsEndOfGame) return;
  SetStatus(3, LG->Translate(GameOverText(desk)));
  const iGameHistory setting = desk.GameHistory;
  if (setting != ghNone) desk.WriteDealLog(true);
  // A finished tournament is kept and may be shown again: its log is closed. A finished pool is not
  // kept, and its account keeps the person's setting, whatever was answered to the log's questions.
  desk.GameHistory = desk.IsTournament() ? ghNone : setting;
  if (desk.TableView() && !desk.IsAnalysis()) desk.TableView()->SetPoolVisible(true);
  if (desk.IsTournament()) {
    bEndTourClick();
    return;
  }
  const int choice = AskChoice(qpGameOver);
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
  CloseSteps(false);
  Desk->NewGame();
  Desk->Continue();
}

void TZentavelMain::bEndTourClick() {
  TZentavelTourResult card;
  card.setObjectName("ZentavelTourResult");
  if (TourUser && CurrentTournament) {
    tTourResultFacts facts;
    facts.AccountKey = TourUser->AccountKey();
    facts.TourName = CurrentTournament->Name;
    facts.CheckKey = CurrentTournament->ResultCheckCode();
    facts.GameOver = Desk->Stage == dsEndOfGame;
    facts.DealCount = Desk->DealCount;
    facts.GameLimit = Desk->GameLimit;
    facts.Whist = Desk->SouthPlace().ScoreValue(4);  // the whole game's "Итого"
    facts.MatchPoints = Desk->TournamentPoints;
    facts.LogFileName = TourUser->LogFileName();
    card.Fill(facts);
  }
  const int result = Person().RunModal(card);
  if (result == mrOk) {
    if (Desk->Accounts[2]) CipherReg().RemoveValue(Desk->Accounts[2]->AccountKey(), "Last Tour");
    CipherReg().RemoveValue("", "Last Tour");
    PostponeGame();
  } else if (result == mrRetry) {
    Desk->Command(6);
  }
}

void TZentavelMain::PostponeGame() {
  if (!IsGameShown()) return;
  Desk->StopController();
  if (TZentavelMisere* misere = Satellites().Misere) misere->hide();
  if (Desk->BidWindow()) Desk->BidWindow()->hide();
  SetWaitTimer(false);
  ShowSplash();
  CloseSteps(true);
  // The idle clock flushes once per recorder change, so a pool postponed after that flush would
  // reach the disk only at a normal exit.
  FlushStore();
  ReturnToTitle();
}

void TZentavelMain::ReturnToTitle() {
  ShowSplash();
  hide();
  ZenMenu->hide();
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
  if (!Desk || Desk->Starting || !Desk->Accounts[2]) return;
  Desk->Accounts[2]->NoPoolSaved = !Desk->IsTournament() && Desk->Stage == dsEndOfGame;
  Desk->Accounts[2]->SaveAccount(*Desk);
}

void TZentavelMain::CloseSteps(bool withSender) {
  if (IsGameShown()) {
    mEndAnalyzeClick(false);
    SavePlacement("ZentavelMain", *this);
    if (ZentavelPool) SavePlacement({}, *ZentavelPool);
    if (TZentavelHistory* history = Satellites().History) SavePlacement({}, *history);
    if (TZentavelChat* chat = Satellites().Chat) SavePlacement({}, *chat);
    if (TZentavelMisere* misere = Satellites().Misere) SavePlacement({}, *misere);
    if (Desk->BidWindow()) SavePlacement("ZentavelBid", *Desk->BidWindow());
    if (withSender) {
      if (ZentavelPool) ZentavelPool->hide();
      if (TZentavelHistory* history = Satellites().History) history->hide();
      if (TZentavelChat* chat = Satellites().Chat) chat->hide();
    }
    SaveGame();
  }
  CipherReg().WriteText("", "Last User", CurrentUser);
  CipherReg().WriteText("", "Language", LangBox->currentText().toStdString());
}

void TZentavelMain::miExitClick() {
  const bool asks = Desk->IsTournament() && CurrentTournament && !CurrentTournament->AllowsOption(1);
  ExitWithoutQuestion = !asks;
  close();
  ExitWithoutQuestion = false;
}

void TZentavelMain::closeEvent(QCloseEvent* event) {
  if (IsGameShown() && !ExitWithoutQuestion) {
    const bool postponable =
        !Desk->IsTournament() || (CurrentTournament && CurrentTournament->AllowsOption(1));
    const int choice = AskChoice(postponable ? qpExit : qpTourExit, LG->Translate("Выход из программы"));
    if (choice != 0) {
      event->ignore();
      if (choice == 1) PostEvent([this](tObject*) { PostponeGame(); });
      return;
    }
  }
  if (CurrentTournament) CurrentTournament->StartGenerator(nullptr);
  Desk->StopController();
  CloseSteps(false);
  CipherReg().FlushAll();
  CipherReg().TellProblems(true);
  for (const auto& window : OwnedSatellites) window->hide();
  if (Desk->BidWindow()) Desk->BidWindow()->hide();
  event->accept();
}

namespace {

// A tool window keeps the size it gives itself and is shown by the game; the score sheet and the
// history are tool windows the person sizes and shows, and keep both.
bool KeepsItsOwnSize(const QWidget& window) {
  return window.windowFlags().testFlag(Qt::Tool) && &window != ZentavelPool &&
         &window != Satellites().History;
}

}  // namespace

std::string TZentavelMain::PlacementText(QWidget& window) const {
  if (KeepsItsOwnSize(window)) {
    // Where its frame stands, kept on the screen: a client's place read back as the frame's put
    // the window a frame lower and further right at every start.
    const QRect frame = InsideArea(window.frameGeometry(), ScreenArea(), false);
    return std::to_string(frame.top()) + "," + std::to_string(frame.left());
  }
  const QRect frame = ClientInsideArea(window, window.geometry(), true);
  return std::to_string(frame.width()) + "," + std::to_string(frame.height()) + "," +
         std::to_string(frame.top()) + "," + std::to_string(frame.left()) + "," +
         (window.isVisible() ? "1" : "0");
}

void TZentavelMain::SavePlacement(const std::string& name, QWidget& window) {
  if (!Desk->Accounts[2]) return;
  CipherReg().WriteText(Desk->Accounts[2]->AccountKey(),
                        name.empty() ? window.objectName().toStdString() : name, PlacementText(window));
}

void TZentavelMain::RestorePlacement(const std::string& name, QWidget& window) {
  try {
    if (auto* form = qobject_cast<tZenForm*>(&window)) form->SetFontString(FontSetting(3));
    if (ZentavelPool && &window == ZentavelPool) ZentavelPool->PB->TakeFontSetting();
    const std::string valueName = name.empty() ? window.objectName().toStdString() : name;
    const bool isMain = &window == this;
    std::string text;
    if (Desk->Accounts[2]) text = CipherReg().ReadText(Desk->Accounts[2]->AccountKey(), valueName, "");
    const QRect screen = ScreenArea();
    if (text.empty() && isMain)
      text = std::to_string(DefaultWidth) + "," + std::to_string(DefaultHeight) + "," +
             std::to_string((screen.height() - DefaultHeight) / 2) + "," +
             std::to_string((screen.width() - DefaultWidth) / 2);
    if (text.empty()) {
      window.move(screen.x() + (screen.width() - window.width()) / 2,
                  screen.y() + (screen.height() - window.height()) / 2);
      return;
    }
    std::vector<int> values;
    std::string rest = text;
    while (!rest.empty()) values.push_back(std::stoi(CutToken(rest, ",")));
    const bool tool = KeepsItsOwnSize(window);
    if (tool && values.size() == 2) {
      const QRect frame(QPoint(values[1], values[0]), window.frameGeometry().size());
      window.move(InsideArea(frame, screen, false).topLeft());
      return;
    }
    if (values.size() < 4) return;
    // The longer form holds the client's place (a tool window's too, as it was once written); one
    // written off the screen (another screen, a damaged value) comes back onto it.
    const QRect stored(values[3], values[2], tool ? window.width() : values[0],
                       tool ? window.height() : values[1]);
    window.setGeometry(ClientInsideArea(window, stored, !tool));
    if (!isMain && !tool && values.size() > 4) window.setVisible(values[4] == 1);
  } catch (const std::exception&) {
    // A damaged placement leaves the window where it is.
  }
}

// Keyboard, mouse and timers

bool TZentavelMain::AppMessageHook(QObject* receiver, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool key = type == QEvent::KeyPress, move = type == QEvent::MouseMove;
  const bool press = type == QEvent::MouseButtonPress;
  if (type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease) HookedEvent = nullptr;
  if ((!key && !move && !press) || !receiver->isWidgetType() || !Desk) return false;
  // A key or click that Qt hands on to a parent is the same message, seen once: the same event of
  // the same type, now at an ancestor of the widget that had it.
  const bool handedOn =
      event == HookedEvent && type == HookedType && HookedReceiver && receiver != HookedReceiver.data() &&
      static_cast<QWidget*>(receiver)->isAncestorOf(static_cast<QWidget*>(HookedReceiver.data()));
  HookedEvent = event;
  HookedType = type;
  HookedReceiver = receiver;
  if (handedOn) return false;
  QWidget* window = static_cast<QWidget*>(receiver)->window();
  if (window != this && window != Desk->BidWindow()) return false;
  bool handled = false;
  if (!IsGameShown()) {
    if ((key || press) && !WaitPanel->isVisible() && !StartNBP->isVisible()) ShowStartPanel(true);
  } else if (key) {
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (WaitsForAnyKey()) {
      // A key that goes on does only that: no default button or focused control takes it too. A
      // modifier, alone or with a key, is a command's (Ctrl+P the score sheet), not "any key".
      handled = !IsModifierKey(keyEvent->key()) &&
                !(keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
      if (handled) bTotalOKClick();
    } else {
      switch (keyEvent->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
          handled = KeyboardCardCursor(vkReturn);
          break;
        case Qt::Key_Left:
          handled = KeyboardCardCursor(vkLeft);
          break;
        case Qt::Key_Up:
          handled = KeyboardCardCursor(vkUp);
          break;
        case Qt::Key_Right:
          handled = KeyboardCardCursor(vkRight);
          break;
        case Qt::Key_Down:
          handled = KeyboardCardCursor(vkDown);
          break;
        case Qt::Key_End:
        case Qt::Key_Menu:
          handled = true;
          ShowGamePopup(mapToGlobal(rect().center()));
          break;
        default:
          break;
      }
    }
  } else if (move) {
    const QWidget* under =
        QApplication::widgetAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    const bool onCard =
        under && std::any_of(Desk->Cards.begin(), Desk->Cards.end(), [under](const auto& card) {
          return static_cast<const TZenCard&>(*card).Control() == under;
        });
    if (!onCard) Desk->SetHighlightedCard(nullptr);
  } else {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int y = mouse->globalPosition().toPoint().y();
    const int top = TableP->mapToGlobal(QPoint(0, 0)).y();
    if (mouse->button() == Qt::LeftButton && y > top && y < top + TableP->height() && WaitsForAnyKey() &&
        !Desk->HighlightedCard) {
      handled = true;
      bTotalOKClick();
    } else if (mouse->button() == Qt::RightButton) {
      handled = true;
      ShowGamePopup(mouse->globalPosition().toPoint());
    }
  }
  if (TZentavelQuery* query = OpenQuery(); query && !query->isActiveWindow()) query->raise();
  if (TZentavelChat* chat = Satellites().Chat; chat && chat->isVisible()) chat->setFocus();
  return handled;
}

bool TZentavelMain::WaitsForAnyKey() const {
  const int wait = Desk->WaitState();
  return wait == wPost || Desk->Stage == dsEndOfGame ||
         (wait == wDiscard && CardCount(Desk->SelectedCards) == 2);
}

bool TZentavelMain::PlaceKeyboardCursor(int position) {
  const iCard code = KeyOrder(Desk->TableFlags)[static_cast<std::size_t>(position - 1)];
  if (!Desk->Referee->IsTurnAllowed(code) || Desk->Cards[code]->PlaceIndex != Desk->Point) return false;
  Desk->HighlightCard(code);
  return true;
}

bool TZentavelMain::KeyboardCardCursor(int key) {
  TZenCardDesk& desk = *Desk;
  if (!desk.PointPlayer().IsInteractive()) return false;
  switch (desk.Stage) {
    case dsDiscard:
    case dsPlay: {
      const auto& order = KeyOrder(desk.TableFlags);
      int p = 0, stop = 32;
      const tCard* highlighted = desk.HighlightedCard;
      if (desk.IsAnalysis() && CardCount(desk.SelectedCards) == 1)
        highlighted = desk.Cards[LowestCard(desk.SelectedCards)].get();
      if (highlighted && desk.Referee->IsTurnAllowed(highlighted->Code)) {
        p = static_cast<int>(std::find(order.begin(), order.end(), highlighted->Code) - order.begin()) + 1;
        stop = p;
      } else if (key == vkReturn) {
        return false;
      } else if (key == vkLeft || key == vkUp) {
        // Nothing under the cursor: Left and Up come to the last playable card, as Right and Down
        // come to the first.
        p = 33;
        stop = 1;
      }
      if (key == vkReturn) {
        desk.CardClicked(*desk.Cards[highlighted->Code]);
        return true;
      }
      bool placed = false;
      const int step = key == vkLeft || key == vkUp ? -1 : 1;
      do {
        p += step;
        if (p < 1) p = 32;
        if (p > 32) p = 1;
        placed = PlaceKeyboardCursor(p);
      } while (!placed && p != stop);
      return placed;
    }
    case dsAuction:
    case dsContract:
    case dsWhisting:
      return desk.BidWindow() && desk.BidWindow()->KeyPress(key);
    default:
      return false;
  }
}

void TZentavelMain::bTotalOKClick() {
  SetWaitTimer(false);
  TZenCardDesk& desk = *Desk;
  if (desk.Stage == dsDiscard) {
    if (CardCount(desk.SelectedCards) == 2) {
      const tCardSet discard = desk.SelectedCards;
      desk.SetSelectedCards(0);
      desk.SetHighlightedCard(nullptr);  // it goes with the discard
      desk.ApplyDiscard(discard);
    }
    desk.DeskState->NotifyChanged();
  }
  if (desk.Stage == dsEndOfDeal && !desk.IsAnalysis()) desk.GetPlace(piTricks).TakeCards(AllCards);
  desk.Resume();
}

void TZentavelMain::SetWaitTimer(bool wanted, bool allowed) {
  const TZentavelChat* chat = Satellites().Chat;
  // An interval of 0 means no automatic step: the game waits for a key or a click.
  if (wanted && allowed && WaitTimer.interval() > 0 && Desk && !Desk->IsAnalysis() &&
      !(chat && chat->isVisible()))
    WaitTimer.start();
  else
    WaitTimer.stop();
}

void TZentavelMain::WaitTimerTimer() {
  bTotalOKClick();
  if (!Desk || Desk->AllowBeep) SignalBeep();
}

void TZentavelMain::ClockTimerTimer() {
  if (Desk) {
    const double days = Desk->ElapsedTime();
    SetStatus(4, ElapsedText(days));
    const auto ms = static_cast<long long>(std::llround(days * 24 * 3600000.0));
    ClockTimer.start(static_cast<int>(5000 - ms % 5000));
    if (Desk->Recorder->Count == ClockEntries) {
      if (!ClockFlushed) {
        FlushStore();
        ClockFlushed = true;
      }
    } else {
      ClockEntries = Desk->Recorder->Count;
      ClockFlushed = false;
    }
  } else {
    ClockTimer.start(5000);
  }
  if (!IsGameShown() && !WaitPanel->isVisible() && Initialised) ShowStartPanel(true);
}

void TZentavelMain::SetLed(int index) {
  if (!Desk) return;
  Desk->LedIndex = index;
  PBState->update();
}

void TZentavelMain::WaitStateChanged(tWaitKind kind) {
  if (AutoPlaying && kind != wNone) PostEvent([this](tObject*) { AutoPlayStep(); });
}

std::string TZentavelMain::StatusText(int panel) const {
  return SB[static_cast<std::size_t>(panel)]->text().toStdString();
}

void TZentavelMain::SetStatus(int panel, const std::string& text) {
  SB[static_cast<std::size_t>(panel)]->setText(Q(panel == 3 ? "   " + text : text));
}

bool TZentavelMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PBState && event->type() == QEvent::Paint) {
    QPainter painter(PBState);
    const QRect led((PBState->width() - 24) / 2, (PBState->height() - 14) / 2, 24, 14);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(Desk && Desk->LedIndex == 1 ? QColor(40, 200, 40) : QColor(220, 40, 30));
    painter.drawEllipse(led.center(), 6, 6);
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && watched->property("Link").isValid()) {
    const QString link = watched->property("Link").toString();
    OpenWebAddress(link.toStdString());
    return true;
  }
  return tZenForm::eventFilter(watched, event);
}

void TZentavelMain::ShowGamePopup(QPoint global) {
  TZenCardDesk& desk = *Desk;
  const tPlayer& point = desk.PointPlayer();
  itSaveLog->setVisible(desk.GameHistory != ghAll);
  itBelieve->setVisible(desk.AllowBelieving && desk.Stage == dsPlay);
  bool mayClaim = false;
  for (int tricks = 0; tricks <= 10 && !mayClaim; ++tricks) mayClaim = point.CanClaim(tricks);
  itBelieve->setEnabled(point.IsInteractive() && mayClaim);
  itTourRes->setVisible(desk.IsTournament());
  itPick->setVisible(!desk.IsTournament() && point.IsInteractive() && desk.Stage != dsEndOfDeal);
  itDo->setVisible(AdminMode);
  HelpPopUp->popup(global);
}

// Menus

void TZentavelMain::Zentavel1Click() {
  const TZenCardDesk& desk = *Desk;
  const bool tournament = desk.IsTournament();
  miCountExit->setEnabled(!desk.IsAnalysis() && desk.Stage <= dsPlay);
  miDealExit->setEnabled(!desk.IsAnalysis() && desk.Stage <= dsEndOfDeal);
  miDealExit->setChecked(desk.FinishFlag == 1);
  for (QAction* action : {miMenuP, miCountExit, miDealExit}) action->setVisible(!tournament);
  miMenuT->setVisible(tournament && CurrentTournament && CurrentTournament->AllowsOption(1));
  miMenuT->setEnabled(desk.Stage < dsEndOfGame);
  miReTour->setVisible(tournament);
}

void TZentavelMain::miDealExitClick() {
  Desk->FinishFlag = miDealExit->isChecked() ? 1 : 0;
  UpdateCaption();
  if (Desk->Stage == dsEndOfDeal) Desk->Resume();
}

void TZentavelMain::miCountExitClick() {
  if (AskYesNo({"Результат будет не в Вашу пользу. Доиграем сдачу"}))
    Desk->FinishFlag = 1;
  else
    Desk->ConcedeDeal();
}

void TZentavelMain::miReTourClick() {
  if (AskYesNo({"Вы хотите переиграть турнир, утратив текущие результаты"})) Desk->Command(6);
}

void TZentavelMain::itConvClick() {
  if (TZentavelConventions* conventions = Satellites().Conventions) conventions->ShowConventions(*Desk);
  FormResize();
}

void TZentavelMain::miTuneClick() {
  TZentavelConventions* conventions = Satellites().Conventions;
  if (!conventions || !conventions->EditSettings(*Desk)) return;
  SetButtons();
  Desk->ReloadCardsIfNeeded();
  for (QWidget* form : QApplication::topLevelWidgets())
    if (auto* zen = qobject_cast<tZenForm*>(form)) zen->SetFontString(FontSetting(3));
  FormResize();
}

void TZentavelMain::miPoolStatClick() {
  TZentavelStatistics* statistics = Satellites().Statistics;
  TZenCardDesk& desk = *Desk;
  TZenUser* south = desk.Accounts[2];
  if (!statistics || !south) return;
  const int g = desk.GetGusarik() ? 1 : 0;
  statistics->setWindowTitle(
      Q(desk.IsTournament() && CurrentTournament ? CurrentTournament->Name : LG->Translate("Текущая пуля")));
  statistics->ClearTabs();
  statistics->AddTab(south, south->RealName, RatingText(*south, g), "StatP_2");
  const std::string left =
      desk.WestPlace().IsDummy ? desk.EastPlayer().GetIdent() : desk.WestPlayer().GetIdent();
  statistics->AddTab(south, left, desk.Accounts[3] ? RatingText(*desk.Accounts[3], g) : "", "StatP_3");
  if (!desk.GetGusarik())
    statistics->AddTab(south, desk.EastPlayer().GetIdent(),
                       desk.Accounts[1] ? RatingText(*desk.Accounts[1], g) : "", "StatP_1");
  statistics->TCChange(0);
  Person().RunModal(*statistics);
}

void TZentavelMain::ArrangeWindows() {
  const QRect screen = ScreenArea();
  // The frame at the top left of the free area, room for the history and the sheet at its right.
  const QSize border = frameGeometry().size() - size();
  const int w = std::max(screen.width() - 260, 640), h = std::min(std::max(w * 3 / 4, 480), screen.height());
  setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
  resize(QSize(w, h) - border);
  move(screen.topLeft());
  if (TZentavelHistory* history = Satellites().History) {
    history->PlaceAtRight(0, h / 2);
    history->show();
  }
  if (ZentavelPool) {
    ZentavelPool->ShowAtRight(std::min(h / 2, screen.height() - ZentavelPool->height()),
                              std::max(h - h / 2, 240));
    ZentavelPool->show();
  }
  if (TZenBidForm* bid = Desk->BidWindow()) {
    bid->move(x() + (width() - bid->width()) / 2, y() + (height() - bid->height()) / 3);
    KeepClearOfTable(*bid);
  }
  if (TZentavelMisere* misere = Satellites().Misere) {
    misere->move(x() + (width() - misere->width()) / 2, height() / 2);
    KeepClearOfTable(*misere, Desk->DeclarerPlace());
  }
  if (TZentavelChat* chat = Satellites().Chat)
    chat->move(x() + width() - chat->width(), y() + height() - chat->height());
}

void TZentavelMain::KeepClearOfTable(QWidget& window, int side) {
  TZenTableForm* view = Desk ? Desk->TableView() : nullptr;
  if (!view || !view->isVisible() || !window.isVisible() || !IsGameShown()) return;
  const auto global = [&](const QRect& rect) {
    return QRect(view->mapToGlobal(rect.topLeft()), rect.size());
  };
  const auto placeRect = [&](int place) {
    const tPlaceRect& rect = view->PlaceRect(place);
    return global(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
  };
  // What must be seen: the hand and the words above all, then the trick, where a small table leaves
  // no room beside it; and what had better be: the opponents' hands and names.
  std::vector<QRect> seen = {placeRect(piSouth)}, trick = {placeRect(piDeskTop)},
                     rather = {placeRect(piEast), placeRect(piWest)};
  const QRect table = global(view->rect());
  for (QWidget* child : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isVisible() || child->objectName() == "PoolPB" || child->width() * 2 > view->width())
      continue;
    const QString name = child->objectName();
    const bool word = name.contains("Bid") || name == "TrPanel" || name == "HandBox";
    (word ? seen : rather).push_back(global(child->geometry()));
  }
  const QRect area = table.intersected(ScreenArea());
  const QSize size = window.frameGeometry().size();
  const QPoint wanted = side == piWest ? QPoint(area.left(), area.center().y() - size.height() / 2)
                        : side == piEast
                            ? QPoint(area.right() - size.width(), area.center().y() - size.height() / 2)
                            : area.center() - QPoint(size.width(), size.height()) / 2;
  const auto hides = [](const std::vector<QRect>& rects, const QRect& frame) {
    return std::count_if(rects.begin(), rects.end(), [&](const QRect& r) { return r.intersects(frame); });
  };
  // Fewer must-see things hidden first, then fewer of the others, then nearer the wanted place.
  const auto cost = [&](const QRect& frame) {
    const QPoint d = frame.topLeft() - wanted;
    return std::tuple(hides(seen, frame), hides(trick, frame), hides(rather, frame), d.manhattanLength());
  };
  const QRect current(window.frameGeometry().topLeft(), size);
  if (hides(seen, current) + hides(trick, current) == 0) return;
  QRect best = current;
  auto bestCost = cost(current);
  constexpr int Step = 8;
  for (int y = area.top(); y + size.height() <= area.bottom() + 1; y += Step)
    for (int x = area.left(); x + size.width() <= area.right() + 1; x += Step) {
      const QRect frame(QPoint(x, y), size);
      if (const auto c = cost(frame); c < bestCost) {
        best = frame;
        bestCost = c;
      }
    }
  if (best != current) window.move(best.topLeft());  // a window's position is its frame's
}

void TZentavelMain::itPickClick() {
  TZenCardDesk& desk = *Desk;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SetLed(0);
  SetStatus(3, LG->Translate("Подождите, подумать надо..."));
  bool answered = false;
  try {
    desk.HaltDecision();
    tPlayer& point = desk.PointPlayer();
    switch (desk.Stage) {
      case dsAuction:
      case dsWhisting:
        answered =
            desk.BidWindow() &&
            desk.BidWindow()->SelectBid(desk.Stage == dsAuction ? point.Bid() & 0x7F : point.Whist() & 0x7F);
        if (answered) desk.BidWindow()->CursorToFocus();
        break;
      case dsContract: {
        int code = point.Contract() & 0x7F;
        if (!desk.Referee->ContractAllowed(static_cast<tBidCode>(code))) code = bcReturn;
        answered = desk.BidWindow() && desk.BidWindow()->SelectBid(code);
        if (answered) desk.BidWindow()->CursorToFocus();
        break;
      }
      case dsDiscard:
        desk.SetSelectedCards(point.Discard());
        SetWaitTimer(false);
        answered = true;
        break;
      case dsPlay: {
        const int card = point.Turn() & 0x7F;
        if (card < 32) {
          desk.SetSelectedCards(CardBit(static_cast<iCard>(card)));
          if (QWidget* control = static_cast<TZenCard&>(*desk.Cards[card]).Control())
            Person().MovePointer(control->mapToGlobal(QPoint(10, 10)));
          answered = true;
        }
        break;
      }
      default:
        break;
    }
  } catch (const std::exception&) {
    answered = false;
  }
  QApplication::restoreOverrideCursor();
  if (!answered) ShowInfo({"Да я и сам не знаю!"});
  SetLed(1);
  desk.ShowWait(static_cast<tWaitKind>(desk.WaitState()));
}

bool TZentavelMain::SaveLogChecked() const {
  return itSaveLog->isChecked();
}

void TZentavelMain::itSavenoteClick() {
  TNoteForm* notes = Satellites().Notes;
  TZenUser* account = Desk->Accounts[2];
  if (!notes || !account) return;
  tCipherReg& reg = CipherReg();
  try {
    notes->OpenDialog.FileName = reg.ReadText(account->AccountKey(), "Note File", "");
  } catch (const tMessageError&) {
    notes->OpenDialog.FileName.clear();  // a damaged value counts as none
  }
  notes->Desk = Desk.get();
  notes->HideHands = !AdminMode && Desk->Stage != dsEndOfDeal;
  notes->FormActivate();
  Person().RunModal(*notes);
  reg.WriteText(account->AccountKey(), "Note File", notes->OpenDialog.FileName);
}

void TZentavelMain::itSaveLogClick() {
  TZenCardDesk& desk = *Desk;
  if (desk.DealSaved) {
    itSaveLog->setChecked(!itSaveLog->isChecked());  // the click toggled it: the deal is written already
    ShowInfo({"Сдача уже записана"});
    return;
  }
  if (itSaveLog->isChecked() && desk.GameHistory != ghAll) {
    desk.GameHistory = ghDeal;
    SetButtons();
    if (desk.Stage == dsEndOfDeal) desk.WriteDealLog(false);
  }
}

void TZentavelMain::EnterAnalysis() {
  TZenCardDesk& desk = *Desk;
  if (desk.IsAnalysis()) return;
  desk.StopController();  // nothing a thinking computer reads changes under it
  desk.KeepRecordedTricks();
  desk.SetAnalysis(true);
  AnalyzePanel->show();
  if (desk.TableView()) desk.TableView()->SetPoolVisible(false);
  FormResize();
}

void TZentavelMain::mEndAnalyzeClick(bool fromControl) {
  TZenCardDesk& desk = *Desk;
  if (!desk.IsAnalysis()) return;
  AutoPlaying = false;
  desk.StopController();
  AnalyzePanel->hide();
  desk.SetAnalysis(false);
  if (desk.TableView() && !(desk.DeskFlags & 0x10)) desk.TableView()->SetPoolVisible(true);
  desk.SetHintedCards(0);
  FormResize();
  if (fromControl) desk.Continue();
}

void TZentavelMain::mRegameClick() {
  EnterAnalysis();
  Desk->Command(5);
}

void TZentavelMain::mRePlayClick() {
  EnterAnalysis();
  Desk->StopController();
  Desk->Command(4);
  Desk->Continue();
}

void TZentavelMain::mUndoClick() {
  TZenCardDesk& desk = *Desk;
  if (!desk.IsAnalysis()) {
    desk.StopController();
    desk.Recorder->GoTo(desk.Recorder->Count - 1);
    EnterAnalysis();
  }
  desk.StopController();
  // Take back while the deal is past its play, as long as each step moves the record back.
  for (int position = -1; desk.Recorder->CanUndo() && position != desk.Recorder->Position;) {
    position = desk.Recorder->Position;
    desk.Recorder->TakeBack();
    if (desk.Stage <= dsPlay) break;
  }
  desk.Continue();
  desk.SetHintedCards(0);
  PS[0]->clear();
  PS[1]->clear();
}

void TZentavelMain::tGoClick() {
  TZenCardDesk& desk = *Desk;
  if ((desk.Stage == dsAuction || desk.Stage == dsContract || desk.Stage == dsWhisting) && desk.BidWindow())
    desk.BidWindow()->Confirm();
  else if (desk.Stage == dsPlay && desk.IsAnalysis() && CardCount(desk.SelectedCards) == 1)
    desk.CardClicked(*desk.Cards[LowestCard(desk.SelectedCards)]);
  else
    bTotalOKClick();
}

void TZentavelMain::mAutoPlayClick() {
  if (AutoPlaying) return;
  AutoPlaying = true;
  tPause->setEnabled(true);
  tPause->setChecked(false);
  AutoPlayStep();
}

void TZentavelMain::AutoPlayStep() {
  // One step per wait of the desk: the next one comes with the desk's next wait.
  if (!AutoPlaying) return;
  if (Desk->Stage >= dsEndOfDeal || tPause->isChecked() || !Desk->IsAnalysis()) {
    AutoPlaying = false;
    tPause->setChecked(false);
    tPause->setEnabled(false);
    return;
  }
  if (Desk->WaitState() != wNone) tGoClick();
}

void TZentavelMain::mOptimalClick(bool on) {
  Desk->OptimalPlay = on;
  mOptimal->setChecked(on);
  tOptimal->setChecked(on);
  Desk->RelayCards();
}

// The UI desk

namespace {

// The log's questions through the program's dialogs.
class tUiLogDialogs : public tLogDialogs {
 public:
  std::string ChooseLogFile(bool forSaving, const std::string& preset) override {
    // A log not named yet is looked for in the account's log folder, made for it when missing.
    std::string folder;
    if (preset.empty()) {
      std::error_code ignored;  // a folder that cannot be made leaves the dialog where it starts
      std::filesystem::create_directories(::LogFolder(), ignored);
      folder = ::LogFolder().string();
    }
    tFileChoice choice{TranslateText("Выберите файл для протокола"), "RTF|*.rtf", "rtf", folder, preset};
    return Person().ChooseFile(forSaving ? fcSave : fcOpen, choice) ? choice.FileName : std::string();
  }
  int AskExistingLog() override { return AskChoice(qpReport); }
};

// The account's log: the program's current log file and its folder.
class tCurrentLogAccount : public tLogAccount {
 public:
  std::string CurrentLogFile() const override { return ::CurrentLogFile; }
  void SetCurrentLogFile(const std::string& path) override { ::CurrentLogFile = path; }
  std::filesystem::path LogFolder() const override { return ::LogFolder(); }
};

TZenCardDesk& UiDesk(tObject& o) {
  return static_cast<TZenCardDesk&>(o);
}

// A published setting whose assignment goes through the desk's setter.
template <auto Member, void (TZenCardDesk::*Setter)(int)>
tPropInfo SetterProp(std::string_view name, tTypeKind kind, std::span<const std::string_view> names = {}) {
  tPropInfo info = OrdMember<Member>(name, kind, names);
  info.SetOrd = [](tObject& o, std::int64_t v) { (UiDesk(o).*Setter)(static_cast<int>(v)); };
  return info;
}

constexpr std::string_view Booleans[] = {"False", "True"};
constexpr std::string_view GameHistoryNames[] = {"ghNone", "ghDeal", "ghAll"};

const tPropInfo DeskProps[] = {
    SetterProp<&TZenCardDesk::DeskDeskColor, &TZenCardDesk::SetDeskDeskColor>("DeskDeskColor", tkInteger),
    OrdMember<&TZenCardDesk::GameHistory>("GameHistory", tkEnumeration, GameHistoryNames),
    OrdMember<&tCardDesk::AllowBelieving>("AllowBelieving", tkEnumeration, Booleans),
    OrdMember<&TZenCardDesk::ConvSaved>("ConvSaved", tkEnumeration, Booleans),
    OrdMember<&TZenCardDesk::DealSaved>("DealSaved", tkEnumeration, Booleans),
    OrdMember<&TZenCardDesk::AllowBeep>("AllowBeep", tkEnumeration, Booleans),
    [] {
      tPropInfo info = OrdMember<&TZenCardDesk::LeftPType>("LeftPType", tkInteger);
      info.SetOrd = [](tObject& o, std::int64_t v) { UiDesk(o).SetPlayerType(0, static_cast<int>(v)); };
      return info;
    }(),
    [] {
      tPropInfo info = OrdMember<&TZenCardDesk::RightPType>("RightPType", tkInteger);
      info.SetOrd = [](tObject& o, std::int64_t v) { UiDesk(o).SetPlayerType(1, static_cast<int>(v)); };
      return info;
    }(),
    SetterProp<&TZenCardDesk::TableStyle, &TZenCardDesk::SetTableStyle>("TableStyle", tkInteger),
    SetterProp<&TZenCardDesk::BidStyle, &TZenCardDesk::SetBidStyle>("BidStyle", tkInteger),
    [] {
      tPropInfo info = OrdMember<&TZenCardDesk::TableFlags>("TableFlags", tkSet);
      info.SetOrd = [](tObject& o, std::int64_t v) {
        UiDesk(o).SetTableFlags(static_cast<tMTableOptSet>(v));
      };
      return info;
    }(),
    SetterProp<&TZenCardDesk::CardsSize, &TZenCardDesk::SetCardsSize>("CardsSize", tkInteger),
    SetterProp<&TZenCardDesk::CardsPack, &TZenCardDesk::SetCardsPack>("CardsPack", tkInteger),
    SetterProp<&TZenCardDesk::CardsDeck, &TZenCardDesk::SetCardsDeck>("CardsDeck", tkInteger),
    SetterProp<&TZenCardDesk::DeskDelay, &TZenCardDesk::SetDeskDelay>("DeskDelay", tkInteger),
    SetterProp<&TZenCardDesk::DeskFlags, &TZenCardDesk::SetDeskFlags>("DeskFlags", tkInteger),
};

bool InMisere(const tCardDesk& desk) {
  const tBidCode contract = desk.Contract();
  return contract == bcMisere || contract == 72;
}

}  // namespace

const tClassInfo TZenCardDesk::ClassInfoOf{"TZenCardDesk", &tCardDesk::ClassInfoOf, DeskProps};

TZenCardDesk::TZenCardDesk(TZentavelMain& main) : tCardDesk(nullptr, &TZenCard::Create), Main(main) {}

TZenCardDesk::~TZenCardDesk() {
  EndControllers();  // a controller calls the overrides below until it has ended
  if (View) View->SetDesk(nullptr);
}

// Setters

void TZenCardDesk::SetDeskDeskColor(int colour) {
  DeskDeskColor = static_cast<std::uint8_t>(colour);
  const auto stored = static_cast<tStoredColor>(PaletteColor(colour & 15));
  if (View) View->SetTableColor(&Main.Fone, stored);
  if (TZentavelHistory* history = Satellites().History) history->SetTableColor(stored);
}

void TZenCardDesk::SetPlayerType(int index, int kind) {
  (index == 0 ? LeftPType : RightPType) = kind;
  Accounts[index == 0 ? 3 : 1] = FindAccountByKind(kind);
}

void TZenCardDesk::SetTableStyle(int style) {
  if (View && style == TableStyle) return;
  if (View) {
    View->SetDesk(nullptr);  // the cards' controls go back to their cards
    delete View;
  }
  View = CreateTableForm(Main.TableP, style);
  View->setObjectName("TableView");
  View->setGeometry(Main.TableP->rect());
  View->SetDesk(this);
  TableStyle = static_cast<std::uint8_t>(style);
  SetDeskDeskColor(DeskDeskColor);
  View->SetTableFlags(TableFlags);
  Main.ApplyTournamentDecor(TournamentOf());
  RefreshTable(true);
  // A new view starts without the score sheet; a settled deal keeps it on the table.
  if (Stage == dsEndOfDeal && !IsAnalysis() && !(DeskFlags & 0x10)) View->SetPoolVisible(true);
  if (TZentavelHistory* history = Satellites().History) history->TrickBox->update();
}

void TZenCardDesk::SetBidStyle(int style) {
  if (Bid && style == BidStyle) return;
  Bid.reset(CreateBidForm(nullptr, style));
  Bid->Desk = this;
  BidStyle = static_cast<std::uint8_t>(style);
  if (Accounts[2]) Main.RestorePlacement("ZentavelBid", *Bid);
  if (Main.IsGameShown() && (Stage == dsAuction || Stage == dsContract || Stage == dsWhisting) &&
      PointPlayer().IsInteractive())
    RequestBid(PointPlayer().LastBid(), true);
}

void TZenCardDesk::SetTableFlags(tMTableOptSet flags) {
  // Conventions files and stored settings come from outside: only the options a person chooses are
  // table-wide; the others are the styles' own, per place.
  TableFlags = flags & TableWideOptions;
  if (View) View->SetTableFlags(TableFlags);
}

void TZenCardDesk::SetDeskFlags(int flags) {
  if ((flags ^ DeskFlags) & 0x20) CardsNeedReload = true;
  DeskFlags = static_cast<std::uint8_t>(flags & 0x3F);  // the six options; a stored byte may hold more
  SetGusarik((flags & DeskFlagTwoPlayers) != 0);
  if (TZentavelHistory* history = Satellites().History) {
    const bool wasShown = history->PG->isTabVisible(history->PG->indexOf(history->DSheet));
    const bool shown = (flags & 0x04) == 0;
    history->PG->setTabVisible(history->PG->indexOf(history->DSheet), shown);
    if (wasShown && !shown) history->PG->setCurrentWidget(history->TrickSheet);
  }
}

void TZenCardDesk::SetCardsSize(int size) {
  if (size != CardsSize) CardsNeedReload = true;
  CardsSize = static_cast<std::uint8_t>(size);
}

void TZenCardDesk::SetCardsPack(int pack) {
  if (pack != CardsPack) CardsNeedReload = true;
  CardsPack = static_cast<std::uint8_t>(pack);
}

void TZenCardDesk::SetCardsDeck(int deck) {
  if (deck != CardsDeck) CardsNeedReload = true;
  CardsDeck = static_cast<std::uint8_t>(deck);
}

void TZenCardDesk::SetDeskDelay(int delay) {
  if (delay < 0 || delay > 3) return;
  DeskDelay = static_cast<std::uint8_t>(delay);
  Main.WaitTimer.setInterval(DeskDelaySeconds[static_cast<std::size_t>(delay)] * 1000);
}

// Other operations

void TZenCardDesk::ReloadCardsIfNeeded() {
  if (!CardsNeedReload) return;
  LoadPack(CardsPack, (DeskFlags & 0x20) != 0);
  for (auto& card : Cards) static_cast<TZenCard&>(*card).SetSize(CardsSize);
  Main.ApplyTournamentDecor(TournamentOf());
  if (TZentavelHistory* history = Satellites().History) history->TrickBox->update();
  if (View) View->Relayout();
  CardsNeedReload = false;
}

TTournament* TZenCardDesk::TournamentOf() const {
  return IsTournament() ? Main.CurrentTournament : nullptr;
}

void TZenCardDesk::KeepRecordedTricks() {
  RecordedTricks.clear();
  for (int back = Recorder->PlayedCardCount(); back >= 1; --back)
    RecordedTricks.push_back(Recorder->TrickCardSet(-back));
}

void TZenCardDesk::HighlightCard(iCard code) {
  if (IsAnalysis()) {
    SetSelectedCards(CardBit(code));
    return;
  }
  auto& card = static_cast<TZenCard&>(*Cards[code]);
  SetHighlightedCard(&card);
  if (QWidget* control = card.Control())
    Person().MovePointer(control->mapToGlobal(QPoint(7, card.Height / 8)));
}

void TZenCardDesk::RefreshTable(bool full) {
  if (!View) return;
  if (Stage == dsDeal && !IsAnalysis())
    if (TZentavelHistory* history = Satellites().History) history->UpdateReachable(nullptr);
  View->ShowDeskState(full);
}

tMenuItem* TZenCardDesk::AddMenuItem(tMenuItem* parent, const std::string& caption, tMenuClick onClick) {
  const QString text = QString::fromStdString(caption);
  tMenuItem* item = nullptr;
  if (!parent) {
    item = new tMenuItem(text, Main.ZenMenu);
    Main.ZenMenu->addAction(item);
  } else {
    // The parent opens a menu of the items under it.
    QMenu* menu = parent->menu();
    if (!menu) {
      menu = new QMenu(Main.ZenMenu);
      parent->setMenu(menu);
    }
    item = new tMenuItem(text, menu);
    menu->addAction(item);
  }
  QObject::connect(item, &QAction::triggered, item, [item, onClick = std::move(onClick)] {
    if (!onClick) return;
    try {
      onClick(*item);
    } catch (const std::exception&) {
      ShowCurrentException();
    }
  });
  return item;
}

void TZenCardDesk::SetMenuItemState(tMenuItem* item, bool enabled, bool checked) {
  if (!item) return;
  item->setEnabled(enabled);
  item->setCheckable(item->isCheckable() || checked);
  item->setChecked(checked);
}

void TZenCardDesk::WriteDealLog(bool totals) {
  tCurrentLogAccount account;
  tUiLogDialogs dialogs;
  tPlainConventionTexts conventions;
  tGameLog log(account, dialogs, conventions);
  tLogState state{GameHistory, ConvSaved, DealSaved};
  log.WriteDealLog(*this, totals, state);
  GameHistory = state.GameHistory;
  ConvSaved = state.ConvSaved;
  DealSaved = state.DealSaved;
}

void TZenCardDesk::ShowMisereWindow() {
  TZentavelMisere* misere = Satellites().Misere;
  if (!misere) return;
  const int declarer = DeclarerPlace();
  if (Main.IsGameShown() && Stage == dsPlay && InMisere(*this) &&
      (declarer == piEast || declarer == piWest)) {
    misere->MisePaint(*this);
    Main.show();
    Main.KeepClearOfTable(*misere, declarer);
  } else {
    misere->hide();
  }
}

// Overrides

std::string TZenCardDesk::GetUserIdent() const {
  const std::string key = (Main.TourUser ? Main.TourUser->AccountKey() : std::string("Users")) + "\\Reg_Info";
  tCipherReg& reg = CipherReg();
  if (!Main.TourUser || !reg.HasKey(key)) return tCardDesk::GetUserIdent();
  std::string text = reg.ReadText(key, "Name0", "Anonimus") + " " + reg.ReadText(key, "Name1", "") + " " +
                     reg.ReadText(key, "Name2", "") + " " + reg.ReadText(key, "Date", "00.00.0000");
  return text.substr(0, 255);
}

std::string TZenCardDesk::GetGameIdent() const {
  if (const TTournament* tournament = TournamentOf()) return tournament->Name.substr(0, 255);
  return tCardDesk::GetGameIdent();
}

std::string TZenCardDesk::GetDealDescription() const {
  std::string text = tCardDesk::GetDealDescription();
  if (GameKind == gkTournamentFixed) text += "," + GetDealIdent();
  if (GameKind == gkTournamentGenerated)
    text += "/" + std::to_string(Referee->DealPoints) + "," + GetDealIdent();
  return text.substr(0, 255);
}

void TZenCardDesk::ComponentChanged(tDeskComponent& part) {
  if (Main.Desk.get() != this) return;
  switch (part.Kind) {
    case ckRecorder:
      RecorderChanged();
      break;
    case ckPlace:
      if (View) View->PlaceChanged(part);
      break;
    case ckDeskState:
      DeskStateChanged();
      break;
    default:
      break;
  }
  tCardDesk::ComponentChanged(part);
  Main.SetButtons();
}

void TZenCardDesk::RecorderChanged() {
  if (!Starting && PlayMode == pmNormal && !IsAnalysis() && Accounts[2] &&
      (Stage == dsDeal || Stage == dsPlay || Stage == dsEndOfDeal || PointPlayer().IsInteractive()))
    Accounts[2]->SaveAccount(*this);
  if (Stage == dsEndOfDeal && !DealEndDone) {
    DealEndDone = true;
    PostToDesk([](tCardDesk& desk) { static_cast<TZenCardDesk&>(desk).DealSettled(); });
  }
  if (TZentavelHistory* history = Satellites().History) history->UpdateHistory(*this, false);
}

void TZenCardDesk::DealSettled() {
  if (Stage != dsEndOfDeal) return;
  for (int seat = 1; seat <= 3; ++seat)
    DealEndRatings[static_cast<std::size_t>(seat)] =
        Accounts[static_cast<std::size_t>(seat)]
            ? Accounts[static_cast<std::size_t>(seat)]->GetRating(GetGusarik())
            : 0.0f;
  if (!IsAnalysis())
    for (int seat = 1; seat <= 3; ++seat)
      if (SeatStatistics[static_cast<std::size_t>(seat)] && Accounts[static_cast<std::size_t>(seat)])
        UpdateDealStatistics(*Accounts[static_cast<std::size_t>(seat)], *this, seat);
  if (GameHistory == ghAll || (GameHistory == ghDeal && Main.SaveLogChecked())) WriteDealLog(false);
  if (ZentavelPool) {
    ZentavelPool->PB->SetTag(ZentavelPool->PB->Tag() == 1 ? 0 : 1);
    ZentavelPool->ShowDesk(this);
  }
  if (View && !IsAnalysis() && !(DeskFlags & 0x10)) View->SetPoolVisible(true);
  if (TZentavelHistory* history = Satellites().History) history->UpdateReachable(this);
  if (PlayMode == 1) PlayMode = pmNormal;
  FlushStore();
}

void TZenCardDesk::DeskStateChanged() {
  RefreshTable(false);
  if (Bid && (Stage == dsDeal || Stage == dsDiscard || Stage == dsPlay || Stage == dsEndOfDeal)) Bid->hide();
  if (TZentavelChat* chat = Satellites().Chat; chat && (Stage < dsWhisting || Stage == dsEndOfDeal))
    chat->hide();
  Main.SetStatus(2, TermText(tmStage, Stage));
  if (GameKind == gkDemonstration) {
    const int per = 3 - (GetGusarik() ? 1 : 0);
    Main.SetStatus(
        1, std::to_string((DealCount - 1) / per + 1) + "-" + std::to_string((DealCount - 1) % per + 1));
  } else {
    Main.SetStatus(1, Main.LG->Translate("Круг") + " " + std::to_string(RaspasCount + 1));
  }
  Main.SetWaitTimer(false);
  ShowMisereWindow();
  if (Stage == dsDeal) {
    SetHighlightedCard(nullptr);
    if (ZentavelPool) ZentavelPool->ShowDesk(this);
    DealSaved = false;
    Main.itSaveLog->setChecked(false);
    if (TZentavelHistory* history = Satellites().History) history->ClearDealGrid();
  } else if (Stage == dsEndOfDeal) {
    SetHighlightedCard(nullptr);
  }
  if (View) View->MarkTurn(Stage == dsDeal || Stage >= dsEndOfDeal ? 0 : Point);
}

void TZenCardDesk::NextDeal() {
  const int entries = Recorder->Count;
  if (entries == 0) DealEndDone = false;
  tCardDesk::NextDeal();
  if (entries == 0 && Stage != dsEndOfGame)
    for (int seat = 1; seat <= 3; ++seat)
      if (SeatStatistics[static_cast<std::size_t>(seat)] && Accounts[static_cast<std::size_t>(seat)])
        CountPoolStatistics(*Accounts[static_cast<std::size_t>(seat)], *this);
}

void TZenCardDesk::ShowWait(tWaitKind kind) {
  std::string text;
  const bool two = GetGusarik();
  const int point = Point;
  auto byPlace = [&](const char* west, const char* east, const char* south) {
    return point == piWest ? west : point == piEast ? east : south;
  };
  switch (kind) {
    case wNone:
      if (Stage == dsEndOfGame) {
        text = GameOverText(*this);  // no one acts any more: the end stays told
      } else if (Stage == dsDeal) {
        text =
            IsTournament() ? " Подготовка случайной сдачи может занять десятки секунд" : " Идет раздача карт";
      } else if (PointPlayer().IsInteractive()) {
        LedIndex = 1;
      } else {
        LedIndex = 0;
        const tPlayer& player = PointPlayer().Role() == prOpenHand ? PointPlayer().Partner() : PointPlayer();
        text = FormatMessageText({Main.LG->Translate("% думает..."), player.GetIdent()});
      }
      break;
    case wPost:
      text = Stage == dsEndOfDeal && IsAnalysis() ? "Сдача отыграна..." : "Нажмите любую клавишу...";
      break;
    case wBid:
      text = Stage == dsContract ? "Закажите игру"
             : two ? byPlace("Чужое слово", "Чужое слово", "Ваше слово")
                   : byPlace("Слово слева", "Слово справа", "Ваше слово");
      break;
    case wDiscard:
      text = "Снесите 2 карты";
      break;
    case wTurn:
      text = !two || (Contract() != bcPass && PointPlayer().Role() == prOpenHand)
                 ? byPlace("Ход слева", "Ход справа", "Ваш ход")
                 : byPlace("Чужой ход", "Чужой ход", "Ваш ход");
      break;
  }
  Main.SetStatus(3, Main.LG->Translate(text));
  Main.PBState->update();
  Main.WaitStateChanged(kind);
}

int TZenCardDesk::ComputerMove() {
  if (!IsAnalysis()) return tCardDesk::ComputerMove();
  switch (Stage) {
    case dsAuction:
    case dsContract:
    case dsWhisting:
      return Recorder->NextLoggedCode() & 0x7F;
    case dsPlay:
      return AnalysisCard();
    default:
      return -1;
  }
}

int TZenCardDesk::AnalysisCard() {
  tPlayer& player = PointPlayer();
  const tCardSet legal = player.LegalCards();
  const tCardSet hands = SouthPlace().CardSet | EastPlace().CardSet | WestPlace().CardSet;
  const tCardSet table = GetPlace(piDeskTop).CardSet;
  const bool allPass = Contract() == bcPass;
  iCard best = NoCard;
  std::array<std::array<std::string, 3>, 2> values;  // per line: W, E, S
  try {
    tLookOver& look = Predictor().GetLook();
    const int seat = GetGusarik() && allPass ? 1 : Player(1).SeatFromDeclarer();
    const tCardSet widow = Player(0).CardSet;
    const iCard widowCard = allPass && FaceUpWidow && widow ? PickCard(widow).Code : NoCard;
    const tLookValue optimum = look.EvaluateCard(seat, widowCard);
    const tLookValue reachable = look.Evaluate(TrickLeader()->SeatFromDeclarer(), table, legal, hands);
    best = look.BestCard();
    // Each place's ident and its tricks; the dummy of an all-pass shows nothing.
    for (std::size_t line = 0; line < values.size(); ++line) {
      std::size_t at = 0;
      for (int place : {piWest, piEast, piSouth}) {
        std::string& value = values[line][at++];
        const tPlayer* seated = GetPlace(place).Player();
        if (!seated || (allPass && GetPlace(place).IsDummy)) continue;
        const int tricks = line == 0
                               ? LookTricks(optimum, seated->SeatFromDeclarer())
                               : LookTricks(reachable, seated->SeatFromDeclarer()) + seated->TricksWon();
        value = seated->GetIdent() + ":" + std::to_string(tricks);
      }
    }
  } catch (const tAbortError&) {
    return -1;
  }
  PostToDesk([values](tCardDesk& desk) {
    TZentavelMain& main = static_cast<TZenCardDesk&>(desk).Main;
    auto text = [&](const char* pattern, const std::array<std::string, 3>& line) {
      return QString::fromStdString(
          FormatMessageText({main.LG->Translate(pattern), line[0], line[1], line[2]}));
    };
    main.PS[1]->setText(text("Оптимум  %  %  %", values[0]));
    main.PS[0]->setText(text("Достижимо  %  %  %", values[1]));
  });
  if (OptimalPlay && best < 32) return best;
  // The card this player played in this trick of the recorded deal: of the recorded tricks, the
  // first that holds a card still in the hand; while it is a legal one.
  for (const tCardSet trick : RecordedTricks)
    if (const tCardSet recorded = trick & player.Hand()) {
      if (legal & CardBit(HighestCard(recorded))) return HighestCard(recorded);
      break;
    }
  return tCardDesk::ComputerMove();
}

tCardSet TZenCardDesk::ComputerDiscard() {
  if (IsAnalysis() && Stage == dsDiscard) return Recorder->NextLoggedDiscard();
  return tCardDesk::ComputerDiscard();
}

void TZenCardDesk::RequestBid(int proposed, bool interactive) {
  if (interactive) {
    if (!Bid) return;
    Bid->setWindowTitle(
        QString::fromStdString(FitCaption(TermText(tmStage, Stage) + ": " + PointPlayer().GetIdent(), *Bid)));
    switch (Stage) {
      case dsAuction:
        Bid->ShowBids(Referee->GetAllowedBids(), proposed);
        break;
      case dsContract:
        Bid->ShowContracts(Referee->GetContractSet(), PointPlayer().LastBid());
        break;
      case dsWhisting:
        Bid->ShowWhists(Referee->GetAllowedWhists(), proposed);
        break;
      default:
        break;
    }
    Main.KeepClearOfTable(*Bid);
    return;
  }
  if (!View) return;
  if (Stage == dsAuction || Stage == dsWhisting || Stage == dsContract)
    View->ShowBidWord(Point, static_cast<tBidCode>(proposed));
  if (Stage == dsContract) DeskState->NotifyChanged();
}

void TZenCardDesk::RequestTurn(iCard proposed, bool interactive) {
  if (IsAnalysis() && Stage == dsPlay) {
    const tCardSet hands = SouthPlace().CardSet | EastPlace().CardSet | WestPlace().CardSet;
    try {
      SetHintedCards(Predictor().GetLook().BestCards(TrickLeader()->SeatFromDeclarer(),
                                                     GetPlace(piDeskTop).CardSet, hands));
    } catch (const tAbortError&) {
      SetHintedCards(0);
    }
  }
  if (interactive && proposed != NoCard && proposed < 32) HighlightCard(proposed);
}

void TZenCardDesk::StageEntered(tDeskStage stage) {
  TZentavelHistory* history = Satellites().History;
  switch (stage) {
    case dsDeal:
      if (history) history->ClearDealGrid();
      break;
    case dsWhisting:
      if (history) history->TrickBox->update();
      break;
    case dsPlay:
      if (!ProgressionWarned && Main.IsGameShown() && Contract() == bcPass && Progression == pGUnbound &&
          Referee->ProgressionFactor(RaspasCount) == Referee->ProgressionFactor(RaspasCount - 1)) {
        ProgressionWarned = true;
        PostEvent([](tObject*) { AskChoice(qpOverRound); });
      }
      if (history) history->TrickBox->update();
      if (View) View->SetPoolVisible(false);
      break;
    case dsEndOfDeal:
      if (history) history->TrickBox->update();
      if (View) View->MarkTurn(0);
      if (PlayMode > 1) Main.bTotalOKClick();
      break;
    case dsEndOfGame:
      // The game-over question is modal: asked from the message loop, not inside the change.
      PostToDesk([](tCardDesk& desk) { static_cast<TZenCardDesk&>(desk).Main.GameOver(); });
      break;
    default:
      break;
  }
  if (stage != dsEndOfDeal)
    if (TZentavelChat* chat = Satellites().Chat) chat->ShowComputerOffer(*this, nullptr);
  Main.UpdateCaption();
}

void TZenCardDesk::Pause(int kind) {
  Main.SetGameShown(true);
  switch (kind) {
    case 0:
      Main.SetWaitTimer(true);
      break;
    case 1:
      DeskState->NotifyChanged();
      if (View)
        if (const tPlayer* winner = TrickWinner()) View->MarkTurn(winner->Place->Index);
      Main.SetWaitTimer(WaitState() == wPost);
      SetHighlightedCard(nullptr);
      break;
    default:
      tCardDesk::Pause(kind);
  }
}

void TZenCardDesk::ShowClaimOffer(tPlayer& player) {
  if (!AllowBelieving) return;
  Main.SetWaitTimer(false);
  if (TZentavelChat* chat = Satellites().Chat) chat->ShowComputerOffer(*this, &player);
}

void TZenCardDesk::CardClicked(tCard& card) {
  tPlayer& point = PointPlayer();
  if (card.PlaceIndex != Point || !point.IsInteractive()) return;
  const tCardSet bit = CardBit(card.Code);
  if (Stage == dsDiscard && point.CardCount() == 12) {
    tCardSet selected = SelectedCards;
    if (!(selected & bit) && CardCount(selected) == 2) selected = 0;
    SetSelectedCards(selected ^ bit);
    Main.SetButtons();
    if (CardCount(SelectedCards) == 2) Main.bTotalOKClick();
  } else if (Stage == dsPlay) {
    if (!(DeskFlags & 0x02) || (SelectedCards & bit)) {
      if (Referee->IsTurnAllowed(card.Code)) {
        SetSelectedCards(0);
        SetHighlightedCard(nullptr);
        PlayCard(card.Code);
      } else {
        if (AllowBeep) SignalBeep();
        SetSelectedCards(0);
      }
    } else {
      SetSelectedCards(bit);
    }
  }
}

void TZenCardDesk::NewGame() {
  ConvSaved = false;
  tCardDesk::NewGame();
}

bool TZenCardDesk::GetNextDeal(tCardSet& east, tCardSet& south, tCardSet& west, std::string& ident) {
  TTournament* tournament = TournamentOf();
  if (!tournament) return tCardDesk::GetNextDeal(east, south, west, ident);
  if (DealCount == 0) {
    GameHistory = ghAll;
    tournament->ResetProgress();
  }
  std::array<tCardSet, 3> hands{};
  if (DealCount >= GameLimit || !tournament->NextTournamentDeal(this, GetFirstHand(), ident, hands))
    return false;
  east = hands[0];
  south = hands[1];
  west = hands[2];
  if (const int backs = tournament->CardBackCount(); backs > 1) {
    QImage back;
    if (TournamentPicture(*tournament, DealCount % backs, back))
      SetBackPicture(static_cast<TZenCard&>(*Cards[0]), &back);
  }
  return true;
}
