/*
 * Asks for passwords with one form whose three stacked pages serve login, a new player and a
 * change of password. A caller picks the page with ShowPage, which also sets the title and the
 * width, runs the form modally and reads the edits after mrOk. For a new player btOKClick moves
 * between two pages before it ends the dialog. AcceptedName outlives the forms and holds a single
 * name, so accepting a second account's password makes the first one ask again.
 */
#include "ui/znPass.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "accounts/znUser.h"
#include "engine/mSystem.h"
#include "ui/Mlangua.h"

namespace {

constexpr int DesignedWidth = 241;

// The display name of the account whose password was accepted last in this run.
std::string AcceptedName;

QLineEdit* PasswordEdit(QWidget* page, const char* name, int top) {
  auto* edit = new QLineEdit(page);
  edit->setObjectName(name);
  edit->setEchoMode(QLineEdit::Password);
  edit->setStyleSheet("lineedit-password-character: 35");  // "#" for each character
  edit->setGeometry(8, top, 209, 21);
  return edit;
}

QWidget* Page(QStackedWidget* book, const char* name) {
  auto* page = new QWidget(book);
  page->setObjectName(name);
  book->addWidget(page);
  return page;
}

void Caption(QWidget* page, const char* text, int top) {
  auto* label = new QLabel(QString::fromUtf8(text), page);
  label->setGeometry(8, top, 209, 16);
}

}  // namespace

TZentavelPassword::TZentavelPassword() {
  setObjectName("ZentavelPassword");
  SetWindowKind(*this, bkDialog);
  setFixedSize(DesignedWidth, 142);
  NB = new QStackedWidget(this);
  NB->setObjectName("NB");
  NB->setGeometry(8, 8, 225, 90);
  tb0 = Page(NB, "tb0");
  Caption(tb0, "Пароль", 8);
  PassWord = PasswordEdit(tb0, "PassWord", 28);
  tb1 = Page(NB, "tb1");
  Caption(tb1, "Имя игрока", 0);
  UName = new QLineEdit(tb1);
  UName->setObjectName("UName");
  UName->setGeometry(8, 18, 209, 21);
  UName->setMaxLength(static_cast<int>(RealNameLength));
  Caption(tb1, "Пароль", 44);
  UPass = PasswordEdit(tb1, "UPass", 62);
  tb2 = Page(NB, "tb2");
  Caption(tb2, "Новый пароль", 0);
  NewPass = PasswordEdit(tb2, "NewPass", 18);
  Caption(tb2, "Подтвердите пароль", 44);
  NewPassC = PasswordEdit(tb2, "NewPassC", 62);
  btOK = new QPushButton("OK", this);
  btOK->setObjectName("btOK");
  btOK->setGeometry(40, 108, 75, 25);
  // Enter in an edit clicks the default button, and only that: the edits run no OK of their own,
  // which would answer one Enter twice.
  btOK->setDefault(true);
  btCancel = new QPushButton(QString::fromUtf8("Отмена"), this);
  btCancel->setObjectName("btCancel");
  btCancel->setGeometry(126, 108, 75, 25);
  connect(btOK, &QPushButton::clicked, this, PersonAction([this] { btOKClick(); }));
  connect(btCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(UName, &QLineEdit::textChanged, this, [this] { UNameChange(); });
  connect(NewPass, &QLineEdit::textChanged, this, [this] { NewPassChange(); });
  connect(NewPassC, &QLineEdit::textChanged, this, [this] { NewPassChange(); });
  new TLanguager(this, "ZentavelPassword", {});
}

int TZentavelPassword::TitleWidth(const QString& title) {
  // Title bars write in the desktop's title font, in bold, wider than the dialog's own.
  QFont bold = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(title);
}

void TZentavelPassword::ShowPage(QWidget* page, const char* caption) {
  const QString title = QString::fromStdString(TranslateText(caption));
  setWindowTitle(title);
  NB->setCurrentWidget(page);
  // A window manager elides a title that does not fit beside its icon and buttons: the form grows
  // to hold it whole, its controls kept in the middle.
  const int width = std::max(DesignedWidth, TitleWidth(title) + TitleBarRoom);
  const int shift = (width - DesignedWidth) / 2;
  // Taken before setFixedSize, since it needs the old width. A title of 150 pixels gives a width
  // of 260 and a shift of 9; from 241 the form grows by 19 and moves 9 to the left.
  const int grown = width - this->width();
  setFixedSize(width, height());
  if (isVisible()) move(pos() - QPoint(grown / 2, 0));  // grown or shrunk about its middle
  // Positions start from the designed offsets, not the current ones, so repeated calls do not add
  // up their shifts.
  NB->move(8 + shift, NB->y());
  btOK->move(40 + shift, btOK->y());
  btCancel->move(126 + shift, btCancel->y());
}

void TZentavelPassword::showEvent(QShowEvent* event) {
  tZenForm::showEvent(event);
  QWidget* first = NB->currentWidget() == tb0   ? static_cast<QWidget*>(PassWord)
                   : NB->currentWidget() == tb1 ? static_cast<QWidget*>(UName)
                                                : static_cast<QWidget*>(NewPass);
  first->setFocus();
  // A disabled edit cannot take the focus, so the person hears a beep instead.
  if (!first->isEnabled()) Person().Beep();
}

void TZentavelPassword::UNameChange() {
  btOK->setEnabled(!UName->text().isEmpty());
}

// Two empty edits count as equal, so an empty new password can be confirmed.
void TZentavelPassword::NewPassChange() {
  btOK->setEnabled(NewPass->text() == NewPassC->text());
}

// A new player's OK on tb1 leads to tb0, where the password is typed again; a match ends the
// dialog, a mismatch leads back to tb1. On the other paths the first OK ends it.
void TZentavelPassword::btOKClick() {
  if (NB->currentWidget() == tb1) {
    ShowPage(tb0, "Подтвердите пароль");
    // Set by hand because showEvent runs when the form appears, not when its page changes.
    PassWord->setFocus();
    return;
  }
  // The Mode test matters: at a login UPass is empty, and the comparison would turn down whatever
  // was typed.
  if (NB->currentWidget() == tb0 && Mode == 1 && PassWord->text() != UPass->text()) {
    ShowInfo({"Пароль подтвержден неверно"});
    ShowPage(tb1, "Новый игрок");
    // Both passwords are cleared while the name stays, so the person resumes at the password.
    PassWord->clear();
    UPass->clear();
    UPass->setFocus();
    return;
  }
  done(mrOk);
}

bool CheckPlayerPassword(TZenUser* account) {
  // Passing no account also forgets the accepted name, so the next account with a password is
  // asked for it again.
  if (!account) {
    AcceptedName.clear();
    return false;
  }
  // Tested ahead of the empty password and the remembered name, so neither lets a damaged account
  // through.
  if (account->PasswordDamaged) {
    ShowInfo({"Сохраненный пароль игрока поврежден: войти под этим именем нельзя"});
    return false;
  }
  if (account->CheckPassword("")) return true;
  if (account->RealName == AcceptedName) return true;
  TZentavelPassword form;
  form.ShowPage(form.tb0, "Введите пароль");
  if (Person().RunModal(form) != mrOk) return false;
  if (!account->CheckPassword(form.PassWord->text().toStdString())) {
    ShowInfo({"Неверный пароль"});
    return false;
  }
  AcceptedName = account->RealName;
  return true;
}

bool NewPlayerDialog() {
  TZentavelPassword form;
  form.Mode = 1;
  form.ShowPage(form.tb1, "Новый игрок");
  // The edit starts empty and textChanged has not fired yet, so UNameChange has had no chance to
  // disable the button.
  form.btOK->setEnabled(false);
  if (Person().RunModal(form) != mrOk) return false;
  // Reading UPass alone is enough, because btOKClick ended the dialog after finding PassWord equal
  // to it.
  CreateAccount(form.UName->text().toStdString(), form.UPass->text().toStdString());
  return true;
}

void ChangePasswordDialog(TZenUser* account) {
  // This also stops a null or damaged account, so account can be used below without another test.
  if (!CheckPlayerPassword(account)) return;
  TZentavelPassword form;
  form.ShowPage(form.tb2, "Изменение пароля");
  if (Person().RunModal(form) == mrOk) account->SetPassword(form.NewPass->text().toStdString());
}
