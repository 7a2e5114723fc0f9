/*
 * Checks the INI reader and writer both on text in memory and on real files, down to the exact
 * bytes left on disk. A tIniFile is built from a string or a path, read or changed through section
 * and name, and UpdateFile then puts the changes on disk and answers whether that worked. A source
 * that cannot be read counts as empty, and ReadFailure holds the reason, which is what tells it
 * from a missing file. The files lie in the fixture's folder, made before a test and removed after
 * it.
 */
#include "platform/pIniFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/pFiles.h"
#include "support/unprivileged.h"

namespace {

class IniFile : public testing::Test {
 protected:
  // The process id keeps two runs of the test program out of each other's folder. Tests within one
  // run share the name, so they must run one after another.
  std::filesystem::path Dir =
      std::filesystem::temp_directory_path() / ("zen-ini-" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(Dir); }
  void TearDown() override { std::filesystem::remove_all(Dir); }
};

TEST_F(IniFile, ReadsSectionsAndValuesIgnoringCaseAndBlanks) {
  // The name and the value come back without the blanks around them, \r\n and \n both end a line,
  // and a line without "=" adds no name to its section.
  auto ini = tIniFile::FromText(
      "; head comment\r\n[Common]\r\n  Пас =  Pass \r\nnot an entry\r\n[ZENTAVEL "
      "CONVENTIONS]\nGameLimit=20\n");
  EXPECT_TRUE(ini.SectionExists("common"));
  EXPECT_EQ(ini.ReadString("COMMON", "пас", "-"), "Pass");
  EXPECT_EQ(ini.ReadString("Common", "Вист", "-"), "-");
  EXPECT_EQ(ini.ReadSection("Common"), (std::vector<std::string>{"Пас"}));
  EXPECT_EQ(ini.ReadSectionValues("zentavel conventions"), (std::vector<std::string>{"GameLimit=20"}));
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Common", "ZENTAVEL CONVENTIONS"}));
}

TEST_F(IniFile, WritesWindows1251AndReadsBack) {
  auto path = Dir / "lang.ini";
  {
    tIniFile ini(path);
    ini.WriteString("Common", "Пас", "Pass");
    ini.WriteString("Common", "Вист", " ");     // a blank stands for an empty translation
    ini.WriteString("Common", "ПАС", "Pass!");  // same name: replaced in place
    ASSERT_TRUE(ini.UpdateFile());
  }
  // The name keeps the case of its first write, "Пас", with the value of the last one. On disk
  // each Cyrillic letter is one Windows-1251 byte, П being CF.
  EXPECT_EQ(*ReadFileBytes(path), "[Common]\r\n\xCF\xE0\xF1=Pass!\r\n\xC2\xE8\xF1\xF2= \r\n");
  tIniFile again(path);
  EXPECT_EQ(again.ReadString("Common", "пас", ""), "Pass!");
  EXPECT_TRUE(again.ValueExists("Common", "Вист"));
  // The default "-" would mean that the value is missing; a value of one blank is present and
  // reads as empty.
  EXPECT_EQ(again.ReadString("Common", "Вист", "-"), "");
}

// Today's editors put a byte-order mark before a UTF-8 file; its first section is a section still,
// and the file is written back as Windows-1251.
TEST_F(IniFile, AFileMarkedAsUtf8IsReadAsUtf8) {
  auto path = Dir / "marked.cnv";
  ASSERT_TRUE(WriteFileAtomic(
      path, "\xEF\xBB\xBF[ZENTAVEL CONVENTIONS]\r\nGameLimit=30\r\n[Common]\r\nПас=Pass\r\n"));
  tIniFile ini(path);
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"ZENTAVEL CONVENTIONS", "Common"}));
  EXPECT_EQ(ini.ReadString("ZENTAVEL CONVENTIONS", "GameLimit", "-"), "30");
  EXPECT_EQ(ini.ReadString("Common", "Пас", "-"), "Pass");
  ini.WriteString("ZENTAVEL CONVENTIONS", "GameLimit", "40");
  ASSERT_TRUE(ini.UpdateFile());
  // The mark is gone after the write, and the three letters of "Пас" shrink from six UTF-8 bytes
  // to three.
  EXPECT_EQ(*ReadFileBytes(path),
            "[ZENTAVEL CONVENTIONS]\r\nGameLimit=40\r\n[Common]\r\n\xCF\xE0\xF1=Pass\r\n");
}

TEST_F(IniFile, EraseAndDeleteKeepOtherLines) {
  auto ini = tIniFile::FromText("top\n[a]\nx=1\n; note\ny=2\n[b]\nz=3\n", Dir / "f.ini");
  ini.DeleteKey("a", "X");
  ini.EraseSection("B");
  // Only the line x=1 and the section [b] with its value go. The line above the first section and
  // the comment stay in place, and \n has become \r\n.
  EXPECT_EQ(ini.Text(), "top\r\n[a]\r\n; note\r\ny=2\r\n");
}

TEST_F(IniFile, MissingFileIsEmptyAndUnwritableFolderFails) {
  tIniFile ini(Dir / "none.ini");
  EXPECT_TRUE(ini.ReadSections().empty());
  // A missing file is an ordinary start, so it gives no failure text, unlike the folder in the
  // next test.
  EXPECT_EQ(ini.ReadFailure(), "");
  tIniFile bad(Dir / "no-such-folder" / "x.ini");
  bad.WriteString("s", "n", "v");
  EXPECT_FALSE(bad.UpdateFile());
}

TEST_F(IniFile, AFolderGivenAsTheFileIsEmptyAndToldApart) {
  tIniFile ini(Dir);
  EXPECT_TRUE(ini.ReadSections().empty());
  EXPECT_EQ(ini.ReadFailure(), "это папка, а не файл");
  ini.WriteString("Common", "Пас", "Pass");
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_TRUE(std::filesystem::is_directory(Dir));
}

TEST_F(IniFile, AFileThatCannotBeReadIsNeverReplaced) {
  const auto path = Dir / "lang.ini";
  ASSERT_TRUE(WriteFileAtomic(path, "[Common]\r\nx=1\r\n"));
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  ::chmod(Dir.c_str(), 0777);  // only the file's own mode stands in the way, not the folder's
  // The step runs without root's rights, because root reads a file whatever its mode is. It
  // answers with a text that names the fault, or an empty one when all went well; no answer means
  // that the rights could not be given up.
  std::optional<std::string> fault = RunUnprivileged([&]() -> std::string {
    tIniFile ini(path);
    if (ini.ReadFailure() != "нет прав доступа") return "read failure: " + ini.ReadFailure();
    ini.WriteString("Common", "y", "2");
    return ini.UpdateFile() ? "replaced" : "";
  });
  ::chmod(path.c_str(), 0600);
  if (!fault) GTEST_SKIP() << "running as root, and root could not be given up";
  EXPECT_EQ(*fault, "");
  // This comparison needs the file's mode put back first, or the test itself could not read the
  // bytes.
  EXPECT_EQ(*ReadFileBytes(path), "[Common]\r\nx=1\r\n");
}

}  // namespace
