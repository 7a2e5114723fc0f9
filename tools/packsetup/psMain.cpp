/*
 * Shows the deck carried in the installer's own file behind a small panel and, on the install
 * button, copies that same file into the chosen folder and records its path. The constructor reads
 * the pictures, builds the widgets and fills the fields from the registry; painting and resizing
 * then work from Deck and the form's size. The text of DirN is the state that the buttons share:
 * Button3Click changes it and btInstallClick reads it through InstallFolder. Messages and
 * questions go through Person, stored values through Reg, and both must outlive the form, which
 * keeps only references.
 */
#include "tools/packsetup/psMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <system_error>

#include "engine/mSystem.h"
#include "platform/pFiles.h"
#include "platform/pResources.h"
#include "tools/packsetup/psReg.h"
#include "ui/qtSettings.h"

namespace packsetup {

namespace {

namespace fs = std::filesystem;

const QColor Green(0, 128, 0);
constexpr int DeckColumns = 9, DeckRows = 4;  // the ninth column holds the backs, which are not shown

// The drawing surface under the panel. It hands each repaint back to the form, which owns the deck
// picture.
class tPaintBox : public QWidget {
 public:
  explicit tPaintBox(TForm1& form) : QWidget(&form), Form(form) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    Form.PBPaint(painter);
  }

 private:
  TForm1& Form;
};

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// From white at the top left to the second colour at the outer edges, in 100 steps: each step takes
// a strip off the right and the bottom of what is left.
void FillGradient(QPainter& painter, QRect rest, const QColor& first, const QColor& second) {
  for (int i = 0; i < 100; ++i) {
    const int c = 100 - i;
    // The weights c and i add up to 100: step 0 is the second colour alone, and step 50 from white
    // to a green of 128 gives (50 * 128 + 50 * 255) / 100 = 191.
    const QColor colour((c * second.red() + i * first.red()) / 100,
                        (c * second.green() + i * first.green()) / 100,
                        (c * second.blue() + i * first.blue()) / 100);
    // What is left is divided by the steps left, so rounding leaves no gap: a width of 250 gives a
    // first strip of 250 / 100 = 2 pixels, and the last step, with c = 1, takes all that remains.
    const int w = rest.width() / c, h = rest.height() / c;
    // QRect::right() is left + width - 1, hence the + 1 to reach the outer edge; the same holds
    // for bottom() below.
    painter.fillRect(QRect(rest.right() + 1 - w, rest.top(), w, rest.height()), colour);
    painter.fillRect(QRect(rest.left(), rest.bottom() + 1 - h, rest.width(), h), colour);
    rest.setWidth(rest.width() - w);
    rest.setHeight(rest.height() - h);
  }
}

// The card's outline with its corners cut: 2 pixels at the top, 3 at the bottom.
QRegion CardClipRegion(const QRect& r) {
  const int left = r.left(), top = r.top(), right = r.left() + r.width(), bottom = r.top() + r.height();
  return QRegion(QPolygon({{left + 2, top},
                           {right - 2, top},
                           {right, top + 2},
                           {right, bottom - 3},
                           {right - 3, bottom},
                           {left + 3, bottom},
                           {left, bottom - 3},
                           {left, top + 2}}));
}

// The picture stays null when the resource is missing or its data cannot be decoded; for the deck,
// the callers test isNull().
QImage Picture(const tResourceModule& resources, std::string_view name) {
  QImage picture;
  if (auto data = resources.Find("BITMAP", name))
    picture.loadFromData(reinterpret_cast<const uchar*>(data->data()), static_cast<int>(data->size()));
  return picture;
}

QLabel* Logo(const QImage& picture, QWidget* parent) {
  auto* logo = new QLabel(parent);
  logo->setPixmap(QPixmap::fromImage(picture));
  return logo;
}

// The folder part of the text (up to its last separator), without trailing separators.
std::string InstallFolder(std::string text) {
  // Without a "/" find_last_of gives npos, which wraps to 0 with the + 1, and the whole text goes.
  // "/opt/decks/Name.zpk" and "/opt/decks/" both give "/opt/decks", while "/opt/decks" would give
  // "/opt": a folder must end in its separator.
  text.erase(text.find_last_of('/') + 1);
  while (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

void tDialogPerson::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QGuiApplication::applicationDisplayName(), text);
}

void tDialogPerson::ShowError(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QGuiApplication::applicationDisplayName(), text);
}

QString tDialogPerson::ChooseFolder(QWidget* parent, const QString& start) {
  KeepQtSettingsPrivate();  // the dialog writes its history when it goes
  return QFileDialog::getExistingDirectory(parent, "Select directory to Pack:", start);
}

// In a box 1000 wide, cells of 71 leave 1000 - 568 = 432, so gap and margin are 48 and column 7
// starts at 7 * 119 + 48 = 881. In a box 498 wide the rest is -70: the gap becomes -70 / 7 = -10,
// the margin 0, and column 7 runs from 427 to the edge at 498.
QRect CardPlace(QSize box, QSize cell, int row, int column) {
  const int restX = box.width() - 8 * cell.width(), restY = box.height() - 4 * cell.height();
  int gapX = restX / 9, marginX = gapX;
  if (gapX < 1) gapX = restX / 7, marginX = 0;
  int gapY = restY / 5, marginY = gapY;
  if (gapY < 1) gapY = restY / 3, marginY = 0;
  return QRect(column * (cell.width() + gapX) + marginX, row * (cell.height() + gapY) + marginY, cell.width(),
               cell.height());
}

TForm1::TForm1(const tPackBuild& build, std::filesystem::path self, tCipherReg& reg, tSetupPerson& person)
    : Build(build), Self(std::move(self)), Reg(reg), Person(person) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  PB = new tPaintBox(*this);
  Panel1 = new QFrame(PB);
  Panel1->setObjectName("Panel1");
  Panel1->setStyleSheet("#Panel1 { border: 2px solid navy; background: #ece9d8; }");
  auto* column = new QVBoxLayout(Panel1);
  column->setContentsMargins(14, 10, 14, 12);
  column->setSpacing(8);

  tResourceModule resources;
  std::string problem;
  try {
    // A failure here does not stop the window: the reason is kept in problem and told at the end
    // of the constructor, once the form is complete.
    resources = tResourceModule::OpenFile(Self);
  } catch (const tResourceError& error) {
    problem = error.what();
  }
  Deck = Picture(resources, "PACK");
  auto* strip = new QHBoxLayout;
  strip->addWidget(Logo(Picture(resources, "LOGO1"), Panel1));
  auto* title = new QLabel("\"ZENTAVEL\" for Windows", Panel1);
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet("font-weight: bold; color: navy;");
  strip->addWidget(title, 1);
  strip->addWidget(Logo(Picture(resources, "LOGO2"), Panel1));
  column->addLayout(strip);

  Label1 = new QLabel(Panel1);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setStyleSheet("font-weight: bold; font-size: 19px; color: navy;");
  column->addWidget(Label1);
  Label2 = new QLabel("Select directory to Pack:", Panel1);
  column->addWidget(Label2);
  auto* folderRow = new QHBoxLayout;
  DirN = new QLineEdit(Panel1);
  // Read-only, so that the text comes only from FormCreate or the folder dialog and InstallFolder
  // can rely on its form.
  DirN->setReadOnly(true);
  DirN->setMinimumWidth(300);
  folderRow->addWidget(DirN, 1);
  Button3 = new QPushButton("Browse..", Panel1);
  folderRow->addWidget(Button3);
  column->addLayout(folderRow);
  auto* buttons = new QHBoxLayout;
  btInstall = new QPushButton("Install pack", Panel1);
  Button2 = new QPushButton("Exit", Panel1);
  buttons->addStretch();
  buttons->addWidget(btInstall);
  buttons->addWidget(Button2);
  buttons->addStretch();
  column->addLayout(buttons);

  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(btInstall, &QPushButton::clicked, this, [this] { btInstallClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  // Must come before the messages below: it sets the application's display name, which
  // tDialogPerson uses as their caption.
  FormCreate();
  // What reading the store found wrong (a damaged file kept aside, what of it could be read kept) is
  // told as the window opens, as the game tells it.
  if (const std::string problems = Reg.TakeProblemText(); !problems.empty())
    Person.ShowError(this, Text(problems));
  if (Deck.isNull())
    Person.ShowError(
        this, Text("This program carries no deck picture" + (problem.empty() ? "" : ": " + problem) + "."));
}

void TForm1::FormCreate() {
  if (Reg.ProgramKeyExists()) {
    std::string folder = Reg.ReadString("", "Zentavel");
    // This is the value that btInstallClick writes, the full path of the pack file. It may go into
    // DirN as it is, because InstallFolder cuts the file name off again.
    const std::string installed = Reg.ReadString("Pack", "Pack" + std::to_string(Build.Number));
    if (!installed.empty()) {
      folder = installed;
      btInstall->setText("Reinstall pack");
      Label2->setText("Pack allready installed.");
    }
    DirN->setText(Text(folder));
  } else {
    std::error_code ec;
    std::string temp = fs::temp_directory_path(ec).string();
    // Without the final separator InstallFolder would take the last folder for a file name and
    // install one level higher.
    if (!temp.ends_with('/')) temp += '/';
    DirN->setText(Text(temp));
  }
  Label1->setText(Text(Build.EnglishName));
  setWindowTitle(Text(Build.EnglishName));
  QGuiApplication::setApplicationDisplayName(Text(Build.EnglishName));
}

void TForm1::PBPaint(QPainter& painter) {
  painter.fillRect(PB->rect(), Green);
  FillGradient(painter, PB->rect(), Qt::white, Green);
  if (Deck.isNull()) return;
  // The cell size comes from the picture, so decks of other sizes work as long as they keep the
  // grid of nine by four.
  const QSize cell(Deck.width() / DeckColumns, Deck.height() / DeckRows);
  for (int row = 0; row < DeckRows; ++row)
    for (int column = 0; column < 8; ++column) {
      const QRect place = CardPlace(PB->size(), cell, row, column);
      // The clip keeps the corners of the picture from covering the background or, when cards
      // overlap, the card beneath. It is lifted again before the outline is drawn.
      painter.setClipRegion(CardClipRegion(place));
      painter.drawImage(place.topLeft(), Deck,
                        QRect(column * cell.width(), row * cell.height(), cell.width(), cell.height()));
      painter.setClipping(false);
      painter.setPen(QPen(Qt::black, 1));
      painter.setBrush(Qt::NoBrush);
      // A one-pixel pen draws the right and bottom lines just outside the rectangle, so it is made
      // one smaller to stay on the card.
      painter.drawRoundedRect(place.adjusted(0, 0, -1, -1), 3, 3);
    }
}

// No layout manages PB, so it follows the form here; the panel is first fitted to its current
// texts, then centred.
void TForm1::FormResize() {
  PB->setGeometry(rect());
  Panel1->adjustSize();
  Panel1->move((PB->width() - Panel1->width()) / 2, (PB->height() - Panel1->height()) / 2);
}

void TForm1::resizeEvent(QResizeEvent*) {
  FormResize();
}

void TForm1::Button3Click() {
  const QString folder = Person.ChooseFolder(this, Text(InstallFolder(DirN->text().toStdString()) + "/"));
  // An empty answer means cancelled and keeps the old folder.
  if (!folder.isEmpty()) DirN->setText(folder.endsWith('/') ? folder : folder + '/');
}

void TForm1::btInstallClick() {
  const std::string folder = InstallFolder(DirN->text().toStdString());
  std::error_code ec;
  // The root folder arrives here as an empty text: there is nothing to create, and the path below
  // still becomes "/" plus the file name.
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) return Fail("Unable to create directory");
  }
  const std::string path = folder + "/" + Build.EnglishName + ".zpk";
  // Run from the pack file itself (or a link to it), the copy is already there: writing it would
  // replace the file with itself, and a plain overwrite would first empty the very file being read.
  if (!fs::equivalent(Self, path, ec)) {
    std::string failure;
    const auto bytes = ReadFileBytes(Self, &failure);
    if (!bytes) return Fail(Text("Cannot open file " + Self.string() + ": " + EnglishText(failure)));
    if (!WriteFileAtomic(path, *bytes)) return Fail(Text("Cannot create file " + path));
  }
  // For build 7 the values are "Pack7", "Comm7" and "Cir7". They are written only after the file
  // is in place, so a failed copy registers nothing.
  const std::string number = std::to_string(Build.Number);
  Reg.WriteString("Pack", "Pack" + number, path);
  Reg.WriteString("Pack", "Comm" + number, Build.EnglishName);
  Reg.WriteString("Pack", "Cir" + number, Build.RussianName);
  std::string failure;
  if (!Reg.ReleaseKey(failure)) return Fail(Text("Failed to set data for 'Pack" + number + "'\n" + failure));
  Person.ShowMessage(this, Text("Pack installation finished\n" + path));
  QCoreApplication::processEvents();
  close();
}

void TForm1::Button2Click() {
  showMinimized();
  close();
}

void TForm1::closeEvent(QCloseEvent* event) {
  showMinimized();
  event->accept();
}

// The window stays open, so the person can choose another folder and try again.
void TForm1::Fail(const QString& text) {
  Person.ShowError(this, text);
}

}  // namespace packsetup
