#pragma once
// The password dialog: the password of an account before it is used or changed, a new player with a
// name and a password typed twice, and a change of password.
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "ui/znUtils.h"

class TZenUser;

class TZentavelPassword : public tZenForm {
  Q_OBJECT
 public:
  TZentavelPassword();

  QStackedWidget* NB;
  QWidget *tb0, *tb1, *tb2;
  QLineEdit *PassWord, *UName, *UPass, *NewPass, *NewPassC;
  QPushButton *btOK, *btCancel;
  int Mode = 0;  // 1 while a new player is entered
  // What a title bar takes beside its text: the window's icon, its buttons and their gaps.
  static constexpr int TitleBarRoom = 110;
  static int TitleWidth(const QString& title);

  void ShowPage(QWidget* page, const char* caption);
  void UNameChange();
  void NewPassChange();
  void btOKClick();

 protected:
  void showEvent(QShowEvent* event) override;
};

// True when the account may be used: it has no password, its password was accepted before in this
// run, or the person types it now. No account forgets the accepted one.
bool CheckPlayerPassword(TZenUser* account);
// Creates the account the person enters; false when cancelled.
bool NewPlayerDialog();
void ChangePasswordDialog(TZenUser* account);
