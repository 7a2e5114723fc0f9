/*
 * Drives the about window in its two roles, as a splash and as a modal box, and the window that
 * shows a tournament's conditions. The about window is one shared object reached through
 * AboutWindow(), so showing, hiding and translating it act on the same instance. Modal forms never
 * wait for a user: Person.OnModal is called with the form while it is up and returns the modal
 * result. The override cursor and the language belong to the whole process, so the tests put them
 * back.
 */
#include "ui/znAbout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <stdexcept>
#include <string_view>

#include "qt_app.h"
#include "scripted_person.h"
#include "ui/Mlangua.h"
#include "ui_fixtures.h"

namespace {

class About : public testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
  void TearDown() override { CloseSplash(); }
  tScriptedPerson Person;
  tPersonInstaller Installed{Person};
};

TEST_F(About, TheBoxAfterASplashShowsOkAndASplashAfterTheBoxHidesIt) {
  ShowSplash();
  TZentavelAbout* about = AboutWindow();
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  EXPECT_TRUE(about->btOK->isHidden());
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

  // Starts false and is set inside the callback, so the test also fails if ShowAbout never runs a
  // modal form.
  bool okShown = false;
  Person.OnModal = [&](QDialog& form) {
    EXPECT_EQ(&form, about);
    okShown = !about->btOK->isHidden();
    return int(mrOk);
  };
  ShowAbout();
  EXPECT_TRUE(okShown);
  EXPECT_FALSE(about->isVisible());  // OK hides it; it stays made
  EXPECT_EQ(AboutWindow(), about);

  ShowSplash();
  EXPECT_EQ(AboutWindow(), about);
  EXPECT_TRUE(about->isVisible());
  EXPECT_TRUE(about->btOK->isHidden());
  CloseSplash();
  EXPECT_FALSE(about->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(About, TheVersionStandsInBothLabelsInTheLanguageChosen) {
  CreateAbout();
  for (const QLabel* label : {AboutWindow()->Version1, AboutWindow()->Version2})
    EXPECT_EQ(label->text().toStdString(), "Версия 2.44 08.03.15");
  TLanguager::SetLanguageMode(true);
  TLanguager::SetLanguage("English");
  // A second window built after the switch takes its English while it is constructed; the shared
  // one is not looked at here.
  TZentavelAbout english;
  for (const QLabel* label : {english.Version1, english.Version2})
    EXPECT_EQ(label->text().toStdString(), "Version 2.44 08.03.15");
  TLanguager::SetLanguage("Русский");
}

// The window made once (the splash) follows every switch: its version line and its picture with
// words.
TEST_F(About, TheWindowMadeOnceFollowsTheLanguage) {
  CreateAbout();
  TZentavelAbout& about = *AboutWindow();
  TLanguager::SetLanguageMode(true);
  struct {
    const char* language;
    const char* version;
    const char* picture;
  } cases[] = {{"English", "Version 2.44 08.03.15", "LABEL_ABOUT_ENGLISH"},
               {"Русский", "Версия 2.44 08.03.15", "LABEL_ABOUT"}};
  // Russian stands last in the table, so the loop itself leaves the language as the other tests
  // expect it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    TLanguager::SetLanguage(c.language);
    for (const QLabel* label : {about.Version1, about.Version2})
      EXPECT_EQ(label->text().toStdString(), c.version);
    EXPECT_EQ(LabelPicture(*about.Image3), ResourcePicture(c.picture));
  }
}

TEST_F(About, ClosingASplashThatWasNeverShownChangesNothing) {
  CloseSplash();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

class Conditions : public About {};

TEST_F(Conditions, TheWindowNamesTheTournamentAndShowsItsConditions) {
  struct {
    const char* name;
    std::vector<std::string> lines;
    const char* text;
  } cases[] = {
      {"conditions",
       {"Играются 20 сдач.", "", "Победитель по сумме."},
       "Играются 20 сдач.\n\nПобедитель по сумме."},
      {"a file without conditions", {}, ""},
  };
  for (const auto& c : cases) {
    std::string caption, text;
    bool readOnly = false;
    // The window is gone once ShowTourConditions returns, so its texts are copied out while it is
    // up. The reference cast throws if some other form is shown.
    Person.OnModal = [&](QDialog& form) {
      auto& window = dynamic_cast<TZentavelTourComm&>(form);
      caption = window.windowTitle().toStdString();
      text = window.RComm->toPlainText().toStdString();
      readOnly = window.RComm->isReadOnly();
      EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the hourglass is gone while it is shown
      return int(mrOk);
    };
    // Lines are joined by single breaks with none at the end: the empty middle line gives two
    // breaks in a row.
    ShowTourConditions("Кубок Твери", "Условия турнира...", c.lines);
    EXPECT_EQ(caption, "Кубок Твери: Условия турнира...") << c.name;
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_TRUE(readOnly) << c.name;
  }
}

TEST_F(Conditions, TheWindowIsFreedAfterAnErrorToo) {
  Person.OnModal = [](QDialog&) -> int { throw std::runtime_error("shown badly"); };
  EXPECT_THROW(ShowTourConditions("Кубок", "Условия турнира...", {"x"}), std::runtime_error);
  // A leaked window would still be among the application's top-level widgets, even when hidden.
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<TZentavelTourComm*>(window), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
