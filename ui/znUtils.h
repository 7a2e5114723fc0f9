#pragma once
// The base form of the program's windows with its dialog font, gradient background and docking to
// the main window; the four font settings and their text form; pictures from the program's
// resources or from a card-pack file; the suit pictures beside bid and card texts; and two small
// layout operations.
#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "accounts/znUser.h"  // ConventionsVariant
#include "platform/pResources.h"
#include "ui/qtWindows.h"

class tCardDesk;

// Pictures 0..4: spades, clubs, diamonds, hearts, no trump; transparent around the mark.
const QPixmap& SuitPicture(int index);
// Draws the picture with its top-left corner at (x, y); returns x + 13.
int DrawSuitSymbol(QPainter& canvas, int x, int y, int index);
void DrawSuitCentered(QPainter& canvas, const QRect& rect, int index);

// Font strings: face name, character set, size in points, style bits, colour as a signed decimal,
// joined by ",": "Arial,204,8,0,-2147483640" (-2147483640 is clWindowText, 0x80000008).
std::string FontToString(const tZenFont& font);
// Sets the fields in order; a field that is no decimal number raises tMessageError, and the fields
// before it stay set. An empty text changes nothing.
void StringToFont(std::string_view text, tZenFont& font);
// The font settings "Font1" .. "Font4".
enum tFontSetting : std::uint8_t { ftCaptions = 1, ftScoreSheet, ftDialogs, ftPrinting };
std::string& FontSetting(int number);
const std::string& DefaultFontSetting(int number);

// The program's main window, which docked windows follow.
QWidget* MainForm();
void SetMainForm(QWidget* form);

enum tFormBackground : std::uint8_t { fbNormal, fbGradient, fbNoErase };
enum tDockingState : std::uint8_t { dkOff, dkFree, dkOverlapping };

// The base of the program's forms: created with the dialog font (Font3), never scaled by the
// screen's resolution. A form that ends with reject() ends with mrCancel.
class tZenForm : public QDialog {
  Q_OBJECT
 public:
  explicit tZenForm(QWidget* parent = nullptr);

  virtual void SetBackground(tFormBackground mode);
  // The whole font for the form and every child form on it; its other controls take the face.
  virtual void SetFontString(const std::string& text);

  tFormBackground Background() const { return BackgroundMode; }
  tDockingState Docking() const { return DockingState; }
  QPoint DockOffset() const { return Offset; }
  // The form's offset to the main window; overlapping it, the form follows it.
  void RememberDockOffset();
  void SetDocking(bool on);
  // Moves and sizes the form (its frame), kept on the screen while docking is on.
  void SetBounds(const QRect& frame);
  // Bounds whose frame ends at the screen's right edge: as wide as asked, or wider where the
  // form's smallest client and its frame need more.
  QRect AtRightEdge(int top, int width, int height) const;

  // Once shown, the form has a frame of its own to store; before, it stands where Qt put it.
  bool HasBeenShown() const { return Shown; }

  tZenFont Font;
  tStoredColor Color() const { return FormColor; }
  void SetColor(tStoredColor colour);

  void reject() override { done(mrCancel); }
  // The program ends by a signal: the form closes asking nothing, and keeps what it holds where it
  // would keep it. A form with nothing of its own to keep is cancelled.
  virtual void CloseAtEnd() { done(mrCancel); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRect OnScreen(const QRect& frame) const;

  QPoint Offset;
  // Where following the main window last put the frame: a move there is the docking's own, and
  // leaves the offset as it was.
  std::optional<QPoint> DockedAt;
  tFormBackground BackgroundMode = fbNormal;
  tDockingState DockingState = dkOff;
  tStoredColor FormColor = clBtnFace;
  bool Clamping = false;
  bool Shown = false;
};

// Does nothing without a form.
void SetDocking(tZenForm* form, bool on);
// The face and character set of the form's font for every control below it; a child form takes the
// whole font through its SetFontString.
void ApplyFontToControls(tZenForm& form, QWidget& control);

// Whether a computer player of the desk may be thinking now on the controller's thread: its
// controller has not ended, is not inside a step of this thread and waits for no answer. What the players
// read while they think is changed, and the desk's predictor used, only when it is not.
bool IsControllerThinking(const tCardDesk& desk);
// Centres the panel in the container's area (a form's client area or another control's bounds).
void CentrePanel(QWidget& panel, const QWidget& container);
// The caption as it fits the width, else shortened after its last whole word that fits, with "…";
// the first word always stays whole. A title bar shortens a long caption in its middle
// ("Тор…стов"); cut here, it keeps the words it shows.
std::string FitCaption(std::string_view text, const QFontMetrics& metrics, int width);
// The same for the window's title bar: its width less room for the title bar's buttons, in the
// bold face title bars use.
std::string FitCaption(std::string_view text, const QWidget& window);
// How wide the window must be for its title bar to show the caption whole beside its buttons.
int CaptionWidth(std::string_view text, const QWidget& window);

// The window's frame around its client area; a window not shown yet has none, and a title bar and
// a border are allowed for.
QMargins FrameMargins(const QWidget& window);
// Centres the window, its frame too, on the primary screen's free area, made smaller where it would
// not fit there.
void CentreOnScreen(QWidget& window);
// Puts the window's frame (known, or guessed before the first show) at that point, through the
// client's place: a window system told where a frame goes before it has drawn one may report the
// client there, and the place read back later is then off by the frame.
void PlaceFrame(QWidget& window, QPoint frameTopLeft);
// Where the window's frame stands: the one Qt knows, or the client with a guessed frame around it
// before the first show (Qt's frame of such a window is its client).
QRect FrameRect(const QWidget& window);
// The window's frame centred on the area.
QRect CentredFrame(const QWidget& window, const QRect& area);

// A resource module variable: empty means the program's own resources.
using tModuleVar = std::unique_ptr<tResourceModule>;
const tResourceModule& ModuleOrProgram(const tModuleVar& module);
// The card pack's module, and the one the decoration pictures come from (always the program's).
tModuleVar& PackModule();
tModuleVar& DecorModule();
// An empty path: the program's own resources. Otherwise the file opened as a resource module; on
// failure the previous module stays, false is returned and the reason is left in problem.
bool LoadResourceModule(tModuleVar& module, const std::string& path, std::string* problem = nullptr);
void FreeResourceModule(tModuleVar& module);

// A picture resource of that name: "BITMAP" (PNG or BMP), else "GIF", else "JPEG". As a bitmap, a
// JPEG picture's bottom-left pixel takes the top-left colour (a bitmap's transparent colour is its
// bottom-left one). False when none exists or it cannot be decoded.
bool LoadPicture(const tModuleVar& module, QImage& picture, std::string_view name, bool asBitmap);
// A decoration picture with words on it, in the interface's language: its variant named after the
// language ("BANNER_VUD_ENGLISH") where the program carries one, else the Russian picture itself.
bool LoadLanguagePicture(QImage& picture, std::string_view name);
// Picture bytes from outside (a tournament file): a JPEG, or a PNG, BMP or GIF picture.
bool DecodePictureBytes(std::string_view data, bool jpeg, QImage& picture);
// A "BITMAP" or else a "GIF" resource as a 24-bit picture.
bool LoadResourceBitmap(const tModuleVar& module, QImage& bitmap, std::string_view name);

// The top-left corner of a form of that size centred over the panel (screen coordinates), halves
// rounded toward zero.
QPoint CentredOver(const QRect& panel, const QSize& form);
