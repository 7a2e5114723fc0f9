/*
 * Checks how a form's texts are translated: which text properties a Qt class offers, how
 * dictionary text splits into pages, and how TLanguager rewrites a form when the language changes.
 * The registry and parser tests call free functions directly. The Languager tests share a fixture
 * that writes a small dictionary file; they typically build a form with Russian native texts,
 * attach a TLanguager and switch languages through its static calls. Language and mode outlive a
 * single test, so the fixture sets both before a test and returns to Russian after it.
 */
#include "ui/Mlangua.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qt_app.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "engine/mSystem.h"
#include "platform/pCodePage.h"
#include "platform/pFiles.h"
#include "platform/pResources.h"
#include "ui/mControl.h"

namespace {

// Qt's warnings collected while it lives, in place of the handler before it.
class tWarningsCaught {
 public:
  tWarningsCaught() {
    Texts().clear();
    // Qt takes a plain function pointer here, so the lambda can capture nothing and has to reach
    // the list through the static Texts(). The message type is ignored: debug and info messages
    // are collected as well as warnings.
    Previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
      Texts().push_back(text.toStdString());
    });
  }
  ~tWarningsCaught() { Release(); }
  // Puts the handler before back and gives what was caught.
  std::vector<std::string> Release() {
    // Installed makes a second call harmless to the handler: a test may release early to read the
    // texts, and the destructor then leaves whatever handler is current alone.
    if (Installed) qInstallMessageHandler(Previous), Installed = false;
    return Texts();
  }

 private:
  // One list for the whole process. A second catcher made while the first lives would clear and
  // then share it, so use one at a time.
  static std::vector<std::string>& Texts() {
    static std::vector<std::string> texts;
    return texts;
  }
  QtMessageHandler Previous = nullptr;  // null: Qt's own handler
  bool Installed = true;
};

using testing::ElementsAre;
using testing::HasSubstr;

// The object is passed as a QObject, so the row is chosen by its run-time class. The nearest
// registered class supplies the whole list, not an addition to its ancestors' lists: a group box
// is a QWidget, yet its row has ITEMS and no HINT. A radio button has no row and falls back to
// that of QWidget.
TEST(PropertyRegistry, EachClassTakesTheRowOfItsLatestRegisteredAncestor) {
  EnsureApplication();
  QObject object;
  QWidget widget;
  QAction action(nullptr);
  QGroupBox group;
  QComboBox combo;
  QRadioButton radio;
  TTitleGrid grid;
  struct {
    const char* name;
    const QObject* object;
    const char* names;
  } cases[] = {
      {"every component", &object, "TITLE,"},
      {"every control", &widget, "TITLE,CAPTION,HINT,"},
      {"menu items", &action, "TITLE,CAPTION,HINT,"},
      {"group boxes lose the hint", &group, "TITLE,CAPTION,ITEMS,"},
      {"combo boxes", &combo, "TITLE,CAPTION,HINT,ITEMS,"},
      {"a control of no row of its own", &radio, "TITLE,CAPTION,HINT,"},
      {"title grids", &grid, "TITLE,CAPTION,HINT,ROWTITLE,COLTITLE,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TranslatableProperties(*c.object), c.names);
  }
}

TEST(PropertyRegistry, ANewRowCopiesItsAncestorAndNamesAreKeptOnce) {
  EnsureApplication();
  QLabel label;
  // The new row starts as a copy of the inherited TITLE,CAPTION,HINT, and names are compared
  // without regard to case, so "caption" adds nothing.
  RegisterTranslatableProperty(QLabel::staticMetaObject, "caption");  // already inherited
  RegisterTranslatableProperty(QLabel::staticMetaObject, "Extra");
  EXPECT_EQ(TranslatableProperties(label), "TITLE,CAPTION,HINT,EXTRA,");
  // The registry is shared by the whole process. Taking "Extra" out again leaves labels with the
  // list they inherited, which the form tests later rely on.
  UnregisterTranslatableProperty(QLabel::staticMetaObject, "Extra");
  EXPECT_EQ(TranslatableProperties(label), "TITLE,CAPTION,HINT,");
}

TEST(DictionaryText, PagesLinesAndWarnings) {
  const std::string text =
      "; a comment = not a line of any page\n"
      "Пас=Pass\n"
      "[Common]\n"
      "  Вист=Whist  \n"
      "broken line\n"
      "=orphan\n"
      "[No close\n"
      "Гора=Mountain\n"
      "[Second]\n"
      "\n"
      "Пуля=Pool\n"
      "[Common]\n"
      "Итого=Result\n";
  const tDictionaryText parsed = ParseDictionaryText(text, "TEST");
  ASSERT_EQ(parsed.Pages.size(), 2u);
  // Lines before the first page go to the first named page; a page met again keeps its last lines.
  EXPECT_EQ(parsed.Pages[0].Name, "Common");
  // The first [Common] had gathered Пас=Pass and Вист=Whist. Meeting the name again replaces those
  // lines but keeps the page's place as the first.
  EXPECT_THAT(parsed.Pages[0].Lines, ElementsAre("Итого=Result"));
  // A "[" line without "]" opens a page without a name, whose lines go to the next named page.
  EXPECT_EQ(parsed.Pages[1].Name, "Second");
  EXPECT_THAT(parsed.Pages[1].Lines, ElementsAre("Гора=Mountain", "Пуля=Pool"));
  EXPECT_THAT(parsed.Warnings, ElementsAre(HasSubstr("TEST, line 5: no \"=\""), HasSubstr("TEST, line 6:"),
                                           HasSubstr("TEST, line 7: no \"]\"")));
}

TEST(DictionaryText, FirstNamedPageTakesTheLeadingLines) {
  // With CRLF endings the carriage return must not stay on a line: it would end up in the
  // translation, or after the "]" of a header.
  const tDictionaryText parsed = ParseDictionaryText("Пас=Pass\r\n[Common]\r\nВист=Whist\r\n", "TEST");
  ASSERT_EQ(parsed.Pages.size(), 1u);
  EXPECT_THAT(parsed.Pages[0].Lines, ElementsAre("Пас=Pass", "Вист=Whist"));
  EXPECT_TRUE(parsed.Warnings.empty());
}

// The resource is stored in CP1251 and converted before parsing. In the last check the first "?"
// of a line must stand right before "=", or be absent: "Да?=Yes?" passes with both searches at the
// same place, while "Д?=Yes" passes too and "Д?а=Yes" fails, since "?=" is not found there.
TEST(DictionaryText, TheBuiltInEnglishDictionaryIsWellFormed) {
  auto resource = ProgramResources().Find("DIC", "English");
  ASSERT_TRUE(resource);
  const tDictionaryText parsed = ParseDictionaryText(Cp1251ToUtf8(*resource), "ENGLISH");
  // The streamed front() is evaluated only when the check fails, and then the list has at least
  // one entry.
  EXPECT_TRUE(parsed.Warnings.empty()) << parsed.Warnings.front();
  std::vector<std::string> names;
  for (const auto& page : parsed.Pages) names.push_back(page.Name);
  EXPECT_THAT(names, testing::Contains("Common"));
  // A text that the code shows, with its own translation: no "?" of a lost Cyrillic character.
  for (const auto& page : parsed.Pages)
    for (const std::string& line : page.Lines) EXPECT_EQ(line.find('?'), line.find("?=")) << line;
}

TEST(DictionaryText, LanguageFileLinesThatAreNeitherPageNorPairAreTold) {
  EXPECT_THAT(CheckLanguageFile("[Common]\nПас=Pass\n; note\nstray\n[open\n", "de.ini"),
              ElementsAre(HasSubstr("de.ini, line 4:"), HasSubstr("de.ini, line 5:")));
}

// A small form of the program's kinds of control, with a dictionary of its own.
class tTestForm : public QWidget {
 public:
  tTestForm() {
    setObjectName("ZenTest");
    setWindowTitle("Настройки");
    Label = new QLabel("Пуля", this);
    Label->setObjectName("Label");
    Button = new QPushButton("Гора", this);
    Button->setObjectName("Button");
    Button->setToolTip("Висты");
    Group = new QGroupBox("Вист", this);
    Group->setObjectName("Group");
    // The fixture's dictionary does translate "*", to "STAR". The hint has to stay "*" all the
    // same, because the row of group boxes has no HINT.
    Group->setToolTip("*");
    // QGroupBox has no items of its own, so the list lives in a dynamic property that is read back
    // joined by commas, as "Пас,Вист".
    Group->setProperty("Items", QStringList{"Пас", "Вист"});
    Combo = new QComboBox(this);
    Combo->setObjectName("Combo");
    Combo->addItems({"10", "9", "Пас", "Неведомо"});
    // Selects "Пас", an item that gets translated, so a rewrite of the list that lost the
    // selection would show.
    Combo->setCurrentIndex(2);
    Tabs = new QTabWidget(this);
    Tabs->setObjectName("Tabs");
    Page = new QWidget;
    Page->setObjectName("Page");
    // addTab gives the page its parent. The tab's text is what is read as the page's caption.
    Tabs->addTab(Page, "Итого");
    Menu = new QMenu("Всего", this);
    Menu->setObjectName("Menu");
    Action = Menu->addAction("Пуля");
    Action->setObjectName("Action");
    Grid = new TTitleGrid(this);
    Grid->setObjectName("Grid");
    Grid->SetColCount(2);
    Grid->SetColTitle({"Пуля", "Гора"});
    Empty = new QLabel(this);
    Empty->setObjectName("Empty");
    // These two have no object name on purpose: the naming of components is tested on them, in
    // this order.
    Unnamed1 = new QLabel("Пас", this);
    Unnamed2 = new QLabel("Вист", this);
  }

  // Plain pointers that own nothing. Qt's parents delete the objects: the form its children, Tabs
  // the page, Menu the action.
  QLabel* Label;
  QPushButton* Button;
  QGroupBox* Group;
  QComboBox* Combo;
  QTabWidget* Tabs;
  QWidget* Page;
  QMenu* Menu;
  QAction* Action;
  TTitleGrid* Grid;
  QLabel* Empty;
  QLabel* Unnamed1;
  QLabel* Unnamed2;
};

// The order of the fields is that of the braced lists in TextsOf and in the expected English
// texts; a field added or moved must change in all three. The defaulted comparison checks the
// whole form at once.
struct tTexts {
  std::string Title, Label, Button, ButtonHint, Group, GroupHint, Items, Combo, Tab, Menu, Action, Grid;
  bool operator==(const tTexts&) const = default;
};

// GroupHint is read straight from the tool tip, since HINT is not among a group box's translatable
// properties.
tTexts TextsOf(const tTestForm& form) {
  return {ReadTextProperty(form, "Caption"),         ReadTextProperty(*form.Label, "Caption"),
          ReadTextProperty(*form.Button, "Caption"), ReadTextProperty(*form.Button, "Hint"),
          ReadTextProperty(*form.Group, "Caption"),  form.Group->toolTip().toStdString(),
          ReadTextProperty(*form.Group, "Items"),    ReadTextProperty(*form.Combo, "Items"),
          ReadTextProperty(*form.Page, "Caption"),   ReadTextProperty(*form.Menu, "Caption"),
          ReadTextProperty(*form.Action, "Caption"), ReadTextProperty(*form.Grid, "ColTitle")};
}

class Languager : public testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // dictionary file.
    ASSERT_TRUE(Folder.isValid());
    // A language given by an INI file's path: its pages are read when first used.
    Language = QDir(Folder.path()).filePath("Testish").toStdString();
    // Written in CP1251 without a byte-order mark. "Гора" is in both pages with different
    // translations, so a result tells which page was used: "Hill" from the form's page, "Mountain"
    // from Common.
    WriteFileAtomic(Language,
                    Utf8ToCp1251("[Common]\r\nПуля=Pool\r\nГора=Mountain\r\nВисты=Whists\r\n"
                                 "Вист=Whist\r\nПас=Pass\r\nИтого=Result\r\nВсего=Total\r\n*=STAR\r\n"
                                 "Настройки=Settings\r\nПредложение=Offer\r\n"
                                 "[ZenTestForm]\r\nГора=Hill\r\n"));
    // Set anew for each test, because one that stops halfway could leave the mode off. Starting in
    // Russian means a form is normally collected while it shows its natives.
    TLanguager::SetLanguageMode(true);
    TLanguager::SetLanguage("Русский");
  }
  // Runs before Folder is destroyed, so the current language no longer names the file when its
  // directory is removed.
  void TearDown() override { TLanguager::SetLanguage("Русский"); }

  QTemporaryDir Folder;
  std::string Language;
};

TEST_F(Languager, RussianEnglishRussianRestoresEveryNativeText) {
  tTestForm form;
  const tTexts natives = TextsOf(form);
  auto* languager = new TLanguager(&form);
  languager->SetLocalPage("ZenTestForm");
  // Attaching in Russian must leave the form as it was; the later comparisons start from this
  // state.
  EXPECT_EQ(TextsOf(form), natives);

  TLanguager::SetLanguage(Language);
  // The form's own page first: "Гора" is "Hill" on this form.
  const tTexts english{"Settings",           "Pool",   "Hill",  "Whists", "Whist",    "*", "Pass,Whist",
                       "10,9,Pass,Неведомо", "Result", "Total", "Pool",   "Pool,Hill"};
  EXPECT_EQ(TextsOf(form), english);
  EXPECT_EQ(form.Combo->currentIndex(), 2);  // translated item by item, the selection kept

  TLanguager::SetLanguage("Русский");  // neither a resource nor a file: every lookup fails
  EXPECT_EQ(TextsOf(form), natives);
  TLanguager::SetLanguage(Language);
  EXPECT_EQ(TextsOf(form), english);  // never a translation of a translation
}

TEST_F(Languager, UnnamedComponentsAreNamedAndEmptyTextsNeverTouched) {
  tTestForm form;
  auto* taken = new QLabel(&form);
  taken->setObjectName("N1");
  new TLanguager(&form);
  // The first unnamed component gets the bare "N". For the second, "N1" is already held by the
  // extra label, so the number moves on to 2.
  EXPECT_EQ(form.Unnamed1->objectName(), "N");
  EXPECT_EQ(form.Unnamed2->objectName(), "N2");
  // A text set after the form was collected has no entry: a switch leaves it as the code set it.
  form.Empty->setText("Пуля");
  TLanguager::SetLanguage(Language);
  EXPECT_EQ(form.Empty->text(), "Пуля");
  EXPECT_EQ(form.Label->text(), "Pool");
}

TEST_F(Languager, TheSameLanguageInAnotherCaseFiresNothing) {
  tTestForm form;
  auto* languager = new TLanguager(&form);
  int fired = 0;
  languager->OnChangeLanguage = [&](TLanguager&) { ++fired; };
  TLanguager::SetLanguage(Language);
  EXPECT_EQ(fired, 1);
  // Serves as a marker: any new translation pass would overwrite it with "Pool" or the native
  // text.
  form.Label->setText("changed by the code");
  QString upper = QString::fromStdString(Language);
  upper.replace("Testish", "TESTISH");
  TLanguager::SetLanguage(upper.toStdString());
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(form.Label->text(), "changed by the code");
}

TEST_F(Languager, TranslateLooksAtTheFormsPageThenCommon) {
  tTestForm form;
  auto* languager = new TLanguager(&form);
  languager->SetLocalPage("ZenTestForm");
  TLanguager::SetLanguage(Language);
  EXPECT_EQ(languager->Translate("Гора"), "Hill");
  EXPECT_EQ(languager->Translate("Пуля"), "Pool");
  // A text found on neither page comes back unchanged.
  EXPECT_EQ(languager->Translate("Неведомо"), "Неведомо");
  EXPECT_EQ(languager->LocalPage(), "ZenTestForm");
}

TEST_F(Languager, StoredStringsBindToTheFormsComponents) {
  TLanguager::SetLanguage(Language);
  tTestForm form;
  form.setObjectName("ZentavelChat");
  form.setWindowTitle("Offer");  // the stored layout's text, whatever it is
  // Each string is component, property and native text, as in "Combo.ITEMS=...". The form itself
  // goes by its own object name.
  auto* languager = new TLanguager(
      &form, "ZentavelChat",
      {"Combo.ITEMS=10,9,Пас,Неведомо", "ZentavelChat.CAPTION=Предложение", "Gone.CAPTION=Пуля"});
  EXPECT_EQ(form.windowTitle(), "Offer");
  EXPECT_EQ(ReadTextProperty(*form.Combo, "Items"), "10,9,Pass,Неведомо");
  const std::vector<std::string> stored = languager->Strings();
  EXPECT_THAT(stored, testing::Contains("ZentavelChat.CAPTION=Предложение"));
  // No component is called "Gone", so its string is dropped and not handed back.
  EXPECT_THAT(stored, testing::Not(testing::Contains(HasSubstr("Gone."))));
  TLanguager::SetLanguage("Русский");
  // Shows that the native came from the stored string: had it been collected from the window, the
  // title would still be "Offer".
  EXPECT_EQ(form.windowTitle(), "Предложение");
}

TEST_F(Languager, NativeModeShowsTheNatives) {
  tTestForm form;
  auto* languager = new TLanguager(&form);
  TLanguager::SetLanguage(Language);
  EXPECT_EQ(form.Label->text(), "Pool");
  TLanguager::SetLanguageMode(false);
  EXPECT_FALSE(languager->Active());
  EXPECT_EQ(form.Label->text(), "Пуля");
  // With the mode off, activating a single languager does not bring the translation back. The
  // chosen language is kept meanwhile, so turning the mode on shows "Pool" without another
  // SetLanguage.
  languager->SetActive(true);  // the mode rules
  EXPECT_EQ(form.Label->text(), "Пуля");
  TLanguager::SetLanguageMode(true);
  EXPECT_EQ(form.Label->text(), "Pool");
}

TEST_F(Languager, BadLinesOfALanguageFileAreToldAndTheTextsStay) {
  const std::string broken = QDir(Folder.path()).filePath("Broken").toStdString();
  WriteFileAtomic(broken, Utf8ToCp1251("[Common]\r\nПуля=Pool\r\nno pair here\r\n"));
  // Must be in place before the switch, since the file's lines are told while it is being read.
  tWarningsCaught caught;
  tTestForm form;
  new TLanguager(&form);
  TLanguager::SetLanguage(broken);
  const std::vector<std::string> warnings = caught.Release();
  EXPECT_THAT(warnings, testing::Contains(HasSubstr("Broken, line 3:")));
  // One bad line does not spoil the file: the pair before it still applies, and the button, whose
  // text has no pair here, keeps its native.
  EXPECT_EQ(form.Label->text(), "Pool");
  EXPECT_EQ(form.Button->text(), "Гора");
}

// An editor's UTF-8 file with its byte-order mark: read as UTF-8, and no line of it is told.
TEST_F(Languager, ALanguageFileWithAByteOrderMarkIsReadAsUtf8) {
  const std::string marked = QDir(Folder.path()).filePath("Marked").toStdString();
  // Written as UTF-8, without Utf8ToCp1251. Read as CP1251, the mark would become three characters
  // before "[Common]", and the Cyrillic keys would match no text of the form.
  WriteFileAtomic(marked, "\xEF\xBB\xBF[Common]\r\nПуля=Pool\r\n[ZenTestForm]\r\nГора=Hill\r\n");
  tWarningsCaught caught;
  tTestForm form;
  (new TLanguager(&form))->SetLocalPage("ZenTestForm");
  TLanguager::SetLanguage(marked);
  const std::vector<std::string> warnings = caught.Release();
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(form.Label->text(), "Pool");
  EXPECT_EQ(form.Button->text(), "Hill");
}

// No form or TLanguager object exists here: TranslateText depends only on the language set through
// the static call.
TEST_F(Languager, TheBuiltInEnglishTranslatesTheEngineTexts) {
  TLanguager::SetLanguage("English");
  EXPECT_EQ(TranslateText("Пуля"), "Pool");
  EXPECT_EQ(TranslateText("Бриллиантовый зал ждет Вас"), "The Diamond Hall awaits you");
}

}  // namespace
