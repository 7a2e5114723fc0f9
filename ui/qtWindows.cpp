#include "ui/qtWindows.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QStringList>
#include <QVariant>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "engine/mSystem.h"
#include "platform/pFiles.h"
#include "ui/qtSettings.h"
#include "ui/znUtils.h"

namespace {

// The X11 window type the xcb platform keeps with the window and writes again whenever it sets the
// window's flags or makes it anew (as it does at a show after a stay-on-top change); the value is
// its toolbar type. The widget attribute alone is written once and lost at the next show.
constexpr char XcbWindowTypeProperty[] = "_q_xcb_wm_window_type";
constexpr int XcbToolbarType = 0x08;

void KeepToolbarType(QWindow& handle) {
  handle.setProperty(XcbWindowTypeProperty, XcbToolbarType);
}

// A platform window made later (at the first show) takes the type before it is mapped: the
// attribute, set anew, writes it on the window made with the utility type alone.
class tToolbarTypeKeeper final : public QObject {
 public:
  bool eventFilter(QObject* target, QEvent* event) override {
    auto* window = static_cast<QWidget*>(target);
    if (event->type() == QEvent::WinIdChange && window->windowHandle()) {
      KeepToolbarType(*window->windowHandle());
      window->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, false);
      window->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, true);
    }
    return false;
  }
};

// Window managers give a utility window the whole title bar (openbox: minimise, maximise and
// close); a torn-off toolbar keeps the caption and the close box alone, a tool window's border.
// The utility type stays after it for a manager that knows no toolbars. No platform window is made
// for it here: one not shown yet has no frame to reckon with.
void SetToolWindowType(QWidget& window, bool tool) {
  static tToolbarTypeKeeper keeper;
  if (tool)
    window.installEventFilter(&keeper);
  else
    window.removeEventFilter(&keeper);
  if (QWindow* handle = window.windowHandle()) {
    if (tool)
      KeepToolbarType(*handle);
    else
      handle->setProperty(XcbWindowTypeProperty, QVariant());
  }
  window.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, tool);
}

}  // namespace

void StartInFolder(tFileChoice& choice, const std::filesystem::path& folder) {
  if (!choice.FileName.empty() && std::filesystem::path(choice.FileName).is_absolute()) return;
  if (CreatePrivateFolders(folder) == 0) choice.InitialDir = folder.string();
}

void SetWindowKind(QWidget& window, tBorderKind border, unsigned extras) {
  Qt::WindowFlags flags;
  switch (border) {
    case bkSizeable:
      flags = Qt::Window;
      break;
    case bkDialog:
      flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
      break;
    case bkTool:
    case bkFixedTool:
      flags = Qt::Tool;
      break;
    case bkNone:
      flags = Qt::Window | Qt::FramelessWindowHint;
      break;
  }
  if (extras & wxStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  if (extras & wxNoCloseBox)
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  else if (border != bkNone)
    flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  const bool visible = window.isVisible();
  SetToolWindowType(window, border == bkTool || border == bkFixedTool);
  window.setWindowFlags(flags);
  // A fixed border keeps the size the form has when it is shown; the size grip goes with it.
  if (border == bkDialog || border == bkFixedTool)
    window.setFixedSize(window.size());
  else
    window.setMinimumSize(0, 0), window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (visible) window.show();
}

namespace {

// The platform window's flags only: the widget's stay as they are, so nothing is hidden or shown
// again, and a nested modal leaves alone what an outer one lowered.
std::vector<QPointer<QWidget>> LowerTopWindows(const QWidget* except) {
  std::vector<QPointer<QWidget>> lowered;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    QWindow* handle = window->windowHandle();
    if (window == except || !window->isVisible() || !handle || !(handle->flags() & Qt::WindowStaysOnTopHint))
      continue;
    handle->setFlags(handle->flags() & ~Qt::WindowStaysOnTopHint);
    lowered.emplace_back(window);
  }
  return lowered;
}

void RaiseTopWindows(const std::vector<QPointer<QWidget>>& lowered) {
  for (const QPointer<QWidget>& window : lowered)
    if (window && window->windowHandle() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      window->windowHandle()->setFlags(window->windowHandle()->flags() | Qt::WindowStaysOnTopHint);
}

}  // namespace

tTopWindowsLowered::tTopWindowsLowered(const QWidget* modal) : Lowered(LowerTopWindows(modal)) {}

tTopWindowsLowered::~tTopWindowsLowered() {
  RaiseTopWindows(Lowered);
}

tOpenedWindowsAboveTopOnes::tOpenedWindowsAboveTopOnes(std::function<QWidget*()> mainWindow)
    : Main(std::move(mainWindow)) {
  Watch = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp,
                           [this](QWindow* focus) { FocusChanged(focus); });
}

tOpenedWindowsAboveTopOnes::~tOpenedWindowsAboveTopOnes() {
  QObject::disconnect(Watch);
  RaiseTopWindows(Lowered);
}

void tOpenedWindowsAboveTopOnes::FocusChanged(QWindow* focus) {
  // A modal form lowers them for its own run; a menu or a tip that takes the focus changes nothing.
  if (!focus || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
  const QList<QWidget*> windows = QApplication::topLevelWidgets();
  const auto found = std::find_if(windows.begin(), windows.end(),
                                  [focus](const QWidget* window) { return window->windowHandle() == focus; });
  if (found == windows.end() || (*found)->windowType() == Qt::Popup || (*found)->windowType() == Qt::ToolTip)
    return;
  QWidget* active = *found;
  if (active == Main() || active->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    RaiseTopWindows(Lowered);
    Lowered.clear();
    return;
  }
  // Those shown since the last time go beneath it too.
  for (const QPointer<QWidget>& window : LowerTopWindows(active)) Lowered.push_back(window);
}

namespace {

QColor FromRgb(tStoredColor value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QColor SystemColorOf(int index) {
  const QPalette palette = QApplication::palette();
  switch (index) {
    case 0:
      return palette.color(QPalette::Mid);
    case 1:
    case 12:
      return palette.color(QPalette::Dark);
    case 2:
    case 13:
      return palette.color(QPalette::Highlight);
    case 3:
      return palette.color(QPalette::Mid);
    case 5:
      return palette.color(QPalette::Base);
    case 6:
    case 21:
      return palette.color(QPalette::Shadow);
    case 7:
    case 8:
      return palette.color(QPalette::WindowText);
    case 9:
    case 14:
      return palette.color(QPalette::HighlightedText);
    case 16:
      return palette.color(QPalette::Dark);
    case 17:
      return palette.color(QPalette::Disabled, QPalette::Text);
    case 18:
      return palette.color(QPalette::ButtonText);
    case 19:
    case 20:
      return palette.color(QPalette::Light);
    case 22:
      return palette.color(QPalette::Midlight);
    case 23:
      return palette.color(QPalette::ToolTipText);
    case 24:
      return palette.color(QPalette::ToolTipBase);
    case 15:
    case 4:
    case 10:
    case 11:
    default:
      return palette.color(QPalette::Button);
  }
}

}  // namespace

QColor StoredColor(tStoredColor value) {
  return value < 0 ? SystemColorOf(value & 0xFF) : FromRgb(value);
}

tStoredColor ColorToRgb(tStoredColor value) {
  return value < 0 ? ColorToStored(StoredColor(value)) : value & 0xFFFFFF;
}

tStoredColor ColorToStored(const QColor& colour) {
  return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

int FontPixelSize(int points) {
  // MulDiv(points, 96, 72): halves away from zero.
  return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont tZenFont::ToQFont() const {
  QFont font(QString::fromStdString(Name));
  font.setPixelSize(std::max(1, FontPixelSize(Size)));
  font.setBold(Style & fsBold);
  font.setItalic(Style & fsItalic);
  font.setUnderline(Style & fsUnderline);
  font.setStrikeOut(Style & fsStrikeOut);
  return font;
}

QFont FontChooserStart(const tZenFont& font) {
  // A name that fontconfig stands in for ("Times New Roman") is in no list of the chooser's: it
  // starts on the face that is drawn, at the size in points. The face's own style name picks the
  // style: the chooser's guess from bold and italic misses with Qt's Russian catalogue.
  QFont start = font.ToQFont();
  const QFontInfo shown(start);
  start.setFamily(shown.family());
  start.setStyleName(shown.styleName());
  start.setPointSize(std::max(1, font.Size));
  return start;
}

QString QtFileFilter(const std::string& filter) {
  // The patterns that a name shows already at its end go: Qt shows them after every name.
  static const QRegularExpression shown(R"(\s*\([^()]*\)\s*$)");
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    out << QString(parts[i]).remove(shown) + " (" + patterns.replace(';', ' ') + ")";
  }
  return out.join(";;");
}

namespace {

// Qt's file list dates and sizes its entries by the system's locale, which the program cannot
// switch; these columns follow the default locale, the interface language's, as the rest of the
// chooser does.
class tLocaleFileColumns final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    constexpr int SizeColumn = 1, DateColumn = 3;  // the columns of QFileSystemModel
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files || role != Qt::DisplayRole || (index.column() != SizeColumn && index.column() != DateColumn))
      return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == DateColumn)
      return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source));
  }
};

bool Ending = false;

}  // namespace

std::string MessageBoxCaption() {
  return TranslateText("ЗЕНТАВЕЛЬ для Windows");
}

namespace {

class tQtPerson : public tPersonInterface {
 public:
  int MessageBox(const std::string& text, int flags) override {
    if (Ending) return (flags & 0x0F) == mbOk ? idOk : idCancel;
    QMessageBox box(QApplication::activeWindow());
    const std::string caption = MessageBoxCaption();
    box.setWindowTitle(QString::fromStdString(caption));
    box.setText(QString::fromStdString(text));
    const int icon = flags & 0xF0;
    box.setIcon(icon == mbIconStop          ? QMessageBox::Critical
                : icon == mbIconQuestion    ? QMessageBox::Question
                : icon == mbIconInformation ? QMessageBox::Information
                                            : QMessageBox::NoIcon);
    const int buttons = flags & 0x0F;
    if (buttons == mbYesNo || buttons == mbYesNoCancel) {
      box.addButton(QMessageBox::Yes);
      box.addButton(QMessageBox::No);
      if (buttons == mbYesNoCancel) box.addButton(QMessageBox::Cancel);
    } else {
      box.addButton(QMessageBox::Ok);
    }
    // A title bar shortens a caption it cannot hold in its middle: the box is as wide as its whole
    // caption needs beside the title bar's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
      const QMargins margins = grid->contentsMargins();
      grid->addItem(new QSpacerItem(CaptionWidth(caption, box) - margins.left() - margins.right(), 0,
                                    QSizePolicy::Fixed, QSizePolicy::Minimum),
                    grid->rowCount(), 0, 1, grid->columnCount());
    }
    // The pointer is the plain arrow while a box asks; the previous one comes back after.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const tTopWindowsLowered lowered(&box);
    const int pressed = box.exec();
    QApplication::restoreOverrideCursor();
    switch (pressed) {
      case QMessageBox::Yes:
        return idYes;
      case QMessageBox::No:
        return idNo;
      case QMessageBox::Ok:
        return idOk;
      default:
        return idCancel;
    }
  }

  int RunModal(QDialog& form) override {
    if (Ending) return mrCancel;
    const tTopWindowsLowered lowered(&form);
    return form.exec();
  }

  bool ChooseFile(tFileChoiceKind kind, tFileChoice& choice) override {
    if (Ending) return false;
    KeepQtSettingsPrivate();  // the dialog writes its history when it goes
    QString start = QString::fromStdString(choice.InitialDir);
    if (!choice.FileName.empty())
      start = start.isEmpty() ? QString::fromStdString(choice.FileName)
                              : start + "/" + QString::fromStdString(choice.FileName);
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(choice.Title), start,
                       kind == fcFolder ? QString() : QtFileFilter(choice.Filter));
    dialog.setProxyModel(new tLocaleFileColumns(&dialog));
    switch (kind) {
      case fcOpen:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
      case fcOpenOrNew:
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
      case fcSave:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        break;
      case fcFolder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    QString chosen;
    const tTopWindowsLowered lowered(nullptr);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().constFirst();
    if (chosen.isEmpty()) return false;
    if ((kind == fcSave || kind == fcOpenOrNew) && !choice.DefaultExt.empty() &&
        QFileInfo(chosen).suffix().isEmpty())
      chosen += "." + QString::fromStdString(choice.DefaultExt);
    choice.FileName = chosen.toStdString();
    return true;
  }

  bool ChooseFont(tZenFont& font, bool scalableOnly) override {
    if (Ending) return false;
    bool ok = false;
    const tTopWindowsLowered lowered(nullptr);
    const QFontDialog::FontDialogOptions options =
        scalableOnly ? QFontDialog::ScalableFonts : QFontDialog::FontDialogOptions();
    const QFont chosen =
        QFontDialog::getFont(&ok, FontChooserStart(font), QApplication::activeWindow(), {}, options);
    if (!ok) return false;
    font.Name = chosen.family().toStdString();
    if (chosen.pointSize() > 0) font.Size = chosen.pointSize();
    font.Style = (chosen.bold() ? fsBold : 0) | (chosen.italic() ? fsItalic : 0) |
                 (chosen.underline() ? fsUnderline : 0) | (chosen.strikeOut() ? fsStrikeOut : 0);
    return true;
  }

  void Beep() override { QApplication::beep(); }

  void MovePointer(QPoint global) override { QCursor::setPos(global); }
};

tQtPerson QtPerson;
tPersonInterface* Installed = nullptr;

}  // namespace

bool EndRequested() {
  return Ending;
}

void SetEndRequested(bool ending) {
  Ending = ending;
}

bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
      return true;
    default:
      return false;
  }
}

namespace {

tHeldKeyGuard* LivingGuard = nullptr;

// The keys that press a button where they land: the default or cancel button, the focused one.
bool IsPressingKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Space;
}

}  // namespace

tHeldKeyGuard::tHeldKeyGuard() {
  qApp->installEventFilter(this);
  LivingGuard = this;
}

tHeldKeyGuard::~tHeldKeyGuard() {
  qApp->removeEventFilter(this);
  if (LivingGuard == this) LivingGuard = nullptr;
}

void tHeldKeyGuard::SceneChanged(std::initializer_list<const QWidget*> windows) {
  if (!LivingGuard || !LivingGuard->Focus) return;
  const QWidget* pressedIn = LivingGuard->Focus->window();
  for (const QWidget* window : windows)
    if (window && window == pressedIn) LivingGuard->Spent = true;
}

void tHeldKeyGuard::ComeFirst() {
  // Installed again, a filter acts as if it were installed last: first.
  if (LivingGuard) qApp->installEventFilter(LivingGuard);
}

bool tHeldKeyGuard::eventFilter(QObject* target, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Show && target->isWidgetType()) {
    // Whatever a window shown now offers, it was not there at the held key's first press.
    const auto* shown = static_cast<QWidget*>(target);
    if (shown->isWindow() && shown->windowType() != Qt::ToolTip) Spent = true;
    return false;
  }
  if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::KeyRelease) ||
      !target->isWidgetType())
    return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == 0 || IsModifierKey(key->key())) return false;
  // Looked at where Qt sends the key first, the control with its window's focus (or the window, a
  // menu); not again as the control hands it on to its parents.
  auto* focus = static_cast<QWidget*>(target);
  const QWidget* window = focus->window();
  if (focus != (window->focusWidget() ? window->focusWidget() : window)) return false;
  if (type == QEvent::KeyRelease) {
    if (!key->isAutoRepeat() && key->key() == Held) ReleasedAt = key->timestamp();
    return false;
  }
  // The window system repeats a key as a release and a press at one time; Qt marks the pair as a
  // repeat only when both have come in by the time it looks.
  const bool repeat =
      key->isAutoRepeat() || (key->key() == Held && key->timestamp() != 0 && key->timestamp() == ReleasedAt);
  if (!repeat) {
    if (type == QEvent::KeyPress) {
      Held = key->key();
      Focus = focus;
      Spent = false;
      ReleasedAt = 0;
    }
    return false;
  }
  if (key->key() == Held && !Spent && Focus &&
      (IsPressingKey(Held) ? Focus == focus : Focus->window() == window))
    return false;
  if (key->key() == Held) Spent = true;  // a repeat of a key pressed elsewhere is dropped as well
  event->accept();                       // no shortcut takes it either
  return true;
}

tPersonInterface& Person() {
  return Installed ? *Installed : QtPerson;
}

void SetPerson(tPersonInterface* person) {
  Installed = person;
}

void RunPersonAction(const std::function<void()>& action) {
  try {
    action();
  } catch (const tAbortError&) {
  } catch (const std::exception&) {
    ShowCurrentException();
  }
}
