#include "ui/zentavel.h"
#include "ui/znUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <fcntl.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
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
    SavedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("ZENTAVEL_REGISTRY", QDir(Folder.path()).filePath("registry.reg").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", Runtime.path().toLocal8Bit());  // a QTemporaryDir is the owner's alone
  }
  void TearDown() override {
    qputenv("ZENTAVEL_REGISTRY", Saved);
    qputenv("XDG_RUNTIME_DIR", SavedRuntime);
  }

  // Events are let through until the condition holds or a few seconds pass.
  static bool Await(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
  }

  QTemporaryDir Folder, Runtime;
  QByteArray Saved, SavedRuntime;
};

// A raw connection to the game's socket, as any program might make one; -1 when none is made.
int ConnectRaw(const QByteArray& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.size() >= qsizetype(sizeof address.sun_path)) return -1;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Runs job in a child process whose user is "nobody" while it keeps root's access to files: the other
// user of a shared machine at its most able. Its exit code; -1 when the tests do not run as root.
int AsAnotherUser(
    const std::function<int()>& job, const std::function<void()>& meanwhile = [] {}) {
  if (::geteuid() != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setegid(65534) != 0 || ::seteuid(65534) != 0) ::_exit(120);
    ::setfsuid(0);  // the files as root; the socket's peer is nobody
    ::_exit(job());
  }
  int status = 0;
  QElapsedTimer clock;
  clock.start();
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (clock.elapsed() > 10000) {
      ::kill(child, SIGKILL);  // waits for something that never comes
      ::waitpid(child, &status, 0);
      return 122;
    }
    meanwhile();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 121;
}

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
  QFile file(InstanceName("TZentavelMain"));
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

TEST_F(SingleInstance, TheSocketLivesInAFolderOnlyThePersonCanEnter) {
  const auto folderOf = [] { return fs::path(InstanceName("TZentavelMain").toStdString()).parent_path(); };
  EXPECT_EQ(folderOf(), fs::path(Runtime.path().toStdString()));
  const tInstanceServer game("TZentavelMain", [] {});
  ASSERT_TRUE(game.Listening());
  struct stat socketState {};
  ASSERT_EQ(::stat(InstanceName("TZentavelMain").toLocal8Bit().constData(), &socketState), 0);
  EXPECT_EQ(socketState.st_mode & 077, 0u);
  // A runtime folder that others may enter is not used: a folder of the person's own is made instead.
  QTemporaryDir open;
  ::chmod(open.path().toLocal8Bit().constData(), 0777);
  qputenv("XDG_RUNTIME_DIR", open.path().toLocal8Bit());
  const fs::path own = folderOf();
  EXPECT_NE(own, fs::path(open.path().toStdString()));
  struct stat ownState {};
  ASSERT_EQ(::lstat(own.c_str(), &ownState), 0);
  EXPECT_EQ(ownState.st_uid, ::getuid());
  EXPECT_EQ(ownState.st_mode & 0777, 0700u);
}

// The game reads one short line a connection: a crafted line does nothing, and a flood without a line
// end is dropped after a few bytes instead of filling the game's memory.
TEST_F(SingleInstance, OnlyAShortActivateLineIsHeard) {
  int activated = 0;
  const tInstanceServer game("TZentavelMain", [&] { ++activated; });
  ASSERT_TRUE(game.Listening());
  for (const char* line : {"quit\n", "activate now\n", "ACTIVATE\n", "\n"}) {
    const int fd = ConnectRaw(InstanceName("TZentavelMain").toLocal8Bit());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::send(fd, line, std::strlen(line), MSG_NOSIGNAL), ssize_t(std::strlen(line)));
    char byte = 0;
    EXPECT_TRUE(Await([&] { return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0; })) << line;  // closed
    ::close(fd);
  }
  EXPECT_EQ(activated, 0);

  const int fd = ConnectRaw(InstanceName("TZentavelMain").toLocal8Bit());
  ASSERT_GE(fd, 0);
  const std::string chunk(64 * 1024, 'a');
  std::size_t sent = 0;
  bool dropped = false;
  Await([&] {
    const ssize_t n = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) sent += std::size_t(n);
    dropped = n < 0 && (errno == EPIPE || errno == ECONNRESET);
    return dropped || sent > 8u * 1024 * 1024;
  });
  ::close(fd);
  EXPECT_TRUE(dropped);
  EXPECT_LT(sent, 8u * 1024 * 1024);
  EXPECT_EQ(activated, 0);
  EXPECT_TRUE(ActivateRunningInstance("TZentavelMain"));
  EXPECT_TRUE(Await([&] { return activated == 1; }));
}

// Another user reaches neither way: a listener of theirs at the game's name is not handed the start,
// and their "activate" is not heard.
TEST_F(SingleInstance, AnotherUsersProcessIsNeitherAskedNorHeard) {
  // Made before the children are: a child of a threaded program calls nothing that allocates.
  const QByteArray name = InstanceName("TZentavelMain").toLocal8Bit();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  bool answered = false;
  const int listened = AsAnotherUser(
      [&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, name.constData());
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0)
          return 2;
        ::chmod(address.sun_path, 0777);
        if (::write(ready[1], "r", 1) != 1) return 3;
        const int peer = ::accept(fd, nullptr, nullptr);
        char message[16] = {};
        const ssize_t n = ::recv(peer, message, sizeof message - 1, 0);
        ::unlink(address.sun_path);
        return n > 0 ? 4 : 0;  // 4: it was told something
      },
      [&] {
        char byte = 0;
        if (answered || ::read(ready[0], &byte, 1) != 1) return;
        answered = true;
        EXPECT_FALSE(ActivateRunningInstance("TZentavelMain"));
      });
  ::close(ready[0]);
  ::close(ready[1]);
  if (listened == -1) GTEST_SKIP() << "needs root to act as another user";
  EXPECT_TRUE(answered);
  EXPECT_EQ(listened, 0);

  int activated = 0;
  const tInstanceServer game("TZentavelMain", [&] { ++activated; });
  ASSERT_TRUE(game.Listening());
  const int sent = AsAnotherUser([&] {
    const int fd = ConnectRaw(name);
    if (fd < 0) return 2;
    if (::send(fd, "activate\n", 9, MSG_NOSIGNAL) != 9) return 0;  // dropped before it was heard
    char byte = 0;
    return ::recv(fd, &byte, 1, 0) <= 0 ? 0 : 3;
  });
  EXPECT_EQ(sent, 0);
  for (int n = 0; n < 10; ++n) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(activated, 0);
  EXPECT_TRUE(ActivateRunningInstance("TZentavelMain"));
  EXPECT_TRUE(Await([&] { return activated == 1; }));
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
