/*
 * Shows the program's four fonts on four sample pages and lets the person change and store them.
 * The constructor reads the stored settings into the samples, Button2Click changes the sample of
 * the open page in memory, and nothing is written until Button1Click stores all four at once;
 * Button3Click closes without writing. Settings 1 to 4 belong to the samples N, P, D and R, which
 * is not the order of the tabs, so loading and saving must keep to the same list. The paint
 * handlers take the fonts from the samples while drawing.
 */
#include "ui/znFonts.h"

#include <QVBoxLayout>
#include <optional>

#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "ui/Mlangua.h"
#include "ui/znAbout.h"
#include "ui/znUnstl.h"

namespace {

// The fixed places are counted from these two: the tabs get 413 - 64 - 45 = 304 pixels of height,
// and the row of buttons starts at 413 - 35 = 378.
constexpr int ClientWidth = 548, ClientHeight = 413;
constexpr tStoredColor LightYellow = 0x80FFFF;

constexpr const char* DialogsText =
    "If You have no problem reading Russian text in each of 4 pages, it's OK!  If not, you should select "
    "appropriate fonts to each page. Press Select button to do it.  ";
constexpr const char* DialogsTextRu =
    "Если Вы читаете все русские тексты  в этом окне и буквы имеют разумные размеры - все в порядке. Если "
    "же нет -  подберите фонты для каждой страницы с помощью кнопки Select - Выбор";

// A sample page: its group box, and a panel of that colour inside it.
QWidget* SamplePage(QTabWidget& book, const char* caption, TFontSample*& sample, const char* name,
                    int fixedSize, std::optional<tStoredColor> panelColour = {}) {
  auto* page = new QWidget;
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(8, 8, 8, 8);
  // The caller's pointer receives the group box, while the function returns the panel inside it:
  // the page's content goes on the panel, the font is later set on the box.
  sample = new TFontSample(name, fixedSize, page);
  pageLayout->addWidget(sample);
  // The tab's index is simply the order of the calls, and ActiveSample and Button2Click rely on
  // it.
  book.addTab(page, caption);
  auto* panel = new QWidget(sample);
  // A plain child widget does not paint its own background, so the colour needs both the palette
  // entry and the automatic fill. Without a colour the panel looks like the page around it.
  if (panelColour) {
    QPalette own = panel->palette();
    own.setColor(QPalette::Window, StoredColor(*panelColour));
    panel->setPalette(own);
    panel->setAutoFillBackground(true);
  }
  auto* sampleLayout = new QVBoxLayout(sample);
  sampleLayout->addWidget(panel);
  return panel;
}

// The buttons are 130 wide, so the three placed at 8, 272 and 410 stand clear of each other within
// the client's 548 pixels.
QPushButton* Button(const char* name, const char* caption, QWidget* parent, int left) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(left, ClientHeight - 35, 130, 25);
  return button;
}

}  // namespace

// TFontSample

TFontSample::TFontSample(const char* name, int fixedSize, QWidget* parent)
    : QGroupBox("Sample - Пример", parent), Tag(fixedSize) {
  setObjectName(name);
}

// The tZenFont is kept beside the Qt font because it also holds the colour, and it is what
// Button1Click stores. Children with no font or text colour of their own inherit both from this
// box, which is how ABC1 and ABC3 follow a new choice.
void TFontSample::SetSampleFont(const tZenFont& font) {
  Font = font;
  setFont(font.ToQFont());
  QPalette own = palette();
  own.setColor(QPalette::WindowText, font.TextColor());
  setPalette(own);
}

// TZentavelFonts

TZentavelFonts::TZentavelFonts() {
  setObjectName("ZentavelFonts");
  SetWindowKind(*this, bkDialog);
  setFixedSize(ClientWidth, ClientHeight);
  SetColor(clGreen);
  LoadFontSettings();  // before the pool sample, which reads its setting

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setGeometry(0, 0, ClientWidth, 60);
  Image1->setAlignment(Qt::AlignCenter);
  Label1 = new QLabel("Fonts Tuning", this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(12, 8, 300, 22);
  Label2 = new QLabel("Настройка шрифтов", this);
  Label2->setObjectName("Label2");
  Label2->setGeometry(12, 32, 300, 22);
  for (QLabel* label : {Label1, Label2}) label->setStyleSheet("font-weight: bold; font-size: 16px");
  Label3 = new QLabel(this);
  Label3->setObjectName("Label3");
  Label3->setGeometry(ClientWidth - 192, 36, 180, 18);
  Label3->setAlignment(Qt::AlignRight);
  Label3->setStyleSheet("color: white; font-weight: bold; font-style: italic");

  NB = new QTabWidget(this);
  NB->setObjectName("NB");
  NB->setGeometry(8, 64, ClientWidth - 16, ClientHeight - 64 - 45);

  // The number after the object name becomes the sample's Tag: dialogs stay at 8 points and labels
  // at 11, whatever size is picked, while the 0 of the pool and printer pages lets the picked size
  // stand.
  QWidget* dialogs = SamplePage(*NB, "Dialogs - Диалоги", SampleD, "SampleD", 8);
  auto* texts = new QVBoxLayout(dialogs);
  ABC1 = new QLabel(DialogsText, dialogs);
  ABC1->setObjectName("ABC1");
  ABC3 = new QLabel(DialogsTextRu, dialogs);
  ABC3->setObjectName("ABC3");
  for (QLabel* label : {ABC1, ABC3}) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    texts->addWidget(label);
  }

  QWidget* labels = SamplePage(*NB, "Labels - Надписи", SampleN, "SampleN", 11, clGreen);
  auto* column = new QVBoxLayout(labels);
  column->setContentsMargins(60, 16, 60, 16);
  column->setSpacing(16);
  // The three boxes share one paint handler, which tells them apart by their addresses and draws
  // the Hint as the visible text.
  auto label = [&](const char* name, const char* hint) {
    auto* box = new TPaintBox(labels, [this](TPaintBox& b, QPainter& canvas) { FirstIPaint(b, canvas); });
    box->setObjectName(name);
    box->Hint = hint;
    box->setMinimumHeight(30);
    column->addWidget(box);
    return box;
  };
  FirstI = label("FirstI", "First Hand - Заходчик");
  DeclarI = label("DeclarI", "Declarer - Заказчик");
  ActiveI = label("ActiveI", "Active Hand - Текущий игрок");

  QWidget* pool = SamplePage(*NB, "Pool - Пуля", SampleP, "SampleP", 0, LightYellow);
  auto* poolLayout = new QVBoxLayout(pool);
  poolLayout->setContentsMargins(0, 0, 0, 0);
  PB_P = new TPoolBox(pool);
  PB_P->setObjectName("PB_P");
  poolLayout->addWidget(PB_P);

  QWidget* printer = SamplePage(*NB, "Printer - Принтер", SampleR, "SampleR", 0, clWhite);
  auto* printerLayout = new QVBoxLayout(printer);
  printerLayout->setContentsMargins(0, 0, 0, 0);
  PB_R = new TPaintBox(printer, [this](TPaintBox& b, QPainter& canvas) { PB_RPaint(b, canvas); });
  PB_R->setObjectName("PB_R");
  printerLayout->addWidget(PB_R);

  Button2 = Button("Button2", "Select - Выбор", this, 8);
  Button1 = Button("Button1", "Save - Сохранить", this, ClientWidth - 276);
  Button3 = Button("Button3", "Cancel - Отмена", this, ClientWidth - 138);
  connect(Button2, &QPushButton::clicked, this, PersonAction([this] { Button2Click(); }));
  connect(Button1, &QPushButton::clicked, this, PersonAction([this] { Button1Click(); }));
  connect(Button3, &QPushButton::clicked, this, PersonAction([this] { Button3Click(); }));

  setWindowTitle(QString("ZENTAVEL: %1 - %2").arg(Label1->text(), Label2->text()));
  Label3->setText(QString::fromStdString("v " + std::string(ProgramVersion)));

  // Setting n goes to samples[n - 1], so setting 3 lands in SampleD although its page is tab 0.
  // Button1Click repeats this list; changing one alone would swap fonts at the next start.
  TFontSample* const samples[] = {SampleN, SampleP, SampleD, SampleR};  // Font1 … Font4
  for (int n = 1; n <= 4; ++n) {
    tZenFont font;
    StringToFont(FontSetting(n), font);
    samples[n - 1]->SetSampleFont(font);
  }
  // The score sheet holds a font of its own and does not take it from the box around it, so it is
  // told separately, here and after each choice.
  PB_P->SetSheetFont(SampleP->SampleFont());

  // Four equal tabs fill the bar: (532 - 4) / 4 = 132 pixels each.
  NB->setStyleSheet(QString("QTabBar::tab { width: %1px; }").arg((NB->width() - 4) / 4));
  NB->setCurrentIndex(0);
  SetOwnFont(SampleN->SampleFont());
  SetBackground(fbGradient);
  new TLanguager(this);
}

// The default covers page 0 and also the -1 that a tab widget reports when it has no current page.
TFontSample& TZentavelFonts::ActiveSample() const {
  switch (NB->currentIndex()) {
    case 1:
      return *SampleN;
    case 2:
      return *SampleP;
    case 3:
      return *SampleR;
    default:
      return *SampleD;
  }
}

// The current font goes in as the starting choice, and a refusal leaves everything as it was.
// Where the sample has a fixed size, only the sample is held to it: 14 points picked on the labels
// page is shown and stored as 11, while the dialog's own font takes the 14.
void TZentavelFonts::Button2Click() {
  TFontSample& sample = ActiveSample();
  const int page = NB->currentIndex();
  tZenFont chosen = sample.SampleFont();
  if (!Person().ChooseFont(chosen, page != 0)) return;
  tZenFont kept = chosen;
  if (sample.Tag) kept.Size = sample.Tag;
  sample.SetSampleFont(kept);
  if (&sample == SampleP) PB_P->SetSheetFont(kept);
  if (page == 1) SetOwnFont(chosen);
}

// All four settings are written, changed or not. The dialog hides before the message, so that the
// message stands alone, and done() comes last because it ends the dialog.
void TZentavelFonts::Button1Click() {
  const TFontSample* const samples[] = {SampleN, SampleP, SampleD, SampleR};
  for (int n = 1; n <= 4; ++n)
    CipherReg().WriteText("", "Font" + std::to_string(n), FontToString(samples[n - 1]->SampleFont()));
  hide();
  ShowInfo({"Fonts tuning information is saved.|Информация по настройке шрифтов сохранена"});
  done(mrOk);
}

void TZentavelFonts::Button3Click() {
  done(mrCancel);
}

// Each box shows one mark of the table's captions: a red frame 3 pixels wide for FirstI,
// underlined red text for DeclarI, a yellow ground for ActiveI. The style is replaced by bold
// here, so the sample's own style does not show in these boxes.
void TZentavelFonts::FirstIPaint(TPaintBox& box, QPainter& canvas) {
  const bool first = &box == FirstI, declarer = &box == DeclarI, active = &box == ActiveI;
  tZenFont font = SampleN->SampleFont();
  font.Style = fsBold | (declarer ? fsUnderline : 0);
  canvas.setRenderHint(QPainter::Antialiasing);
  const int pen = first ? 3 : 1;
  canvas.setPen(QPen(StoredColor(first ? clRed : clBlack), pen));
  canvas.setBrush(StoredColor(active ? clYellow : clWhite));
  // The pen inside the frame: its middle runs half its width in.
  const qreal inset = pen / 2.0;
  canvas.drawRoundedRect(QRectF(box.rect()).adjusted(inset, inset, -inset, -inset), 3, 3);
  canvas.setFont(font.ToQFont());
  canvas.setPen(StoredColor(declarer ? clRed : clBlack));
  canvas.drawText(box.rect(), Qt::AlignCenter, QString::fromStdString(box.Hint));
}

// The two texts get a half each, with margins of 10: at a height of 200 the first runs from 10 to
// 95 and the second from 105 to 190.
void TZentavelFonts::PB_RPaint(TPaintBox& box, QPainter& canvas) {
  const tZenFont& font = SampleR->SampleFont();
  canvas.setFont(font.ToQFont());
  canvas.setPen(font.TextColor());
  const int w = box.width(), h = box.height();
  constexpr int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
  canvas.drawText(QRect(10, 10, w - 20, h / 2 - 15), flags, ABC1->text());
  canvas.drawText(QRect(10, h / 2 + 5, w - 20, h - 10 - (h / 2 + 5)), flags, ABC3->text());
}

void TZentavelFonts::SetOwnFont(const tZenFont& font) {
  Font = font;
  setFont(font.ToQFont());
}
