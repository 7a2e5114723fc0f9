#include "ui/znTable.h"
#include "ui/znTrick.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <memory>

#include "engine/mRecord.h"
#include "played_desk.h"
#include "qt_app.h"
#include "scripted_person.h"
#include "support/deal_driver.h"
#include "support/finished_deal.h"
#include "ui/qtPlatform.h"
#include "ui/znCards.h"
#include "ui/znPool.h"
#include "ui/znTableA.h"
#include "ui/znTableC.h"

void PrintTo(const tPlaceRect& rect, std::ostream* out) {
  *out << "(" << rect.Left << ", " << rect.Top << ", " << rect.Right << ", " << rect.Bottom << ")";
}

namespace {

// E holds eight spades and two clubs, S clubs and low diamonds, W high diamonds and hearts.
const tCardSet EastHand = Hand("s7 s8 s9 s10 sJ sQ sK sA c7 c8");
const tCardSet SouthHand = Hand("c9 c10 cJ cQ cK cA d7 d8 d9 d10");
const tCardSet WestHand = Hand("dJ dQ dK dA h7 h8 h9 h10 hJ hQ");

// A desk of the program's cards with plain players named by their places, E the first hand.
class TableDesk : public testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }
  void SetUp() override {
    SeatPlainPlayers(Desk);
    Desk.EastPlayer().Ident = "Восток";
    Desk.SouthPlayer().Ident = "Игрок";
    Desk.WestPlayer().Ident = "Запад";
    Desk.NewGame();
  }
  void SetCardSize(int sizeIndex) {
    for (auto& card : Desk.Cards) static_cast<TZenCard&>(*card).SetSize(sizeIndex);
  }
  TZenCard& Card(const char* name) { return static_cast<TZenCard&>(*Desk.Cards[CardByName(name)]); }
  // The view as the UI desk makes it, at a size.
  std::unique_ptr<TZenTableForm> View(int style, int width, int height) {
    std::unique_ptr<TZenTableForm> view(CreateTableForm(nullptr, style));
    view->resize(width, height);
    view->SetDesk(&Desk);
    view->SetTableFlags(mtRedBlack);
    view->Relayout();  // the second pass sees the side hands the first one placed
    return view;
  }

  tQtPlatform Platform;
  tScriptedPerson Person;
  tPersonInstaller Installed{Person};
  tCardDesk Desk{nullptr, &TZenCard::Create};
};

TEST_F(TableDesk, RegistryKeepsItsOrderAndGivesTheLastStyleBeyondIt) {
  EXPECT_THAT(TableStyleNames(), testing::ElementsAre("Товранский", "Зентавель Интернет Клуб"));
  const std::unique_ptr<TZenTableForm> first(CreateTableForm(nullptr, 0));
  const std::unique_ptr<TZenTableForm> beyond(CreateTableForm(nullptr, 5));
  EXPECT_NE(dynamic_cast<TZenTovrTable*>(first.get()), nullptr);
  EXPECT_NE(dynamic_cast<TZenClubTable*>(beyond.get()), nullptr);
}

// The rectangles of places 1 E, 2 S, 3 W and 4 the trick area in the auction, and where the first card
// of S and of W goes and how far the next lies: both styles at two card sizes in two window sizes.
TEST_F(TableDesk, LayoutOfTheAuction) {
  struct tSpot {
    int X, Y, Step;
  };
  struct {
    int Style, Size, Width, Height;
    std::array<tPlaceRect, 4> Rects;  // E, S, W, trick area
    tSpot South, West;                // W's step is along its row, or down its column
  } cases[] = {
      {0,
       1,
       800,
       560,
       {{{545, 41, 796, 137}, {118, 423, 682, 519}, {4, 41, 255, 137}, {324, 108, 476, 310}}},
       {207, 423, 35},
       {4, 41, 20}},
      {0,
       1,
       640,
       480,
       {{{427, 41, 636, 137}, {118, 343, 522, 439}, {4, 41, 213, 137}, {244, 68, 396, 270}}},
       {127, 343, 35},
       {5, 41, 15}},
      {0,
       3,
       800,
       560,
       {{{534, 41, 796, 185}, {118, 375, 682, 519}, {4, 41, 266, 185}, {286, 41, 513, 320}}},
       {122, 375, 50},
       {5, 41, 17}},
      {0,
       3,
       640,
       480,
       {{{427, 41, 636, 185}, {118, 295, 522, 439}, {4, 41, 213, 185}, {213, 41, 426, 240}}},
       {118, 295, 33},
       {6, 41, 11}},
      {1,
       1,
       800,
       560,
       {{{721, 20, 792, 296}, {122, 456, 678, 552}, {8, 20, 79, 296}, {324, 113, 476, 315}}},
       {207, 456, 35},
       {8, 20, 20}},
      {1,
       1,
       640,
       480,
       {{{561, 20, 632, 296}, {122, 376, 518, 472}, {8, 20, 79, 296}, {244, 73, 396, 275}}},
       {127, 376, 35},
       {8, 20, 20}},
      {1,
       3,
       800,
       560,
       {{{686, 20, 792, 378}, {122, 408, 678, 552}, {8, 20, 114, 378}, {286, 38, 513, 341}}},
       {122, 408, 50},
       {8, 20, 23}},
      {1,
       3,
       640,
       480,
       {{{526, 20, 632, 298}, {122, 328, 518, 472}, {8, 20, 114, 298}, {213, 30, 426, 270}}},
       {123, 328, 32},
       {8, 20, 14}},
  };
  StartDeal(Desk, EastHand, SouthHand, WestHand);
  ASSERT_EQ(Desk.Stage, dsAuction);
  ASSERT_TRUE(Desk.WestPlace().FaceDown);
  ASSERT_FALSE(Desk.SouthPlace().FaceDown);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.Style << ", size " << c.Size << ", " << c.Width << " x "
                                    << c.Height);
    SetCardSize(c.Size);
    const auto view = View(c.Style, c.Width, c.Height);
    for (int place = piEast; place <= piDeskTop; ++place)
      EXPECT_EQ(view->PlaceRect(place), c.Rects[place - 1]);
    // S shows diamonds before clubs (red and black alternate), each suit from the ace down.
    EXPECT_EQ(QPoint(Card("d10").Left, Card("d10").Top), QPoint(c.South.X, c.South.Y));
    EXPECT_EQ(Card("d9").Left - Card("d10").Left, c.South.Step);
    EXPECT_EQ(Card("c9").Left, c.South.X + 9 * c.South.Step);
    // W's hidden cards lie in descending code order: along a row, or down a column in the club style.
    EXPECT_EQ(QPoint(Card("hQ").Left, Card("hQ").Top), QPoint(c.West.X, c.West.Y));
    const QPoint next(Card("hJ").Left - Card("hQ").Left, Card("hJ").Top - Card("hQ").Top);
    EXPECT_EQ(next, c.Style == 0 ? QPoint(c.West.Step, 0) : QPoint(0, c.West.Step));
  }
}

// A view whose places keep the size they were measured at, at the top-left corner, and whose
// place 2 may be given a width: the hand layout alone.
class tMeasuredView : public TZenTableForm {
 public:
  int SouthWidth = 0;  // 0: as measured
  void PositionPlace(int place) override {
    if (place == piSouth && SouthWidth) PlaceRects[piSouth].Right = SouthWidth;
  }
  void SetOptions(int place, tMTableOptSet options) {
    PlaceOptions[static_cast<std::size_t>(place)] = options;
  }
};

class HandLayout : public TableDesk {
 protected:
  void SetUp() override {
    TableDesk::SetUp();
    SetCardSize(1);  // 71 x 96, cards 20 apart
    View.resize(800, 560);
    View.SetDesk(&Desk);
  }
  // The place holds exactly these cards, face up.
  void Give(int place, const char* names) {
    Desk.GetPlace(piNorth).TakeCards(Desk.GetPlace(place).CardSet);
    Desk.GetPlace(place).TakeCards(Hand(names));
    Desk.GetPlace(place).SetFaceDown(false);
  }
  QPoint At(const char* name) { return {Card(name).Left, Card(name).Top}; }

  tMeasuredView View;
};

TEST_F(HandLayout, OneCardLiesAtTheLeftEdgeAndAnEmptyPlaceLaysOutNothing) {
  Give(piSouth, "hK");
  View.SetTableFlags(0);
  EXPECT_EQ(View.PlaceRect(piSouth), (tPlaceRect{0, 0, 71, 96}));
  EXPECT_EQ(At("hK"), QPoint(0, 0));
  Card("sA").SetPosition(300, 200);
  Give(piSouth, "");
  View.LayoutPlace(piSouth);
  EXPECT_EQ(At("sA"), QPoint(300, 200)) << "a card of no place stays where it was";
}

TEST_F(HandLayout, OpenRowsKeepAVoidSuitsRowOnlyWhenFixed) {
  // E's own options: a column when hidden, open rows ending at the right edge.
  Give(piEast, "sA sK dQ hJ h7");  // no clubs
  struct {
    tMTableOptSet flags;
    int heartsTop;
    int rectHeight;
  } cases[] = {
      // three rows: height 3 × (96 + 20) + 20, row step (368 - 96) / 2; hearts in the third row
      {mtRedBlack, 2 * 136, 3 * 116 + 20},
      // four rows: 4 × 116 + 20, row step (484 - 96) / 3; the clubs row stays empty
      {mtRedBlack | mtFixed, 3 * 129, 4 * 116 + 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    View.SetTableFlags(c.flags);
    EXPECT_EQ(View.PlaceRect(piEast), (tPlaceRect{0, 0, 91, c.rectHeight}));
    EXPECT_EQ(At("hJ").y(), c.heartsTop);
    // Right-aligned rows: the two spades end at the right edge, x step (91 - 71) / 1.
    EXPECT_EQ(At("sA"), QPoint(0, 0));
    EXPECT_EQ(At("sK"), QPoint(20, 0));
    EXPECT_EQ(At("dQ"), QPoint(20, At("dQ").y()));
    EXPECT_EQ(At("h7").x(), 20);
  }
}

TEST_F(HandLayout, SuitGapsNarrowInStepsOfFiveUntilTheHandFits) {
  Give(piSouth, "sA sK sQ cA cK cQ dA dK hA hK");
  View.SetTableFlags(mtSpaces);
  // Natural order; measured at 9 × 20 and a card for each of the four suits: 464 wide.
  ASSERT_EQ(View.PlaceRect(piSouth), (tPlaceRect{0, 0, 464, 96}));
  struct {
    int width;
    int gap;  // between the last card of one suit and the first of the next, beyond the 20-pixel step
    int left;
  } cases[] = {
      {464, 66, (464 - (180 + 71 + 3 * 66)) / 2},  // 71 → 66: 449 is below 464
      {400, 46, (400 - (180 + 71 + 3 * 46)) / 2},  // down to 46: 389
      {240, 0, (240 - (180 + 71 - 3 * 4)) / 2},    // down to -4, which counts as no gap
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    View.SouthWidth = c.width;
    View.LayoutPlace(piSouth);
    EXPECT_EQ(At("sA").x(), c.left);
    EXPECT_EQ(At("sK").x() - At("sA").x(), 20);
    EXPECT_EQ(At("cA").x() - At("sQ").x(), 20 + c.gap);
    EXPECT_EQ(At("hA").x() - At("dK").x(), 20 + c.gap);
  }
}

TEST_F(HandLayout, RanksAscendWithIncr) {
  Give(piSouth, "s7 sA d9");
  View.SetTableFlags(mtIncr);
  EXPECT_LT(At("s7").x(), At("sA").x());
  EXPECT_LT(At("sA").x(), At("d9").x());
  View.SetTableFlags(0);
  EXPECT_GT(At("s7").x(), At("sA").x());
}

// Cards that go to the taken tricks (the discard, the tricks at the end of a deal) are laid out by no
// place of the view, which has no rectangle for them.
TEST_F(HandLayout, TakenTricksAreLaidOutNowhere) {
  Give(piSouth, "sA sK dQ");
  View.SetTableFlags(mtRedBlack);
  Card("hA").SetPosition(300, 200);
  Card("h7").SetPosition(310, 210);
  Desk.GetPlace(piTricks).TakeCards(Hand("hA h7"));
  EXPECT_EQ(At("hA"), QPoint(300, 200));
  EXPECT_EQ(At("h7"), QPoint(310, 210));
  View.LayoutPlace(piTricks);
  EXPECT_EQ(At("hA"), QPoint(300, 200));
}

TEST_F(HandLayout, TheTrickAreaInTheAllPassAndInWhisting) {
  // Three passes: an all-pass, whose first trick turns up a widow card.
  Desk.FaceUpWidow = true;
  StartDeal(Desk, EastHand, SouthHand, WestHand);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Desk.MakeBid(bcPass));
  ASSERT_EQ(Desk.Stage, dsPlay);
  ASSERT_TRUE(PlayNamed(Desk, "s7"));  // E leads
  View.Relayout();
  const tPlaceRect& trick = View.PlaceRect(piDeskTop);
  ASSERT_EQ(trick, (tPlaceRect{0, 0, 152, 202}));
  const tCardSet widowUp = Desk.GetPlace(piDeskTop).CardSet & ~Hand("s7");
  ASSERT_EQ(CardCount(widowUp), 1);
  TZenCard& widowCard = static_cast<TZenCard&>(*Desk.Cards[LowestCard(widowUp)]);
  EXPECT_EQ(QPoint(widowCard.Left, widowCard.Top), QPoint((152 - 71) / 2, 0));
  EXPECT_EQ(At("s7"), QPoint(152 - 71, (202 - 96) / 2)) << "E's card centred vertically at the right";
  // In whisting nothing on the table moves.
  Desk.SetDeskStageDirect(dsWhisting);
  Card("s7").SetPosition(5, 5);
  View.Relayout();
  EXPECT_EQ(At("s7"), QPoint(5, 5));
}

TEST(TableGeometry, CenterRectAndFitPoolBox) {
  EXPECT_EQ(CenterRect({0, 0, 10, 20}, {100, 100, 141, 151}), (tPlaceRect{115, 115, 125, 135}));
  EnsureApplication();
  QWidget box;
  FitPoolBox(box, 10, 50, 120, 100);
  EXPECT_EQ(box.geometry(), QRect(10, 20, 120, 160));
  FitPoolBox(box, 10, 50, 300, 200);
  EXPECT_EQ(box.geometry(), QRect(60, 50, 200, 200));
}

TEST_F(TableDesk, TwoPlayerPlacesAddTheirMarks) {
  Desk.SetGusarik(true);
  Desk.NewGame();
  StartDeal(Desk, EastHand, SouthHand, WestHand);
  const auto view = View(0, 800, 560);
  const int dummy = Desk.EastPlace().IsDummy ? piEast : piWest, live = piEast + piWest - dummy;
  ASSERT_TRUE(Desk.GetPlace(dummy).IsDummy);
  EXPECT_EQ(view->PlaceFlags(dummy) & (mtVertical | mtGusarik), mtVertical);
  EXPECT_EQ(view->PlaceFlags(live) & mtGusarik, mtGusarik);
  EXPECT_EQ(view->PlaceFlags(piSouth), mtRedBlack);
  EXPECT_EQ(view->PlaceFlags(5), 0);
}

// The status line

TEST_F(TableDesk, StatusLineOfAPlayedContract) {
  const std::string title = "ЗЕНТАВЕЛЬ для Windows 2.44 08.03.15. ";
  const auto view = View(0, 800, 560);
  EXPECT_EQ(TableStatusText(*view), title + "Сдача 0. Первая рука Восток");
  // E declares seven spades and takes eight tricks.
  LayFinishedDeal(Desk, {.Declarer = 1, .Contract = 0x21, .Answers = {2, 16}, .Tricks = {8, 2, 0}});
  EXPECT_EQ(TableStatusText(*view), title + "Восток 7 пик+1");
  LayFinishedDeal(Desk, {.Declarer = 1, .Contract = 0x21, .Answers = {2, 16}, .Tricks = {6, 4, 0}});
  EXPECT_EQ(TableStatusText(*view), title + "Восток 7 пик-1");
  LayFinishedDeal(Desk, {.Declarer = 1, .Contract = 0x21, .Answers = {16, 16}});
  EXPECT_EQ(TableStatusText(*view), title + "Восток 7 пик два паса");
  LayFinishedDeal(Desk, {.Declarer = 1, .Contract = bcPass, .Tricks = {3, 3, 4}});
  EXPECT_EQ(TableStatusText(*view), title + "Распасы");
  Desk.SetDeskStageDirect(dsEndOfGame);
  EXPECT_EQ(TableStatusText(*view), title + "ИГРА ОКОНЧЕНА");
}

// Term texts

TEST(TermTexts, AMinusIsRedAndTheSuitIsAPicture) {
  EnsureApplication();
  const QRect box(0, 0, 80, 30);
  auto drawn = [&](const std::string& text) {
    QImage image(box.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    canvas.setFont(tZenFont{"Arial", 204, 12, fsBold, clBlack}.ToQFont());
    DrawTermText(text, canvas, box);
    return image;
  };
  auto inked = [](const QImage& image, int fromX, int toX, auto test) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = fromX; x < toX; ++x)
        if (test(image.pixelColor(x, y))) return true;
    return false;
  };
  auto dark = [](const QColor& c) { return c.lightness() < 100; };
  auto red = [](const QColor& c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; };
  const QImage minus = drawn("-2");
  EXPECT_TRUE(inked(minus, 0, 80, red));
  EXPECT_FALSE(inked(minus, 0, 80, dark));
  // "6#s": the 6 ends at the centre, the spade picture begins two pixels right of it.
  const QImage six = drawn(TermText(tmBid, bcSixSpades));
  EXPECT_TRUE(inked(six, 30, 40, dark));
  EXPECT_FALSE(inked(six, 40, 42, dark));
  EXPECT_TRUE(inked(six, 42, 55, dark));
  EXPECT_FALSE(inked(six, 0, 80, red));
  EXPECT_FALSE(inked(six, 56, 80, dark));
}

// The Tovranic style

class Tovranic : public TableDesk {
 protected:
  void SetUp() override {
    TableDesk::SetUp();
    SetCardSize(1);
    ViewPtr = View(0, 800, 560);
    T = static_cast<TZenTovrTable*>(ViewPtr.get());
  }
  TPaintBox& NameBox(int place) { return *T->NameBoxes[static_cast<std::size_t>(place)]; }

  std::unique_ptr<TZenTableForm> ViewPtr;
  TZenTovrTable* T = nullptr;
};

TEST_F(Tovranic, NameBoxesFitTheirNamesWithinTheLimit) {
  const QFontMetrics metrics(NameBox(piSouth).font());
  T->SetPlayerName(piSouth, "Игрок");
  EXPECT_EQ(NameBox(piSouth).width(), metrics.horizontalAdvance("Игрок") + 60);
  EXPECT_EQ(NameBox(piSouth).x(), (800 - NameBox(piSouth).width()) / 2);
  const std::string longName(60, 'W');
  T->SetPlayerName(piWest, longName);
  EXPECT_EQ(NameBox(piWest).width(), 800 / 3);
  T->SetPlayerName(piSouth, longName);
  EXPECT_EQ(NameBox(piSouth).width(), 800 / 2);
}

TEST_F(Tovranic, SideNamesHideInTheTwoPlayerAllPassPlay) {
  Desk.SetGusarik(true);
  Desk.NewGame();
  StartDeal(Desk, EastHand, SouthHand, WestHand);
  const int dummy = Desk.EastPlace().IsDummy ? piEast : piWest;
  T->SetDesk(&Desk);
  T->ShowPlayerNames();
  EXPECT_FALSE(NameBox(dummy).isHidden());
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Desk.MakeBid(bcPass));
  ASSERT_EQ(Desk.Stage, dsPlay);
  ASSERT_EQ(Desk.Contract(), bcPass);
  T->Relayout();
  EXPECT_TRUE(NameBox(dummy).isHidden());
  Desk.SetDeskStageDirect(dsEndOfDeal);
  T->Relayout();
  EXPECT_FALSE(NameBox(dummy).isHidden());
}

TEST_F(Tovranic, MarksOfTheFirstHandTheDeclarerAndTheTurn) {
  T->MarkFirstHand(piEast);
  EXPECT_TRUE(T->TrPanel->isHidden());
  EXPECT_FALSE(T->PicturePanel(1).isHidden());
  T->MarkTurn(piSouth);
  T->MarkContract(piWest, 0x21);
  EXPECT_EQ(NameBox(piEast).Tag, TZenTovrTable::FirstHandMark);
  EXPECT_EQ(NameBox(piSouth).Tag, TZenTovrTable::TurnMark);
  EXPECT_EQ(NameBox(piWest).Tag, TZenTovrTable::DeclarerMark);
  EXPECT_FALSE(T->TrPanel->isHidden());
  EXPECT_TRUE(T->PicturePanel(1).isHidden());
  EXPECT_EQ(T->TrBox->Tag, 0x21);
  EXPECT_EQ(T->TrPanel->geometry(), T->PicturePanel(1).geometry());
  // The end of the deal clears the lettering, not the panel.
  T->MarkContract(0, 0);
  EXPECT_EQ(NameBox(piWest).Tag, 0);
  EXPECT_FALSE(T->TrPanel->isHidden());
  EXPECT_EQ(T->TrBox->Tag, 0x21);
  T->MarkTurn(0);
  EXPECT_EQ(NameBox(piSouth).Tag, 0);
  T->MarkFirstHand(piSouth);
  EXPECT_TRUE(T->TrPanel->isHidden());
  EXPECT_FALSE(T->PicturePanel(1).isHidden());
}

TEST_F(Tovranic, AWordOfNoneDrawsNoBubble) {
  TPaintBox& word = *T->WordBoxes[piWest];
  auto painted = [&] {
    QImage image(word.size(), QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter canvas(&image);
    word.OnPaint(word, canvas);
    return image;
  };
  QImage none(word.size(), QImage::Format_RGB32);
  none.fill(Qt::green);
  T->ShowBidWord(piWest, 0);
  EXPECT_EQ(painted(), none);
  T->ShowBidWord(piWest, bcPass);
  EXPECT_NE(painted(), none);
  EXPECT_EQ(painted().pixelColor(word.width() - 5, word.height() - 2), QColor(Qt::green))
      << "the pointer is left";
}

// The club style

class Club : public TableDesk {
 protected:
  void SetUp() override {
    TableDesk::SetUp();
    SetCardSize(1);
    ViewPtr = View(1, 800, 560);
    C = static_cast<TZenClubTable*>(ViewPtr.get());
  }
  std::string Label(int place) { return C->Names[static_cast<std::size_t>(place)]->text().toStdString(); }

  std::unique_ptr<TZenTableForm> ViewPtr;
  TZenClubTable* C = nullptr;
};

TEST_F(Club, LabelsAreBlackOnALightTableAndWhiteOnTheGreen) {
  EXPECT_EQ(TZenClubTable::LabelColor(clWhite, fbNoErase), QColor(Qt::black));
  EXPECT_EQ(TZenClubTable::LabelColor(clGreen, fbNoErase), QColor(Qt::white));
  EXPECT_EQ(TZenClubTable::LabelColor(clGreen, fbGradient), QColor(255, 52, 100));
  C->SetTableColor(nullptr, clWhite);
  EXPECT_EQ(C->Names[piWest]->palette().color(QPalette::WindowText), QColor(Qt::black));
  C->SetTableColor(nullptr, clGreen);
  EXPECT_EQ(C->Names[piWest]->palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST_F(Club, WordsRolesAndTricks) {
  StartDeal(Desk, EastHand, SouthHand, WestHand);
  C->ShowBidWord(piEast, bcSixSpades);
  EXPECT_FALSE(C->Words[piEast]->isHidden());
  EXPECT_EQ(C->Words[piEast]->text().toStdString(), "6 пик");
  C->ShowBidWord(piEast, 0);
  EXPECT_TRUE(C->Words[piEast]->isHidden());
  C->ShowRoleWord(piWest, 0);
  EXPECT_EQ(Label(piWest), "Запад");
  C->ShowRoleWord(piWest, waWhist);
  EXPECT_EQ(Label(piWest), "Запад (Вист)");
  for (auto [count, label] : {std::pair{1, "Запад (Вист) 1 взятка"}, std::pair{3, "Запад (Вист) 3 взятки"},
                              std::pair{5, "Запад (Вист) 5 взяток"}, std::pair{0, "Запад (Вист) 0 взяток"}}) {
    C->SetTricks(piWest, count);
    EXPECT_EQ(Label(piWest), label);
  }
}

TEST_F(Club, TheHandPointsToThePlayerWhoseTurnItIs) {
  C->MarkTurn(piWest);
  EXPECT_FALSE(C->HandBox->isHidden());
  EXPECT_EQ(C->HandBox->Tag, piWest);
  const tPlaceRect& trick = C->PlaceRect(piDeskTop);
  EXPECT_EQ(C->HandBox->geometry(), QRect(trick.Left - 28 - 8, (trick.Top + trick.Bottom) / 2 - 14, 28, 28));
  C->MarkTurn(0);
  EXPECT_TRUE(C->HandBox->isHidden());
}

// Card controls belong to their cards: a view that goes, or a style that is swapped, frees none.
TEST_F(TableDesk, StyleSwapsAndClosedViewsLeaveTheCardControlsToTheirCards) {
  StartDeal(Desk, EastHand, SouthHand, WestHand);
  std::vector<QWidget*> controls;
  for (int style : {0, 1, 0}) {
    const auto view = View(style, 800, 560);
    view->ShowDeskState(true);
    if (controls.empty())
      for (auto& card : Desk.Cards) controls.push_back(static_cast<TZenCard&>(*card).Control());
    for (std::size_t code = 0; code < 32; ++code) {
      TZenCard& card = static_cast<TZenCard&>(*Desk.Cards[code]);
      EXPECT_EQ(card.Control(), controls[code]);
      EXPECT_EQ(card.Control()->parentWidget(), view.get());
    }
    // The UI desk detaches the cards before it frees a view; the last view goes with them on it.
    if (style == 1)
      for (auto& card : Desk.Cards) static_cast<TZenCard&>(*card).SetParentWidget(nullptr);
  }
  for (std::size_t code = 0; code < 32; ++code) {
    EXPECT_EQ(static_cast<TZenCard&>(*Desk.Cards[code]).Control(), controls[code]);
    EXPECT_EQ(controls[code]->parentWidget(), nullptr);
  }
  // And a desk that goes before its view takes its controls with it.
  {
    auto desk = std::make_unique<tCardDesk>(nullptr, &TZenCard::Create);
    std::unique_ptr<TZenTableForm> view(CreateTableForm(nullptr, 1));
    view->SetDesk(desk.get());
    desk.reset();
  }
}

}  // namespace
