/*
 * Checks how card packs are loaded and how cards are sized, painted and found under the pointer.
 * The pack in use is shared by the whole process, so the fixture loads the built-in deck before
 * and after each test. A test pack takes the real route: PackFile writes the file, Register enters
 * its path in the registry under a fresh number, and LoadPack reads it by that number. The hand
 * tests put ten overlapping cards on a widget and look at their regions and grabbed pixels.
 */
#include "ui/znCards.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "deck_sheet.h"
#include "qt_app.h"
#include "scripted_person.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <random>
#include <set>

#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "platform/pFiles.h"
#include "ui/qtPlatform.h"
#include "ui/znUtils.h"

namespace {

using testing::HasSubstr;

std::string Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Every test loads its packs from a registry of its own.
class Cards : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // This runs once for Cards and again for Hand, which inherits it. The static directory is made
    // the first time and lives until the program ends, so both suites use the same registry.
    static QTemporaryDir registry;
    qputenv("ZENTAVEL_REGISTRY", QDir(registry.path()).filePath("registry.reg").toLocal8Bit());
    EnsureApplication();
  }
  void SetUp() override {
    ASSERT_TRUE(Folder.isValid());
    UseBuiltIn();
  }
  void TearDown() override {
    // Has to come before the removal below: loading the built-in deck registers a number too, and
    // that entry must go with the rest.
    UseBuiltIn();
    // A pack is read when it is loaded; the values go, so that no later suite finds them installed.
    for (int number : Registered) CipherReg().RemoveValue("Pack", "Pack" + std::to_string(number));
  }

  // Pack numbers go up from test to test, so that no load is skipped as a repeat.
  int Register(const std::string& path) {
    // LoadPack skips a number it already has loaded with the same smoothing. The static counter is
    // shared by all the tests, the first number being 11, so a fresh registration is always read.
    static int number = 10;
    ++number;
    CipherReg().WriteText("Pack", "Pack" + std::to_string(number), path);
    Registered.push_back(number);
    return number;
  }
  std::vector<int> Registered;
  // An empty path in the registry stands for the built-in deck.
  void UseBuiltIn() { LoadPack(Register(""), false); }
  std::string PackFile(const std::string& name, const std::vector<tResourceEntry>& entries) {
    const std::string path = QDir(Folder.path()).filePath(QString::fromStdString(name)).toStdString();
    // The resource table follows unrelated bytes, so the reader has to find it without counting on
    // the start of the file.
    WriteFileAtomic(path, "the installer's own program bytes" + BuildResourceTable(entries));
    return path;
  }
  static QImage PackPicture(int cellWidth, int cellHeight) {
    // A pack is one picture of nine cells by four; cells of 71 x 96 make it 639 x 384.
    QImage picture(9 * cellWidth, 4 * cellHeight, QImage::Format_RGB32);
    picture.fill(QColor(10, 120, 200));
    return picture;
  }

  QTemporaryDir Folder;
  tQtPlatform Platform;
  tScriptedPerson Person;
  tPersonInstaller Installed{Person};
};

TEST_F(Cards, TheBuiltInPackOffersSevenSizes) {
  EXPECT_FALSE(PackHasPicture());
  EXPECT_EQ(PackCellSize(), QSize(71, 96));
  struct {
    // The sizes are the 71 x 96 cell scaled, and the halves go to the even number: 71 x 1.5 =
    // 106.5 gives 106, and 71 x 2.5 = 177.5 gives 178. The overlap scales along from 20.
    int width, height, overlap, scale;
  } expected[] = {{53, 72, 15, 3},   {71, 96, 20, 4},   {89, 120, 25, 5}, {106, 144, 30, 6},
                  {142, 192, 40, 7}, {178, 240, 50, 8}, {213, 288, 60, 9}};
  ASSERT_EQ(OfferedSizeCount(), 7);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const tOfferedSize size = OfferedSize(i);
    EXPECT_EQ(size.Width, expected[i].width);
    EXPECT_EQ(size.Height, expected[i].height);
    EXPECT_EQ(size.Overlap, expected[i].overlap);
    EXPECT_EQ(size.ScaleIndex, expected[i].scale);
  }
  EXPECT_EQ(CardSizeText(0), "53 x 72 (1:0.75)");
  EXPECT_EQ(CardSizeText(1), "71 x 96 (1:1.00)");
}

TEST_F(Cards, ABigPackOffersItsSmallerScales) {
  LoadPack(Register(PackFile("sport.zpk", {{"BITMAP", "PACK", Png(PackPicture(180, 270))},
                                           {"STRING", "1", "Big Sports pack"}})),
           false);
  ASSERT_TRUE(PackHasPicture());
  EXPECT_EQ(PackCellSize(), QSize(180, 270));
  EXPECT_EQ(PackOverlap(), 20);  // a name, not a number
  std::vector<std::string> sizes;
  for (int i = 0; i < OfferedSizeCount(); ++i) sizes.push_back(CardSizeText(i));
  // This pack is offered at its own size and below, never enlarged. The height at 0.75 is 202.5
  // and again goes to the even 202.
  EXPECT_THAT(sizes, testing::ElementsAre("59 x 89 (1:0.33)", "90 x 135 (1:0.50)", "135 x 202 (1:0.75)",
                                          "180 x 270 (1:1.00)"));
  EXPECT_TRUE(Person.Asked.empty());
}

TEST_F(Cards, DimensionsOfACard) {
  tCardDesk desk(nullptr, &TZenCard::Create);
  auto& card = static_cast<TZenCard&>(*desk.Cards[0]);
  card.SetSize(6);
  // The second argument picks the measure: 0 is the width, 2 the overlap and 3 the index of the
  // size, which is 6 here.
  EXPECT_EQ(CardDimension(card, 0), 213);
  EXPECT_EQ(CardDimension(card, 2), 60);
  EXPECT_EQ(CardDimension(card, 3), 6);
  EXPECT_EQ(CardDimension(card, 7), 255);
  // After a pack with fewer sizes the index starts again at the first.
  LoadPack(Register(PackFile("big.zpk", {{"BITMAP", "PACK", Png(PackPicture(180, 270))}})), false);
  EXPECT_EQ(CardDimension(card, 0), 59);
  EXPECT_EQ(card.SizeIndex, 0);
}

TEST_F(Cards, TheSamePackAndSmoothingAgainDoesNothing) {
  const int number = Register(PackFile("one.zpk", {{"BITMAP", "PACK", Png(PackPicture(71, 96))}}));
  LoadPack(number, false);
  ASSERT_TRUE(PackHasPicture());
  // The entry is emptied behind the loaded pack's back. The picture staying shows that the
  // repeated load did not read the registry again.
  CipherReg().WriteText("Pack", "Pack" + std::to_string(number), "");
  LoadPack(number, false);
  EXPECT_TRUE(PackHasPicture());
  LoadPack(number, true);  // other smoothing: loaded anew, from the entry as it is now
  EXPECT_FALSE(PackHasPicture());
}

TEST_F(Cards, StringResourceOneIsTheOverlap) {
  struct {
    const char* text;
    // A plain number is taken, 0 included. Text that is empty, negative or too long gives the
    // usual 20.
    int overlap;
  } cases[] = {{"35", 35}, {"12345678", 20}, {"-4", 20}, {"", 20}, {"0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LoadPack(Register(PackFile("overlap.zpk",
                               {{"BITMAP", "PACK", Png(PackPicture(71, 96))}, {"STRING", "1", c.text}})),
             false);
    EXPECT_EQ(PackOverlap(), c.overlap);
  }
}

TEST_F(Cards, ABadPackIsToldAndGivesTheBuiltInDeck) {
  struct {
    const char* name;
    std::vector<tResourceEntry> entries;
    const char* told;
  } cases[] = {
      {"a picture that is no picture", {{"BITMAP", "PACK", "\x89PNG\r\n\x1a\n not really"}}, "повреждена"},
      {"cells too small for a card", {{"BITMAP", "PACK", Png(PackPicture(3, 4))}}, "повреждена"},
      {"cells too large for a card", {{"GIF", "PACK", "GIF89a\x10\x27\x10\x27"}}, "повреждена"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that ElementsAre demands exactly one message for this load.
    Person.Asked.clear();
    LoadPack(Register(PackFile("bad.zpk", c.entries)), false);
    EXPECT_FALSE(PackHasPicture());
    EXPECT_EQ(PackCellSize(), QSize(71, 96));
    EXPECT_EQ(OfferedSizeCount(), 7);
    EXPECT_THAT(Person.Asked, testing::ElementsAre(HasSubstr(c.told)));
  }
}

TEST_F(Cards, AFileThatCannotBeOpenedKeepsThePackInUse) {
  LoadPack(Register(PackFile("good.zpk", {{"BITMAP", "PACK", Png(PackPicture(71, 96))}})), false);
  ASSERT_TRUE(PackHasPicture());
  // Losing its last five bytes damages the table at the end of the file. Such a file counts as one
  // that cannot be opened, so the pack in use stays, whereas a readable file with a bad picture
  // brings the built-in deck.
  const std::string truncated = PackFile("cut.zpk", {{"BITMAP", "PACK", Png(PackPicture(71, 96))}});
  const std::string bytes = *ReadFileBytes(truncated);
  WriteFileAtomic(truncated, bytes.substr(0, bytes.size() - 5));
  for (const std::string& path : {QDir(Folder.path()).filePath("missing.zpk").toStdString(), truncated}) {
    SCOPED_TRACE(path);
    Person.Asked.clear();
    LoadPack(Register(path), false);
    EXPECT_TRUE(PackHasPicture());
    EXPECT_THAT(Person.Asked, testing::ElementsAre(HasSubstr(path)));
  }
}

TEST_F(Cards, DamagedPackFilesNeverBreakTheLoad) {
  const std::string path =
      PackFile("damaged.zpk", {{"BITMAP", "PACK", Png(PackPicture(71, 96))}, {"STRING", "1", "25"}});
  const std::string original = *ReadFileBytes(path);
  // The fixed seed gives the same damage on each run, so a failing round can be repeated by its
  // number.
  std::mt19937 random(7);
  // The picture readers' complaints about the damage are expected here.
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  for (int round = 0; round < 60; ++round) {
    std::string bytes = original;
    const int flips = 1 + static_cast<int>(random() % 8);
    // From one to eight bytes are overwritten. Each fifth round also cuts the file to a random
    // length, which may be zero.
    for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<char>(random());
    if (round % 5 == 0) bytes.resize(random() % bytes.size());
    WriteFileAtomic(path, bytes);
    LoadPack(Register(path), round % 2 == 0);
    // Whatever the load made of the file, there must be a size to offer, and a pack with a picture
    // must have cells that are not empty.
    ASSERT_GT(OfferedSizeCount(), 0) << round;
    const QSize cell = PackCellSize();
    EXPECT_TRUE(!PackHasPicture() || (cell.width() > 0 && cell.height() > 0)) << round;
  }
  qInstallMessageHandler(previous);
}

// A hand of ten cards of one place, overlapping as a table view lays them out.
class Hand : public Cards {
 protected:
  void SetUp() override {
    // Comes first, since the sizes set below are those of the built-in deck.
    Cards::SetUp();
    View.resize(600, 300);
    // The ten low bits stand for the cards 0 to 9.
    Desk.GetPlace(piSouth).TakeCards(0x3FF);
    Desk.GetPlace(piSouth).SetFaceDown(false);
    for (int i = 0; i < 10; ++i) {
      TZenCard& card = Card(i);
      card.SetParentWidget(&View);
      card.SetSize(1);
      // The step of 20 is the overlap at this size: card 0 starts at 20, card 9 at 200 and ends at
      // 270.
      card.SetPosition(20 + 20 * i, 100);
    }
    View.show();
    QApplication::processEvents();
  }
  TZenCard& Card(int code) { return static_cast<TZenCard&>(*Desk.Cards[code]); }

  // Declared before the desk, so the desk and its cards are destroyed first, while the widget they
  // sit on still exists.
  QWidget View;
  tCardDesk Desk{nullptr, &TZenCard::Create};
};

TEST_F(Hand, OnlyTheTopCardPaintsItsWholeShape) {
  const QRegion whole = CardRegion(QRect(20 + 20 * 9, 100, 71, 96));
  EXPECT_EQ(Card(9).ClipRegion, whole);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    // A covered card paints its strip and, at most, the bit showing past the next card's corner:
    // 20 + 10 pixels. Neighbours share no pixel, so their painting order does not matter.
    const QRect strip = Card(i).ClipRegion.boundingRect();
    EXPECT_EQ(strip.left(), 20 + 20 * i);
    EXPECT_LE(strip.width(), 20 + CornerRadius(71));  // the next card's rounded corners let more show
    EXPECT_TRUE((Card(i).ClipRegion & Card(i + 1).ClipRegion).isEmpty());
  }
}

TEST_F(Hand, ThePointerFindsTheCardThatShows) {
  // Card 0 shows from 20 to 39 and card 4 from 100 to 119, where the next one begins. The point
  // (270, 100) lies in the top card's rectangle but outside its rounded shape, so it hits nothing.
  struct {
    const char* name;
    QPoint at;
    int card;  // -1: no card
  } cases[] = {
      {"the strip of the first card", {25, 150}, 0},
      {"the strip of the fifth", {105, 150}, 4},
      {"the top card's face", {250, 150}, 9},
      {"the top card's rounded corner", {20 + 20 * 9 + 70, 100}, -1},
      {"beside the hand", {10, 150}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* hit = View.childAt(c.at);
    EXPECT_EQ(hit, c.card < 0 ? nullptr : Card(c.card).Control());
  }
}

TEST_F(Hand, ASelectedCardStandsTenPixelsHigher) {
  Desk.SetSelectedCards(CardBit(3));
  // The same place as in SetUp. The position is given again after the selection, and the card
  // itself takes the ten pixels off: 100 becomes 90.
  Card(3).SetPosition(80, 100);
  EXPECT_EQ(Card(3).Top, 90);
  EXPECT_EQ(Card(3).Control()->geometry(), QRect(80, 90, 71, 96));
}

TEST_F(Hand, AHighlightedCardIsTintedYellow) {
  const QImage plain = Card(9).Control()->grab().toImage();
  Desk.SetHighlightedCard(&Card(9));
  const QImage lit = Card(9).Control()->grab().toImage();
  const QPoint paper(30, 89);  // white paper below the pips
  EXPECT_EQ(plain.pixelColor(paper), QColor(Qt::white));
  EXPECT_EQ(lit.pixelColor(paper), QColor(255, 255, 0));
  // The highlight is taken off first, so that the colour below comes from the hint alone.
  Desk.SetHighlightedCard(nullptr);
  Desk.SetHintedCards(CardBit(9));
  EXPECT_EQ(Card(9).Control()->grab().toImage().pixelColor(paper), QColor(192, 255, 255));
}

TEST_F(Hand, AFaceDownPlaceShowsTheBack) {
  Desk.GetPlace(piSouth).SetFaceDown(true);
  const QImage shown = Card(9).Control()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(35, 30), SharedBack().pixelColor(35, 30));
  // Makes sure the chosen point can tell a back from white paper at all.
  EXPECT_NE(shown.pixelColor(35, 30), QColor(Qt::white));
}

TEST_F(Cards, OutlinesAreThickerOnBigCards) {
  for (int width : {71, 142}) {
    SCOPED_TRACE(width);
    QImage card(width, width * 96 / 71, QImage::Format_RGB32);
    card.fill(Qt::white);
    OutlineBitmap(card);
    const int middle = card.height() / 2;
    EXPECT_LT(card.pixelColor(0, middle).lightness(), 80);
    // Two pixels in from the edge the small card is still white, while the outline of the card 142
    // wide reaches that far.
    EXPECT_EQ(card.pixelColor(2, middle).lightness() < 80, width >= 120);
  }
  EXPECT_EQ(CornerRadius(71), 10);
  EXPECT_EQ(CornerRadius(40), 6);
}

TEST_F(Cards, TheCornersNameTheRanksAsTheProgramDoes) {
  tCardDesk desk(nullptr, &TZenCard::Create);
  auto& jack = static_cast<TZenCard&>(*desk.Cards[MakeCard(0, 4)]);
  // A copy of the image, which keeps the old face when RebuildFace makes a new one.
  const QImage international = jack.Face;
  const std::vector<std::string> kept = CommonPage().Lines();
  const std::vector<std::string> russian = {"J=В", "Q=Д", "K=К", "A=Т"};
  Dictionary().SetPageLines("Common", &russian);
  ASSERT_EQ(jack.CardName(), "#sВ");
  // The face is a stored picture; new rank names do not reach it until it is built again.
  jack.RebuildFace();
  const QImage named = jack.Face;
  Dictionary().SetPageLines("Common", &kept);
  // Only the corners differ: the figure is the jack's either way.
  const QRect corner(0, 0, 14, 18), figure(20, 30, 30, 30);
  EXPECT_NE(named.copy(corner), international.copy(corner));
  EXPECT_EQ(named.copy(figure), international.copy(figure));
}

// The deck as a person sees it, at every size: a picture of each lands beside the tests.
TEST_F(Cards, TheDeckAtEverySize) {
  for (int size = 0; size < OfferedSizeCount(); ++size) {
    tDeckSheet sheet(size);
    const QImage shot = sheet.grab().toImage();
    const tOfferedSize offered = OfferedSize(size);
    const QString name = QString("deck_%1x%2.png").arg(offered.Width).arg(offered.Height);
    ASSERT_TRUE(shot.save(QDir(ZEN_TEST_BINARY_DIR).filePath(name))) << name.toStdString();
    // Equal pictures fall together in the set, so fewer than 32 entries would mean that two cards
    // look the same.
    std::set<QByteArray> faces;
    for (const auto& card : sheet.Desk.Cards) {
      const QImage& face = static_cast<TZenCard&>(*card).Face;
      EXPECT_EQ(face.size(), QSize(offered.Width, offered.Height));
      faces.insert(QByteArray(reinterpret_cast<const char*>(face.constBits()), face.sizeInBytes()));
    }
    EXPECT_EQ(faces.size(), 32u) << "every face is its own";
  }
}

}  // namespace
