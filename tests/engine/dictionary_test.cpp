/*
 * Checks the text dictionary from key encoding up to the English word list held in the program's
 * resources. A dictionary is a set of named pages, each holding "source=translation" lines that
 * come from an ini file on first use, from a list handed in, or from one text with page headings.
 * Looking up a text tries it whole, then its core with the punctuation around it put back, and
 * falls back on the Russian source. The tests that touch the disk share a fixture with a temporary
 * folder, and compare what a page holds in memory with what the ini file holds after learning.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/mSystem.h"
#include "platform/pCodePage.h"
#include "platform/pFiles.h"
#include "platform/pIniFile.h"
#include "platform/pResources.h"

namespace {

// The folder name carries the process id, so test processes running side by side do not delete
// each other's files. It is made before each test and removed with its contents afterwards, so
// nothing learned in one test reaches the next.
class DictionaryStore : public testing::Test {
 protected:
  std::filesystem::path Dir =
      std::filesystem::temp_directory_path() / ("zen-dict-" + std::to_string(::getpid()));
  std::string File(const std::string& name) { return (Dir / name).string(); }
  void WriteIni(const std::string& name, std::string_view utf8) {
    // The literals here are UTF-8 while the ini files are in code page 1251, hence the conversion.
    // A failed assertion leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(WriteFileAtomic(Dir / name, Utf8ToCp1251(utf8)));
  }
  void SetUp() override { std::filesystem::create_directories(Dir); }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  TDictionary Dict;
};

TEST(DictKeys, EqualsSignIsStoredAsEllipsis) {
  // The first equals sign of a line ends its key, so a key that holds one itself must be stored
  // with another character in its place.
  EXPECT_EQ(EncodeDictKey("a=b=c"), "a…b…c");
  EXPECT_EQ(Utf8ToCp1251(EncodeDictKey("=")), "\x85");
}

TEST(DictKeys, AffixesAreAsciiPunctuationDigitsAndBlanks) {
  tAffixes parts;
  EXPECT_TRUE(SplitAffixes("12. Пас!", parts));
  EXPECT_EQ(parts.Prefix, "12. ");
  EXPECT_EQ(parts.Core, "Пас");
  EXPECT_EQ(parts.Suffix, "!");
  EXPECT_TRUE(SplitAffixes("[Вист пол]~", parts));
  EXPECT_EQ(parts.Core, "Вист пол");
  EXPECT_EQ(parts.Suffix, "]~");
  EXPECT_TRUE(SplitAffixes("@x", parts));  // "@" (64) is no affix
  EXPECT_EQ(parts.Core, "@x");
  // False means that no core is left. That covers the empty text as well as one made up of digits,
  // blanks and punctuation.
  EXPECT_FALSE(SplitAffixes("1, 2: (3)?", parts));
  EXPECT_FALSE(SplitAffixes("", parts));
}

TEST_F(DictionaryStore, LookupByKeyThenByCoreWithAffixesKept) {
  // The lines cover the special cases: "Вист=" has no translation, so the source text stands, and
  // "a…b" must be found when the caller asks for "a=b". "Мизер: %" has to match as a whole,
  // because its core "Мизер" has no line of its own.
  std::vector<std::string> lines = {"Пас=Pass", "Вист=", "a…b=equation", "Мизер: %=Misere: %"};
  Dict.SetPageLines("Common", &lines);
  TDictPage& page = Dict.GetPage("COMMON");
  // "1. Пас!" is no key, so it splits into "1. ", "Пас" and "!"; the core gives "Pass" and the
  // result is "1. Pass!". The second case shows that letter case does not matter for Cyrillic keys
  // either.
  struct tCase {
    std::string Text, Expected;
  } cases[] = {
      {"Пас", "Pass"},      {"пас", "Pass"},      {"Пас:", "Pass:"},   {"1. Пас!", "1. Pass!"},
      {"Вист", "Вист"},     {"(Вист)", "(Вист)"}, {"a=b", "equation"}, {"Мизер: %", "Misere: %"},
      {"Распас", "Распас"}, {"12 34", "12 34"},   {"...", "..."},      {"", ""},
  };
  for (const tCase& c : cases) EXPECT_EQ(page.Translate(c.Text), c.Expected) << c.Text;
  std::string out;
  EXPECT_FALSE(page.Lookup("Распас!", out));
  EXPECT_TRUE(page.Lookup("?!", out));  // nothing but affixes: itself
  EXPECT_EQ(out, "?!");
}

TEST_F(DictionaryStore, PagesLoadLazilyFromTheIniFileNamedLikeTheDictionary) {
  WriteIni("LANG", "[Common]\nПас=Pass\n[ZentavelMain]\nИгра=Game\n");
  Dict.SetName(File("LANG"));
  TDictPage& main = Dict.GetPage("ZentavelMain");
  // Getting a page reads nothing; the first Translate does. The reference taken before loading
  // stays good afterwards.
  EXPECT_FALSE(main.IsLoaded());
  EXPECT_EQ(main.Translate("Игра"), "Game");
  EXPECT_TRUE(main.IsLoaded());
  EXPECT_EQ(Dict.GetPage("Common").Translate("Игра"), "Игра");  // pages do not share lines
  EXPECT_EQ(Dict.GetPage("Missing").Translate("Игра"), "Игра");
  // A page with no section in the file counts as loaded too, with no lines.
  EXPECT_TRUE(Dict.GetPage("Missing").IsLoaded());
}

TEST_F(DictionaryStore, AFileThatCannotBeReadIsToldOnceAndTextsStayRussian) {
  Dict.SetName(Dir.string());  // a folder
  EXPECT_EQ(Dict.GetPage("Common").Translate("Пас"), "Пас");
  EXPECT_EQ(Dict.GetPage("ZentavelMain").Translate("Игра"), "Игра");
  // Two pages failed to load from the same name, yet there is one message. Taking the problems
  // also empties the list, as the next check shows.
  EXPECT_EQ(Dict.TakeProblems(), std::vector<std::string>{"Не удалось прочитать файл словаря " +
                                                          Dir.string() + " (это папка, а не файл)."});
  EXPECT_TRUE(Dict.TakeProblems().empty());
  Dict.GetPage("ZentavelMain").Learn("Игра", "Game");  // nothing is written over it
  EXPECT_TRUE(std::filesystem::is_directory(Dir));
  WriteIni("LANG", "[Common]\nПас=Pass\n");
  // A new name clears the earlier failure, so the page that could not be read is loaded afresh.
  Dict.SetName(File("LANG"));
  EXPECT_EQ(Dict.GetPage("Common").Translate("Пас"), "Pass");
  EXPECT_TRUE(Dict.TakeProblems().empty());
}

TEST_F(DictionaryStore, RenamingUnloadsUnlessOnlyTheCaseDiffers) {
  WriteIni("one", "[Common]\nПас=Pass\n");
  WriteIni("two", "[Common]\nПас=Passe\n");
  Dict.SetName(File("one"));
  TDictPage& common = Dict.GetPage("Common");
  EXPECT_EQ(common.Translate("Пас"), "Pass");
  // The upper-case path is taken for the same dictionary: the page stays loaded and the name keeps
  // its first spelling.
  Dict.SetName(UpperCase(File("one")));
  EXPECT_TRUE(common.IsLoaded());
  EXPECT_EQ(Dict.GetName(), File("one"));
  Dict.SetName(File("two"));
  EXPECT_FALSE(common.IsLoaded());
  EXPECT_EQ(common.Translate("Пас"), "Passe");
}

TEST_F(DictionaryStore, SetPageLinesFillsWithoutTheFile) {
  Dict.SetName(File("absent"));
  std::vector<std::string> lines = {"Гора=Mountain"};
  Dict.SetPageLines("Score", &lines);
  EXPECT_TRUE(Dict.GetPage("score").IsLoaded());
  EXPECT_EQ(Dict.GetPage("Score").Translate("Гора"), "Mountain");
  // A null list empties the page but still marks it loaded, so the absent file is not consulted
  // and the text comes back unchanged.
  Dict.SetPageLines("Score", nullptr);
  EXPECT_TRUE(Dict.GetPage("Score").IsLoaded());
  EXPECT_EQ(Dict.GetPage("Score").Translate("Гора"), "Гора");
}

TEST_F(DictionaryStore, TextFormatPagesAndEntriesBeforeAnyPage) {
  auto pages = Dict.LoadText(
      "  Пуля = Pool?\r\nignored line\r\n [Common] \r\n  Пас=Pass  "
      "\r\n[ZentavelMain]extra\nИгра=Game\n\n[common]\nГора=Mountain\n");
  // Pages are listed once, in order of first appearance, so the second "[common]" adds to "Common"
  // instead of making a page. Lines before a heading go to the page with the empty name, a line
  // without an equals sign is dropped, and blanks are cut at the ends of a line but kept around
  // the equals sign.
  EXPECT_EQ(pages, (std::vector<std::string>{"", "Common", "ZentavelMain"}));
  EXPECT_EQ(Dict.GetPage("").Lines(), (std::vector<std::string>{"Пуля = Pool?"}));
  EXPECT_EQ(Dict.GetPage("Common").Lines(), (std::vector<std::string>{"Пас=Pass", "Гора=Mountain"}));
  EXPECT_EQ(Dict.GetPage("ZentavelMain").Translate("Игра"), "Game");
}

TEST_F(DictionaryStore, CrLfAndCrLfEndLinesAlike) {
  // The text mixes CR, CR LF and LF. CR LF must count as one line end, and the same bytes must
  // give the same pages through LoadText and through the ini file.
  const std::string text = "[Common]\rПас=Pass\r\nГора=Mountain\nВист=Whist\r[ZentavelMain]\rИгра=Game";
  Dict.LoadText(text);
  EXPECT_EQ(Dict.GetPage("Common").Lines(),
            (std::vector<std::string>{"Пас=Pass", "Гора=Mountain", "Вист=Whist"}));
  EXPECT_EQ(Dict.GetPage("ZentavelMain").Lines(), std::vector<std::string>{"Игра=Game"});
  WriteIni("mac", text);
  TDictionary fromFile;
  fromFile.SetName(File("mac"));
  EXPECT_EQ(fromFile.GetPage("Common").Translate("Гора"), "Mountain");
  EXPECT_EQ(fromFile.GetPage("Common").Translate("Вист"), "Whist");
  EXPECT_EQ(fromFile.GetPage("ZentavelMain").Translate("Игра"), "Game");
}

TEST_F(DictionaryStore, LearnRecordsCoresAndWritesTheIniFile) {
  Dict.SetName(File("learned"));
  TDictPage& page = Dict.GetPage("ZentavelMain");
  page.Learn("1. Игра:", "1. Game:");  // same affixes: the cores are stored
  page.Learn("Пуля!", "Pool?");        // different suffixes: the whole texts
  page.Learn("Гора", "Гора");          // a translation equal to its source is empty
  page.Learn("a=b", "c");
  page.Learn("123", "456");  // nothing but affixes: nothing learned
  EXPECT_EQ(page.Lines(), (std::vector<std::string>{"Игра=Game", "Пуля!=Pool?", "Гора=", "a…b=c"}));
  tIniFile ini(File("learned"));
  EXPECT_EQ(ini.ReadSectionValues("ZentavelMain"),
            (std::vector<std::string>{"Игра=Game", "Пуля!=Pool?", "Гора=", "a…b=c"}));
  // The raw bytes show that an empty translation is written with a blank after the equals sign,
  // though reading the section gives it back without one.
  EXPECT_NE(ReadFileBytes(File("learned"))->find("\xC3\xEE\xF0\xE0= \r\n"), std::string::npos);
  page.Learn("Игра", "Play");  // a changed translation replaces the line
  EXPECT_EQ(page.Lines().front(), "Игра=Play");
  EXPECT_EQ(tIniFile(File("learned")).ReadString("ZentavelMain", "Игра", ""), "Play");
}

TEST(ProgramDictionary, CommonPageAndEnglishResource) {
  EXPECT_EQ(&CommonPage(), &Dictionary().GetPage("Common"));
  // The resource is held in code page 1251 and must be converted before LoadText. The assertion
  // guards the dereference that follows.
  auto english = ProgramResources().Find("DIC", "ENGLISH");
  ASSERT_TRUE(english);
  TDictionary dict;
  auto pages = dict.LoadText(Cp1251ToUtf8(*english));
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(dict.GetPage("Common").Translate("Пас"), "Pass");
  EXPECT_EQ(dict.GetPage("Common").Translate("Конец сдачи"), "End of deal");
}

}  // namespace
