/*
 * Asks one multiple-choice question at a time. A static table describes the pages, the constructor
 * turns it into a stack of labels and radio buttons, and AskChoice shows one page modally and
 * returns the answer. A click on a radio button copies its tag into Result; OK only ends the
 * dialog, so Result has to agree beforehand with the button that starts checked. While AskChoice
 * runs, a file-level pointer lets OpenQuery find the form.
 */
#include "ui/mQuery.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <array>

#include "ui/Mlangua.h"

namespace {

struct tChoice {
  const char* Text;
  int Tag;
  bool Checked;
};

// With Choices empty the page is a plain notice: its text and the OK button.
struct tPageText {
  const char* Name;
  const char* Text;
  bool Red;
  std::vector<tChoice> Choices;
};

// The order must follow tQueryPage, because AskChoice uses the page number directly as the index
// in the notebook. The array's size comes from QueryPageCount, so a forgotten entry would still
// compile, as an empty page.
const std::array<tPageText, QueryPageCount>& Pages() {
  static const std::array<tPageText, QueryPageCount> pages = {{
      {"Report",
       "Файл протокола уже содержит данные.  Что делать с новым протоколом?",
       false,
       {{"Добавить в конец файла", 0, false},
        {"Начать запись в тот же файл заново", 1, true},
        {"Выбрать новый файл протокола", 2, false},
        {"Отменить запись в протокол", 3, false}}},
      {"exit",
       " Сейчас следует : ",
       false,
       {{"Завершить работу", 0, true}, {"Перейти в основное меню", 1, false}, {"Продолжить", 2, false}}},
      {"GameOver",
       "Пуля завершена. Сейчас следует :",
       false,
       {{"Начать новую пулю", 0, true},
        {"Возвратиться в основное меню", 1, false},
        {"Выйти из программы", 2, false}}},
      {"Close", "Please close ZENTAVEL and recall this programm", true, {}},
      {"OverRound", "Предупреждение. Степень геометрической прогрессии на распасах ограничена 16 ", true, {}},
      {"TourExit",
       "Предупреждаем, что после прерывания турнира Вам придется переиграть его заново. ",
       false,
       {{"Завершить работу", 0, true}, {"Перейти в основное меню", 1, false}, {"Продолжить", 2, false}}},
  }};
  return pages;
}

constexpr int ClientWidth = 286, ClientHeight = 169;

TZentavelQuery* TheOpenQuery = nullptr;

}  // namespace

TZentavelQuery::TZentavelQuery(QWidget* parent) : tZenForm(parent) {
  setObjectName("ZentavelQuery");
  // Comes before setFixedSize: for bkTool it resets the minimum and maximum size, which would undo
  // a fixed size set earlier.
  SetWindowKind(*this, bkTool, wxStayOnTop | wxNoCloseBox);
  setWindowTitle(" ");
  setFixedSize(ClientWidth, ClientHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 8);
  Notebook = new QStackedWidget(this);
  Notebook->setObjectName("Notebook");
  layout->addWidget(Notebook, 1);
  int number = 0;
  for (const tPageText& text : Pages()) {
    auto* page = new QWidget(Notebook);
    page->setObjectName(text.Name);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(10, 8, 10, 0);
    column->setSpacing(3);
    auto* label = new QLabel(QString::fromUtf8(text.Text), page);
    // The page joins the notebook only at the end of the loop, so count() is still 0 for the first
    // page and its label becomes Label1.
    label->setObjectName(QString("Label%1").arg(Notebook->count() + 1));
    label->setWordWrap(true);
    if (text.Red) {
      QPalette red = label->palette();
      red.setColor(QPalette::WindowText, StoredColor(clRed));
      label->setPalette(red);
    }
    column->addWidget(label);
    column->addSpacing(4);
    for (const tChoice& choice : text.Choices) {
      auto* button = new QRadioButton(QString::fromUtf8(choice.Text), page);
      // The number runs on across pages: the first page takes RadioButton1 to RadioButton4, the
      // second starts at RadioButton5.
      button->setObjectName(QString("RadioButton%1").arg(++number));
      button->setProperty("Tag", choice.Tag);
      // setChecked emits no clicked signal, so the initial choice does not reach Result from here;
      // AskChoice presets it.
      button->setChecked(choice.Checked);
      connect(button, &QRadioButton::clicked, this,
              PersonAction([this, button] { RadioButton2Click(*button); }));
      column->addWidget(button);
    }
    column->addStretch(1);
    Notebook->addWidget(page);
  }
  bt = new QPushButton("OK", this);
  bt->setObjectName("bt");
  bt->setFixedWidth(75);
  bt->setDefault(true);
  connect(bt, &QPushButton::clicked, this, PersonAction([this] { btClick(); }));
  layout->addWidget(bt, 0, Qt::AlignHCenter);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - QPoint(ClientWidth / 2, ClientHeight / 2));
  new TLanguager(this, "ZentavelQuery", {});
}

std::vector<QRadioButton*> TZentavelQuery::Choices(int page) const {
  // The buttons are direct children of the page, found in the order the constructor made them.
  const QList<QRadioButton*> buttons =
      Notebook->widget(page)->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
  return {buttons.begin(), buttons.end()};
}

int TZentavelQuery::Tag(const QRadioButton& button) {
  return button.property("Tag").toInt();
}

void TZentavelQuery::RadioButton2Click(const QRadioButton& button) {
  Result = Tag(button);
}

void TZentavelQuery::btClick() {
  done(mrOk);
}

// The window asks for no buttons on its border; a window manager that draws them all the same gets
// none of its own answers: OK alone ends the question, and a minimised one comes straight back.
void TZentavelQuery::closeEvent(QCloseEvent* event) {
  event->ignore();
}

void TZentavelQuery::changeEvent(QEvent* event) {
  tZenForm::changeEvent(event);
  // The zero timer restores the window once control is back in the event loop, not inside this
  // event; with the form as its context, the call is dropped if the form goes first.
  if (event->type() == QEvent::WindowStateChange && isMinimized())
    QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~Qt::WindowMinimized); });
}

std::int32_t AskChoice(int page, std::string_view caption) {
  TZentavelQuery form;
  // Declared after the form and so destroyed before it: the pointer is cleared on every way out,
  // an exception included, and never outlives the form.
  struct tOpen {
    explicit tOpen(TZentavelQuery& query) { TheOpenQuery = &query; }
    ~tOpen() { TheOpenQuery = nullptr; }
  } open(form);
  if (const QWidget* main = MainForm()) {
    const QRect frame = main->frameGeometry();
    // For a main window 900 high with its top at 30, the 169 high form lands at 600 + 30 - 84 =
    // 546.
    form.move(frame.left() + frame.width() / 2 - form.width() / 2,
              frame.height() * 2 / 3 + frame.top() - form.height() / 2);
  }
  // Without a caption of its own the title is a blank: an empty one shows the program's name.
  form.setWindowTitle(caption.empty()
                          ? QString(" ")
                          : QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  form.Notebook->setCurrentIndex(page);
  // The tag of the button checked at the start: 1 on the report page, 0 on the others. It is the
  // answer when OK is pressed with no choice clicked.
  form.Result = page == qpReport ? 1 : 0;
  Person().RunModal(form);
  // The button checked when a signal closed the form was never pressed.
  return EndRequested() ? NoChoice : form.Result;
}

TZentavelQuery* OpenQuery() {
  return TheOpenQuery;
}
