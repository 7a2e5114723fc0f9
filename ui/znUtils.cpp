/*
 * Gives forms their font, colour, background and docking behaviour, and turns resource or file
 * bytes into pictures. A form takes its font from the settings held here, and SetFontString passes
 * it down through ApplyFontToControls, which calls SetFontString again on nested forms. Docking
 * measures frames, not client areas: FrameMargins knows or guesses the border, and FrameRect,
 * PlaceFrame and SetBounds build on it. RememberDockOffset does nothing until SetMainForm has been
 * given a window. The main form, the font settings and the two resource modules are single shared
 * variables, so a change through their references is seen by later calls.
 */
#include "ui/znUtils.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <array>
#include <charconv>
#include <cstring>
#include <string>

#include "engine/mDesk.h"
#include "engine/mGlobal.h"
#include "engine/mSystem.h"
#include "platform/pJpeg.h"
#include "ui/mControl.h"

// Suit pictures

const QPixmap& SuitPicture(int index) {
  // Loaded once, on the first call, which must come after the application object exists because
  // QPixmap needs it. A picture that is missing or cannot be decoded stays a null pixmap in its
  // slot, so the other indexes do not shift.
  static const std::array<QPixmap, 5> pictures = [] {
    std::array<QPixmap, 5> loaded;
    for (int i = 0; i < 5; ++i)
      if (auto data = ProgramResources().Find("BITMAP", "SUIT" + std::to_string(i)))
        loaded[i].loadFromData(reinterpret_cast<const uchar*>(data->data()), static_cast<uint>(data->size()));
    return loaded;
  }();
  return pictures[static_cast<std::size_t>(std::clamp(index, 0, 4))];
}

int DrawSuitSymbol(QPainter& canvas, int x, int y, int index) {
  canvas.drawPixmap(x, y, SuitPicture(index));
  // The step is fixed and does not depend on the picture's width, so text drawn at the returned x
  // lines up even where a picture is missing.
  return x + 13;
}

void DrawSuitCentered(QPainter& canvas, const QRect& rect, int index) {
  const QPixmap& picture = SuitPicture(index);
  // The right and bottom edges are exclusive, as the pictures are laid out.
  tPoint at = SuitCenteredOrigin(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1,
                                 picture.width(), picture.height());
  canvas.drawPixmap(at.X, at.Y, picture);
}

// Fonts

std::string FontToString(const tZenFont& font) {
  return font.Name + "," + std::to_string(font.Charset) + "," + std::to_string(font.Size) + "," +
         std::to_string(font.Style) + "," + std::to_string(font.Color);
}

namespace {

int DecimalField(const std::string& field) {
  int value = 0;
  const char* end = field.data() + field.size();
  // from_chars skips no blanks and accepts no leading plus, and the test of stop refuses trailing
  // characters such as "8pt". The colour must be written signed: -2147483640 fits an int, while
  // the same bits written as 2147483656 are out of range and raise the error.
  auto [stop, error] = std::from_chars(field.data(), end, value);
  if (field.empty() || error != std::errc() || stop != end)
    throw tMessageError("'" + field + "' is not a valid integer value");
  return value;
}

}  // namespace

void StringToFont(std::string_view text, tZenFont& font) {
  if (text.empty()) return;
  std::string rest(text);
  font.Name = CutToken(rest, ",");
  // The cast keeps the low eight bits only, so 260 would become 4. The cuts must follow the order
  // in which FontToString writes the fields.
  font.Charset = static_cast<std::uint8_t>(DecimalField(CutToken(rest, ",")));
  font.Size = DecimalField(CutToken(rest, ","));
  // The mask drops bits that are not one of the four known styles, so a stored number with other
  // bits still gives a usable font.
  font.Style = DecimalField(CutToken(rest, ",")) & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
  font.Color = DecimalField(CutToken(rest, ","));
}

const std::string& DefaultFontSetting(int number) {
  static const std::array<std::string, 4> defaults = {
      FontToString({"Times New Roman", 204, 11, fsBold, clWindowText}),
      FontToString({"Arial", 204, 8, 0, clWindowText}),
      FontToString({"MS Sans Serif", 204, 8, 0, clWindowText}),
      FontToString({"Arial", 204, 8, 0, clWindowText})};
  // Settings are numbered from 1 and the array from 0: number 3 gives element 2. Numbers outside
  // the range take the nearest end, so 0 gives the first default and 9 the fourth.
  return defaults[static_cast<std::size_t>(std::clamp<int>(number, ftCaptions, ftPrinting) - 1)];
}

std::string& FontSetting(int number) {
  // The defaults are copied on first use. Callers then write through the returned reference, which
  // leaves DefaultFontSetting's own strings unchanged.
  static std::array<std::string, 4> settings = {
      DefaultFontSetting(ftCaptions), DefaultFontSetting(ftScoreSheet), DefaultFontSetting(ftDialogs),
      DefaultFontSetting(ftPrinting)};
  return settings[static_cast<std::size_t>(std::clamp<int>(number, ftCaptions, ftPrinting) - 1)];
}

// The base form

namespace {
QWidget* TheMainForm = nullptr;
}

QWidget* MainForm() {
  return TheMainForm;
}

void SetMainForm(QWidget* form) {
  TheMainForm = form;
}

tZenForm::tZenForm(QWidget* parent) : QDialog(parent) {
  SetColor(clBtnFace);
  // During this constructor the call reaches tZenForm's own SetFontString, not an override in a
  // derived form. The derived form's controls do not exist yet either, so a control that later
  // gets a font of its own needs another SetFontString call to take the face.
  SetFontString(FontSetting(ftDialogs));
}

void tZenForm::SetColor(tStoredColor colour) {
  FormColor = colour;
  QPalette own = palette();
  own.setColor(QPalette::Window, StoredColor(colour));
  setPalette(own);
  // Qt fills the background only in the normal mode. The gradient is painted by paintEvent from
  // FormColor, which is why the colour is kept beside the palette.
  setAutoFillBackground(BackgroundMode == fbNormal);
  update();
}

void tZenForm::SetBackground(tFormBackground mode) {
  if (mode == BackgroundMode) return;
  BackgroundMode = mode;
  setAutoFillBackground(mode == fbNormal);
  setAttribute(Qt::WA_NoSystemBackground, mode == fbNoErase);
  update();
}

void tZenForm::paintEvent(QPaintEvent*) {
  if (BackgroundMode != fbGradient) return;
  QPainter painter(this);
  DrawGradientCell(painter, rect(), FormColor);
}

void tZenForm::SetFontString(const std::string& text) {
  if (text.empty()) return;
  StringToFont(text, Font);
  // Reached only when the whole text was readable: a damaged field throws out of StringToFont
  // first, and the widgets keep the font they had.
  setFont(Font.ToQFont());
  QPalette own = palette();
  // Disabled controls keep the style's grey, so that they look disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      own.setColor(group, role, Font.TextColor());
  setPalette(own);
  ApplyFontToControls(*this, *this);
}

void ApplyFontToControls(tZenForm& form, QWidget& control) {
  for (QObject* child : control.children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget) continue;
    if (auto* childForm = qobject_cast<tZenForm*>(widget)) {
      // The child form's SetFontString walks its own children, so the loop must not descend into
      // it as well. Going through the virtual method also lets a derived form do its own work on a
      // font change.
      childForm->SetFontString(FontToString(form.Font));
      continue;
    }
    // A control without a font of its own takes the form's whole font already.
    if (widget->testAttribute(Qt::WA_SetFont)) {
      QFont own = widget->font();
      // Only the family is replaced; the size, weight and style the control was given stay as they
      // are.
      own.setFamilies({QString::fromStdString(form.Font.Name)});
      widget->setFont(own);
    }
    ApplyFontToControls(form, *widget);
  }
}

void tZenForm::keyPressEvent(QKeyEvent* event) {
  // Escape ends a modal form only; a modeless window stays.
  if (event->key() == Qt::Key_Escape && !isModal()) return QWidget::keyPressEvent(event);
  QDialog::keyPressEvent(event);
}

void tZenForm::RememberDockOffset() {
  const QWidget* main = MainForm();
  if (!main) return;
  // With the main frame at (100, 50) and this one at (400, 80) the offset is (300, 30). When the
  // main window then moves to (150, 50), an overlapping form is put at (450, 80).
  Offset = FrameRect(*this).topLeft() - FrameRect(*main).topLeft();
  DockingState = FrameRect(*this).intersects(FrameRect(*main)) ? dkOverlapping : dkFree;
}

void tZenForm::SetDocking(bool on) {
  if (!on) {
    DockingState = dkOff;
    return;
  }
  // Switching on has two meanings. A form already overlapping is moved after the main window by
  // its stored offset; a form in another state stays where it is and has its offset measured,
  // which may make it overlapping for the next call.
  if (DockingState == dkOverlapping && MainForm()) {
    // Kept on the screen, the form keeps its offset: a main window that passes off the screen
    // (a window manager restoring it there for a moment) takes it back to its place when it
    // returns, rather than leaving it at the screen's edge, over the main menu.
    const QRect wanted(FrameRect(*MainForm()).topLeft() + Offset, FrameRect(*this).size());
    // Set before SetBounds, because the move event that SetBounds causes compares the frame with
    // this point. Set later, the docking's own move would count as the user's and overwrite the
    // offset with the clamped one.
    DockedAt = OnScreen(wanted).topLeft();
    SetBounds(wanted);
  } else {
    RememberDockOffset();
  }
}

void SetDocking(tZenForm* form, bool on) {
  if (form) form->SetDocking(on);
}

QRect tZenForm::OnScreen(const QRect& frame) const {
  const QScreen* where = screen();
  if (!where) return frame;
  const QRect area = where->geometry();
  QRect kept = frame;
  // Left plus width is used since QRect's right() is one less. On a screen from 0 to 1920, a frame
  // 300 wide at 1700 comes back to 1620, and one at -50 goes to 0. The size is never changed.
  kept.moveLeft(std::min(std::max(area.left(), frame.left()), area.left() + area.width() - frame.width()));
  kept.moveTop(std::min(std::max(area.top(), frame.top()), area.top() + area.height() - frame.height()));
  return kept;
}

void tZenForm::SetBounds(const QRect& frame) {
  const QRect target = DockingState == dkOff ? frame : OnScreen(frame);
  const QMargins border = FrameMargins(*this);
  // The frame's size includes the borders while resize takes the client's. With margins of 4 at
  // the sides and bottom and 24 at the top, a 300 by 200 frame gives a 292 by 172 client.
  resize(target.size().shrunkBy(border));
  PlaceFrame(*this, target.topLeft());
}

QRect tZenForm::AtRightEdge(int top, int width, int height) const {
  const QMargins frame = FrameMargins(*this);
  // The minimum size is the client's, so the frame is added before comparing. Without this, Qt
  // would enlarge the window after its left edge was computed, and it would pass the screen's
  // right edge.
  width = std::max(width, minimumWidth() + frame.left() + frame.right());
  height = std::max(height, minimumHeight() + frame.top() + frame.bottom());
  const QScreen* where = screen();
  const QRect area = where ? where->availableGeometry() : QRect(0, 0, 1024, 768);
  return QRect(area.x() + area.width() - width, top, width, height);
}

namespace {

QMargins KnownFrame(const QWidget& window) {
  // Before the first show Qt reports the same rectangle for both, which gives margins of zero;
  // FrameMargins takes that as not known.
  const QRect inner = window.geometry(), outer = window.frameGeometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

}  // namespace

QMargins FrameMargins(const QWidget& window) {
  const QMargins frame = KnownFrame(window);
  // Zero margins are accepted from a visible or frameless window, since there they are the real
  // answer. Only a hidden window with a normal frame goes on to the guesses.
  if (!frame.isNull() || window.isVisible() || (window.windowFlags() & Qt::FramelessWindowHint)) return frame;
  // The frame that the window system gave another window is the likeliest: one shown now, else one
  // shown before (the main window is hidden while a game is set up). A guess too tall would put a
  // window kept at the top of the screen lower at every start.
  for (const bool shownNow : {true, false})
    for (const QWidget* other : QApplication::topLevelWidgets())
      if (other->isVisible() == shownNow && !(other->windowFlags() & Qt::FramelessWindowHint))
        if (const QMargins known = KnownFrame(*other); !known.isNull()) return known;
  const int border = 4, title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  return QMargins(border, title + border, border, border);
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = FrameMargins(window);
  // The limit applies to the whole frame, so the margins are added first and taken off again. With
  // margins of 8 across and 28 down and an area of 1024 by 768, a client of 1020 by 760 becomes
  // 1016 by 740.
  window.resize(window.size().grownBy(frame).boundedTo(area.size()).shrunkBy(frame));
  // Centred as it came out: a least or fixed size may keep it larger than asked.
  PlaceFrame(window, CentredFrame(window, area).topLeft());
}

QRect FrameRect(const QWidget& window) {
  return window.geometry() + FrameMargins(window);
}

void PlaceFrame(QWidget& window, QPoint frameTopLeft) {
  const QMargins frame = FrameMargins(window);
  window.setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), window.size()));
}

QRect CentredFrame(const QWidget& window, const QRect& area) {
  QRect outer(QPoint(), window.size().grownBy(FrameMargins(window)));
  outer.moveCenter(area.center());
  return outer;
}

void tZenForm::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (DockingState == dkOff || Clamping) return;
  // A form dragged partly off the screen comes back onto it.
  if (const QRect kept = OnScreen(FrameRect(*this)); kept != FrameRect(*this)) {
    // PlaceFrame may raise another move event before it returns. The flag makes that inner call
    // leave at once, and the outer one goes on with the corrected position.
    Clamping = true;
    PlaceFrame(*this, kept.topLeft());
    Clamping = false;
  }
  if (DockedAt && FrameRect(*this).topLeft() == *DockedAt) return;
  // A move to another place than docking chose gives up the remembered point and measures the
  // offset anew, so a form dragged clear of the main window stops following it.
  DockedAt.reset();
  RememberDockOffset();
}

void tZenForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Shown = true;
}

bool IsControllerThinking(const tCardDesk& desk) {
  const tDealController* controller = desk.Controller.get();
  // Finished is tested before terminated: a controller that was stopped and has ended gives false,
  // while one stopped but still running gives true whatever the desk waits for.
  if (!controller || controller->IsFinished() || desk.InControllerStep) return false;
  // A stopped controller may still be inside a decision until it sees the stop.
  return controller->IsTerminated() || desk.WaitState() == wNone;
}

void CentrePanel(QWidget& panel, const QWidget& container) {
  panel.move((container.width() - panel.width()) / 2, (container.height() - panel.height()) / 2);
}

std::string FitCaption(std::string_view text, const QFontMetrics& metrics, int width) {
  auto wide = [&](std::string_view part) {
    return metrics.horizontalAdvance(QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())));
  };
  if (wide(text) <= width) return std::string(text);
  const std::string_view ellipsis = "\u2026";
  const std::size_t firstEnd = text.find(' ', text.find_first_not_of(' '));
  // A text of one word, or of blanks only, has no place to cut and is returned whole even when it
  // is too wide.
  if (firstEnd == std::string_view::npos) return std::string(text);
  std::string_view kept = text.substr(0, firstEnd);
  // Word by word while the next one still fits with the ellipsis.
  for (std::size_t end = firstEnd; end != std::string_view::npos;) {
    const std::size_t next = text.find(' ', text.find_first_not_of(' ', end));
    const std::string_view longer = text.substr(0, next);
    // The whole text is already known not to fit, so reaching it ends the search. For "One two
    // three" with room for "One two…", kept grows from "One" to "One two", and the next step is
    // the whole text.
    if (longer.size() == text.size() || wide(std::string(longer) + std::string(ellipsis)) > width) break;
    kept = longer;
    end = next;
  }
  // Takes off separators left at the cut, so that "Table 3:" ends as "Table 3…" without the colon.
  while (!kept.empty() && (kept.back() == ' ' || kept.back() == ':' || kept.back() == ','))
    kept.remove_suffix(1);
  return std::string(kept) + std::string(ellipsis);
}

namespace {

QFontMetrics TitleMetrics() {
  QFont title = QApplication::font();
  title.setBold(true);
  return QFontMetrics(title);
}

// A window manager's title bar holds an icon and three buttons, each about a title bar's height
// wide, with margins; the rest is the caption's.
int TitleButtonsWidth(const QWidget& window) {
  return 5 * window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
}

}  // namespace

std::string FitCaption(std::string_view text, const QWidget& window) {
  return FitCaption(text, TitleMetrics(), window.width() - TitleButtonsWidth(window));
}

int CaptionWidth(std::string_view text, const QWidget& window) {
  // The counterpart of FitCaption for a window: at exactly this width, the room left after the
  // buttons equals the text's width, and the caption is returned unshortened.
  return TitleMetrics().horizontalAdvance(
             QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) +
         TitleButtonsWidth(window);
}

// Resource modules and pictures

const tResourceModule& ModuleOrProgram(const tModuleVar& module) {
  return module ? *module : ProgramResources();
}

tModuleVar& PackModule() {
  static tModuleVar module;
  return module;
}

tModuleVar& DecorModule() {
  static tModuleVar module;
  return module;
}

bool LoadResourceModule(tModuleVar& module, const std::string& path, std::string* problem) {
  if (path.empty()) {
    module.reset();
    return true;
  }
  try {
    // The file is opened before the assignment, so a throw leaves the previous module in place. On
    // success the previous module is destroyed, and references obtained from it through
    // ModuleOrProgram end with it.
    module = std::make_unique<tResourceModule>(tResourceModule::OpenFile(path));
    return true;
  } catch (const tResourceError& error) {
    if (problem) *problem = error.what();
    return false;
  }
}

void FreeResourceModule(tModuleVar& module) {
  module.reset();
}

namespace {

// Pictures from outside (pack files) may claim any size; none larger than this is decoded.
constexpr int MaxPictureSide = 16384;
constexpr std::int64_t MaxPicturePixels = 64'000'000;

// Only the readers named: a resource of one type is never decoded as another.
bool DecodeWith(std::string_view data, const char* format, QImage& picture) {
  // The bytes are not copied, so data must stay alive until read() has finished. The decoded image
  // has its own pixels and does not depend on them.
  QByteArray bytes = QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size()));
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, format);
  reader.setDecideFormatFromContent(false);
  // The size comes from the picture's header, so a picture that is too large is refused before
  // memory for its pixels is taken.
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > MaxPictureSide || size.height() > MaxPictureSide ||
                         std::int64_t(size.width()) * size.height() > MaxPicturePixels))
    return false;
  QImage decoded = reader.read();
  if (decoded.isNull()) return false;
  // A bitmap's pixels may name colours past its table, which drawing would read beyond its end:
  // those show black.
  const QImage::Format kind = decoded.format();
  if (kind == QImage::Format_Indexed8 || kind == QImage::Format_Mono || kind == QImage::Format_MonoLSB) {
    // The table must cover each value a pixel can hold: 256 entries at depth 8, two at depth 1. An
    // 8-bit picture with 16 colours gets 240 black entries added.
    QList<QRgb> table = decoded.colorTable();
    while (table.size() < (qsizetype(1) << decoded.depth())) table.append(qRgb(0, 0, 0));
    decoded.setColorTable(table);
  }
  picture = std::move(decoded);
  return true;
}

bool DecodeBitmap(std::string_view data, QImage& picture) {
  return DecodeWith(data, "png", picture) || DecodeWith(data, "bmp", picture);
}

bool DecodeJpegPicture(std::string_view data, QImage& picture) {
  try {
    const tRgbImage rgb = DecodeJpeg(data, MaxPicturePixels);
    QImage decoded(rgb.Width, rgb.Height, QImage::Format_RGB888);
    // Copied row by row because QImage pads each row to a multiple of four bytes while the
    // decoder's rows are packed: at width 5 a row has 15 bytes of pixels in a 16-byte scan line.
    for (int y = 0; y < rgb.Height; ++y)
      std::memcpy(decoded.scanLine(y), rgb.Pixels.data() + static_cast<std::size_t>(y) * rgb.Width * 3,
                  static_cast<std::size_t>(rgb.Width) * 3);
    picture = std::move(decoded);
    return true;
  } catch (const tJpegError& error) {
    qWarning("JPEG picture: %s", error.what());
    return false;
  }
}

// 24 bits per pixel; what was transparent shows the white of a new bitmap.
QImage As24Bit(const QImage& picture) {
  QImage flat(picture.size(), QImage::Format_RGB888);
  flat.fill(Qt::white);
  // The painter is a temporary that ends with this statement, so drawing is complete and the image
  // released before it is returned.
  QPainter(&flat).drawImage(0, 0, picture);
  return flat;
}

}  // namespace

bool DecodePictureBytes(std::string_view data, bool jpeg, QImage& picture) {
  // The GIF attempt belongs to the second branch only, as the conditional binds looser than the
  // "or"; bytes declared as JPEG are tried as nothing else.
  return jpeg ? DecodeJpegPicture(data, picture)
              : DecodeBitmap(data, picture) || DecodeWith(data, "gif", picture);
}

bool LoadPicture(const tModuleVar& module, QImage& picture, std::string_view name, bool asBitmap) {
  const tResourceModule& resources = ModuleOrProgram(module);
  // The first resource type found decides. If its data cannot be decoded the result is false, even
  // when a resource of a later type has the same name.
  if (auto data = resources.Find("BITMAP", name)) return DecodeBitmap(*data, picture);
  if (auto data = resources.Find("GIF", name)) return DecodeWith(*data, "gif", picture);
  auto data = resources.Find("JPEG", name);
  if (!data || !DecodeJpegPicture(*data, picture)) return false;
  if (asBitmap && picture.height() > 0 && picture.width() > 0)
    picture.setPixelColor(0, picture.height() - 1, picture.pixelColor(0, 0));
  return true;
}

bool LoadLanguagePicture(QImage& picture, std::string_view name) {
  const std::string variant = std::string(name) + "_" + Dictionary().GetName();
  // The decoders assign the picture only on success, so a failed attempt at the variant leaves
  // nothing behind for the second one.
  return LoadPicture(DecorModule(), picture, variant, false) ||
         LoadPicture(DecorModule(), picture, name, false);
}

bool LoadResourceBitmap(const tModuleVar& module, QImage& bitmap, std::string_view name) {
  const tResourceModule& resources = ModuleOrProgram(module);
  QImage decoded;
  if (auto data = resources.Find("BITMAP", name)) {
    if (!DecodeBitmap(*data, decoded)) return false;
  } else if (auto gif = resources.Find("GIF", name)) {
    if (!DecodeWith(*gif, "gif", decoded)) return false;
  } else {
    return false;
  }
  bitmap = As24Bit(decoded);
  return true;
}

QPoint CentredOver(const QRect& panel, const QSize& form) {
  // Worked out from the difference of the sizes: over a panel at x 100 and 401 wide, a form 300
  // wide gives -101 / 2 = -50 and stands at 150. A form larger than the panel extends past it on
  // both sides.
  return {panel.x() - (form.width() - panel.width()) / 2, panel.y() - (form.height() - panel.height()) / 2};
}
