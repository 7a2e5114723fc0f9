/*
 * Checks removal of packs, tournaments and languages on real files under a temporary folder, along
 * with the font settings. A test writes store entries through CipherReg, makes the files they
 * name, then either ticks list items and clicks Button1 or calls a Remove function directly. The
 * window reads its lists as it is constructed, so the entries must be written first. Message boxes
 * are answered by the fixture and kept in Shown for checking.
 */
#include "ui/znUnstl.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "../accounts/account_fixture.h"
#include "qt_app.h"

namespace fs = std::filesystem;

namespace {

class RemovalTool : public AccountStore {
 protected:
  void SetUp() override {
    EnsureApplication();
    AccountStore::SetUp();
    // The low four bits of flags hold the button set. A yes-no question gets Yes, so a removal
    // runs on to its end, and other boxes get OK.
    UiHooks().MessageBox = [this](const std::string& text, int flags) {
      Shown.push_back(text);
      return (flags & 0x0F) == mbYesNo ? idYes : idOk;
    };
    Root = fs::path(Folder.path().toStdString());
    fs::create_directories(Root / "program");
    // The tool learns the program's own folder from this value. Files below it must be refused for
    // deletion, which the test with demo.ztr relies on.
    CipherReg().WriteText("", "Zentavel", (Root / "program").string() + "/");
  }
  fs::path Make(const fs::path& relative) {
    const fs::path file = Root / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "data";
    return file;
  }
  // The list texts carry leading spaces, hence the trimming before the comparison. A text that
  // matches no row ticks nothing and raises no failure here.
  static void Tick(QListWidget& list, const char* text) {
    for (int row = 0; row < list.count(); ++row)
      if (list.item(row)->text().trimmed() == QString::fromUtf8(text))
        list.item(row)->setCheckState(Qt::Checked);
  }
  static std::vector<std::string> Items(const QListWidget& list) {
    std::vector<std::string> items;
    for (int row = 0; row < list.count(); ++row) items.push_back(list.item(row)->text().toStdString());
    return items;
  }

  QTemporaryDir Folder;
  fs::path Root;
};

TEST_F(RemovalTool, ATournamentGoesWithItsFileAndEveryAccountsEntry) {
  const fs::path cup = Make("tours/cup.ztr");
  CipherReg().WriteText("Tournaments", "Кубок", cup.string());
  CipherReg().WriteText("Tournaments", "Лига", (Root / "tours/gone.ztr").string());  // deleted by hand
  CipherReg().WriteText("Users\\User1\\Tournaments", "Кубок", "1");
  CipherReg().WriteText("Users\\User1\\Tournaments\\Кубок", "Progress", "1");
  CipherReg().WriteText("", "Last Tour", "Кубок");
  TZentavelUnstl tool;
  EXPECT_EQ(Items(*tool.LcT), (std::vector<std::string>{"     Кубок", "     Лига"}));
  Shown.clear();
  tool.Button1->click();  // nothing ticked: only the lists again
  EXPECT_TRUE(Shown.empty());
  Tick(*tool.LcT, "Кубок");
  Tick(*tool.LcT, "Лига");
  tool.Button1->click();
  // Two questions and one error: the cup is asked about and deleted silently, while the league is
  // asked about and then fails because its file is missing.
  ASSERT_EQ(Shown.size(), 3u);
  EXPECT_EQ(Shown[0], cup.string() + "\n\nRemove tournament \"Кубок\" ?");  // the files are listed first
  EXPECT_EQ(Shown[1], "Remove tournament \"Лига\" ?");
  EXPECT_EQ(Shown[2], "Error due to removing \"Лига\"");
  EXPECT_FALSE(fs::exists(cup));
  // A tournament whose file could not be deleted keeps its entry and stays listed, unlike a pack
  // in the same case.
  EXPECT_EQ(Items(*tool.LcT), std::vector<std::string>{"     Лига"});
  EXPECT_FALSE(CipherReg().HasValue("Users\\User1\\Tournaments", "Кубок"));
  EXPECT_FALSE(CipherReg().HasValue("", "Last Tour"));
}

TEST_F(RemovalTool, APackWithoutItsFileLosesItsValuesButTellsTheError) {
  const fs::path sport = Make("packs/Sport.zpk");
  // The numbers leave a gap on purpose, so that list row and pack number differ: row 1 holds pack
  // 7, and the number has to come from the item's UserRole data.
  for (auto [n, file] : {std::pair{3, sport}, {7, Root / "packs/Gone.zpk"}}) {
    CipherReg().WriteText("Pack", "Pack" + std::to_string(n), file.string());
    CipherReg().WriteText("Pack", "Comm" + std::to_string(n), "Pack " + std::to_string(n));
    CipherReg().WriteText("Pack", "Cir" + std::to_string(n), "Колода " + std::to_string(n));
  }
  TZentavelUnstl tool;
  ASSERT_EQ(Items(*tool.LcP), (std::vector<std::string>{"     Pack 3", "     Pack 7"}));
  EXPECT_EQ(tool.LcP->item(1)->data(Qt::UserRole).toInt(), 7);
  EXPECT_TRUE(RemovePack(3));
  EXPECT_FALSE(fs::exists(sport));
  Tick(*tool.LcP, "Pack 7");
  // Cleared after the direct RemovePack call, so that only boxes from the click are compared.
  Shown.clear();
  tool.Button1->click();
  EXPECT_EQ(Shown,
            (std::vector<std::string>{"Remove pack \"Pack 7\" ?", "Error due to removing \"Pack 7\""}));
  EXPECT_EQ(tool.LcP->count(), 0);
  std::vector<std::string> left;
  CipherReg().ReadValueNames("Pack", left);
  EXPECT_TRUE(left.empty());
}

TEST_F(RemovalTool, NothingInTheProgramsFolderNorAForeignFileIsEverDeleted) {
  const fs::path shipped = Make("program/tours/demo.ztr");
  CipherReg().WriteText("Tournaments", "Демо", shipped.string());
  const fs::path linked = Root / "tours/link.ztr";
  fs::create_directories(linked.parent_path());
  // The link's own path lies outside the program folder but its target lies inside, so comparing
  // the stored path as text would not be enough to refuse it.
  fs::create_symlink(shipped, linked);
  CipherReg().WriteText("Tournaments", "Ссылка", linked.string());
  CipherReg().WriteText("Pack", "Pack1", (Root / "program/Inner.zpk").string());
  Make("program/Inner.zpk");
  const fs::path dictionary = Make("lang/english.dic"), help = Make("lang/zentavel.html"),
                 rules = Make("lang/rules.html"), own = Make("lang/notes.txt");
  CipherReg().WriteText("Language", "English", dictionary.string());
  CipherReg().WriteText("", "Language", "English");
  EXPECT_FALSE(RemoveTournament("Демо"));
  EXPECT_FALSE(RemoveTournament("Ссылка"));
  EXPECT_TRUE(fs::exists(shipped));
  EXPECT_TRUE(CipherReg().HasValue("Tournaments", "Демо"));
  EXPECT_FALSE(RemovePack(1));
  EXPECT_TRUE(CipherReg().HasValue("Pack", "Pack1"));
  EXPECT_EQ(TournamentFiles("Демо").Refused, std::vector<fs::path>{shipped});

  const tRemovalFiles language = LanguageFiles("English");
  // The comparison depends on order: the dictionary first, then the two help documents found
  // beside it. The notes file in the same folder is not claimed.
  EXPECT_EQ(language.Files, (std::vector<fs::path>{dictionary, help, rules}));
  EXPECT_TRUE(RemoveLanguage("English"));
  EXPECT_FALSE(fs::exists(dictionary));
  EXPECT_FALSE(fs::exists(help));
  EXPECT_FALSE(fs::exists(rules));
  EXPECT_TRUE(fs::exists(own));  // the folder and what else is in it stay
  EXPECT_FALSE(CipherReg().HasValue("", "Language"));
  fs::remove(own);
  // No help documents are left by now, so this also shows that a language with only a dictionary
  // can be removed.
  CipherReg().WriteText("Language", "Deutsch", Make("lang/deutsch.dic").string());
  EXPECT_TRUE(RemoveLanguage("Deutsch"));
  EXPECT_FALSE(fs::exists(Root / "lang"));  // left empty, the folder goes too
}

TEST_F(RemovalTool, TheFontSettingsComeFromTheStoreOrTheirDefaults) {
  CipherReg().WriteText("", "Font2", "Arial,204,10,1,255");
  LoadFontSettings();
  EXPECT_EQ(FontSetting(ftCaptions), "Times New Roman,204,11,1,-2147483640");
  EXPECT_EQ(FontSetting(ftScoreSheet), "Arial,204,10,1,255");
  CipherReg().RemoveValue("", "Font2");
  // The store is read again only by this call. The default has to replace the value kept from the
  // first load.
  LoadFontSettings();
  EXPECT_EQ(FontSetting(ftScoreSheet), "Arial,204,8,0,-2147483640");
}

}  // namespace
