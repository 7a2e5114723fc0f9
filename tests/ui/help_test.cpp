#include "ui/znHelp.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <fstream>
#include <set>

#include "../accounts/account_fixture.h"
#include "platform/pFiles.h"
#include "qt_app.h"
#include "ui/Mlangua.h"
#include "ui/znConv.h"
#include "ui/znUnstl.h"
#include "ui/znUtils.h"

namespace fs = std::filesystem;

namespace {

// The viewer and the desktop are watched; the language's help files lie in a folder of their own.
class HelpLayer : public AccountStore {
 protected:
  void SetUp() override {
    EnsureApplication();
    AccountStore::SetUp();
    SavedViewer = HelpViewer();
    SavedOpener = DesktopOpener();
    SavedHome = HelpHome();
    HelpViewer() = [this](const fs::path& file, const std::string& topic) {
      Viewed.push_back({file, topic});
      return ViewerOpens;
    };
    DesktopOpener() = [this](const QUrl& address) {
      Opened.push_back(address.toString(QUrl::FullyEncoded).toStdString());
      return true;
    };
    Language = fs::path(Folder.path().toStdString()) / "english";
    fs::create_directories(Language);
    HelpHome() = Folder.path().toStdString();
    ApplicationHelpFile() = (Language / "zentavel.hlp").string();
  }
  void TearDown() override {
    HelpViewer() = SavedViewer;
    DesktopOpener() = SavedOpener;
    HelpHome() = SavedHome;
    ApplicationHelpFile().clear();
    AccountStore::TearDown();
  }
  // A document with an anchor for each topic.
  fs::path Make(const std::string& name, const std::vector<std::string>& topics = {}) {
    std::ofstream out(Language / name);
    out << "<html><body>";
    for (const std::string& topic : topics) out << "<h2><a name=\"" << topic << "\"></a>" << topic << "</h2>";
    out << "</body></html>";
    return Language / name;
  }

  struct tViewed {
    fs::path File;
    std::string Topic;
    bool operator==(const tViewed&) const = default;
  };
  std::vector<tViewed> Viewed;
  std::vector<std::string> Opened;
  bool ViewerOpens = true;
  QTemporaryDir Folder;
  fs::path Language, SavedHome;
  tHelpViewer SavedViewer;
  std::function<bool(const QUrl&)> SavedOpener;
};

TEST_F(HelpLayer, MenuEntriesOpenTheirDocumentInTheLanguagesFolderAtTheirTopic) {
  const fs::path vovav = Make("vovav.html", {"vovav_Main"}), rules = Make("rules.html", {"Conventions"}),
                 contents = Make("zentavel.html", {"Pay"});
  EXPECT_TRUE(ShowHelpEntry("vovav"));
  EXPECT_EQ(ApplicationHelpFile(), (Language / "vovav.hlp").string());
  EXPECT_TRUE(ShowHelpTopic("rules.hlp", "Conventions"));
  EXPECT_EQ(ApplicationHelpFile(), (Language / "rules.hlp").string());
  EXPECT_TRUE(ShowHelpContents());  // from the folder of the file in use, which stays in use
  EXPECT_EQ(ApplicationHelpFile(), (Language / "rules.hlp").string());
  EXPECT_TRUE(ShowDeliveryTerms());  // the delivery terms in the language's folder too
  // The program's spelling of a name ("Vovav.hlp") finds the document all the same.
  EXPECT_TRUE(ShowHelpFile(Language / "Vovav.hlp", ""));
  EXPECT_EQ(
      Viewed,
      (std::vector<tViewed>{
          {vovav, "vovav_Main"}, {rules, "Conventions"}, {contents, ""}, {contents, "Pay"}, {vovav, ""}}));
  EXPECT_TRUE(Shown.empty());
}

TEST_F(HelpLayer, AMissingDocumentOrTopicOrARefusalIsTold) {
  EXPECT_FALSE(ShowHelpEntry("rules"));
  EXPECT_TRUE(Viewed.empty());
  // A bare name lies in the help home, never in the current folder.
  EXPECT_FALSE(ShowHelpFile("vovav.hlp", ""));
  EXPECT_TRUE(Viewed.empty());
  // A topic that is not there: told, and the document is shown at its beginning.
  const fs::path contents = Make("zentavel.html", {"tuning"});
  EXPECT_FALSE(ShowHelpTopic("zentavel.hlp", "Tuning"));  // topics are told apart by case
  ViewerOpens = false;
  EXPECT_FALSE(ShowHelpContents());
  EXPECT_EQ(Viewed, (std::vector<tViewed>{{contents, ""}, {contents, ""}}));
  EXPECT_EQ(Shown, (std::vector<std::string>{
                       "Файл справки " + (Language / "rules.html").string() + " не найден.",
                       "Файл справки " + (HelpHome() / "vovav.html").string() + " не найден.",
                       "В файле справки " + contents.string() + " нет раздела \"Tuning\".",
                       "Не удалось открыть " + contents.string() + ".",
                   }));
}

TEST_F(HelpLayer, ALanguageWithoutAnEntryReadsTheHelpThatCameWithTheProgram) {
  struct {
    const char* language;
    const char* stored;  // the registry's entry for it; empty: none
    fs::path folder;
  } cases[] = {
      {"English", "", HelpHome() / "english"},
      {"Русский", "", HelpHome()},
      {"English", "/opt/english/english.dic", "/opt/english"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.stored);
    if (*c.stored) CipherReg().WriteText("Language", c.language, c.stored);
    ApplyLanguage(c.language);
    EXPECT_EQ(ApplicationHelpFile(), (c.folder / "zentavel.hlp").string());
  }
  TLanguager::SetLanguage("Русский");
}

TEST_F(HelpLayer, OnlyRealHttpAddressesWithAHostAreOpened) {
  struct {
    const char* stored;
    const char* opened;  // empty: refused
    const char* told;    // empty: nothing
  } cases[] = {
      {"zentavel.club", "http://zentavel.club", ""},
      {"club.zentavel.ru/register?from=menu", "http://club.zentavel.ru/register?from=menu", ""},
      // The addresses that stand where none has been set are told, not opened.
      {"zentavel.example.org", "", "Настоящий адрес не задан: http://zentavel.example.org - только образец."},
      {"www.vud.example.ru/news", "",
       "Настоящий адрес не задан: http://www.vud.example.ru/news - только образец."},
      {"club.test", "", "Настоящий адрес не задан: http://club.test - только образец."},
      {"", "", "Не удалось открыть http://."},
      {"/etc/passwd", "", "Не удалось открыть http:///etc/passwd."},
      {"example.org\" & xterm", "", "Не удалось открыть http://example.org\" & xterm."},
      {"javascript:alert(1)", "", "Не удалось открыть http://javascript:alert(1)."},
      {"a b.example.org", "", "Не удалось открыть http://a b.example.org."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    CipherReg().WriteText("http", "home", c.stored);
    Opened.clear();
    Shown.clear();
    const bool opened = OpenWebLink("home");
    EXPECT_EQ(opened, *c.opened != 0);
    EXPECT_EQ(Opened, *c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    EXPECT_EQ(Shown, *c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
  }
}

TEST_F(HelpLayer, AContactOpensItsAddressWithTheSubjectEncoded) {
  struct {
    const char* caption;
    const char* opened;
  } cases[] = {
      {"Служба поддержки  support@zentavel.ru ",
       "mailto:support@zentavel.ru?subject=zentavel%202.44%2008.03.15"},
      {"ivan@zentavel.club", "mailto:ivan@zentavel.club?subject=zentavel%202.44%2008.03.15"},
      // What follows a "?" in the caption is part of the address, not more fields of the mail.
      {"Спам a@zentavel.ru?bcc=b@zentavel.ru",
       "mailto:a@zentavel.ru%3Fbcc=b@zentavel.ru?subject=zentavel%202.44%2008.03.15"},
      {"Без адреса", ""},
      {ContactCaptions[0], ""},  // the shipped contact is an example address: told, not opened
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    Opened.clear();
    EXPECT_EQ(OpenMailContact(c.caption), *c.opened != 0);
    EXPECT_EQ(Opened, *c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
  }
  EXPECT_EQ(Shown.back(),
            "Настоящий адрес не задан: mailto:support@zentavel.example.org?subject=zentavel 2.44 08.03.15 - "
            "только образец.");
}

// The program's own help documents in the window of the program.
class HelpWindowTest : public AccountStore {
 protected:
  void SetUp() override {
    EnsureApplication();
    AccountStore::SetUp();
    SavedHome = HelpHome();
    HelpHome() = ZEN_HELP_DIR;
    ApplicationHelpFile().clear();  // whatever an earlier test of the process left
  }
  void TearDown() override {
    CloseHelpWindow();
    HelpHome() = SavedHome;
    ApplicationHelpFile().clear();
    TLanguager::SetLanguage("Русский");
    AccountStore::TearDown();
  }
  // Where the window stands: the document and topic it shows, and whether the heading is in view.
  static QUrl Source() { return HelpWindow() ? HelpWindow()->Browser->source() : QUrl(); }
  static bool InView(const QString& heading) {
    QApplication::processEvents();
    QTextBrowser* browser = HelpWindow()->Browser;
    // A heading that begins so, else the first paragraph: the contents list names the same texts.
    QTextBlock found;
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
      if (b.text().startsWith(heading) && (!found.isValid() || (b.blockFormat().headingLevel() > 0 &&
                                                                found.blockFormat().headingLevel() == 0)))
        found = b;
    if (!found.isValid()) return false;
    const QRectF block = browser->document()->documentLayout()->blockBoundingRect(found);
    const int top = browser->verticalScrollBar()->value();
    return block.top() >= top && block.bottom() <= top + browser->viewport()->height();
  }
  static QUrl Document(const std::string& relative, const std::string& topic) {
    QUrl url = QUrl::fromLocalFile(QString::fromStdString((fs::path(ZEN_HELP_DIR) / relative).string()));
    if (!topic.empty()) url.setFragment(QString::fromStdString(topic));
    return url;
  }
  fs::path SavedHome;
};

TEST_F(HelpWindowTest, EveryHelpCommandOpensItsDocumentAtItsTopicInBothLanguages) {
  struct tCommand {
    const char* name;
    std::function<bool()> run;
    const char* document;
    const char* topic;
    const char* russian;  // the heading that must be in view
    const char* english;
  } commands[] = {
      {"Содержание", ShowHelpContents, "zentavel.html", "", "Зентавель: справка по программе",
       "Zentavel: help on the program"},
      {"ЗЕНТАВЕЛЬ для Windows", [] { return ShowHelpEntry("zentavel"); }, "zentavel.html", "zentavel_Main",
       "Зентавель: справка по программе", "Zentavel: help on the program"},
      {"Кодекс преферанса", [] { return ShowHelpEntry("vovav"); }, "vovav.html", "vovav_Main",
       "Кодекс преферанса", "The code of Preference"},
      {"Правила преферанса", [] { return ShowHelpEntry("rules"); }, "rules.html", "rules_Main",
       "Правила преферанса, как их играет Зентавель", "The rules of Preference as Zentavel plays them"},
      {"Условия поставки", ShowDeliveryTerms, "zentavel.html", "Pay", "Условия поставки",
       "Terms of delivery"},
      {"the settings' Справка", [] { return ShowHelpTopic("zentavel.hlp", "tuning"); }, "zentavel.html",
       "tuning", "Страница «Настройка»", "Page \"Settings\""},
      {"the conventions' Справка", [] { return ShowHelpTopic("rules.hlp", "Conventions"); }, "rules.html",
       "Conventions", "Конвенции выбираются в окне конвенций",
       "The conventions are chosen in the conventions"},
  };
  for (const char* language : {"Русский", "English"}) {
    const bool english = std::string(language) == "English";
    ApplyLanguage(language);
    for (const tCommand& c : commands) {
      SCOPED_TRACE(std::string(language) + ": " + c.name);
      ASSERT_TRUE(c.run());
      EXPECT_TRUE(Shown.empty()) << Shown.front();
      EXPECT_EQ(Source(), Document(std::string(english ? "english/" : "") + c.document, c.topic));
      EXPECT_TRUE(HelpWindow()->isVisible());
      EXPECT_TRUE(InView(QString::fromUtf8(english ? c.english : c.russian)));
    }
  }
  // "/vovav" opens the code from the program's folder, at its beginning.
  EXPECT_TRUE(ShowHelpFile(HelpHome() / "Vovav.hlp", ""));
  EXPECT_EQ(Source(), Document("vovav.html", ""));
  EXPECT_EQ(HelpWindow()->windowTitle(), QString::fromUtf8("Кодекс преферанса"));
}

// The help window opens in the middle of the screen's free area, wholly inside it, beside the
// table's window and under a modal dialog (the conventions' "Справка") alike; a window manager left
// to place it put its bottom off the screen.
TEST_F(HelpWindowTest, OpensInTheMiddleOfTheScreensFreeArea) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget table;  // its frame is the one the help window's is reckoned from before it is shown
  table.show();
  QDialog modal;
  for (const bool underModal : {false, true}) {
    SCOPED_TRACE(underModal ? "under a modal dialog" : "beside the table");
    if (underModal) {
      modal.setWindowModality(Qt::ApplicationModal);
      modal.show();
      ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    }
    ASSERT_TRUE(ShowHelpContents());
    QApplication::processEvents();
    TZenHelp* window = HelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), underModal ? &modal : nullptr);
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame));
    EXPECT_LE((frame.center() - area.center()).manhattanLength(), 1);
  }
}

// "/vovav" alone: the code in the language last chosen, from its beginning.
TEST_F(HelpWindowTest, TheCodeAloneIsInTheLanguageLastChosen) {
  struct {
    const char* language;
    const char* document;
    const char* title;
  } cases[] = {{"English", "english/vovav.html", "The code of Preference"},
               {"Русский", "vovav.html", "Кодекс преферанса"},
               {"", "vovav.html", "Кодекс преферанса"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    CipherReg().WriteText("", "Language", c.language);
    EXPECT_TRUE(ShowVovav());
    EXPECT_EQ(Source(), Document(c.document, ""));
    EXPECT_EQ(HelpWindow()->windowTitle().toStdString(), c.title);
  }
}

TEST_F(HelpWindowTest, LinksLeadToTheOtherDocumentsAndAMissingTargetIsTold) {
  ApplyLanguage("English");
  ASSERT_TRUE(ShowHelpContents());
  TZenHelp* window = HelpWindow();
  emit window->Browser->anchorClicked(QUrl("rules.html#Conventions"));
  EXPECT_EQ(Source(), Document("english/rules.html", "Conventions"));
  emit window->Browser->anchorClicked(QUrl("#scoring"));
  EXPECT_EQ(Source(), Document("english/rules.html", "scoring"));
  EXPECT_TRUE(InView("Scoring"));
  window->bBack->click();
  EXPECT_EQ(Source(), Document("english/rules.html", "Conventions"));
  // A link to a document that is not there is told and leads nowhere; one to a topic that is not
  // there is told, and its document is shown from the beginning.
  emit window->Browser->anchorClicked(QUrl("cup.html#adv1"));
  emit window->Browser->anchorClicked(QUrl("vovav.html#nowhere"));
  EXPECT_EQ(Shown,
            (std::vector<std::string>{
                "The help file " + (fs::path(ZEN_HELP_DIR) / "english/cup.html").string() + " is not found.",
                "The help file " + (fs::path(ZEN_HELP_DIR) / "english/vovav.html").string() +
                    " has no topic \"nowhere\".",
            }));
  EXPECT_EQ(Source(), Document("english/vovav.html", ""));
  EXPECT_EQ(window->bHome->text(), "Start");
  // A missing topic asked for by the program: told, and the document shown from its beginning.
  Shown.clear();
  ApplyLanguage("Русский");
  EXPECT_FALSE(ShowHelpTopic("rules.hlp", "Pay"));
  EXPECT_EQ(Shown,
            (std::vector<std::string>{"В файле справки " + (fs::path(ZEN_HELP_DIR) / "rules.html").string() +
                                      " нет раздела \"Pay\"."}));
  EXPECT_EQ(Source(), Document("rules.html", ""));
}

// The program's help says what the program shows, in either language: the title face's button by
// its captions, the deal kinds as the settings list them, the analysis lines by their words, and none of the
// claims that once described another program (a button, a star, places that are not so).
TEST(HelpDocuments, NameWhatTheProgramShows) {
  tApplication app;
  UseScratchRegistry();
  struct {
    const char* language;
    const char* folder;
    std::vector<std::string> untrue;
  } cases[] = {
      {"Русский",
       "",
       {"Начать игру", "внизу появляется окно", "под столом", "звёздочк", "двойным щелчком",
        "сигнал, когда ваш ход"}},
      {"English",
       "english",
       {"Start the game", "window appears at the bottom", "below the table", "with a star", "uniform",
        "very skewed", "double click", "sound when it is your turn"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    TLanguager::SetLanguageMode(true);
    TLanguager::SetLanguage(c.language);
    std::string all;
    for (const char* name : {"zentavel.html", "rules.html"}) {
      const std::optional<std::string> text = ReadFileBytes(fs::path(ZEN_HELP_DIR) / c.folder / name);
      ASSERT_TRUE(text) << name;
      all += *text;
    }
    const QString help = QString::fromUtf8(all).toLower();
    auto says = [&](const QString& text) { return help.contains(text.toLower()); };
    for (const char* caption : {"Новая игра", "Доиграть пулю"})
      EXPECT_TRUE(says(QString::fromStdString(Dictionary().GetPage("ZentavelMain").Translate(caption))))
          << caption;
    // The analysis lines by the word that heads them.
    for (const char* line : {"Оптимум  %  %  %", "Достижимо  %  %  %"}) {
      const QString word =
          QString::fromStdString(Dictionary().GetPage("ZentavelMain").Translate(line)).section(' ', 0, 0);
      EXPECT_TRUE(says("\"" + word + "\"") || says("«" + word + "»")) << word.toStdString();
    }
    TZentavelConventions settings;
    for (const QString& kind : settings.rSharpness->Items()) EXPECT_TRUE(says(kind)) << kind.toStdString();
    for (const std::string& claim : c.untrue) EXPECT_FALSE(says(QString::fromStdString(claim))) << claim;
  }
  TLanguager::SetLanguage("Русский");
}

// Every link between the documents reaches a document and a topic that are there, and the Russian
// and the English documents hold the same topics.
TEST(HelpDocuments, LinksReachTheirTopicsAndBothLanguagesHoldTheSame) {
  const QRegularExpression link("href=\"([^\"]*)\""), anchor("\\bname=\"([^\"]*)\"");
  for (const char* name : {"zentavel.html", "rules.html", "vovav.html"}) {
    std::set<std::string> topics[2];
    for (int english = 0; english < 2; ++english) {
      const fs::path document = fs::path(ZEN_HELP_DIR) / (english ? "english" : "") / name;
      SCOPED_TRACE(document.string());
      const std::optional<std::string> text = ReadFileBytes(document);
      ASSERT_TRUE(text);
      const QString html = QString::fromUtf8(*text);
      for (auto match = anchor.globalMatch(html); match.hasNext();)
        topics[english].insert(match.next().captured(1).toStdString());
      for (auto match = link.globalMatch(html); match.hasNext();) {
        const QString target = match.next().captured(1);
        SCOPED_TRACE(target.toStdString());
        const fs::path file = target.startsWith('#')
                                  ? document
                                  : document.parent_path() / target.section('#', 0, 0).toStdString();
        EXPECT_TRUE(fs::is_regular_file(file));
        EXPECT_TRUE(HelpHasTopic(file, target.section('#', 1).toStdString()));
      }
    }
    EXPECT_EQ(topics[0], topics[1]) << name;
  }
}

}  // namespace
