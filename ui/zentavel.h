#pragma once
// The program's entry: the choice between the command-line tools and the game, the single running
// game, the registry values the help menu reads, the satellite windows made once the message loop
// runs, and the optional companion library.
#include <QDialog>
#include <QLocalServer>
#include <QPointer>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QLocalSocket;
class QMenuBar;
class QSocketNotifier;
class QWidget;
class TNoteForm;
class TZenCardDesk;
class TZentavelMain;
class TZentavelChat;
class TZentavelConventions;
class TZentavelHistory;
class TZentavelMisere;
class TZentavelPool;
class TZentavelStatistics;

// What a start with these arguments does, and whether a game of this person is running already.
enum tStartAction : std::uint8_t {
  saGame,        // the game
  saVovav,       // the vovav help file, and the end
  saFonts,       // the font settings tool alone
  saUnstl,       // the component-removal tool alone
  saCloseQuery,  // the running game brought forward; the person is asked to close it
  saLeave,       // the running game brought forward, and the end
};
// A switch counts only as the one argument, in these capitals; the vovav file opens whatever runs.
tStartAction StartupAction(const std::vector<std::string>& arguments, bool instanceRunning);
int ProgramEntry(int argc, char** argv);
// Runs a tool's window as the program's only one: the store's problems are told over it once it
// shows, and what its writes met when it closes.
int RunToolAlone(QDialog& tool);
// What a later start does to the running game's window: shown again as it was, raised, active.
void BringForward(QWidget* window);

// The game's main window, the program's form; the message loop ends when it closes, and it is deleted
// after the loop.
TZentavelMain* CreateMainWindow();
// Its start, posted to the message loop once it runs: the satellites, the accounts and the store's
// notices, the title face. A signal that comes meanwhile ends it where it stands.
void DeferredStartup(const QPointer<TZentavelMain>& main);

// The window class that marks a running game.
inline constexpr std::string_view MainWindowClass = "TZentavelMain";

// One running game per person and registry store: it listens on a local socket named for both, in
// a folder that only the person can enter, and a later start of the same person connects and sends
// "activate". The socket's full path; empty when the person has no such folder.
QString InstanceName(std::string_view className);
// Asks the running game to come forward; false when none listens.
bool ActivateRunningInstance(std::string_view className);
// How long the game waits for a connection's line, and how many connections wait at once: held
// connections cost the game a descriptor each, and with none left it could not listen at all.
inline constexpr std::chrono::milliseconds InstanceLineWait{3000};
inline constexpr std::size_t MaxWaitingConnections = 8;
class tInstanceServer {
 public:
  // A connection without its line after lineWait is dropped, and so is the oldest waiting one when
  // a connection comes past MaxWaitingConnections: a later start is still heard.
  tInstanceServer(std::string_view className, std::function<void()> activate,
                  std::chrono::milliseconds lineWait = InstanceLineWait);
  ~tInstanceServer();
  tInstanceServer(const tInstanceServer&) = delete;
  tInstanceServer& operator=(const tInstanceServer&) = delete;
  // False when another game took the name first; a socket left by a game that ended is reused.
  bool Listening() const { return Server.isListening(); }

 private:
  void Receive();
  void Hear(QLocalSocket* socket, bool ended);
  void Release(QLocalSocket* socket);

  std::vector<QLocalSocket*> Waiting;  // oldest first; the server owns them
  QLocalServer Server;
  std::function<void()> Activate;
  std::chrono::milliseconds LineWait;
};

// While it lives, TERM, HUP and INT (a logout, a shutdown, a terminal closed, Ctrl+C) run the action on the
// main thread instead of ending the process where it stands; the signal only writes a byte that a socket
// notifier hears. The handlers before are put back at the end.
class tEndSignals {
 public:
  explicit tEndSignals(std::function<void()> end);
  ~tEndSignals();
  tEndSignals(const tEndSignals&) = delete;
  tEndSignals& operator=(const tEndSignals&) = delete;

 private:
  std::function<void()> End;
  std::unique_ptr<QSocketNotifier> Notifier;
};

// The web links under the key "http", written at every start of the game.
struct tWebLink {
  std::string_view Name, Address;  // the address without its "http://"
};
inline constexpr tWebLink WebLinks[] = {
    {"home", "zentavel.example.org"},
    {"news", "zentavel.example.org/news"},
    {"club", "club.zentavel.example.org"},
    {"ureg", "club.zentavel.example.org/register"},
};
void WriteWebLinks();

// The companion library "Zenadmin.DLL", bound from the program's folder for the binding's lifetime;
// AdminMode tells that the file loaded. Never looked up by a bare name on the search path.
inline constexpr std::string_view CompanionFileName = "Zenadmin.DLL";
class tCompanionLibrary {
 public:
  explicit tCompanionLibrary(const std::filesystem::path& folder);
  ~tCompanionLibrary();
  tCompanionLibrary(const tCompanionLibrary&) = delete;
  tCompanionLibrary& operator=(const tCompanionLibrary&) = delete;

 private:
  void* Handle = nullptr;
};
// The library's entry "ExpandMenu" with the main menu and the UI desk; without it nothing happens
// and the answer is false.
bool ExpandMenu(QMenuBar* menu, TZenCardDesk* desk);
