#include "ui/znPass.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>
#include <cstdlib>
#include <map>

#include "../accounts/account_fixture.h"
#include "main_window_driver.h"
#include "qt_app.h"
#include "scripted_person.h"
#include "ui/mQuery.h"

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

// The program's own windows and boxes, as the person meets them, with a key held down on them.
class HeldKeys : public AccountStore {
 protected:
  void SetUp() override {
    EnsureApplication();
    AccountStore::SetUp();
    CheckPlayerPassword(nullptr);
    UiHooks().MessageBox = [this](const std::string& text, int flags) {
      Shown.push_back(text);
      return Person().MessageBox(text, flags);  // a real box
    };
  }

  // Where the window system's key goes: the open menu, else the modal window open (the window
  // system gives it the keyboard) or the active one, to its control with the focus.
  static QWidget* KeyTarget() {
    if (QWidget* menu = QApplication::activePopupWidget()) return menu;
    QWidget* window = QApplication::activeModalWidget();
    if (!window) window = QApplication::activeWindow();
    if (!window) return QApplication::focusWidget();
    return window->focusWidget() ? window->focusWidget() : window;
  }
  static void Send(QEvent::Type type, int key, bool repeat, quint64 time) {
    QWidget* target = KeyTarget();
    if (!target) return;
    QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Return ? "\r" : "", repeat);
    event.setTimestamp(time);
    QApplication::sendEvent(target, &event);
  }
  // The key pressed and held: its first press now, then a repeat every 10 ms, each to wherever
  // the key goes then, and at last its release; the person's steps run after the repeats of their
  // numbers, and then() after the release. The window system repeats a key as a release and a
  // press at one time, which Qt marks as a repeat only now and then: every other pair here.
  // Returns once the first press has been answered.
  void Hold(int key, int repeats, std::map<int, std::function<void()>> steps, std::function<void()> then) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    const quint64 start = ++Presses * 100000;
    QObject::connect(timer, &QTimer::timeout, [=, count = 0]() mutable {
      if (count == repeats) {
        timer->stop();
        timer->deleteLater();
        Send(QEvent::KeyRelease, key, false, start + 40 * count + 20);
        if (then) then();
        return;
      }
      ++count;
      const bool marked = count % 2 == 0;
      Send(QEvent::KeyRelease, key, marked, start + 40 * count);
      Send(QEvent::KeyPress, key, marked, start + 40 * count);
      if (const auto step = steps.find(count); step != steps.end()) step->second();
    });
    timer->start();
    Send(QEvent::KeyPress, key, false, start);
  }
  // The box open now, pressed by the mouse on the button of that answer.
  static void AnswerBox(QMessageBox::StandardButton answer) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->button(answer), nullptr);
    Click(*box->button(answer));
  }

  tApplication App;
  tHeldKeyGuard Guard;
  inline static int Presses = 0;
};

// "Новый игрок", a password and a wrong confirmation, then Enter held: its repeats press nothing
// in the box the first press opened, nor, once the person has pressed its OK, on the first page
// that the box went back to. Nothing is made; both passwords are empty, however long it is held.
TEST_F(HeldKeys, EnterHeldAfterAWrongConfirmationMakesNoAccount) {
  QPointer<TZentavelPassword> form;
  bool boxHeld = false, pageHeld = false, done = false;
  QTimer::singleShot(0, [&] {
    form = qobject_cast<TZentavelPassword*>(QApplication::activeModalWidget());
    ASSERT_TRUE(form);
    ::Type(*KeyTarget(), "Глеб");
    form->UPass->setFocus();
    ::Type(*KeyTarget(), "abc");
    ::Key(*KeyTarget(), Qt::Key_Return);
    ASSERT_EQ(KeyTarget(), form->PassWord);
    ::Type(*KeyTarget(), "abd");
    Hold(Qt::Key_Return, 40,
         {{15,
           [&] {
             boxHeld = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
             if (boxHeld) AnswerBox(QMessageBox::Ok);
           }}},
         [&] {
           done = true;
           if (!form) return;
           pageHeld = form->isVisible() && form->NB->currentWidget() == form->tb1 &&
                      form->windowTitle() == "Новый игрок" && form->UPass->text().isEmpty() &&
                      form->PassWord->text().isEmpty() && KeyTarget() == form->UPass;
           Click(*form->btCancel);
         });
  });
  EXPECT_FALSE(NewPlayerDialog());
  EXPECT_TRUE(done);
  EXPECT_TRUE(boxHeld);
  EXPECT_TRUE(pageHeld);
  EXPECT_EQ(Shown, std::vector<std::string>{"Пароль подтвержден неверно"});
  EXPECT_TRUE(AccountList().empty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Enter held on a control whose press opens the next step: the login password, the query, the
// question "Удалить ... ?" asked from the account menu. The repeats press nothing in the window
// the press opened; it waits for the person, who answers it by the mouse.
TEST_F(HeldKeys, EnterHeldOnAControlPressesNothingInTheWindowItOpened) {
  TZenUser& anna = CreateAccount("Анна", "секрет");
  struct tCase {
    const char* name;
    std::function<int()> open;                  // what the control's press runs; its outcome
    std::function<bool(QWidget& window)> held;  // the window the press opened, still asking
    std::function<void(QWidget& window)> answer;
    int outcome;
  };
  const tCase cases[] = {
      {"login", [&] { return int(CheckPlayerPassword(&anna)); },
       [](QWidget& window) {
         auto* form = qobject_cast<TZentavelPassword*>(&window);
         return form && form->windowTitle() == "Введите пароль" && form->PassWord->text().isEmpty();
       },
       [](QWidget& window) {
         auto& form = static_cast<TZentavelPassword&>(window);
         form.PassWord->setText("секрет");
         Click(*form.btOK);
       },
       1},
      {"query", [] { return AskChoice(qpExit, "Выход из программы"); },
       [](QWidget& window) { return qobject_cast<TZentavelQuery*>(&window) != nullptr; },
       [](QWidget& window) {
         auto& query = static_cast<TZentavelQuery&>(window);
         query.Choices(qpExit)[2]->click();  // "Продолжить"
         Click(*query.bt);
       },
       2},
      {"remove",
       [] {
         return int(AskYesNo({"Удалить %", "Анна"}));
       },
       [](QWidget& window) {
         auto* box = qobject_cast<QMessageBox*>(&window);
         return box && box->text() == "Удалить Анна ?";
       },
       [](QWidget&) { AnswerBox(QMessageBox::No); }, 0},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.name);
    CheckPlayerPassword(nullptr);
    Shown.clear();
    // The title face: its focused button, or for the account's commands its menu, takes Enter.
    tZenForm title;
    QPushButton button("Начать игру", &title);
    QMenu menu(&title);
    const bool byMenu = std::string(c.name) == "remove";
    int outcome = -1;
    bool held = false, done = false;
    QObject::connect(&button, &QPushButton::clicked, [&] { outcome = c.open(); });
    menu.addAction("Удалить", [&] { outcome = c.open(); });
    title.show();
    title.activateWindow();
    button.setFocus();
    if (byMenu) {
      menu.popup(title.mapToGlobal(QPoint(10, 10)));
      menu.setActiveAction(menu.actions()[0]);
    }
    QApplication::processEvents();
    ASSERT_EQ(KeyTarget(), byMenu ? static_cast<QWidget*>(&menu) : &button);
    QTimer::singleShot(0, [&] {
      Hold(Qt::Key_Return, 30, {}, [&] {
        done = true;
        QWidget* window = QApplication::activeModalWidget();
        held = window && c.held(*window);
        if (held) c.answer(*window);
      });
    });
    ASSERT_TRUE(PumpUntil([&] { return done && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(held);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(Shown, byMenu ? std::vector<std::string>{"Удалить Анна ?"} : std::vector<std::string>{});
  }
}

}  // namespace
