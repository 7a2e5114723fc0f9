/*
 * Exercises the probe's tour and tourgen commands. The ProbeTour fixture builds a tournament file
 * in memory, has the scramble command encode it, saves it in a temporary folder and reads it back
 * through tour, so writing and reading must agree on the key. The remaining tests need no file:
 * they check the progress marks and the repeatability of generated deals.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "runner.h"
#include "support/hex.h"
#include "support/tour_writer.h"

namespace {

namespace fs = std::filesystem;

// A key of the test's own, given to the probe: the build's key is the build's business.
constexpr std::uint32_t TestKey = 0x1234ABCD;

class ProbeTour : public testing::Test {
 protected:
  // The process id in the folder name keeps test processes running at the same time from deleting
  // each other's files in TearDown.
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("zenprobe-tour-" + std::to_string(::getpid()));
    fs::create_directories(Folder);
  }
  void TearDown() override { fs::remove_all(Folder); }

  // The plain bytes scrambled with the key by the program's own scrambler: a scrambled value's
  // data bytes, after its 4-byte check word.
  std::string Write(const std::string& plain, std::uint32_t key = TestKey,
                    std::string_view name = "cup.ztr") {
    tProbeResult r = RunProbe({"scramble", std::to_string(key), HexOf(plain)});
    EXPECT_EQ(r.Status, 0) << r.Err;
    const std::string path = (Folder / name).string();
    // The output is hex ended by a newline. The first 8 digits are the check word, so size - 9
    // leaves out those digits and the newline. The stream is a temporary, destroyed at the end of
    // the statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << BytesOfHex(r.Out.substr(8, r.Out.size() - 9));
    return path;
  }

  // The tour command takes its key in hex without a prefix, here key=1234abcd, while Write gives
  // scramble the same number in decimal.
  static std::string KeyArgument() {
    std::ostringstream text;
    text << "key=" << std::hex << TestKey;
    return text.str();
  }

  fs::path Folder;
};

TEST_F(ProbeTour, PrintsWhatTheFileHolds) {
  tTourFile file;
  file.Rules[0] = 1;
  // The rules print as 36 bytes of hex: 01 for index 0, 34 zero bytes (the 68 zeros expected
  // below) and 08 for index 35.
  file.Rules[35] = 8;
  file.Rounds = {{1, 2, 3}, {4}};
  file.Slots[11] = SlotOf(3, "GIF89a");
  file.Slots[2] = SlotOf(1, "BM");  // the only card back: moved to slot 0
  file.Conditions = "terms";
  tProbeResult r = RunProbe({"tour", Write(PlainTourBytes(file)), KeyArgument()});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out,
            "name: Кубок\n"
            "title: Кубок|2024\n"
            "version: 2.0\n"
            "web: http://example.org/\n"
            "opponents: Робот, Студент\n"
            "banners: 2\n"
            "kind: fixed\n"
            "deals: 2\n"
            "rules: 01" +
                std::string(68, '0') +
                "08\n"
                "slots: 1:2 0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0 3:6\n"
                "conditions: 5\n");

  file.Magic = "ZentavelTOUR_1.0";
  file.Rounds.clear();
  // With no rounds listed, a negative count marks a generated tournament, and its magnitude is the
  // number of deals: -40 prints as 40.
  file.RoundsCount = -40;
  file.Conditions.reset();
  r = RunProbe({"tour", Write(PlainTourBytes(file)), KeyArgument()});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("version: 1.0\n"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("kind: generated\ndeals: 40\n"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("conditions: 0\n"), std::string::npos) << r.Out;
}

TEST_F(ProbeTour, ABadFileGivesItsErrorAndExitStatusOne) {
  tTourFile file;
  // The length sits above the low four bits, which hold the picture's kind: 4096 with kind 4.
  file.Slots[7] = {0x1000 << 4 | 4, "JFIF"};  // 4096 bytes claimed, 4 there
  struct {
    const char* Name;
    std::vector<std::string> Args;
    std::string Err;
  } cases[] = {
      {"a picture running past the end",
       {"tour", Write(PlainTourBytes(file)), KeyArgument()},
       "Неверный файл турнира: картинка 7: 4096 байт, осталось только 32\n"},
      {"another key",
       {"tour", Write(PlainTourBytes(tTourFile{}), TestKey + 1, "other.ztr"), KeyArgument()},
       "Неверный файл турнира"},
      {"no file", {"tour", (Folder / "none.ztr").string()}, (Folder / "none.ztr").string() + ": "},
      {"a bad key",
       {"tour", "x", "key=zz"},
       "usage: zenprobe tour FILE [key=HEX] | progress ROUNDS [DEAL:SEAT...]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tProbeResult r = RunProbe(c.Args);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "");
    // Only the start of the message is compared, since some cases fix just its beginning, such as
    // the path before the reason a file can't be opened.
    EXPECT_EQ(r.Err.substr(0, c.Err.size()), c.Err);
  }
}

// Each deal has one hex digit, in order, and a seat that has played clears its bit. S turns f into
// d, E and W together turn it into a, and all three leave 8. Digits come in whole bytes, so 7
// deals print eight and the last stays f.
TEST(ProbeTourProgress, MarksTheDealsPlayed) {
  struct {
    std::vector<std::string> Args;
    int Status;
    std::string Out;
  } cases[] = {
      {{"tour", "progress", "7"}, 0, "ffffffff\n"},
      {{"tour", "progress", "7", "3:S"}, 0, "fffdffff\n"},
      {{"tour", "progress", "7", "0:E", "0:W", "6:S"}, 0, "afffffdf\n"},
      {{"tour", "progress", "1", "0:E", "0:S", "0:W"}, 0, "8f\n"},
      {{"tour", "progress", "7", "7:S"}, 1, ""},  // no such deal
      {{"tour", "progress", "7", "3:N"}, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args.back());
    tProbeResult r = RunProbe(c.Args);
    EXPECT_EQ(r.Status, c.Status) << r.Err;
    EXPECT_EQ(r.Out, c.Out);
  }
}

TEST(ProbeTourGen, TheSameSeedHandsOutTheSameDeals) {
  tProbeResult first = RunProbe({"tourgen", "S", "3", "seed=5"});
  ASSERT_EQ(first.Status, 0) << first.Err;
  // regex_match must cover the whole line: a number, then two comma-separated parts of text, slash
  // and signed number, the second starting with S. The deals themselves aren't fixed, only their
  // shape, their count and that a second run with the seed repeats them.
  const std::regex line(R"(\d+ [^/,]+/-?\d+,S[^/,]+/-?\d+)");
  std::istringstream lines(first.Out);
  int count = 0;
  for (std::string text; std::getline(lines, text); ++count)
    EXPECT_TRUE(std::regex_match(text, line)) << text;
  EXPECT_EQ(count, 3);
  EXPECT_EQ(RunProbe({"tourgen", "S", "3", "seed=5"}).Out, first.Out);
  tProbeResult bad = RunProbe({"tourgen", "N", "3"});
  EXPECT_EQ(bad.Status, 1);
  EXPECT_EQ(bad.Err, "usage: zenprobe tourgen E|S|W COUNT [seed=S]\n");
}

}  // namespace
