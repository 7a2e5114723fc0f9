#pragma once
// What every window of the program shares: window kinds, modal results, stored colours and fonts,
// and the one interface through which the program asks the person anything modal, beeps or moves
// the pointer. Tests install a scripted interface, so that nothing waits for a person.
#include <QColor>
#include <QFont>
#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class QDialog;
class QEvent;
class QWindow;
class QWidget;

// The border a window has; the extras below add to it.
enum tBorderKind : std::uint8_t { bkSizeable, bkDialog, bkTool, bkFixedTool, bkNone };
constexpr unsigned wxStayOnTop = 0x01, wxNoCloseBox = 0x02;
void SetWindowKind(QWidget& window, tBorderKind border, unsigned extras = 0);

// What a modal form ends with; QDialog's exec returns it.
enum tModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrRetry = 4 };

// A colour as stored: 0x00BBGGRR, or, when negative, a system colour 0x80000000 + its index.
using tStoredColor = std::int32_t;
constexpr tStoredColor SystemColor(int index) {
  return static_cast<tStoredColor>(0x80000000u | static_cast<unsigned>(index));
}
constexpr tStoredColor clScrollBar = SystemColor(0), clBackground = SystemColor(1),
                       clActiveCaption = SystemColor(2), clInactiveCaption = SystemColor(3),
                       clMenu = SystemColor(4), clWindow = SystemColor(5), clWindowFrame = SystemColor(6),
                       clMenuText = SystemColor(7), clWindowText = SystemColor(8),
                       clCaptionText = SystemColor(9), clActiveBorder = SystemColor(10),
                       clInactiveBorder = SystemColor(11), clAppWorkSpace = SystemColor(12),
                       clHighlight = SystemColor(13), clHighlightText = SystemColor(14),
                       clBtnFace = SystemColor(15), clBtnShadow = SystemColor(16),
                       clGrayText = SystemColor(17), clBtnText = SystemColor(18),
                       clInactiveCaptionText = SystemColor(19), clBtnHighlight = SystemColor(20),
                       cl3DDkShadow = SystemColor(21), cl3DLight = SystemColor(22),
                       clInfoText = SystemColor(23), clInfoBk = SystemColor(24);
constexpr tStoredColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clNavy = 0x800000,
                       clGray = 0x808080, clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00,
                       clYellow = 0x00FFFF, clBlue = 0xFF0000, clAqua = 0xFFFF00, clWhite = 0xFFFFFF;

// System colours come from the application's palette.
QColor StoredColor(tStoredColor value);
// The RGB form of a stored colour (system colours resolved), as 0x00BBGGRR.
tStoredColor ColorToRgb(tStoredColor value);
tStoredColor ColorToStored(const QColor& colour);

// A font as the settings keep it. Sizes are points at 96 pixels per inch whatever the screen, so
// that every layout measured in pixels comes out the same everywhere.
constexpr int fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;
struct tZenFont {
  std::string Name = "MS Sans Serif";
  std::uint8_t Charset = 1;  // the default character set; 204 is Cyrillic, which every face here has
  int Size = 8;              // points
  int Style = 0;             // fsBold | fsItalic | fsUnderline | fsStrikeOut
  tStoredColor Color = clWindowText;

  QFont ToQFont() const;
  QColor TextColor() const { return StoredColor(Color); }
  bool operator==(const tZenFont&) const = default;
};
// The pixel height of a font of that many points on a 96-dpi screen, rounded as the platform does.
int FontPixelSize(int points);

// What the font chooser starts on for that font: the face shown for it, at its size.
QFont FontChooserStart(const tZenFont& font);

// A file to choose: Filter is "Text|*.txt|All files|*.*", as the forms give it.
struct tFileChoice {
  std::string Title;
  std::string Filter;
  std::string DefaultExt;
  std::string InitialDir;
  std::string FileName;  // in: the proposed name; out: the chosen path
};
// fcOpenOrNew: the open dialog that also takes a name no file has yet (a log is made when first
// written); fcOpen wants a file that is there.
enum tFileChoiceKind : std::uint8_t { fcOpen, fcOpenOrNew, fcSave, fcFolder };
// A chooser of a file not named yet, or named by a bare name (which lives there), starts in the
// program's own folder for such files, made for it when missing, the owner's alone; a full path
// starts at its own folder. A folder that cannot be made leaves the chooser where it starts.
void StartInFolder(tFileChoice& choice, const std::filesystem::path& folder);
// Such a filter as Qt's file dialogs take it: "Text (*.txt);;All files (*.*)".
QString QtFileFilter(const std::string& filter);

// The caption of the program's message boxes: the program's own name, in the interface's language.
std::string MessageBoxCaption();

// Every modal exchange with the person goes through here.
class tPersonInterface {
 public:
  virtual ~tPersonInterface() = default;
  // A message box with the engine's flags (mbYesNo | mbIconQuestion …); the pressed idOk, idYes …
  virtual int MessageBox(const std::string& text, int flags) = 0;
  // A form shown modally; its modal result.
  virtual int RunModal(QDialog& form) = 0;
  virtual bool ChooseFile(tFileChoiceKind kind, tFileChoice& choice) = 0;
  // Scalable only: no bitmap faces are offered.
  virtual bool ChooseFont(tZenFont& font, bool scalableOnly) = 0;
  virtual void Beep() = 0;
  virtual void MovePointer(QPoint global) = 0;
};

// While a modal form, box or file or font dialog runs, the windows that stay on top (the score
// sheet, the history, the bid window) go beneath it, and stay on top again after; the modal one
// itself is left as it is.
class tTopWindowsLowered {
 public:
  explicit tTopWindowsLowered(const QWidget* modal);
  ~tTopWindowsLowered();
  tTopWindowsLowered(const tTopWindowsLowered&) = delete;
  tTopWindowsLowered& operator=(const tTopWindowsLowered&) = delete;

 private:
  std::vector<QPointer<QWidget>> Lowered;
};

// The windows that stay on top (the bid window, the score sheet, the history) are the game's tools
// over its main window. While a window the person opened is active (the help: any but the main
// window and those that stay on top; a modal one lowers them for its run), they go beneath it, so
// that it can be raised above them; once the main window or one of them is active again, they stay
// on top again.
class tOpenedWindowsAboveTopOnes {
 public:
  explicit tOpenedWindowsAboveTopOnes(std::function<QWidget*()> mainWindow);
  ~tOpenedWindowsAboveTopOnes();
  tOpenedWindowsAboveTopOnes(const tOpenedWindowsAboveTopOnes&) = delete;
  tOpenedWindowsAboveTopOnes& operator=(const tOpenedWindowsAboveTopOnes&) = delete;

 private:
  void FocusChanged(QWindow* focus);

  std::function<QWidget*()> Main;
  std::vector<QPointer<QWidget>> Lowered;
  QMetaObject::Connection Watch;
};

// Shift, Control, Alt and the other keys that only change what another key means.
bool IsModifierKey(int key);

// A key held down presses a button once: its repeats reach only what had the keyboard at its first
// press: for Enter, Return, Escape and Space, which press a window's default, cancel or focused
// button, the control that had the focus; for other keys, its window. Once that has changed, a
// window has been shown or the game has moved on in that window (SceneChanged), the key's repeats
// are dropped until it is pressed again, whatever window comes next: a key held at a deal's end
// never bids in the next deal. It stands before the application's other filters, so that what it
// drops reaches none of them (ComeFirst after another one is installed).
class tHeldKeyGuard : public QObject {
 public:
  tHeldKeyGuard();
  ~tHeldKeyGuard() override;
  tHeldKeyGuard(const tHeldKeyGuard&) = delete;
  tHeldKeyGuard& operator=(const tHeldKeyGuard&) = delete;

  // What these windows show has moved on (another stage of the game, another wait): a key first
  // pressed in one of them repeats no more.
  static void SceneChanged(std::initializer_list<const QWidget*> windows);
  static void ComeFirst();

 protected:
  bool eventFilter(QObject* target, QEvent* event) override;

 private:
  int Held = 0;                  // the key pressed last
  QPointer<QWidget> Focus;       // where its first press went
  bool Spent = false;            // what had it has changed since: no more repeats
  std::uint64_t ReleasedAt = 0;  // the time of its last release, 0 none
};

// The program ends by a signal: nothing may ask the person any more. A box, form or chooser asked
// for now answers at once as cancelled, and a form whose own cancel would ask keeps what it holds
// (tZenForm::CloseAtEnd).
bool EndRequested();
void SetEndRequested(bool ending);

tPersonInterface& Person();
// Another interface (tests); null puts the program's own back. The caller keeps it alive.
void SetPerson(tPersonInterface* person);

// A person's action, started by a button, a menu item, a key, a click or a timer: an error it raises
// is shown in a message box and the program goes on. Nothing thrown may reach Qt's event loop, which
// would end the program. A stopped search is no error: it ends the action quietly.
void RunPersonAction(const std::function<void()>& action);
// The handler wrapped so, for a signal's connection; the signal's arguments reach it when it takes
// them.
template <typename tAction>
auto PersonAction(tAction action) {
  return [action = std::move(action)](auto&&... arguments) {
    RunPersonAction([&] {
      if constexpr (std::is_invocable_v<const tAction&, decltype(arguments)...>)
        action(std::forward<decltype(arguments)>(arguments)...);
      else
        action();
    });
  };
}
