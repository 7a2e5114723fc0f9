#include "ui/zentavel.h"
#include "ui/znUtils.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>

#include "../accounts/account_fixture.h"
#include "qt_app.h"
#include "ui/znPool.h"

namespace fs = std::filesystem;

namespace {

TEST(StartupAction, SwitchesCountAloneInTheirCapitalsAndTheRunningGameComesFirst) {
  using tArguments = std::vector<std::string>;
  struct {
    tArguments arguments;
    bool running;
    tStartAction action;
  } cases[] = {
      {{}, false, saGame},
      {{"/vovav"}, false, saVovav},
      {{"/vovav"}, true, saVovav},  // opened without a look for the running game
      {{"/fonts"}, false, saFonts},
      {{"/unstl"}, false, saUnstl},
      {{"/Fonts"}, false, saGame},
      {{"/UNSTL"}, false, saGame},
      {{"/fonts", "x"}, false, saGame},
      {{"/vovav", "/vovav"}, false, saGame},
      {{"-fonts"}, false, saGame},
      {{"game.zgm"}, false, saGame},
      {{}, true, saLeave},
      {{"/fonts"}, true, saCloseQuery},
      {{"/unstl"}, true, saCloseQuery},
      {{"/vovav", "x"}, true, saCloseQuery},
      {{"anything"}, true, saCloseQuery},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += argument + " ";
    SCOPED_TRACE(shown + (c.running ? "(running)" : ""));
    EXPECT_EQ(StartupAction(c.arguments, c.running), c.action);
  }
}

TEST(CentredOver, HalvesOfTheDifferenceRoundTowardZero) {
  struct {
    QRect panel;
    QSize form;
    QPoint at;
  } cases[] = {
      {{100, 200, 300, 100}, {401, 301}, {50, 100}},   // form larger: halves of 101 and 201
      {{100, 200, 300, 100}, {200, 51}, {150, 224}},   // form smaller: halves of -100 and -49
      {{0, 0, 10, 10}, {13, 7}, {-1, 1}},              // -1.5 and 1.5 both toward zero
      {{-40, -40, 100, 100}, {100, 100}, {-40, -40}},  // the same size
  };
  for (const auto& c : cases) EXPECT_EQ(CentredOver(c.panel, c.form), c.at);
}

class WebLinkValues : public AccountStore {};

TEST_F(WebLinkValues, EveryGameStartRewritesAllFour) {
  CipherReg().WriteText("http", "home", "changed.example.org");
  CipherReg().WriteText("http", "ureg", "");
  WriteWebLinks();
  std::vector<std::string> names;
  CipherReg().ReadValueNames("http", names);
  EXPECT_EQ(names.size(), 4u);
  for (const tWebLink& link : WebLinks)
    EXPECT_EQ(CipherReg().ReadText("http", link.Name, "?"), link.Address) << link.Name;
}

// The instance tests run in a registry of their own, so that no other program's game answers.
class SingleInstance : public testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    Saved = qgetenv("ZENTAVEL_REGISTRY");
    qputenv("ZENTAVEL_REGISTRY", QDir(Folder.path()).filePath("registry.reg").toLocal8Bit());
  }
  void TearDown() override { qputenv("ZENTAVEL_REGISTRY", Saved); }

  // Events are let through until the condition holds or a few seconds pass.
  static bool Await(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
  }

  QTemporaryDir Folder;
  QByteArray Saved;
};

TEST_F(SingleInstance, NoGameAnswersUntilOneListens) {
  EXPECT_FALSE(ActivateRunningInstance("TZentavelMain"));
  int activated = 0;
  const tInstanceServer game("TZentavelMain", [&] { ++activated; });
  ASSERT_TRUE(game.Listening());
  EXPECT_TRUE(ActivateRunningInstance("TZentavelMain"));
  EXPECT_TRUE(Await([&] { return activated == 1; }));
  EXPECT_FALSE(ActivateRunningInstance("TSomeOtherWindow"));
}

TEST_F(SingleInstance, ASecondServerDoesNotTakeTheNameAndALeftSocketIsReused) {
  {
    const tInstanceServer first("TZentavelMain", [] {});
    ASSERT_TRUE(first.Listening());
    const tInstanceServer second("TZentavelMain", [] {});
    EXPECT_FALSE(second.Listening());
  }
  // What a game killed while running leaves behind: the name's file, with no one listening.
  const QString left = QDir(QDir::tempPath()).filePath(InstanceName("TZentavelMain"));
  QFile file(left);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const tInstanceServer next("TZentavelMain", [] {});
  EXPECT_TRUE(next.Listening());
}

TEST_F(SingleInstance, TheStoreNamesTheGame) {
  const QString here = InstanceName("TZentavelMain");
  qputenv("ZENTAVEL_REGISTRY", QDir(Folder.path()).filePath("other.reg").toLocal8Bit());
  EXPECT_NE(InstanceName("TZentavelMain"), here);
  EXPECT_TRUE(InstanceName("TZentavelMain").contains(QString::number(::getuid())));
}

TEST_F(SingleInstance, ASecondProcessBringsTheGameForwardAndEnds) {
  int activated = 0;
  const tInstanceServer game("TZentavelMain", [&] { ++activated; });
  ASSERT_TRUE(game.Listening());
  QProcess second;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  second.setProcessEnvironment(environment);
  second.start(ZENTAVEL, {});
  ASSERT_TRUE(second.waitForStarted());
  EXPECT_TRUE(Await([&] { return second.state() == QProcess::NotRunning && activated == 1; }))
      << second.readAllStandardError().toStdString();
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);

  // With an argument, even a tool's switch, it brings the game forward and waits on the "Close" page.
  QProcess asking;
  asking.setProcessEnvironment(environment);
  asking.start(ZENTAVEL, {"/fonts"});
  ASSERT_TRUE(asking.waitForStarted());
  EXPECT_TRUE(Await([&] { return activated == 2; }));
  EXPECT_FALSE(asking.waitForFinished(300));
  asking.kill();
  asking.waitForFinished();
}

// A tool's switch opens the tool alone: while its window waits for the person, no game listens.
TEST_F(SingleInstance, AToolStartsNoGame) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  for (const char* tool : {"/fonts", "/unstl"}) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(ZENTAVEL, {tool});
    ASSERT_TRUE(process.waitForStarted()) << tool;
    EXPECT_FALSE(process.waitForFinished(500)) << tool;
    EXPECT_FALSE(ActivateRunningInstance("TZentavelMain")) << tool;
    process.kill();
    process.waitForFinished();
  }
}

TEST(CompanionLibrary, LoadsOnlyFromTheFolderGivenAndTellsWhetherItLoaded) {
  struct {
    const char* name;
    fs::path folder;
    bool admin;
    bool expanded;
  } cases[] = {
      {"with its entry", COMPANION_WITH_ENTRY, true, true},
      {"without the entry", COMPANION_WITHOUT_ENTRY, true, false},
      {"no file there", fs::path(COMPANION_WITH_ENTRY).parent_path(), false, false},
      {"a folder by a relative name", ".", false, false},
  };
  const fs::path kept = fs::current_path();
  fs::current_path(COMPANION_WITH_ENTRY);  // the relative name would find the file here
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      const tCompanionLibrary companion(c.folder);
      EXPECT_EQ(AdminMode, c.admin);
      EXPECT_EQ(ExpandMenu(nullptr, nullptr), c.expanded);
    }
    EXPECT_FALSE(AdminMode);
    EXPECT_FALSE(ExpandMenu(nullptr, nullptr));
  }
  fs::current_path(kept);
}

}  // namespace
