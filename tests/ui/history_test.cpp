#include "ui/znTrick.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMenuBar>
#include <QPushButton>

#include "qt_app.h"
#include "robot_game.h"
#include "ui_fixtures.h"

#include "engine/mSystem.h"
#include "platform/pCodePage.h"
#include "ui/mQuery.h"

namespace {

class History : public testing::Test {
 protected:
  static void SetUpTestSuite() { UseScratchRegistry(); }
  void SetUp() override { Window.resize(340, 440); }

  std::string Row(const TTitleGrid& grid, int row) const {
    std::string text;
    for (int col = 0; col < grid.ColCount(); ++col) text += (col ? "|" : "") + grid.Cell(col, row);
    return text;
  }
  std::string TrickCaption() const { return Window.PG->tabText(0).toStdString(); }
  static std::string Card(const char* name) { return std::to_string(CardByName(name)); }

  tApplication App;
  tUiDesk Desk;
  TZentavelHistory Window;
};

TEST_F(History, TheDealGridWalksTheLogMoveByMove) {
  PlaySixSpades(Desk);  // E, the first hand, declares; S and W pass, then whist; E takes all ten
  Window.UpdateHistory(Desk, false);
  const TTitleGrid& grid = *Window.DG;
  EXPECT_EQ(Row(grid, 0), "N|Робот|Студент|Иван");
  // E's bid and S's pass share a row, which S's column closes; W's pass has the next.
  EXPECT_EQ(Row(grid, 1), "||%17|%16");
  EXPECT_EQ(Row(grid, 2), "|%16||");
  EXPECT_EQ(Row(grid, 3), "||#17|");
  EXPECT_EQ(Row(grid, 4), "|||%2");
  EXPECT_EQ(Row(grid, 5), "|%2||");
  // Each trick a row of its own: the number, then the cards by owner, the winner marked.
  EXPECT_EQ(Row(grid, 6), "1.|$" + Card("h8") + "|&" + Card("sA") + "|$" + Card("s7"));
  EXPECT_EQ(Row(grid, 15), "10.|$" + Card("dA") + "|&" + Card("hJ") + "|$" + Card("d10"));
  EXPECT_EQ(Row(grid, 16), "Взятки|0|10|0");
  for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(grid.Cell(0, 17 + kind), TermText(tmColumn, kind));
  EXPECT_EQ(grid.Cell(2, 17), Desk.EastPlace().ScoreText(skPool));
  EXPECT_EQ(TrickCaption(), "Снос");
}

TEST_F(History, AnswersShareARowUntilSOrAFilledCellAndAClaimHasARow) {
  Desk.PendingFirstHand = piWest;
  LayDeal(Desk, "sA sK sQ sJ s10 s9 hA hK c7 d7", "s7 s8 c8 c9 c10 cJ d8 d9 d10 h7",
          "cQ cK cA dJ dQ dK dA h8 h9 h10");
  ASSERT_EQ(Desk.Point, piWest);
  for (int bid : {int(bcSixSpades), 0x12, int(bcPass), 0x13, 0x14, int(bcPass)}) Answer(Desk, bid);
  Window.UpdateHistory(Desk, false);
  EXPECT_EQ(Row(*Window.DG, 1), "|%17|%18|%16");  // W, E and S in turn: one row
  EXPECT_EQ(Row(*Window.DG, 2), "|%19|%20|");     // S is out; W's cell filled again opens the next
  EXPECT_EQ(Row(*Window.DG, 3), "|%16||");
  EXPECT_EQ(TrickCaption(), "Прикуп");

  tUiDesk claimed;
  PlaySixSpades(claimed, 5);
  SettleDeclarersClaim(claimed, 10);
  Window.UpdateHistory(claimed, false);
  EXPECT_EQ(Row(*Window.DG, 11), "OK||=10|");
  EXPECT_EQ(Row(*Window.DG, 12), "Взятки|0|10|0");
}

TEST_F(History, InAnalysisTheDealGridStaysAsItWas) {
  PlaySixSpades(Desk, 3);
  Window.UpdateHistory(Desk, false);
  const std::string before = Row(*Window.DG, 7);
  const int rows = Window.DG->RowCount();
  Desk.SetAnalysis(true);
  PlayCards(Desk, "sJ c9 cQ");
  Window.UpdateHistory(Desk, false);
  Window.ClearDealGrid();
  EXPECT_EQ(Window.DG->RowCount(), rows);
  EXPECT_EQ(Row(*Window.DG, 7), before);
  EXPECT_EQ(Row(*Window.DG, 9), "|||");
  Desk.SetAnalysis(false);
  Window.ClearDealGrid();
  EXPECT_EQ(Window.DG->RowCount(), 2);
}

TEST_F(History, TheTrickPageCaptionFollowsTheStage) {
  PlayAllPassDeal(Desk);
  Window.UpdateHistory(Desk, false);
  EXPECT_EQ(TrickCaption(), "Прикуп");  // the end of an all-pass deal shows the widow

  DealSixSpades(Desk, piSouth);
  Window.UpdateHistory(Desk, false);
  EXPECT_EQ(TrickCaption(), "Прикуп");  // the first trick of a game with the widow
  PlayCards(Desk, "sA s7 h8");          // S, the first hand now, leads
  Window.UpdateHistory(Desk, false);
  EXPECT_EQ(TrickCaption(), "Взятка");
}

TEST_F(History, TheGameGridListsTheLastDealsNewestFirst) {
  KeepDealDescriptions(Desk);
  PlayAllPassDeal(Desk);
  PlaySixSpades(Desk, 5);
  SettleDeclarersClaim(Desk, 10);
  Window.UpdateHistory(Desk, false);
  const TTitleGrid& grid = *Window.GG;
  EXPECT_EQ(Row(grid, 0), "сдача-ход|игра|S получил");
  EXPECT_EQ(grid.Cell(0, 1), "2-S");
  EXPECT_EQ(grid.Cell(1, 1).substr(0, 4), "E6#s");
  EXPECT_EQ(grid.Cell(0, 2), "1-E");
  EXPECT_EQ(Row(grid, 3), "||");

  Desk.GameKind = gkTournamentFixed;
  Window.UpdateHistory(Desk, true);
  EXPECT_EQ(Row(grid, 0), "сдача-ход|игра|висты|код сдачи");
}

// Each case in Russian and in English, Russian again after.
class HistoryColumns : public testing::Test {
 protected:
  static void SetUpTestSuite() { UseScratchRegistry(); }
  ~HistoryColumns() override { UseLanguage("Русский"); }
  static constexpr const char* Languages[] = {"Русский", "English"};
  tApplication App;
};

// The widest texts of the deal and game grids, a claim and the score rows included, in both
// languages: "Mountain" and the players' names must not be cut to "ountai" or "-жа Студент".
TEST_F(HistoryColumns, EveryTextFitsItsColumnInBothLanguages) {
  for (const char* language : Languages) {
    SCOPED_TRACE(language);
    UseLanguage(language);
    tUiDesk desk;
    desk.WestPlayer().Ident = TranslateText("Бакалавр");
    desk.EastPlayer().Ident = OpponentIdent("Студент", otMistress);
    PlayAllPassThenClaimedSixSpades(desk);
    TZentavelHistory window;
    window.resize(260, 440);  // the window's smallest width
    window.UpdateHistory(desk, true);
    QFont words = window.DG->font();
    words.setFamily(QString::fromStdString(window.Font.Name));
    const QFontMetrics metrics(words);
    int texts = 0;
    for (int row = 0; row < window.DG->RowCount(); ++row)
      for (int col = 0; col < window.DG->ColCount(); ++col) {
        const std::string text = window.DG->Cell(col, row);
        // Bids and cards are drawn as pictures; every other text as it stands, one pixel in.
        if (text.empty() || std::string_view("#%$&").find(text[0]) != std::string_view::npos) continue;
        ++texts;
        EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(text)), window.DG->columnWidth(col) - 2)
            << "deal grid, row " << row << ": " << text;
      }
    EXPECT_GE(texts, 4 * 3 + 4);  // names, the claim, the tricks and the four score rows
    for (int row = 0; row < window.GG->RowCount(); ++row)
      for (int col = 0; col < window.GG->ColCount(); ++col) {
        const std::string text = window.GG->Cell(col, row);
        EXPECT_LE(window.GG->fontMetrics().horizontalAdvance(QString::fromStdString(text)),
                  window.GG->columnWidth(col) - 3)
            << "game grid, row " << row << ": " << text;
      }
  }
}

// The game grid follows the language when it switches: a deal played in Russian reads in English,
// one played in English reads in Russian, titles and contracts alike.
TEST_F(HistoryColumns, TheGameGridFollowsTheLanguageForTheDealsPlayedBefore) {
  UseLanguage("Русский");
  tUiDesk desk;
  KeepDealDescriptions(desk);
  PlayAllPassDeal(desk);
  TZentavelHistory window;
  window.UpdateHistory(desk, true);
  const TTitleGrid& grid = *window.GG;
  const auto begins = [&](int row, const std::string& word) { return grid.Cell(1, row).rfind(word, 0) == 0; };
  EXPECT_EQ(grid.Cell(0, 0), "сдача-ход");
  EXPECT_TRUE(begins(1, "Распас")) << grid.Cell(1, 1);

  UseLanguage("English");
  const std::string allPass = TranslateText("Распас");
  ASSERT_NE(allPass, "Распас");
  EXPECT_EQ(grid.Cell(0, 0), "deal-lead");
  EXPECT_TRUE(begins(1, allPass)) << grid.Cell(1, 1);
  window.PG->setCurrentWidget(window.GSheet);
  window.grab().save(ZEN_TEST_BINARY_DIR "/history_game_english.png", "PNG");
  UseLanguage("Русский");
  EXPECT_EQ(grid.Cell(0, 0), "сдача-ход");
  EXPECT_TRUE(begins(1, "Распас")) << grid.Cell(1, 1);

  // Played in English, on a desk of its own, and read in Russian.
  UseLanguage("English");
  tUiDesk english;
  KeepDealDescriptions(english);
  PlayAllPassDeal(english);
  window.UpdateHistory(english, true);
  EXPECT_TRUE(begins(1, allPass)) << grid.Cell(1, 1);
  UseLanguage("Русский");
  EXPECT_TRUE(begins(1, "Распас")) << grid.Cell(1, 1);
}

// At the size it first opens with, the deal grid shows all four columns whole, the person's (the
// last) too, in both languages.
TEST_F(HistoryColumns, TheFirstSizeShowsEveryColumnWhole) {
  for (const char* language : Languages) {
    SCOPED_TRACE(language);
    UseLanguage(language);
    tUiDesk desk;
    PlayAllPassThenClaimedSixSpades(desk);
    TZentavelHistory window;
    window.UpdateHistory(desk, true);
    window.PG->setCurrentWidget(window.DSheet);
    window.show();
    QApplication::processEvents();
    QDir().mkpath(ZEN_TEST_BINARY_DIR "/pictures");
    window.grab().save(QString(ZEN_TEST_BINARY_DIR "/pictures/history_first_") +
                       (*language == 'E' ? "en" : "ru") + ".png");
    const TTitleGrid& grid = *window.DG;
    EXPECT_LE(grid.columnViewportPosition(3) + grid.columnWidth(3), grid.viewport()->width())
        << window.width() << " x " << window.height();
    EXPECT_GE(window.width(), 260);
  }
}

// The "Расчет" page's columns hold the players' names whole, in both languages, before anything is
// computed for the deal: "Mrs Student" is not cut to "Mrs Studen".
TEST_F(HistoryColumns, TheReachablePagesColumnsHoldThePlayersNames) {
  for (const char* language : Languages) {
    SCOPED_TRACE(language);
    UseLanguage(language);
    tUiDesk desk;
    desk.WestPlayer().Ident = OpponentIdent("Студент", otMister);
    desk.EastPlayer().Ident = OpponentIdent("Студент", otMistress);
    PlaySixSpades(desk, 4);
    TZentavelHistory window;
    window.UpdateHistory(desk, true);
    window.PG->setCurrentWidget(window.accSheet);
    window.show();
    QApplication::processEvents();
    QDir().mkpath(ZEN_TEST_BINARY_DIR "/pictures");
    window.grab().save(QString(ZEN_TEST_BINARY_DIR "/pictures/history_reachable_") +
                       (*language == 'E' ? "en" : "ru") + ".png");
    const TTitleGrid& grid = *window.Grid;
    for (tPlayerNumber player = 1; player <= 3; ++player) {
      const int col = window.PlayerColumn[player];
      const std::string title = grid.Cell(col, 0);
      EXPECT_EQ(title, "  " + desk.Player(player).GetIdent());
      EXPECT_LE(grid.fontMetrics().horizontalAdvance(QString::fromStdString(title)),
                grid.columnWidth(col) - 2)
          << title;
    }
  }
}

// Forecasts by contract: a number of tricks with its score, nothing, or a fault.
class tScriptedPredictor : public tPredictor {
 public:
  using tPredictor::tPredictor;
  int Calls = 0;
  double ExpectedScore(tBidCode contract, tWhistAnswer, tPackedResult& result, tPlayerNumber, tPlayerNumber,
                       tWhistAnswer) override {
    ++Calls;
    switch (contract) {
      case bcPass:
        result = 0x010603;  // 3 tricks
        return -3.5;
      case bcSixSpades:
        result = 0x000208;  // 8 tricks: two over six
        return 12.04;
      case 0x12:
        result = 0;
        return -10000;
      case 0x13:
        RaiseMessage({"Unsupported Contract"});
      case 0x14:
        result = 0x000405;  // one short of six
        return -26.6667;
      default:  // made exactly; a clean misère
        result = static_cast<tPackedResult>(0x0100 | TricksNeeded(contract));
        return 1;
    }
  }
};

TEST_F(History, ReachableResultsAreComputedBetweenEventsAndASecondStartIsIgnored) {
  PlaySixSpades(Desk);
  auto predictor = std::make_unique<tScriptedPredictor>(Desk);
  tScriptedPredictor& counted = *predictor;
  Desk.PredictorPart = std::move(predictor);
  Window.UpdateHistory(Desk, true);
  Window.show();
  QApplication::processEvents();
  Window.PG->setCurrentWidget(Window.accSheet);  // the page shown starts the computation
  EXPECT_TRUE(Window.IsReckoning());
  EXPECT_EQ(counted.Calls, 0);  // nothing is searched inside the call itself
  EXPECT_EQ(Window.Grid->Cell(1, 2), "...");
  Window.UpdateReachable(&Desk);  // the same deal again: ignored
  while (Window.IsReckoning()) QApplication::processEvents();
  EXPECT_EQ(counted.Calls, 3 * 27);

  const int east = Window.PlayerColumn[Desk.EastPlayer().Number];
  EXPECT_EQ(Window.Grid->Cell(east, 0), "  Студент");
  EXPECT_EQ(Window.Grid->Cell(east, 1), "-3.5 [ 3 ]");
  EXPECT_EQ(Window.Grid->Cell(east, 2), "12 [ +2 ]");
  EXPECT_EQ(Window.Grid->Cell(east, 3), "——");
  EXPECT_EQ(Window.Grid->Cell(east, 4), "?????");
  EXPECT_EQ(Window.Grid->Cell(east, 5), "-26.7 [ -1 ]");
  EXPECT_EQ(Window.Grid->Cell(east, 17), "1");
  EXPECT_EQ(Window.Grid->Cell(east, 27), "1");
  // E's six spades is the deal's contract.
  EXPECT_EQ(Window.HighlightRow, 2);
  EXPECT_EQ(Window.HighlightCol, east);

  // Once computed, the same deal is computed again only when asked anew.
  Window.UpdateReachable(&Desk);
  while (Window.IsReckoning()) QApplication::processEvents();
  EXPECT_EQ(counted.Calls, 2 * 3 * 27);
}

TEST_F(History, ThePageIsEmptyWhileADealIsPlayed) {
  PlaySixSpades(Desk, 4);
  Window.show();
  Window.PG->setCurrentWidget(Window.accSheet);
  Window.UpdateReachable(&Desk);
  EXPECT_FALSE(Window.IsReckoning());
  for (int row = 1; row < 28; ++row)
    for (int col = 1; col < Window.Grid->ColCount(); ++col) EXPECT_EQ(Window.Grid->Cell(col, row), "");
}

// Another game on the table, shown by the game's start while the window is hidden: the page is
// headed with its players at once, and nothing computed for the game before stays on it.
TEST_F(History, AnotherGameHeadsThePageWithItsPlayersAndEmptiesIt) {
  PlaySixSpades(Desk);
  Desk.PredictorPart = std::make_unique<tScriptedPredictor>(Desk);
  Window.UpdateHistory(Desk, true);
  Window.show();
  Window.PG->setCurrentWidget(Window.accSheet);
  while (Window.IsReckoning()) QApplication::processEvents();
  ASSERT_EQ(Window.Grid->Cell(Window.PlayerColumn[Desk.EastPlayer().Number], 1), "-3.5 [ 3 ]");
  Window.hide();

  tUiDesk other;
  other.WestPlayer().Ident = "г-н Бакалавр";
  other.EastPlayer().Ident = "г-жа Бакалавр";
  other.SouthPlayer().Ident = "Пётр";
  PlaySixSpades(other, 4);
  Window.UpdateHistory(other, true);
  const auto head = [&] {
    std::vector<std::string> titles;
    for (int col = 1; col < Window.Grid->ColCount(); ++col) titles.push_back(Window.Grid->Cell(col, 0));
    return titles;
  };
  std::vector<std::string> players;
  for (tPlayerNumber player = 1; player <= 3; ++player)
    players.push_back("  " + other.Player(player).GetIdent());
  EXPECT_EQ(head(), players);
  const auto empty = [&] {
    for (int row = 1; row < 28; ++row)
      for (int col = 1; col < Window.Grid->ColCount(); ++col)
        if (!Window.Grid->Cell(col, row).empty()) return false;
    return true;
  };
  EXPECT_TRUE(empty());
  Window.show();  // as the menu shows it
  QApplication::processEvents();
  EXPECT_EQ(head(), players);
  EXPECT_TRUE(empty());
}

TEST(ReachableText, ScoresAndTricks) {
  EXPECT_EQ(ReachableText(12.04, 2, false), "12 [ +2 ]");
  EXPECT_EQ(ReachableText(-3.5, -1, false), "-3.5 [ -1 ]");
  EXPECT_EQ(ReachableText(4, 0, false), "4");
  EXPECT_EQ(ReachableText(-20, 0, true), "-20 [ 0 ]");
  EXPECT_EQ(ReachableText(0, -101, false), "——");
}

// The main window against computer players, two accounts: every page of the history shows the pool
// on the table, after one account's pool has ended and another's is resumed.
class HistoryOfThePoolOnTheTable : public tRobotGameTest {
 protected:
  int AnswerModal(QDialog& form) override {
    if (auto* query = qobject_cast<TZentavelQuery*>(&form)) {
      query->Result = 1;  // the game over: back to the main menu
      return int(mrOk);
    }
    if (form.objectName() != "ZentavelConventions") return int(mrCancel);
    RobotConventions(*Main.Desk);
    Main.Desk->SetPlayerType(0, Kinds[0]);
    Main.Desk->SetPlayerType(1, Kinds[1]);
    return int(mrOk);
  }

  // The history's pages as a window made afresh for the desk shows them.
  static std::vector<std::string> Cells(const TTitleGrid& grid) {
    std::vector<std::string> cells;
    for (int row = 0; row < grid.RowCount(); ++row)
      for (int col = 0; col < grid.ColCount(); ++col) cells.push_back(grid.Cell(col, row));
    return cells;
  }
  static void Reckoned(TZentavelHistory& window) {
    window.show();
    window.PG->setCurrentWidget(window.accSheet);
    ASSERT_TRUE(PumpUntil([&] { return !window.IsReckoning(); }));
  }
  static std::string Texts(const std::vector<std::string>& cells) {
    std::string text;
    for (const std::string& cell : cells) text += cell + "|";
    return text;
  }

  std::array<int, 2> Kinds{RobotKind, RobotKind};  // W, E
};

TEST_F(HistoryOfThePoolOnTheTable, EveryPageAfterAnotherAccountsPoolIsResumed) {
  TZentavelHistory& history = *Satellites().History;
  const struct {
    const char *name, *second, *first;
    bool nextDeal;  // postponed in the next deal's auction, else at the deal's end
  } cases[] = {{"at a deal's end", "Второй", "Первый", false},
               {"in the next deal's auction", "Четвёртый", "Третий", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The second account's pool, against other players and another deal, postponed.
    Kinds = {3, 2};  // "Бакалавр" at W, "Студент" at E
    FixedClock.Fixed.Ticks = 4321;
    LogIn(c.second);
    Main.bGameClick();
    ASSERT_TRUE(Main.IsGameShown());
    ASSERT_TRUE(PlayDeal(Main));
    if (c.nextDeal) {
      Key(Main, Qt::Key_Space);
      ASSERT_TRUE(PumpUntil([&] { return Main.Desk->Stage == dsAuction && Main.Desk->WaitState() == wBid; }));
    }
    Main.PostponeGame();
    ASSERT_TRUE(Main.SelectedAccount()->HasSavedPool());

    // The first account's pool, played to its end with the "Расчет" page in view.
    Kinds = {RobotKind, RobotKind};
    FixedClock.Fixed.Ticks = 1234;
    LogIn(c.first);
    Main.bGameClick();
    ASSERT_TRUE(Main.IsGameShown());
    history.show();
    history.PG->setCurrentWidget(history.accSheet);
    ASSERT_TRUE(PlayDeal(Main));
    ASSERT_TRUE(PumpUntil([&] { return !history.IsReckoning(); }));
    ASSERT_EQ(history.Grid->Cell(history.PlayerColumn[Main.Desk->SouthPlayer().Number], 0),
              std::string("  ") + c.first);
    Main.Zentavel1Click();
    Main.miDealExit->setChecked(true);
    Main.miDealExitClick();
    ASSERT_TRUE(PumpUntil([&] { return !Main.IsGameShown(); }));

    // The second account chosen, its pool resumed, the history opened by its command.
    Main.CurrentUser = c.second;
    Main.FillAccountGrid();
    ASSERT_EQ(Main.bGame->text().toStdString(), "Доиграть пулю");
    Main.bGameClick();
    ASSERT_TRUE(Main.IsGameShown());
    ASSERT_TRUE(PumpUntil([&] { return Main.Desk->WaitState() != wNone; }));
    ASSERT_EQ(Main.Desk->Stage, c.nextDeal ? dsAuction : dsEndOfDeal);
    auto* command = Main.findChild<QAction*>("miShowLastTrick");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->shortcut(), QKeySequence("Ctrl+H"));
    command->trigger();
    ASSERT_TRUE(PumpUntil([&] { return !history.IsReckoning(); }));
    QApplication::processEvents();

    TZentavelHistory fresh;
    fresh.UpdateHistory(*Main.Desk, true);
    Reckoned(fresh);
    const std::string robot = TranslateText("Робот");
    for (const auto& [name, shown, made] :
         {std::tuple{"Расчет", history.Grid, fresh.Grid}, std::tuple{"Сдача", history.DG, fresh.DG},
          std::tuple{"Игра", history.GG, fresh.GG}}) {
      SCOPED_TRACE(name);
      const std::vector<std::string> cells = Cells(*shown);
      EXPECT_EQ(cells, Cells(*made));
      EXPECT_EQ(Texts(cells).find(c.first), std::string::npos) << Texts(cells);
      EXPECT_EQ(Texts(cells).find(robot), std::string::npos) << Texts(cells);
    }
    EXPECT_EQ(history.Grid->Cell(history.PlayerColumn[Main.Desk->SouthPlayer().Number], 0),
              std::string("  ") + c.second);
    EXPECT_EQ(history.HighlightRow, fresh.HighlightRow);
    EXPECT_EQ(history.HighlightCol, fresh.HighlightCol);
    EXPECT_EQ(history.PG->tabText(0), fresh.PG->tabText(0));
    EXPECT_EQ(history.Desk, Main.Desk.get());
    for (int page = 0; page < history.PG->count(); ++page) {
      history.PG->setCurrentIndex(page);
      QApplication::processEvents();
      history.grab().save(QString(ZEN_TEST_BINARY_DIR "/history_resumed_%1_%2.png")
                              .arg(c.nextDeal ? "auction" : "end")
                              .arg(page),
                          "PNG");
    }
    // Left on the "Расчет" page, as a person leaves it, for the next case; the pool postponed.
    history.PG->setCurrentWidget(history.accSheet);
    Main.PostponeGame();
  }
}

}  // namespace
