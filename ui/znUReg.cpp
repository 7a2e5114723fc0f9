/*
 * Builds the form for a player's particulars, keeps the answers in the program's registry and
 * gives them out on paper or as a text file. The constructor fills Fields with pairs of caption
 * and input; loading, storing and the text file walk that list, while printing walks the form's
 * visible child widgets. Edits to the surname, first name, country, town or date rerun
 * CardComplete, which switches the print, save and start buttons. Printing and saving close the
 * card with mrOk on success; an error raised on the way leaves it open. A form built on this one
 * makes its own texts first and then calls Translate itself.
 */
#include "ui/znUReg.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <charconv>
#include <memory>

#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "platform/pFiles.h"
#include "ui/Mlangua.h"
#include "ui/znAbout.h"

namespace {

// Form pixels. A row takes 24, of which the input fills 21, and the captions end left of x = 190.
// The form's width follows as 190 + 330 + 8 = 528.
constexpr int RowHeight = 24, EditLeft = 190, EditWidth = 330, FieldTop = 76;

// The whole text must be one decimal number once the outer spaces are gone: " 07 " gives 7, while
// "7a", "+7", an empty text and a number too big for int give 0. Callers therefore cannot tell a
// written 0 from a bad text.
int IntOrZero(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string Trimmed(const QString& text) {
  return text.trimmed().toStdString();
}

// The parent owns the label, so a caller may drop the pointer. Wrapping is on here because the
// instructions run over several lines; AddField turns it off for its captions.
QLabel* Text(QWidget* parent, const char* text, QRect at) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setWordWrap(true);
  label->setGeometry(at);
  return label;
}

}  // namespace

namespace {

// Made at the first call and not at program start, since a QPrinter needs the application object.
// The pointer is handed out by reference so that RenewCardPrinter can replace the printer behind
// it.
std::unique_ptr<QPrinter>& CardPrinterHeld() {
  static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>();
  return printer;
}

// A printer whose start failed stays busy for good: a fresh one with the same destination takes its
// place, so that a print tried again once the printer is there can start.
void RenewCardPrinter() {
  // Format, printer name and file name are what is carried over; other settings, such as
  // orientation or copies, start again from their defaults.
  std::unique_ptr<QPrinter>& held = CardPrinterHeld();
  auto fresh = std::make_unique<QPrinter>();
  fresh->setOutputFormat(held->outputFormat());
  if (held->outputFormat() == QPrinter::NativeFormat) fresh->setPrinterName(held->printerName());
  fresh->setOutputFileName(held->outputFileName());
  // This destroys the old printer, so a reference taken earlier from CardPrinter() dangles from
  // here on.
  held = std::move(fresh);
}

}  // namespace

// Take the reference anew for each print and don't store it: a failed start replaces the object it
// refers to.
QPrinter& CardPrinter() {
  return *CardPrinterHeld();
}

TZentavelUserReg::TZentavelUserReg() : TZentavelUserReg(tBaseOfForm{}) {
  Translate("ZentavelUserReg");
}

TZentavelUserReg::TZentavelUserReg(tBaseOfForm) : NextRow(FieldTop) {
  setObjectName("ZentavelUserReg");
  setWindowTitle(QString::fromUtf8("ЗЕНТАВЕЛЬ: Регистрационная карточка"));
  SetWindowKind(*this, bkDialog);
  Logo = new QLabel(this);
  QImage logo;
  if (LoadPicture(DecorModule(), logo, "LABEL_TRADEMARK", false)) {
    Logo->setPixmap(QPixmap::fromImage(logo).scaledToHeight(36, Qt::SmoothTransformation));
    Logo->setGeometry(8, 8, Logo->pixmap().width(), 36);
  }
  Label1 = new QLabel(QString::fromUtf8("Регистрационная карточка пользователя программы"), this);
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label1->setGeometry(8, 48, EditLeft + EditWidth - 8, 20);
  // The object names given here are also the value names under which LoadFields and SaveCard keep
  // the answers, so renaming a field cuts it off from what is already stored.
  Name0 = AddField("Name0", "Фамилия");
  Name1 = AddField("Name1", "Имя");
  Name2 = AddField("Name2", "Отчество");
  Date = AddField("Date", "Дата рождения (дд.мм.гггг)");
  Country = AddField("Country", "Страна");
  Town = AddField("Town", "Город");
  Phone = AddField("Phone", "Телефон");
  EMail = AddField("EMail", "EMail");
  Post = AddField("Post", "Почтовый адрес");
  Game = AddField("Game", "Любимая игра");
  Partner = new QComboBox(this);
  Partner->setObjectName("Partner");
  // The registry holds the index of the choice, not its text, so reordering these entries changes
  // the meaning of stored cards.
  Partner->addItems({QString::fromUtf8("компьютер"), QString::fromUtf8("человек")});
  auto* partnerLabel = Text(this, "Любимый партнер", {8, NextRow + 2, EditLeft - 16, 18});
  partnerLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Partner->setGeometry(EditLeft, NextRow, 160, 21);
  Fields.emplace_back(partnerLabel, Partner);
  NextRow += RowHeight + 8;
  // These are the five edits that CardComplete reads. One that it reads but that is not connected
  // here would leave the buttons in a stale state while the person types.
  for (QLineEdit* edit : {Name0, Name1, Country, Town, Date})
    connect(edit, &QLineEdit::textChanged, this, PersonAction([this] { Name0Change(); }));

  AdrNB = new QStackedWidget(this);
  AdrNB->setObjectName("AdrNB");
  AdrNB->setGeometry(8, NextRow, EditLeft + EditWidth - 8, 112);
  auto* card = new QWidget(AdrNB);
  // The first page added to a QStackedWidget is the current one, so the card opens with the print
  // and save page; the page with the start and cancel buttons shows once AdrNB's index is changed.
  AdrNB->addWidget(card);
  const int textWidth = EditLeft + EditWidth - 8 - 100;
  Text(card, "Заполните регистрационную карточку, распечатайте и вышлите по адресу:", {0, 0, textWidth, 30});
  MailA = Text(card, "123100, Москва, а/я 17, Клуб «Зентавель»", {12, 30, textWidth, 18});
  MailA->setObjectName("MailA");
  Text(card, "или сохраните ее в файле и перешлите по EMail по адресу:", {0, 52, textWidth, 30});
  EMailA = Text(card, "cards@zentavel.example", {12, 82, textWidth, 18});
  EMailA->setObjectName("EMailA");
  for (QLabel* address : {MailA, EMailA}) address->setStyleSheet("color: navy; font-weight: bold");
  bPrint = new QPushButton(QString::fromUtf8("Печать"), card);
  bPrint->setObjectName("bPrint");
  bPrint->setGeometry(textWidth + 12, 14, 86, 25);
  bSave = new QPushButton(QString::fromUtf8("Сохранить"), card);
  bSave->setObjectName("bSave");
  bSave->setGeometry(textWidth + 12, 62, 86, 25);
  auto* check = new QWidget(AdrNB);
  AdrNB->addWidget(check);
  Text(check,
       "Пожалуйста, проверьте правильность заполнения Вашей регистрационной карточки. Если там есть "
       "какие-то ошибки, исправьте их.",
       {0, 0, textWidth, 48});
  Text(check, "Только правильно заполненная карточка позволит Вам получить приз за победу в турнире!",
       {0, 52, textWidth, 48});
  bTour = new QPushButton(QString::fromUtf8("Старт"), check);
  bTour->setObjectName("bTour");
  bTour->setGeometry(textWidth + 12, 14, 86, 25);
  bCancel = new QPushButton(QString::fromUtf8("Отмена"), check);
  bCancel->setObjectName("bCancel");
  bCancel->setGeometry(textWidth + 12, 62, 86, 25);
  // Called through lambdas on this, so an override of the virtual PrintClick or bSaveClick in a
  // form built on this one is what runs.
  connect(bPrint, &QPushButton::clicked, this, PersonAction([this] { PrintClick(); }));
  connect(bSave, &QPushButton::clicked, this, PersonAction([this] { bSaveClick(); }));
  connect(bTour, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(bCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
  setFixedSize(EditLeft + EditWidth + 8, NextRow + 120);
  // No signal has come from the empty fields yet, so the buttons are set by hand. It must follow
  // their creation, as Name0Change reaches for three of them.
  Name0Change();
}

void TZentavelUserReg::Translate(const char* page) {
  Languager = new TLanguager(this, page, {});
  // A language switch writes Label1's native text back, without the version LoadCard added.
  Languager->OnChangeLanguage = [this](TLanguager&) {
    if (VersionShown) AppendVersion();
  };
}

// Adds to whatever Label1 shows at the moment, so the label must hold its plain text when this
// runs. Without a translating component the Russian words are used as they stand.
void TZentavelUserReg::AppendVersion() {
  Label1->setText(
      Label1->text() +
      QString::fromStdString(Languager ? Languager->Translate(" [версия ") : std::string(" [версия ")) +
      QString::fromUtf8(ProgramVersion.data(), ProgramVersion.size()) + "]       ");
}

// Places the pair at NextRow and moves that down by 24, so the order of calls is the order on the
// form. The pair also joins Fields, which is what gets it loaded, stored and written to the text
// file.
QLineEdit* TZentavelUserReg::AddField(const char* name, const char* caption) {
  auto* label = Text(this, caption, {8, NextRow + 2, EditLeft - 16, 18});
  label->setWordWrap(false);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* edit = new QLineEdit(this);
  edit->setObjectName(name);
  edit->setGeometry(EditLeft, NextRow, EditWidth, 21);
  Fields.emplace_back(label, edit);
  NextRow += RowHeight;
  return edit;
}

// Inputs that are neither a line edit nor a combo box are passed over. For the combo box, text
// that is not a number selects entry 0.
void TZentavelUserReg::LoadFields(const std::string& key) {
  tCipherReg& reg = CipherReg();
  for (auto [label, field] : Fields) {
    const std::string name = field->objectName().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
      edit->setText(QString::fromStdString(reg.ReadText(key, name, "")));
    else if (auto* list = qobject_cast<QComboBox*>(field))
      list->setCurrentIndex(IntOrZero(reg.ReadText(key, name, "")));
  }
}

void TZentavelUserReg::LoadCard(const std::string& key) {
  LoadFields(key);
  // Setting a text equal to the old one emits no textChanged, so the buttons are brought up to
  // date here whatever was loaded.
  Name0Change();
  AppendVersion();
  VersionShown = true;
}

// Writes line edits trimmed and the combo box as its index. A blank edit writes nothing, so a
// value already under the key stays, and a combo box without a choice (index -1) is skipped.
void TZentavelUserReg::SaveCard(const std::string& key) {
  tCipherReg& reg = CipherReg();
  for (auto [label, field] : Fields) {
    const std::string name = field->objectName().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
      if (const std::string text = Trimmed(edit->text()); !text.empty()) reg.WriteText(key, name, text);
    } else if (auto* list = qobject_cast<QComboBox*>(field); list && list->currentIndex() >= 0) {
      reg.WriteText(key, name, std::to_string(list->currentIndex()));
    }
  }
}

// The three cuts must run in this order, as each takes the next part off the same string:
// "05.11.1970" gives 5, 11 and 1970. A missing or non-numeric part becomes 0 and fails its range.
// The patronymic and the contact fields are not required.
bool TZentavelUserReg::CardComplete() const {
  std::string date = Date->text().toStdString();
  const int day = IntOrZero(CutToken(date, "."));
  const int month = IntOrZero(CutToken(date, "."));
  const int year = IntOrZero(CutToken(date, "."));
  const bool named = !Name0->text().isEmpty() && !Name1->text().isEmpty() && !Country->text().isEmpty() &&
                     !Town->text().isEmpty();
  return named && day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= 1 && year <= 1999;
}

// The cancel button is left out, so an incomplete card can still be dismissed.
void TZentavelUserReg::Name0Change() {
  const bool complete = CardComplete();
  for (QPushButton* button : {bPrint, bSave, bTour}) button->setEnabled(complete);
}

void TZentavelUserReg::ShowInstructions(bool hidden) {
  AdrNB->setVisible(!hidden);
}

// Draws the form as a scaled picture of its controls. Positions come from the widgets' geometry,
// so a change of the layout on screen changes the printed sheet too.
void TZentavelUserReg::PrintForm() {
  QPrinter& printer = CardPrinter();
  printer.setDocName(windowTitle());
  QPainter painter;
  if (!painter.begin(&printer)) {
    // The local reference printer is dead after this call; the error raised next leaves the method
    // before it could be used again.
    RenewCardPrinter();
    RaiseMessage({"Печать невозможна"});
  }
  // Hidden while the form is printed, and shown again however the printing ends.
  struct tInstructionsHidden {
    TZentavelUserReg& Card;
    explicit tInstructionsHidden(TZentavelUserReg& card) : Card(card) { Card.ShowInstructions(true); }
    ~tInstructionsHidden() { Card.ShowInstructions(false); }
    tInstructionsHidden(const tInstructionsHidden&) = delete;
    tInstructionsHidden& operator=(const tInstructionsHidden&) = delete;
  } hidden(*this);
  const QRect page = painter.viewport();
  // The tighter of the two directions decides, and a quarter is left free. A page of 4800 by 6800
  // with the form of 528 by 468 gives 0.75 * min(9.09, 14.53), about 6.82.
  const double fit = 0.75 * std::min(double(page.width()) / width(), double(page.height()) / height());
  tZenFont printFont;
  StringToFont(FontSetting(ftPrinting), printFont);
  QFont font = printFont.ToQFont();
  const int formHeight = std::max(1, FontPixelSize(Font.Size));
  const int fontHeight = std::max(1, int(formHeight * fit));
  font.setPixelSize(fontHeight);
  painter.setFont(font);
  painter.setPen(printFont.TextColor());
  // Taken from the rounded font height and not from fit, so that text and boxes grow by the same
  // factor. A form font of 13 pixels at 6.82 gives 88, hence s = 88 / 13, about 6.77, and an edit
  // at x = 190 lands at 1286.
  const double s = double(fontHeight) / formHeight;
  const int offset = 4 * fontHeight;
  int lowest = 0;
  auto scaled = [&](const QWidget& control) {
    const QRect at(control.mapTo(this, QPoint(0, 0)), control.size());
    return QRect(int(at.left() * s), offset + int(at.top() * s), int(at.width() * s), int(at.height() * s));
  };
  for (QWidget* control : findChildren<QWidget*>()) {
    // Asks whether the control would show if the form did, so the form itself need not be on
    // screen. Hiding AdrNB drops its texts and buttons here.
    if (!control->isVisibleTo(this)) continue;
    QApplication::processEvents();
    const QRect at = scaled(*control);
    // MailA is left out even when visible, because it is printed separately under the lines.
    if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty() && label != MailA) {
      const int flags =
          (label->alignment() & Qt::AlignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
      painter.drawText(at, flags | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
    } else if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)) {
      const QString text = qobject_cast<QLineEdit*>(control)
                               ? static_cast<QLineEdit*>(control)->text()
                               : static_cast<QComboBox*>(control)->currentText();
      painter.drawText(
          QRect(int((control->mapTo(this, QPoint(0, 0)).x() + 8) * s), at.top(), at.width(), at.height()),
          Qt::AlignLeft | Qt::AlignVCenter, text);
      painter.drawRect(at);
    } else {
      // The logo, the buttons and the containers are not drawn and must not move lowest, or the
      // closing lines would slip down.
      continue;
    }
    lowest = std::max(lowest, at.bottom());
  }
  const int lines = lowest + 4 * fontHeight;
  painter.drawLine(0, lines, page.width(), lines);
  painter.drawLine(0, lines + 8, page.width(), lines + 8);
  painter.drawText(QRect(0, lines + 16, page.width(), 2 * fontHeight), Qt::AlignLeft | Qt::AlignTop,
                   MailA->text());
  painter.end();
}

// A printer that cannot start raises out of PrintForm, so the card then stays open for another
// try.
void TZentavelUserReg::PrintClick() {
  PrintForm();
  done(mrOk);
}

// Takes a caption in the program's own language and translates it, through the form's component if
// there is one and otherwise through the general TranslateText.
std::string TZentavelUserReg::FieldLine(const char* label, const std::string& value) const {
  return (Languager ? Languager->Translate(label) : TranslateText(label)) + " : " + value;
}

// Uses the caption as it stands on the form, already translated. An edit that is not in Fields
// gives an empty string.
std::string TZentavelUserReg::FieldLine(const QLineEdit* edit) const {
  for (auto [label, field] : Fields)
    if (field == edit) return label->text().toStdString() + " : " + edit->text().toStdString();
  return {};
}

// The path is set once a file is chosen and left alone on cancel. A failed write raises an error,
// so true means that the file was written.
bool TZentavelUserReg::SaveLines(const std::string& proposed, const std::vector<std::string>& lines,
                                 std::string& path) {
  tFileChoice choice{Languager ? Languager->Translate("Сохранить") : TranslateText("Сохранить"),
                     "Текстовые файлы|*.txt", "TXT", "", proposed};
  if (!Person().ChooseFile(fcSave, choice)) return false;
  path = choice.FileName;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  ShowInstructions(true);
  const bool written = WriteFileAtomic(path, text, true);  // the person's particulars: theirs alone
  // Shown again before the result is tested, since the error below would leave the method with the
  // instructions still hidden.
  ShowInstructions(false);
  if (!written) RaiseMessage({"Не удалось записать файл %", path});
  return true;
}

// Writes the title, a blank line, a line for each pair in Fields, two blank lines and the EMail
// address. The captions are read from the form, so the file is in the language shown.
void TZentavelUserReg::bSaveClick() {
  std::vector<std::string> lines{Label1->text().toStdString(), ""};
  for (auto [label, field] : Fields) {
    // Relies on Fields holding nothing but line edits and combo boxes; another kind of input would
    // be cast wrongly here. The combo box gives its words, unlike the index that SaveCard stores.
    const QString value = qobject_cast<QLineEdit*>(field) ? static_cast<QLineEdit*>(field)->text()
                                                          : static_cast<QComboBox*>(field)->currentText();
    lines.push_back(label->text().toStdString() + " : " + value.toStdString());
  }
  lines.insert(lines.end(), {"", "", EMailA->text().toStdString()});
  std::string path;
  if (SaveLines("", lines, path)) done(mrOk);
}
