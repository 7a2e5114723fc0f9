// zenshot controls: one of each custom control on a base form.
#include <QPainter>
#include <functional>
#include <stdexcept>

#include "engine/mSystem.h"
#include "ui/Mlangua.h"
#include "ui/mControl.h"
#include "ui/znUtils.h"
#include "zenshot.h"

namespace {

// A control that paints itself with a drawing routine.
class tPaintBox : public QWidget {
 public:
  tPaintBox(QWidget* parent, std::function<void(QPainter&, const QRect&)> paint)
      : QWidget(parent), PaintWith(std::move(paint)) {}

 protected:
  // The area passed on is the widget's own rectangle, which starts at 0, 0, so the drawing
  // routines work in local coordinates wherever the box is placed.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintWith(painter, rect());
  }

 private:
  std::function<void(QPainter&, const QRect&)> PaintWith;
};

// The controls are created with the form as parent, so Qt deletes them with it and no pointers are
// kept. The ticker is stepped in the constructor, which makes the picture depend on the tick count
// and not on time.
class tControlsForm : public tZenForm {
 public:
  explicit tControlsForm(int tickerTicks) {
    setObjectName("ZenControls");
    setWindowTitle("Элементы");
    resize(540, 330);
    auto* grid = new TTitleGrid(this);
    grid->setObjectName("Grid");
    // Four columns of 64 and five rows of 24 take 256 x 120 pixels, so the whole grid fits with a
    // few pixels left for lines and border.
    grid->setGeometry(10, 10, 262, 124);
    grid->SetColCount(4);
    grid->SetRowCount(5);
    grid->SetDefaultColWidth(64);
    grid->SetDefaultRowHeight(24);
    grid->SetColTitle({"", "Пуля", "Гора", "Висты"});
    grid->SetAutoNumerate(true);
    // Row 0 holds the titles and column 0 is left to the automatic numbering. The values differ in
    // each cell, for example 26 in row 2, column 3, so a misplaced cell shows in the picture.
    for (int row = 1; row < 5; ++row)
      for (int col = 1; col < 4; ++col) grid->SetCell(col, row, std::to_string(row * 10 + col * 2));
    auto* cells = new TColorCell(this);
    cells->setGeometry(10, 146, 160, 39);
    cells->SetCellIndex(11);
    auto* gradientCells = new TColorCell(this);
    gradientCells->setGeometry(180, 146, 160, 39);
    gradientCells->SetPalette16(false);
    gradientCells->SetColCount(10);
    gradientCells->SetGradientFill(true);
    auto* wall = new TWallPaper(this);
    wall->setGeometry(290, 10, 240, 124);
    QImage background;
    // Without the picture the wallpaper control is still shown, just with no background set.
    if (LoadPicture(DecorModule(), background, "BACKGROUND", false)) wall->SetPicture(background);
    wall->SetStretch(wsWall);
    wall->SetHShift(50);
    auto* ticker = new TRunLabel(this);
    ticker->setGeometry(10, 198, 330, 26);
    ticker->SetLabelStyle(rlRaised);
    ticker->SetLabelFont({"Times New Roman", 204, 12, fsBold, clNavy});
    ticker->SetActive(true);
    // Steps the text by hand instead of waiting for a timer; zero ticks leaves it at its start.
    for (int tick = 0; tick < tickerTicks; ++tick) ticker->Tick();
    ticker->SetActive(false);  // stands still for the grab
    auto* gradient = new tPaintBox(this, [](QPainter& painter, const QRect& area) {
      DrawDiagonalGradient(painter, area, clWhite, clGreen);
    });
    gradient->setGeometry(350, 146, 110, 78);
    auto* turned = new tPaintBox(this, [](QPainter& painter, const QRect& area) {
      painter.fillRect(area, StoredColor(clWindow));
      const tZenFont font{"Arial", 204, 10, fsBold, clMaroon};
      const std::string text = TranslateText("Висты");
      TextOutRotated(painter, font, 900, text, QPoint(6, area.height() - 6));
      TextOutRotated(painter, font, 0, text, QPoint(28, 8));
      const QSize size = TextSize(font, text);
      // The dashed frame starts at the same point as the unrotated text and has the measured size,
      // so any difference between TextSize and the drawn text becomes visible.
      painter.setPen(Qt::DashLine);
      painter.drawRect(28, 8, size.width(), size.height());
    });
    turned->setGeometry(470, 146, 60, 78);
    auto* labels = new tPaintBox(this, [](QPainter& painter, const QRect& area) {
      // One image is reused for the three pictures. Each is drawn only if it loads, so a missing
      // one leaves a blank place and the others keep their positions.
      QImage picture;
      if (LoadPicture(DecorModule(), picture, "LABEL_TRADEMARK", false))
        painter.drawImage(area.topLeft(), picture);
      if (LoadPicture(DecorModule(), picture, "BANNER_ZEN_RU", false))
        painter.drawImage(area.left() + 230, area.top(), picture);
      if (LoadPicture(DecorModule(), picture, "BANNER_VUD", false))
        painter.drawImage(area.left() + 230, area.top() + 46, picture);
    });
    labels->setGeometry(10, 236, 520, 90);
    new TLanguager(this);
  }
};

const tShotRegistrar Controls({
    "controls",
    "one of each custom control on a base form",
    {{"background", "gradient", "the form's background: normal or gradient"},
     {"language", "Русский", "the language the form is shown in: Русский or English"},
     {"ticks", "14", "how far the ticker has run"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      const std::string& background = args.Text("background");
      if (background != "normal" && background != "gradient")
        throw std::invalid_argument("background=" + background + ": normal or gradient");
      // The language is chosen before the form is made, so its controls are built with that
      // language already in force.
      TLanguager::SetLanguageMode(true);
      TLanguager::SetLanguage(args.Text("language"));
      auto form = std::make_unique<tControlsForm>(args.Int("ticks"));
      form->SetBackground(background == "gradient" ? fbGradient : fbNormal);
      return form;
    },
});

}  // namespace
