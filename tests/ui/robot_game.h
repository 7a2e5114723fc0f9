#pragma once
// The main window against two "Робот" players, answered by a scripted person: the conventions
// dialog seats the opponents and ends with OK; what the person answers to the other modal windows,
// a test's AnswerModal says.
#include <gtest/gtest.h>

#include <QDialog>

#include "main_window_driver.h"
#include "qt_app.h"
#include "scripted_person.h"
#include "ui/qtPlatform.h"
#include "ui/znGame.h"

class tRobotGameTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { UseScratchRegistry(); }

  tRobotGameTest() {
    Person.OnModal = [this](QDialog& form) { return AnswerModal(form); };
    Main.CreateSatellites();
  }
  void SetUp() override {
    Main.InitMainWindow();
    Main.show();
  }
  ~tRobotGameTest() override { Main.Desk->EndControllers(); }

  // OK to the conventions with the robots seated; Cancel to anything else.
  virtual int AnswerModal(QDialog& form) {
    if (form.objectName() != "ZentavelConventions") return int(mrCancel);
    RobotConventions(*Main.Desk);
    return int(mrOk);
  }

  // A new person's account, chosen on the title face.
  void LogIn(const char* name) {
    CreateAccount(name, "");
    Main.CurrentUser = name;
    Main.FillAccountGrid();
  }

  tClockInstaller FixedClock;
  tApplication App;
  tQtPlatform Platform;
  tScriptedPerson Person;
  tPersonInstaller Installed{Person};
  TZentavelMain Main;
};
