/*
 * Runs the probe program and compares its exit status, output and error text with expected values.
 * The first half feeds the settings, rules and stats commands from tables of arguments and
 * expected output. The second half works on accounts kept in a registry file: the fixture gives
 * each test its own folder and passes the file's path to every run through ZENTAVEL_REGISTRY.
 * State passes from one run to the next through that file alone, so the order of the calls within
 * a test matters.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runner.h"

// The records are worked by hand from their layouts; the statistics words are those of the record's
// head (0..12) and of block b at 13 + 18 b: Win, Tricks [0..10], Unplayed, Conceded.

namespace {

namespace fs = std::filesystem;

// One successful run: the arguments and the whole of the standard output expected, final newline
// included.
struct tProbeCase {
  std::vector<std::string> Args;
  std::string Out;
};

class ProbeOutput : public testing::TestWithParam<tProbeCase> {};

TEST_P(ProbeOutput, PrintsWhatItWasAskedFor) {
  tProbeResult r = RunProbe(GetParam().Args);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, GetParam().Out);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ProbeOutput,
    testing::Values(tProbeCase{{"settings", "default"}, "010100000100010100ffff00000201000001000100000000\n"},
                    tProbeCase{{"rules", "default", "leningrad", "0"},
                               "0a0000000100000000000001010100000000000001000000000000000000000000000000\n"},
                    tProbeCase{{"rules", "default", "sochi", "2"},
                               "0a000000010100000100000000010000000000000000010000000001"
                               "0000000000000000\n"},
                    tProbeCase{
                        {"rules", "default", "rostov", "3"},
                        "140000000100000001000100010101010100000004000000000001010000000000000000\n"}));

// A line "i=n" gives word i of the record, and words that are zero are not printed. The four
// numbers of values= go to words 3, 4, 6 and 2 in that order. In the first case the declarer's
// contract 17 falls in block 1, which starts at 13 + 18 = 31: Win is word 31 and Tricks[6] is word
// 31 + 1 + 6 = 38. The defender of the last case changes no block. Word 5 is the rating as the
// bits of a float: 1132068864 is 0x437A0000, or 250, and rating= shows the same four bytes lowest
// first.
INSTANTIATE_TEST_SUITE_P(
    Statistics, ProbeOutput,
    testing::Values(
        // Rating: x = (100 p + 0 + 0) / 2 = 500, the first deal gives x / 2 = 250.
        tProbeCase{{"stats", "contract=17", "seat=2", "declarer=2", "tricks=6", "values=2,0,0,20", "p=10"},
                   "1=1\n2=20\n3=2\n5=1132068864\n31=20\n38=1\nrating=00007a43\n"},
        tProbeCase{{"stats", "contract=16", "seat=1", "declarer=0", "tricks=4", "values=0,3,0,-30"},
                   "1=1\n2=-30\n4=3\n13=-30\n18=1\nrating=00000000\n"},
        tProbeCase{{"stats", "contract=33", "seat=3", "declarer=3", "tricks=0", "values=0,6,0,-60",
                    "answer=96", "class=2"},
                   "1=1\n2=-60\n4=6\n49=-60\n62=1\nrating=00000000\n"},
        tProbeCase{{"stats", "contract=49", "seat=2", "declarer=2", "tricks=0", "values=8,0,0,80", "played=0",
                    "class=1"},
                   "1=1\n2=80\n3=8\n67=80\n79=1\nrating=00000000\n"},
        tProbeCase{{"stats", "contract=64", "seat=1", "declarer=1", "tricks=0", "values=10,0,0,100"},
                   "1=1\n2=100\n3=10\n121=100\n122=1\nrating=00000000\n"},
        // A defender's whists; x = (-300 + 500 + 300) / 2 = 250, rating 125.
        tProbeCase{{"stats", "contract=17", "seat=2", "declarer=1", "tricks=2", "values=0,0,4,12", "p=-3",
                    "re=500", "rw=300"},
                   "1=1\n2=12\n5=1123680256\n6=4\nrating=0000fa42\n"}));

// Each entry breaks one rule: an unknown family, a rules number that is too high, an argument left
// out, 11 tricks where the record ends at 10, seat 4, three values in place of four, a p that is
// no number. A refusal explains itself on the error stream and prints nothing else.
TEST(ProbeOutputErrors, BadArgumentsAreRefused) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"rules", "default", "moscow", "0"},
           {"rules", "default", "sochi", "4"},
           {"rules", "sochi", "1"},
           {"settings"},
           {"stats", "contract=17", "seat=2", "declarer=2", "tricks=11", "values=0,0,0,0"},
           {"stats", "contract=17", "seat=4", "declarer=2", "tricks=1", "values=0,0,0,0"},
           {"stats", "contract=17", "seat=2", "declarer=2", "tricks=1", "values=0,0,0"},
           {"stats", "contract=17", "seat=2", "tricks=1", "values=0,0,0,0"},
           {"stats", "contract=17", "seat=2", "declarer=2", "tricks=1", "values=0,0,0,0", "p=x"},
           {"account", "rename", "A"},
       }) {
    tProbeResult r = RunProbe(args);
    EXPECT_EQ(r.Status, 1) << testing::PrintToString(args);
    EXPECT_FALSE(r.Err.empty());
    EXPECT_TRUE(r.Out.empty());
  }
}

class ProbeAccounts : public testing::Test {
 protected:
  // The process id and the test's name keep the folders of tests that run side by side apart, and
  // remove_all clears what an earlier run with the same id left. If the import fails, the ASSERT
  // keeps the test body from running on a registry without an owner.
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("zenprobe-accounts-" + std::to_string(::getpid()) + "-" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    File = Folder / "registry.reg";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // import reads it.
    std::ofstream(Folder / "owner.reg", std::ios::binary)
        << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\n"
           "\"RegisteredOwner\"=\"Иван\"\n";
    ASSERT_EQ(Probe({"reg", "import", (Folder / "owner.reg").string()}).Status, 0);
  }
  void TearDown() override { fs::remove_all(Folder); }

  tProbeResult Probe(std::vector<std::string> args) {
    return RunProbe(args, {"ZENTAVEL_REGISTRY=" + File.string()});
  }
  tProbeResult Account(std::vector<std::string> args) {
    args.insert(args.begin(), "account");
    return Probe(args);
  }
  // Compares the whole error text, so a refusal for some other reason does not pass.
  void ExpectRefused(std::vector<std::string> args, const std::string& text) {
    tProbeResult r = Account(args);
    EXPECT_EQ(r.Status, 1) << testing::PrintToString(args);
    EXPECT_EQ(r.Err, text + "\n");
    EXPECT_EQ(r.Out, "");
  }

  fs::path Folder, File;
};

// The pseudo-accounts of the roster's computer players, which the list shows first, by rating.
const std::string ComputerAccounts =
    "Players\\xRay\tРентген\t1000\nPlayers\\Oru3\tМагистр\t520\nPlayers\\Rainman3\tРобот\t500\n"
    "Players\\Oru2\tБакалавр\t470\nPlayers\\Oru1\tСтудент\t445\n";

// The name comes from the RegisteredOwner value imported in SetUp. The second run finds it under
// Users\User1, which shows that listing the accounts also stored the new one.
TEST_F(ProbeAccounts, AFirstRunGivesTheOwnerAnAccount) {
  tProbeResult r = Account({"list"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, ComputerAccounts + "Users\\User1\tИван\t???\n");
  EXPECT_EQ(Probe({"reg", "get", "Users\\User1", "Real Name"}).Out, "Иван\n");
}

TEST_F(ProbeAccounts, NewRenameDeleteAndList) {
  // The first account made here is already User2, because the owner's account took User1 in the
  // same run.
  EXPECT_EQ(Account({"new", "Анна"}).Out, "Users\\User2\n");
  EXPECT_EQ(Account({"new", "Борис"}).Out, "Users\\User3\n");
  // Names are compared without regard to case, in Cyrillic too: "аННА" clashes with "Анна", "иван"
  // with the owner's "Иван", and "анна" below is enough to delete "Анна".
  ExpectRefused({"new", "аННА"}, "Такой игрок уже есть.");
  ExpectRefused({"rename", "Борис", "иван"}, "Такой игрок уже есть.");
  ExpectRefused({"rename", "Глеб", "Вера"}, "no account named Глеб");
  // A rename keeps the key: the list at the end shows Вера under User3, where Борис was.
  ASSERT_EQ(Account({"rename", "Борис", "Вера"}).Status, 0);
  ASSERT_EQ(Account({"delete", "анна"}).Status, 0);
  ExpectRefused({"delete", "Анна"}, "no account named Анна");
  EXPECT_EQ(Account({"new", "Глеб"}).Out, "Users\\User2\n");  // the smallest free key again
  tProbeResult list = Account({"list"});
  EXPECT_EQ(list.Status, 0) << list.Err;
  EXPECT_EQ(list.Out,
            ComputerAccounts + "Users\\User1\tИван\t???\nUsers\\User2\tГлеб\t???\nUsers\\User3\tВера\t???\n");
}

// A key line made a comment loses that account alone: the one before keeps its own name and records.
TEST_F(ProbeAccounts, AnAccountWhoseKeyLineIsDamagedIsLostAloneAndTold) {
  ASSERT_EQ(Account({"new", "Анна"}).Status, 0);
  ASSERT_EQ(Account({"new", "Борис"}).Status, 0);
  std::string text;
  {
    // The block closes the input stream before the same file is opened for writing.
    std::ifstream in(File, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string line = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User3]";
  // Must stop the test here: insert at npos would throw std::out_of_range.
  ASSERT_NE(text.find(line), std::string::npos);
  // The semicolon disables the heading, but the value lines of User3 stay in the file below it. A
  // reader that merely skipped the heading would add them to the section before, and User2 would
  // be called Борис; the last check rules that out.
  text.insert(text.find(line), ";");
  std::ofstream(File, std::ios::binary) << text;
  tProbeResult list = Account({"list"});
  EXPECT_EQ(list.Out, ComputerAccounts + "Users\\User1\tИван\t???\nUsers\\User2\tАнна\t???\n");
  EXPECT_NE(list.Err.find("Прочитано всё, кроме:\r\nвсе записи игрока Борис (имя, пароль)"),
            std::string::npos)
      << list.Err;
  EXPECT_EQ(Probe({"reg", "get", "Users\\User2", "Real Name"}).Out, "Анна\n");
}

}  // namespace
