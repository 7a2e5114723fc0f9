// A person's evening with the program, from the title face to the end of a pool and back, through
// the real main window's keys and clicks; pictures of every step land in the "end_to_end" folder.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "accounts/znTour.h"
#include "engine/znCipher.h"
#include "main_window_driver.h"
#include "qt_app.h"
#include "scripted_person.h"
#include "support/tour_writer.h"
#include "ui/Mlangua.h"
#include "ui/mQuery.h"
#include "ui/qtPlatform.h"
#include "ui/zentavel.h"
#include "ui/znBid.h"
#include "ui/znConv.h"
#include "ui/znPass.h"
#include "ui/znPool.h"
#include "ui/znStat.h"

namespace {

constexpr const char* PlayerName = "Вечерний";

class EndToEnd : public testing::Test {
 protected:
  static void SetUpTestSuite() { UseScratchRegistry(); }

  EndToEnd() {
    QDir().mkpath(Folder);
    Person.OnModal = [this](QDialog& form) { return Answer(form); };
  }
  ~EndToEnd() override { Close(); }

  // The program started as the game starts it: the windows translated, the main window made, its
  // satellites, the title face shown.
  void Start() {
    TLanguager::SetLanguageMode(true);
    Main = std::make_unique<TZentavelMain>();
    Main->CreateSatellites();
    Main->InitMainWindow();
    Main->show();
    QApplication::processEvents();
  }
  // The program started, a player made under NewName and a new pool of his begun.
  void BeginNewPlayersPool() {
    Start();
    Key(*Main, Qt::Key_Space);
    Click(*Main->bNewPlayer);
    ASSERT_NE(Main->SelectedAccount(), nullptr);
    Click(*Main->bGame);
    ASSERT_TRUE(Main->IsGameShown());
  }
  void Close() {
    if (!Main) return;
    Main->Desk->EndControllers();
    Main.reset();
  }

  // The person's answers: a new player's name typed, robots seated in the conventions, the sheet's
  // figures read from the statistics, and the game-over question answered as the test asks.
  int Answer(QDialog& form) {
    Shot(form, form.objectName().toStdString());
    if (auto* password = qobject_cast<TZentavelPassword*>(&form)) {
      Type(*password->UName, NewName);
      return password->btOK->isEnabled() ? int(mrOk) : int(mrCancel);
    }
    if (auto* conventions = qobject_cast<TZentavelConventions*>(&form)) {
      if (CancelConventions) return int(mrCancel);
      if (TwoPlayers) {  // chosen in the dialog as the person chooses: the game, the rules, OK
        conventions->oMGusarik->Button(1)->click();
        conventions->gy[static_cast<std::size_t>(*TwoPlayers)]->click();
        conventions->btOk->click();
      }
      RobotConventions(*Main->Desk);
      return int(mrOk);
    }
    if (form.objectName() == "ZentavelUserReg") return int(mrOk);  // the personal card
    if (auto* statistics = qobject_cast<TZentavelStatistics*>(&form)) {
      StatisticsStarted = statistics->DealS->text();
      return int(mrOk);
    }
    if (auto* query = qobject_cast<TZentavelQuery*>(&form)) {
      Pages.push_back(query->Notebook->currentIndex());
      query->Result = 1;  // back to the title face
      return int(mrOk);
    }
    return int(mrCancel);
  }

  void Shot(QWidget& window, const std::string& name) {
    window.grab().save(Folder + "/" + QString::number(++Shots).rightJustified(2, '0') + "_" +
                           QString::fromStdString(name) + ".png",
                       "PNG");
  }
  void Shot(const std::string& name) { Shot(*Main, name); }

  // The score sheet raised over the cards of the table, as at a deal's end.
  bool TableSheetShown() const {
    const auto* sheet = Main->Desk->TableView()->findChild<TPoolBox*>();
    return sheet && sheet->isVisible();
  }
  // What the score-sheet window draws, its centre mark (which changes at every deal's end) left out.
  static std::vector<std::string> SheetWindowTexts() {
    TPoolBox& box = *ZentavelPool->PB;
    const int tag = box.Tag();
    box.SetTag(1);
    std::vector<std::string> texts;
    for (const tPoolText& text : box.Layout().Texts) texts.push_back(text.Text);
    box.SetTag(tag);
    return texts;
  }

  bool InMenu(QMenu& menu, QAction& item) {
    emit menu.aboutToShow();
    if (!item.isVisible() || !item.isEnabled()) return false;
    item.trigger();
    return true;
  }

  const QString Folder = ZEN_TEST_BINARY_DIR "/end_to_end";
  tClockInstaller FixedClock;
  tApplication App;
  tQtPlatform Platform;
  tScriptedPerson Person;
  tPersonInstaller Installed{Person};
  std::unique_ptr<TZentavelMain> Main;
  std::vector<int> Pages;
  QString StatisticsStarted;
  QString NewName = QString::fromUtf8(PlayerName);  // typed in the new player's dialog
  std::optional<iGameStyle> TwoPlayers;  // a "Гусарик" pool of these rules, else three hands
  bool CancelConventions = false;
  int Shots = 0;
};

TEST_F(EndToEnd, APoolFromTheTitleFaceToGameOverThenPostponedAndResumed) {
  Start();
  int activated = 0;
  const tInstanceServer instance(MainWindowClass, [&] {
    ++activated;
    Main->activateWindow();
  });
  ASSERT_TRUE(instance.Listening());
  Key(*Main, Qt::Key_Space);  // the first key brings the start panel
  ASSERT_TRUE(Main->StartNBP->isVisible());
  Shot("title");

  Click(*Main->bNewPlayer);
  ASSERT_NE(Main->SelectedAccount(), nullptr);
  EXPECT_EQ(Main->SelectedAccount()->RealName, PlayerName);
  ASSERT_TRUE(Main->bGame->isEnabled());
  Shot("new_player");

  Click(*Main->bGame);
  ASSERT_TRUE(Main->IsGameShown());
  EXPECT_EQ(Main->Desk->WestPlayer().Ident, "г-н Робот");
  ASSERT_TRUE(PumpUntil([&] { return Main->Desk->WaitState() != wNone; }));
  Shot("deal_begun");
  ASSERT_TRUE(PlayDeal(*Main)) << "stage " << int(Main->Desk->Stage);
  EXPECT_EQ(Main->Desk->Recorder->PlayedCardCount(), 10);
  QApplication::processEvents();
  Shot("deal_end");

  // The score sheet and the pool's statistics show the deal.
  ASSERT_NE(ZentavelPool, nullptr);
  Shot(*ZentavelPool, "score_sheet");
  const tPoolSheet sheet = ReadPoolSheet(Main->Desk.get());
  bool written = false;
  for (int place = 1; place <= 3; ++place)
    for (const std::string& column : sheet.Columns[static_cast<std::size_t>(place)])
      written = written || !column.empty();
  EXPECT_TRUE(written);
  QAction* statistics = Main->Zentavel1->findChild<QAction*>("miPoolStat");
  ASSERT_NE(statistics, nullptr);
  ASSERT_TRUE(InMenu(*Main->Zentavel1, *statistics));
  EXPECT_EQ(StatisticsStarted, "1");

  ASSERT_TRUE(InMenu(*Main->Zentavel1, *Main->miDealExit));
  EXPECT_TRUE(Main->miDealExit->isChecked());
  ASSERT_TRUE(PumpUntil([&] { return !Main->IsGameShown(); }));
  ASSERT_FALSE(Pages.empty());
  EXPECT_EQ(Pages.back(), qpGameOver);
  EXPECT_TRUE(Main->StartNBP->isVisible());
  EXPECT_FALSE(Main->SelectedAccount()->HasSavedPool());
  Shot("game_over_title");

  // A new pool postponed in the auction, the program left and started again, the pool resumed.
  Click(*Main->bGame);
  ASSERT_TRUE(Main->IsGameShown());
  ASSERT_TRUE(PumpUntil([&] { return Main->Desk->WaitState() != wNone; }));
  ASSERT_TRUE(InMenu(*Main->Zentavel1, *Main->miMenuP));
  EXPECT_FALSE(Main->IsGameShown());
  EXPECT_EQ(Main->bGame->text().toStdString(), "Доиграть пулю");
  Shot("postponed");
  Click(*Main->bMainMenu);
  EXPECT_FALSE(Main->isVisible());
  Close();
  Start();
  ASSERT_NE(Main->SelectedAccount(), nullptr);
  EXPECT_EQ(Main->SelectedAccount()->RealName, PlayerName);
  EXPECT_EQ(Main->bGame->text().toStdString(), "Доиграть пулю");
  Shot("restarted");
  const int shots = Shots;  // every dialog leaves a picture
  Click(*Main->bGame);
  ASSERT_TRUE(Main->IsGameShown());
  EXPECT_EQ(Shots, shots);  // no conventions on the way
  ASSERT_TRUE(PumpUntil([&] { return Main->Desk->WaitState() != wNone; }));
  Shot("resumed");
  ASSERT_TRUE(InMenu(*Main->Zentavel1, *Main->miMenuP));

  // English and back through the language box, by keyboard.
  const QString russian = Main->bNewPlayer->text();
  Key(*Main->LangBox, Qt::Key_Down);
  EXPECT_EQ(Main->LangBox->currentText(), "English");
  EXPECT_NE(Main->bNewPlayer->text(), russian);
  Shot("english");
  Key(*Main->LangBox, Qt::Key_Up);
  EXPECT_EQ(Main->bNewPlayer->text(), russian);

  // A second start of the program brings this one forward and ends.
  QProcess second;
  second.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
  second.start(ZENTAVEL, {});
  ASSERT_TRUE(second.waitForStarted());
  EXPECT_TRUE(PumpUntil([&] { return second.state() == QProcess::NotRunning && activated == 1; },
                        std::chrono::seconds(10)))
      << second.readAllStandardError().toStdString();
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
}

// A deal settled, counted and logged, then postponed at its end: restored at the next start it is
// neither counted nor logged again, and the score sheet stays as it was.
TEST_F(EndToEnd, ADealRestoredAtItsEndIsCountedAndLoggedOnce) {
  const QTemporaryDir folder;  // the test's own: a log folder that others may write in is refused
  const std::filesystem::path log = QDir(folder.path()).filePath("restart-log.rtf").toStdString();
  std::filesystem::remove(log);
  CreateAccount("Повторный", "");
  Start();
  Main->CurrentUser = "Повторный";
  Main->FillAccountGrid();
  Person.Files.push_back(log.string());  // the log asked for at the first deal's end
  Main->bGameClick();
  Main->Desk->GameHistory = ghAll;
  ASSERT_TRUE(PlayDeal(*Main));
  const std::string key = Main->Desk->Accounts[piSouth]->KeyName;
  const auto stored = [&] {
    const TZenUser account(key, true);
    return std::tuple(account.Stats[0].DealsStarted, account.Stats[0].DealsPlayed, account.Stats[0].TotalWin,
                      CipherReg().ReadCipherText(account.StatKey(), "Pool"));
  };
  ASSERT_TRUE(PumpUntil([&] { return std::get<1>(stored()) == 1; }));
  ASSERT_TRUE(std::filesystem::exists(log));
  const auto logged = std::filesystem::file_size(log);
  Main->PostponeGame();
  const auto counted = stored();
  Close();

  Start();
  Main->bGameClick();
  ASSERT_TRUE(Main->IsGameShown());
  ASSERT_EQ(Main->Desk->Stage, dsEndOfDeal);
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  Main->PostponeGame();
  EXPECT_EQ(stored(), counted);
  EXPECT_EQ(std::filesystem::file_size(log), logged);
  std::filesystem::remove(log);
}

// The person's slips on the way: a name already in the list, the bidding window closed by its title
// bar, Space at "any key" with "Начать игру" clicked last. Each is met with what the person meant.
TEST_F(EndToEnd, ATakenNameAClosedBiddingWindowAndSpaceAtAnyKey) {
  Shots = 50;  // its pictures beside those of the evening's pool, not over them
  Start();
  Key(*Main, Qt::Key_Space);
  if (!FindAccountByName(PlayerName)) Click(*Main->bNewPlayer);
  Person.Asked.clear();
  const std::size_t accounts = AccountList().size();
  EXPECT_NO_THROW(Click(*Main->bNewPlayer));
  EXPECT_EQ(Person.Asked, std::vector<std::string>{"Такой игрок уже есть."});
  EXPECT_EQ(AccountList().size(), accounts);
  EXPECT_FALSE(Main->IsGameShown());
  Shot("name_taken");

  Click(*Main->bGame);
  ASSERT_TRUE(Main->IsGameShown());
  TZenCardDesk& desk = *Main->Desk;
  ASSERT_TRUE(PlayDeal(*Main)) << "stage " << int(desk.Stage);
  QApplication::processEvents();
  Shot("any_key");
  const int shots = Shots;  // every dialog leaves a picture
  const int deals = desk.DealCount;
  QWidget* focused = Main->focusWidget() ? Main->focusWidget() : Main.get();
  Key(*focused, Qt::Key_Space, " ");
  ASSERT_TRUE(PumpUntil([&] { return desk.DealCount > deals; }));
  EXPECT_EQ(Shots, shots);
  EXPECT_TRUE(Main->IsGameShown());

  // The person's first word in the new deal; the computers' words wait for a key.
  ASSERT_TRUE(PumpUntil([&] {
    if (desk.WaitState() == wPost) Key(*Main, Qt::Key_Space);
    return desk.WaitState() == wBid && desk.Point == piSouth;
  }));
  TZenBidForm& bid = *desk.BidWindow();
  QApplication::processEvents();
  Shot("bid_asked");
  bid.windowHandle()->close();
  QApplication::processEvents();
  EXPECT_TRUE(bid.isVisible());
  EXPECT_EQ(desk.WaitState(), wBid);
  Shot(bid, "bid_window_after_close");
  Key(*Main, Qt::Key_Right);
  Key(*Main, Qt::Key_Return);
  EXPECT_NE(desk.SouthPlayer().LastBid(), 0);
  ASSERT_TRUE(InMenu(*Main->Zentavel1, *Main->miMenuP));
  EXPECT_FALSE(Main->IsGameShown());
}

// A pool postponed in the auction, the program left and started again: the resumed deal is shown
// in the person's own table and bid styles from its first moment.
TEST_F(EndToEnd, APoolPostponedInTheAuctionResumesInThePersonsStyles) {
  NewName = "Стильный";
  ASSERT_NO_FATAL_FAILURE(BeginNewPlayersPool());
  ASSERT_TRUE(PumpUntil([&] { return Main->Desk->WaitState() != wNone; }));
  ASSERT_EQ(Main->Desk->Stage, dsAuction);
  const int table = Main->Desk->TableStyle, bid = Main->Desk->BidStyle;
  const QString tableClass = Main->Desk->TableView()->metaObject()->className();
  const QString bidName = Main->Desk->BidWindow()->objectName();
  Shot("styles_auction");
  ASSERT_TRUE(InMenu(*Main->Zentavel1, *Main->miMenuP));
  Click(*Main->bMainMenu);
  Close();

  Start();
  Click(*Main->bGame);
  ASSERT_TRUE(Main->IsGameShown());
  ASSERT_TRUE(PumpUntil([&] { return Main->Desk->WaitState() != wNone; }));
  QApplication::processEvents();
  Shot("styles_resumed");
  EXPECT_EQ(Main->Desk->Stage, dsAuction);
  EXPECT_EQ(Main->Desk->TableStyle, table);
  EXPECT_EQ(Main->Desk->BidStyle, bid);
  EXPECT_EQ(Main->Desk->TableView()->metaObject()->className(), tableClass);
  EXPECT_EQ(Main->Desk->BidWindow()->objectName(), bidName);
  if (Main->Desk->BidWindow()->isVisible()) Shot(*Main->Desk->BidWindow(), "styles_resumed_bid");
  ASSERT_TRUE(InMenu(*Main->Zentavel1, *Main->miMenuP));
}

// A "Гусарик" pool of each rule family postponed in its first auction, at its first deal's end and in
// the second deal's auction (the dummy on the other side, a sheet written): "Доиграть пулю" brings the
// same deal at the same move, with the same score sheet and no conventions on the way, in the same
// run and after the program was left and started again.
TEST_F(EndToEnd, APostponedGusarikPoolResumesWhereItWasLeft) {
  enum tLeft { lFirstAuction, lFirstDealEnd, lSecondAuction };
  struct {
    const char* Name;
    iGameStyle Style;
    tLeft Left;
  } cases[] = {
      {"Сочинец", gySochi, lFirstAuction},   {"Сочинка", gySochi, lFirstDealEnd},
      {"Сочи-2", gySochi, lSecondAuction},   {"Ростовец", gyRostov, lFirstAuction},
      {"Ростовка", gyRostov, lFirstDealEnd}, {"Ростов-2", gyRostov, lSecondAuction},
  };
  Shots = 130;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    NewName = QString::fromUtf8(c.Name);
    TwoPlayers = c.Style;
    ASSERT_NO_FATAL_FAILURE(BeginNewPlayersPool());
    ASSERT_TRUE(Main->Desk->GetGusarik());
    ASSERT_EQ(Main->Desk->GameStyle, c.Style);
    if (c.Left != lFirstAuction) {
      ASSERT_TRUE(PlayDeal(*Main)) << "stage " << int(Main->Desk->Stage);
    }
    if (c.Left == lSecondAuction) Key(*Main, Qt::Key_Space);
    if (c.Left != lFirstDealEnd) {
      ASSERT_TRUE(
          PumpUntil([&] { return Main->Desk->WaitState() != wNone && Main->Desk->Stage == dsAuction; }));
    }
    QAction* showSheet = Main->ZenMenu->findChild<QAction*>("miShowPool");
    ASSERT_NE(showSheet, nullptr);
    showSheet->trigger();
    QApplication::processEvents();
    Shot(std::string(c.Name) + "_left");
    const std::vector<std::string> shown = SheetWindowTexts();
    const bool onTable = TableSheetShown();
    const TZenCardDesk& left = *Main->Desk;
    const std::string sheet = left.GetScoreSheet();
    if (c.Left != lFirstAuction) {
      EXPECT_NE(sheet.find_first_not_of(';'), std::string::npos) << "the deal is written";
    }
    std::string record;
    left.Recorder->SaveToStream(record);
    const auto stage = left.Stage;
    const int point = left.Point;

    for (const bool again : {false, true}) {
      SCOPED_TRACE(again ? "the program started again" : "the same run");
      ASSERT_TRUE(InMenu(*Main->Zentavel1, *Main->miMenuP));
      EXPECT_EQ(Main->bGame->text().toStdString(), "Доиграть пулю");
      if (again) {
        Click(*Main->bMainMenu);
        Close();
        Start();
        ASSERT_NE(Main->SelectedAccount(), nullptr);
        EXPECT_EQ(Main->SelectedAccount()->RealName, c.Name);
        EXPECT_EQ(Main->bGame->text().toStdString(), "Доиграть пулю");
      }
      Person.Asked.clear();
      const int shots = Shots;  // every dialog leaves a picture
      Click(*Main->bGame);
      ASSERT_TRUE(Main->IsGameShown());
      EXPECT_EQ(Shots, shots);  // no conventions on the way
      EXPECT_EQ(Person.Asked, std::vector<std::string>{});
      const TZenCardDesk& resumed = *Main->Desk;
      ASSERT_TRUE(PumpUntil([&] { return resumed.WaitState() != wNone; }));
      EXPECT_TRUE(resumed.GetGusarik());
      EXPECT_EQ(resumed.GameStyle, c.Style);
      EXPECT_EQ(resumed.Stage, stage);
      EXPECT_EQ(resumed.Point, point);
      EXPECT_EQ(resumed.GetScoreSheet(), sheet);
      std::string resumedRecord;
      resumed.Recorder->SaveToStream(resumedRecord);
      EXPECT_EQ(resumedRecord, record);
      QApplication::processEvents();
      Shot(std::string(c.Name) + (again ? "_resumed_again" : "_resumed"));
      EXPECT_TRUE(ZentavelPool->isVisible());
      EXPECT_EQ(SheetWindowTexts(), shown);
      EXPECT_EQ(TableSheetShown(), onTable);
      Shot(*ZentavelPool, std::string(c.Name) + "_sheet");
    }
    ASSERT_TRUE(InMenu(*Main->Zentavel1, *Main->miMenuP));
    Close();
  }
}

// A postponed "Гусарик" pool whose deal record was damaged in the store: "Доиграть пулю" tells why it
// cannot go on, in the interface's language alone, and the conventions of a new pool cancelled leave
// the pool stored as it was and still on offer, in this run and the next ones.
TEST_F(EndToEnd, ASavedPoolThatCannotBeReadIsKeptAndTold) {
  struct {
    const char* Name;
    std::function<std::string(std::string)> Damage;
    const char* Told;
    const char* ToldInEnglish;
  } cases[] = {
      {"Обрезанный", [](std::string state) { return state.substr(0, state.size() - 3); },
       "Ошибка чтения файла: Неожиданный конец данных", "File read Error: Unexpected end of data"},
      {"Старинный", [](std::string state) { return state.replace(state.find("DVQ6"), 4, "DVQ5"); },
       "Неверная версия данных", "Wrong data version"},
  };
  Shots = 110;
  TwoPlayers = gyRostov;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    NewName = QString::fromUtf8(c.Name);
    CancelConventions = false;
    ASSERT_NO_FATAL_FAILURE(BeginNewPlayersPool());
    const std::string key = Main->Desk->Accounts[piSouth]->StatKey();
    ASSERT_TRUE(PumpUntil([&] { return Main->Desk->WaitState() != wNone; }));
    ASSERT_TRUE(InMenu(*Main->Zentavel1, *Main->miMenuP));
    Click(*Main->bMainMenu);
    Close();
    const std::optional<std::string> state = CipherReg().ReadCipherBytes(key, "State");
    ASSERT_TRUE(state);
    CipherReg().WriteCipherData(key, "State", std::string_view(c.Damage(*state)));
    const std::string path = std::string(tCipherReg::ProgramKey) + key;
    const auto stored = [&] {
      return std::pair(CipherReg().Store().ReadValue(path, "Pool"),
                       CipherReg().Store().ReadValue(path, "State"));
    };
    const auto before = stored();
    ASSERT_TRUE(before.first && before.second);

    CancelConventions = true;
    const struct {
      const char* Run;
      bool English;
    } runs[] = {{"the first try", false}, {"the next run", false}, {"the next run, in English", true}};
    for (const auto& run : runs) {
      SCOPED_TRACE(run.Run);
      Start();
      ASSERT_EQ(Main->SelectedAccount()->RealName, c.Name);
      if (run.English) {
        Key(*Main->LangBox, Qt::Key_Down);
        ASSERT_EQ(Main->LangBox->currentText(), "English");
      }
      const std::string resume = run.English ? "Finish the pool" : "Доиграть пулю";
      EXPECT_EQ(Main->bGame->text().toStdString(), resume);
      Person.Asked.clear();
      Click(*Main->bGame);
      EXPECT_EQ(Person.Asked, std::vector<std::string>{run.English ? c.ToldInEnglish : c.Told});
      EXPECT_FALSE(Main->IsGameShown());
      EXPECT_EQ(Main->bGame->text().toStdString(), resume);
      Shot(std::string(c.Name) + "_kept" + (run.English ? "_english" : ""));
      if (run.English) Key(*Main->LangBox, Qt::Key_Up);
      Close();
      EXPECT_EQ(stored(), before);
    }
  }
  TwoPlayers.reset();
  CancelConventions = false;
}

// Two installed tournaments played one after the other in one run: the first postponed after its
// first deal, the second started and postponed, the first resumed where it was left; each keeps its
// own number of deals, progress and saved game.
TEST_F(EndToEnd, TwoTournamentsOneAfterTheOtherKeepTheirOwnProgress) {
  std::vector<std::pair<std::string, std::filesystem::path>> files;
  for (const auto& [name, rounds] : {std::pair<std::string, int>{"Весенний", 1}, {"Осенний", 2}}) {
    const tTourFile file = RobotTournament(name, rounds);
    std::string stored = PlainTourBytes(file);
    ScrambleBytes(stored, TournamentFileKey);
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("zen-e2e-" + std::to_string(::getpid()) + "-" + name + ".ztr");
    std::ofstream(path, std::ios::binary) << stored;
    CipherReg().WriteText("Tournaments", name, path.string());
    files.emplace_back(name, path);
  }
  NewName = "Турнирный";
  Start();
  Key(*Main, Qt::Key_Space);
  Click(*Main->bNewPlayer);
  ASSERT_NE(Main->SelectedAccount(), nullptr);
  TZenCardDesk& desk = *Main->Desk;
  // Chosen from the tournament popup as the person chooses it.
  const auto play = [&](const std::string& name) {
    for (QAction* item : Main->TourPopup->actions())
      if (item->text().toStdString() == name) item->trigger();
    return Main->IsGameShown() && PumpUntil([&] { return desk.WaitState() != wNone; });
  };
  const auto caption = [&] { return Main->windowTitle().toStdString(); };

  ASSERT_TRUE(play("Весенний"));
  EXPECT_EQ(desk.GameLimit, 3);
  Shot("spring_begun");
  ASSERT_TRUE(PlayDeal(*Main));
  Key(*Main, Qt::Key_Space);
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() != wNone && desk.Stage == dsAuction; }));
  const std::string springCaption = caption();
  EXPECT_EQ(springCaption, "турнир \"Весенний\" сдача 2 из 3");
  Shot("spring_second_deal");
  ASSERT_TRUE(InMenu(*Main->Zentavel1, *Main->miMenuT));
  ASSERT_FALSE(Main->IsGameShown());

  ASSERT_TRUE(play("Осенний"));
  EXPECT_EQ(desk.GameLimit, 6);
  EXPECT_EQ(caption(), "турнир \"Осенний\" сдача 1 из 6");
  Shot("autumn_begun");
  ASSERT_TRUE(InMenu(*Main->Zentavel1, *Main->miMenuT));

  ASSERT_TRUE(play("Весенний"));
  EXPECT_EQ(desk.GameLimit, 3);
  EXPECT_EQ(caption(), springCaption);
  Shot("spring_resumed");
  ASSERT_TRUE(InMenu(*Main->Zentavel1, *Main->miMenuT));
  Close();
  for (const auto& [name, path] : files) {
    CipherReg().RemoveValue("Tournaments", name);
    std::filesystem::remove(path);
  }
}

// A tournament postponed in its second deal, the program left and started again: resumed, the
// caption names the deal at once, before anyone moves, as it did when the tournament was left.
TEST_F(EndToEnd, AResumedTournamentsCaptionNamesItsDealBeforeTheFirstMove) {
  const std::string name = "Зимний";
  std::string stored = PlainTourBytes(RobotTournament(name, 1));
  ScrambleBytes(stored, TournamentFileKey);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("zen-e2e-" + std::to_string(::getpid()) + "-caption.ztr");
  std::ofstream(path, std::ios::binary) << stored;
  CipherReg().WriteText("Tournaments", name, path.string());
  NewName = "Зимующий";
  Start();
  Key(*Main, Qt::Key_Space);
  Click(*Main->bNewPlayer);
  ASSERT_NE(Main->SelectedAccount(), nullptr);
  const auto choose = [&] {
    for (QAction* item : Main->TourPopup->actions())
      if (item->text().toStdString() == name) item->trigger();
    return Main->IsGameShown();
  };
  ASSERT_TRUE(choose());
  ASSERT_TRUE(PumpUntil([&] { return Main->Desk->WaitState() != wNone; }));
  ASSERT_TRUE(PlayDeal(*Main));
  Key(*Main, Qt::Key_Space);
  ASSERT_TRUE(PumpUntil([&] { return Main->Desk->WaitState() != wNone && Main->Desk->Stage == dsAuction; }));
  const std::string left = Main->windowTitle().toStdString();
  EXPECT_EQ(left, "турнир \"Зимний\" сдача 2 из 3");
  ASSERT_TRUE(InMenu(*Main->Zentavel1, *Main->miMenuT));
  Click(*Main->bMainMenu);
  Close();

  Start();
  ASSERT_TRUE(choose());
  EXPECT_EQ(Main->windowTitle().toStdString(), left);
  Shot("tournament_resumed");
  ASSERT_TRUE(InMenu(*Main->Zentavel1, *Main->miMenuT));
  Close();
  CipherReg().RemoveValue("Tournaments", name);
  std::filesystem::remove(path);
}

}  // namespace
