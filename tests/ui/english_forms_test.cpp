// Every form of the program opened in English: no text that the dictionary can translate stays
// Russian, and the dictionary knows every Russian text a form shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "accounts/znUser.h"
#include "engine/mSystem.h"
#include "platform/pStrings.h"
#include "qt_app.h"
#include "ui/Mlangua.h"
#include "ui/mCost.h"
#include "ui/mNote.h"
#include "ui/mQuery.h"
#include "ui/znAbout.h"
#include "ui/znBid.h"
#include "ui/znChat.h"
#include "ui/znConv.h"
#include "ui/znFonts.h"
#include "ui/znGame.h"
#include "ui/znInput.h"
#include "ui/znMisere.h"
#include "ui/znPass.h"
#include "ui/znPool.h"
#include "ui/znStat.h"
#include "ui/znTRes.h"
#include "ui/znTable.h"
#include "ui/znTrick.h"
#include "ui/znUReg.h"
#include "ui/znUnstl.h"

namespace {

bool IsRussian(const std::string& text) {
  // Cyrillic letters are U+0400..U+04FF: lead bytes 0xD0..0xD3 in UTF-8.
  for (unsigned char byte : text)
    if (byte >= 0xD0 && byte <= 0xD3) return true;
  return false;
}

// A language's own name is shown in that language in the list of languages; the persons' accounts
// are named as they were typed.
std::set<std::string> OwnNames() {
  std::set<std::string> names{"Русский"};
  for (const auto& account : AccountList())
    if (account->IsHuman()) names.insert(account->RealName);
  return names;
}

// The texts a form shows in its translatable properties and its tabs, each once, with the name of
// the control that shows it first.
std::vector<std::pair<std::string, std::string>> ShownTexts(QWidget& form) {
  std::vector<std::pair<std::string, std::string>> texts;
  std::set<std::string> seen;
  std::vector<QObject*> objects{&form};
  // A table view inside the main window shows the desk's names, which each game sets anew in its
  // language; the view itself is checked on its own.
  auto inTableView = [&](const QObject* object) {
    for (const QObject* up = object; up && up != &form; up = up->parent())
      if (qobject_cast<const TZenTableForm*>(up)) return true;
    return false;
  };
  for (QObject* child : form.findChildren<QObject*>())
    if (!inTableView(child)) objects.push_back(child);
  for (QObject* object : objects) {
    auto add = [&](const std::string& text) {
      if (!text.empty() && seen.insert(text).second)
        texts.emplace_back(text, object->objectName().toStdString());
    };
    std::string names = TranslatableProperties(*object);
    while (!names.empty()) {
      const std::string name = CutToken(names, ",");
      const std::string text = ReadTextProperty(*object, name);
      if (IsStringsProperty(*object, name))
        for (const std::string& item : SplitCommaText(text)) add(item);
      else
        add(text);
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(object))
      for (int i = 0; i < tabs->count(); ++i) add(tabs->tabText(i).toStdString());
    if (auto* action = qobject_cast<QAction*>(object)) add(action->text().toStdString());
  }
  return texts;
}

// What the English dictionary makes of a text on any of its pages: the form shows it untranslated
// although a page has it (the form reads the wrong page, or none), or no page has it at all.
struct tFindings {
  std::vector<std::string> Translatable, Unknown;
};

tFindings Check(QWidget& form) {
  tFindings found;
  const std::set<std::string> ownNames = OwnNames();
  for (const auto& [text, control] : ShownTexts(form)) {
    if (!IsRussian(text) || ownNames.count(text)) continue;
    std::string where;
    for (const std::string& pageName : Dictionary().PageNames()) {
      std::string translation;
      if (Dictionary().GetPage(pageName).Lookup(text, translation) && translation != text) {
        where = pageName + ": " + translation;
        break;
      }
    }
    if (where.empty())
      found.Unknown.push_back(text + " (" + control + ")");
    else
      found.Translatable.push_back(text + " (" + control + "; " + where + ")");
  }
  return found;
}

struct tForm {
  const char* Name;
  std::function<std::unique_ptr<QWidget>()> Make;
  // The font tool runs alone, before any language is chosen, and says each thing in both
  // languages: the dictionary need not know its texts.
  bool Bilingual = false;
};

template <typename tWindow>
tForm Plain(const char* name, bool bilingual = false) {
  return {name, [] { return std::make_unique<tWindow>(); }, bilingual};
}

std::string Listed(const std::vector<std::string>& texts) {
  std::string list;
  for (const std::string& text : texts) list += "\n  " + text;
  return list;
}

class EnglishForms : public testing::Test {
 protected:
  static void SetUpTestSuite() { UseScratchRegistry(); }
  void SetUp() override {
    EnsureApplication();
    TLanguager::SetLanguageMode(true);
  }
  void TearDown() override { TLanguager::SetLanguage("Русский"); }

  void Expect(QWidget& form, const std::string& name, bool bilingual = false) {
    const tFindings found = Check(form);
    EXPECT_TRUE(found.Translatable.empty()) << name << ", shown in Russian:" << Listed(found.Translatable);
    if (!bilingual) {
      EXPECT_TRUE(found.Unknown.empty())
          << name << ", missing from the English dictionary:" << Listed(found.Unknown);
    }
  }
};

TEST_F(EnglishForms, NoFormShowsARussianTextInEnglish) {
  const tForm forms[] = {
      Plain<TZentavelPassword>("password"),
      Plain<TZenInputBox>("input box"),
      Plain<TZentavelUserReg>("personal card"),
      Plain<TZentavelTourResult>("results card"),
      Plain<TNoteForm>("notes"),
      Plain<TZentavelQuery>("query"),
      Plain<TZentavelAbout>("about"),
      Plain<TZentavelTourComm>("tournament conditions"),
      Plain<TZentavelChat>("claim offer"),
      Plain<TZentavelConventions>("conventions"),
      Plain<TCostForm>("price page"),
      Plain<TZentavelFonts>("font tool", true),
      Plain<TZentavelMisere>("open misere"),
      Plain<TZentavelPool>("score sheet"),
      Plain<TZentavelStatistics>("statistics"),
      Plain<TZentavelHistory>("history"),
      Plain<TZentavelUnstl>("removal tool"),
      {"bid, Tovranic 1", [] { return std::unique_ptr<QWidget>(CreateBidForm(nullptr, 0)); }},
      {"bid, Tovranic 2", [] { return std::unique_ptr<QWidget>(CreateBidForm(nullptr, 1)); }},
      {"bid, club", [] { return std::unique_ptr<QWidget>(CreateBidForm(nullptr, 2)); }},
      {"bid, DOS", [] { return std::unique_ptr<QWidget>(CreateBidForm(nullptr, 3)); }},
      {"table, Tovranic", [] { return std::unique_ptr<QWidget>(CreateTableForm(nullptr, 0)); }},
      {"table, club", [] { return std::unique_ptr<QWidget>(CreateTableForm(nullptr, 1)); }},
  };
  for (const tForm& form : forms) {
    // Made in English, as the dialogs made for one question are; and made before the switch, as
    // start-up makes the main window and its satellites.
    TLanguager::SetLanguage("English");
    Expect(*form.Make(), std::string(form.Name) + ", made in English", form.Bilingual);
    TLanguager::SetLanguage("Русский");
    std::unique_ptr<QWidget> made = form.Make();
    TLanguager::SetLanguage("English");
    Expect(*made, std::string(form.Name) + ", switched to English", form.Bilingual);
  }
  // The main window and its satellites as the program starts them, switched by the language list.
  TLanguager::SetLanguage("Русский");
  TZentavelMain main;
  main.CreateSatellites();
  main.InitMainWindow();
  const int english = main.LangBox->findText("English");
  ASSERT_GE(english, 0);
  main.LangBox->setCurrentIndex(english);
  emit main.LangBox->activated(english);
  Expect(main, "main window");
  main.LangBox->setCurrentIndex(0);
  emit main.LangBox->activated(0);
  main.Desk->EndControllers();
}

}  // namespace
