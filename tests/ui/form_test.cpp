#include "ui/znUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qt_app.h"

#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include "accounts/znUser.h"
#include "engine/mSystem.h"
#include "platform/pFiles.h"
#include "platform/pJpeg.h"

namespace {

class Forms : public testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
};

TEST_F(Forms, FontStringsReadAndWriteTheFiveFields) {
  struct {
    const char* text;
    tZenFont font;
  } cases[] = {
      // -2147483640 is clWindowText as stored: system colour 8, 0x80000008 as a signed 32-bit number.
      {"Arial,204,8,0,-2147483640", {"Arial", 204, 8, 0, clWindowText}},
      {"Times New Roman,204,11,1,-2147483640", {"Times New Roman", 204, 11, fsBold, clWindowText}},
      {"MS Sans Serif,1,10,15,255",
       {"MS Sans Serif", 1, 10, fsBold | fsItalic | fsUnderline | fsStrikeOut, clRed}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    tZenFont font;
    StringToFont(c.text, font);
    EXPECT_EQ(font, c.font);
    EXPECT_EQ(FontToString(font), c.text);
  }
}

TEST_F(Forms, AMalformedFontStringRaisesAfterTheFieldsBeforeIt) {
  tZenFont font;
  try {
    StringToFont("Arial,204,big,0,0", font);
    FAIL() << "no error";
  } catch (const tMessageError& error) {
    EXPECT_STREQ(error.what(), "'big' is not a valid integer value");
  }
  EXPECT_EQ(font.Name, "Arial");
  EXPECT_EQ(font.Charset, 204);
  EXPECT_EQ(font.Size, 8);
  const tZenFont before = font;
  StringToFont("", font);
  EXPECT_EQ(font, before);
}

TEST_F(Forms, FontSizesArePixelsOfA96DpiScreen) {
  EXPECT_EQ(tZenFont({"Arial", 204, 8, 0, clWindowText}).ToQFont().pixelSize(), 11);
  EXPECT_EQ(tZenFont({"Times New Roman", 204, 11, 1, clWindowText}).ToQFont().pixelSize(), 15);
  EXPECT_TRUE(tZenFont({"Times New Roman", 204, 11, 1, clWindowText}).ToQFont().bold());
}

TEST_F(Forms, StoredColours) {
  EXPECT_EQ(StoredColor(clRed), QColor(255, 0, 0));
  EXPECT_EQ(StoredColor(0x00FF8040), QColor(0x40, 0x80, 0xFF));
  EXPECT_EQ(StoredColor(clWindowText), QApplication::palette().color(QPalette::WindowText));
  EXPECT_EQ(StoredColor(clBtnFace), QApplication::palette().color(QPalette::Button));
  EXPECT_EQ(ColorToRgb(clWindow), ColorToStored(QApplication::palette().color(QPalette::Base)));
  EXPECT_EQ(ColorToStored(QColor(0x12, 0x34, 0x56)), 0x563412);
}

TEST_F(Forms, CaptionsAreShortenedAtAWord) {
  const QFontMetrics metrics(QApplication::font());
  auto wide = [&](const char* text) { return metrics.horizontalAdvance(QString::fromUtf8(text)); };
  struct {
    const char* text;
    int width;
    const char* shown;
  } cases[] = {
      {"Торговля: г-жа Студент", wide("Торговля: г-жа Студент"), "Торговля: г-жа Студент"},
      {"Торговля: г-жа Студент", wide("Торговля: г-жа Студент") - 1, "Торговля: г-жа…"},
      {"Торговля: г-жа Студент", wide("Торговля: г-жа…"), "Торговля: г-жа…"},
      {"Торговля: г-жа Студент", wide("Торговля: г-жа…") - 1, "Торговля…"},
      {"Bidding: Mrs Student", 1, "Bidding…"},
      {"Торговля", 1, "Торговля"},  // one word is never cut
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
    EXPECT_EQ(FitCaption(c.text, metrics, c.width), c.shown);
  }
  // A bidding window's caption fits its title bar beside the buttons.
  QWidget bid;
  bid.resize(175, 198);
  const std::string shown = FitCaption("Торговля: г-жа Студент-Бакалавр", bid);
  QFont bold = QApplication::font();
  bold.setBold(true);
  EXPECT_LT(QFontMetrics(bold).horizontalAdvance(QString::fromStdString(shown)), 175);
}

TEST_F(Forms, WindowKinds) {
  QWidget window;
  SetWindowKind(window, bkTool, wxStayOnTop | wxNoCloseBox);
  EXPECT_TRUE(window.windowFlags() & Qt::Tool);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
  window.resize(120, 80);
  SetWindowKind(window, bkFixedTool);
  EXPECT_EQ(window.minimumSize(), QSize(120, 80));
  EXPECT_EQ(window.maximumSize(), QSize(120, 80));
  EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
  SetWindowKind(window, bkNone);
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// Only a tool window goes to the window manager as a toolbar: the caption and a close box, no
// minimise or maximise. The type goes with the platform window made at the first show, and another
// kind set afterwards takes it off again.
TEST_F(Forms, ToolWindowsAloneTakeTheToolbarType) {
  const auto toolbar = [](QWidget& window) {
    window.show();
    const bool typed = window.windowHandle()->property("_q_xcb_wm_window_type") == 0x08;
    EXPECT_EQ(typed, window.testAttribute(Qt::WA_X11NetWmWindowTypeToolBar));
    return typed;
  };
  for (const tBorderKind border : {bkTool, bkFixedTool}) {
    QWidget window;
    SetWindowKind(window, border, wxStayOnTop);
    EXPECT_EQ(window.windowHandle(), nullptr) << "a frame still to come";
    EXPECT_TRUE(toolbar(window)) << int(border);
    SetWindowKind(window, bkSizeable);
    EXPECT_FALSE(toolbar(window)) << int(border);
  }
  for (const tBorderKind border : {bkSizeable, bkDialog, bkNone}) {
    QWidget window;
    SetWindowKind(window, border);
    EXPECT_FALSE(toolbar(window)) << int(border);
  }
}

TEST_F(Forms, AChildFormTakesTheWholeFontOtherControlsTheFace) {
  tZenForm form;
  auto* child = new tZenForm(&form);
  child->setWindowFlags(Qt::Widget);
  auto* own = new QLabel("Пуля", &form);
  QFont big;
  big.setPixelSize(30);
  big.setFamily("DejaVu Serif");
  own->setFont(big);
  form.SetFontString("Arial,204,12,2,255");
  EXPECT_EQ(child->Font, form.Font);
  EXPECT_EQ(FontToString(child->Font), "Arial,204,12,2,255");
  EXPECT_EQ(own->font().family(), "Arial");
  EXPECT_EQ(own->font().pixelSize(), 30);
  EXPECT_EQ(form.palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(Forms, FormsStartWithTheDialogFont) {
  FontSetting(ftDialogs) = "Liberation Serif,204,9,0,-2147483640";
  tZenForm form;
  EXPECT_EQ(form.Font.Name, "Liberation Serif");
  EXPECT_EQ(form.font().pixelSize(), 12);
  FontSetting(ftDialogs) = "MS Sans Serif,204,8,0,-2147483640";
}

TEST_F(Forms, ModelessFormsStayOnEscapeAndARejectIsACancel) {
  tZenForm form;
  form.show();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&form, &escape);
  EXPECT_TRUE(form.isVisible());
  form.reject();
  EXPECT_EQ(form.result(), mrCancel);
  EXPECT_FALSE(form.isVisible());
}

class Docking : public Forms {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }  // before the fixture's windows
  void SetUp() override {
    Main.setGeometry(100, 100, 400, 300);
    Main.show();
    SetMainForm(&Main);
    Satellite.setGeometry(150, 150, 100, 80);
    Satellite.show();
    QApplication::processEvents();
  }
  void TearDown() override { SetMainForm(nullptr); }
  void MoveMain(int x, int y) {
    Main.move(x, y);
    QApplication::processEvents();
    SetDocking(&Satellite, true);
    QApplication::processEvents();
  }

  QWidget Main;
  tZenForm Satellite;
};

TEST_F(Docking, AnOverlappingWindowFollowsAndAFreeOneStays) {
  SetDocking(&Satellite, true);
  EXPECT_EQ(Satellite.Docking(), dkOverlapping);
  EXPECT_EQ(Satellite.DockOffset(), QPoint(50, 50));
  MoveMain(200, 120);
  EXPECT_EQ(Satellite.pos(), QPoint(250, 170));
  // Dragged away from the main window: free, and where it was put.
  Satellite.move(620, 300);
  QApplication::processEvents();
  EXPECT_EQ(Satellite.Docking(), dkFree);
  MoveMain(180, 110);
  EXPECT_EQ(Satellite.pos(), QPoint(620, 300));
  // Dragged back over it: it follows again.
  Satellite.move(300, 200);
  QApplication::processEvents();
  EXPECT_EQ(Satellite.Docking(), dkOverlapping);
  MoveMain(190, 120);
  EXPECT_EQ(Satellite.pos(), QPoint(310, 210));
  SetDocking(&Satellite, false);
  EXPECT_EQ(Satellite.Docking(), dkOff);
  SetDocking(nullptr, true);
}

TEST_F(Docking, ADockedWindowStaysOnTheScreen) {
  const QRect screen = Satellite.screen()->geometry();
  SetDocking(&Satellite, true);
  Satellite.SetBounds(QRect(-50, -30, 100, 80));
  EXPECT_EQ(Satellite.frameGeometry().topLeft(), screen.topLeft());
  Satellite.SetBounds(QRect(screen.right() - 10, screen.bottom() - 10, 100, 80));
  EXPECT_EQ(Satellite.frameGeometry().bottomRight(), screen.bottomRight());
  Satellite.move(screen.left() - 20, screen.top() + 10);
  QApplication::processEvents();
  EXPECT_EQ(Satellite.frameGeometry().left(), screen.left());
}

// A form placed by its frame before its first show leaves room for the frame that the window
// system puts round it then: placed at the right edge, the frame ends there, not beyond.
TEST_F(Forms, PlacedBeforeItsFirstShowTheFormLeavesRoomForItsFrame) {
  tZenForm form;
  SetWindowKind(form, bkTool, wxStayOnTop);
  const QMargins frame = FrameMargins(form);
  EXPECT_GT(frame.top(), frame.bottom());  // a title bar
  EXPECT_GT(frame.left(), 0);
  form.SetBounds(QRect(764, 286, 260, 287));
  EXPECT_EQ(form.size(), QSize(260, 287).shrunkBy(frame));
  form.show();
  QApplication::processEvents();
  // Shown, the frame is the window system's own (none offscreen).
  EXPECT_EQ(form.geometry() + FrameMargins(form), form.frameGeometry());
}

// Put at the right edge (the score sheet and the history by "Разложить"), a form whose smallest
// client fills the width asked ends there with its frame, before its first show and after.
TEST_F(Forms, AtTheRightEdgeTheFrameEndsThereWhateverTheSmallestSize) {
  tZenForm form;
  SetWindowKind(form, bkTool, wxStayOnTop);
  form.setMinimumSize(260, 240);
  const QRect area = form.screen()->availableGeometry();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round ? "shown" : "not shown yet");
    form.SetBounds(form.AtRightEdge(10, 260, 300));
    // Before the first show the frame is still to come: it is reckoned around the client.
    const QRect frame = FrameRect(form);
    EXPECT_EQ(frame.right(), area.right());
    EXPECT_EQ(form.width(), 260);
    form.show();
    QApplication::processEvents();
  }
}

TEST_F(Forms, ConventionsVariantAndCentredPanels) {
  EXPECT_EQ(ConventionsVariant(0x09), 3);
  EXPECT_EQ(ConventionsVariant(0x08), 2);
  EXPECT_EQ(ConventionsVariant(0x21), 1);
  EXPECT_EQ(ConventionsVariant(0x20), 0);
  QWidget container;
  container.resize(300, 200);
  QWidget panel(&container);
  panel.resize(101, 51);
  CentrePanel(panel, container);
  EXPECT_EQ(panel.pos(), QPoint(99, 74));
}

// A module of pictures of every kind, as a pack file would carry them.
class Pictures : public Forms {
 protected:
  static std::string Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
  }
  static tModuleVar Module(const std::vector<tResourceEntry>& entries) {
    return std::make_unique<tResourceModule>(tResourceModule::FromBytes(BuildResourceTable(entries)));
  }
};

TEST_F(Pictures, BitmapGifAndJpegInThatOrder) {
  QImage bitmap(4, 3, QImage::Format_RGB32);
  bitmap.fill(Qt::blue);
  // A one-pixel red GIF.
  const std::string gif(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\x00!\xF9\x04\x00\x00\x00\x00\x00,"
      "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
      43);
  tRgbImage rgb{8, 6, std::vector<std::uint8_t>(8 * 6 * 3, 0)};
  for (int i = 0; i < 8 * 6; ++i) rgb.Pixels[i * 3 + 1] = i < 8 ? 250 : 20;  // a green top row on black
  const std::string jpeg = EncodeJpeg(rgb, 95);
  tModuleVar module = Module({{"BITMAP", "B", Png(bitmap)},
                              {"GIF", "B", gif},
                              {"GIF", "G", gif},
                              {"JPEG", "G", jpeg},
                              {"JPEG", "J", jpeg}});
  QImage picture;
  ASSERT_TRUE(LoadPicture(module, picture, "B", false));
  EXPECT_EQ(picture.size(), QSize(4, 3));
  ASSERT_TRUE(LoadPicture(module, picture, "G", false));
  EXPECT_EQ(picture.pixelColor(0, 0), QColor(255, 0, 0));
  ASSERT_TRUE(LoadPicture(module, picture, "J", false));
  EXPECT_EQ(picture.size(), QSize(8, 6));
  EXPECT_LT(picture.pixelColor(0, 5).green(), 60);
  ASSERT_TRUE(LoadPicture(module, picture, "J", true));
  EXPECT_EQ(picture.pixelColor(0, 5),
            picture.pixelColor(0, 0));  // the transparent colour is the top-left one
  EXPECT_FALSE(LoadPicture(module, picture, "None", false));

  QImage flat;
  ASSERT_TRUE(LoadResourceBitmap(module, flat, "G"));
  EXPECT_EQ(flat.format(), QImage::Format_RGB888);
  EXPECT_FALSE(LoadResourceBitmap(module, flat, "J"));  // a JPEG is no bitmap
}

TEST_F(Pictures, DamagedPicturesAreNotFoundAndNothingBreaks) {
  tRgbImage rgb{16, 16, std::vector<std::uint8_t>(16 * 16 * 3, 128)};
  const std::string jpeg = EncodeJpeg(rgb, 90);
  tModuleVar module = Module({{"JPEG", "J", jpeg.substr(0, jpeg.size() / 3)},
                              {"BITMAP", "B", "\x89PNG\r\n\x1a\n garbage"},
                              {"GIF", "G", "GIF89a"},
                              {"JPEG", "X", "not a picture"}});
  QImage picture;
  for (const char* name : {"J", "B", "G", "X"})
    EXPECT_FALSE(LoadPicture(module, picture, name, true)) << name;
  EXPECT_THROW(DecodeJpeg("\xFF\xD8 nonsense"), tJpegError);
}

// A bitmap of colour indexes, one row of the pixels given, with a colour table of red and green.
std::string IndexedBitmap(int width, int bitsPerPixel, const std::string& row) {
  auto word = [](std::uint32_t value, int bytes) {
    std::string out;
    for (int k = 0; k < bytes; ++k) out += char(value >> (8 * k));
    return out;
  };
  const std::string table("\x00\x00\xFF\x00\x00\xFF\x00\x00", 8);
  const std::string pixels = row + std::string((4 - row.size() % 4) % 4, '\0');
  const std::uint32_t offset = 14 + 40 + std::uint32_t(table.size());
  return "BM" + word(offset + std::uint32_t(pixels.size()), 4) + word(0, 4) + word(offset, 4) + word(40, 4) +
         word(std::uint32_t(width), 4) + word(1, 4) + word(1, 2) + word(std::uint32_t(bitsPerPixel), 2) +
         word(0, 4) + word(std::uint32_t(pixels.size()), 4) + word(2835, 4) + word(2835, 4) + word(2, 4) +
         word(2, 4) + table + pixels;
}

// Pixels that name colours past the table show black: the table is never read beyond its end.
TEST_F(Pictures, ColourIndexesPastTheTableShowBlack) {
  struct {
    const char* name;
    std::string bitmap;
    std::vector<QColor> colours;
  } cases[] = {
      {"8 bits",
       IndexedBitmap(4, 8, std::string("\x00\x01\xC8\xFF", 4)),
       {Qt::red, Qt::green, Qt::black, Qt::black}},
      {"1 bit, a table of one",
       IndexedBitmap(2, 1, "\x40").replace(46, 4, std::string("\x01\0\0\0", 4)),
       {Qt::red, Qt::black}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const tModuleVar module = Module({{"BITMAP", "PACK", c.bitmap}});
    QImage flat;
    ASSERT_TRUE(LoadResourceBitmap(module, flat, "PACK"));
    ASSERT_EQ(flat.width(), int(c.colours.size()));
    for (int x = 0; x < flat.width(); ++x) EXPECT_EQ(flat.pixelColor(x, 0), c.colours[std::size_t(x)]) << x;
  }
}

TEST_F(Pictures, AModuleThatCannotBeOpenedKeepsThePreviousOne) {
  QTemporaryDir folder;
  const std::string good = folder.filePath("good.zpk").toStdString();
  WriteFileAtomic(good, "program bytes" + BuildResourceTable({{"BITMAP", "PACK", "x"}}));
  tModuleVar module;
  ASSERT_TRUE(LoadResourceModule(module, good));
  ASSERT_TRUE(module);
  std::string problem;
  EXPECT_FALSE(LoadResourceModule(module, folder.filePath("missing.zpk").toStdString(), &problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_TRUE(module && module->Find("BITMAP", "PACK"));
  EXPECT_TRUE(LoadResourceModule(module, ""));
  EXPECT_FALSE(module);
  EXPECT_EQ(&ModuleOrProgram(module), &ProgramResources());
}

}  // namespace

// While a modal form runs, the windows that stay on top go beneath it and come back above after;
// the modal form, and a window that never stayed on top, are left as they are.
TEST(ModalForms, LowerTheWindowsThatStayOnTopWhileTheyRun) {
  EnsureApplication();
  QWidget sheet(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
  QWidget plain(nullptr, Qt::Tool);
  QDialog modal(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
  for (QWidget* window : {&sheet, &plain, static_cast<QWidget*>(&modal)}) window->show();
  const auto onTop = [](QWidget& window) {
    return window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
  };
  {
    const tTopWindowsLowered lowered(&modal);
    EXPECT_FALSE(onTop(sheet));
    EXPECT_FALSE(onTop(plain));
    EXPECT_TRUE(onTop(modal));
    EXPECT_TRUE(sheet.isVisible());
    {
      const tTopWindowsLowered inner(nullptr);  // a box over the form
      EXPECT_FALSE(onTop(modal));
    }
    EXPECT_TRUE(onTop(modal));
    EXPECT_FALSE(onTop(sheet));  // still beneath the outer form
  }
  EXPECT_TRUE(onTop(sheet));
  EXPECT_FALSE(onTop(plain));
  EXPECT_TRUE(sheet.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// A window the person opened (help) takes the windows that stay on top beneath it while it is
// active; the main window or one of those active again puts them back above.
TEST(OpenedWindows, ComeAboveTheWindowsThatStayOnTopWhileActive) {
  EnsureApplication();
  QWidget main, help;
  QWidget sheet(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint),
      bid(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
  const tOpenedWindowsAboveTopOnes opened([&main] { return &main; });
  for (QWidget* window : {&main, &sheet, &help}) window->show();
  const auto onTop = [](QWidget& window) {
    return window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
  };
  const auto activate = [](QWidget& window) {
    window.activateWindow();
    for (int i = 0; i < 5 && QGuiApplication::focusWindow() != window.windowHandle(); ++i)
      QApplication::processEvents();
    ASSERT_EQ(QGuiApplication::focusWindow(), window.windowHandle());
  };
  activate(main);
  EXPECT_TRUE(onTop(sheet));
  activate(help);
  EXPECT_FALSE(onTop(sheet));
  EXPECT_TRUE(sheet.windowFlags().testFlag(Qt::WindowStaysOnTopHint));  // only beneath for now
  bid.show();  // asks while the help is read: beneath it too once the help is active again
  activate(bid);
  EXPECT_TRUE(onTop(sheet));
  EXPECT_TRUE(onTop(bid));
  activate(help);
  EXPECT_FALSE(onTop(sheet));
  EXPECT_FALSE(onTop(bid));
  activate(main);
  EXPECT_TRUE(onTop(sheet));
  EXPECT_TRUE(onTop(bid));
}
