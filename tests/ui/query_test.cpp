/*
 * Drives the program's question window through a scripted person instead of a live one. AskChoice
 * opens the form on a page, the OnModal hook then acts on it and returns the modal result, and
 * AskChoice gives back the tag of the chosen button. The tests set OnModal before they call
 * AskChoice; one test builds the form directly to read its pages.
 */
#include "ui/mQuery.h"

#include <gtest/gtest.h>

#include "qt_app.h"
#include "scripted_person.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace {

class Query : public testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
  tScriptedPerson Person;
  // Refers to Person, so it is declared after it and destroyed before it.
  tPersonInstaller Installed{Person};
};

// The person presses OK at once, or clicks the given buttons (by their position on screen) first.
int Answer(tScriptedPerson& person, int page, std::vector<int> clicks = {}) {
  // The hook stays in person after this function returns, so it keeps its own copy of clicks. A
  // form of another class makes the cast throw.
  person.OnModal = [clicks](QDialog& form) {
    auto& query = dynamic_cast<TZentavelQuery&>(form);
    EXPECT_EQ(OpenQuery(), &query);
    for (int position : clicks) query.Choices(query.Notebook->currentIndex())[position]->click();
    query.bt->click();
    return query.result();
  };
  return AskChoice(page);
}

TEST_F(Query, OkAloneGivesThePageDefault) {
  const int defaults[QueryPageCount] = {1, 0, 0, 0, 0, 0};
  for (int page = 0; page < QueryPageCount; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(Answer(Person, page), defaults[page]);
    EXPECT_EQ(OpenQuery(), nullptr);
  }
}

TEST_F(Query, TheLastButtonClickedGivesItsTag) {
  // The first button replaces the preset choice, tag 1, so 0 here comes from the click. With {3,
  // 2} the later click wins.
  EXPECT_EQ(Answer(Person, qpReport, {0}), 0);
  EXPECT_EQ(Answer(Person, qpReport, {3, 2}), 2);
  EXPECT_EQ(Answer(Person, qpExit, {2, 1}), 1);
  EXPECT_EQ(Answer(Person, qpTourExit, {2}), 2);
}

TEST_F(Query, PagesHoldTheirTextsAndButtonsInOrder) {
  TZentavelQuery query;
  EXPECT_EQ(query.size(), QSize(286, 169));
  EXPECT_TRUE(query.windowFlags() & Qt::WindowStaysOnTopHint);
  struct {
    int page;
    std::vector<std::string> choices;
    std::vector<int> tags;
    int checked;
  } cases[] = {
      {qpReport,
       {"Добавить в конец файла", "Начать запись в тот же файл заново", "Выбрать новый файл протокола",
        "Отменить запись в протокол"},
       {0, 1, 2, 3},
       1},
      {qpGameOver, {"Начать новую пулю", "Возвратиться в основное меню", "Выйти из программы"}, {0, 1, 2}, 0},
      {qpClose, {}, {}, -1},
      {qpOverRound, {}, {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    const std::vector<QRadioButton*> buttons = query.Choices(c.page);
    // Stops the test on a wrong count, because the loop indexes the expected lists by button.
    ASSERT_EQ(buttons.size(), c.choices.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_EQ(buttons[i]->text().toStdString(), c.choices[i]);
      EXPECT_EQ(TZentavelQuery::Tag(*buttons[i]), c.tags[i]);
      // Exactly the preset button may be checked; the others must be clear.
      EXPECT_EQ(buttons[i]->isChecked(), static_cast<int>(i) == c.checked);
    }
  }
  EXPECT_EQ(query.Notebook->widget(qpOverRound)->objectName(), "OverRound");
}

TEST_F(Query, StandsCentredOnTheScreenOrAcrossTheMainForm) {
  QPoint shown;
  QString caption;
  Person.OnModal = [&](QDialog& form) {
    shown = form.pos();
    caption = form.windowTitle();
    return mrOk;
  };
  AskChoice(qpExit);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(shown, screen.center() - QPoint(286 / 2, 169 / 2));

  QWidget main;
  main.setGeometry(100, 50, 801, 600);
  SetMainForm(&main);
  AskChoice(qpExit, "Выход");
  // Undone before main goes out of scope, so no pointer to a dead widget stays behind and later
  // questions centre on the screen again.
  SetMainForm(nullptr);
  // Offscreen, a frame is the window itself: 100 + 801 div 2 - 286 div 2, 600 * 2 div 3 + 50 - 169 div 2.
  EXPECT_EQ(shown, QPoint(357, 366));
  EXPECT_EQ(caption, "Выход");
}

TEST_F(Query, HasABlankCaptionAndNothingOnItsBorderButItsTitle) {
  QString caption;
  Qt::WindowFlags flags;
  // Both start as true, so the test also fails if the hook never runs.
  bool closed = true, minimised = true;
  Person.OnModal = [&](QDialog& form) {
    caption = form.windowTitle();
    flags = form.windowFlags();
    form.show();
    // What a window manager's buttons would ask, where it draws them all the same.
    closed = form.close();
    // The state is read only after two passes of the event queue, which lets the form undo the
    // change in a handler or in an event posted from one.
    form.setWindowState(form.windowState() | Qt::WindowMinimized);
    QApplication::processEvents();
    QApplication::processEvents();
    minimised = form.isMinimized();
    form.hide();
    return mrOk;
  };
  AskChoice(qpGameOver);
  EXPECT_EQ(caption, " ");  // an empty title would show the program's name
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_TRUE(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint));
  // Any one of these bits fails the check, whereas testFlags above needs both of its bits set.
  EXPECT_FALSE(flags & (Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
  EXPECT_FALSE(closed);
  EXPECT_FALSE(minimised);
}

}  // namespace
