/*
 * Checks how the registration template is rewritten for the program's folder and merged into a
 * registry store. The first tests call the rewriting directly, on single lines, on a whole file
 * and on the shipped template. The rest start the built importer as a process of its own, because
 * the folder it registers is that of its program file. It reads zen.reg from its working folder,
 * leaves the rewritten text beside it as zentavel.reg and changes the store named by an
 * environment variable; the tests then compare its exit status, its output and these files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/pFiles.h"
#include "platform/pRegistry.h"
#include "tools/program_run.h"
#include "tools/regimport/riTemplate.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr std::string_view ProgramKey = "SOFTWARE\\Zentavel";

TEST(RewriteTemplate, LinesOfTheTemplate) {
  // The folder D:\Games\Z, as the Windows program saw it: the result reads as the template would
  // have been written there.
  const std::string folder = R"(D:\Games\Z\)";
  // The folder starts after 1 + 210 + 3 = 214 bytes and is 29 bytes long in its escaped form, so
  // it covers bytes 214 to 242.
  const std::string longHead(210, 'x');  // the default folder crosses byte 223 of the line
  struct {
    const char* name;
    std::string line, rewritten;
    // Expected back just as it stood in the line: a carriage return with a line feed, a lone line
    // feed, or nothing.
    const char* end;
  } cases[] = {
      {"the header line", "REGEDIT4", "REGEDIT4", "\r\n"},
      {"a key line", R"([HKEY_LOCAL_MACHINE\SOFTWARE\Zentavel])", R"([HKEY_LOCAL_MACHINE\SOFTWARE\Zentavel])",
       "\r\n"},
      {"a value without the folder", R"("Language"="Russian")", R"("Language"="Russian")", "\r\n"},
      {"the program folder", R"("Zentavel"="C:\\Program Files\\Zentavel\\")",
       R"("Zentavel"="D:\\Games\\Z\\")", "\r\n"},
      {"a file in the folder", R"("Help"="C:\\Program Files\\Zentavel\\Help\\rules.hlp")",
       R"("Help"="D:\\Games\\Z\\Help\\rules.hlp")", "\n"},
      {"only the first of two", R"("Two"="C:\\Program Files\\Zentavel\\;C:\\Program Files\\Zentavel\\")",
       R"("Two"="D:\\Games\\Z\\;C:\\Program Files\\Zentavel\\")", "\r\n"},
      {"a long line", "\"" + longHead + R"("="C:\\Program Files\\Zentavel\\a")",
       "\"" + longHead + R"("="D:\\Games\\Z\\a")", "\r\n"},
      {"a last line without its end", R"("Last"="C:\\Program Files\\Zentavel\\")",
       R"("Last"="D:\\Games\\Z\\")", ""},
  };
  // The lines are also joined into one file. The case without a line end has to stay last, or the
  // next line would run on from it.
  std::string file, expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RewriteTemplate(c.line + c.end, folder), c.rewritten + c.end);
    file += c.line + c.end;
    expected += c.rewritten + c.end;
  }
  // Shows that the replacement is counted per line and not per file: several lines have their
  // first folder rewritten, while the second one in the line Two stays.
  EXPECT_EQ(RewriteTemplate(file, folder), expected);
}

TEST(RewriteTemplate, QuotesAndBackslashesOfTheFolderAreEscaped) {
  // In the file's text a bare quote would end the value and a backslash starts an escape, so a"b\c
  // has to be written as a\"b\\c.
  EXPECT_EQ(RewriteTemplate(R"("Zentavel"="C:\\Program Files\\Zentavel\\")", R"(/opt/a"b\c/)"),
            R"("Zentavel"="/opt/a\"b\\c/")");
}

// The template the program ships, rewritten for a folder and imported: the program's own values.
TEST(ShippedTemplate, RegistersTheProgramFolderTheEnglishHelpThePacksAndTheTournament) {
  const std::optional<std::string> shipped = ReadFileBytes(ZEN_SHIPPED_TEMPLATE);
  ASSERT_TRUE(shipped);
  const std::string text = RewriteTemplate(*shipped, "/opt/zentavel/");
  EXPECT_EQ(text.find("Program Files\\\\"), std::string::npos);  // no default folder is left
  tRegistry store(fs::temp_directory_path() / ("zen-template-" + std::to_string(::getpid())) /
                  "registry.reg");
  std::string error;
  ASSERT_TRUE(store.Import(text, error)) << error;
  // A string instead of the view, so that the subkeys can be appended to it with +.
  const std::string key(ProgramKey);
  struct {
    std::string subkey, name, value;
  } values[] = {
      {"", "Zentavel", "/opt/zentavel/"},
      {"\\Language", "English", "/opt/zentavel/english/english.dic"},
      {"\\Pack", "Pack1", "/opt/zentavel/packs/Russian Style.zpk"},
      {"\\Pack", "Comm1", "Russian Style"},
      {"\\Pack", "Cir1", "Русский стиль"},
      {"\\Pack", "Pack4", "/opt/zentavel/packs/Sports Pack.zpk"},
      {"\\Pack", "Comm4", "Sports Pack"},
      {"\\Pack", "Cir4", "Спортивная колода"},
      {"\\Pack", "Pack6", "/opt/zentavel/packs/American antiquarian.zpk"},
      {"\\Pack", "Comm6", "American antiquarian"},
      {"\\Pack", "Cir6", "Американская антикварная"},
      {"\\Tournaments", "Учебный турнир", "/opt/zentavel/tournaments/learning.ztr"},
  };
  for (const auto& v : values) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(store.ReadString(key + v.subkey, v.name), v.value);
  }
  // No Russian entry: its help is the program folder's own, which removing a language never empties.
  EXPECT_EQ(store.ReadString(key + "\\Language", "Русский"), std::nullopt);
  // The text counts packs and not values: nine of the values above, three for each number, make 3
  // card packs.
  EXPECT_EQ(RegisteredText(text), "the program folder, the English help, 3 card packs and 1 tournament");
  // The imported values served these checks alone, so they are dropped before the store object
  // goes away.
  store.DiscardChanges();
}

// The built importer, run in a folder of its own with a registry store of its own.
class Importer : public testing::Test {
 protected:
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("regimport-test-" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder / "work");
    // The config folder is not made here: the importer has to create it, and a test can put
    // something else in its place.
    Store = Folder / "config" / "registry.reg";
  }
  void TearDown() override { fs::remove_all(Folder); }

  // A failed assertion leaves this function but not the test that called it, which goes on with
  // its next line after the failure is recorded.
  void WriteTemplate(const std::string& text) {
    ASSERT_TRUE(WriteFileAtomic(Folder / "work" / "zen.reg", text));
  }
  // A copy of the program in another folder can be run instead, with the same working folder and
  // store, to change the folder that gets registered.
  tProgramRun Run(const fs::path& program = REGIMPORT) {
    return RunProgram(program, "regimport", Folder / "work", {"ZENTAVEL_REGISTRY=" + Store.string()});
  }
  std::optional<std::string> StoredFolder() { return tRegistry(Store).ReadString(ProgramKey, "Zentavel"); }

  fs::path Folder, Store;
};

// One value holds the default folder and the other does not, so a run shows both the rewriting and
// a value passed through unchanged.
const std::string Template =
    "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\r\n"
    R"("Zentavel"="C:\\Program Files\\Zentavel\\")"
    "\r\n"
    R"("Language"="Russian")"
    "\r\n";

TEST_F(Importer, ImportsTheTemplateForItsOwnFolder) {
  WriteTemplate(Template);
  {
    // The importer is another process, so this value, which the template lacks, is written and the
    // object gone before it starts.
    tRegistry store(Store);
    store.WriteString(ProgramKey, "Last User", "Вася");
  }
  // Started by a bare name, as from the search path: the folder is that of the program's file.
  const tProgramRun run = Run();
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  const std::string folder = fs::path(REGIMPORT).parent_path().string() + "/";
  EXPECT_EQ(run.Out, "Registered " + folder + " in " + Store.string() + ": the program folder.\n");
  EXPECT_EQ(ReadFileBytes(Folder / "work" / "zentavel.reg"), RewriteTemplate(Template, folder));
  // Opened after the run, so the values come from the file that the other process wrote.
  tRegistry store(Store);
  EXPECT_EQ(store.ReadString(ProgramKey, "Zentavel"), folder);
  EXPECT_EQ(store.ReadString(ProgramKey, "Language"), "Russian");
  EXPECT_EQ(store.ReadString(ProgramKey, "Last User"), "Вася");  // merged, not replaced
}

// A damaged store is kept aside, what of it parses is kept, and the template merges into that.
TEST_F(Importer, ADamagedStoreIsToldAndWhatCouldBeReadIsKept) {
  WriteTemplate(Template);
  fs::create_directories(Store.parent_path());
  ASSERT_TRUE(WriteFileAtomic(Store,
                              "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n"
                              "\"Last User\"=\"Вася\"\n\"Broken\"=dword:zz\n"));
  const tProgramRun run = Run();
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_THAT(run.Err, testing::StartsWith("The registry file " + Store.string() + " is damaged ("));
  EXPECT_THAT(run.Err, HasSubstr("; it is kept as "));
  EXPECT_THAT(run.Err,
              testing::EndsWith(" All that could be read of it was kept, but for 1 damaged entry.\n"));
  tRegistry store(Store);
  EXPECT_EQ(store.ReadString(ProgramKey, "Last User"), "Вася");
  EXPECT_EQ(store.ReadString(ProgramKey, "Language"), "Russian");
}

TEST_F(Importer, AFolderWithAQuoteAndABackslashReadsBackAsItIs) {
  WriteTemplate(Template);
  const fs::path folder = Folder / R"(Zen "tavel\ 2)";
  fs::create_directories(folder);
  // The folder of this copy is the one registered. Its name is escaped by the rewriting and read
  // back by the import, so an exact match shows that the two agree.
  fs::copy_file(REGIMPORT, folder / "regimport");
  const tProgramRun run = Run(folder / "regimport");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(StoredFolder(), folder.string() + "/");
}

TEST_F(Importer, AMissingTemplateExitsWith255AndWritesNothing) {
  const tProgramRun run = Run();
  EXPECT_EQ(run.Status, 255);
  EXPECT_EQ(run.Err, "Couldn't find file: zen.reg !\nError!\n");
  // Without a template the run must stop before the rewritten file or the store is made.
  EXPECT_FALSE(fs::exists(Folder / "work" / "zentavel.reg"));
  EXPECT_FALSE(fs::exists(Store));
}

TEST_F(Importer, ATemplateThatDoesNotParseChangesNothing) {
  {
    tRegistry store(Store);
    store.WriteString(ProgramKey, "Zentavel", "/before/");
  }
  // The comparison at the end is of bytes and not of values, so even the same values written in
  // another layout would be noticed.
  const std::string before = *ReadFileBytes(Store);
  WriteTemplate(
      "REGEDIT4\r\n"
      R"("Zentavel"="C:\\Program Files\\Zentavel\\")"
      "\r\n");
  const tProgramRun run = Run();
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "zentavel.reg cannot be imported: line 2: a value before the first key\n");
  EXPECT_EQ(ReadFileBytes(Store), before);
}

TEST_F(Importer, AStoreThatCannotBeWrittenIsAFailure) {
  WriteTemplate(Template);
  // A plain file in the place of a folder stops the write even when root runs the tests, which
  // access rights would not.
  ASSERT_TRUE(WriteFileAtomic(Folder / "config", "a file where the store's folder should be"));
  const tProgramRun run = Run();
  // A failed import has the status 1, apart from the 255 of a missing template.
  EXPECT_EQ(run.Status, 1);
  EXPECT_THAT(run.Err, HasSubstr("zentavel.reg was not imported.\nThe registry file " + Store.string() +
                                 " could not be written: "));
}

}  // namespace
