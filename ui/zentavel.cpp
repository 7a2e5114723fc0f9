#include "ui/zentavel.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QCryptographicHash>
#include <QLocalSocket>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>

#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "platform/pFiles.h"
#include "platform/pRegistry.h"
#include "ui/Mlangua.h"
#include "ui/mNote.h"
#include "ui/mQuery.h"
#include "ui/qtPlatform.h"
#include "ui/qtWindows.h"
#include "ui/znAbout.h"
#include "ui/znChat.h"
#include "ui/znConv.h"
#include "ui/znFonts.h"
#include "ui/znGame.h"
#include "ui/znHelp.h"
#include "ui/znMisere.h"
#include "ui/znPool.h"
#include "ui/znStat.h"
#include "ui/znTrick.h"
#include "ui/znUnstl.h"

namespace fs = std::filesystem;

namespace {

constexpr int InstanceWaitMs = 1000;
constexpr QByteArrayView ActivateCommand = "activate\n";
// The longest message a running game reads; a connection that sends more without a line end is
// dropped.
constexpr qint64 MaxInstanceMessage = 64;

using tExpandMenuEntry = bool (*)(QMenuBar* menu, TZenCardDesk* desk);

bool NoExpandMenu(QMenuBar*, TZenCardDesk*) {
  return false;
}

tExpandMenuEntry BoundExpandMenu = NoExpandMenu;

struct tSwitch {
  std::string_view Name;
  tStartAction Action;
};
constexpr tSwitch Switches[] = {{"/vovav", saVovav}, {"/fonts", saFonts}, {"/unstl", saUnstl}};

tStartAction ToolOf(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return saGame;
  for (const tSwitch& tool : Switches)
    if (arguments[0] == tool.Name) return tool.Action;
  return saGame;
}

int RunFonts() {
  QApplication::setApplicationName("Zentavel: Fonts");
  TZentavelFonts fonts;
  return RunToolAlone(fonts);
}

int RunUnstl() {
  QApplication::setApplicationName("Zentavel: Setup");
  TZentavelUnstl removal;
  return RunToolAlone(removal);
}

}  // namespace

TZentavelMain* CreateMainWindow() {
  auto* main = new TZentavelMain;
  main->Closed = [] { QCoreApplication::quit(); };
  QObject::connect(main, &QObject::destroyed, [] { SetMainForm(nullptr); });
  SetMainForm(main);
  return main;
}

void DeferredStartup(const QPointer<TZentavelMain>& main) {
  if (!main) return;
  main->hide();
  main->CreateSatellites();
  main->InitMainWindow();
  CloseSplash();
  // A signal at a notice of the start (or in the pending messages) ends the program: the title face
  // is not shown for it.
  if (!main || EndRequested()) return;
  ProcessPendingMessages();
  if (!main || EndRequested()) return;
  main->show();
  ProcessPendingMessages();
  if (!main || EndRequested()) return;
  main->TellKeptNote();
  if (!main || EndRequested()) return;
  // A tiled title background shows the start panel at once; otherwise the first tick, key or click does.
  if (main->BackBMP->Stretch() == wsWall) main->ShowStartPanel(true);
  if (TZentavelConventions* conventions = Satellites().Conventions) main->CentreOverStartPanel(*conventions);
}

namespace {

int RunGame() {
  QApplication::setApplicationName("Windows Zentavel");
  WriteWebLinks();
  TLanguager::SetLanguageMode(true);
  QApplication::setQuitOnLastWindowClosed(false);
  ExpandMenuEntry() = [](QMenuBar& menu, TZenCardDesk& desk) { return ExpandMenu(&menu, &desk); };
  const QPointer<TZentavelMain> main = CreateMainWindow();
  const tEndSignals ending([main] {
    if (main) main->EndBySignal();
  });
  const tOpenedWindowsAboveTopOnes toolsBeneath(MainForm);
  const tInstanceServer instance(MainWindowClass, [] { BringForward(MainForm()); });
  QApplication::processEvents();
  PostProcedure([main] { DeferredStartup(main); });
  QApplication::exec();
  // Deleted here, not as it closes: whatever closed it (a signal in a wait or at a question) has
  // returned by now and uses it no more.
  delete main.data();
  return 0;
}

}  // namespace

int RunToolAlone(QDialog& tool) {
  QTimer::singleShot(0, &tool, [] { CipherReg().TellProblems(); });
  Person().RunModal(tool);
  CipherReg().FlushAll();
  CipherReg().TellProblems(true);
  return 0;
}

void BringForward(QWidget* window) {
  if (!window) return;
  // Minimised, the window keeps the state it had before: a maximised one comes back maximised.
  if (window->isMinimized())
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window->raise();
  window->activateWindow();
}

tStartAction StartupAction(const std::vector<std::string>& arguments, bool instanceRunning) {
  const tStartAction tool = ToolOf(arguments);
  if (tool == saVovav) return saVovav;
  if (instanceRunning) return arguments.empty() ? saLeave : saCloseQuery;
  return tool;
}

int ProgramEntry(int argc, char** argv) {
  // The executable's own folder; when it cannot be known, no library rather than the current folder's.
  const tCompanionLibrary companion(ProgramFile().parent_path());
  QApplication app(argc, argv);
  const tHeldKeyGuard heldKeys;
  tQtPlatform platform;
  UiHooks().ActivatePreviousInstance = [](const std::string& name) { return ActivateRunningInstance(name); };
  if (QImage icon; LoadPicture(DecorModule(), icon, "MAINICON", false))
    QApplication::setWindowIcon(QPixmap::fromImage(icon));
  QStringList given = QApplication::arguments();
  given.removeFirst();
  std::vector<std::string> arguments;
  for (const QString& argument : given) arguments.push_back(argument.toStdString());

  tStartAction action = StartupAction(arguments, false);
  if (action != saVovav && ActivatePreviousInstance(std::string(MainWindowClass)))
    action = StartupAction(arguments, true);
  switch (action) {
    case saVovav:
      // The help window is the program's only window: it ends when that window is closed. It
      // speaks the language of the code it shows.
      TLanguager::SetLanguageMode(true);
      if (ShowVovav()) {
        CipherReg().TellProblems();  // over the help window, which stands by now
        return QApplication::exec();
      }
      CipherReg().TellProblems();
      break;
    case saCloseQuery:
      AskChoice(qpClose);
      break;
    case saLeave:
      break;
    case saFonts:
      return RunFonts();
    case saUnstl:
      return RunUnstl();
    case saGame:
      return RunGame();
  }
  return 0;
}

// Single instance

namespace {

// A folder that is this person's and no one else's: only they can bind or reach a socket in it.
bool PrivateFolder(const fs::path& folder, bool followLink) {
  struct stat st {};
  const int found = followLink ? ::stat(folder.c_str(), &st) : ::lstat(folder.c_str(), &st);
  return found == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// The user's runtime folder when it is private, else a private folder of the user's own in their
// cache folder, which no other user can make first as they could one in the temporary folder; empty
// when neither is safe to use.
fs::path InstanceFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
    if (PrivateFolder(runtime, true)) return runtime;
  const fs::path own = XdgBaseFolder("XDG_CACHE_HOME", ".cache") / "zentavel";
  if (CreatePrivateFolders(own) != 0) return {};
  return PrivateFolder(own, false) ? own : fs::path();
}

// The other end of a local connection runs as this user.
bool PeerIsThisUser(qintptr descriptor) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return descriptor >= 0 &&
         ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == ::getuid();
}

void Drop(QLocalSocket* socket) {
  socket->abort();
  socket->deleteLater();
}

}  // namespace

QString InstanceName(std::string_view className) {
  const fs::path folder = InstanceFolder();
  if (folder.empty()) return {};
  std::error_code error;
  const fs::path store = fs::weakly_canonical(fs::absolute(RegistryFilePath(), error), error);
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray::fromStdString(store.string()), QCryptographicHash::Sha1).toHex();
  const QString name = QString("zentavel-%1-%2-%3")
                           .arg(QString::fromUtf8(className.data(), static_cast<qsizetype>(className.size())))
                           .arg(::getuid())
                           .arg(QString::fromLatin1(digest.left(16)));
  return QString::fromStdString((folder / name.toStdString()).string());
}

bool ActivateRunningInstance(std::string_view className) {
  const QString name = InstanceName(className);
  if (name.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(InstanceWaitMs)) return false;
  // Only a game of this user is handed the start.
  if (!PeerIsThisUser(socket.socketDescriptor())) {
    socket.abort();
    return false;
  }
  socket.write(ActivateCommand.data(), ActivateCommand.size());
  const bool sent = socket.waitForBytesWritten(InstanceWaitMs);
  socket.disconnectFromServer();
  return sent;
}

tInstanceServer::tInstanceServer(std::string_view className, std::function<void()> activate,
                                 std::chrono::milliseconds lineWait)
    : Activate(std::move(activate)), LineWait(lineWait) {
  const QString name = InstanceName(className);
  if (name.isEmpty()) return;  // no private folder: this game runs alone, as a second start will
  // Asked first: a server with access options replaces the socket of another one without a word.
  QLocalSocket probe;
  probe.connectToServer(name);
  if (probe.waitForConnected(InstanceWaitMs)) return;  // another game answers there
  QLocalServer::removeServer(name);                    // left by a game that ended
  Server.setSocketOptions(QLocalServer::UserAccessOption);
  Server.listen(name);
  QObject::connect(&Server, &QLocalServer::newConnection, &Server, [this] { Receive(); });
}

tInstanceServer::~tInstanceServer() {
  // The server deletes its connections after this object is gone: none may call back into it.
  for (QLocalSocket* socket : Waiting) QObject::disconnect(socket, nullptr, nullptr, nullptr);
}

// One short line a connection, from this user only: "activate" brings the game forward, any other
// line is ignored, and more than a short line without its end drops the connection unread.
void tInstanceServer::Receive() {
  while (QLocalSocket* socket = Server.nextPendingConnection()) {
    if (!PeerIsThisUser(socket->socketDescriptor())) {
      Drop(socket);
      continue;
    }
    if (Waiting.size() >= MaxWaitingConnections) Release(Waiting.front());
    Waiting.push_back(socket);
    socket->setReadBufferSize(MaxInstanceMessage);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { Hear(socket, false); });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket] { Hear(socket, true); });
    QTimer::singleShot(LineWait, socket, [this, socket] { Release(socket); });
  }
}

// A line that came with the connection's end still counts; nothing counts once it is dropped.
void tInstanceServer::Hear(QLocalSocket* socket, bool ended) {
  if (std::find(Waiting.begin(), Waiting.end(), socket) == Waiting.end()) return;
  if (socket->canReadLine()) {
    const bool activate = socket->readLine(MaxInstanceMessage + 1) == ActivateCommand.toByteArray();
    Release(socket);
    if (activate && Activate) Activate();
  } else if (ended || socket->bytesAvailable() >= MaxInstanceMessage) {
    Release(socket);
  }
}

void tInstanceServer::Release(QLocalSocket* socket) {
  const auto waiting = std::find(Waiting.begin(), Waiting.end(), socket);
  if (waiting == Waiting.end()) return;  // released already
  Waiting.erase(waiting);
  Drop(socket);
}

// Signals that end the game

namespace {

constexpr int EndSignalNumbers[] = {SIGTERM, SIGHUP, SIGINT};
int EndSignalPipe[2] = {-1, -1};  // the handler writes to [1], the notifier reads [0]
struct sigaction EndSignalsBefore[std::size(EndSignalNumbers)];

extern "C" void EndSignalHandler(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(EndSignalPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

tEndSignals::tEndSignals(std::function<void()> end) : End(std::move(end)) {
  if (::pipe2(EndSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the signals end the process
  Notifier = std::make_unique<QSocketNotifier>(EndSignalPipe[0], QSocketNotifier::Read);
  QObject::connect(Notifier.get(), &QSocketNotifier::activated, Notifier.get(), [this] {
    char bytes[16];
    while (::read(EndSignalPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (End) End();
  });
  struct sigaction action {};
  action.sa_handler = EndSignalHandler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(EndSignalNumbers); ++i)
    ::sigaction(EndSignalNumbers[i], &action, &EndSignalsBefore[i]);
}

tEndSignals::~tEndSignals() {
  if (!Notifier) return;
  for (std::size_t i = 0; i < std::size(EndSignalNumbers); ++i)
    ::sigaction(EndSignalNumbers[i], &EndSignalsBefore[i], nullptr);
  Notifier.reset();
  for (int& end : EndSignalPipe) {
    ::close(end);
    end = -1;
  }
}

void WriteWebLinks() {
  for (const tWebLink& link : WebLinks) CipherReg().WriteText("http", link.Name, link.Address);
}

// Companion library

tCompanionLibrary::tCompanionLibrary(const fs::path& folder) {
  if (!folder.is_absolute()) return;
  Handle = ::dlopen((folder / CompanionFileName).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!Handle) return;
  AdminMode = true;
  if (void* entry = ::dlsym(Handle, "ExpandMenu"))
    BoundExpandMenu = reinterpret_cast<tExpandMenuEntry>(entry);
}

tCompanionLibrary::~tCompanionLibrary() {
  if (!Handle) return;
  BoundExpandMenu = NoExpandMenu;
  AdminMode = false;
  ::dlclose(Handle);
}

bool ExpandMenu(QMenuBar* menu, TZenCardDesk* desk) {
  return BoundExpandMenu(menu, desk);
}
