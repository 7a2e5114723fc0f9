/*
 * Shows the course of a card deal on four tabs: a trick painted on the table, the bids and tricks
 * of the deal, the finished deals of the game, and the results players could reach. UpdateHistory
 * takes in a desk, refills the grids from its recorder and drops computed results that belong to
 * another deal. Grid cells hold plain strings, and a leading marker tells the draw handlers to
 * paint a bid or a card. Reachable results come in short slices: UpdateReachable queues cells and
 * starts a timer, and ReckonSome works them off. Desk is a raw pointer, with a life token beside
 * it.
 */
#include "ui/znTrick.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>

#include "accounts/znUser.h"
#include "engine/mRecord.h"
#include "engine/mSystem.h"
#include "platform/pStrings.h"
#include "ui/Mlangua.h"
#include "ui/mCost.h"
#include "ui/znCards.h"

namespace {

constexpr int RowHeight = 16;
// ReachableRows counts the title row, so a player has 27 results: all-pass, 25 contracts and
// misere. The row numbers must agree with the row titles, the row formula in UpdateReachable and
// the bands in GridDrawCell.
constexpr int ReachableRows = 28, RowRaspas = 1, RowMisere = 17;
// The title row and the 14 latest finished deals.
constexpr int GameRows = 15;
constexpr std::string_view SuitLetters = "SCDHN";

// Panels nest through their layouts: a panel joins its parent's layout if there is one, and its
// own margins of border pixels keep the child inside off its edge.
QFrame* Panel(QWidget* parent, const char* name, int border, QFrame::Shadow shadow = QFrame::Plain) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameShape(shadow == QFrame::Plain ? QFrame::NoFrame : QFrame::Panel);
  panel->setFrameShadow(shadow);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(border, border, border, border);
  if (parent && parent->layout()) parent->layout()->addWidget(panel);
  return panel;
}

TTitleGrid* Sheet(QWidget* page, const char* name, int cols, int rows, int fixedCols) {
  auto* grid = new TTitleGrid(page);
  grid->setObjectName(name);
  grid->SetFixedCols(fixedCols);
  grid->SetColCount(cols);
  grid->SetRowCount(rows);
  grid->SetDefaultRowHeight(RowHeight);
  grid->DefaultDrawing = false;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid);
  return grid;
}

// The marker and the number of a deal-grid cell ("%17", "$5"); 0 without a marker.
char CellMarker(const std::string& text, int& number) {
  // The shortest marked text is a marker and one digit, so a lone "$" is plain text.
  if (text.size() < 2 || std::string_view("%#$&=").find(text[0]) == std::string_view::npos) return 0;
  const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), number);
  // The number must run to the end of the text: "$5" gives '$' and 5, while "$5x" counts as plain
  // text.
  return error == std::errc() && end == text.data() + text.size() ? text[0] : 0;
}

// drawText at a point expects the baseline, not the top. In a rectangle 16 high, a font of height
// 14 and ascent 11 gets its baseline 1 + 11 = 12 pixels below the top.
int TextBaseline(const QFontMetrics& metrics, const QRect& rect) {
  return rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
}

// Centres a picture 13 pixels high: with top 20 and height 16 it starts at (20 + 20 + 16 - 13) / 2
// = 21.
int SuitTop(const QRect& rect) {
  return (rect.top() + rect.top() + rect.height() - 13) / 2;
}

// Left-aligned from 3 pixels in; every "#" and its letter become the suit picture.
void DrawTermTextLeft(std::string_view text, QPainter& canvas, const QRect& rect) {
  const QFontMetrics metrics(canvas.font());
  const int baseline = TextBaseline(metrics, rect);
  int x = rect.left() + 3;
  canvas.setPen(Qt::black);
  while (!text.empty()) {
    const std::size_t mark = text.find('#');
    const QString part = QString::fromUtf8(text.substr(0, mark));
    canvas.drawText(x, baseline, part);
    x += metrics.horizontalAdvance(part);
    // Without a mark the whole rest has just been drawn, and a "#" at the very end has no letter
    // to read, so both end the loop.
    if (mark == std::string_view::npos || mark + 1 >= text.size()) break;
    // Only the first four letters are looked up here, so "#N" and unknown letters draw no picture;
    // the mark and its letter are still skipped.
    const std::size_t suit = SuitLetters.substr(0, 4).find(static_cast<char>(std::toupper(text[mark + 1])));
    if (suit != std::string_view::npos) x = DrawSuitSymbol(canvas, x, SuitTop(rect), static_cast<int>(suit));
    text.remove_prefix(mark + 2);
  }
}

// A card of the deal grid: its rank from the centre on, the suit picture left of it; "*" when it
// won the trick.
void DrawCardCell(QPainter& canvas, const QRect& rect, iCard card, bool won) {
  const int centre = rect.left() + rect.width() / 2;
  DrawSuitSymbol(canvas, centre - 15, SuitTop(rect), CardSuit(card));
  canvas.setPen(Qt::black);
  canvas.drawText(centre, TextBaseline(QFontMetrics(canvas.font()), rect),
                  QString::fromStdString(TermText(tmRank, CardRank(card)) + (won ? "*" : "")));
}

}  // namespace

// A text with "#" is laid out around the centre: what precedes the mark ends there, the suit
// picture starts 2 pixels right of it, and the rest follows 13 pixels right. A text without a mark
// is centred, in red when it begins with a minus. Save and restore keep the clip and pen from
// leaking into the caller's painting.
void DrawTermText(std::string_view text, QPainter& canvas, const QRect& rect) {
  canvas.save();
  canvas.setClipRect(rect);
  const QFontMetrics metrics(canvas.font());
  // These edges are exclusive, left plus width, unlike QRect::right(), which is one less.
  const int right = rect.left() + rect.width(), bottom = rect.top() + rect.height();
  const int centre = (rect.left() + right) / 2, baseline = TextBaseline(metrics, rect);
  const std::size_t mark = text.find('#');
  if (mark != std::string_view::npos) {
    canvas.setPen(Qt::black);
    const QString before = QString::fromUtf8(text.substr(0, mark));
    canvas.drawText(centre - metrics.horizontalAdvance(before), baseline, before);
    if (mark + 1 < text.size()) {
      const std::size_t suit = SuitLetters.find(static_cast<char>(std::toupper(text[mark + 1])));
      if (suit != std::string_view::npos)
        DrawSuitSymbol(canvas, (rect.left() + right + 4) / 2, (rect.top() + bottom - 13) / 2,
                       static_cast<int>(suit));
      // The check above keeps mark + 2 within the length of the text, where substr gives an empty
      // string at worst and does not throw.
      canvas.drawText(centre + 13, baseline, QString::fromUtf8(text.substr(mark + 2)));
    }
  } else {
    canvas.setPen(StoredColor(!text.empty() && text[0] == '-' ? clRed : clBlack));
    canvas.drawText(rect, Qt::AlignCenter, QString::fromUtf8(text));
  }
  canvas.restore();
}

// Below -100 stands for "no result"; ReckonSome passes -101 for it. Otherwise the count follows
// the score: 2 over a contract gives "[ +2 ]", -1 gives "[ -1 ]", and an exactly made contract
// shows the score alone. For all-pass the count is shown without a plus, zero included.
std::string ReachableText(double score, int tricks, bool allPass) {
  if (tricks < -100) return "——";
  std::string text = FormatPrice(score);
  text.erase(0, text.find_first_not_of(' '));
  if (!allPass && tricks > 0) return text + " [ +" + std::to_string(tricks) + " ]";
  if (allPass || tricks < 0) return text + " [ " + std::to_string(tricks) + " ]";
  return text;
}

TZentavelHistory::TZentavelHistory(QWidget* parent) : tZenForm(parent) {
  setObjectName("ZentavelHistory");
  SetWindowKind(*this, bkSizeable, wxStayOnTop);
  setWindowFlag(Qt::Tool);
  setWindowTitle("История");
  setMinimumSize(260, 240);
  resize(259, 251);
  PG = new QTabWidget(this);
  PG->setObjectName("PG");

  TrickSheet = new QWidget(PG);
  TrickSheet->setObjectName("TrickSheet");
  auto* trickLayout = new QVBoxLayout(TrickSheet);
  trickLayout->setContentsMargins(0, 0, 0, 0);
  QFrame* panel1 = Panel(TrickSheet, "Panel1", 4);
  QFrame* panel2 = Panel(panel1, "Panel2", 6);
  PaintPanel = Panel(panel2, "PaintPanel", 1, QFrame::Sunken);
  PaintPanel->setAutoFillBackground(true);
  QFrame* panel3 = Panel(PaintPanel, "Panel3", 0);
  TrickBox = new TPaintBox(panel3, [this](TPaintBox&, QPainter& painter) { PaintTrickBox(painter); });
  TrickBox->setObjectName("TrickBox");
  // Colours PaintPanel and repaints TrickBox, so both must exist by now.
  SetTableColor(Backdrop.Color);
  panel3->layout()->addWidget(TrickBox);
  PG->addTab(TrickSheet, "Взятка");

  DSheet = new QWidget(PG);
  DSheet->setObjectName("DSheet");
  // The columns are the number or word, then West, East and South, the order that columnOf in
  // FillDealGrid relies on.
  DG = Sheet(DSheet, "DG", 4, 2, 0);
  DG->setFont(QFont("Arial"));
  DG->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect, bool) {
    DGDrawCell(painter, col, row, rect);
  };
  PG->addTab(DSheet, "Сдача");

  accSheet = new QWidget(PG);
  accSheet->setObjectName("accSheet");
  Grid = Sheet(accSheet, "Grid", 4, ReachableRows, 1);
  ReachTitle = new QLabel("Достижимые висты [взятки]", accSheet);
  ReachTitle->setObjectName("ReachTitle");
  ReachTitle->setAlignment(Qt::AlignCenter);
  ReachTitle->setAutoFillBackground(true);
  QPalette title = ReachTitle->palette();
  title.setColor(QPalette::Window, StoredColor(clInactiveCaption));
  title.setColor(QPalette::WindowText, StoredColor(clWhite));
  ReachTitle->setPalette(title);
  QFont bold = ReachTitle->font();
  bold.setBold(true);
  ReachTitle->setFont(bold);
  // Sheet has already put the grid into the layout, so the title is inserted before it, at the
  // top. insertWidget belongs to the box layout, hence the cast.
  static_cast<QVBoxLayout*>(accSheet->layout())->insertWidget(0, ReachTitle);
  Grid->SetDefaultColWidth(65);
  Grid->setFont(QFont("Arial"));
  Grid->SetColTitle({"Игра", " ", " ", " "});
  // A title's position is its grid row. UpdateReachable computes the same rows from suit and trick
  // count, so a title cannot be moved or added without changing that formula.
  Grid->SetRowTitle({"Игра", "Распас", "6#s", "6#c",  "6#d",  "6#h",  "6#N",  "7#s",   "7#c", "7#d",
                     "7#h",  "7#N",    "8#s", "8#c",  "8#d",  "8#h",  "8#N",  "Мизер", "9#s", "9#c",
                     "9#d",  "9#h",    "9#N", "10#s", "10#c", "10#d", "10#h", "10#N"});
  Grid->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect, bool) {
    GridDrawCell(painter, col, row, rect);
  };
  PG->addTab(accSheet, "Расчет");

  GSheet = new QWidget(PG);
  GSheet->setObjectName("GSheet");
  GG = Sheet(GSheet, "GG", 3, GameRows, 0);
  GG->setFont(QFont("Arial"));
  GG->setShowGrid(true);
  GG->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect, bool) {
    GGDrawCell(painter, col, row, rect);
  };
  PG->addTab(GSheet, "Игра");

  // Connected only after the tabs are added, because adding the first one already changes the
  // current tab and the handler needs the finished grids. resizeEvent does not use its event, so
  // null will do. A null Desk makes UpdateReachable clear the page.
  connect(PG, &QTabWidget::currentChanged, this, PersonAction([this] {
            resizeEvent(nullptr);
            UpdateReachable(Desk);
          }));
  // Single shot, so ReckonSome decides after each slice whether and when it runs again.
  Ticker.setSingleShot(true);
  connect(&Ticker, &QTimer::timeout, this, [this] { ReckonSome(); });
  Languager = new TLanguager(this, "ZentavelHistory", {});
  // The texts the grids were filled with follow the language too, the deals played before included.
  Languager->OnChangeLanguage = [this](TLanguager&) {
    // Passing true refills the game grid as well, which is otherwise left alone for much of a
    // deal.
    if (Desk) UpdateHistory(*Desk, true);
  };
  // The first size shows the deal's four columns whole at their narrowest (the designed 259 cut
  // the person's off).
  resize(std::max(width(), DealColumnsWindowWidth()), height());
}

void TZentavelHistory::resizeEvent(QResizeEvent*) {
  // The tab widget reaches 2 pixels past the left, right and bottom edges, so that its own border
  // falls outside the window.
  PG->setGeometry(-2, 0, width() + 4, height() + 2);
  FitDealColumns();
}

int TZentavelHistory::DealTextWidth(const std::string& text) const {
  // Texts are drawn in the face that stands in for the window's font.
  QFont words = DG->font();
  // The family must be the one DGDrawCell sets for texts, or the measured widths would not match
  // what is drawn.
  words.setFamily(QString::fromStdString(Font.Name));
  return QFontMetrics(words).horizontalAdvance(QString::fromStdString(text)) + 8;
}

int TZentavelHistory::DealWordsWidth() const {
  // The first column fits every word it may show, so that it does not change width during a deal.
  int first = 36;
  // Without a Languager the untranslated word is measured.
  for (const char* word : {"Взятки", "OK"})
    first = std::max(first, DealTextWidth(Languager ? Languager->Translate(word) : word));
  for (int kind = 0; kind < 4; ++kind) first = std::max(first, DealTextWidth(TermText(tmColumn, kind)));
  return first;
}

// The given least is both the starting value and the lower bound, so an empty column still gets
// that width.
int TZentavelHistory::DealColumnWidth(int col, int least) const {
  // The texts of a column that are drawn as text; bids and cards are pictures and narrow.
  for (int row = 0; row < DG->RowCount(); ++row) {
    const std::string text = DG->Cell(col, row);
    int number = 0;
    const char marker = CellMarker(text, number);
    // A "=" cell has a marker but no drawing of its own; DGDrawCell writes it out as text, so it
    // is measured like one.
    if (marker == 0 || marker == '=') least = std::max(least, DealTextWidth(text));
  }
  return least;
}

std::array<int, 4> TZentavelHistory::DealColumnsNeeded() const {
  return {DealColumnWidth(0, DealWordsWidth()), DealColumnWidth(1, DealColumnLeast),
          DealColumnWidth(2, DealColumnLeast), DealColumnWidth(3, DealColumnLeast)};
}

int TZentavelHistory::DealColumnsWindowWidth() const {
  const std::array<int, 4> needed = DealColumnsNeeded();
  const int scrollBar = DG->verticalScrollBar()->sizeHint().width();
  return needed[0] + needed[1] + needed[2] + needed[3] + 3 * DealColumnGap + scrollBar + DealSheetFrames;
}

void TZentavelHistory::FitDealColumns() {
  const int scrollBar = DG->verticalScrollBar()->sizeHint().width();
  // Each column as wide as its texts need; what the page has over that, the players' columns share
  // alike, so that a long name widens its own column and cuts no other.
  const std::array<int, 4> needed = DealColumnsNeeded();
  // The rest can be negative in a narrow window; the columns then keep the widths they need. With
  // 30 pixels over, each player's column gains 10, and a remainder of 1 or 2 stays unused.
  const int over =
      DSheet->width() - scrollBar - needed[0] - needed[1] - needed[2] - needed[3] - 3 * DealColumnGap;
  DG->setColumnWidth(0, needed[0]);
  for (int col = 1; col < 4; ++col) DG->setColumnWidth(col, needed[col] + std::max(0, over / 3));
}

void TZentavelHistory::changeEvent(QEvent* event) {
  tZenForm::changeEvent(event);
  // The window can outlive the desk, so Desk is used only while its token has not expired.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !DeskToken.expired())
    UpdateReachable(Desk);
}

void TZentavelHistory::showEvent(QShowEvent* event) {
  tZenForm::showEvent(event);
  // Shown by a command, a tool window need not become active: the page shown is brought up to date.
  if (!DeskToken.expired()) UpdateReachable(Desk);
}

void TZentavelHistory::SetTableColor(tStoredColor colour) {
  // The colour is kept in Backdrop too, because PaintTrickBox paints its plain and gradient
  // backgrounds from there and not from the palette.
  Backdrop.Color = colour;
  QPalette table = PaintPanel->palette();
  table.setColor(QPalette::Window, StoredColor(colour));
  PaintPanel->setPalette(table);
  TrickBox->update();
}

int TZentavelHistory::WidthAtRight() const {
  // The width the columns need is that of the inside of the window, so the frame is added to it.
  const QMargins frame = FrameMargins(*this);
  return std::max(260, DealColumnsWindowWidth() + frame.left() + frame.right());
}

void TZentavelHistory::PlaceAtRight(int top, int height) {
  // 240 is also the minimum height set in the constructor.
  SetBounds(AtRightEdge(top, WidthAtRight(), std::max(height, 240)));
  show();
}

// The trick page

void TZentavelHistory::PaintTrickBox(QPainter& painter) {
  if (!MainForm() || !Desk) return;
  const int w = TrickBox->width(), h = TrickBox->height();
  // The gradient goes before the wallpaper, and the wallpaper before the plain colour.
  if (Backdrop.Gradient) {
    DrawGradientCell(painter, TrickBox->rect(), Backdrop.Color);
  } else if (Backdrop.Wallpaper.isNull()) {
    painter.fillRect(TrickBox->rect(), StoredColor(Backdrop.Color));
  } else {
    // Tiles from the top left corner. A non-null image is at least one pixel wide and high, so
    // both loops end.
    for (int x = 0; x < w; x += Backdrop.Wallpaper.width())
      for (int y = 0; y < h; y += Backdrop.Wallpaper.height()) painter.drawImage(x, y, Backdrop.Wallpaper);
  }
  tCardDesk& desk = *Desk;
  // Card 0 supplies the size for the whole layout; if it is no TZenCard, only the background
  // appears.
  const auto* first = dynamic_cast<const TZenCard*>(desk.Cards[0].get());
  if (!first) return;
  const int cw = first->Face.width(), ch = first->Face.height();
  auto draw = [&](iCard card, int x, int y) {
    if (const auto* face = dynamic_cast<const TZenCard*>(desk.Cards[card].get())) face->DrawOn(painter, x, y);
  };
  // After the deal, the cards found in none of the three players' sets are shown, but only if
  // exactly two remain. They are centred on a quarter and three quarters of the width and held
  // inside the box: with w 200 and cw 71 they start at 50 - 35 = 15 and 185 - 71 = 114.
  if (desk.Stage == dsEndOfDeal) {
    const tCardSet rest =
        AllCards & ~(desk.EastPlayer().CardSet | desk.SouthPlayer().CardSet | desk.WestPlayer().CardSet);
    if (CardCount(rest) == 2) {
      draw(HighestCard(rest), std::max(0, w / 4 - cw / 2), (h - ch) / 2);
      draw(LowestCard(rest), std::min(3 * w / 4 + cw / 2, w) - cw, (h - ch) / 2);
    }
    return;
  }
  tPackedTrick trick = 0;
  if (!desk.Recorder->GetTrick(-1, trick)) return;
  int y = 10;
  // A packed trick has one card per byte: the lowest is the widow card, the next three the
  // players' cards. A widow card takes the top of the box, so the West and East cards move from
  // there to the middle of the height.
  if (const iCard widow = iCard(trick); widow != NoCard) {
    draw(widow, (w - cw) / 2, 10);
    y = (h - ch) / 2;
  }
  for (int slot = 1; slot <= 3; ++slot) {
    const iCard card = iCard(trick >> (8 * slot));
    if (card == NoCard) continue;
    // The side follows from the seat of the card's player, not from the slot. A card without a
    // player is treated as North and not drawn.
    switch (desk.Cards[card]->Player() ? desk.Cards[card]->Player()->Place->Index : piNorth) {
      case piWest:
        draw(card, 15, y);
        break;
      case piEast:
        draw(card, w - cw - 15, y);
        break;
      case piSouth:
        draw(card, (w - cw) / 2, h - ch - 10);
        break;
      default:
        break;
    }
  }
}

// The deal and the game grids

void TZentavelHistory::UpdateHistory(tCardDesk& desk, bool full) {
  // Set first, because both grid fillers read the desk from here.
  Desk = &desk;
  DeskToken = desk.LifeToken();
  FillDealGrid();
  // The game grid lists finished deals, so it is refilled on request, when a deal ends, and while
  // the first deal of a game is dealt.
  if (full || desk.Stage == dsEndOfDeal || (desk.Stage == dsDeal && desk.DealCount <= 1)) FillGameGrid();
  // The tab is named after what it shows: "Прикуп" up to the whisting, in the first trick of a
  // widow contract and after an all-pass deal, "Снос" after another deal, "Взятка" otherwise. The
  // comparison with dsWhisting depends on the order of the stage values.
  const char* caption = "Взятка";
  if (desk.Stage == dsEndOfDeal)
    caption = desk.Contract() == bcPass ? "Прикуп" : "Снос";
  else if (desk.Stage <= dsWhisting ||
           (desk.Stage == dsPlay && desk.TrickNumber() == 1 && desk.IsWidowContract()))
    caption = "Прикуп";
  PG->setTabText(PG->indexOf(TrickSheet), QString::fromStdString(Languager->Translate(caption)));
  TrickBox->update();
  // A game started or resumed, another account's too, heads the "Расчет" page with its own players
  // and takes away what was computed for a deal that is not this one.
  ShowReachablePlayers(desk);
  if (!Reckoning.Key.empty() && Reckoning.Key != ReckoningKey(desk)) {
    ForgetReckoning();
  }
}

void TZentavelHistory::ClearDealGrid() {
  // Leaves the title and one row. In an analysis the grid stays as it is, as it does in
  // FillDealGrid.
  if (!Desk || !Desk->IsAnalysis()) DG->SetRowCount(2);
}

void TZentavelHistory::FillDealGrid() {
  tCardDesk& desk = *Desk;
  const auto* recorder = dynamic_cast<const mRecord::tRecorder*>(desk.Recorder.get());
  if (desk.IsAnalysis() || !recorder) return;
  // Old rows are emptied, not removed; this method only adds rows, and ClearDealGrid takes them
  // away.
  for (int row = 0; row < DG->RowCount(); ++row)
    for (int col = 0; col < 4; ++col) DG->SetCell(col, row, "");
  DG->SetCell(0, 0, "N");
  DG->SetCell(1, 0, desk.WestPlayer().GetIdent());
  DG->SetCell(2, 0, desk.EastPlayer().GetIdent());
  DG->SetCell(3, 0, desk.SouthPlayer().GetIdent());
  int row = 1, tricks = 0;
  // Moves on to an emptied row if there is one and adds a row only past the end.
  auto nextRow = [&] {
    if (++row < DG->RowCount()) return;
    DG->SetRowCount(row + 1);
    for (int col = 0; col < 4; ++col) DG->SetCell(col, row, "");
  };
  auto columnOf = [&](int place) { return place == piWest ? 1 : place == piEast ? 2 : 3; };
  // Entries beyond the recorder's Position are not shown, and Count - 1 keeps the index within the
  // record.
  const int last = std::min(recorder->Position, recorder->Count - 1);
  for (int i = 1; i <= last; ++i) {
    const tRecordEntry entry = recorder->GetEntry(i);
    switch (entry.Stage) {
      case dsAuction:
      case dsContract:
      case dsWhisting: {
        const int col = columnOf(desk.Player(entry.Player()).Place->Index);
        // A row holds at most one entry per player. After West and East, another entry by West
        // finds its cell filled and opens the next row; an entry by South, in the last column, or
        // a change of stage closes the row.
        if (!DG->Cell(col, row).empty()) nextRow();
        DG->SetCell(col, row, (entry.Stage == dsContract ? "#" : "%") + std::to_string(entry.Code()));
        const bool sameNext = i < last && recorder->GetEntry(i + 1).Stage == entry.Stage;
        if (col == 3 || !sameNext) nextRow();
        break;
      }
      case dsPlay: {
        // Counted for tricks with a widow card too, so if two such tricks come first, the next one
        // is numbered "3.".
        ++tricks;
        const tPackedTrick trick = entry.Trick();
        const iCard winner = TrickWinner(trick, desk.Trump());
        for (int slot = 1; slot <= 3; ++slot) {
          const iCard card = iCard(trick >> (8 * slot));
          if (card == NoCard || !desk.Cards[card]->Player()) continue;
          // "&" marks the winning card, which DrawCardCell shows with a star, and "$" the others.
          // The number after it is the card's index.
          DG->SetCell(columnOf(desk.Cards[card]->Player()->Place->Index), row,
                      (card == winner ? "&" : "$") + std::to_string(card));
        }
        const iCard widow = iCard(trick);
        DG->SetCell(0, row, widow != NoCard ? "$" + std::to_string(widow) : std::to_string(tricks) + ".");
        nextRow();
        break;
      }
      case dsEndOfDeal: {
        // An entry that names a player gets a row of its own, with its code in that player's
        // column, ahead of the totals.
        if (entry.Player() != 0) {
          DG->SetCell(0, row, Languager->Translate("OK"));
          DG->SetCell(columnOf(desk.Player(entry.Player()).Place->Index), row,
                      "=" + std::to_string(entry.Code()));
          nextRow();
        }
        DG->SetCell(0, row, Languager->Translate("Взятки"));
        // Must keep the same order as columnOf, or the totals would stand under the wrong names.
        const int places[] = {piWest, piEast, piSouth};
        for (int col = 1; col <= 3; ++col)
          DG->SetCell(col, row, std::to_string(desk.GetPlace(places[col - 1]).Player()->TricksCounted()));
        nextRow();
        for (int kind = skPool; kind < DealScoreKinds; ++kind) {
          DG->SetCell(0, row, TermText(tmColumn, kind));
          for (int col = 1; col <= 3; ++col)
            DG->SetCell(col, row, desk.GetPlace(places[col - 1]).ScoreText(kind));
          nextRow();
        }
        break;
      }
      default:
        break;
    }
  }
  // Comes after the filling, since the widths are measured from the texts in the cells.
  FitDealColumns();
  DG->viewport()->update();
}

void TZentavelHistory::FillGameGrid() {
  tCardDesk& desk = *Desk;
  const char* titles = "сдача-ход,игра,\"S получил\"";
  if (desk.GameKind == gkTournamentFixed)
    titles = "сдача-ход,игра,висты,\"код сдачи\"";
  else if (desk.GameKind == gkTournamentGenerated)
    titles = "сдача-ход,игра,висты/пункты,min(30),max(100)";
  // Missing cells are filled with empty texts, so nothing of an earlier filling remains, and cells
  // beyond the last column are dropped.
  auto fillRow = [&](int row, const std::vector<std::string>& cells) {
    for (int col = 0; col < GG->ColCount(); ++col)
      GG->SetCell(col, row, col < static_cast<int>(cells.size()) ? cells[col] : std::string());
  };
  // The titles are translated as one string and then split, and the number of parts sets the
  // number of columns. A translation must therefore keep the separating commas.
  const std::vector<std::string> titleCells = SplitCommaText(Languager->Translate(titles));
  GG->SetColCount(static_cast<int>(titleCells.size()));
  fillRow(0, titleCells);
  const auto* recorder = dynamic_cast<const mRecord::tRecorder*>(desk.Recorder.get());
  int deal = recorder ? recorder->LastFinishedDeal() : 0;
  // The newest deal comes first: with 20 finished deals the rows show 20 down to 7, with 3 they
  // show 3, 2, 1 and the rest stay empty.
  for (int row = 1; row < GameRows; ++row, --deal) {
    const std::string description =
        recorder && deal > 0 ? recorder->StoredDealDescription(deal) : std::string();
    fillRow(row, description.empty()
                     ? std::vector<std::string>{}
                     : SplitCommaText(std::to_string(deal) + TranslateContractWords(description)));
  }
  // Each column as wide as its widest text, title or description.
  for (int col = 0; col < GG->ColCount(); ++col) {
    int width = 60;
    for (int row = 0; row < GG->RowCount(); ++row)
      width = std::max(width,
                       GG->fontMetrics().horizontalAdvance(QString::fromStdString(GG->Cell(col, row))) + 10);
    GG->setColumnWidth(col, width);
  }
  GG->viewport()->update();
}

void TZentavelHistory::DGDrawCell(QPainter& painter, int col, int row, const QRect& rect) {
  const QRect cell = rect.adjusted(1, 1, -1, -1);
  painter.fillRect(cell, StoredColor(row == 0 ? clSilver : clWhite));
  painter.setClipRect(cell);
  const std::string text = DG->Cell(col, row);
  int number = 0;
  switch (CellMarker(text, number)) {
    case '#':
    case '%':
      DrawTermText(TermText(tmBid, number), painter, cell);
      break;
    case '$':
    case '&':
      // The number comes from a text and becomes a card index, so only 0 to 31 is drawn.
      if (number >= 0 && number < 32) DrawCardCell(painter, cell, iCard(number), text[0] == '&');
      break;
    default: {
      QFont font = painter.font();
      font.setFamily(QString::fromStdString(this->Font.Name));
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(cell, Qt::AlignCenter, QString::fromStdString(text));
    }
  }
}

void TZentavelHistory::GGDrawCell(QPainter& painter, int col, int row, const QRect& rect) {
  painter.fillRect(rect, StoredColor(row == 0 ? clSilver : clWhite));
  painter.setClipRect(rect);
  DrawTermTextLeft(GG->Cell(col, row), painter, rect);
}

void TZentavelHistory::GridDrawCell(QPainter& painter, int col, int row, const QRect& rect) {
  tStoredColor colour = clBtnFace;
  if (!Grid->IsFixedCell(col, row)) {
    // HighlightCol 0 means the whole row, as UpdateReachable sets it for an all-pass deal.
    // HighlightRow 0 matches no result row, since these start at 1.
    const bool highlighted = row == HighlightRow && (HighlightCol == col || HighlightCol == 0);
    // The bands set off all-pass, the seven-trick contracts (rows 7 to 11), misere, and the
    // ten-trick contracts from row 23 on.
    const bool banded = row == 1 || (row >= 7 && row <= 11) || row == 17 || row >= 23;
    colour = highlighted ? clAqua : banded ? clYellow : clWhite;
  }
  painter.fillRect(rect, StoredColor(colour));
  DrawTermText(Grid->Cell(col, row), painter, rect);
}

// The reachable results

std::string TZentavelHistory::ReckoningKey(const tCardDesk& desk) const {
  // The key ties computed results to one desk and deal: its address, hands, contract, declarer and
  // rules. Two keys are only compared for equality. A new value that affects the scores or the
  // highlighted cell belongs in it, or old results would pass for current ones.
  std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(&desk));
  for (int place = piEast; place <= piWest; ++place)
    key += "," + std::to_string(desk.Recorder->DealtHand(place));
  key += "," + std::to_string(desk.RaspasCount) + "," + std::to_string(desk.GetGusarik()) + "," +
         std::to_string(desk.FaceUpWidow) + "," + std::to_string(desk.Contract()) + "," +
         std::to_string(desk.Declarer().Number);
  // The same deal in another pool may be scored by other rules.
  RulesRecord rules{};
  SettingsRecord settings{};
  PackRules(desk, rules, settings);
  for (const std::uint8_t byte : rules) key += "," + std::to_string(byte);
  return key;
}

void TZentavelHistory::ShowReachablePlayers(const tCardDesk& desk) {
  const bool twoPlayers = desk.GetGusarik();
  Grid->SetColCount(twoPlayers ? 3 : 4);
  // Indexed by player number, with column 0 meaning that the player has none: in the two-player
  // game player 1 is left out and players 2 and 3 take columns 1 and 2. UpdateReachable reads
  // this, so the method has to run before the cells are queued.
  PlayerColumn = twoPlayers ? std::array<int, 4>{0, 0, 1, 2} : std::array<int, 4>{0, 1, 2, 3};
  for (tPlayerNumber player = 1; player <= 3; ++player)
    if (const int col = PlayerColumn[player]; col != 0)
      Grid->SetCell(col, 0, "  " + desk.Player(player).GetIdent());
  FitReachableColumns();
  Grid->viewport()->update();
}

void TZentavelHistory::ForgetReckoning() {
  StopReckoning();
  // An empty key says that no results are held, so the next calculation starts with fresh
  // placeholders.
  Reckoning.Key.clear();
  EmptyReachable();
}

void TZentavelHistory::EmptyReachable() {
  HighlightRow = HighlightCol = 0;
  // Row 0 and column 0 hold the titles and are kept.
  for (int row = 1; row < ReachableRows; ++row)
    for (int col = 1; col < Grid->ColCount(); ++col) Grid->SetCell(col, row, "");
  FitReachableColumns();
  Grid->viewport()->update();
}

void TZentavelHistory::FitReachableColumns() {
  // 65 pixels, or what the widest result needs.
  for (int col = 1; col < Grid->ColCount(); ++col) {
    int width = 65;
    for (int row = 0; row < ReachableRows; ++row)
      width = std::max(
          width, Grid->fontMetrics().horizontalAdvance(QString::fromStdString(Grid->Cell(col, row))) + 8);
    Grid->setColumnWidth(col, width);
  }
}

void TZentavelHistory::StopReckoning() {
  // The key stays as it is: after a completed calculation it still names the deal whose results
  // are on the page.
  Ticker.stop();
  Reckoning.Active = false;
  Grid->viewport()->unsetCursor();
}

void TZentavelHistory::UpdateReachable(tCardDesk* desk) {
  if (desk) {
    Desk = desk;
    DeskToken = desk->LifeToken();
    ShowReachablePlayers(*desk);
  }
  // Results are shown only in an analysis or once the deal is over; at other times, or without a
  // desk, the page is cleared.
  if (!desk || !(desk->IsAnalysis() || desk->Stage == dsEndOfDeal)) {
    ForgetReckoning();
    return;
  }
  const std::string key = ReckoningKey(*desk);
  if (!isVisible() || PG->currentWidget() != accSheet) {
    // Computed when the page is shown; meanwhile nothing of another deal stays on it.
    if (key != Reckoning.Key) {
      ForgetReckoning();
    }
    return;
  }
  // A calculation already running for this deal goes on undisturbed. A finished one is done again,
  // with its old results left on the page until they are replaced.
  if (Reckoning.Active && key == Reckoning.Key) return;
  StopReckoning();
  HighlightRow = HighlightCol = 0;
  std::vector<tCell> cells;
  for (tPlayerNumber player = 1; player <= 3; ++player) {
    const int col = PlayerColumn[player];
    if (col == 0) continue;
    cells.push_back({RowRaspas, col, player, bcPass});
    // The row is computed from tricks and suit: 6 tricks in suit 0 give 30 - 27 + 0 - 1 = 2. From
    // 9 tricks on the 1 is not taken off, because the misere row lies between: 8 in suit 4 is row
    // 16, 9 in suit 0 is row 18.
    for (int suit = 0; suit <= 4; ++suit)
      for (int tricks = 6; tricks <= 10; ++tricks)
        cells.push_back(
            {5 * tricks - 27 + suit - (tricks < 9 ? 1 : 0), col, player, MakeContract(suit, tricks)});
    cells.push_back({RowMisere, col, player, bcMisere});
  }
  if (desk->Contract() == bcPass) HighlightRow = RowRaspas;
  if (key != Reckoning.Key)
    for (const tCell& cell : cells) Grid->SetCell(cell.Col, cell.Row, "...");
  // Done last, because the new key would hide the difference tested above and the cells are moved
  // away here.
  Reckoning = {true, key, desk->LifeToken(), std::move(cells), 0};
  Grid->viewport()->setCursor(Qt::BusyCursor);
  // A zero timer returns to the event loop first, so the window keeps responding between slices.
  Ticker.start(0);
}

void TZentavelHistory::ReckonSome() {
  const std::shared_ptr<tCardDesk*> alive = Reckoning.Token.lock();
  // Checked at each slice, since the desk can be destroyed or move to another deal between two
  // timer calls. Clearing the key makes the next UpdateReachable start afresh.
  if (!alive || ReckoningKey(**alive) != Reckoning.Key) {
    // The desk, or the deal, has gone meanwhile.
    StopReckoning();
    Reckoning.Key.clear();
    return;
  }
  tCardDesk& desk = **alive;
  // While the desk's controller is thinking, no cell is computed; the timer tries again 50
  // milliseconds later.
  if (IsControllerThinking(desk)) {
    Ticker.start(50);
    return;
  }
  QElapsedTimer spent;
  spent.start();
  // The time is looked at between cells only, so a single slow cell can take a slice past 20
  // milliseconds.
  while (Reckoning.Next < Reckoning.Cells.size() && spent.elapsed() < 20) {
    const tCell& cell = Reckoning.Cells[Reckoning.Next++];
    std::string text;
    try {
      tPackedResult result = 0;
      const double score = desk.Predictor().ExpectedScore(cell.Code, 0, result, cell.Player, cell.Player, 0);
      // Stays at -101 if the predictor leaves the result at 0, and ReachableText then shows a
      // dash. Otherwise the low byte is the trick count: signed for all-pass and misere, so 0xFF
      // reads as -1, and for a contract less the tricks needed, so 7 against 6 gives 1.
      int tricks = -101;
      if (result != 0)
        tricks = cell.Code == bcPass || cell.Code == bcMisere
                     ? static_cast<std::int8_t>(result & 0xFF)
                     : static_cast<int>(result & 0xFF) - TricksNeeded(cell.Code);
      // The result of the contract really played, in its declarer's column, is the one to
      // highlight.
      if (desk.Contract() == cell.Code && desk.Declarer().Number == cell.Player) {
        HighlightRow = cell.Row;
        HighlightCol = cell.Col;
      }
      text = ReachableText(score, tricks, cell.Row == RowRaspas);
    } catch (const std::exception&) {
      // A failed prediction marks its own cell only, and the loop goes on with the next.
      text = "?????";
    }
    Grid->SetCell(cell.Col, cell.Row, text);
  }
  // Cells that are left get another slice; after the last one the busy cursor is taken away.
  if (Reckoning.Next < Reckoning.Cells.size())
    Ticker.start(0);
  else
    StopReckoning();
  FitReachableColumns();
  Grid->viewport()->update();
}
