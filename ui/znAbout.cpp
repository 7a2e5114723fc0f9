/*
 * Builds two windows: one kept for the whole run that serves as splash and About box, and a
 * short-lived one for a tournament's text lines. CreateAbout makes the first when the shared About
 * pointer is empty; ShowSplash, CloseSplash and ShowAbout then show or hide it and switch its OK
 * button. ShowSplash has to be followed by CloseSplash, which takes off the wait cursor it sets.
 * Words in the interface's language come through ShowLanguageParts, at construction and after a
 * language change.
 */
#include "ui/znAbout.h"

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <memory>
#include <utility>

#include "engine/mSystem.h"
#include "ui/Mlangua.h"
#include "ui/mControl.h"
#include "ui/znUtils.h"

namespace {

// Freed with the application: a window may not outlive it, and the process's own end comes later.
TZentavelAbout* About = nullptr;

// Made before the labels of the same panel, so Qt stacks it under them as their background.
class tGradientBox : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    DrawDiagonalGradient(painter, rect(), clWhite, 0x00C000);
  }
};

// A text drawn twice, the shadow offset under it.
void ShadowedText(QWidget* parent, const char* text, const tZenFont& font, tStoredColor shadow,
                  tStoredColor face, QRect at, int offset, QLabel** front = nullptr,
                  QLabel** back = nullptr) {
  // Siblings made later lie above earlier ones, so layer 0, the shadow, has to come first. With
  // offset 2, the shadow of a text at (0, 4) goes to (2, 6).
  for (int layer = 0; layer < 2; ++layer) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setFont(font.ToQFont());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, StoredColor(layer == 0 ? shadow : face));
    label->setPalette(palette);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(at.translated(layer == 0 ? offset : 0, layer == 0 ? offset : 0));
    if (layer == 0 && back) *back = label;
    if (layer == 1 && front) *front = label;
  }
}

}  // namespace

TZentavelAbout::TZentavelAbout() {
  setObjectName("ZentavelAbout");
  SetWindowKind(*this, bkNone, wxStayOnTop);
  setFixedSize(549, 335);
  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::Box);
  panel->setGeometry(rect());
  PaintBox1 = new tGradientBox(panel);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setGeometry(1, 1, 547, 333);
  const tZenFont club{"Arial Black", 204, 22, fsBold, clMaroon};
  ShadowedText(panel, "ZENTAVEL INTERNET CLUB", club, clYellow, clMaroon, {0, 4, 549, 40}, 2);
  auto* presents = new QLabel("presents", panel);
  presents->setFont(tZenFont{"Arial", 204, 12, fsItalic, clNavy}.ToQFont());
  presents->setAlignment(Qt::AlignHCenter);
  presents->setGeometry(0, 42, 549, 20);
  auto* edition = new QLabel("Tovranic edition of the program", panel);
  edition->setFont(tZenFont{"Arial", 204, 12, 0, clNavy}.ToQFont());
  edition->setAlignment(Qt::AlignHCenter);
  edition->setGeometry(0, 60, 549, 20);
  ShadowedText(panel, "ZENTAVEL", {"Arial Black", 204, 24, 0, clMaroon}, clMaroon, 0xFF00FF, {0, 78, 549, 44},
               2);
  ShadowedText(panel, "for Windows", {"Arial", 204, 14, fsBold, 0x800080}, 0x800080, 0xFF00FF,
               {0, 118, 549, 24}, 1);
  const tZenFont version{"Arial", 204, 10, fsBold | fsItalic, 0x800080};
  // Empty for now, as ShowLanguageParts writes the text; Version2 is the face and Version1 its
  // shadow, so both need the same words.
  ShadowedText(panel, "", version, 0x800080, 0xFF00FF, {0, 142, 549, 20}, 1, &Version2, &Version1);
  Image2 = new QLabel(panel);
  Image2->setObjectName("Image2");
  QImage mark;
  if (LoadPicture(DecorModule(), mark, "LABEL_TRADEMARK", false)) {
    Image2->setPixmap(QPixmap::fromImage(mark).scaledToHeight(28, Qt::SmoothTransformation));
    // Top 295 plus height 28 ends at 323, where the OK button (298 + 25) and Image3 end too.
    Image2->setGeometry(10, 335 - 40, Image2->pixmap().width(), 28);
  }
  Image3 = new QLabel(panel);
  Image3->setObjectName("Image3");
  btOK = new QPushButton("OK", panel);
  btOK->setObjectName("btOK");
  btOK->setGeometry(549 - 87, 335 - 37, 75, 25);
  btOK->hide();
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  auto* languager = new TLanguager(this);
  languager->OnChangeLanguage = [this](TLanguager&) { ShowLanguageParts(); };
  ShowLanguageParts();
  CentreOnScreen(*this);
}

void TZentavelAbout::ShowLanguageParts() {
  const QString version = QString::fromStdString(TranslateText("Версия ") + std::string(ProgramVersion));
  Version1->setText(version);
  Version2->setText(version);
  if (QImage picture; LoadLanguagePicture(picture, "LABEL_ABOUT")) {
    Image3->setPixmap(QPixmap::fromImage(picture));
    Image3->resize(picture.size());
  }
  // Placed by the label's own size, so a picture of 200 by 40 goes to (174, 283). When no picture
  // loads, the label keeps the one it had.
  Image3->move((549 - Image3->width()) / 2, 335 - 12 - Image3->height());
}

TZentavelAbout* AboutWindow() {
  return About;
}

void CreateAbout() {
  if (About) return;
  About = new TZentavelAbout();
  // The pointer is cleared before the window is destroyed, so AboutWindow and CloseSplash find
  // none from then on.
  qAddPostRoutine([] { delete std::exchange(About, nullptr); });
}

void ShowAbout() {
  CreateAbout();
  About->btOK->show();
  Person().RunModal(*About);
  About->hide();
}

void ShowSplash() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CreateAbout();
  About->btOK->hide();
  About->show();
  // Paints at once, without waiting for the message loop, which may not run again until the
  // caller's work is done.
  About->repaint();
}

// Empties the whole stack of override cursors, since each ShowSplash adds one; a cursor set by
// other code goes with them.
void CloseSplash() {
  if (About) About->hide();
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

TZentavelTourComm::TZentavelTourComm() {
  setObjectName("ZentavelTourComm");
  SetWindowKind(*this, bkDialog);
  setFixedSize(597, 371);
  RComm = new QTextEdit(this);
  RComm->setObjectName("RComm");
  RComm->setReadOnly(true);
  RComm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RComm->setGeometry(0, 0, 597, 333);
  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry((597 - 75) / 2, 340, 75, 25);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  new TLanguager(this);
}

void ShowTourConditions(std::string_view tournamentName, std::string_view menuCaption,
                        const std::vector<std::string>& lines) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TZentavelTourComm window;
  window.setWindowTitle(
      QString::fromStdString(std::string(tournamentName) + ": " + std::string(menuCaption)));
  QStringList text;
  for (const std::string& line : lines) text << QString::fromStdString(line);
  window.RComm->setPlainText(text.join('\n'));
  CentreOnScreen(window);
  // The wait cursor has to go before RunModal, or it would stay while the person reads.
  QApplication::restoreOverrideCursor();
  Person().RunModal(window);
}
