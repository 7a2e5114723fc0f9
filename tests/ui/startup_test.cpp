#include "ui/zentavel.h"
#include "ui/znUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "../accounts/account_fixture.h"
#include "qt_app.h"
#include "scripted_person.h"
#include "ui/Mlangua.h"
#include "ui/qtPlatform.h"
#include "ui/znFonts.h"
#include "ui/znGame.h"
#include "ui/znPool.h"
#include "ui/znUnstl.h"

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

TEST(BringForward, AMinimisedWindowComesBackAsItWasBeforeAndActive) {
  EnsureApplication();
  for (const Qt::WindowState before : {Qt::WindowNoState, Qt::WindowMaximized, Qt::WindowFullScreen}) {
    SCOPED_TRACE(before);
    QWidget window;
    window.resize(400, 300);
    window.show();
    window.setWindowState(before);
    QApplication::processEvents();
    // As a window manager's minimise leaves it: the earlier state is kept under the minimised one.
    window.setWindowState(window.windowState() | Qt::WindowMinimized);
    QApplication::processEvents();
    ASSERT_TRUE(window.isMinimized());
    BringForward(&window);
    QApplication::processEvents();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(window.windowState() & ~Qt::WindowActive, Qt::WindowStates(before));
    EXPECT_TRUE(window.isVisible());
  }
  BringForward(nullptr);  // no window yet: nothing to bring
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
    SavedCache = qgetenv("XDG_CACHE_HOME");
    qputenv("ZENTAVEL_REGISTRY", QDir(Folder.path()).filePath("registry.reg").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", Runtime.path().toLocal8Bit());  // a QTemporaryDir is the owner's alone
    qputenv("XDG_CACHE_HOME", QDir(Folder.path()).filePath("cache").toLocal8Bit());
  }
  void TearDown() override {
    qputenv("ZENTAVEL_REGISTRY", Saved);
    qputenv("XDG_RUNTIME_DIR", SavedRuntime);
    qputenv("XDG_CACHE_HOME", SavedCache);
  }

  // Events are let through until the condition holds or a few seconds pass.
  static bool Await(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
  }

  QTemporaryDir Folder, Runtime;
  QByteArray Saved, SavedRuntime, SavedCache;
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

// Without a runtime folder the socket's folder is the person's own in their cache folder, where no
// other user can make it first, as they could in the temporary folder; one that is not the person's
// alone (open to others, or a link) is not used, and the game runs alone.
TEST_F(SingleInstance, WithoutARuntimeFolderTheSocketLivesInTheCacheFolder) {
  const QByteArray savedTemporary = qgetenv("TMPDIR");
  QTemporaryDir temporary;
  qputenv("TMPDIR", temporary.path().toLocal8Bit());
  qunsetenv("XDG_RUNTIME_DIR");
  // What another user could make first in a temporary folder open to all.
  const fs::path taken =
      fs::path(temporary.path().toStdString()) / ("zentavel-" + std::to_string(::getuid()));
  ASSERT_TRUE(fs::create_directory(taken));
  ::chmod(taken.c_str(), 0777);
  if (::geteuid() == 0) {
    EXPECT_EQ(::chown(taken.c_str(), 65534, 65534), 0);
  }

  const fs::path cache = fs::path(Folder.path().toStdString()) / "cache" / "zentavel";
  EXPECT_EQ(fs::path(InstanceName("TZentavelMain").toStdString()).parent_path(), cache);
  struct stat state {};
  ASSERT_EQ(::lstat(cache.c_str(), &state), 0);
  EXPECT_EQ(state.st_uid, ::getuid());
  EXPECT_EQ(state.st_mode & 0777, 0700u);
  {
    int activated = 0;
    const tInstanceServer game("TZentavelMain", [&] { ++activated; });
    ASSERT_TRUE(game.Listening());
    const tInstanceServer second("TZentavelMain", [] {});
    EXPECT_FALSE(second.Listening());
    EXPECT_TRUE(ActivateRunningInstance("TZentavelMain"));
    EXPECT_TRUE(Await([&] { return activated == 1; }));
  }

  struct {
    const char* name;
    std::function<void()> make;
  } unsafe[] = {
      {"open to others",
       [&] {
         fs::create_directory(cache);
         ::chmod(cache.c_str(), 0755);
       }},
      {"a link to a private folder",
       [&] { fs::create_directory_symlink(Runtime.path().toStdString(), cache); }},
  };
  for (const auto& c : unsafe) {
    SCOPED_TRACE(c.name);
    fs::remove_all(cache);
    c.make();
    EXPECT_EQ(InstanceName("TZentavelMain"), QString());
    const tInstanceServer game("TZentavelMain", [] {});
    EXPECT_FALSE(game.Listening());
  }
  qputenv("TMPDIR", savedTemporary);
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

// A connection that has not sent its line, or all of it, when the wait ends is dropped.
TEST_F(SingleInstance, AConnectionWithoutItsLineIsDroppedAfterTheWait) {
  int activated = 0;
  const tInstanceServer game(
      "TZentavelMain", [&] { ++activated; }, std::chrono::milliseconds(50));
  ASSERT_TRUE(game.Listening());
  for (const char* sent : {"", "activ"}) {
    const int fd = ConnectRaw(InstanceName("TZentavelMain").toLocal8Bit());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::send(fd, sent, std::strlen(sent), MSG_NOSIGNAL), ssize_t(std::strlen(sent)));
    char byte = 0;
    EXPECT_TRUE(Await([&] { return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0; })) << sent;  // closed
    ::close(fd);
  }
  EXPECT_EQ(activated, 0);
  EXPECT_TRUE(ActivateRunningInstance("TZentavelMain"));
  EXPECT_TRUE(Await([&] { return activated == 1; }));
}

// Connections held open by the hundred, past the descriptors the game may have, leave it listening:
// a second start of the game still finds it and ends.
TEST_F(SingleInstance, HeldConnectionsLeaveTheGameListening) {
  int activated = 0;
  const tInstanceServer game("TZentavelMain", [&] { ++activated; });
  ASSERT_TRUE(game.Listening());
  // The common limit of descriptors, brought near what this process holds already.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  const auto open = rlim_t(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
  rlimit tight = saved;
  tight.rlim_cur = std::min(saved.rlim_cur, open + 100);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
  struct tRestore {
    rlimit Limit;
    ~tRestore() { ::setrlimit(RLIMIT_NOFILE, &Limit); }
  } restore{saved};

  // A process of this user connects 250 times, sends nothing and holds on until it is killed.
  const QByteArray name = InstanceName("TZentavelMain").toLocal8Bit();
  int done[2];
  ASSERT_EQ(::pipe2(done, O_CLOEXEC | O_NONBLOCK), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    ::setrlimit(RLIMIT_NOFILE, &saved);
    unsigned char made = 0;
    while (made < 250 && ConnectRaw(name) >= 0) ++made;
    if (::write(done[1], &made, 1) == 1) ::pause();
    ::_exit(0);
  }
  ::close(done[1]);
  unsigned char made = 0;
  bool told = false;
  EXPECT_TRUE(Await([&] { return told = told || ::read(done[0], &made, 1) == 1; }));
  EXPECT_EQ(made, 250);

  QProcess second;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  second.setProcessEnvironment(environment);
  second.start(ZENTAVEL, {});
  EXPECT_TRUE(second.waitForStarted());
  EXPECT_TRUE(Await([&] { return second.state() == QProcess::NotRunning && activated == 1; }))
      << second.readAllStandardError().toStdString();
  if (second.state() != QProcess::NotRunning) {
    second.kill();  // a game of its own
    second.waitForFinished();
  }
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(done[0]);
  EXPECT_TRUE(game.Listening());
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

// A tool run alone tells a damaged store over its own window: the salvage it writes in its place is
// whole to the next start, which would never tell.
class ToolAlone : public AccountStore {
 protected:
  tApplication App;
};

TEST_F(ToolAlone, TellsADamagedStoreOverItsWindow) {
  const fs::path file = Store().File();
  for (const bool fonts : {true, false}) {
    SCOPED_TRACE(fonts ? "fonts" : "removal");
    for (const auto& entry : fs::directory_iterator(file.parent_path())) fs::remove_all(entry.path());
    {
      std::ofstream out(file, std::ios::binary);
      out << "REGEDIT4\n; a whole store ends with the line \"; end of the store\"\n\n"
             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n\"Font1\"=\"Arial,204,11,1,-2147483640\"\n";
    }
    CipherReg().UseStore(std::make_unique<tRegistry>(file));
    Shown.clear();
    tScriptedPerson person;
    std::size_t toldWhileShown = 0;
    person.OnModal = [&](QDialog&) {
      QCoreApplication::processEvents();
      toldWhileShown = Shown.size();
      return 2;
    };
    SetPerson(&person);
    if (fonts) {
      TZentavelFonts tool;
      RunToolAlone(tool);
    } else {
      TZentavelUnstl tool;
      RunToolAlone(tool);
    }
    SetPerson(nullptr);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(toldWhileShown, 1u);
    EXPECT_TRUE(Shown[0].starts_with("Файл реестра " + file.string() + " обрезан.\r\n")) << Shown[0];
    EXPECT_TRUE(Shown[0].ends_with(
        "Прочитано всё, кроме:\r\nвсё, что было записано после: значение «Font1» программы"))
        << Shown[0];
    EXPECT_TRUE(tRegistry(file).TakeProblems().empty());
  }
}

// A signal while a notice of the start is open (a damaged store told) ends the program there: the
// start goes no further, nothing is used after the main window is gone, and the window closes as
// "Выход" closes it.
TEST_F(ToolAlone, ASignalAtANoticeOfTheStartEndsTheProgramThere) {
  const fs::path file = Store().File();
  for (const auto& entry : fs::directory_iterator(file.parent_path())) fs::remove_all(entry.path());
  {
    std::ofstream out(file, std::ios::binary);
    out << "REGEDIT4\n; a whole store ends with the line \"; end of the store\"\n\n"
           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n\"Font1\"=\"Arial,204,11,1,-2147483640\"\n";
  }
  CipherReg().UseStore(std::make_unique<tRegistry>(file));
  struct tEndReset {
    ~tEndReset() { SetEndRequested(false); }
  } endReset;
  tQtPlatform platform;
  tScriptedPerson person;
  const tPersonInstaller installed(person);
  const QPointer<TZentavelMain> main = CreateMainWindow();
  bool closed = false;
  main->Closed = [&closed] { closed = true; };
  const tEndSignals ending([main] {
    if (main) main->EndBySignal();
  });
  int notices = 0;
  person.OnBox = [&notices](const std::string&) {
    if (notices++ > 0) return;
    QDialog notice;  // the box as it stands open, for a while at the most
    notice.setModal(true);
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QTimer::singleShot(5000, &notice, &QDialog::reject);
    notice.exec();
    // Read on a moment after: the signal's end is due while the start would go on.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  };
  PostProcedure([main] { DeferredStartup(main); });
  QElapsedTimer clock;
  clock.start();
  while (!closed && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_TRUE(closed);
  EXPECT_EQ(notices, 1);
  ASSERT_TRUE(main);
  EXPECT_FALSE(main->isVisible());
  EXPECT_FALSE(main->StartNBP->isVisible());  // the title face was not shown for the signal
  delete main.data();
  EXPECT_EQ(MainForm(), nullptr);
}

// A note that a signal kept in a file of its own is told where it is at the next start, once.
TEST_F(ToolAlone, TheStartAfterASignalTellsWhereItsNoteWasKeptOnce) {
  const fs::path file = Store().File();
  for (const auto& entry : fs::directory_iterator(file.parent_path())) fs::remove_all(entry.path());
  CipherReg().UseStore(std::make_unique<tRegistry>(file));
  const std::string kept = (file.parent_path() / "note-1.rtf").string();
  CipherReg().WriteText("", TZentavelMain::KeptNoteValue, kept);
  CipherReg().FlushAll();
  tQtPlatform platform;
  tScriptedPerson person;
  const tPersonInstaller installed(person);
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    person.Asked.clear();
    const QPointer<TZentavelMain> main = CreateMainWindow();
    main->Closed = nullptr;
    PostProcedure([main] { DeferredStartup(main); });
    QElapsedTimer clock;
    clock.start();
    while (!main->isVisible() && clock.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(
        person.Asked,
        start == 0
            ? std::vector<std::string>{"Заметки, открытые при завершении программы, сохранены в файле " +
                                       kept}
            : std::vector<std::string>{});
    main->Desk->EndControllers();
    delete main.data();
  }
  EXPECT_EQ(tRegistry(file).ReadString(tCipherReg::ProgramKey, TZentavelMain::KeptNoteValue), std::nullopt);
}

// The notice of a damaged store speaks the language the store names, however soon the main
// window's clock first ticks: nothing tells the store's problems before the start-up has read it.
TEST_F(ToolAlone, TheNoticeOfADamagedStoreSpeaksTheStoresLanguage) {
  const fs::path file = Store().File();
  for (const auto& entry : fs::directory_iterator(file.parent_path())) fs::remove_all(entry.path());
  {
    std::ofstream out(file, std::ios::binary);
    out << "REGEDIT4\n; a whole store ends with the line \"; end of the store\"\n\n"
           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n\"Language\"=\"English\"\n";
  }
  CipherReg().UseStore(std::make_unique<tRegistry>(file));
  tQtPlatform platform;
  tScriptedPerson person;
  const tPersonInstaller installed(person);
  const QPointer<TZentavelMain> main = CreateMainWindow();
  main->Closed = nullptr;
  // The clock's first ticks come before the deferred start-up, as they may in a real start.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 50) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  PostProcedure([main] { DeferredStartup(main); });
  clock.restart();
  while (!main->isVisible() && clock.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  ASSERT_EQ(person.Asked.size(), 1u);
  EXPECT_TRUE(person.Asked[0].starts_with("The registry file " + file.string() + " is cut short.\r\n"))
      << person.Asked[0];
  main->Desk->EndControllers();
  delete main.data();
  TLanguager::SetLanguage("Русский");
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
