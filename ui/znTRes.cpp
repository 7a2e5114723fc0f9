/*
 * Turns the registration form into a results card: the constructor puts result fields and a page
 * of buttons where the address box was, and Fill loads the player's stored particulars and the
 * facts of the game. The control code is computed from the texts the fields show, so it is set
 * after them. Saving writes the same fields out as lines of text, and the buttons that end the
 * dialog tell the caller through its result code whether to replay, accept or cancel.
 */
#include "ui/znTRes.h"

#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "platform/pClock.h"

TZentavelTourResult::TZentavelTourResult() : TZentavelUserReg(tBaseOfForm{}) {
  setObjectName("ZentavelTourResult");
  setWindowTitle(QString::fromUtf8("ЗЕНТАВЕЛЬ: Карточка результатов турнира"));
  AdrNB->hide();
  // The hidden AdrNB still serves as a ruler: the new fields start at its top edge, and the page
  // below takes its left edge and width.
  NextRow = AdrNB->y();
  TourName = AddField("TourName", "Турнир");
  Deals = AddField("Deals", "Сдачи");
  Whist = AddField("Whist", "Висты");
  Mach = AddField("Mach", "Матч - пункты");
  Code = AddField("Code", "Контрольный код");
  Comment = AddField("Comment", "Замечания: ");
  // Line edits become read-only; fields of other kinds have no such state and are disabled.
  // Comment alone stays open to the player, and ControlText leaves it out, so a remark doesn't
  // upset the code.
  for (auto [label, field] : Fields) {
    if (auto* edit = qobject_cast<QLineEdit*>(field); edit && edit != Comment)
      edit->setReadOnly(true);
    else if (field != Comment)
      field->setEnabled(false);
  }
  ResultPage = new QWidget(this);
  ResultPage->setObjectName("ResultPage");
  ResultPage->setGeometry(AdrNB->x(), NextRow + 8, AdrNB->width(), 112);
  // The 100 pixels kept free hold the button column: a gap of 12 and a width of 86. Four buttons
  // at steps of 28 end at 3 * 28 + 25 = 109, within the page's height of 112.
  const int textWidth = AdrNB->width() - 100;
  auto text = [&](const char* caption, QRect at) {
    auto* label = new QLabel(QString::fromUtf8(caption), ResultPage);
    label->setWordWrap(true);
    label->setGeometry(at);
    AddressTexts.push_back(label);
    return label;
  };
  text("Распечатайте и вышлите карточку по адресу:", {0, 0, textWidth, 20});
  ResultMailA = text(MailA->text().toUtf8().constData(), {12, 22, textWidth, 18});
  text("или сохраните ее в файле и перешлите по EMail по адресу:", {0, 46, textWidth, 30});
  ResultEMailA = text(EMailA->text().toUtf8().constData(), {12, 76, textWidth, 18});
  for (QLabel* address : {ResultMailA, ResultEMailA})
    address->setStyleSheet("color: navy; font-weight: bold");
  auto button = [&](const char* name, const char* caption, int row) {
    auto* result = new QPushButton(QString::fromUtf8(caption), ResultPage);
    result->setObjectName(name);
    result->setGeometry(textWidth + 12, row * 28, 86, 25);
    return result;
  };
  btPrint = button("btPrint", "Печать", 0);
  btSave = button("btSave", "Сохранить", 1);
  BitBtn3 = button("BitBtn3", "Переиграть", 2);
  btExit = button("btExit", "Выход", 3);
  connect(btPrint, &QPushButton::clicked, this, PersonAction([this] { PrintClick(); }));
  connect(btSave, &QPushButton::clicked, this, PersonAction([this] { bSaveClick(); }));
  connect(BitBtn3, &QPushButton::clicked, this, PersonAction([this] { BitBtn3Click(); }));
  connect(btExit, &QPushButton::clicked, this, PersonAction([this] { btExitClick(); }));
  setFixedSize(width(), ResultPage->geometry().bottom() + 12);
  Translate("ZentavelTourResult");
}

void TZentavelTourResult::Fill(const tTourResultFacts& facts) {
  GameOver = facts.GameOver;
  btPrint->setEnabled(GameOver);
  btSave->setEnabled(GameOver);
  // The name and the date loaded here are part of the control text, so this has to come before the
  // code is computed.
  LoadFields(facts.AccountKey + "\\Reg_Info");
  TourName->setText(QString::fromStdString(facts.TourName));
  // A finished game reports its full limit whatever the deal counter says: with a limit of 20 the
  // card shows 12/20 after twelve deals and 20/20 at the end.
  const int played = GameOver ? facts.GameLimit : facts.DealCount;
  Deals->setText(QString::fromStdString(std::to_string(played) + "/" + std::to_string(facts.GameLimit)));
  Whist->setText(QString::number(facts.Whist));
  Mach->setText(QString::number(facts.MatchPoints));
  Code->setText(QString::number(TextCheckCode(ControlText(), static_cast<std::int32_t>(facts.CheckKey))));
  SaveName = facts.LogFileName + ".TXT";
}

// Joins the shown texts as tournament|three names|date|deals|whists|match points, for example "T|A
// B C|1970|20/20|15|3". A change of order, separator or number format changes the code for the
// same result.
std::string TZentavelTourResult::ControlText() const {
  auto text = [](const QLineEdit* edit) { return edit->text().toStdString(); };
  return text(TourName) + "|" + text(Name0) + " " + text(Name1) + " " + text(Name2) + "|" + text(Date) + "|" +
         text(Deals) + "|" + text(Whist) + "|" + text(Mach);
}

void TZentavelTourResult::ShowInstructions(bool hidden) {
  AdrNB->hide();
  for (QLabel* label : AddressTexts) label->setVisible(!hidden);
}

void TZentavelTourResult::PrintClick() {
  PrintForm();
}

void TZentavelTourResult::bSaveClick() {
  auto text = [](const QLineEdit* edit) { return edit->text().toStdString(); };
  // The date line is the moment of saving, not that of the game, and it is no part of the control
  // text.
  const std::vector<std::string> lines{
      FieldLine(TourName),
      FieldLine("Дата и время", DateTimeText(Clock().Now())),
      "",
      FieldLine("Претендент", text(Name0) + " " + text(Name1) + " " + text(Name2)),
      FieldLine("Год рождения", text(Date)),
      FieldLine(Country),
      FieldLine(Town),
      FieldLine(Phone),
      FieldLine(EMail),
      FieldLine("Адрес", text(Post)),
      FieldLine(Deals),
      FieldLine(Whist),
      FieldLine(Mach),
      FieldLine(Code),
      FieldLine(Comment),
      "",
      "",
      ResultEMailA->text().toStdString(),
  };
  std::string path;
  // SaveLines hands back the path it used; when it fails no confirmation appears.
  if (SaveLines(SaveName, lines, path)) ShowInfo({"Карточка сохранена в файле|%", path});
}

void TZentavelTourResult::BitBtn3Click() {
  if (AskYesNo({"Вы действительно хотите переиграть турнир"})) done(mrRetry);
}

void TZentavelTourResult::btExitClick() {
  // Leaving before the game is over counts as a cancel, so the caller can tell an unfinished card
  // from an accepted one.
  done(GameOver ? mrOk : mrCancel);
}
