#include "ui/znPass.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <cstdlib>

#include "../accounts/account_fixture.h"
#include "main_window_driver.h"
#include "qt_app.h"
#include "scripted_person.h"

namespace {

class PasswordDialogs : public AccountStore {
 protected:
  void SetUp() override {
    EnsureApplication();
    AccountStore::SetUp();
    CheckPlayerPassword(nullptr);  // forgets the password accepted by an earlier test
  }

  // Each modal form gets the next step of the script; a step fills edits and clicks.
  void Script(std::vector<std::function<void(TZentavelPassword&)>> steps) {
    Steps = std::move(steps);
    Person.OnModal = [this](QDialog& dialog) {
      auto& form = static_cast<TZentavelPassword&>(dialog);
      Captions.push_back(form.windowTitle().toStdString());
      if (Steps.empty()) return int(mrCancel);
      auto step = Steps.front();
      Steps.erase(Steps.begin());
      step(form);
      return form.result();
    };
  }
  static std::function<void(TZentavelPassword&)> Type(std::string password) {
    return [password](TZentavelPassword& form) {
      form.PassWord->setText(QString::fromStdString(password));
      form.btOK->click();
    };
  }

  tScriptedPerson Person;
  tPersonInstaller Installed{Person};
  std::vector<std::function<void(TZentavelPassword&)>> Steps;
  std::vector<std::string> Captions;
};

TEST_F(PasswordDialogs, AnAcceptedPasswordIsNotAskedAgainForThatAccountOnly) {
  TZenUser& anna = CreateAccount("Анна", "секрет");
  TZenUser& boris = CreateAccount("Борис", "Ключ");
  TZenUser& open = CreateAccount("Вера", "");
  Script({Type("секрет"), Type("ключ"), Type("Ключ")});
  EXPECT_TRUE(CheckPlayerPassword(&open));
  EXPECT_TRUE(Captions.empty());
  EXPECT_TRUE(CheckPlayerPassword(&anna));
  EXPECT_TRUE(CheckPlayerPassword(&anna));
  EXPECT_EQ(Captions, std::vector<std::string>{"Введите пароль"});
  EXPECT_FALSE(CheckPlayerPassword(&boris));  // the case of a letter counts
  EXPECT_EQ(Shown, std::vector<std::string>{"Неверный пароль"});
  EXPECT_TRUE(CheckPlayerPassword(&boris));
  EXPECT_FALSE(CheckPlayerPassword(&anna));  // asked again, and cancelled
  EXPECT_EQ(Captions.size(), 4u);
  EXPECT_FALSE(CheckPlayerPassword(nullptr));
  Script({});
  EXPECT_FALSE(CheckPlayerPassword(&boris));  // forgotten, and cancelled
}

// Each way of answering: Enter in the edit that has the focus, or a click on OK. A wrong
// confirmation goes back to the name page with both passwords emptied and the focus in the first;
// Enter answers once, so the next confirmation is asked again and checked against the new password.
TEST_F(PasswordDialogs, ANewPlayerTypesThePasswordTwiceByEnterOrByMouse) {
  for (const bool byEnter : {true, false}) {
    SCOPED_TRACE(byEnter ? "Enter" : "mouse");
    AccountList().clear();
    Shown.clear();
    const QString name = byEnter ? "Глеб" : "Дина";
    Script({[&](TZentavelPassword& form) {
      form.show();
      auto ok = [&](QLineEdit* edit) {
        if (byEnter)
          Key(*edit, Qt::Key_Return);
        else
          Click(*form.btOK);
      };
      EXPECT_FALSE(form.btOK->isEnabled());
      form.UName->setFocus();
      ::Type(*form.UName, name);
      EXPECT_TRUE(form.btOK->isEnabled());
      form.UPass->setFocus();
      ::Type(*form.UPass, "abc");
      ok(form.UPass);
      EXPECT_EQ(form.windowTitle().toStdString(), "Подтвердите пароль");
      EXPECT_EQ(form.NB->currentWidget(), form.tb0);
      EXPECT_EQ(form.focusWidget(), form.PassWord);
      ::Type(*form.PassWord, "abd");
      ok(form.PassWord);
      EXPECT_EQ(Shown, std::vector<std::string>{"Пароль подтвержден неверно"});
      EXPECT_EQ(form.NB->currentWidget(), form.tb1);
      EXPECT_EQ(form.windowTitle().toStdString(), "Новый игрок");
      EXPECT_EQ(form.result(), mrNone);
      EXPECT_TRUE(form.UPass->text().isEmpty());
      EXPECT_TRUE(form.PassWord->text().isEmpty());
      EXPECT_EQ(form.focusWidget(), form.UPass);
      ::Type(*form.UPass, "abc");
      ok(form.UPass);
      ASSERT_EQ(form.NB->currentWidget(), form.tb0);
      ::Type(*form.PassWord, "abc");
      ok(form.PassWord);
      EXPECT_EQ(form.result(), mrOk);
      form.hide();
    }});
    ASSERT_TRUE(NewPlayerDialog());
    EXPECT_EQ(Shown.size(), 1u);
    ASSERT_EQ(AccountList().size(), 1u);
    EXPECT_EQ(AccountList()[0]->RealName, name.toStdString());
    EXPECT_TRUE(AccountList()[0]->CheckPassword("abc"));
  }
}

TEST_F(PasswordDialogs, ANameTakenInAnotherCaseIsRefusedAndAnEmptyPasswordAllowed) {
  CreateAccount("Дарья", "x");
  auto enter = [](const char* name) {
    return [name](TZentavelPassword& form) {
      form.UName->setText(name);
      form.btOK->click();
      form.btOK->click();
    };
  };
  Script({enter("дАРЬЯ"), enter("Ева")});
  try {
    NewPlayerDialog();
    ADD_FAILURE() << "no error";
  } catch (const tMessageError& error) {
    EXPECT_STREQ(error.what(), "Такой игрок уже есть.");
  }
  ASSERT_TRUE(NewPlayerDialog());
  EXPECT_EQ(AccountList().size(), 2u);
  EXPECT_TRUE(AccountList()[1]->CheckPassword(""));
  Script({});
  EXPECT_FALSE(NewPlayerDialog());
}

TEST_F(PasswordDialogs, AChangeNeedsTheOldPasswordAndTwoEqualNewOnes) {
  TZenUser& anna = CreateAccount("Анна", "старый");
  Script({Type("неверный")});
  ChangePasswordDialog(&anna);
  EXPECT_EQ(Shown, std::vector<std::string>{"Неверный пароль"});
  EXPECT_EQ(Captions.size(), 1u);  // refused at the old password: no page for new ones
  EXPECT_TRUE(TZenUser(anna.KeyName, true).CheckPassword("старый"));  // the store unchanged
  Script({Type("старый"), [](TZentavelPassword& form) {
            EXPECT_EQ(form.windowTitle().toStdString(), "Изменение пароля");
            form.NewPass->setText("новый");
            form.NewPassC->setText("новы");
            EXPECT_FALSE(form.btOK->isEnabled());
            form.NewPassC->setText("новый");
            EXPECT_TRUE(form.btOK->isEnabled());
            form.btOK->click();
          }});
  ChangePasswordDialog(&anna);
  EXPECT_TRUE(TZenUser(anna.KeyName, true).CheckPassword("новый"));
}

// A stored password whose check word fails, or that holds no hash, opens the account to no password.
TEST_F(PasswordDialogs, ADamagedStoredPasswordRefusesEveryPasswordAndSaysWhy) {
  const std::string path = Path("Users\\User1");
  struct {
    const char* name;
    std::function<void(std::string&)> damage;
  } cases[] = {
      {"one hex digit of the check word", [](std::string& bytes) { bytes[0] ^= 0x01; }},
      {"one hex digit of the data", [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x10; }},
      {"cut short", [](std::string& bytes) { bytes.resize(3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Store().DeleteKey(Path("Users"));
    AccountList().clear();
    CheckPlayerPassword(nullptr);
    Shown.clear();
    Captions.clear();
    CreateAccount("Анна", "секрет");
    std::optional<tRegValue> stored = Store().ReadValue(path, "Password");
    ASSERT_TRUE(stored);
    c.damage(stored->Data);
    Store().WriteValue(path, "Password", *stored);
    TZenUser account("User1", true);
    EXPECT_TRUE(account.PasswordDamaged);
    for (const char* typed : {"", "секрет", "другой"}) EXPECT_FALSE(account.CheckPassword(typed)) << typed;
    Script({Type("секрет")});
    EXPECT_FALSE(CheckPlayerPassword(&account));
    EXPECT_TRUE(Captions.empty());  // no password is asked for: none would open it
    EXPECT_EQ(Shown,
              std::vector<std::string>{"Сохраненный пароль игрока поврежден: войти под этим именем нельзя"});
  }
  // A text that is no hash, and a value of another kind.
  for (const tRegValue& value :
       {tRegValue::Binary(PackCipherValue("not a hash", CipherReg().Key)), tRegValue::String("$argon2id$")}) {
    Store().WriteValue(path, "Password", value);
    const TZenUser account("User1", true);
    EXPECT_TRUE(account.PasswordDamaged);
    EXPECT_FALSE(account.CheckPassword(""));
  }
  // A new password mends it.
  TZenUser account("User1", true);
  account.SetPassword("новый");
  EXPECT_TRUE(TZenUser("User1", true).CheckPassword("новый"));
  EXPECT_FALSE(TZenUser("User1", true).PasswordDamaged);
}

TEST_F(PasswordDialogs, EveryCaptionHasRoomOnTheTitleBarAndTheControlsStayInTheMiddle) {
  TZentavelPassword form;
  for (const auto& [page, caption] :
       {std::pair{form.tb0, "Введите пароль"}, std::pair{form.tb1, "Новый игрок"},
        std::pair{form.tb0, "Подтвердите пароль"}, std::pair{form.tb2, "Изменение пароля"}}) {
    SCOPED_TRACE(caption);
    form.ShowPage(page, caption);
    EXPECT_GE(form.width(),
              TZentavelPassword::TitleWidth(form.windowTitle()) + TZentavelPassword::TitleBarRoom);
    QFont bold = form.font();  // wider than the dialog's own words would need
    bold.setBold(true);
    EXPECT_GE(TZentavelPassword::TitleWidth(form.windowTitle()),
              QFontMetrics(bold).horizontalAdvance(form.windowTitle()));
    EXPECT_GE(form.width(), 241);
    for (const QWidget* control : {static_cast<QWidget*>(form.NB), static_cast<QWidget*>(form.btOK),
                                   static_cast<QWidget*>(form.btCancel)})
      EXPECT_TRUE(form.rect().contains(control->geometry())) << control->objectName().toStdString();
    EXPECT_LE(std::abs(form.NB->x() - (form.width() - form.NB->geometry().right() - 1)), 1);
  }
  // Shown, it grows about its middle.
  form.ShowPage(form.tb1, "Новый игрок");
  form.show();
  QApplication::processEvents();
  const int middle = form.geometry().center().x();
  form.ShowPage(form.tb0, "Подтвердите пароль");
  QApplication::processEvents();
  EXPECT_LE(std::abs(form.geometry().center().x() - middle), 1);
  QDir().mkpath(ZEN_TEST_BINARY_DIR "/pictures");
  form.grab().save(ZEN_TEST_BINARY_DIR "/pictures/password_confirmation.png");
}

}  // namespace
