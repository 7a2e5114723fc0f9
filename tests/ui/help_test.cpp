#include "ui/znHelp.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "../accounts/account_fixture.h"
#include "platform/pFiles.h"
#include "qt_app.h"
#include "ui/znUnstl.h"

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
    ApplicationHelpFile() = (Language / "zentavel.hlp").string();
  }
  void TearDown() override {
    HelpViewer() = SavedViewer;
    DesktopOpener() = SavedOpener;
    ApplicationHelpFile().clear();
    AccountStore::TearDown();
  }
  fs::path Make(const std::string& name) {
    std::ofstream(Language / name) << "help";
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
  fs::path Language;
  tHelpViewer SavedViewer;
  std::function<bool(const QUrl&)> SavedOpener;
};

TEST_F(HelpLayer, MenuEntriesOpenTheirFileInTheLanguagesFolderAtTheirTopic) {
  const fs::path vovav = Make("vovav.hlp"), rules = Make("rules.hlp"), contents = Make("zentavel.hlp");
  EXPECT_TRUE(ShowHelpEntry("vovav"));
  EXPECT_EQ(ApplicationHelpFile(), vovav.string());
  EXPECT_TRUE(ShowHelpTopic("rules.hlp", "Conventions"));
  EXPECT_EQ(ApplicationHelpFile(), rules.string());
  EXPECT_TRUE(ShowHelpContents());  // from the folder of the file in use, which stays in use
  EXPECT_EQ(ApplicationHelpFile(), rules.string());
  EXPECT_EQ(Viewed, (std::vector<tViewed>{{vovav, "vovav_Main"}, {rules, "Conventions"}, {contents, ""}}));
  EXPECT_TRUE(Shown.empty());
}

TEST_F(HelpLayer, AMissingOrRefusedFileIsToldAndOpensNothing) {
  EXPECT_FALSE(ShowHelpEntry("rules"));
  EXPECT_TRUE(Viewed.empty());
  // A bare name lies beside the program, never in the current folder.
  EXPECT_FALSE(ShowDeliveryTerms());
  EXPECT_TRUE(Viewed.empty());
  const fs::path contents = Make("zentavel.hlp");
  ViewerOpens = false;
  EXPECT_FALSE(ShowHelpContents());
  EXPECT_EQ(Viewed, (std::vector<tViewed>{{contents, ""}}));
  EXPECT_EQ(Shown, (std::vector<std::string>{
                       "Файл справки " + (Language / "rules.hlp").string() + " не найден.",
                       "Файл справки " + (ProgramFolder() / "zentavel.hlp").string() + " не найден.",
                       "Не удалось открыть " + contents.string() + ".",
                   }));
}

TEST_F(HelpLayer, TheDesktopViewerGetsTheFileAsALocalAddress) {
  HelpViewer() = SavedViewer;
  const fs::path contents = Make("zentavel.hlp");
  EXPECT_TRUE(ShowHelpContents());
  EXPECT_EQ(Opened, (std::vector<std::string>{"file://" + contents.string()}));
}

TEST_F(HelpLayer, OnlyHttpAddressesWithAHostAreOpened) {
  struct {
    const char* stored;
    const char* opened;  // empty: refused
  } cases[] = {
      {"zentavel.example.org", "http://zentavel.example.org"},
      {"club.example.org/register?from=menu", "http://club.example.org/register?from=menu"},
      {"", ""},
      {"/etc/passwd", ""},
      {"example.org\" & xterm", ""},
      {"javascript:alert(1)", ""},
      {"a b.example.org", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    CipherReg().WriteText("http", "home", c.stored);
    Opened.clear();
    Shown.clear();
    const bool opened = OpenWebLink("home");
    EXPECT_EQ(opened, *c.opened != 0);
    EXPECT_EQ(Opened, *c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    EXPECT_EQ(Shown.size(), opened ? 0u : 1u);
  }
}

TEST_F(HelpLayer, AContactOpensItsAddressWithTheSubjectEncoded) {
  struct {
    const char* caption;
    const char* opened;
  } cases[] = {
      {"Служба поддержки  support@zentavel.example.org ",
       "mailto:support@zentavel.example.org?subject=zentavel%202.44%2008.03.15"},
      {"ivan@example.org", "mailto:ivan@example.org?subject=zentavel%202.44%2008.03.15"},
      // What follows a "?" in the caption is part of the address, not more fields of the mail.
      {"Спам a@example.org?bcc=b@example.org",
       "mailto:a@example.org%3Fbcc=b@example.org?subject=zentavel%202.44%2008.03.15"},
      {"Без адреса", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    Opened.clear();
    EXPECT_EQ(OpenMailContact(c.caption), *c.opened != 0);
    EXPECT_EQ(Opened, *c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
  }
}

}  // namespace
