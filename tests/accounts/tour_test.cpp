/*
 * Checks how TTournament reads tournament files, tracks played deals and hands out the next one.
 * Most tests take a tTourFile from GoodFile, change a field and let Write lay it out, scramble it
 * and store it, then load the path whole or by its header. The first test pins the writer's own
 * bytes, so the loading tests rest on a known layout. Later tests cover the progress bitmap, the
 * dealing order and the installed list. The dictionary, the random generator and that list are
 * reached through global functions, so what a test sets there outlives its tournament object.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "account_fixture.h"
#include "accounts/znTour.h"
#include "engine/mSystem.h"
#include "platform/pCodePage.h"
#include "platform/pJpeg.h"
#include "platform/pRandom.h"
#include "platform/pResources.h"
#include "support/deal_driver.h"
#include "support/hex.h"
#include "support/tour_writer.h"

namespace {

// Every test has a folder of its own for its files, and the program store of AccountStore.
class TourFile : public AccountStore {
 protected:
  // The base store is set up first. The folder name joins the process id and the test name, so
  // test processes running side by side do not share files.
  void SetUp() override {
    AccountStore::SetUp();
    Folder = std::filesystem::temp_directory_path() /
             ("zen-tour-" + std::to_string(::getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Folder);
  }
  // Undoes SetUp in reverse order. GoogleTest also calls it after a failed ASSERT has left the
  // test body early, so the files go in that case too.
  void TearDown() override {
    std::filesystem::remove_all(Folder);
    AccountStore::TearDown();
  }

  // A fixed tournament of two rounds with pictures in the banner and card-back slots.
  static tTourFile GoodFile(std::string_view magic = "ZentavelTOUR_2.0") {
    tTourFile file;
    file.Magic = magic;
    file.Rules = DefaultRulesRecord(0, gySochi);
    file.Rules[0] = gySochi;
    file.Rules[1] = 2;
    file.Rules[2] = 3;
    // The preset sets stand in the order E, S, W, then a fourth one; 0 fixes no card.
    // FixedDealsArePlayedOnceFromEachSeat expects S to hold dA dK and W to hold c7 in the second
    // round, so change both places together.
    file.Rounds = {TourRound(1, {Hand("sA"), Hand("hA"), 0, 0}),
                   TourRound(3, {0, Hand("dA dK"), Hand("c7"), 0})};
    // Stored as the bytes 12 00 48 02. The damaged-file test searches for exactly these bytes to
    // cut the file inside this word.
    file.Layout = 0x02480012;
    file.Slots[BannerSlot] = SlotOf(pkGif, "GIF89a banner");
    file.Slots[0] = SlotOf(pkBitmap, "BM back");
    // Version 1.0 has no conditions block. In the others the text is stored in Windows-1251 with
    // CR LF between lines, while GetConditions returns separate UTF-8 lines.
    if (!magic.ends_with("1.0")) file.Conditions = Utf8ToCp1251("Условия\r\nвторая строка");
    return file;
  }

  // The file scrambled as a whole with the program's key.
  std::filesystem::path Write(const std::string& plain, std::string_view name = "cup.ztr") {
    const std::filesystem::path path = Folder / name;
    // ScrambleBytes works in place, so it gets a copy and the caller's plain bytes stay usable for
    // further cases.
    std::string stored = plain;
    ScrambleBytes(stored, TournamentFileKey);
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path reaches a reader. A second Write with the same name replaces the file.
    std::ofstream(path, std::ios::binary) << stored;
    return path;
  }
  std::filesystem::path Write(const tTourFile& file, std::string_view name = "cup.ztr") {
    return Write(PlainTourBytes(file), name);
  }

  std::filesystem::path Folder;
};

TEST(TourWriter, WritesTheLayoutByteForByte) {
  // Version 1.0: rules before rounds, no conditions; a generated tournament of three deals.
  tTourFile old;
  old.Title = "T";
  old.Magic = "ZentavelTOUR_1.0";
  old.Web = "";
  old.Opponents = {"A", "B"};
  old.Banner = {};
  old.Rules[0] = 1;
  // A negative count means generated deals with no round records after it. It is written as a
  // signed little-endian word: -3 becomes fd ff ff ff.
  old.RoundsCount = -3;
  old.Layout = 0x00480010;
  old.Slots[11] = SlotOf(pkGif, "GIF8");
  // A picture word holds the kind in its low nibble and the size above it: 4 << 4 | 3 = 0x43 for
  // the GIF of 4 bytes. Slots are written from 11 down to 0. The rules take 36 bytes, here 01 and
  // 35 zeros.
  EXPECT_EQ(HexOf(PlainTourBytes(old)),
            "060154"                            // title
            "5a656e746176656c544f55525f312e30"  // magic
            "0600"
            "060141"
            "060142"  // web, opponents
            "0200"    // no banner lines
            "01" +
                std::string(70, '0') +  // rules
                "fdffffff"              // three generated deals
                "10004800"              // layout
                "43000000"
                "47494638" +                // slot 11: GIF of 4 bytes
                std::string(11 * 8, '0'));  // slots 10..0 empty
  // Version 2.0: rounds before rules, then the conditions.
  tTourFile fresh = old;
  fresh.Magic = "ZentavelTOUR_2.0";
  fresh.Banner = {"x"};
  // With no explicit count the writer uses the size of Rounds. The -3 copied from the old file
  // would otherwise be written in front of a real round.
  fresh.RoundsCount.reset();
  fresh.Rounds = {TourRound(1, {1, 2, 4, 8})};
  fresh.Layout = 0;
  fresh.Slots = {};
  fresh.Conditions = "ok";
  // The kind and the four sets make five words, or 20 bytes. A round stores three such rotations,
  // so one round takes 60 bytes.
  const std::string rotation =
      "01000000"
      "01000000"
      "02000000"
      "04000000"
      "08000000";
  EXPECT_EQ(HexOf(PlainTourBytes(fresh)),
            "060154"
            "5a656e746176656c544f55525f322e30"
            "0600"
            "060141"
            "060142"
            "0201"
            "060178"  // one banner line
            "01000000" +
                rotation + rotation + rotation + "01" + std::string(70, '0') + "00000000" +
                std::string(12 * 8, '0') +
                "02000000"
                "6f6b");  // conditions
}

TEST_F(TourFile, EveryVersionLoadsItsItemsInItsOrder) {
  struct {
    const char* Magic;
    bool Conditions;
  } cases[] = {{"ZentavelTOUR_1.0", false}, {"ZentavelTOUR_1.1", true}, {"ZentavelTOUR_2.0", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Magic);
    const tTourFile file = GoodFile(c.Magic);
    TTournament tournament;
    ASSERT_TRUE(tournament.LoadTournamentFile(Write(file), true)) << tournament.LoadError;
    // The prefix "ZentavelTOUR_" has 13 characters, which leaves just "1.0", "1.1" or "2.0".
    EXPECT_EQ(tournament.Version, std::string_view(c.Magic).substr(13));
    EXPECT_EQ(tournament.Title, "Кубок|2024");
    EXPECT_EQ(tournament.Name, "Кубок");  // the title's part before "|"
    EXPECT_EQ(tournament.WebAddress, "http://example.org/");
    EXPECT_EQ(tournament.GetOpponentName(0), "Робот");
    EXPECT_EQ(tournament.GetOpponentName(1), "Студент");
    EXPECT_EQ(tournament.RunText, file.Banner);
    EXPECT_EQ(tournament.Rules, file.Rules);
    EXPECT_FALSE(tournament.Generated);
    ASSERT_EQ(tournament.DealCount(), 2);
    // Compares all the words of the round, so a rotation read from the wrong place shows up here.
    EXPECT_EQ(tournament.Rounds[0]->Words, file.Rounds[0]);
    EXPECT_EQ(tournament.Rounds[1]->Words, file.Rounds[1]);
    EXPECT_EQ(tournament.Layout, file.Layout);
    EXPECT_EQ(tournament.Picture(BannerSlot).Kind, pkGif);
    EXPECT_EQ(tournament.Picture(BannerSlot).Bytes, "GIF89a banner");
    EXPECT_EQ(tournament.Picture(0).Bytes, "BM back");
    EXPECT_EQ(tournament.HasConditions(), c.Conditions);
    const std::vector<std::string> lines = {"Условия", "вторая строка"};
    EXPECT_EQ(tournament.GetConditions(), c.Conditions ? lines : std::vector<std::string>{});
    EXPECT_EQ(tournament.LoadError, "");
  }
}

TEST_F(TourFile, ANegativeRoundsCountIsAGeneratedTournamentWithoutProgress) {
  tTourFile file = GoodFile();
  file.Rounds.clear();
  // The sign marks the tournament as generated and the magnitude is the number of deals, so -40
  // gives 40 deals and no entries in Rounds.
  file.RoundsCount = -40;
  TTournament tournament;
  ASSERT_TRUE(tournament.LoadTournamentFile(Write(file), true)) << tournament.LoadError;
  EXPECT_TRUE(tournament.Generated);
  EXPECT_EQ(tournament.DealCount(), 40);
  EXPECT_TRUE(tournament.Rounds.empty());
  EXPECT_EQ(tournament.Rules, file.Rules);  // read after the rounds block of a 2.0 file
  tournament.ResetProgress();
  // The bitmap tracks fixed rounds only. With none of them ResetProgress creates nothing, and
  // SaveProgress must then leave no value in the store.
  EXPECT_FALSE(tournament.Progress);
  tournament.SaveProgress("Users\\User1\\Tournaments\\Кубок");
  EXPECT_FALSE(Store().ReadValue(Path("Users\\User1\\Tournaments\\Кубок"), "Options"));
}

TEST_F(TourFile, AHeaderLoadReadsTheBannerAndSkipsTheRest) {
  TTournament tournament;
  const std::filesystem::path path = Write(GoodFile());
  ASSERT_TRUE(tournament.LoadHeader(path)) << tournament.LoadError;
  EXPECT_EQ(tournament.FilePath, path.string());
  EXPECT_EQ(tournament.Name, "Кубок");
  // In a 2.0 file the rules follow the rounds, so the header load has to step over 2 * 60 bytes to
  // reach them although it keeps no round.
  EXPECT_EQ(tournament.Rules, GoodFile().Rules);
  EXPECT_TRUE(tournament.Rounds.empty());
  EXPECT_EQ(tournament.Picture(BannerSlot).Bytes, "GIF89a banner");
  EXPECT_EQ(tournament.Picture(0).Kind, pkEmpty);
  EXPECT_FALSE(tournament.HasConditions());
  // Takes no path: it reads the rest from the FilePath that LoadHeader stored.
  ASSERT_TRUE(tournament.LoadComplete());
  EXPECT_EQ(tournament.DealCount(), 2);
  EXPECT_EQ(tournament.Picture(0).Bytes, "BM back");
  // Drops the card backs and the conditions, but the banner picture that the header load brought
  // in has to stay.
  tournament.ReleaseDetails();
  EXPECT_EQ(tournament.Picture(0).Kind, pkEmpty);
  EXPECT_FALSE(tournament.HasConditions());
  EXPECT_EQ(tournament.Picture(BannerSlot).Bytes, "GIF89a banner");
}

TEST_F(TourFile, CardBacksMoveUpIntoTheFirstSlotsAndBadKindsAreEmpty) {
  tTourFile file = GoodFile();
  file.Slots[0] = {};
  file.Slots[1] = SlotOf(pkJpeg, "back one");
  // The word claims 7 bytes of kind 9, yet none follow it. A reader that skipped 7 bytes here
  // would take the words of slots 1 and 0 from the wrong place.
  file.Slots[2] = {7 << 4 | 9, ""};  // an unknown kind: empty, with no data
  file.Slots[3] = SlotOf(pkIcon, "back two");
  file.Slots[5] = {0x30, ""};  // a GIF of no size
  TTournament tournament;
  ASSERT_TRUE(tournament.LoadTournamentFile(Write(file), true)) << tournament.LoadError;
  // The backs from slots 1 and 3 end up in 0 and 1 with their order kept, so the valid card-back
  // indexes run from 0 to CardBackCount() - 1.
  EXPECT_EQ(tournament.CardBackCount(), 2);
  EXPECT_EQ(tournament.Picture(0).Kind, pkJpeg);
  EXPECT_EQ(tournament.Picture(0).Bytes, "back one");
  EXPECT_EQ(tournament.Picture(1).Kind, pkIcon);
  EXPECT_EQ(tournament.Picture(1).Bytes, "back two");
  EXPECT_EQ(tournament.Picture(2).Kind, pkEmpty);
  EXPECT_EQ(tournament.Picture(3).Kind, pkEmpty);
  EXPECT_EQ(tournament.Picture(5).Kind, pkEmpty);
}

TEST_F(TourFile, TheLayoutWordAndTheOptions) {
  TTournament tournament;
  // The shift goes to one axis and the other reads 0. In 0x02480012 the low byte 0x12 is the
  // shift, bit 22 selects the vertical axis and the top byte 2 is the stretch; without bit 22,
  // 0x05080034 shifts horizontally by 0x34.
  struct {
    std::uint32_t Layout;
    int Vertical, Horizontal, Stretch;
    bool Centred;
  } layouts[] = {
      {0x02480012, 0x12, 0, 2, true},  // bit 22: the shift runs vertically
      {0x05080034, 0, 0x34, 5, true},
      {0x00000007, 0, 7, 0, false},
  };
  for (const auto& l : layouts) {
    tournament.Layout = l.Layout;
    EXPECT_EQ(tournament.BackgroundShift(0), l.Vertical);
    EXPECT_EQ(tournament.BackgroundShift(1), l.Horizontal);
    EXPECT_EQ(tournament.BackgroundStretch(), l.Stretch);
    EXPECT_EQ(tournament.BackgroundCentered(), l.Centred);
  }
  // The bits and the option numbers run crosswise: bit 4 forbids option 1 and bit 5 forbids option
  // 0.
  tournament.Rules[3] = 0x10;  // bit 4: no postponing
  EXPECT_TRUE(tournament.AllowsOption(0));
  EXPECT_FALSE(tournament.AllowsOption(1));
  tournament.Rules[3] = 0x20;  // bit 5: no random deal order
  EXPECT_FALSE(tournament.AllowsOption(0));
  EXPECT_TRUE(tournament.AllowsOption(1));
  tournament.Name = "Кубок";
  // The code depends on Name and the key, so setting the name by hand is enough and no file is
  // loaded.
  EXPECT_EQ(tournament.ResultCheckCode(), TextCheckCode("Кубок", ResultsCheckKey));
}

// Each damaged file is refused with its fault named, and the tournament keeps the file loaded before.
TEST_F(TourFile, ADamagedFileIsRefusedAndChangesNothing) {
  const std::string good = PlainTourBytes(GoodFile());
  // Changes one thing in an otherwise good file, so the error text can be traced to that change
  // alone.
  const auto withFile = [](auto change) {
    tTourFile file = GoodFile();
    change(file);
    return PlainTourBytes(file);
  };
  // The plain bytes up to the title's tag, then a 4-byte length far beyond the file.
  const std::string longTitle = std::string("\x0C\xFF\xFF\xFF\x7F", 5) + good.substr(good.find("Zentavel"));
  // The byte counts in the messages follow from GoodFile. After the rounds count come 120 bytes of
  // rounds, 36 of rules, 4 of layout, 48 + 20 of pictures and 4 + 22 of conditions, 254 in all.
  // Any change to GoodFile's sizes moves these numbers.
  struct {
    const char* Name;
    std::string Plain;
    std::string Error;
    bool HeaderRefused = true;  // the fault lies in what a header load reads too
  } cases[] = {
      {"wrong magic", withFile([](tTourFile& f) { f.Magic = "ZentavelTOUR_3.0"; }), "Неверный файл турнира"},
      {"a title longer than the file", longTitle,
       "Неверный файл турнира: название: Неожиданный конец данных"},
      {"more banner lines than bytes", withFile([](tTourFile& f) { f.BannerCount = 100000; }),
       "Неверный файл турнира: строк баннера 100000 на 281 байт"},
      {"a negative banner count", withFile([](tTourFile& f) { f.BannerCount = -1; }),
       "Неверный файл турнира: строк баннера -1 на 281 байт"},
      {"rounds past the end", withFile([](tTourFile& f) { f.RoundsCount = 50000000; }),
       "Неверный файл турнира: раунды (50000000): 3000000000 байт, осталось только 254"},
      {"the lowest rounds count", withFile([](tTourFile& f) { f.RoundsCount = INT32_MIN; }),
       "Неверный файл турнира: число раундов -2147483648"},
      {"a deal kind the dealer refuses", withFile([](tTourFile& f) { f.Rounds[1][10] = 6; }),
       "Неверный файл турнира: вид сдачи 6 в раунде 2", false},
      {"a picture longer than the file", withFile([](tTourFile& f) {
         // 0x7FFFFFF1 is kind 1 with a size of 0x7FFFFFF = 134217727. Left at that point are the 2
         // bytes "BM", the four words of slots 3 to 0, the 7 bytes of slot 0 and 26 bytes of
         // conditions, together 51.
         f.Slots[4] = {0x7FFFFFF1, "BM"};
       }),
       "Неверный файл турнира: картинка 4: 134217727 байт, осталось только 51", false},
      {"conditions longer than the file", withFile([](tTourFile& f) { f.ConditionsLength = 1000; }),
       "Неверный файл турнира: условия: 1000 байт, осталось только 22", false},
      {"cut in the layout word", good.substr(0, good.find("\x12\x00\x48\x02", 0, 4) + 2),
       "Неверный файл турнира: слово раскладки: Неожиданный конец данных"},
      {"empty", "", "Неверный файл турнира: название: Неожиданный конец данных"},
      {"more generated deals than a pool holds", withFile([](tTourFile& f) { f.RoundsCount = -715827883; }),
       "Неверный файл турнира: число сгенерированных сдач 715827883, больше 715827882"},
      {"a small JPEG that declares a huge picture",
       withFile([](tTourFile& f) { f.Slots[11] = SlotOf(pkJpeg, DeclaredJpeg(60000, 60000)); }),
       "Неверный файл турнира: картинка 11: картинка JPEG 60000 x 60000 точек, больше 16777216"},
  };
  // Several rows sit at the edge of 32-bit arithmetic. 50000000 rounds * 60 bytes = 3000000000
  // does not fit a signed int, INT32_MIN has no positive counterpart, and 715827883 deals * 3 =
  // 2147483649 is just above the largest int, 2147483647.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTournament tournament;
    // The good and the bad file have different names, so the FilePath check can tell which of them
    // the tournament refers to.
    const std::filesystem::path goodPath = Write(good, "good.ztr");
    ASSERT_TRUE(tournament.LoadHeader(goodPath));
    ASSERT_TRUE(tournament.LoadComplete());
    // Creates a bitmap, so that the last check can see whether a refused load threw it away.
    tournament.ResetProgress();
    EXPECT_FALSE(tournament.LoadTournamentFile(Write(c.Plain, "bad.ztr"), true));
    EXPECT_EQ(tournament.LoadError, c.Error);
    // A fault in the later blocks does not stop a header load. That load succeeds and replaces the
    // state, so the checks for kept data below apply only to files whose header is refused as
    // well.
    EXPECT_EQ(tournament.LoadHeader(Folder / "bad.ztr"), !c.HeaderRefused);
    if (!c.HeaderRefused) continue;
    EXPECT_EQ(tournament.FilePath, goodPath.string());
    EXPECT_EQ(tournament.Name, "Кубок");
    EXPECT_EQ(tournament.DealCount(), 2);
    EXPECT_EQ(tournament.Picture(0).Bytes, "BM back");
    EXPECT_TRUE(tournament.HasConditions());
    EXPECT_TRUE(tournament.Progress);
  }
  {
    // In English the whole text is English, the stream's own fault among it.
    const std::optional<std::string_view> englishWords = ProgramResources().Find("DIC", "ENGLISH");
    // Stops the test before the shared dictionary is touched if the English words are not among
    // the resources.
    ASSERT_TRUE(englishWords);
    const std::string before = Dictionary().GetName();
    Dictionary().SetName("English");
    Dictionary().LoadText(Cp1251ToUtf8(*englishWords));
    const std::pair<std::string, std::string> english[] = {
        {"", "Invalid Tour File: the title: Unexpected end of data"},
        {withFile([](tTourFile& f) { f.Magic = "ZentavelTOUR_3.0"; }), "Invalid Tour File"},
        {withFile([](tTourFile& f) { f.RoundsCount = 50000000; }),
         "Invalid Tour File: 50000000 rounds: 3000000000 bytes, only 254 left"},
        {withFile([](tTourFile& f) { f.Slots[11] = SlotOf(pkJpeg, DeclaredJpeg(60000, 60000)); }),
         "Invalid Tour File: picture slot 11: a JPEG picture of 60000 x 60000 pixels, more than 16777216"},
    };
    for (const auto& [plain, error] : english) {
      TTournament tournament;
      EXPECT_FALSE(tournament.LoadTournamentFile(Write(plain, "bad.ztr"), true));
      EXPECT_EQ(tournament.LoadError, error);
    }
    Dictionary().SetName(before);
  }
  TTournament tournament;
  EXPECT_FALSE(tournament.LoadTournamentFile(Folder / "missing.ztr", true));
  EXPECT_NE(tournament.LoadError, "");
  EXPECT_FALSE(tournament.LoadTournamentFile(Folder, true));  // a folder
  // Write still scrambles with TournamentFileKey, so a reader whose key differs in one bit gets
  // other bytes and refuses a good file.
  tournament.FileKey = TournamentFileKey ^ 1;                 // another build's key
  EXPECT_FALSE(tournament.LoadTournamentFile(Write(GoodFile()), true));
}

TEST_F(TourFile, NoDamageCrashesTheReaderOrHalfLoadsAFile) {
  const std::string good = PlainTourBytes(GoodFile());
  // The fixed seed gives the same sequence of numbers on every run, so a failure can be repeated.
  std::mt19937 random(20240601);
  int refused = 0;
  for (int round = 0; round < 400; ++round) {
    std::string plain = good;
    // Damage comes in three forms: a cut that loses at least one byte, one to four overwritten
    // bytes, or one to eight inserted copies of one byte. The last two can shift or falsify any
    // length or count.
    switch (random() % 3) {
      case 0:
        plain.resize(random() % plain.size());
        break;
      case 1:
        for (int n = 1 + random() % 4; n > 0; --n)
          plain[random() % plain.size()] = static_cast<char>(random());
        break;
      default:
        plain.insert(random() % plain.size(), std::string(1 + random() % 8, static_cast<char>(random())));
    }
    TTournament tournament;
    ASSERT_TRUE(tournament.LoadTournamentFile(Write(good), true));
    // Damage need not make a file invalid: a changed letter in a text leaves it well formed. Such
    // a load may succeed, and only refused files are checked for kept data.
    if (tournament.LoadTournamentFile(Write(plain), true)) continue;
    ++refused;
    EXPECT_EQ(tournament.Name, "Кубок");
    EXPECT_EQ(tournament.DealCount(), 2);
    EXPECT_EQ(tournament.Rules, GoodFile().Rules);
    EXPECT_EQ(tournament.Picture(BannerSlot).Bytes, "GIF89a banner");
  }
  // Keeps the test from passing empty: if nearly every damaged file loaded, the checks above would
  // hardly run.
  EXPECT_GT(refused, 100);
}

TEST_F(TourFile, TheLargestGeneratedTournamentAndPictureLoad) {
  tTourFile file = GoodFile();
  file.Rounds.clear();
  // The highest count accepted: three games a deal give 2147483646, one below the largest int.
  file.RoundsCount = -715827882;
  // 4096 * 4096 = 16777216 points is exactly the limit, which is itself still allowed.
  file.Slots[11] = SlotOf(pkJpeg, DeclaredJpeg(4096, 4096));
  TTournament tournament;
  ASSERT_TRUE(tournament.LoadTournamentFile(Write(file), true)) << tournament.LoadError;
  EXPECT_EQ(tournament.DealCount(), 715827882);
  tSettingsDesk desk;
  ApplyTournamentRules(desk, RulesRecord{}, tournament.DealCount());
  EXPECT_EQ(desk.GameLimit, 2147483646);
  // Three times this count would overflow an int, so the limit has to stop at the largest value
  // instead of wrapping to a negative one.
  ApplyTournamentRules(desk, RulesRecord{}, std::numeric_limits<int>::max());  // never past the bound
  EXPECT_EQ(desk.GameLimit, std::numeric_limits<int>::max());
}

TEST(TourProgress, TwoDealsAByteHighNibbleFirst) {
  // Deal d lies in byte d / 2, and seat n clears the bit 8 >> n of its nibble. For deal 0, seats 1
  // and 3 clear 4 and 1, turning F into A. The bitmap has Rounds / 2 + 1 bytes: 4 for 7 rounds, 2
  // for 2 and 1 for none.
  struct {
    int Rounds;
    std::vector<std::pair<int, int>> Played;  // deal, seat
    std::string Hex;
  } cases[] = {
      {7, {}, "ffffffff"},
      {7, {{3, 2}}, "fffdffff"},  // deal 3 is odd: the low nibble, S's bit 2
      {7, {{0, 1}, {0, 3}, {6, 2}}, "afffffdf"},
      {2, {{1, 1}, {1, 2}, {1, 3}}, "f8ff"},
      {0, {}, "ff"},
  };
  for (const auto& c : cases) {
    tTourProgress progress(c.Rounds);
    for (auto [deal, seat] : c.Played) {
      EXPECT_TRUE(progress.IsUnplayed(deal, seat));
      progress.MarkPlayed(deal, seat);
      EXPECT_FALSE(progress.IsUnplayed(deal, seat));
    }
    EXPECT_EQ(HexOf(std::string(progress.Bytes.begin(), progress.Bytes.end())), c.Hex);
  }
}

TEST_F(TourFile, TheProgressIsStoredScrambledUnderTheKey) {
  TTournament tournament;
  ASSERT_TRUE(tournament.LoadTournamentFile(Write(GoodFile()), true));
  const std::string key = "Users\\User1\\Tournaments\\Кубок";
  tournament.ResetProgress();
  // Deal 1 uses the low nibble of byte 0 and seat 3 its lowest bit, so 0xFF becomes 0xFE.
  tournament.Progress->MarkPlayed(1, 3);
  tournament.SaveProgress(key);
  EXPECT_EQ(Scrambled(key, "Options"), "\xFE\xFF");  // two rounds: two bytes
  // Clears the bitmap in memory first, so the mark found after LoadProgress can only have come
  // from the store.
  tournament.ResetProgress();
  tournament.LoadProgress(key);
  EXPECT_FALSE(tournament.Progress->IsUnplayed(1, 3));
  EXPECT_TRUE(tournament.Progress->IsUnplayed(1, 2));
  // A damaged value leaves every deal unplayed; no bitmap removes the value.
  Store().WriteBinary(Path(key), "Options", "\x01\x02\x03\x04\x05");
  tournament.LoadProgress(key);
  // Two rounds need two bytes, and the stored value has five. None of it is taken over.
  EXPECT_EQ(tournament.Progress->Bytes, (std::vector<std::uint8_t>{0xFF, 0xFF}));
  tournament.FreeProgress();
  tournament.SaveProgress(key);
  EXPECT_FALSE(Store().ReadValue(Path(key), "Options"));
}

TEST_F(TourFile, TheTournamentViewOfAnAccountSavesAFreshProgress) {
  TTournament tournament;
  ASSERT_TRUE(tournament.LoadTournamentFile(Write(GoodFile()), true));
  TZenUser account("User1", false);
  TTourUser view(account, tournament);
  // Called on the view, the reset also writes the new bitmap under the account's key. The same
  // call on TTournament changes memory only, which is why the test before this one saves
  // explicitly.
  view.ResetProgress();
  EXPECT_EQ(Scrambled("Users\\User1\\Tournaments\\Кубок", "Options"), "\xFF\xFF");
}

TEST_F(TourFile, FixedDealsArePlayedOnceFromEachSeat) {
  TTournament tournament;
  ASSERT_TRUE(tournament.LoadTournamentFile(Write(GoodFile()), true));
  std::string ident;
  std::array<tCardSet, 3> hands{};
  EXPECT_FALSE(tournament.NextTournamentDeal(nullptr, 2, ident, hands));  // no progress yet
  tournament.ResetProgress();
  tournament.Rules[3] = 0x20;  // in file order
  // NextTournamentDeal marks the deal it returns as played for that seat, so the loop needs no
  // MarkPlayed. The ident is the deal number counted from 1 and the seat's letter.
  for (const char* expected : {"1-S", "2-S"}) {
    ASSERT_TRUE(tournament.NextTournamentDeal(nullptr, 2, ident, hands));
    EXPECT_EQ(ident, expected);
    EXPECT_EQ(CardCount(hands[0]) + CardCount(hands[1]) + CardCount(hands[2]), 30);
    // The sum and the union are both 30, so no card is in two hands; two cards of the 32 remain.
    EXPECT_EQ(CardCount(hands[0] | hands[1] | hands[2]), 30);
  }
  EXPECT_FALSE(tournament.NextTournamentDeal(nullptr, 2, ident, hands));
  // The presets of the second round's rotation: S holds dA dK, W c7.
  tournament.ResetProgress();
  // With the first deal already played from seat 3, the next one for W must be the second.
  tournament.Progress->MarkPlayed(0, 3);
  ASSERT_TRUE(tournament.NextTournamentDeal(nullptr, 3, ident, hands));
  EXPECT_EQ(ident, "2-W");
  EXPECT_EQ(hands[1] & Hand("dA dK"), Hand("dA dK"));
  EXPECT_EQ(hands[2] & Hand("c7"), Hand("c7"));
  // In random order every deal still comes once.
  tournament.Rules[3] = 0;
  tournament.ResetProgress();
  // A fixed seed makes the random order repeatable. The idents are sorted before comparing, so the
  // test does not depend on which deal comes first.
  RtlRandom().Seed = 5;
  std::vector<std::string> idents;
  while (tournament.NextTournamentDeal(nullptr, 1, ident, hands)) idents.push_back(ident);
  std::sort(idents.begin(), idents.end());
  EXPECT_EQ(idents, (std::vector<std::string>{"1-E", "2-E"}));
}

TEST_F(TourFile, InstalledTournamentsAreThoseWhoseHeadersLoad) {
  // The store maps a tournament's name to the path of its file. Of the four entries, one points to
  // no file and one to a damaged file, and both must be left out of the list without stopping the
  // load.
  CipherReg().WriteText("Tournaments", "Кубок", Write(GoodFile(), "cup.ztr").string());
  CipherReg().WriteText("Tournaments", "Пропавший", (Folder / "gone.ztr").string());
  CipherReg().WriteText("Tournaments", "Испорченный", Write("damaged", "bad.ztr").string());
  tTourFile generated = GoodFile();
  // With no "|" in the title the whole title becomes the name.
  generated.Title = "Случайный";
  generated.Rounds.clear();
  generated.RoundsCount = -10;
  CipherReg().WriteText("Tournaments", "Случайный", Write(generated, "random.ztr").string());
  LoadInstalledTournaments([] { return std::make_unique<TTournament>(); });
  ASSERT_EQ(InstalledTournaments().size(), 2u);
  EXPECT_EQ(GetInstalledTournament(0)->Name, "Кубок");
  EXPECT_EQ(GetInstalledTournament(0)->FilePath, (Folder / "cup.ztr").string());
  EXPECT_EQ(GetInstalledTournament(1)->Name, "Случайный");
  EXPECT_EQ(GetInstalledTournament(1)->DealCount(), 10);
  EXPECT_EQ(GetInstalledTournament(2), nullptr);

  TTournament tournament;
  // With false only the path is looked up and the file is not read, so Name stays empty. The file
  // must still exist, as the next refusal shows.
  EXPECT_TRUE(tournament.OpenInstalled("Кубок", false));
  EXPECT_EQ(tournament.Name, "");  // nothing read
  EXPECT_EQ(tournament.FilePath, (Folder / "cup.ztr").string());
  EXPECT_FALSE(tournament.OpenInstalled("Пропавший", false));
  EXPECT_FALSE(tournament.OpenInstalled("Нет такого", true));
  // The list is global and its entries refer to files that TearDown deletes, so it is emptied
  // here.
  InstalledTournaments().clear();
}

}  // namespace
