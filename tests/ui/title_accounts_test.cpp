/*
 * Drives the account commands and the account list of the main window and checks the outcome both
 * in the window and in the stored settings. The first test runs a table of cases: a fresh name is
 * logged in, the command's action is triggered, a scripted answer closes the modal form, and the
 * case's own check looks at the account afterwards. The second fills the list beyond its height
 * and compares pictures and row positions before and after scrolling. It then takes its accounts
 * out again.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "accounts/znUser.h"
#include "engine/znCipher.h"
#include "robot_game.h"
#include "ui/mControl.h"
#include "ui/znInput.h"
#include "ui/znPass.h"

namespace {

// The account popup of the title face, as the person uses it: each command asks through the
// program's own boxes, which the scripted person answers.
class TitleAccounts : public tRobotGameTest {};

TEST_F(TitleAccounts, EachCommandAsksThroughTheProgramsBoxesAndChangesTheAccount) {
  struct tSeen {
    std::string Caption, Prompt;
  };
  struct tCase {
    const char* name;
    QAction* TZentavelMain::*item;
    // Left null when the command must open no modal form; the loop then expects a count of 0
    // instead of 1.
    std::function<int(QDialog&, tSeen&)> answer;  // to the modal forms
    std::vector<std::string> asked;               // the message boxes, in order
    std::function<void(const std::string& account, const std::string& key, const tSeen&)> check;
  };
  const tCase cases[] = {
      {"rename",
       &TZentavelMain::itRename,
       [](QDialog& form, tSeen& seen) {
         // A cast to a reference throws std::bad_cast if the command opens some other form, so a
         // wrong form cannot pass unnoticed.
         auto& box = dynamic_cast<TZenInputBox&>(form);
         seen = {box.windowTitle().toStdString(), box.Prompt->text().toStdString()};
         EXPECT_TRUE(box.Edit->text().isEmpty());
         box.Edit->setText(QString::fromUtf8("Переименованный"));
         return int(mrOk);
       },
       {},
       [this](const std::string&, const std::string& key, const tSeen& seen) {
         EXPECT_EQ(seen.Caption, "Изменение имени игрока");
         EXPECT_EQ(seen.Prompt, "Введите новое имя");
         ASSERT_NE(Main.SelectedAccount(), nullptr);
         EXPECT_EQ(Main.SelectedAccount()->RealName, "Переименованный");
         EXPECT_EQ(Main.CurrentUser, "Переименованный");
         // The key was read before the renaming, so this also shows that the account stays under
         // the same key when its name changes.
         EXPECT_EQ(CipherReg().ReadText(key, "Real Name", ""), "Переименованный");
       }},
      {"rename cancelled",
       &TZentavelMain::itRename,
       [](QDialog& form, tSeen&) {
         dynamic_cast<TZenInputBox&>(form).Edit->setText(QString::fromUtf8("Другой"));
         return int(mrCancel);
       },
       {},
       [this](const std::string& account, const std::string& key, const tSeen&) {
         ASSERT_NE(Main.SelectedAccount(), nullptr);
         EXPECT_EQ(Main.SelectedAccount()->RealName, account);
         // Cancelling must leave both the object in memory and the stored name as they were,
         // although the edit field already held another text.
         EXPECT_EQ(CipherReg().ReadText(key, "Real Name", ""), account);
       }},
      {"new password",
       &TZentavelMain::itPassword,
       [](QDialog& form, tSeen&) {
         auto& password = dynamic_cast<TZentavelPassword&>(form);
         EXPECT_EQ(password.NB->currentWidget(), password.tb2);
         password.NewPass->setText(QString::fromUtf8("тайна"));
         password.NewPassC->setText(QString::fromUtf8("тайна"));
         return int(mrOk);
       },
       {},
       [this](const std::string& account, const std::string&, const tSeen&) {
         TZenUser* changed = FindAccountByName(account);
         ASSERT_NE(changed, nullptr);
         EXPECT_TRUE(changed->CheckPassword("тайна"));
         // The empty password is tried too, so an account that accepts anything would fail here.
         EXPECT_FALSE(changed->CheckPassword(""));
       }},
      {"clear the results",
       &TZentavelMain::itClear,
       nullptr,
       {"Очистить результаты ?"},
       [this](const std::string& account, const std::string&, const tSeen&) {
         TZenUser* cleared = FindAccountByName(account);
         // Clearing drops the saved state but has to leave the account itself in place.
         ASSERT_NE(cleared, nullptr);
         EXPECT_FALSE(CipherReg().HasValue(cleared->StatKey(), "State"));
       }},
      {"remove",
       &TZentavelMain::itRemove,
       nullptr,
       {"Удалить Удаляемый ?"},
       [](const std::string& account, const std::string& key, const tSeen&) {
         EXPECT_EQ(FindAccountByName(account), nullptr);
         EXPECT_FALSE(CipherReg().HasKey(key));
       }},
  };
  // Matched to the cases by index, so a new case needs a name at the same position. The last name
  // also stands inside the question expected by "remove".
  const char* names[] = {"Переименуемый", "Передумавший", "Скрытный", "Начинающий", "Удаляемый"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const tCase& c = cases[i];
    SCOPED_TRACE(c.name);
    LogIn(names[i]);
    TZenUser* account = Main.SelectedAccount();
    ASSERT_NE(account, nullptr);
    ASSERT_EQ(account->RealName, names[i]);
    // Copied now because the command may rename or delete the account; the checks below use the
    // key and the name, not the pointer.
    const std::string key = account->AccountKey();
    // Gives "clear the results" something to delete; without it that check would hold even if the
    // command did nothing.
    CipherReg().WriteText(account->StatKey(), "State", "saved pool");
    tSeen seen;
    int forms = 0;
    // Set anew in each round, as the lambda refers to this round's case, counter and captions. It
    // is set after LogIn, so forms opened by logging in are not counted.
    Person.OnModal = [&](QDialog& form) {
      ++forms;
      return c.answer ? c.answer(form, seen) : int(mrCancel);
    };
    Person.Asked.clear();
    (Main.*c.item)->trigger();
    // The trigger returns only after the modal form has been answered, so the counts and texts are
    // complete by now.
    EXPECT_EQ(forms, c.answer ? 1 : 0);
    EXPECT_EQ(Person.Asked, c.asked);
    c.check(names[i], key, seen);
    EXPECT_FALSE(Main.IsGameShown());
  }
}

// More accounts than the list shows: scrolled to its end, the list still has its header row on top,
// drawn as it was before the scroll, and the last account shows below it.
TEST_F(TitleAccounts, TheListKeepsItsHeaderRowInViewWhenItScrolls) {
  // Keys are kept rather than pointers, so that the clean-up can find just these accounts again.
  std::vector<std::string> added;
  for (int n = 1; n <= 15; ++n)
    added.push_back(CreateAccount("Листающий " + std::to_string(n), "").AccountKey());
  Main.FillAccountGrid();
  Main.StartNBP->show();
  TTitleGrid& grid = *Main.PlayerGrid;
  grid.scrollToTop();
  // Lets pending layout and paint events run, so that the sizes and the picture taken next are
  // settled.
  QApplication::processEvents();
  const QRect header(0, 0, grid.viewport()->width(), grid.rowHeight(0));
  // The rectangle is in viewport coordinates, but grab counts from the grid's own corner, hence
  // the shift by the viewport's position.
  const auto grabHeader = [&] { return grid.grab(header.translated(grid.viewport()->pos())).toImage(); };
  const QImage unscrolled = grabHeader();
  EXPECT_EQ(grid.Cell(0, 0), "Имя игрока");
  EXPECT_EQ(grid.Cell(1, 0), "Рейтинг");

  grid.scrollToBottom();
  QApplication::processEvents();
  // Without a real scroll the two header pictures would be equal whatever the code did.
  ASSERT_GT(grid.verticalScrollBar()->value(), 0);  // more accounts than fit
  const QImage scrolled = grabHeader();
  grid.grab().save(ZEN_TEST_BINARY_DIR "/account_list_scrolled.png", "PNG");
  EXPECT_EQ(scrolled, unscrolled);
  // The header shows what the grid's first row holds, not an account that scrolled under it.
  const QWidget* top = grid.childAt(grid.viewport()->pos() + QPoint(4, 4));
  // childAt returns the innermost widget at the point, here expected to be a view's viewport, so
  // its parent is the view. A view that had scrolled along with the accounts would report a later
  // row than 0.
  const auto* view = top ? qobject_cast<const QTableView*>(top->parentWidget()) : nullptr;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->indexAt(QPoint(4, 4)).row(), 0);
  // Rows count from 0: with 18 rows the empty one is 17 and the last account 16.
  const int last = grid.RowCount() - 2;  // the empty row closes the list
  EXPECT_GE(grid.visualRect(grid.model()->index(last, 0)).top(), header.height());
  // A row chosen by the keyboard comes below the header, not under it.
  grid.setCurrentCell(1, 0);
  // Choosing row 1 moved the list up, so it goes back to the end before the covered row is chosen.
  // The bar's value serves as a row number, which fits scrolling by rows and not by pixels.
  grid.scrollToBottom();
  QApplication::processEvents();
  grid.setCurrentCell(grid.verticalScrollBar()->value(), 0);  // the row the header covers
  QApplication::processEvents();
  EXPECT_GE(grid.visualRect(grid.currentIndex()).top(), header.height());

  for (const std::string& key : added) {
    auto& list = AccountList();
    // Searched afresh for each key, since erasing can invalidate earlier iterators.
    const auto account =
        std::find_if(list.begin(), list.end(), [&](const auto& a) { return a->AccountKey() == key; });
    ASSERT_NE(account, list.end());
    // Needs the account object, so it comes before the list entry goes.
    DeleteAccount(**account);
    list.erase(account);
  }
  Main.FillAccountGrid();
}

}  // namespace
