/*
 * Checks the three card pack installers, from the resources in their built program files to a pack
 * that the game's own code can draw. The window is opened over a scratch registry store and
 * folder, with a scripted person in place of its dialogs, so a test can fill in the folder, click
 * the install button and then read the messages, the copied file and the store. One table of
 * builds supplies the names, numbers and picture sizes that the tests expect. Values that a window
 * should find have to be in the store before it is made, as its proposal comes from them.
 */
#include "tools/packsetup/psMain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <filesystem>

#include "platform/pFiles.h"
#include "platform/pRegistry.h"
#include "platform/pResources.h"
#include "support/chooser_home.h"
#include "support/store_text.h"
#include "support/umask.h"
#include "tools/packsetup/psReg.h"
#include "ui/qtPlatform.h"
#include "ui/qt_app.h"
#include "ui/scripted_person.h"
#include "ui/znCards.h"

namespace {

namespace fs = std::filesystem;
using packsetup::tCipherReg;
using packsetup::TForm1;
using packsetup::tPackBuild;
using testing::ElementsAre;
using testing::HasSubstr;

// Stands in for the installer's dialogs: messages and errors pile up in order instead of stopping
// the test, and the folder chooser answers from a queue. Tests that check the messages of several
// windows in turn assign a fresh one for each case, or the older entries would still be counted.
class tScriptedSetupPerson : public packsetup::tSetupPerson {
 public:
  std::vector<std::string> Messages, Errors;
  std::deque<QString> Folders;  // the folders chosen, in turn; none left: cancelled
  std::vector<std::string> Starts;

  void ShowMessage(QWidget*, const QString& text) override { Messages.push_back(text.toStdString()); }
  void ShowError(QWidget*, const QString& text) override { Errors.push_back(text.toStdString()); }
  QString ChooseFolder(QWidget*, const QString& start) override {
    Starts.push_back(start.toStdString());
    if (Folders.empty()) return {};
    const QString folder = Folders.front();
    Folders.pop_front();
    return folder;
  }
};

// The three builds as the pack table gives them.
struct tBuildCase {
  // The path of the built installer, set by the build. The same file is read for its resources and
  // compared byte for byte with the installed pack.
  const char* Program;
  // Its number is the suffix of the three registry values and its English name the pack's file
  // name: 4 and Sports Pack give Pack4, Comm4, Cir4 and Sports Pack.zpk.
  tPackBuild Build;
  // The size of the whole sheet of nine columns and four rows: 639 x 384 holds cards of 71 x 96,
  // and 1620 x 1080 holds cards of 180 x 270.
  QSize Picture;
  const char* String1;  // null: none
};
const tBuildCase Builds[] = {
    {PACKSETUP_AMERICAN, {6, "Американская антикварная", "American antiquarian"}, {639, 384}, nullptr},
    {PACKSETUP_RUSSIAN, {1, "Русский стиль", "Russian Style"}, {639, 384}, "Fine Russian"},
    {PACKSETUP_SPORT, {4, "Спортивная колода", "Sports Pack"}, {1620, 1080}, "Big Sports pack"},
};
// Taken by position, so the sports build has to stay third in the table; the tests that use it
// spell out its name and the value Pack4.
const tBuildCase& Sport = Builds[2];

// The resources are filed under BITMAP but hold PNG data, so the format is given outright. Data
// that does not decode leaves the image null.
QImage DecodePng(std::string_view data) {
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(data.data()), static_cast<int>(data.size()), "PNG");
  return image;
}

// Tells whether a file was replaced or left alone: a rename over it brings another inode, a write
// in place keeps the old one. A file that cannot be looked up gives 0.
ino_t Inode(const fs::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Sorted, because a directory is iterated in no set order and the result is compared with a fixed
// list.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Builds, EachCarriesItsDeck) {
  for (const tBuildCase& c : Builds) {
    SCOPED_TRACE(c.Program);
    const tResourceModule resources = tResourceModule::OpenFile(c.Program);
    const auto pack = resources.Find("BITMAP", "PACK");
    ASSERT_TRUE(pack);
    const QImage picture = DecodePng(*pack);
    EXPECT_EQ(picture.size(), c.Picture);
    // An equality of two conditions, so it fails both when build 6 has another depth and when one
    // of the other builds has 8 bits.
    EXPECT_EQ(picture.depth() == 8, c.Build.Number == 6);  // the older build's picture has 8 bits per pixel
    const auto string1 = resources.Find("STRING", "1");
    EXPECT_EQ(string1.has_value(), c.String1 != nullptr);
    if (c.String1) {
      EXPECT_EQ(*string1, c.String1);
    }
    // A missing logo turns into empty data, which decodes to a null image, so it fails here just
    // as a damaged one does.
    for (const char* logo : {"LOGO1", "LOGO2"})
      EXPECT_FALSE(DecodePng(resources.Find("BITMAP", logo).value_or("")).isNull()) << logo;
  }
}

// The installer's folder chooser writes Qt's history as the game's does: into the program's own
// folder, the owner's alone whatever the umask, and no folder is made with Qt's rights.
TEST(FolderChooser, KeepsItsHistoryTheOwnersAloneWhateverTheUmask) {
  EnsureApplication();
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  ChooseInScratchHome(home.path(), [&] {
    packsetup::tDialogPerson dialogs;
    // The real dialogs are used here, not the scripted person. An empty answer means that the
    // chooser closed without a choice; the history is expected on disk all the same.
    EXPECT_TRUE(dialogs.ChooseFolder(nullptr, home.path()).isEmpty());
  });
  const fs::path config = fs::path(home.path().toStdString()) / ".config";
  EXPECT_EQ(RightsOf(config), 0700u);
  EXPECT_EQ(RightsOf(config / "zentavel"), 0700u);
  EXPECT_EQ(RightsOf(config / "zentavel" / "QtProject.conf"), 0600u);
  EXPECT_FALSE(fs::exists(config / "QtProject.conf"));
}

// The cards stand in eight columns and four rows. With room left over, the rest is split into the
// gaps and two outer margins: 1000 - 8 * 71 = 432 and 432 / 9 = 48, so column 7 starts at 48 + 7 *
// (71 + 48) = 881. Down the box, 600 - 4 * 96 = 216 is split by 5, giving 43. Without room the
// step shrinks and the margin goes: 500 - 568 = -68, -68 / 7 = -9, and column 7 starts at 7 * (71
// - 9) = 434.
TEST(CardPlace, GapsAndMarginsOrOverlaps) {
  struct {
    const char* name;
    QSize box, cell;
    int row, column;
    QRect place;
  } cases[] = {
      // rest 432 wide: gaps of 48 and a margin of 48; rest 216 high: 43 and 43.
      {"room for gaps", {1000, 600}, {71, 96}, 0, 0, {48, 43, 71, 96}},
      {"room for gaps, last card", {1000, 600}, {71, 96}, 3, 7, {881, 460, 71, 96}},
      // rest -68 wide: -68 / 9 is below 1, so -68 / 7 = -9 without a margin; -84 high: -84 / 3 = -28.
      {"overlapping", {500, 300}, {71, 96}, 3, 7, {434, 204, 71, 96}},
      {"overlapping, first card", {500, 300}, {71, 96}, 0, 0, {0, 0, 71, 96}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(packsetup::CardPlace(c.box, c.cell, c.row, c.column), c.place);
  }
}

// An installer's window over a registry store and a folder of the test's own.
class Installer : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    static const fs::path store =
        fs::temp_directory_path() / ("packsetup-game-" + std::to_string(::getpid()));
    // Code that opens the default store is pointed at a scratch file, so this has to come before
    // the first such use. The process id in the name keeps test programs that run side by side
    // apart.
    setenv("ZENTAVEL_REGISTRY", (store / "registry.reg").c_str(), 1);
    EnsureApplication();
  }
  // Deletes the whole folder around the default store, so the variable set above must still lead
  // to the scratch path when this runs.
  static void TearDownTestSuite() { fs::remove_all(RegistryFilePath().parent_path()); }
  // Each test starts with an empty packs folder and no store file; the removal first clears what
  // an earlier process with the same id may have left.
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("packsetup-test-" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder / "packs");
    Packs = Folder / "packs";
    Store = Folder / "registry.reg";
  }
  void TearDown() override { fs::remove_all(Folder); }

  // Opens a window for the build over a registry object made anew for the test's store. The window
  // is handed the object in Reg, and the next call replaces that object: let the older window go
  // first, as the loops here do by keeping it inside their body. A self other than the build's
  // program makes the window take that path for its own file.
  std::unique_ptr<TForm1> Form(const tBuildCase& c, fs::path self = {}) {
    Reg = std::make_unique<tCipherReg>(Store);
    return std::make_unique<TForm1>(c.Build, self.empty() ? fs::path(c.Program) : self, *Reg, Person);
  }
  // Reads through a registry object of its own, so it shows what reached the file and not what the
  // window's object holds in memory. Empty when the value is not there.
  std::optional<std::string> Stored(const std::string& name) {
    return tRegistry(Store).ReadString("SOFTWARE\\Zentavel\\Pack", name);
  }

  fs::path Folder, Packs, Store;
  std::unique_ptr<tCipherReg> Reg;
  tScriptedSetupPerson Person;
};

TEST_F(Installer, ProposesAFolder) {
  const std::string pack = (Packs / "Sports Pack.zpk").string();
  struct {
    const char* name;
    // An empty key puts the text in the program folder's value. Pack stands for this build's
    // Pack4, and another name is used as it stands, so Pack6 belongs to a different build and must
    // not count as installed.
    std::vector<std::pair<std::string, std::string>> values;  // key, name, text
    std::string folder, button, prompt;
  } cases[] = {
      {"no game", {}, (fs::temp_directory_path() / "").string(), "Install pack", "Select directory to Pack:"},
      {"the game's folder",
       {{"", "/opt/zentavel/"}},
       "/opt/zentavel/",
       "Install pack",
       "Select directory to Pack:"},
      {"installed",
       {{"", "/opt/zentavel/"}, {"Pack", pack}},
       pack,
       "Reinstall pack",
       "Pack allready installed."},
      {"another pack installed",
       {{"", "/opt/zentavel/"}, {"Pack6", "/x/American antiquarian.zpk"}},
       "/opt/zentavel/",
       "Install pack",
       "Select directory to Pack:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the store's path, so the values of the one before must go first.
    fs::remove(Store);
    {
      // The block ends this object before the window opens the same file.
      tRegistry store(Store);
      for (const auto& [key, text] : c.values)
        if (key.empty())
          store.WriteString("SOFTWARE\\Zentavel", "Zentavel", text);
        else
          store.WriteString("SOFTWARE\\Zentavel\\Pack", key == "Pack" ? "Pack4" : key, text);
    }
    const auto form = Form(Sport);
    EXPECT_EQ(form->DirN->text().toStdString(), c.folder);
    EXPECT_EQ(form->btInstall->text().toStdString(), c.button);
    EXPECT_EQ(form->Label2->text().toStdString(), c.prompt);
    EXPECT_EQ(form->Label1->text(), "Sports Pack");
    EXPECT_EQ(form->windowTitle(), "Sports Pack");
  }
  // The person is not replaced between the cases, so this covers the errors of the four openings
  // together.
  EXPECT_THAT(Person.Errors, ElementsAre());
  // Nothing was clicked: opening a window, even one that offers a reinstall, must not write the
  // pack.
  EXPECT_FALSE(fs::exists(Packs / "Sports Pack.zpk"));
}

TEST_F(Installer, WritesItsOwnFileAsThePackAndRegistersIt) {
  // The store stays from one build to the next, so the comparison after the loop also fixes the
  // order of the values: 6, 1 and 4, as the builds come in the table, with nothing lost when
  // another pack is registered.
  for (const tBuildCase& c : Builds) {
    SCOPED_TRACE(c.Program);
    Person = {};
    const auto form = Form(c);
    Person.Folders = {QString::fromStdString(Packs.string())};
    // The queued folder has no final separator and the window is expected to add one, since the
    // text before the last separator is what counts as the folder.
    form->Button3->click();
    EXPECT_EQ(form->DirN->text().toStdString(), Packs.string() + "/");
    form->btInstall->click();
    const fs::path pack = Packs / (c.Build.EnglishName + ".zpk");
    EXPECT_THAT(Person.Errors, ElementsAre());
    EXPECT_THAT(Person.Messages, ElementsAre("Pack installation finished\n" + pack.string()));
    // The installer is itself the pack: its file carries the pictures as resources, so installing
    // comes down to a copy of the program under the pack's name.
    EXPECT_EQ(ReadFileBytes(pack), ReadFileBytes(c.Program));
    const std::string n = std::to_string(c.Build.Number);
    EXPECT_EQ(Stored("Pack" + n), pack.string());
    EXPECT_EQ(Stored("Comm" + n), c.Build.EnglishName);
    EXPECT_EQ(Stored("Cir" + n), c.Build.RussianName);
  }
  // The store's file, as the game reads it.
  EXPECT_EQ(ReadFileBytes(Store),
            StoreText("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Pack]\n"
                      "\"Pack6\"=\"" +
                      (Packs / "American antiquarian.zpk").string() +
                      "\"\n\"Comm6\"=\"American antiquarian\"\n"
                      "\"Cir6\"=\"Американская антикварная\"\n"
                      "\"Pack1\"=\"" +
                      (Packs / "Russian Style.zpk").string() +
                      "\"\n\"Comm1\"=\"Russian Style\"\n\"Cir1\"=\"Русский стиль\"\n"
                      "\"Pack4\"=\"" +
                      (Packs / "Sports Pack.zpk").string() +
                      "\"\n\"Comm4\"=\"Sports Pack\"\n\"Cir4\"=\"Спортивная колода\"\n\n"));
}

TEST_F(Installer, AReinstallReplacesTheFileAndTheValues) {
  const fs::path pack = Packs / "Sports Pack.zpk";
  ASSERT_TRUE(WriteFileAtomic(pack, "an older pack"));
  // The odd contents and the remembered inode let the checks below tell a real replacement from a
  // file that was left alone or overwritten in place.
  const ino_t before = Inode(pack);
  {
    tRegistry store(Store);
    store.WriteString("SOFTWARE\\Zentavel", "Zentavel", "/opt/zentavel/");
    store.WriteString("SOFTWARE\\Zentavel\\Pack", "Pack4", pack.string());
    // This name and the next differ from the build's own, so finding the right ones later proves
    // that they were written again.
    store.WriteString("SOFTWARE\\Zentavel\\Pack", "Comm4", "Old Sports");
    store.WriteString("SOFTWARE\\Zentavel\\Pack", "Cir4", "Старая");
  }
  const auto form = Form(Sport);
  ASSERT_EQ(form->btInstall->text(), "Reinstall pack");
  form->btInstall->click();
  EXPECT_THAT(Person.Errors, ElementsAre());
  EXPECT_THAT(Person.Messages, ElementsAre("Pack installation finished\n" + pack.string()));
  EXPECT_EQ(ReadFileBytes(pack), ReadFileBytes(Sport.Program));
  // Written aside and renamed: a game that reads the older pack reads it whole.
  EXPECT_NE(Inode(pack), before);
  // A file written aside must be gone by the end, so the folder holds the pack alone.
  EXPECT_THAT(FileNames(Packs), ElementsAre("Sports Pack.zpk"));
  EXPECT_EQ(Stored("Pack4"), pack.string());
  EXPECT_EQ(Stored("Comm4"), "Sports Pack");
  EXPECT_EQ(Stored("Cir4"), "Спортивная колода");
}

TEST_F(Installer, TheFolderOfTheTextWithOneSeparator) {
  struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"trailing separators", Packs.string() + "///"},
      {"an installed pack's file", (Packs / "Old Name.zpk").string()},
      {"a folder not there yet", (Packs / "new" / "").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Person = {};
    const auto form = Form(Sport);
    form->DirN->setText(QString::fromStdString(c.text));
    form->btInstall->click();
    // The expected folder is the text before its last separator, tidied, with one separator at its
    // end. For packs/// that leaves packs//, which becomes packs/ and gets no second one; for
    // packs/Old Name.zpk it leaves packs, so the old file name plays no part and a separator is
    // added.
    const std::string folder = c.text.substr(0, c.text.find_last_of('/'));
    const std::string expected = fs::path(folder).lexically_normal().string();
    const std::string pack = (expected.ends_with('/') ? expected : expected + "/") + "Sports Pack.zpk";
    EXPECT_THAT(Person.Messages, ElementsAre("Pack installation finished\n" + pack));
    EXPECT_TRUE(fs::exists(pack));
  }
}

// The program's own file may already be the destination, by the same path or by a hard link, where
// the paths differ and the inode tells that they are one file. The installation must then leave
// the file as it is, yet still register the pack.
TEST_F(Installer, RunFromThePackFileItselfLeavesItWhole) {
  const fs::path pack = Packs / "Sports Pack.zpk";
  const fs::path link = Folder / "packsetup-sport";
  struct {
    const char* name;
    fs::path self;
  } cases[] = {{"the pack file", pack}, {"a hard link to it", link}};
  fs::copy_file(Sport.Program, pack);
  fs::create_hard_link(pack, link);
  const ino_t inode = Inode(pack);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Person = {};
    const auto form = Form(Sport, c.self);
    form->DirN->setText(QString::fromStdString(Packs.string() + "/"));
    form->btInstall->click();
    EXPECT_THAT(Person.Errors, ElementsAre());
    EXPECT_THAT(Person.Messages, ElementsAre("Pack installation finished\n" + pack.string()));
    EXPECT_EQ(ReadFileBytes(pack), ReadFileBytes(Sport.Program));
    // The same inode shows that nothing was renamed over the file, as happens in an ordinary
    // reinstall.
    EXPECT_EQ(Inode(pack), inode);
    EXPECT_EQ(Stored("Pack4"), pack.string());
  }
}

// The installation goes from folder to file to registry, and each case makes a different step
// fail. The case that does write the pack has to stay last: the copy it leaves in the packs folder
// would break the check for a missing file in the others.
TEST_F(Installer, AFailedStepStopsTheInstallation) {
  // A plain file in the way stops folders from being made below it, and a folder with the pack's
  // name stops a file from taking its place. Neither depends on access rights, so the cases also
  // fail as they should when root runs the tests.
  ASSERT_TRUE(WriteFileAtomic(Folder / "a file", "not a folder"));
  fs::create_directories(Folder / "taken" / "Sports Pack.zpk");
  struct {
    const char* name;
    std::string folder;
    fs::path store;
    std::string error;
    bool packWritten;
    std::string toldAtOpen;  // before the installation, from reading the store
  } cases[] = {
      {"a folder that cannot be made", (Folder / "a file" / "packs" / "").string(), Store,
       "Unable to create directory", false, ""},
      {"a pack file that cannot be made", (Folder / "taken" / "").string(), Store,
       "Cannot create file " + (Folder / "taken" / "Sports Pack.zpk").string(), false, ""},
      {"a registry that cannot be written", (Packs / "").string(), Folder / "a file" / "registry.reg",
       "Failed to set data for 'Pack4'\nThe registry file " + (Folder / "a file" / "registry.reg").string() +
           " could not be written: ",
       true, "The registry file " + (Folder / "a file" / "registry.reg").string() + " could not be read: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Person = {};
    // Made here instead of by Form, because the store's path differs between the cases.
    Reg = std::make_unique<tCipherReg>(c.store);
    TForm1 form(Sport.Build, Sport.Program, *Reg, Person);
    form.DirN->setText(QString::fromStdString(c.folder));
    form.btInstall->click();
    // A store that cannot be read is told when the window opens, before the click, so that case
    // has two errors and the installation's is the last.
    ASSERT_EQ(Person.Errors.size(), c.toldAtOpen.empty() ? 1u : 2u);
    if (!c.toldAtOpen.empty()) {
      EXPECT_THAT(Person.Errors.front(), testing::StartsWith(c.toldAtOpen));
    }
    EXPECT_THAT(Person.Errors.back(), testing::StartsWith(c.error));
    EXPECT_THAT(Person.Messages, ElementsAre());                      // nothing says finished
    EXPECT_EQ(fs::exists(Packs / "Sports Pack.zpk"), c.packWritten);  // a written copy stays
    EXPECT_FALSE(Stored("Pack4"));
  }
}

// A damaged store is kept aside and read in part: the window says so as it opens, proposes the
// folder that could still be read, and the installation writes beside what was kept.
TEST_F(Installer, ADamagedStoreIsToldAndWhatCouldBeReadIsKept) {
  // The dword is not a hexadecimal number, so that entry is the damaged one, while the folder
  // above it can still be read and proposed.
  ASSERT_TRUE(WriteFileAtomic(Store,
                              "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n"
                              "\"Zentavel\"=\"/opt/zentavel/\"\n\"Broken\"=dword:zz\n"));
  const auto form = Form(Sport);
  ASSERT_EQ(Person.Errors.size(), 1u);
  EXPECT_THAT(Person.Errors[0], testing::StartsWith("The registry file " + Store.string() + " is damaged ("));
  EXPECT_THAT(Person.Errors[0], HasSubstr("; it is kept as "));
  EXPECT_THAT(Person.Errors[0],
              testing::EndsWith(" All that could be read of it was kept, but for 1 damaged entry."));
  EXPECT_EQ(form->DirN->text(), "/opt/zentavel/");
  form->DirN->setText(QString::fromStdString((Packs / "").string()));
  form->btInstall->click();
  // Still the single error from the opening: the installation must add none, so the damage is told
  // once.
  EXPECT_EQ(Person.Errors.size(), 1u);
  EXPECT_THAT(Person.Messages,
              ElementsAre("Pack installation finished\n" + (Packs / "Sports Pack.zpk").string()));
  EXPECT_EQ(Stored("Pack4"), (Packs / "Sports Pack.zpk").string());
  EXPECT_EQ(tRegistry(Store).ReadString("SOFTWARE\\Zentavel", "Zentavel"), "/opt/zentavel/");
}

TEST_F(Installer, TheGameShowsAnInstalledPack) {
  tQtPlatform platform;
  tScriptedPerson gamePerson;
  tPersonInstaller installed(gamePerson);
  for (const tBuildCase& c : Builds) {
    SCOPED_TRACE(c.Program);
    Person = {};
    tCipherReg reg;  // the store the game reads
    TForm1 form(c.Build, c.Program, reg, Person);
    form.DirN->setText(QString::fromStdString(Packs.string() + "/"));
    form.btInstall->click();
    ASSERT_THAT(Person.Errors, ElementsAre());
    // The game is given just the pack's number, so this ties together what the installer
    // registered and what it copied.
    LoadPack(c.Build.Number, false);
    EXPECT_THAT(gamePerson.Asked, ElementsAre());
    ASSERT_TRUE(PackHasPicture());
    const QSize cell(c.Picture.width() / 9, c.Picture.height() / 4);
    EXPECT_EQ(PackCellSize(), cell);
    EXPECT_EQ(PackOverlap(), 20);
    // Every cell drawn at its own size shows the pack's picture: the middle of each card.
    const QImage picture = DecodePng(*tResourceModule::OpenFile(c.Program).Find("BITMAP", "PACK"))
                               .convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 9; ++column) {
        // Both images are in RGB32, so their pixel values can be compared directly whatever the
        // depth of the pack's picture; the black ground gives the cell a known colour before it is
        // drawn.
        QImage drawn(cell, QImage::Format_RGB32);
        drawn.fill(Qt::black);
        QPainter painter(&drawn);
        DrawPackCell(painter, row, column, QRect(QPoint(0, 0), cell), false);
        // The painter has to be finished with the image before its pixels are read.
        painter.end();
        const QPoint middle(cell.width() / 2, cell.height() / 2);
        // In a sheet of 639 x 384 a card's middle is (35, 48), so for row 3 and column 8 the
        // picture is read at 35 + 8 * 71 = 603 and 48 + 3 * 96 = 336.
        EXPECT_EQ(drawn.pixel(middle),
                  picture.pixel(middle + QPoint(column * cell.width(), row * cell.height())))
            << row << " " << column;
      }
  }
}

// Pictures of the three windows beside the tests, to look at.
TEST_F(Installer, ThePicturesOfTheWindows) {
  for (const tBuildCase& c : Builds) {
    SCOPED_TRACE(c.Program);
    const auto form = Form(c);
    // The build with the large picture gets the larger window; the corner checks below hold for
    // both sizes.
    form->resize(c.Picture.width() > 1000 ? QSize(1600, 1150) : QSize(900, 560));
    // Renders the window into an image without showing it.
    const QImage shot = form->grab().toImage();
    // The gradient: white at the top left, green at the right and bottom edges.
    EXPECT_GT(shot.pixelColor(0, 0).red(), 240);
    EXPECT_EQ(shot.pixelColor(shot.width() - 1, 0), QColor(0, 128, 0));
    EXPECT_EQ(shot.pixelColor(0, shot.height() - 1), QColor(0, 128, 0));
    // The build's number names the file, so the three pictures do not overwrite one another: the
    // sports build writes packsetup_4.png.
    EXPECT_TRUE(
        shot.save(QDir(ZEN_TEST_BINARY_DIR).filePath(QString("packsetup_%1.png").arg(c.Build.Number))));
  }
}

}  // namespace
