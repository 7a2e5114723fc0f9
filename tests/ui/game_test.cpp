#include "ui/znGame.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "accounts/znTour.h"
#include "support/tour_writer.h"
#include "support/umask.h"
#include "tools/regimport/riTemplate.h"

#include "engine/znCipher.h"
#include "main_window_driver.h"
#include "platform/pFiles.h"
#include "players/mRainMan.h"
#include "qt_app.h"
#include "robot_game.h"
#include "scripted_person.h"
#include "ui/mControl.h"
#include "ui/mNote.h"
#include "ui/mQuery.h"
#include "ui/qtPlatform.h"
#include "ui/zentavel.h"
#include "ui/znBid.h"
#include "ui/znCards.h"
#include "ui/znChat.h"
#include "ui/znMisere.h"
#include "ui/znPool.h"
#include "ui/znTRes.h"
#include "ui/znTrick.h"
#include "ui/znUtils.h"
#include "ui_fixtures.h"

namespace {

// The program's log folder below a folder of the test's own, for the helper's lifetime.
class tDataHome {
 public:
  tDataHome() { qputenv("XDG_DATA_HOME", Folder.path().toLocal8Bit()); }
  ~tDataHome() {
    if (Before.isNull())
      qunsetenv("XDG_DATA_HOME");
    else
      qputenv("XDG_DATA_HOME", Before);
  }
  tDataHome(const tDataHome&) = delete;
  tDataHome& operator=(const tDataHome&) = delete;

 private:
  QTemporaryDir Folder;
  const QByteArray Before = qgetenv("XDG_DATA_HOME");
};

// A signal's end lasts to the end of the program; a test that goes on after it starts afresh.
struct tEndReset {
  ~tEndReset() { SetEndRequested(false); }
};

// The main window against two "Робот" players; the game-over question goes back to the title face.
class GameWindow : public tRobotGameTest {
 protected:
  int AnswerModal(QDialog& form) override {
    if (auto* query = qobject_cast<TZentavelQuery*>(&form)) {
      Pages.push_back(query->Notebook->currentIndex());
      Captions.push_back(query->windowTitle().toStdString());
      StatusAtQuery.push_back(Main.StatusText(3));
      query->Result = QueryAnswer;
      return int(mrOk);
    }
    return tRobotGameTest::AnswerModal(form);
  }

  // A picture of the main window as it stands, in the tests' output folder.
  void Grab(const char* name) { Main.grab().save(QString(ZEN_TEST_BINARY_DIR "/") + name + ".png", "PNG"); }

  void Key(int key) { ::Key(Main, key); }
  bool PlayDeal(bool byMouse = false) { return ::PlayDeal(Main, byMouse); }

  std::vector<int> Pages;
  std::vector<std::string> Captions;       // each question's caption
  std::vector<std::string> StatusAtQuery;  // the message panel as each question opened
  int QueryAnswer = 1;
};

// Two opponents of one kind are told apart as Mr and Mrs, each a word of its own in English too.
TEST_F(GameWindow, TwoOpponentsOfOneKindAreMrAndMrsInEnglish) {
  struct tRussianAfter {
    ~tRussianAfter() { TLanguager::SetLanguage("Русский"); }
  } russianAfter;
  LogIn("Speaker");
  const int english = Main.LangBox->findText("English");
  ASSERT_GE(english, 0);
  Main.LangBox->setCurrentIndex(english);
  emit Main.LangBox->activated(english);
  Main.bGameClick();
  ASSERT_TRUE(Main.IsGameShown());
  EXPECT_EQ(Main.Desk->WestPlayer().Ident, "Mr Robot");
  EXPECT_EQ(Main.Desk->EastPlayer().Ident, "Mrs Robot");
}

// The status panels stand apart, each text whole and inset from its frame, in both languages: "Круг
// 1" and "Торговля" do not touch. A picture of each status bar.
TEST_F(GameWindow, TheStatusPanelsStandApartAndHoldTheirTextsInBothLanguages) {
  struct tRussianAfter {
    ~tRussianAfter() { TLanguager::SetLanguage("Русский"); }
  } russianAfter;
  for (const auto& [language, round] : {std::pair{"Русский", "Круг 1"}, std::pair{"English", "Round 1"}}) {
    SCOPED_TRACE(language);
    LogIn(language[0] == 'E' ? "Reader" : "Читатель");
    const int index = Main.LangBox->findText(QString::fromUtf8(language));
    ASSERT_GE(index, 0);
    Main.LangBox->setCurrentIndex(index);
    emit Main.LangBox->activated(index);
    Main.bGameClick();
    ASSERT_TRUE(Main.IsGameShown());
    ASSERT_TRUE(PumpUntil([&] { return Main.Desk->WaitState() == wBid; }));
    QApplication::processEvents();
    EXPECT_EQ(Main.StatusText(1), round);
    EXPECT_EQ(Main.StatusText(2), TermText(tmStage, dsAuction));
    const std::array<QLabel*, 5>& panels = Main.SB;
    for (std::size_t n = 0; n < panels.size(); ++n) {
      SCOPED_TRACE(n);
      const QLabel& panel = *panels[n];
      const int text = panel.fontMetrics().horizontalAdvance(panel.text());
      const QRect inside = panel.contentsRect();
      EXPECT_GE(panel.indent(), 2);
      // The text from its indent on, and as much room after it.
      EXPECT_LE(text + 2 * panel.indent(), inside.width()) << panel.text().toStdString();
      if (n + 1 < panels.size()) {
        EXPECT_GE(panels[n + 1]->x() - panel.geometry().right(), 3);
      }
    }
    const QRect bar = Main.BottomTB->geometry();
    Main.GamePanel->grab(bar).save(
        QString(ZEN_TEST_BINARY_DIR "/status_bar_%1.png").arg(language[0] == 'E' ? "en" : "ru"), "PNG");
    Main.PostponeGame();
  }
}

// The game-over question has a caption of its own in the interface's language.
TEST_F(GameWindow, TheGameOverQuestionHasACaptionInBothLanguages) {
  struct tRussianAfter {
    ~tRussianAfter() { TLanguager::SetLanguage("Русский"); }
  } russianAfter;
  for (const auto& [language, caption] :
       {std::pair{"Русский", "Конец игры"}, std::pair{"English", "End of game"}}) {
    SCOPED_TRACE(language);
    LogIn(language[0] == 'E' ? "Finisher" : "Завершающий");
    const int index = Main.LangBox->findText(QString::fromUtf8(language));
    ASSERT_GE(index, 0);
    Main.LangBox->setCurrentIndex(index);
    emit Main.LangBox->activated(index);
    Main.bGameClick();
    ASSERT_TRUE(Main.IsGameShown());
    ASSERT_TRUE(PlayDeal());
    Captions.clear();
    Main.Zentavel1Click();
    Main.miDealExit->setChecked(true);
    Main.miDealExitClick();
    ASSERT_TRUE(PumpUntil([&] { return !Main.IsGameShown(); }));
    ASSERT_EQ(Pages.back(), qpGameOver);
    EXPECT_EQ(Captions, std::vector<std::string>{caption});
  }
}

// A computer opponent's name is in one language throughout: Russian as it always was, byte for byte,
// or English in every part.
TEST(OpponentIdent, IsInTheInterfacesLanguageThroughout) {
  tApplication app;
  struct tRussianAfter {
    ~tRussianAfter() { UseLanguage("Русский"); }
  } russianAfter;
  const struct {
    const char *name, *english;
  } kinds[] = {{"Рентген", "X-Ray"},
               {"Робот", "Robot"},
               {"Студент", "Student"},
               {"Бакалавр", "Bachelor"},
               {"Магистр", "Master"}};
  ASSERT_EQ(PlayerList().Entries().size(), std::size(kinds));
  for (std::size_t n = 0; n < std::size(kinds); ++n) {
    const auto& k = kinds[n];
    SCOPED_TRACE(k.name);
    ASSERT_EQ(PlayerList().Entries()[n].Name, k.name);
    UseLanguage("Русский");
    EXPECT_EQ(OpponentIdent(k.name), k.name);
    EXPECT_EQ(OpponentIdent(k.name, otMister), std::string("г-н ") + k.name);
    EXPECT_EQ(OpponentIdent(k.name, otMistress), std::string("г-жа ") + k.name);
    UseLanguage("English");
    EXPECT_EQ(OpponentIdent(k.name), k.english);
    EXPECT_EQ(OpponentIdent(k.name, otMister), std::string("Mr ") + k.english);
    EXPECT_EQ(OpponentIdent(k.name, otMistress), std::string("Mrs ") + k.english);
  }
}

// Switched on the title face, the caption, the fixed banners and the table's labels speak the
// language chosen at once, there and back.
TEST_F(GameWindow, TheTitleFaceAndTheTablesPicturesSpeakTheLanguageChosen) {
  struct tRussianAfter {
    ~tRussianAfter() { TLanguager::SetLanguage("Русский"); }
  } russianAfter;
  Main.ShowStartPanel(true);
  struct {
    const char* language;
    const char* caption;
    const char* suffix;
  } cases[] = {{"English", "ZENTAVEL for Windows 2.44 08.03.15", "_ENGLISH"},
               {"Русский", "ЗЕНТАВЕЛЬ для Windows 2.44 08.03.15", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const int index = Main.LangBox->findText(QString::fromUtf8(c.language));
    ASSERT_GE(index, 0);
    Main.LangBox->setCurrentIndex(index);
    emit Main.LangBox->activated(index);
    EXPECT_EQ(Main.windowTitle().toStdString(), c.caption);
    std::vector<std::string> banners;
    for (const QFrame* banner : Main.Banners)
      if (banner->property("Tag").toInt() < 0) {
        const auto* image = banner->findChild<QLabel*>();
        ASSERT_NE(image, nullptr);
        banners.push_back(image->property("Picture").toString().toStdString());
        EXPECT_EQ(LabelPicture(*image), ResourcePicture(banners.back() + c.suffix)) << banners.back();
      }
    EXPECT_EQ(banners, (std::vector<std::string>{"BANNER_VUD", "BANNER_ZEN_RU"}));
    TZenTableForm& table = *Main.Desk->TableView();
    const QImage label = ResourcePicture(std::string("DESKTOPLABEL") + c.suffix);
    for (int n = 0; n < 2; ++n) {
      const QLabel& shown = *table.PicturePanel(n).findChild<QLabel*>();
      EXPECT_EQ(LabelPicture(shown),
                label.scaled(shown.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation))
          << n;
    }
  }
}

TEST_F(GameWindow, DealPlayedByKeyboardEndsTheGameBackOnTheTitleFace) {
  CreateAccount("Клавиатурщик", "");
  Main.FillAccountGrid();
  Main.CurrentUser = "Клавиатурщик";
  Main.FillAccountGrid();
  ASSERT_NE(Main.SelectedAccount(), nullptr);
  EXPECT_EQ(Main.SelectedAccount()->RealName, "Клавиатурщик");
  EXPECT_FALSE(Main.IsGameShown());
  Grab("game_title");
  Main.bGameClick();
  ASSERT_TRUE(Main.IsGameShown());
  EXPECT_EQ(Main.Desk->WestPlayer().Ident, "г-н Робот");
  EXPECT_EQ(Main.Desk->EastPlayer().Ident, "г-жа Робот");
  // Of two opponents of one kind only W's account gathers statistics.
  EXPECT_TRUE(Main.Desk->SeatStatistics[3]);
  EXPECT_FALSE(Main.Desk->SeatStatistics[1]);
  ASSERT_TRUE(PlayDeal()) << "stage " << int(Main.Desk->Stage);
  EXPECT_EQ(Main.Desk->Stage, dsEndOfDeal);
  EXPECT_EQ(Main.Desk->Recorder->PlayedCardCount(), 10);  // every trick played
  Grab("game_deal_end");
  QApplication::processEvents();
  // The sheet shows the deal: some column of some place holds an entry.
  const tPoolSheet sheet = ReadPoolSheet(Main.Desk.get());
  bool written = false;
  for (int place = 1; place <= 3; ++place)
    for (const std::string& column : sheet.Columns[static_cast<std::size_t>(place)])
      written = written || !column.empty();
  EXPECT_TRUE(written);
  EXPECT_EQ(ReadStatRecord(Main.Desk->Accounts[piSouth]->StatKey(), "StatP_2").Head.DealsPlayed, 1);
  // "Закончить пулю этой сдачей" at the end of the deal: the game ends and the person goes back.
  Main.Zentavel1Click();
  Main.miDealExit->setChecked(true);
  Main.miDealExitClick();
  ASSERT_TRUE(PumpUntil([&] { return !Main.IsGameShown(); }));
  ASSERT_FALSE(Pages.empty());
  EXPECT_EQ(Pages.back(), qpGameOver);
  // The end is told, and no one is said to think any more.
  EXPECT_EQ(StatusAtQuery.back(), "   ИГРА ОКОНЧЕНА");
  EXPECT_EQ(Main.StatusText(2), "Конец игры");
  Grab("game_over_title");
  EXPECT_TRUE(Main.StartNBP->isVisible());
  EXPECT_FALSE(Main.SelectedAccount()->HasSavedPool());
}

// TableFlags come from outside, from a stored settings record or a conventions file; a place's own
// options among them (0x80, the live opponent's row, once divided by zero where the score sheet is
// drawn) never reach the table, which draws its sheet at the end of the deal.
TEST_F(GameWindow, TableFlagsFromOutsideKeepOnlyTheTableWideOptions) {
  constexpr std::int64_t tableWide = mtSpaces | mtRedBlack | mtFixed | mtGradient | mtIncr;
  LogIn("Флажков");
  SettingsRecord stored = DefaultSettingsRecord();
  stored[13] = 0x82;  // TableFlags 0xFF82 with the high byte
  stored[19] = 0xFF;
  CipherReg().WriteCipherData(Main.SelectedAccount()->AccountKey(), "Conv0",
                              std::span<const std::uint8_t>(stored));
  Main.bGameClick();
  ASSERT_TRUE(Main.IsGameShown());
  EXPECT_EQ(GetSetting(*Main.Desk, "TableFlags"), 0xFF82 & tableWide);
  EXPECT_EQ(Main.Desk->TableView()->TableFlags(), 0xFF82 & tableWide);
  Main.Desk->SetSetting("TableFlags", 0x80);
  EXPECT_EQ(GetSetting(*Main.Desk, "TableFlags"), 0);
  ASSERT_TRUE(PlayDeal());
  QApplication::processEvents();
  Grab("game_table_flags");
  EXPECT_EQ(Main.Desk->Stage, dsEndOfDeal);
}

TEST_F(GameWindow, PostponedPoolIsResumedWithoutTheConventions) {
  LogIn("Откладывающий");
  Main.bGameClick();
  ASSERT_TRUE(Main.IsGameShown());
  ASSERT_TRUE(PumpUntil([&] { return Main.Desk->WaitState() != wNone; }));
  Main.PostponeGame();
  EXPECT_FALSE(Main.IsGameShown());
  TZenUser* account = Main.SelectedAccount();
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->RealName, "Откладывающий");
  EXPECT_TRUE(account->HasSavedPool());
  EXPECT_EQ(Main.bGame->text().toStdString(), "Доиграть пулю");
  int modals = 0;
  Person.OnModal = [&](QDialog&) { return ++modals, int(mrCancel); };
  const auto itemCounts = [&] {
    std::vector<qsizetype> counts;
    for (QMenu* submenu : {Main.miSharpness, Main.miGameHistory, Main.miJumpBid, Main.miBelieving,
                           Main.miBeep, Main.miAutoWhist})
      counts.push_back(submenu->actions().size());
    return counts;
  };
  const std::vector<qsizetype> firstStart = itemCounts();
  Main.bGameClick();
  EXPECT_TRUE(Main.IsGameShown());
  EXPECT_EQ(modals, 0);
  EXPECT_EQ(itemCounts(), firstStart);  // the option submenus rebuilt, one item per entry still
}

// Damaged settings lose the settings and not the pool: the title face offers it, and opening it
// says what became of the settings and goes on with the pool.
TEST_F(GameWindow, APostponedPoolOutlivesDamagedSettings) {
  LogIn("Невезучий");
  Main.bGameClick();
  ASSERT_TRUE(Main.IsGameShown());
  ASSERT_TRUE(PumpUntil([&] { return Main.Desk->WaitState() != wNone; }));
  std::string dealRecord;
  Main.Desk->Recorder->SaveToStream(dealRecord);
  Main.PostponeGame();
  TZenUser* account = Main.SelectedAccount();
  ASSERT_NE(account, nullptr);
  tRegistry& store = CipherReg().Store();
  const std::string key = std::string(tCipherReg::ProgramKey) + account->AccountKey();
  std::string stored = store.ReadValue(key, "Conv0").value().Data;
  stored[5] ^= 1;  // the check word fails
  store.WriteBinary(key, "Conv0", stored);
  LoadAccounts();
  Main.FillAccountGrid();
  ASSERT_EQ(Main.SelectedAccount()->RealName, "Невезучий");
  EXPECT_EQ(Main.bGame->text().toStdString(), "Доиграть пулю");

  int modals = 0;
  Person.OnModal = [&](QDialog&) { return ++modals, int(mrCancel); };
  Person.Asked.clear();
  Main.bGameClick();
  EXPECT_TRUE(Main.IsGameShown());
  EXPECT_EQ(modals, 0);  // no conventions dialog: the pool goes on
  EXPECT_EQ(Person.Asked,
            (std::vector<std::string>{
                "Настройки игрока Невезучий были повреждены и заменены настройками по умолчанию."}));
  std::string resumed;
  Main.Desk->Recorder->SaveToStream(resumed);
  EXPECT_EQ(resumed, dealRecord);
}

// A postponed pool that cannot be written is told when it is postponed, and told lost at the close.
TEST_F(GameWindow, APostponedPoolThatCannotBeWrittenIsTold) {
  LogIn("Неудачник");
  Main.bGameClick();
  ASSERT_TRUE(Main.IsGameShown());
  ASSERT_TRUE(PumpUntil([&] { return Main.Desk->WaitState() != wNone; }));
  const std::filesystem::path file = CipherReg().Store().File(), lock = file.string() + ".lock";
  std::filesystem::remove(lock);
  std::filesystem::create_directory(lock);  // no lock can be had
  Person.Asked.clear();
  Main.PostponeGame();
  EXPECT_FALSE(Main.IsGameShown());
  const std::string head = "Не удалось записать файл реестра " + file.string() + " (файл блокировки " +
                           lock.string() + " не открывается: это папка, а не файл).\r\n";
  EXPECT_EQ(Person.Asked, std::vector<std::string>{head + "Изменения будут записаны при следующей попытке."});
  Person.Asked.clear();
  Main.close();
  EXPECT_EQ(Person.Asked,
            std::vector<std::string>{head + "Последние изменения, в том числе отложенная пуля, потеряны."});
  std::filesystem::remove(lock);
}

// A store damaged before the start is told as the title face opens, and the game goes on.
class DamagedStoreWindow : public GameWindow {
 protected:
  void SetUp() override {
    File = CipherReg().Store().File();
    std::ofstream(File) << "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n\"Language\"=\"Русский\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User1]\n\"Real Name\"=\"Вера\"\n";
    CipherReg().UseStore(std::make_unique<tRegistry>(File));
    GameWindow::SetUp();
  }
  std::filesystem::path File;
};

TEST_F(DamagedStoreWindow, IsToldAtTheStartAndTheGameGoesOn) {
  ASSERT_EQ(Person.Asked.size(), 1u);
  EXPECT_TRUE(
      Person.Asked[0].starts_with("Файл реестра " + File.string() + " повреждён.\r\nОн сохранён под именем "))
      << Person.Asked[0];
  EXPECT_TRUE(Person.Asked[0].ends_with("Прочитано всё, кроме:\r\nзначение «Language» программы"))
      << Person.Asked[0];
  EXPECT_NE(FindAccountByName("Вера"), nullptr);  // what parsed was read
  LogIn("Анна");
  Main.bGameClick();
  EXPECT_TRUE(Main.IsGameShown());
  Main.PostponeGame();
}

// A key line made a comment loses that account alone, and the start says whose records are lost.
class DamagedKeyLineWindow : public GameWindow {
 protected:
  void SetUp() override {
    const std::filesystem::path file = CipherReg().Store().File();
    std::ofstream(file)
        << "REGEDIT4\n; a whole store ends with the line \"; end of the store\"\n\n"
           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User1]\n\"Real Name\"=\"Вера\"\n\n"
           ";[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User2]\n\"Real Name\"=\"Глеб\"\n\n"
           "; end of the store\n";
    CipherReg().UseStore(std::make_unique<tRegistry>(file));
    GameWindow::SetUp();
  }
};

TEST_F(DamagedKeyLineWindow, LosesThatAccountAloneAndSaysWhose) {
  ASSERT_EQ(Person.Asked.size(), 1u);
  EXPECT_TRUE(Person.Asked[0].ends_with("Прочитано всё, кроме:\r\nвсе записи игрока Глеб (имя)"))
      << Person.Asked[0];
  EXPECT_NE(FindAccountByName("Вера"), nullptr);
  EXPECT_EQ(FindAccountByName("Глеб"), nullptr);
}

// A pool postponed in the auction comes back in the person's own table and bid styles, whatever
// the desk showed before (a fresh program's desk has others).
TEST_F(GameWindow, APoolPostponedInTheAuctionResumesInThePersonsStyles) {
  LogIn("Стильный");
  Person.OnModal = [this](QDialog& form) {
    if (form.objectName() == "ZentavelConventions") {
      RobotConventions(*Main.Desk);
      Main.Desk->SetTableStyle(0);
      Main.Desk->SetBidStyle(3);
    }
    return int(mrOk);
  };
  Main.bGameClick();
  TZenCardDesk& desk = *Main.Desk;
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() != wNone; }));
  ASSERT_EQ(desk.Stage, dsAuction);
  Main.PostponeGame();
  desk.Accounts = {};  // as a fresh program's desk, whose styles are the first ones
  desk.SetTableStyle(1);
  desk.SetBidStyle(1);
  Main.bGameClick();
  ASSERT_TRUE(Main.IsGameShown());
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() != wNone; }));
  EXPECT_EQ(desk.Stage, dsAuction);
  EXPECT_EQ(desk.TableStyle, 0);
  EXPECT_EQ(desk.BidStyle, 3);
  EXPECT_STREQ(desk.TableView()->metaObject()->className(), "TZenTovrTable");
  ASSERT_NE(desk.BidWindow(), nullptr);
  EXPECT_EQ(desk.BidWindow()->objectName(), "ZenOldDosBid");
  Main.PostponeGame();
}

TEST_F(GameWindow, FailedStartGoesBackToAUsableTitleFace) {
  LogIn("Неудачник");
  ExpandMenuEntry() = [](QMenuBar&, TZenCardDesk&) -> bool { throw tMessageError("Сбой библиотеки"); };
  Main.bGameClick();
  ExpandMenuEntry() = nullptr;
  ASSERT_FALSE(Person.Asked.empty());
  EXPECT_EQ(Person.Asked.back(), "Сбой библиотеки");
  EXPECT_FALSE(Main.IsGameShown());
  EXPECT_TRUE(Main.StartNBP->isVisible());
  EXPECT_TRUE(Main.bGame->isEnabled());
  EXPECT_TRUE(Main.Desk->IsStopped());
}

TEST_F(GameWindow, CancelledConventionsLeaveTheTitleFaceUsable) {
  LogIn("Передумавший");
  Person.OnModal = [](QDialog&) { return int(mrCancel); };
  Main.bGameClick();
  EXPECT_FALSE(Main.IsGameShown());
  EXPECT_TRUE(Main.bGame->isEnabled());
}

TEST_F(GameWindow, ReplayedPlayRunsToItsEndOnceAndThePoolGoesOn) {
  LogIn("Аналитик");
  Main.bGameClick();
  ASSERT_TRUE(PlayDeal());
  TZenCardDesk& desk = *Main.Desk;
  std::array<int, 4> tricks{};
  for (int n = 1; n <= 3; ++n) tricks[static_cast<std::size_t>(n)] = desk.Player(n).TricksCounted();
  const int started = ReadStatRecord(desk.Accounts[piSouth]->StatKey(), "StatP_2").Head.DealsPlayed;
  Main.mRePlayClick();
  ASSERT_TRUE(desk.IsAnalysis());
  EXPECT_TRUE(Main.AnalyzePanel->isVisible());
  Main.mAutoPlayClick();
  Main.mAutoPlayClick();  // a second click starts no second playout
  ASSERT_TRUE(PumpUntil([&] { return desk.Stage == dsEndOfDeal && !Main.tPause->isEnabled(); }));
  // The recorded deal comes back card by card, and a replay counts no statistics.
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(desk.Player(n).TricksCounted(), tricks[static_cast<std::size_t>(n)]) << n;
  QApplication::processEvents();
  EXPECT_EQ(ReadStatRecord(desk.Accounts[piSouth]->StatKey(), "StatP_2").Head.DealsPlayed, started);
  // "Оптимум  W  E  S" and "Достижимо  W  E  S": each place's ident and tricks, two blanks apart.
  const QRegularExpression optimum("^Оптимум  [^:]+:\\d+  [^:]+:\\d+  [^:]+:\\d+$");
  const QRegularExpression reachable("^Достижимо  [^:]+:\\d+  [^:]+:\\d+  [^:]+:\\d+$");
  EXPECT_TRUE(optimum.match(Main.PS[1]->text()).hasMatch()) << Main.PS[1]->text().toStdString();
  EXPECT_TRUE(reachable.match(Main.PS[0]->text()).hasMatch()) << Main.PS[0]->text().toStdString();
  Main.mEndAnalyzeClick(true);
  EXPECT_FALSE(desk.IsAnalysis());
  EXPECT_FALSE(Main.AnalyzePanel->isVisible());
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() == wPost; }));
  Key(Qt::Key_Space);
  ASSERT_TRUE(PumpUntil([&] { return desk.DealCount == 2 && desk.WaitState() != wNone; }));
}

// The pool's statistics are titled by the pool, the account's by nothing but their tabs: the
// pool's title is not left to the account's.
TEST_F(GameWindow, TheStatisticsOfThePoolAreTitledByThePool) {
  LogIn("Игорь");
  Main.bGameClick();
  ASSERT_TRUE(PumpUntil([&] { return Main.Desk->WaitState() != wNone; }));
  std::vector<std::string> titles;
  Person.OnModal = [&](QDialog& form) {
    titles.push_back(form.windowTitle().toStdString());
    form.grab().save(QString(ZEN_TEST_BINARY_DIR "/statistics_%1.png").arg(titles.size()), "PNG");
    return int(mrOk);
  };
  Main.miPoolStatClick();
  Main.PostponeGame();
  Main.bStatClick();
  EXPECT_EQ(titles, (std::vector<std::string>{"СТАТИСТИКА: Текущая пуля Игорь Рейтинг=???",
                                              "СТАТИСТИКА:  Коллективная пулька Рейтинг=???"}));
}

TEST_F(GameWindow, DealPlayedByMouseTakesTheTableClicksOnly) {
  LogIn("Мышиный");
  Main.bGameClick();
  ASSERT_TRUE(Main.IsGameShown());
  TZenCardDesk& desk = *Main.Desk;
  ASSERT_TRUE(PlayDeal(true));
  EXPECT_EQ(desk.Recorder->PlayedCardCount(), 10);
  // A click on the status bar, below the table, does not go on; one on the table does.
  Press(*Main.BottomTB, QPoint(100, 5));
  QApplication::processEvents();
  EXPECT_EQ(desk.WaitState(), wPost);
  // A click while a card is highlighted is the card's own, not the table's.
  desk.SetHighlightedCard(desk.Cards[CardByName("sA")].get());
  QMouseEvent onCard(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(Main.TableP->mapToGlobal(QPoint(5, 5))),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Main.TableP, &onCard);  // no move: the pointer stays on the card
  QApplication::processEvents();
  EXPECT_EQ(desk.WaitState(), wPost);
  desk.SetHighlightedCard(nullptr);
  Press(*Main.TableP, QPoint(5, 5));
  ASSERT_TRUE(PumpUntil([&] { return desk.DealCount == 2; }));
}

// A fixed tournament of one round installed before the window starts: three deals, one from each seat.
class TournamentWindow : public GameWindow {
 protected:
  void SetUp() override {
    tTourFile file;
    file.Title = "Кубок|2026";
    file.Rules = DefaultRulesRecord(0, gySochi);
    file.Rules[0] = gySochi;
    file.Rules[1] = RobotKind;
    file.Rules[2] = RobotKind;
    file.Rules[3] = RulesFlags;
    std::array<std::uint32_t, 15> round{};
    for (int seat = 0; seat < 3; ++seat) round[static_cast<std::size_t>(5 * seat)] = 1;
    if (Rounds < 0)
      file.RoundsCount = Rounds;
    else
      file.Rounds = {round};
    file.Conditions = std::string("Rules");
    std::string stored = PlainTourBytes(file);
    ScrambleBytes(stored, TournamentFileKey);
    Path = std::filesystem::temp_directory_path() / ("zen-game-tour-" + std::to_string(::getpid()) + ".ztr");
    std::ofstream(Path, std::ios::binary) << stored;
    CipherReg().WriteText("Tournaments", "Кубок", Path.string());
    GameWindow::SetUp();
  }
  void TearDown() override {
    CipherReg().RemoveValue("Tournaments", "Кубок");
    std::filesystem::remove(Path);
  }
  // Starts the tournament and plays its three deals, each but the last let go on with a key.
  bool PlayTheThreeDeals() {
    Main.bTournamentClick();
    if (!Main.IsGameShown()) return false;
    for (int deal = 1; deal <= 3; ++deal) {
      if (!PlayDeal()) return false;
      if (deal < 3) Key(Qt::Key_Space);
    }
    return true;
  }
  std::filesystem::path Path;
  std::uint8_t RulesFlags = 0;
  int Rounds = 1;  // -n: n generated deals
};

TEST_F(TournamentWindow, StartsFromTheTitleFaceWithTheTournamentsRules) {
  LogIn("Турнирный");
  ASSERT_EQ(Main.TourPopup->actions().size(), 1);
  Person.OnModal = [](QDialog&) { return int(mrOk); };  // the personal card
  Main.bTournamentClick();
  ASSERT_TRUE(Main.IsGameShown());
  TZenCardDesk& desk = *Main.Desk;
  EXPECT_EQ(desk.GameKind, gkTournamentFixed);
  EXPECT_EQ(desk.GameLimit, 3);
  EXPECT_FALSE(Main.itAnalyze->menuAction()->isVisible());
  EXPECT_EQ(Main.Zentavel1->title().toStdString(), "Турнир");
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() != wNone; }));
  EXPECT_EQ(desk.GameHistory, ghAll);  // every deal of a tournament goes to the log
  EXPECT_EQ(Main.windowTitle().toStdString(), "турнир \"Кубок\" сдача 1 из 3");
  EXPECT_EQ(CipherReg().ReadText("", "Last Tour", ""), "Кубок");
  Main.PostponeGame();
  EXPECT_FALSE(Main.IsGameShown());
}

// A tournament logs into a log of its own, named after the personal card. Postponing it leaves the
// account's "Log File" as it was: an ordinary pool in between logs where the account logs, and the
// tournament resumed goes on in its own log.
TEST_F(TournamentWindow, APostponedTournamentKeepsItsLogApartFromTheAccounts) {
  const tDataHome data;
  LogIn("Протокольный");
  ASSERT_NE(Main.SelectedAccount(), nullptr);
  const std::string key = Main.SelectedAccount()->AccountKey();
  const std::filesystem::path own = LogFolder() / "своя.rtf";
  CipherReg().WriteText(key, "Log File", own.string());
  const auto size = [](const std::filesystem::path& path) {
    std::error_code missing;
    const std::uintmax_t bytes = std::filesystem::file_size(path, missing);
    return missing ? 0 : bytes;
  };
  TZenCardDesk& desk = *Main.Desk;
  // Played to its end and the next deal begun, so that the game is postponed mid-pool.
  const auto playDeal = [&] {
    if (!PlayDeal()) return false;
    const int deal = desk.DealCount;
    Key(Qt::Key_Space);
    return PumpUntil([&] { return desk.DealCount == deal + 1 && desk.WaitState() != wNone; });
  };
  const auto tournament = [&] {
    Person.OnModal = [](QDialog&) { return int(mrOk); };  // the personal card
    Main.bTournamentClick();
    return Main.IsGameShown() && PumpUntil([&] { return desk.WaitState() != wNone; });
  };

  ASSERT_TRUE(tournament());
  ASSERT_NE(Main.TourUser, nullptr);
  const std::filesystem::path tour = LogFolder() / (Main.TourUser->LogFileName() + ".RTF");
  ASSERT_TRUE(playDeal());
  const std::uintmax_t tourLogged = size(tour);
  EXPECT_GT(tourLogged, 0u);
  const int resumedDeal = desk.DealCount;
  Main.PostponeGame();
  EXPECT_EQ(CipherReg().ReadText(key, "Log File", ""), own.string());

  Person.OnModal = [this](QDialog& form) {
    if (form.objectName() == "ZentavelConventions") Main.Desk->GameHistory = ghAll;
    return AnswerModal(form);
  };
  Main.bGameClick();
  ASSERT_TRUE(Main.IsGameShown());
  EXPECT_EQ(desk.GameKind, gkPoolLimit);
  EXPECT_EQ(LogFolder() / CurrentLogFile, own);  // a bare name lives in the log folder
  ASSERT_TRUE(playDeal());
  const std::uintmax_t ownLogged = size(own);
  EXPECT_GT(ownLogged, 0u);
  EXPECT_EQ(size(tour), tourLogged);
  Main.PostponeGame();
  EXPECT_EQ(CipherReg().ReadText(key, "Log File", ""), own.string());

  ASSERT_TRUE(tournament());
  EXPECT_EQ(desk.DealCount, resumedDeal);
  EXPECT_EQ(LogFolder() / CurrentLogFile, tour);
  ASSERT_TRUE(playDeal());
  EXPECT_GT(size(tour), tourLogged);
  EXPECT_EQ(size(own), ownLogged);
  Main.PostponeGame();
  EXPECT_EQ(CipherReg().ReadText(key, "Log File", ""), own.string());
}

// Mid-game the card's "Висты" is the game's total of S ("Итого"), not the result of the deal just
// played, and the control code is made from that figure.
TEST_F(TournamentWindow, TheResultsCardShowsTheTotalOfTheGame) {
  LogIn("Итоговый");
  Person.OnModal = [](QDialog&) { return int(mrOk); };  // the personal card
  Main.bTournamentClick();
  ASSERT_TRUE(Main.IsGameShown());
  TZenCardDesk& desk = *Main.Desk;
  ASSERT_TRUE(PlayDeal());
  desk.SouthPlayer().AddScore(1, 10);  // ten on S's mountain: the total parts from the deal's result
  const int total = desk.SouthPlace().ScoreValue(skGameResult);
  ASSERT_NE(total, desk.SouthPlace().ScoreValue(skDealResult));
  std::string whist, code, names;
  Person.OnModal = [&](QDialog& form) {
    auto& card = dynamic_cast<TZentavelTourResult&>(form);
    whist = card.Whist->text().toStdString();
    code = card.Code->text().toStdString();
    names =
        (card.Name0->text() + " " + card.Name1->text() + " " + card.Name2->text() + "|" + card.Date->text())
            .toStdString();
    return int(mrCancel);
  };
  Main.bEndTourClick();
  EXPECT_EQ(whist, std::to_string(total));
  const std::string control = "Кубок|" + names + "|" + std::to_string(desk.DealCount) + "/3|" +
                              std::to_string(total) + "|" + std::to_string(desk.TournamentPoints);
  EXPECT_EQ(code, std::to_string(TextCheckCode(
                      control, static_cast<std::int32_t>(InstalledTournaments()[0]->ResultCheckCode()))));
  EXPECT_TRUE(Main.IsGameShown());  // Cancel while the game runs: it goes on
  Main.PostponeGame();
}

// A fresh home whose store holds only what the build's folder registers with its own template, as
// the importer run there leaves it: every file it names is there, and "Турнир" starts the tournament
// that comes with the program.
class ShippedTournament : public GameWindow {
 protected:
  void SetUp() override {
    const std::optional<std::string> shipped = ReadFileBytes(ZEN_PROGRAM_FOLDER "zen.reg");
    ASSERT_TRUE(shipped);
    const std::string text = RewriteTemplate(*shipped, ZEN_PROGRAM_FOLDER);
    std::string error;
    ASSERT_TRUE(CipherReg().Store().Import(text, error)) << error;
    const QRegularExpression path(
        QString("\"(%1[^\"]*)\"").arg(QRegularExpression::escape(ZEN_PROGRAM_FOLDER)));
    for (auto match = path.globalMatch(QString::fromStdString(text)); match.hasNext();) {
      const std::string file = match.next().captured(1).toStdString();
      EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
    GameWindow::SetUp();
  }
};

TEST_F(ShippedTournament, TheTournamentButtonStartsTheOneThatComesWithTheProgram) {
  LogIn("Новичок");
  ASSERT_EQ(Main.TourPopup->actions().size(), 1);
  Person.OnModal = [](QDialog&) { return int(mrOk); };  // the personal card
  Main.bTournamentClick();
  EXPECT_TRUE(Person.Asked.empty());  // not "Инсталлированные турниры не обнаружены"
  ASSERT_TRUE(Main.IsGameShown());
  TZenCardDesk& desk = *Main.Desk;
  EXPECT_EQ(desk.GameKind, gkTournamentFixed);
  EXPECT_EQ(desk.GameLimit, 24);  // eight deals from each of the three seats
  EXPECT_EQ(desk.GameStyle, gySochi);
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() != wNone; }));
  EXPECT_EQ(Main.windowTitle().toStdString(), "турнир \"Учебный турнир\" сдача 1 из 24");
  EXPECT_EQ(desk.WestPlayer().Ident, "Бакалавр");
  EXPECT_EQ(desk.EastPlayer().Ident, "Студент");
  Main.PostponeGame();
}

// At the end of the tournament the results card is closed without a choice: the game stays at its
// end, and the message panel tells it, not that someone thinks.
TEST_F(TournamentWindow, TheEndStaysToldWhenTheResultsCardIsClosed) {
  LogIn("Финишер");
  std::vector<std::string> statusAtCard;
  Person.OnModal = [&](QDialog& form) {
    if (form.objectName() != "ZentavelTourResult") return int(mrOk);  // the personal card
    statusAtCard.push_back(Main.StatusText(3));
    return int(mrCancel);
  };
  TZenCardDesk& desk = *Main.Desk;
  ASSERT_TRUE(PlayTheThreeDeals());
  Key(Qt::Key_Space);
  ASSERT_TRUE(PumpUntil([&] { return !statusAtCard.empty(); }));
  EXPECT_EQ(statusAtCard, std::vector<std::string>{"   ТУРНИР ЗАВЕРШЕН"});
  PumpUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(desk.Stage, dsEndOfGame);
  EXPECT_EQ(Main.StatusText(2), "Конец игры");
  EXPECT_EQ(Main.StatusText(3), "   ТУРНИР ЗАВЕРШЕН");
  Main.PostponeGame();
}

// The status bar at the end of the tournament tells the all-pass round the last deal was played
// in, not the one that a next deal would have had: after the last deal the next round is made to
// differ from it, as an all-pass would make it.
TEST_F(TournamentWindow, TheEndTellsTheRoundOfTheLastDeal) {
  LogIn("Круговой");
  Person.OnModal = [](QDialog& form) {
    return int(form.objectName() == "ZentavelTourResult" ? mrCancel : mrOk);
  };
  TZenCardDesk& desk = *Main.Desk;
  ASSERT_TRUE(PlayTheThreeDeals());
  const std::string lastRound = Main.StatusText(1);
  desk.PendingRaspasCount = desk.RaspasCount + 1;
  Key(Qt::Key_Space);
  ASSERT_TRUE(PumpUntil([&] { return desk.Stage == dsEndOfGame; }));
  EXPECT_EQ(Main.StatusText(1), lastRound);
  Main.PostponeGame();
}

// A tournament whose file forbids postponing (option 1): the close and "Выход" both ask on the
// "TourExit" page, and an answer other than leaving keeps the game.
class TournamentWithoutPostponing : public TournamentWindow {
 protected:
  TournamentWithoutPostponing() { RulesFlags = 1 << 4; }
};

TEST_F(TournamentWithoutPostponing, ClosingAndExitAskOnTheTourExitPage) {
  LogIn("Стойкий");
  Person.OnModal = [this](QDialog& form) {
    if (auto* query = qobject_cast<TZentavelQuery*>(&form)) {
      Pages.push_back(query->Notebook->currentIndex());
      query->Result = 2;  // stay
    }
    return int(mrOk);  // the personal card too
  };
  Main.bTournamentClick();
  ASSERT_TRUE(Main.IsGameShown());
  ASSERT_TRUE(PumpUntil([&] { return Main.Desk->WaitState() != wNone; }));
  Main.close();
  Main.miExitClick();
  EXPECT_EQ(Pages, (std::vector<int>{qpTourExit, qpTourExit}));
  EXPECT_TRUE(Main.isVisible());
  EXPECT_TRUE(Main.IsGameShown());
  Main.PostponeGame();
}

// A tournament of generated deals: the wait panel stands while two or fewer deals are ready.
class GeneratedTournamentWindow : public TournamentWindow {
 protected:
  GeneratedTournamentWindow() { Rounds = -6; }
};

TEST_F(GeneratedTournamentWindow, StartsOnceMoreThanTwoDealsAreReady) {
  LogIn("Ждущий");
  Person.OnModal = [](QDialog&) { return int(mrOk); };  // the personal card
  Main.bTournamentClick();
  EXPECT_EQ(Main.Desk->GameKind, gkTournamentGenerated);
  EXPECT_FALSE(Main.IsGameShown());
  EXPECT_TRUE(Main.WaitPanel->isVisible());
  // "  generated/ready" while it waits: never more than two ready.
  int mostReadyWaited = -1;
  ASSERT_TRUE(PumpUntil([&] {
    if (!Main.IsGameShown() && Main.WaitPanel->isVisible()) {
      const QString info = Main.eInfo->text();
      mostReadyWaited = std::max(mostReadyWaited, info.mid(info.indexOf('/') + 1).toInt());
    }
    return Main.IsGameShown();
  })) << Main.eInfo->text().toStdString();
  EXPECT_FALSE(Main.WaitPanel->isVisible());
  EXPECT_GE(mostReadyWaited, 0);
  EXPECT_LE(mostReadyWaited, 2);
  ASSERT_TRUE(PumpUntil([&] { return Main.Desk->WaitState() != wNone; }));
  Main.PostponeGame();
}

// Two tournaments of fixed deals installed side by side: "Кубок" of one round, "Приз" of two, the
// aces of the first dressed in its own faces (slots 4..7: plain red, green, blue and yellow).
class TwoTournaments : public GameWindow {
 protected:
  static constexpr QRgb AceColours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};

  void SetUp() override {
    Install("Кубок", 1, true);
    Install("Приз", 2, false);
    GameWindow::SetUp();
  }
  void TearDown() override {
    for (const auto& [name, path] : Files) {
      CipherReg().RemoveValue("Tournaments", name);
      std::filesystem::remove(path);
    }
  }
  void Install(const std::string& name, int rounds, bool aces, const std::string& stem = "zen-two-tours-") {
    tTourFile file = RobotTournament(name, rounds);
    file.Rules[0] = gySochi;
    for (int suit = 0; aces && suit < 4; ++suit) {
      QImage face(8, 8, QImage::Format_RGB32);
      face.fill(AceColours[suit]);
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      face.save(&buffer, "PNG");
      file.Slots[static_cast<std::size_t>(4 + suit)] = SlotOf(pkBitmap, bytes.toStdString());
    }
    std::string stored = PlainTourBytes(file);
    ScrambleBytes(stored, TournamentFileKey);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        (stem + std::to_string(::getpid()) + "-" + std::to_string(Files.size()) + ".ztr");
    std::ofstream(path, std::ios::binary) << stored;
    CipherReg().WriteText("Tournaments", name, path.string());
    Files.emplace_back(name, path);
  }
  int IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < InstalledTournaments().size(); ++i)
      if (InstalledTournaments()[i]->Name == name) return static_cast<int>(i);
    return -1;
  }
  // The tournament chosen on the title face, its personal card confirmed, until the person's word.
  bool Play(const std::string& name) {
    Person.OnModal = [](QDialog&) { return int(mrOk); };
    Main.SelectTournament(IndexOf(name));
    return Main.IsGameShown() && PumpUntil([&] { return Main.Desk->WaitState() != wNone; });
  }
  std::string Caption() const { return Main.windowTitle().toStdString(); }

  std::vector<std::pair<std::string, std::filesystem::path>> Files;
};

TEST_F(TwoTournaments, EachKeepsItsOwnLimitProgressAndSavedGame) {
  LogIn("Двукратный");
  ASSERT_GE(IndexOf("Кубок"), 0);
  ASSERT_GE(IndexOf("Приз"), 0);
  TZenCardDesk& desk = *Main.Desk;

  ASSERT_TRUE(Play("Кубок"));
  EXPECT_EQ(desk.GameLimit, 3);
  const std::string cupKey = desk.Accounts[piSouth]->StatKey();
  const int first = desk.DealCount;  // the number of the deal on the table
  ASSERT_TRUE(PlayDeal());
  Key(Qt::Key_Space);
  ASSERT_TRUE(PumpUntil([&] { return desk.DealCount == first + 1 && desk.WaitState() != wNone; }));
  EXPECT_EQ(Caption(), "турнир \"Кубок\" сдача 2 из 3");
  Main.PostponeGame();
  ASSERT_FALSE(Main.IsGameShown());
  const std::optional<std::string> cupPool = ReadScrambledValue(cupKey, "State");
  ASSERT_TRUE(cupPool.has_value());

  // The second starts from its own beginning under its own limit and key.
  ASSERT_TRUE(Play("Приз"));
  EXPECT_EQ(desk.GameLimit, 6);
  EXPECT_EQ(desk.DealCount, first);
  const std::string prizeKey = desk.Accounts[piSouth]->StatKey();
  EXPECT_NE(prizeKey, cupKey);
  EXPECT_EQ(Caption(), "турнир \"Приз\" сдача 1 из 6");
  Main.PostponeGame();
  EXPECT_EQ(ReadScrambledValue(cupKey, "State"), cupPool);
  EXPECT_TRUE(CipherReg().HasValue(prizeKey, "State"));

  // The first resumes where it was left.
  ASSERT_TRUE(Play("Кубок"));
  EXPECT_EQ(desk.GameLimit, 3);
  EXPECT_EQ(desk.DealCount, first + 1);
  EXPECT_EQ(desk.Accounts[piSouth]->StatKey(), cupKey);
  EXPECT_EQ(Caption(), "турнир \"Кубок\" сдача 2 из 3");
  Main.PostponeGame();
}

// A tournament whose file went away after the start is told by its path as it stands: a "%" or a
// "|" in it is part of the name, not of a message template.
class AVanishedTournament : public TwoTournaments {
 protected:
  void SetUp() override {
    Install("Исчезнувший", 1, false, "zen-50%|half-");
    GameWindow::SetUp();
  }
};

TEST_F(AVanishedTournament, IsToldByItsWholePath) {
  LogIn("Искатель");
  const int index = IndexOf("Исчезнувший");
  ASSERT_GE(index, 0);
  const std::filesystem::path path = Files.back().second;
  std::filesystem::remove(path);
  Person.Asked.clear();
  Main.SelectTournament(index);
  EXPECT_FALSE(Main.IsGameShown());
  ASSERT_EQ(Person.Asked.size(), 1u);
  EXPECT_EQ(Person.Asked[0].rfind(path.string() + ": ", 0), 0u) << Person.Asked[0];
}

// The aces wear the tournament's faces stretched over their own, outlined; the other cards and a
// later game outside the tournament keep the pack's.
TEST_F(TwoTournaments, TheDecorDressesTheAcesOnly) {
  const int cup = IndexOf("Кубок");
  ASSERT_GE(cup, 0);
  TTournament& tournament = *InstalledTournaments()[static_cast<std::size_t>(cup)];
  ASSERT_TRUE(tournament.LoadComplete());
  const auto face = [&](int code) -> const QImage& {
    return static_cast<TZenCard&>(*Main.Desk->Cards[code]).Face;
  };
  const auto centre = [&](int code) { return face(code).pixel(face(code).rect().center()); };
  Main.ApplyTournamentDecor(&tournament);
  for (int suit = 0; suit < 4; ++suit) {
    const int ace = suit * 8 + 7;
    ASSERT_FALSE(face(ace).isNull()) << ace;
    EXPECT_EQ(centre(ace), AceColours[suit]) << ace;
    EXPECT_EQ(face(ace).pixel(0, face(ace).height() / 2), 0xFF000000u) << ace;  // the outline
    EXPECT_NE(centre(ace - 1), AceColours[suit]) << ace - 1;
  }
  Main.ApplyTournamentDecor(nullptr);
  for (int suit = 0; suit < 4; ++suit) EXPECT_NE(centre(suit * 8 + 7), AceColours[suit]) << suit;
}

TEST_F(GameWindow, TheSplashStandsWhileTheGameIsSetUp) {
  LogIn("Заставочный");
  struct tSplashWatch : QObject {
    bool Shown = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show && watched->objectName() == "ZentavelAbout") Shown = true;
      return false;
    }
  } watch;
  qApp->installEventFilter(&watch);
  Main.bGameClick();
  qApp->removeEventFilter(&watch);
  ASSERT_TRUE(Main.IsGameShown());
  EXPECT_TRUE(watch.Shown);
  const QWidget* splash = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == "ZentavelAbout") splash = window;
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(splash->isVisible());
  EXPECT_TRUE(Main.isVisible());
  Main.PostponeGame();
}

TEST_F(GameWindow, TakeBackAtTheEndEntersAnalysisInThePlay) {
  LogIn("Возвращающий");
  Main.bGameClick();
  ASSERT_TRUE(PlayDeal());
  TZenCardDesk& desk = *Main.Desk;
  const int played = desk.Recorder->Position;
  Main.mUndoClick();
  EXPECT_TRUE(desk.IsAnalysis());
  EXPECT_EQ(desk.Stage, dsPlay);
  EXPECT_LT(desk.Recorder->Position, played);
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() != wNone; }));
  // Inside analysis each take-back returns one card to its owner, who is to move again; the cards
  // of the open trick are no entries of the record, which goes back only once a trick is reopened.
  const auto inHands = [&] {
    return desk.EastPlace().CardCount() + desk.SouthPlace().CardCount() + desk.WestPlace().CardCount();
  };
  const int opened = desk.Recorder->Position;
  for (int taken = 1; taken <= 3; ++taken) {
    const int held = inHands();
    Main.mUndoClick();
    ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() != wNone; }));
    EXPECT_EQ(desk.Stage, dsPlay) << taken;
    EXPECT_EQ(inHands(), held + 1) << taken;
  }
  EXPECT_LT(desk.Recorder->Position, opened);  // the open trick held two cards at most
  Main.mEndAnalyzeClick(true);
  EXPECT_EQ(desk.Stage, dsEndOfDeal);  // the deal as it was played comes back
  EXPECT_EQ(desk.Recorder->Position, played);
}

TEST_F(GameWindow, HintInTheAuctionChoosesInTheBidWindow) {
  LogIn("Спрашивающий");
  Main.bGameClick();
  TZenCardDesk& desk = *Main.Desk;
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() == wBid && desk.Point == piSouth; }));
  Main.itPickClick();
  for (const std::string& asked : Person.Asked) EXPECT_NE(asked, "Да я и сам не знаю!");
  EXPECT_EQ(desk.LedIndex, 1);
  EXPECT_EQ(Main.StatusText(3), "   Ваше слово");
}

// The status line while the controller waits, as the desk reports the wait.
// What the companion library adds through the desk: items of the main menu, and places of the table.
TEST_F(GameWindow, TheCompanionsMenuItemsGoToTheMainMenu) {
  TZenCardDesk& desk = *Main.Desk;
  std::vector<std::string> clicked;
  tMenuItem* top = desk.AddMenuItem(nullptr, "Администратор", {});
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(Main.ZenMenu->actions().contains(top));
  EXPECT_EQ(top->text(), QString::fromUtf8("Администратор"));
  const auto note = [&](tMenuItem& sender) { clicked.push_back(sender.text().toStdString()); };
  tMenuItem* again = desk.AddMenuItem(top, "Сдать заново", note);
  tMenuItem* open = desk.AddMenuItem(top, "Открыть карты", note);
  ASSERT_NE(top->menu(), nullptr);
  EXPECT_EQ(top->menu()->actions(), (QList<QAction*>{again, open}));
  open->trigger();
  again->trigger();
  top->trigger();  // no handler: nothing happens
  EXPECT_EQ(clicked, (std::vector<std::string>{"Открыть карты", "Сдать заново"}));

  struct {
    bool enabled, checked;
  } states[] = {{false, true}, {true, true}, {true, false}, {false, false}};
  for (const auto& state : states) {
    desk.SetMenuItemState(open, state.enabled, state.checked);
    EXPECT_EQ(open->isEnabled(), state.enabled);
    EXPECT_EQ(open->isChecked(), state.checked);
  }
  desk.SetMenuItemState(nullptr, true, true);  // no item: nothing
  delete top->menu();
  delete top;
}

TEST_F(GameWindow, APlaceSetOnTheDeskShowsOnTheTableAsTheOneItReplaced) {
  TZenCardDesk& desk = *Main.Desk;
  Main.SetGameShown(true);
  LayDeal(desk, "c7 c8 c9 c10 cJ cQ cK cA h7 h8", "d7 d8 d9 d10 dJ dQ dK dA h9 h10",
          "s7 s8 s9 s10 sJ sQ sK sA hJ hQ");
  QApplication::processEvents();
  const QImage before = desk.TableView()->grab().toImage();
  tPlayer* const south = desk.SouthPlayer().Place->Player();
  auto place = std::make_unique<tPlace>(desk, piSouth);
  const tPlace* stored = place.get();
  desk.SetPlaceAt(piSouth, std::move(place));
  QApplication::processEvents();
  EXPECT_EQ(&desk.SouthPlace(), stored);
  EXPECT_EQ(desk.SouthPlace().Player(), south);
  EXPECT_EQ(desk.SouthPlace().CardSet, CardsNamed("d7 d8 d9 d10 dJ dQ dK dA h9 h10"));
  EXPECT_EQ(desk.TableView()->grab().toImage(), before);
  // The new place's cards are the ones the table moves.
  desk.Cards[CardByName("dA")]->MoveTo(piDeskTop);
  QApplication::processEvents();
  EXPECT_NE(desk.TableView()->grab().toImage(), before);
}

TEST_F(GameWindow, WaitTextsNameWhoActs) {
  TZenCardDesk& desk = *Main.Desk;
  LayDeal(desk, "c7 c8 c9 c10 cJ cQ cK cA h7 h8", "d7 d8 d9 d10 dJ dQ dK dA h9 h10",
          "s7 s8 s9 s10 sJ sQ sK sA hJ hQ");
  struct {
    int point;
    bool twoPlayers;
    tWaitKind kind;
    const char* text;
  } cases[] = {
      {piWest, false, wBid, "Слово слева"},
      {piEast, false, wBid, "Слово справа"},
      {piSouth, false, wBid, "Ваше слово"},
      {piWest, true, wBid, "Чужое слово"},
      {piEast, true, wBid, "Чужое слово"},
      {piSouth, true, wBid, "Ваше слово"},
      {piSouth, false, wPost, "Нажмите любую клавишу..."},
      {piSouth, false, wDiscard, "Снесите 2 карты"},
  };
  for (const auto& c : cases) {
    desk.SetDeskFlags(c.twoPlayers ? DeskFlagTwoPlayers : 0);
    desk.Point = c.point;
    desk.ShowWait(c.kind);
    EXPECT_EQ(Main.StatusText(3), std::string("   ") + c.text) << c.point << c.twoPlayers;
  }
  desk.SetDeskFlags(0);
}

TEST_F(GameWindow, DiscardTakesTwoClickedCardsAndAThirdClickStartsAgain) {
  TZenCardDesk& desk = *Main.Desk;
  desk.SetPlayerType(0, RobotKind);
  LayDeal(desk, "c7 c8 c9 c10 cJ d7 d8 d9 h7 h8", "sA sK sQ sJ s10 s9 hA hK dA dK",
          "cQ cK cA d10 dJ dQ h9 h10 hJ hQ");
  while (desk.Stage == dsAuction) Answer(desk, desk.Point == piSouth ? bcSixSpades : bcPass);
  ASSERT_EQ(desk.Stage, dsDiscard);
  desk.SouthPlace().TakeCards(desk.GetPlace(piDeskTop).CardSet);
  desk.Point = piSouth;
  ASSERT_EQ(desk.SouthPlace().CardCount(), 12);
  auto click = [&](const char* name) { desk.CardClicked(*desk.Cards[CardByName(name)]); };
  click("s9");
  EXPECT_EQ(desk.SelectedCards, CardsNamed("s9"));
  click("s9");
  EXPECT_EQ(desk.SelectedCards, 0u);
  click("hK");
  click("dK");  // two selected: the advance discards them
  EXPECT_EQ(desk.Stage, dsContract);
  EXPECT_EQ(desk.SouthPlace().CardCount(), 10);
}

// An opponent's account of a given kind and collective rating.
class tRatedOpponent : public TZenUser {
 public:
  tRatedOpponent(std::string name, std::uint8_t kind, float rating) : Kind(kind), Rating(rating) {
    RealName = std::move(name);
  }
  float GetRating(int) const override { return Rating; }
  bool IsHuman() const override { return false; }
  std::uint8_t PlayerKindIndex() const override { return Kind; }

 private:
  std::uint8_t Kind;
  float Rating;
};

// The person's own player, which answers the hints, plays the kind of the weaker opponent; of two
// rated alike, W's.
TEST_F(GameWindow, ThePersonsPlayerTakesTheWeakerOpponentsKindAndWsOnEqualRatings) {
  constexpr std::uint8_t StudentKind = 2;
  LogIn("Равный");
  TZenCardDesk& desk = *Main.Desk;
  const std::string_view robot = PlayerList().CreatePlayer(RobotKind, desk, false)->ClassName();
  const std::string_view student = PlayerList().CreatePlayer(StudentKind, desk, false)->ClassName();
  ASSERT_NE(robot, student);
  struct {
    float west, east;
    std::string_view south;
  } cases[] = {{1700, 1700, robot}, {1700, 1600, student}, {1600, 1700, robot}};
  for (const auto& c : cases) {
    tRatedOpponent west("Запад", RobotKind, c.west), east("Восток", StudentKind, c.east);
    desk.SetPlayerType(0, RobotKind);
    desk.SetPlayerType(1, StudentKind);
    desk.Accounts = {nullptr, &east, Main.SelectedAccount(), &west};
    desk.NewGame();
    ASSERT_TRUE(Main.StartGame());
    EXPECT_EQ(desk.WestPlayer().ClassName(), robot);
    EXPECT_EQ(desk.EastPlayer().ClassName(), student);
    EXPECT_EQ(desk.SouthPlayer().ClassName(), c.south) << c.west << " " << c.east;
    desk.StopController();
    desk.Accounts[piEast] = desk.Accounts[piWest] = nullptr;
  }
}

// A contract player that names the contract it is given.
class tNamedContract : public tRainman3 {
 public:
  tNamedContract(tCardDesk& desk, tBidCode code) : tRainman3(desk), Code(code) {}
  tBidCode Contract() override { return Code; }

 private:
  tBidCode Code;
};

// The hint at the contract: the player's contract when the referee allows it, else "Вернуть".
TEST_F(GameWindow, HintForARefusedContractProposesReturn) {
  TZenCardDesk& desk = *Main.Desk;
  desk.SetBidStyle(2);  // the answers in a list, whose selection shows the hint
  desk.SetPlayerType(0, RobotKind);
  struct {
    tBidCode named, hinted;
  } cases[] = {{0x21, 0x21}, {bcMisere, bcReturn}};
  for (const auto& c : cases) {
    LayDeal(desk, "c7 c8 c9 c10 cJ d7 d8 d9 h7 h8", "sA sK sQ sJ s10 s9 hA hK dA dK",
            "cQ cK cA d10 dJ dQ h9 h10 hJ hQ");
    while (desk.Stage == dsAuction) Answer(desk, desk.Point == piSouth ? bcSixSpades : bcPass);
    desk.SouthPlace().TakeCards(desk.GetPlace(piDeskTop).CardSet);
    ASSERT_TRUE(desk.ApplyDiscard(CardsNamed("hK dK")));
    ASSERT_EQ(desk.Stage, dsContract);
    ASSERT_EQ(desk.Referee->ContractAllowed(c.named), c.hinted == c.named) << int(c.named);
    desk.SouthPlace().SetPlayer(std::make_unique<tNamedContract>(desk, c.named));
    desk.RequestBid(0, true);
    Main.itPickClick();
    auto* bid = dynamic_cast<TZenSimpleBid*>(desk.BidWindow());
    ASSERT_NE(bid, nullptr);
    EXPECT_EQ(bid->SelectedCode(), c.hinted) << int(c.named);
    for (const std::string& asked : Person.Asked) EXPECT_NE(asked, "Да я и сам не знаю!");
  }
}

TEST_F(GameWindow, WaitTimerFollowsDeskDelay) {
  TZenCardDesk& desk = *Main.Desk;
  struct {
    int delay;
    int interval;
  } cases[] = {{2, 5000}, {4, 5000}, {3, 10000}, {0, 0}};
  for (const auto& c : cases) {
    desk.SetDeskDelay(c.delay);
    EXPECT_EQ(Main.WaitTimer.interval(), c.interval) << c.delay;
    Main.SetWaitTimer(true);
    EXPECT_EQ(Main.WaitTimer.isActive(), c.interval > 0) << c.delay;
    Main.SetWaitTimer(false);
  }
}

TEST_F(GameWindow, ExitFromAnOrdinaryGameAsksNothingAndSavesThePool) {
  LogIn("Уходящий");
  Main.bGameClick();
  ASSERT_TRUE(PumpUntil([&] { return Main.Desk->WaitState() != wNone; }));
  TZenUser* account = Main.Desk->Accounts[piSouth];
  Main.miExitClick();
  EXPECT_TRUE(Pages.empty());
  EXPECT_FALSE(Main.isVisible());
  EXPECT_TRUE(account->HasSavedPool());
  EXPECT_EQ(CipherReg().ReadText("", "Last User", ""), "Уходящий");
}

TEST_F(GameWindow, CurrentAccountKeepsTheFirstRow) {
  CreateAccount("Аарон", "");
  SortAccounts(0);  // by name: a person comes first
  Main.FillAccountGrid();
  Main.CurrentUser = Main.PlayerGrid->Cell(0, 1);
  Main.FillAccountGrid();
  ASSERT_NE(Main.SelectedAccount(), nullptr);
  EXPECT_TRUE(Main.SelectedAccount()->IsHuman());
  EXPECT_EQ(Main.PlayerGrid->currentRow(), 1);
  SortAccounts(1);
}

// The arrows over the cards of six spades by E: S follows E's lead; with nothing under the cursor
// Right and Down come to the first playable card of the key order, Left and Up to the last.
TEST_F(GameWindow, ArrowsStartAtTheFirstOrLastPlayableCardAndStayOnTheOnlyOne) {
  TZenCardDesk& desk = *Main.Desk;
  desk.SetPlayerType(0, RobotKind);
  DealSixSpades(desk, piEast);
  PlayCards(desk, "sA");
  ASSERT_EQ(desk.Point, piSouth);
  const auto& order = KeyOrder(desk.TableFlags);
  auto spade = [](iCard code) { return code == CardByName("s7") || code == CardByName("s8"); };
  const iCard first = *std::find_if(order.begin(), order.end(), spade);
  const iCard last = *std::find_if(order.rbegin(), order.rend(), spade);
  ASSERT_NE(first, last);
  for (const auto& [key, card] : {std::pair{vkRight, first}, std::pair{vkDown, first},
                                  std::pair{vkLeft, last}, std::pair{vkUp, last}}) {
    desk.SetHighlightedCard(nullptr);
    EXPECT_TRUE(Main.KeyboardCardCursor(key)) << key;
    ASSERT_NE(desk.HighlightedCard, nullptr) << key;
    EXPECT_EQ(desk.HighlightedCard->Code, card) << key;
  }
  desk.SetHighlightedCard(nullptr);
  EXPECT_FALSE(Main.KeyboardCardCursor(vkReturn));  // Enter with no card under the cursor plays none
  EXPECT_EQ(desk.Point, piSouth);
  PlayCards(desk, "s7 h8 hA");  // E leads hearts, of which S holds h7 alone
  ASSERT_EQ(desk.Point, piSouth);
  for (const int key : {vkRight, vkLeft, vkDown, vkUp, vkRight}) {
    EXPECT_TRUE(Main.KeyboardCardCursor(key)) << key;
    ASSERT_NE(desk.HighlightedCard, nullptr) << key;
    EXPECT_EQ(desk.HighlightedCard->Code, CardByName("h7")) << key;
  }
}

// With confirm-by-second-click on, the first click raises the card and the second plays it; a
// refused card beeps at the second click and goes down.
TEST_F(GameWindow, ConfirmedClicksPlayOnTheSecondAndARefusedCardBeeps) {
  TZenCardDesk& desk = *Main.Desk;
  desk.SetPlayerType(0, RobotKind);
  DealSixSpades(desk, piEast);
  desk.SetDeskFlags(0x02);
  desk.AllowBeep = true;
  PlayCards(desk, "sA");
  auto click = [&](const char* name) { desk.CardClicked(*desk.Cards[CardByName(name)]); };
  click("c8");  // S must follow spades
  EXPECT_EQ(desk.SelectedCards, CardsNamed("c8"));
  const int beeps = Person.Beeps;
  click("c8");
  EXPECT_TRUE(PumpUntil([&] { return Person.Beeps == beeps + 1; }, std::chrono::seconds(5)));
  EXPECT_EQ(desk.SelectedCards, 0u);
  EXPECT_EQ(desk.Cards[CardByName("c8")]->PlaceIndex, piSouth);
  click("s7");
  EXPECT_EQ(desk.SelectedCards, CardsNamed("s7"));
  EXPECT_EQ(desk.Cards[CardByName("s7")]->PlaceIndex, piSouth);
  click("s7");
  EXPECT_EQ(desk.Cards[CardByName("s7")]->PlaceIndex, piDeskTop);
  EXPECT_EQ(desk.SelectedCards, 0u);
  desk.SetDeskFlags(0);
}

// The clock's tick flushes the store once while the game stands idle, not at every tick.
// An idle game writes what changed once, at the next tick, and a tick with nothing new writes nothing.
TEST_F(GameWindow, AnIdleGameFlushesEachChangeOnce) {
  const std::filesystem::path store = qgetenv("ZENTAVEL_REGISTRY").toStdString();
  const auto written = [&] { return std::filesystem::last_write_time(store); };
  CipherReg().WriteText("", "Idle Mark", std::string(200, 'x'));
  Main.ClockTimerTimer();  // nothing new in the recorder: flushed
  ASSERT_TRUE(std::filesystem::exists(store));
  const auto flushed = std::filesystem::file_size(store);
  const auto first = written();
  Main.ClockTimerTimer();
  EXPECT_EQ(written(), first);
  CipherReg().WriteText("", "Idle Mark", std::string(400, 'y'));
  Main.ClockTimerTimer();
  EXPECT_EQ(std::filesystem::file_size(store), flushed + 200);
  const auto second = written();
  Main.ClockTimerTimer();
  Main.ClockTimerTimer();
  EXPECT_EQ(written(), second);
  CipherReg().RemoveValue("", "Idle Mark");
}

// A postponed pool is on disk at once: the idle clock flushed before the postponing and flushes
// nothing after it, and a program ended by a signal from the title face must not lose it.
TEST_F(GameWindow, APostponedPoolIsOnDiskAtOnce) {
  const std::filesystem::path store = qgetenv("ZENTAVEL_REGISTRY").toStdString();
  LogIn("Сохранный");
  Main.bGameClick();
  ASSERT_TRUE(PumpUntil([&] { return Main.Desk->WaitState() != wNone; }));
  Main.ClockTimerTimer();
  Main.ClockTimerTimer();
  const auto onDisk = [&] {
    std::ifstream file(store, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  ASSERT_EQ(onDisk().find("\"State\"="), std::string::npos);
  Main.PostponeGame();
  EXPECT_NE(onDisk().find("\"State\"="), std::string::npos);
}

// Every postponing whose write fails says so, not only the first; the idle clock tries again on the
// title face without a word, and the pool lands once the store can be written.
TEST_F(GameWindow, EveryFailedPostponeIsToldAndTheIdleClockWritesItLater) {
  const std::filesystem::path store = qgetenv("ZENTAVEL_REGISTRY").toStdString();
  const std::filesystem::path lock = store.string() + ".lock";
  const auto onDisk = [&] {
    std::ifstream file(store, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  LogIn("Настойчивый");
  Main.bGameClick();
  ASSERT_TRUE(PumpUntil([&] { return Main.Desk->WaitState() != wNone; }));
  std::filesystem::remove(lock);
  std::filesystem::create_directory(lock);  // no lock can be had
  CipherReg().Store().LockWait = std::chrono::milliseconds(50);
  const std::string told = "Не удалось записать файл реестра " + store.string() + " (файл блокировки " +
                           lock.string() + " не открывается: это папка, а не файл).\r\n" +
                           "Изменения будут записаны при следующей попытке.";
  for (int postponing = 1; postponing <= 2; ++postponing) {
    SCOPED_TRACE(postponing);
    if (postponing > 1) {
      Main.bGameClick();
      ASSERT_TRUE(Main.IsGameShown());
    }
    Person.Asked.clear();
    Main.PostponeGame();
    EXPECT_EQ(Person.Asked, std::vector<std::string>{told});
    EXPECT_EQ(Main.bGame->text().toStdString(), "Доиграть пулю");
  }
  Person.Asked.clear();
  Main.ClockTimerTimer();
  Main.ClockTimerTimer();
  EXPECT_TRUE(Person.Asked.empty());
  EXPECT_EQ(onDisk().find("\"State\"="), std::string::npos);
  std::filesystem::remove(lock);
  Main.ClockTimerTimer();
  EXPECT_TRUE(Person.Asked.empty());
  EXPECT_NE(onDisk().find("\"State\"="), std::string::npos);
  CipherReg().Store().LockWait = std::chrono::milliseconds(5000);
}

// "Очистить результаты" is on disk at once, not at the next exit.
TEST_F(GameWindow, ClearedResultsAreOnDiskAtOnce) {
  const std::filesystem::path store = qgetenv("ZENTAVEL_REGISTRY").toStdString();
  const auto onDisk = [&] {
    std::ifstream file(store, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  LogIn("Начисто");
  TZenUser* account = Main.SelectedAccount();
  ASSERT_NE(account, nullptr);
  CipherReg().WriteCipherData(account->StatKey(), "StatG_0", std::string(556, '\1'));
  CipherReg().FlushAll();
  ASSERT_NE(onDisk().find("\"StatG_0\"="), std::string::npos);
  Main.itClear->trigger();  // asked, and answered yes
  EXPECT_EQ(onDisk().find("\"StatG_0\"="), std::string::npos);
}

// The language chosen on the title face is on disk at once, where a start with "/vovav" reads it,
// not at the next postpone or exit.
TEST_F(GameWindow, TheLanguageChosenIsOnDiskAtOnce) {
  struct tRussianAfter {
    ~tRussianAfter() { TLanguager::SetLanguage("Русский"); }
  } russianAfter;
  const std::filesystem::path store = qgetenv("ZENTAVEL_REGISTRY").toStdString();
  LogIn("Полиглот");
  for (const char* language : {"English", "Русский"}) {
    SCOPED_TRACE(language);
    const int index = Main.LangBox->findText(QString::fromUtf8(language));
    ASSERT_GE(index, 0);
    Main.LangBox->setCurrentIndex(index);
    emit Main.LangBox->activated(index);
    EXPECT_EQ(tRegistry(store).ReadString(tCipherReg::ProgramKey, "Language"), language);
  }
}

// TERM, HUP and INT (Ctrl+C in a terminal) end the game as "Выход" does, without a question, and the
// pool is on disk; a modal form open then is cancelled first.
TEST_F(GameWindow, TermHupAndIntEndTheGameAsExitDoes) {
  const std::filesystem::path store = qgetenv("ZENTAVEL_REGISTRY").toStdString();
  const auto onDisk = [&] {
    std::ifstream file(store, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  const tEndSignals ending([this] { Main.EndBySignal(); });
  const tEndReset endReset;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    const std::string name = signal == SIGTERM  ? "Терпеливый"
                             : signal == SIGHUP ? "Повесивший"
                                                : "Прерванный";
    LogIn(name.c_str());
    Main.bGameClick();
    ASSERT_TRUE(PumpUntil([&] { return Main.Desk->WaitState() != wNone; }));
    CipherReg().FlushAll();
    // The placements are written only as the game closes.
    ASSERT_EQ(onDisk().find("\"ZentavelMain\"="), std::string::npos);
    QDialog question(&Main);
    question.setModal(true);
    if (signal == SIGHUP) {
      QTimer::singleShot(0, [signal] { ::raise(signal); });
      EXPECT_EQ(question.exec(), QDialog::Rejected);
    } else {
      ::raise(signal);
    }
    ASSERT_TRUE(PumpUntil([&] { return !Main.isVisible(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(Person.Asked.empty());
    EXPECT_EQ(Pages, std::vector<int>{});  // no exit question
    EXPECT_NE(onDisk().find("\"ZentavelMain\"="), std::string::npos);
    EXPECT_NE(onDisk().find("\"State\"="), std::string::npos);
    EXPECT_TRUE(TZenUser(Main.Desk->Accounts[piSouth]->KeyName, true).HasSavedPool());
    CipherReg().Store().DeleteKey(std::string(tCipherReg::ProgramKey) +
                                  Main.Desk->Accounts[piSouth]->AccountKey());
    CipherReg().FlushAll();
    SetEndRequested(false);
    Main.show();
    Main.ReturnToTitle();
  }
}

// A signal while the notes dialog holds unsaved remarks: nothing is asked, the remarks go where
// "Добавить" puts them, or, with no file of the account's yet, into a new file of the notes folder
// that becomes the account's "Note File"; the pool is saved and the game ends. A signal that comes
// while the dialog's own question is open ends it as well, keeping the remarks.
TEST_F(GameWindow, ASignalWhileTheNotesAreOpenKeepsThemAsksNothingAndEnds) {
  const tDataHome data;
  const std::filesystem::path store = qgetenv("ZENTAVEL_REGISTRY").toStdString();
  const auto read = [](const std::filesystem::path& file) { return ReadFileBytes(file).value_or(""); };
  const std::filesystem::path own = std::filesystem::path(qgetenv("XDG_DATA_HOME").toStdString()) / "own.rtf";
  ASSERT_TRUE(WriteFileAtomic(own, ProtocolDocument({})));
  const tUmask open(0);  // the note kept is the person's alone all the same
  const QString remark = "Remember the ten of hearts";
  std::string written;  // as the file has it: every byte escaped
  for (const char letter : remark.toStdString()) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\'%02x", static_cast<unsigned char>(letter));
    written += escape;
  }
  struct tCase {
    const char* name;
    bool ownFile;      // the account has a "Note File" already
    bool whileAsking;  // the signal comes while "Сохранить данные ?" is open
  };
  const tCase cases[] = {
      {"Заметливый", true, false},
      {"Новичок", false, false},
      {"Отменивший", true, true},
  };
  const tEndSignals ending([this] { Main.EndBySignal(); });
  const tEndReset endReset;
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.name);
    LogIn(c.name);
    Main.bGameClick();
    TZenCardDesk& desk = *Main.Desk;
    ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() == wBid && desk.Point == piSouth; }));
    const std::string key = desk.Accounts[piSouth]->AccountKey();
    CipherReg().WriteText(key, "Note File", c.ownFile ? own.string() : "");
    Person.Asked.clear();
    Person.OnBox = [&c](const std::string&) {
      if (!c.whileAsking) return;
      QDialog question;  // the box as it stands open, for a while at the most
      question.setModal(true);
      QTimer::singleShot(0, [] { ::raise(SIGTERM); });
      QTimer::singleShot(5000, &question, &QDialog::reject);
      question.exec();
    };
    Person.OnModal = [&](QDialog& form) {
      auto* shown = qobject_cast<TNoteForm*>(&form);
      if (!shown) return AnswerModal(form);
      TNoteForm& notes = *shown;
      QTextCursor end = notes.Memo->textCursor();
      end.movePosition(QTextCursor::End);
      notes.Memo->setTextCursor(end);
      ::Type(*notes.Memo, remark);
      if (c.whileAsking)
        QTimer::singleShot(0, &notes, [&notes] { notes.reject(); });  // Escape: the dialog asks
      else
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
      return notes.exec();
    };
    Main.itSavenoteClick();
    ASSERT_TRUE(PumpUntil([&] { return !Main.isVisible(); }, std::chrono::seconds(10)));
    Person.OnBox = nullptr;
    EXPECT_EQ(Person.Asked,
              c.whileAsking ? std::vector<std::string>{"Сохранить данные ?"} : std::vector<std::string>{});
    EXPECT_EQ(Pages, std::vector<int>{});  // no exit question
    const std::string noteFile = CipherReg().ReadText(key, "Note File", "");
    if (c.ownFile) {
      EXPECT_EQ(noteFile, own.string());
      EXPECT_EQ(std::filesystem::status(noteFile).permissions() & std::filesystem::perms::all,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    } else {
      EXPECT_EQ(std::filesystem::status(NoteFolder()).permissions(), std::filesystem::perms::owner_all);
      EXPECT_EQ(noteFile, (NoteFolder() / "note-1.rtf").string());
      EXPECT_EQ(std::filesystem::status(noteFile).permissions() & std::filesystem::perms::all,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    EXPECT_NE(read(noteFile).find(written), std::string::npos);
    EXPECT_TRUE(TZenUser(desk.Accounts[piSouth]->KeyName, true).HasSavedPool());
    EXPECT_NE(read(store).find("\"State\"="), std::string::npos);
    // A note kept in a file of its own is told at the next start, where it is, once; one added to
    // the account's own file is where the person put it, and nothing is told.
    EXPECT_EQ(tRegistry(store).ReadString(tCipherReg::ProgramKey, TZentavelMain::KeptNoteValue).value_or(""),
              c.ownFile ? "" : noteFile);
    SetEndRequested(false);
    Person.Asked.clear();
    for (int start = 0; start < 2; ++start) Main.TellKeptNote();
    EXPECT_EQ(Person.Asked,
              c.ownFile ? std::vector<std::string>{}
                        : std::vector<std::string>{
                              "Заметки, открытые при завершении программы, сохранены в файле " + noteFile});
    CipherReg().Store().DeleteKey(std::string(tCipherReg::ProgramKey) + key);
    CipherReg().FlushAll();
    Main.show();
    Main.ReturnToTitle();
  }
}

// Plays on until a signal has ended the game; the deal's end is left to itself, so that what it
// asks is asked. False when the game did not end.
bool PlayToTheSignal(TZentavelMain& main) {
  TZenCardDesk& desk = *main.Desk;
  for (int steps = 0; steps < 400; ++steps) {
    if (!PumpUntil([&] { return !main.isVisible() || desk.WaitState() != wNone; }, std::chrono::seconds(20)))
      return false;
    if (!main.isVisible()) return true;
    for (int n = 1; n <= 3; ++n) desk.Player(n).PaceAverage = 0;
    const int wait = desk.WaitState();
    if (desk.Stage == dsEndOfDeal && wait == wPost)
      return PumpUntil([&] { return !main.isVisible(); }, std::chrono::seconds(10));
    if (wait == wPost) {
      Key(main, Qt::Key_Space);
    } else {
      Key(main, Qt::Key_Right);
      Key(main, Qt::Key_Return);
    }
    QApplication::processEvents();
  }
  return false;
}

// A signal while the log's question or its chooser is open answers neither: the log keeps every
// byte, the file named stays named, and the game goes on logging at its next start; the pool is
// saved and the game ends.
TEST_F(GameWindow, ASignalAtTheLogsQuestionOrChooserLeavesTheLogAsItWas) {
  const tDataHome data;
  const std::filesystem::path log =
      std::filesystem::path(qgetenv("XDG_DATA_HOME").toStdString()) / "pool.rtf";
  SetPerson(nullptr);
  tPersonInterface& real = ::Person();  // the program's own chooser
  SetPerson(&Person);
  const tEndSignals ending([this] { Main.EndBySignal(); });
  const tEndReset endReset;
  struct tCase {
    const char* name;
    bool chooser;  // no log named yet: the chooser, else the query about the log's data
  };
  for (const tCase& c : {tCase{"Протоколист", false}, tCase{"Выбирающий", true}}) {
    SCOPED_TRACE(c.name);
    LogIn(c.name);
    Main.bGameClick();
    TZenCardDesk& desk = *Main.Desk;
    desk.GameHistory = ghAll;
    ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() != wNone; }));
    if (!c.chooser) {
      // A deal of this pool in the log, then the next deal ends as a new pool's first would: the
      // header not in the log yet, the person is asked about the file's data.
      Person.Files.push_back(log.string());
      ASSERT_TRUE(PlayDeal());
      ASSERT_TRUE(PumpUntil([&] { return desk.DealSaved; }));
      const int deal = desk.DealCount;
      Key(Qt::Key_Space);
      ASSERT_TRUE(PumpUntil([&] { return desk.DealCount == deal + 1 && desk.WaitState() != wNone; }));
      desk.ConvSaved = false;
    } else {
      CurrentLogFile.clear();
    }
    const std::string before = ReadFileBytes(log).value_or("");
    if (!c.chooser) ASSERT_FALSE(before.empty());
    const std::string named = CurrentLogFile;
    int queries = 0;
    Person.OnModal = [&](QDialog& form) {
      auto* query = qobject_cast<TZentavelQuery*>(&form);
      if (!query) return AnswerModal(form);
      ++queries;
      EXPECT_EQ(query->Notebook->currentIndex(), qpReport);
      QTimer::singleShot(0, [] { ::raise(SIGTERM); });
      return query->exec();
    };
    Person.Choices.clear();
    Person.OnFile = [&](tFileChoiceKind kind, tFileChoice& choice) {
      QTimer::singleShot(0, [] { ::raise(SIGTERM); });
      return real.ChooseFile(kind, choice);
    };
    EXPECT_TRUE(PlayToTheSignal(Main));
    Person.OnFile = nullptr;
    EXPECT_EQ(queries, c.chooser ? 0 : 1);
    EXPECT_EQ(Person.Choices.size(), c.chooser ? 1u : 0u);
    EXPECT_EQ(Pages, std::vector<int>{});  // no exit question
    EXPECT_EQ(ReadFileBytes(log).value_or(""), before);
    EXPECT_EQ(CurrentLogFile, named);
    EXPECT_EQ(desk.GameHistory, ghAll);
    EXPECT_FALSE(desk.DealSaved);
    const TZenUser stored(desk.Accounts[piSouth]->KeyName, true);
    EXPECT_TRUE(stored.HasSavedPool());
    SetEndRequested(false);
    Main.show();
    Main.ReturnToTitle();
  }
}

// A signal while "Пуля завершена" is open takes none of its answers: no new pool begins, the
// finished one is kept as finished, and the next start offers no pool to play on.
TEST_F(GameWindow, ASignalAtTheGameOverQuestionStartsNoNewPool) {
  const tEndSignals ending([this] { Main.EndBySignal(); });
  const tEndReset endReset;
  LogIn("Завершивший");
  Main.bGameClick();
  TZenCardDesk& desk = *Main.Desk;
  ASSERT_TRUE(PlayDeal());
  const int deals = desk.DealCount;
  int asked = 0;
  Person.OnModal = [&](QDialog& form) {
    auto* query = qobject_cast<TZentavelQuery*>(&form);
    if (!query) return AnswerModal(form);
    ++asked;
    EXPECT_EQ(query->Notebook->currentIndex(), qpGameOver);
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    return query->exec();
  };
  // "Закончить пулю этой сдачей" at the end of the deal: the pool ends, and its question opens.
  Main.Zentavel1Click();
  Main.miDealExit->setChecked(true);
  Main.miDealExitClick();
  EXPECT_TRUE(PumpUntil([&] { return !Main.isVisible(); }, std::chrono::seconds(10)));
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(desk.Stage, dsEndOfGame);
  EXPECT_EQ(desk.DealCount, deals);
  const TZenUser stored(desk.Accounts[piSouth]->KeyName, true);
  EXPECT_FALSE(stored.HasSavedPool());
}

// "Рассчитать недоигранную сдачу", "Нет", with the log on and no file named: the deal's end and the
// game's end both write to the log, and the chooser is asked once; the game's end waits for it, and
// nothing is asked once the game has been left.
TEST_F(GameWindow, AConcededLastDealAsksForTheLogOnce) {
  const tDataHome data;
  const std::filesystem::path log =
      std::filesystem::path(qgetenv("XDG_DATA_HOME").toStdString()) / "once.rtf";
  LogIn("Уступивший");
  Main.bGameClick();
  TZenCardDesk& desk = *Main.Desk;
  desk.GameHistory = ghAll;
  CurrentLogFile.clear();
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() != wNone; }));
  Person.Choices.clear();
  bool choosing = false;
  Person.OnFile = [&](tFileChoiceKind, tFileChoice& choice) {
    // A person who takes a while: the message loop runs meanwhile, as under a real chooser.
    choosing = true;
    QEventLoop waiting;
    QTimer::singleShot(300, &waiting, &QEventLoop::quit);
    waiting.exec();
    choosing = false;
    choice.FileName = log.string();
    return true;
  };
  Person.OnModal = [&](QDialog& form) {
    EXPECT_FALSE(choosing) << form.objectName().toStdString();  // nothing asked over the chooser
    return AnswerModal(form);
  };
  Person.Answers = {idNo};
  Main.miCountExitClick();
  ASSERT_TRUE(PumpUntil([&] { return !Main.IsGameShown(); }));
  for (int i = 0; i < 50; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
  Person.OnFile = nullptr;
  std::vector<std::string> titles;
  for (const tFileChoice& choice : Person.Choices) titles.push_back(choice.Title);
  EXPECT_EQ(titles, std::vector<std::string>{"Выберите файл для протокола"});
  EXPECT_EQ(Pages, std::vector<int>{qpGameOver});
  // The deal and the pool's totals, each ending its page.
  const std::string logged = ReadFileBytes(log).value_or("");
  std::size_t pages = 0;
  for (std::size_t at = logged.find("\\page"); at != std::string::npos; at = logged.find("\\page", at + 1))
    ++pages;
  EXPECT_EQ(pages, 4u);  // the header's, the deal's two, the totals'
  EXPECT_TRUE(Main.StartNBP->isVisible());
}

// Back at the title face the account list is read again; the desk holds no account of the list it
// replaced.
TEST_F(GameWindow, BackAtTheTitleTheDeskHoldsOnlyAccountsOfTheNewList) {
  LogIn("Вернувшийся");
  Main.bGameClick();
  ASSERT_TRUE(PumpUntil([&] { return Main.Desk->WaitState() != wNone; }));
  Main.PostponeGame();
  const auto listed = [](const TZenUser* account) {
    return std::any_of(AccountList().begin(), AccountList().end(),
                       [&](const auto& entry) { return entry.get() == account; });
  };
  EXPECT_EQ(Main.Desk->Accounts[piSouth], nullptr);
  for (int seat : {1, 3}) {
    SCOPED_TRACE(seat);
    ASSERT_NE(Main.Desk->Accounts[seat], nullptr);
    EXPECT_TRUE(listed(Main.Desk->Accounts[seat]));
    EXPECT_EQ(Main.Desk->Accounts[seat]->PlayerKindIndex(), RobotKind);
  }
}

TEST_F(GameWindow, TheStylesInUseSetAgainRebuildNothing) {
  TZenCardDesk& desk = *Main.Desk;
  const TZenTableForm* view = desk.TableView();
  const TZenBidForm* bid = desk.BidWindow();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(bid, nullptr);
  desk.SetTableStyle(desk.TableStyle);
  desk.SetBidStyle(desk.BidStyle);
  EXPECT_EQ(desk.TableView(), view);
  EXPECT_EQ(desk.BidWindow(), bid);
}

// "Сохранить в протоколе" from the game popup at the end of the deal.
TEST_F(GameWindow, SaveInTheLogAtTheEndOfTheDealWritesItAtOnce) {
  LogIn("Протоколист");
  Main.bGameClick();
  ASSERT_TRUE(PlayDeal());
  TZenCardDesk& desk = *Main.Desk;
  desk.GameHistory = ghNone;
  desk.DealSaved = false;
  Press(*Main.TableP, QPoint(5, 5), Qt::RightButton);
  EXPECT_TRUE(Main.HelpPopUp->isVisible());
  EXPECT_TRUE(Main.itSaveLog->isVisible());
  Main.HelpPopUp->hide();
  const QTemporaryDir folder;  // the test's own: a log folder that others may write in is refused
  const std::filesystem::path log = QDir(folder.path()).filePath("game-log.rtf").toStdString();
  Person.Files.push_back(log.string());  // the log file asked for
  Main.itSaveLog->trigger();
  EXPECT_EQ(desk.GameHistory, ghDeal);
  EXPECT_TRUE(desk.DealSaved);
  desk.GameHistory = ghAll;  // every deal is logged: the item is not offered
  Press(*Main.TableP, QPoint(5, 5), Qt::RightButton);
  EXPECT_FALSE(Main.itSaveLog->isVisible());
  Main.HelpPopUp->hide();
  EXPECT_GT(std::filesystem::file_size(log), 0u);
  std::filesystem::remove(log);
}

// A placement of 300 x 500 at left 60, top 40, shown: the score sheet and the history take it
// whole; the open misère window, a tool window, only moves.
TEST_F(GameWindow, PlacementsOfTheSheetAndTheHistoryKeepSizeAndVisibility) {
  LogIn("Расставляющий");
  Main.Desk->Accounts[piSouth] = Main.SelectedAccount();
  ASSERT_NE(Main.Desk->Accounts[piSouth], nullptr);
  const std::string key = Main.Desk->Accounts[piSouth]->AccountKey();
  struct {
    QWidget* window;
    bool whole;
  } cases[] = {{ZentavelPool, true}, {Satellites().History, true}, {Satellites().Misere, false}};
  for (const auto& c : cases) {
    ASSERT_NE(c.window, nullptr);
    const std::string name = c.window->objectName().toStdString();
    c.window->hide();
    CipherReg().WriteText(key, name, "300,500,40,60,1");
    Main.RestorePlacement({}, *c.window);
    EXPECT_EQ(c.window->geometry().topLeft(), QPoint(60, 40)) << name;
    EXPECT_EQ(c.window->size() == QSize(300, 500), c.whole) << name;
    EXPECT_EQ(c.window->isVisible(), c.whole) << name;
    c.window->hide();
    CipherReg().RemoveValue(key, name);
  }
  Main.Desk->Accounts[piSouth] = nullptr;
}

// The score sheet and the history, open but minimised by the person, are stored as closed: the
// next pool does not open them again by itself. Open, they are stored open.
TEST_F(GameWindow, AMinimisedSheetOrHistoryIsStoredAsClosed) {
  LogIn("Свернувший");
  Main.Desk->Accounts[piSouth] = Main.SelectedAccount();
  ASSERT_NE(Main.Desk->Accounts[piSouth], nullptr);
  const std::string key = Main.Desk->Accounts[piSouth]->AccountKey();
  for (QWidget* window : {static_cast<QWidget*>(ZentavelPool), static_cast<QWidget*>(Satellites().History)}) {
    ASSERT_NE(window, nullptr);
    const std::string name = window->objectName().toStdString();
    window->showNormal();
    QApplication::processEvents();
    Main.SavePlacement({}, *window);
    EXPECT_EQ(CipherReg().ReadText(key, name, "").back(), '1') << name;
    window->setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    ASSERT_TRUE(window->isMinimized()) << name;
    Main.SavePlacement({}, *window);
    EXPECT_EQ(CipherReg().ReadText(key, name, "").back(), '0') << name;
    window->hide();
    Main.RestorePlacement({}, *window);
    EXPECT_FALSE(window->isVisible()) << name;
    window->setWindowState(Qt::WindowNoState);
  }
  Main.Desk->Accounts[piSouth] = nullptr;
}

// The tool windows belong to the table window: a window manager keeps them above it whatever
// becomes of their stay-on-top state, which a modal box takes from them while it runs. So does the
// bid window of every style.
TEST_F(GameWindow, ToolWindowsBelongToTheTable) {
  const auto owned = [this](QWidget& window) {
    window.show();
    QApplication::processEvents();
    const bool belongs = window.parentWidget() == &Main && window.isWindow() && window.windowHandle() &&
                         window.windowHandle()->transientParent() == Main.windowHandle();
    window.hide();
    return belongs;
  };
  struct {
    const char* name;
    QWidget* window;
  } cases[] = {{"score sheet", ZentavelPool},
               {"history", Satellites().History},
               {"claim", Satellites().Chat},
               {"open misère", Satellites().Misere}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.window, nullptr);
    EXPECT_TRUE(owned(*c.window));
  }
  for (int style = 3; style >= 0; --style) {
    SCOPED_TRACE(style);
    Main.Desk->SetBidStyle(style);
    ASSERT_NE(Main.Desk->BidWindow(), nullptr);
    EXPECT_TRUE(owned(*Main.Desk->BidWindow()));
  }
}

// The bid, misère and claim windows keep their size: they store where their client stands, top and
// left, as every placement does, and come back there at every start without creeping; the form
// that held a size and a visibility too still reads back.
// The tool windows that keep their size, each with its placement's value name and the name that
// the placement calls take (none: the window's own).
struct tToolPlacement {
  const char* value;
  QWidget* window;
  std::string name;
};
std::vector<tToolPlacement> ToolPlacements(TZenCardDesk& desk) {
  return {{"ZentavelBid", desk.BidWindow(), "ZentavelBid"},
          {"ZentavelMisere", Satellites().Misere, ""},
          {"ZentavelChat", Satellites().Chat, ""}};
}

TEST_F(GameWindow, ToolWindowsStoreTheirClientsTopAndLeftAndReadBothForms) {
  LogIn("Оседлый");
  Main.Desk->Accounts[piSouth] = Main.SelectedAccount();
  ASSERT_NE(Main.Desk->Accounts[piSouth], nullptr);
  const std::string key = Main.Desk->Accounts[piSouth]->AccountKey();
  ASSERT_NE(Main.Desk->BidWindow(), nullptr);
  for (const tToolPlacement& c : ToolPlacements(*Main.Desk)) {
    SCOPED_TRACE(c.value);
    QWidget& window = *c.window;
    const QSize size = window.size();
    const std::string& name = c.name;
    CipherReg().WriteText(key, c.value, "40,60");
    for (int start = 0; start < 3; ++start) {
      Main.RestorePlacement(name, window);
      window.show();
      QApplication::processEvents();
      EXPECT_EQ(window.geometry().topLeft(), QPoint(60, 40)) << start;
      EXPECT_EQ(window.size(), size);
      window.hide();
      Main.SavePlacement(name, window);
      EXPECT_EQ(CipherReg().ReadText(key, c.value, ""), "40,60") << start;
    }
    // Written with a size and a visibility: the client's place is read, the size and the
    // visibility are not.
    CipherReg().WriteText(key, c.value, "300,500,70,90,1");
    Main.RestorePlacement(name, window);
    EXPECT_EQ(window.geometry().topLeft(), QPoint(90, 70));
    EXPECT_EQ(window.size(), size);
    EXPECT_FALSE(window.isVisible());
    CipherReg().RemoveValue(key, c.value);
  }
  Main.Desk->Accounts[piSouth] = nullptr;
}

// The bid, claim and misère windows: one never shown stores nothing (its frame would be the
// screen's corner) and the placement already stored stays; a stored 0,0, as an earlier version
// wrote for such a window, counts as none: the window opens centred, as without a placement. Once
// shown and moved, its frame is stored and the window reopens there.
TEST_F(GameWindow, APlacementIsStoredFromAShownWindowAndNeverReadAtTheCorner) {
  LogIn("Угловой");
  Main.Desk->Accounts[piSouth] = Main.SelectedAccount();
  ASSERT_NE(Main.Desk->Accounts[piSouth], nullptr);
  const std::string key = Main.Desk->Accounts[piSouth]->AccountKey();
  ASSERT_NE(Main.Desk->BidWindow(), nullptr);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const tToolPlacement& c : ToolPlacements(*Main.Desk)) {
    SCOPED_TRACE(c.value);
    QWidget& window = *c.window;
    const std::string& name = c.name;
    const QPoint centred = CentredFrame(window, screen).topLeft();
    CipherReg().RemoveValue(key, c.value);
    Main.SavePlacement(name, window);
    EXPECT_FALSE(CipherReg().HasValue(key, c.value));
    CipherReg().WriteText(key, c.value, "90,70");
    Main.SavePlacement(name, window);
    EXPECT_EQ(CipherReg().ReadText(key, c.value, ""), "90,70");
    for (const char* corner : {"0,0", "300,500,0,0,1"}) {
      SCOPED_TRACE(corner);
      window.move(200, 150);
      CipherReg().WriteText(key, c.value, corner);
      Main.RestorePlacement(name, window);
      EXPECT_EQ(FrameRect(window).topLeft(), centred);
    }
    window.show();
    QApplication::processEvents();
    window.setGeometry(QRect(QPoint(60, 40), window.size()));
    QApplication::processEvents();
    window.hide();
    Main.SavePlacement(name, window);
    EXPECT_EQ(CipherReg().ReadText(key, c.value, ""), "40,60");
    window.move(200, 150);
    Main.RestorePlacement(name, window);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.geometry().topLeft(), QPoint(60, 40));
    window.hide();
    CipherReg().RemoveValue(key, c.value);
  }
  Main.Desk->Accounts[piSouth] = nullptr;
}

// A window not shown yet has no frame of its own: it is placed and docked with the frame it will
// likely get around its client, and a placement read back and docked to the main window over three
// starts leaves it where it was stored, its size kept. Taken as its client, its frame put the window
// a title bar lower (and smaller) at every start.
TEST_F(GameWindow, AWindowNotShownYetIsDockedAndPlacedWithTheFrameItWillGet) {
  LogIn("Причальный");
  Main.Desk->Accounts[piSouth] = Main.SelectedAccount();
  ASSERT_NE(Main.Desk->Accounts[piSouth], nullptr);
  const std::string key = Main.Desk->Accounts[piSouth]->AccountKey();
  Main.show();
  QApplication::processEvents();
  const QMargins frame = FrameMargins(Main);
  ASSERT_FALSE(frame.isNull()) << "the test needs a window system that draws frames";
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    Main.Desk->SetBidStyle(start % 2);  // a window of its own at every start, never shown
    TZenBidForm& bid = *Main.Desk->BidWindow();
    const QSize size = bid.size();
    CipherReg().WriteText(key, "ZentavelBid", "300,250");
    Main.RestorePlacement("ZentavelBid", bid);
    EXPECT_EQ(bid.geometry().topLeft(), QPoint(250, 300));
    EXPECT_EQ(FrameRect(bid), QRect(QPoint(250, 300), size) + frame);
    for (int follow = 0; follow < 2; ++follow) SetDocking(&bid, true);  // the main window moved by 0
    EXPECT_EQ(bid.geometry(), QRect(QPoint(250, 300), size));
    PlaceFrame(bid, QPoint(100, 80));
    EXPECT_EQ(FrameRect(bid).topLeft(), QPoint(100, 80));
    SetDocking(&bid, false);
  }
  Main.Desk->Accounts[piSouth] = nullptr;
}

// A stored placement that is no list of numbers is a damaged one: the window stays where it is and
// nothing is told. Any other failure of the placing (a damaged font setting here) is no damaged
// placement: it goes on to the handler of the person's action, which tells it.
TEST_F(GameWindow, ADamagedPlacementLeavesTheWindowAndAnotherFailureIsTold) {
  LogIn("Поврежденный");
  Main.Desk->Accounts[piSouth] = Main.SelectedAccount();
  ASSERT_NE(Main.Desk->Accounts[piSouth], nullptr);
  const std::string key = Main.Desk->Accounts[piSouth]->AccountKey();
  QWidget& window = *Satellites().Misere;
  window.move(70, 90);
  const QRect where = window.geometry();
  for (const char* damaged : {"40,sixty", "300,500,40,99999999999,1", ",,"}) {
    SCOPED_TRACE(damaged);
    CipherReg().WriteText(key, "ZentavelMisere", damaged);
    RunPersonAction([&] { Main.RestorePlacement({}, window); });
    EXPECT_EQ(window.geometry(), where);
  }
  const std::uint8_t binary[] = {4, 0, 6, 0};
  CipherReg().WriteCipherData(key, "ZentavelMisere", binary);
  RunPersonAction([&] { Main.RestorePlacement({}, window); });
  EXPECT_EQ(window.geometry(), where);
  EXPECT_TRUE(Person.Asked.empty());

  CipherReg().WriteText(key, "ZentavelMisere", "40,60");
  const std::string font = FontSetting(ftDialogs);
  FontSetting(ftDialogs) = "MS Sans Serif,204,eight,0,-2147483640";
  RunPersonAction([&] { Main.RestorePlacement({}, window); });
  FontSetting(ftDialogs) = font;
  ASSERT_EQ(Person.Asked.size(), 1u);
  EXPECT_NE(Person.Asked[0].find("'eight'"), std::string::npos) << Person.Asked[0];
  EXPECT_EQ(window.geometry(), where);
  CipherReg().RemoveValue(key, "ZentavelMisere");
  Main.Desk->Accounts[piSouth] = nullptr;
}

// The main window and the windows it places lie wholly inside the screen's free area, title bar
// included, and are stored so.
bool InsideScreen(const QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->availableGeometry().contains(window.frameGeometry());
}

QRect StoredPlacement(const std::string& key, const std::string& name) {
  std::vector<int> values;
  for (const QString& value : QString::fromStdString(CipherReg().ReadText(key, name, "")).split(','))
    values.push_back(value.toInt());
  return values.size() >= 4 ? QRect(values[3], values[2], values[0], values[1]) : QRect();
}

TEST_F(GameWindow, TheTitleFaceIsMaximisedOnTheScreenAndRestoredOntoIt) {
  EXPECT_TRUE(Main.windowState() & Qt::WindowMaximized);
  // Restored as it was made, then once more after being moved away while hidden.
  for (int round = 0; round < 2; ++round) {
    Main.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_TRUE(InsideScreen(Main)) << round << ": " << Main.frameGeometry().y();
    Main.hide();
    Main.MoveOffScreen(false);
    Main.setWindowState(Qt::WindowMaximized);
    Main.show();
    QApplication::processEvents();
  }
}

// The main window stored on a larger screen (960 x 752 at 160, 136, as a screen of 1280 x 1024
// gives it) does not fit this one as stored: it takes this screen's default size, centred, rather
// than stand against the right edge with the bare screen on its left. One that fits keeps its
// place and size.
TEST_F(GameWindow, TheMainWindowStoredOnAnotherScreenTakesThisScreensDefaultPlace) {
  LogIn("Переезжий");
  Main.Desk->Accounts[piSouth] = Main.SelectedAccount();
  ASSERT_NE(Main.Desk->Accounts[piSouth], nullptr);
  const std::string key = Main.Desk->Accounts[piSouth]->AccountKey();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_LT(area.width(), 1280);
  const int width = 640 + (area.width() - 640) / 2, height = 480 + (area.height() - 480) / 2;
  Main.setWindowState(Qt::WindowNoState);
  CipherReg().WriteText(key, "ZentavelMain", "960,752,136,160,1");
  Main.RestorePlacement("ZentavelMain", Main);
  EXPECT_EQ(Main.geometry(), QRect((area.width() - width) / 2, (area.height() - height) / 2, width, height));
  CipherReg().WriteText(key, "ZentavelMain", "500,300,70,90,1");
  Main.RestorePlacement("ZentavelMain", Main);
  EXPECT_EQ(Main.geometry(), QRect(90, 70, 500, 300));
  CipherReg().RemoveValue(key, "ZentavelMain");
  Main.Desk->Accounts[piSouth] = nullptr;
}

TEST_F(GameWindow, ArrangedOrStoredOffTheScreenTheWindowsComeBackOntoIt) {
  LogIn("Раскладчик");
  TZenUser& account = *Main.SelectedAccount();
  const std::string key = account.AccountKey();
  CipherReg().WriteText(key, "ZentavelMain", "960,752,-888,160,1");
  CipherReg().WriteText(key, "ZentavelPool", "300,500,-2000,9000,1");
  Main.bGameClick();
  ASSERT_TRUE(Main.IsGameShown());
  QApplication::processEvents();
  EXPECT_TRUE(InsideScreen(Main)) << Main.frameGeometry().y();
  ASSERT_NE(ZentavelPool, nullptr);
  EXPECT_TRUE(InsideScreen(*ZentavelPool)) << ZentavelPool->frameGeometry().x();

  Main.ArrangeWindows();
  QApplication::processEvents();
  EXPECT_TRUE(InsideScreen(Main));
  EXPECT_EQ(Main.frameGeometry().topLeft(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
  Main.move(-300, -200);  // dragged partly away, then postponed
  Main.PostponeGame();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(area.contains(StoredPlacement(key, "ZentavelMain")))
      << CipherReg().ReadText(key, "ZentavelMain", "");
  EXPECT_TRUE(area.contains(StoredPlacement(key, "ZentavelPool")))
      << CipherReg().ReadText(key, "ZentavelPool", "");
  // Back on the title face, maximised again.
  EXPECT_TRUE(Main.windowState() & Qt::WindowMaximized);
  EXPECT_TRUE(InsideScreen(Main));
}

// What the person must see on the table, on the screen: the own hand's cards, the trick's place
// (when asked) and every bid word or contract panel shown.
std::vector<QRect> MustSee(TZentavelMain& main, bool withTrick = true) {
  TZenCardDesk& desk = *main.Desk;
  TZenTableForm& view = *desk.TableView();
  std::vector<QRect> rects;
  for (iCard card = 0; card < 32; ++card) {
    auto& zen = static_cast<TZenCard&>(*desk.Cards[card]);
    if ((desk.SouthPlace().CardSet & CardBit(card)) && zen.Control() && zen.Control()->isVisible())
      rects.emplace_back(zen.Control()->mapToGlobal(QPoint(0, 0)), zen.Control()->size());
  }
  const tPlaceRect& trick = view.PlaceRect(piDeskTop);
  if (withTrick)
    rects.emplace_back(view.mapToGlobal(QPoint(trick.Left, trick.Top)), QSize(trick.Width(), trick.Height()));
  for (QWidget* child : view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isVisible() && (child->objectName().contains("Bid") || child->objectName() == "TrPanel"))
      rects.emplace_back(child->mapToGlobal(QPoint(0, 0)), child->size());
  return rects;
}

bool Hides(const std::vector<QRect>& rects, const QWidget& window) {
  return std::any_of(rects.begin(), rects.end(),
                     [&](const QRect& r) { return r.intersects(window.frameGeometry()); });
}

// The bid window and the open misère window, put over the hand or the trick at the sizes of the
// main window the screen allows, move where they hide neither the hand nor a word, nor the trick
// where the table has room beside it; the misère window goes to its declarer's side.
TEST_F(GameWindow, WindowsOverTheTableMoveOffTheHandTheTrickAndTheWords) {
  LogIn("Зрячий");
  Main.bGameClick();
  TZenCardDesk& desk = *Main.Desk;
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() != wNone; }));
  ASSERT_NE(desk.BidWindow(), nullptr);
  TZentavelMisere& misere = *Satellites().Misere;
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize sizes[] = {{720, 540}, {800, 600}, {1020, 765}};
  for (const QSize& size : sizes) {
    if (size.width() > area.width() || size.height() > area.height()) continue;
    Main.setGeometry(QRect(area.topLeft(), size));
    QApplication::processEvents();
    const std::vector<QRect> seen = MustSee(Main);
    ASSERT_GE(seen.size(), 2u);
    struct {
      QWidget* window;
      QPoint over;
      int side;
    } windows[] = {{desk.BidWindow(), seen.front().center(), piSouth},
                   {&misere, seen.back().center(), piEast},
                   {&misere, seen.front().center(), piWest}};
    for (const auto& w : windows) {
      w.window->show();
      w.window->move(w.over - QPoint(w.window->width() / 2, w.window->height() / 2));
      ASSERT_TRUE(Hides(MustSee(Main), *w.window)) << size.width();
      Main.KeepClearOfTable(*w.window, w.side);
      const std::string where = w.window->objectName().toStdString() + " at " + std::to_string(size.width());
      const tPlaceRect& trick = desk.TableView()->PlaceRect(piDeskTop);
      const bool room = (desk.TableView()->width() - trick.Width()) / 2 > w.window->frameGeometry().width();
      EXPECT_FALSE(Hides(MustSee(Main, room || w.side == piSouth), *w.window)) << where;
      EXPECT_TRUE(area.contains(w.window->frameGeometry())) << where;
      const int middle = Main.TableP->mapToGlobal(Main.TableP->rect().center()).x();
      const int x = w.window->frameGeometry().center().x();
      if (w.side != piSouth) {
        EXPECT_EQ(x > middle, w.side == piEast) << where;
      }
      // Arranging the windows keeps it clear too.
      if (w.side == piSouth) {
        Main.ArrangeWindows();
        QApplication::processEvents();
        EXPECT_FALSE(Hides(MustSee(Main), *w.window)) << where << " arranged";
        Main.setGeometry(QRect(area.topLeft(), size));
        QApplication::processEvents();
        Main.KeepClearOfTable(*w.window, w.side);
      }
      // Where it hides nothing it stays.
      const QPoint kept = w.window->pos();
      Main.KeepClearOfTable(*w.window, w.side);
      EXPECT_EQ(w.window->pos(), kept) << where;
    }
    misere.hide();
  }
  Main.PostponeGame();
}

// A bid window that comes up over the main menu, in the screen's corner, moves off it when it asks
// for the answer: a click on the menu would land in it. Run on the larger screens too.
TEST_F(GameWindow, ABidWindowOverTheMainMenuMovesOffIt) {
  LogIn("Угловой игрок");
  Main.bGameClick();
  TZenCardDesk& desk = *Main.Desk;
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() == wBid; }));
  TZenBidForm& bid = *desk.BidWindow();
  ASSERT_TRUE(bid.isVisible());
  ASSERT_TRUE(Main.ZenMenu->isVisible());
  const QRect menu(Main.ZenMenu->mapToGlobal(QPoint(0, 0)), Main.ZenMenu->size());
  // Over the menu, where the table below it shows nothing that must be seen.
  const std::vector<QRect> seen = MustSee(Main);
  bool found = false;
  for (int x = menu.left(); !found && x + bid.width() <= menu.right(); x += 8) {
    PlaceFrame(bid, QPoint(x, menu.top()));
    found = !Hides(seen, bid);
  }
  if (!found) GTEST_SKIP() << "no room over the menu that hides nothing else on this small screen";
  ASSERT_TRUE(bid.frameGeometry().intersects(menu));
  desk.RequestBid(desk.PointPlayer().LastBid(), true);
  EXPECT_FALSE(bid.frameGeometry().intersects(menu)) << bid.frameGeometry().y();
  EXPECT_FALSE(Hides(MustSee(Main), bid));
  Main.PostponeGame();
}

// The bid window follows the main window; a main window that passes off the screen for a moment (a
// window manager restoring it where it once waited unseen) takes the bid window back to its place
// when it returns: the bid window kept on the screen's edge meanwhile had stayed there, over the
// main menu, for the whist and the next deals.
TEST_F(GameWindow, ABidWindowComesBackWithAMainWindowThatPassedOffTheScreen) {
  LogIn("Уходящий");
  Main.bGameClick();
  TZenCardDesk& desk = *Main.Desk;
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() == wBid; }));
  QApplication::processEvents();
  TZenBidForm& bid = *desk.BidWindow();
  ASSERT_TRUE(bid.isVisible());
  ASSERT_EQ(bid.Docking(), dkOverlapping);
  const QPoint mainAt = Main.pos(), offset = bid.pos() - mainAt;
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const struct {
    const char* where;
    QPoint away;
  } cases[] = {{"above", {mainAt.x(), screen.top() - 2 * Main.height()}},
               {"left and above", {screen.left() - Main.width() - 100, screen.top() - Main.height() - 100}},
               {"below", {mainAt.x(), screen.bottom() + 50}}};
  for (const auto& c : cases) {
    Main.move(c.away);
    QApplication::processEvents();
    EXPECT_TRUE(screen.contains(bid.frameGeometry())) << c.where;
    Main.move(mainAt);
    QApplication::processEvents();
    EXPECT_EQ(bid.pos() - Main.pos(), offset) << c.where;
    EXPECT_EQ(bid.Docking(), dkOverlapping) << c.where;
  }
  // Moved by the person, it follows from its new place.
  bid.move(bid.pos() + QPoint(30, 20));
  QApplication::processEvents();
  Main.move(mainAt + QPoint(10, 10));
  QApplication::processEvents();
  EXPECT_EQ(bid.pos() - Main.pos(), offset + QPoint(30, 20));
  Main.PostponeGame();
}

// Opened for the first time with no placement stored, the score sheet (Ctrl+P), the history
// (Ctrl+H) and the claim window go where they hide neither the person's hand, the trick, a word on
// the table nor the bid window that waits for the answer; shown again they stay where they are, and
// a placement stored by the person is where they open. Run on the screens of 1280 x 1024 and
// 1024 x 768 (the suite's own programs in the test list); the default small screen has no room.
TEST_F(GameWindow, FirstOpenedTheSheetTheHistoryAndTheClaimKeepOffTheHandTheTrickAndTheBid) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  if (area.width() < 1024 || area.height() < 768) GTEST_SKIP() << "a screen of 1024 x 768 at least";
  LogIn("Первооткрыватель");
  const std::string key = Main.SelectedAccount()->AccountKey();
  CipherReg().WriteText(key, "ZentavelChat", "200,300");  // the person's own place for the claim
  Main.bGameClick();
  TZenCardDesk& desk = *Main.Desk;
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() == wBid; }));
  QApplication::processEvents();
  ASSERT_NE(desk.BidWindow(), nullptr);
  ASSERT_TRUE(desk.BidWindow()->isVisible());
  const QRect bid = desk.BidWindow()->frameGeometry();
  std::vector<QRect> seen = MustSee(Main);
  seen.push_back(bid);
  ASSERT_NE(ZentavelPool, nullptr);
  TZentavelHistory& history = *Satellites().History;
  TZentavelChat& chat = *Satellites().Chat;
  Main.ShowPoolWindow();
  Main.ShowHistoryWindow();
  QApplication::processEvents();
  for (const QWidget* window : {static_cast<QWidget*>(ZentavelPool), static_cast<QWidget*>(&history)}) {
    const std::string name = window->objectName().toStdString();
    EXPECT_TRUE(window->isVisible()) << name;
    EXPECT_FALSE(Hides(seen, *window))
        << name << " at " << window->frameGeometry().x() << "," << window->frameGeometry().y();
    EXPECT_TRUE(area.contains(window->frameGeometry())) << name;
  }
  // The person's stored place wins; a window shown before stays where it stands.
  Main.OpenToolWindow(chat, [&] { chat.show(); });
  EXPECT_EQ(chat.geometry().topLeft(), QPoint(300, 200));
  chat.hide();
  ZentavelPool->hide();
  const QPoint pool = ZentavelPool->pos();
  Main.ShowPoolWindow();
  EXPECT_EQ(ZentavelPool->pos(), pool);
  QDir().mkpath(ZEN_TEST_BINARY_DIR "/pictures");
  QGuiApplication::primaryScreen()->grabWindow(0).save(
      QString(ZEN_TEST_BINARY_DIR "/pictures/first_opened_%1x%2.png").arg(area.width()).arg(area.height()));
  Main.PostponeGame();
}

// The bid window hidden for the discard or the play comes back where it stood (the contract, the
// whist, the next deal's auction): the score sheet and the history first opened meanwhile keep off
// its place as they keep off the hand, or the bid window comes up under them. Run on the larger
// screens too.
TEST_F(GameWindow, FirstOpenedWhileTheBidWindowIsHiddenTheSheetAndTheHistoryKeepOffItsPlace) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  if (area.width() < 1024 || area.height() < 768) GTEST_SKIP() << "a screen of 1024 x 768 at least";
  LogIn("Сносящий");
  Main.bGameClick();
  TZenCardDesk& desk = *Main.Desk;
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() == wBid; }));
  QApplication::processEvents();
  TZenBidForm& bid = *desk.BidWindow();
  ASSERT_TRUE(bid.isVisible());
  const QRect place = bid.frameGeometry();
  bid.hide();
  std::vector<QRect> seen = MustSee(Main);
  seen.push_back(place);
  ASSERT_NE(ZentavelPool, nullptr);
  Main.ShowHistoryWindow();
  Main.ShowPoolWindow();
  QApplication::processEvents();
  for (const QWidget* window :
       {static_cast<QWidget*>(Satellites().History), static_cast<QWidget*>(ZentavelPool)}) {
    const std::string name = window->objectName().toStdString();
    EXPECT_TRUE(window->isVisible()) << name;
    EXPECT_FALSE(Hides(seen, *window))
        << name << " at " << window->frameGeometry().x() << "," << window->frameGeometry().y();
  }
  Main.PostponeGame();
}

// In the play an opponent's hand laid open on the table (a misère's defence, an open whist) is kept
// clear as the person's own is: the open misère window put over East's open hand moves off it. Run
// on the larger screens too.
TEST_F(GameWindow, TheOpenMisereWindowKeepsOffAnOpenHandInThePlay) {
  LogIn("Мизерщик");
  Main.bGameClick();
  TZenCardDesk& desk = *Main.Desk;
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() == wBid; }));
  desk.BidWindow()->hide();
  TZenTableForm& view = *desk.TableView();
  const tPlaceRect& place = view.PlaceRect(piEast);
  const QRect east(view.mapToGlobal(QPoint(place.Left, place.Top)), QSize(place.Width(), place.Height()));
  TZentavelMisere& misere = *Satellites().Misere;
  misere.show();
  const tDeskStage stage = desk.Stage;
  const bool faceDown = desk.EastPlace().FaceDown;
  desk.Stage = dsPlay;  // as the play shows the hand: what the placing reads, nothing more
  desk.EastPlace().FaceDown = false;
  // Over the hand where it hides nothing else that must be seen.
  const std::vector<QRect> seen = MustSee(Main);
  bool found = false;
  for (int y = east.top() - misere.height() + 8; !found && y < east.bottom(); y += 4)
    for (int x = east.left() - misere.width() + 8; !found && x < east.right(); x += 4) {
      PlaceFrame(misere, QPoint(x, y));
      found = !Hides(seen, misere) && FrameRect(misere).intersects(east);
    }
  if (!found) {
    desk.Stage = stage;
    desk.EastPlace().FaceDown = faceDown;
    misere.hide();
    Main.PostponeGame();
    GTEST_SKIP() << "no room over the hand that hides nothing else on this small screen";
  }
  ASSERT_TRUE(misere.frameGeometry().intersects(east));
  Main.KeepClearOfTable(misere, piEast);
  EXPECT_FALSE(misere.frameGeometry().intersects(east));
  EXPECT_FALSE(Hides(MustSee(Main), misere));
  desk.Stage = stage;
  desk.EastPlace().FaceDown = faceDown;
  misere.hide();
  Main.PostponeGame();
}

// Arranged beside the history and the sheet, the main window's table leaves the open misère window
// no room beside the trick: it leaves the table for the free screen below rather than hide the
// person's card in the trick, on its declarer's side, and stays off the other tool windows. The
// history is as wide as its deal columns need with the players' names, the sheet as wide below it.
TEST_F(GameWindow, ArrangedTheMisereWindowHidesNoTrickAndTheHistoryShowsEveryColumn) {
  LogIn("Раскладчица");
  Main.bGameClick();
  TZenCardDesk& desk = *Main.Desk;
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() != wNone; }));
  Main.ArrangeWindows();
  QApplication::processEvents();
  TZentavelHistory& history = *Satellites().History;
  history.PG->setCurrentWidget(history.DSheet);
  QApplication::processEvents();
  const TTitleGrid& grid = *history.DG;
  EXPECT_LE(grid.columnViewportPosition(3) + grid.columnWidth(3), grid.viewport()->width())
      << history.width();
  ASSERT_NE(ZentavelPool, nullptr);
  EXPECT_EQ(ZentavelPool->frameGeometry().left(), history.frameGeometry().left());
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  TZentavelMisere& misere = *Satellites().Misere;
  misere.show();
  for (const int side : {piEast, piWest}) {
    const std::vector<QRect> seen = MustSee(Main);
    misere.move(seen.back().center() - QPoint(misere.width() / 2, misere.height() / 2));
    ASSERT_TRUE(Hides(seen, misere));
    Main.KeepClearOfTable(misere, side);
    EXPECT_FALSE(Hides(MustSee(Main), misere)) << side;
    EXPECT_TRUE(area.contains(misere.frameGeometry())) << side;
    for (const QWidget* tool : {static_cast<QWidget*>(ZentavelPool), static_cast<QWidget*>(&history)})
      EXPECT_FALSE(tool->frameGeometry().intersects(misere.frameGeometry())) << side;
    EXPECT_EQ(misere.frameGeometry().center().x() > Main.frameGeometry().center().x(), side == piEast);
    QApplication::processEvents();
    QDir().mkpath(ZEN_TEST_BINARY_DIR "/pictures");
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QString(ZEN_TEST_BINARY_DIR "/pictures/arranged_misere_") + (side == piEast ? "east" : "west") +
        ".png");
  }
  misere.hide();
  Main.PostponeGame();
}

// The title face's background, a picture of 256 x 256: tiled once it is narrower than half the
// window's width, stretched while it is not; either way its columns shift by half its height.
TEST_F(GameWindow, TheTitleBackgroundIsTiledWhenItIsLessThanHalfTheWidth) {
  struct {
    int width;
    tWallStretch stretch;
  } cases[] = {{514, wsWall}, {512, wsStretch}, {1000, wsWall}, {400, wsStretch}};
  for (const auto& c : cases) {
    Main.resize(c.width, 480);
    Main.ApplyTournamentDecor(nullptr);
    EXPECT_EQ(Main.BackBMP->Stretch(), c.stretch) << c.width;
    EXPECT_EQ(Main.BackBMP->VShift(), 128) << c.width;
    EXPECT_EQ(Main.BackBMP->HShift(), 0) << c.width;
  }
}

TEST(KeyOrder, FollowsTheTableFlags) {
  struct {
    tMTableOptSet flags;
    std::array<iCard, 4> firsts;  // positions 1, 8, 9, 32
  } cases[] = {
      {0, {7, 0, 15, 24}},
      {mtRedBlack, {7, 0, 23, 24}},
      {mtIncr, {0, 7, 8, 31}},
      {mtIncr | mtRedBlack, {0, 7, 16, 31}},
  };
  for (const auto& c : cases) {
    const auto& order = KeyOrder(c.flags);
    EXPECT_EQ(order[0], c.firsts[0]) << c.flags;
    EXPECT_EQ(order[7], c.firsts[1]) << c.flags;
    EXPECT_EQ(order[8], c.firsts[2]) << c.flags;
    EXPECT_EQ(order[31], c.firsts[3]) << c.flags;
  }
}

}  // namespace

// "Добавить заметку...": the notes dialog opens on the account's "Note File" with the hands hidden
// until the deal has ended, and the file it ends with is the account's again.
// The log "по требованию", never asked for a deal: at the end of the pool the totals ask for a file,
// in the account's log folder; Cancel writes nothing and the account keeps its setting.
TEST_F(GameWindow, TheLogAskedAtTheEndOfThePoolOpensInTheLogFolderAndCancelKeepsTheSetting) {
  const tDataHome data;
  const tUmask open(0);  // the folders the dialog needs are the owner's alone all the same
  Person.OnModal = [this](QDialog& form) {
    if (form.objectName() == "ZentavelConventions") Main.Desk->GameHistory = ghDeal;
    return AnswerModal(form);
  };
  LogIn("Нерешительный");
  Main.bGameClick();
  ASSERT_TRUE(PlayDeal());
  EXPECT_TRUE(Person.Choices.empty());  // no deal was asked for
  Main.Zentavel1Click();
  Main.miDealExit->setChecked(true);  // the pool ends with this deal
  Main.miDealExitClick();
  ASSERT_TRUE(PumpUntil([&] { return !Main.IsGameShown(); }));
  ASSERT_EQ(Person.Choices.size(), 1u);
  EXPECT_EQ(Person.Choices[0].InitialDir, LogFolder().string());
  EXPECT_TRUE(std::filesystem::is_directory(LogFolder()) && std::filesystem::is_empty(LogFolder()));
  for (const std::filesystem::path& folder : {LogFolder().parent_path(), LogFolder()})
    EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all) << folder;
  ASSERT_NE(Main.SelectedAccount(), nullptr);
  const std::string key = Main.SelectedAccount()->AccountKey();
  const std::optional<std::string> settings = ReadScrambledValue(key, "Conv0");
  ASSERT_TRUE(settings);
  EXPECT_EQ(static_cast<std::uint8_t>((*settings)[7]), ghDeal);  // GameHistory
  EXPECT_EQ(CipherReg().ReadText(key, "Log File", "?"), "");
}

TEST_F(GameWindow, NotesOpenOnTheAccountsFileAndKeepTheChosenOne) {
  LogIn("Записывающий");
  Main.bGameClick();
  TZenCardDesk& desk = *Main.Desk;
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() == wBid && desk.Point == piSouth; }));
  const std::string key = desk.Accounts[piSouth]->AccountKey();
  CipherReg().WriteText(key, "Note File", "/tmp/старые заметки.rtf");
  struct tSeen {
    std::string File;
    bool HideHands = false;
    bool Written = false;
  } seen;
  Person.OnModal = [&seen](QDialog& form) {
    auto& notes = dynamic_cast<TNoteForm&>(form);
    seen = {notes.OpenDialog.FileName, notes.HideHands, !notes.Memo->toPlainText().isEmpty()};
    notes.OpenDialog.FileName = "/tmp/новые заметки.rtf";  // as a save under another name leaves it
    notes.Modified = false;
    return int(mrOk);
  };
  Main.itSavenoteClick();
  EXPECT_EQ(seen.File, "/tmp/старые заметки.rtf");
  EXPECT_TRUE(seen.HideHands);
  EXPECT_TRUE(seen.Written);
  EXPECT_EQ(CipherReg().ReadText(key, "Note File", ""), "/tmp/новые заметки.rtf");
}
