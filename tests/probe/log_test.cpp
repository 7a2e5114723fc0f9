#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/pCodePage.h"
#include "platform/pFiles.h"
#include "runner.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Mark = "}Zentavl Log File";

// The log's text with every \'hh escape turned back into its Windows-1251 byte, as UTF-8.
std::string LogText(const std::string& rtf) {
  std::string bytes;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf.compare(i, 2, "\\'") == 0 && i + 3 < rtf.size()) {
      bytes += char(std::stoi(rtf.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      bytes += rtf[i];
    }
  }
  return Cp1251ToUtf8(bytes);
}

std::size_t Occurrences(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class ProbeLog : public testing::Test {
 protected:
  // In a folder of the test's own: a log folder that others may write in is refused.
  ProbeLog()
      : Folder(fs::temp_directory_path() / ("zenprobe-log-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name())),
        File(Folder / "log.rtf") {
    fs::remove_all(Folder);
    fs::create_directory(Folder);
    fs::permissions(Folder, fs::perms::owner_all);
  }
  ~ProbeLog() override { fs::remove_all(Folder); }
  std::string Bytes() const { return ReadFileBytes(File).value_or("<no file>"); }

  fs::path Folder;
  fs::path File;
};

TEST_F(ProbeLog, CreatesTheLogAndAppendsEveryDeal) {
  tProbeResult r = RunProbe(
      {"log", File.string(), "1000", "2", "sochi", "seats=Робот,Студент,Иван Петров", "date=05.03.2024"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out.substr(0, 5), "1000 ");
  EXPECT_EQ(std::count(r.Out.begin(), r.Out.end(), '\n'), 2);  // one line a deal, as play prints them
  std::string log = Bytes();
  EXPECT_TRUE(log.starts_with("{\\rtf1\\ansi"));
  EXPECT_TRUE(log.ends_with("\\page " + std::string(Mark)));
  EXPECT_EQ(Occurrences(log, Mark), 1u);
  EXPECT_EQ(fs::status(File).permissions() & fs::perms::owner_write, fs::perms::none);
  std::string text = LogText(log);
  EXPECT_EQ(Occurrences(text, "Конвенции"), 1u);
  EXPECT_EQ(Occurrences(text, "Робот"), 1u);
  EXPECT_EQ(Occurrences(text, "Иван Петров"), 1u);
  EXPECT_EQ(Occurrences(text, "05.03.2024 00:00:00   Сдача N 1"), 1u);
  EXPECT_EQ(Occurrences(text, "05.03.2024 00:00:00   Сдача N 2"), 1u);
  EXPECT_EQ(Occurrences(text, "Расклад :  1005"), 1u);

  // Another game in the same file: appended with its own header, the mark once at the end.
  r = RunProbe({"log", File.string(), "2000", "1", "leningrad", "date=06.03.2024"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::string longer = Bytes();
  EXPECT_TRUE(longer.starts_with(log.substr(0, log.size() - Mark.size()) + "\r\n"));
  EXPECT_EQ(Occurrences(longer, Mark), 1u);
  text = LogText(longer);
  EXPECT_EQ(Occurrences(text, "Конвенции"), 2u);
  EXPECT_EQ(Occurrences(text, "06.03.2024 00:00:00   Сдача N 1"), 1u);
}

// Roster players bid, declare and whist: the log holds the discard, the contract and the whisting.
TEST_F(ProbeLog, RosterPlayersLogTheirContractsAndWhists) {
  const tProbeResult r =
      RunProbe({"log", File.string(), "1000", "1", "sochi", "seats=4,4,4", "date=05.03.2024"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The deal line of play, without its time.
  const tProbeResult played = RunProbe({"play", "1000", "1", "sochi", "seats=4,4,4"});
  ASSERT_EQ(played.Status, 0) << played.Err;
  EXPECT_EQ(r.Out, played.Out.substr(0, played.Out.find('\n') + 1));
  ASSERT_NE(r.Out.find(" | "), std::string::npos);  // the roster players' results

  const std::string text = LogText(Bytes());
  // The players name themselves and their algorithm.
  EXPECT_EQ(Occurrences(text, "Магистр"), 3u);
  EXPECT_EQ(Occurrences(text, "алгоритм Oru3"), 3u);
  const std::size_t contract = text.find("Контракт:"), play = text.find("Розыгрыш:");
  ASSERT_NE(text.find("Снос:"), std::string::npos);
  ASSERT_NE(contract, std::string::npos);
  ASSERT_GT(play, contract);
  const std::string answers = text.substr(contract, play - contract);
  EXPECT_NE(answers.find("Вист"), std::string::npos) << answers;
  EXPECT_NE(text.find("10.", play), std::string::npos);  // ten tricks played
}

// The value the log's conventions header gives a convention.
std::string Convention(const std::string& text, const std::string& name) {
  const std::string head = "\\b " + name + "\\tab \\plain\\f2\\fs16\\cf0 ";
  const std::size_t at = text.find(head);
  if (at == std::string::npos) return "<none>";
  const std::size_t from = at + head.size();
  return text.substr(from, text.find("\r\n", from) - from);
}

// Under rules=default the conventions are the family's defaults, not those of a new desk; with
// series every game heads its deals with them and counts its deals from 1.
TEST_F(ProbeLog, DefaultRulesAreTheFamilysAndEveryGameHeadsItsDeals) {
  struct {
    const char* Style;
    const char* Name;
    const char* NewDesk;
    const char* Default;
  } cases[] = {
      {"sochi", "Сталинград (6 пик)", "не обязательно", "обязательно"},
      {"leningrad", "Прикуп на распасах", "не открывается", "открывается"},
      {"rostov", "Без трех", "не допускается", "допускается"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Style);
    fs::remove(File);
    tProbeResult r = RunProbe({"log", File.string(), "1000", "1", c.Style, "date=05.03.2024"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Convention(LogText(Bytes()), c.Name), c.NewDesk);
    fs::remove(File);
    r = RunProbe(
        {"log", File.string(), "1000", "3", c.Style, "rules=default", "series=2", "date=05.03.2024"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::string text = LogText(Bytes());
    EXPECT_EQ(Convention(text, c.Name), c.Default);
    EXPECT_EQ(Occurrences(text, "Конвенции"), 2u);
    EXPECT_EQ(Occurrences(text, "05.03.2024 00:00:00   Сдача N 1"), 2u);
    EXPECT_EQ(Occurrences(text, "05.03.2024 00:00:00   Сдача N 2"), 1u);
    EXPECT_EQ(Occurrences(text, "Расклад :  1010"), 1u);
  }
}

TEST_F(ProbeLog, AFileChangedBySomeoneElseIsLeftAsItWas) {
  std::ofstream(File, std::ios::binary) << "{\\rtf1 my own notes}";
  tProbeResult r = RunProbe({"log", File.string(), "1000", "2"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "Файл " + File.string() + " был изменен. \n Выберите другой файл.\n");
  EXPECT_EQ(Bytes(), "{\\rtf1 my own notes}");
}

TEST(ProbeLogErrors, AreRefused) {
  const std::string usage = "usage: zenprobe log FILE N COUNT [STYLE] [seats=A,B,C] [date=DD.MM.YYYY]\n";
  struct {
    std::vector<std::string> Args;
    std::string Err;
  } cases[] = {
      {{"log", "x.rtf", "1000"}, usage},
      {{"log", "x.rtf", "1000", "1", "sochi", "rostov"}, usage},
      {{"log", "x.rtf", "1000", "1", "seats=A,B"}, "bad seats: seats=A,B\n"},
      {{"log", "x.rtf", "1000", "1", "seats=0,1,9"}, "bad seats: seats=0,1,9 (roster indices 0..4)\n"},
      {{"log", "x.rtf", "1000", "1", "date=31.02.2024"}, "bad date: date=31.02.2024\n"},
      {{"log", "x.rtf", "1000", "1", "date=5.3.2024"}, "bad date: date=5.3.2024\n"},
      {{"log", "x.rtf", "1000", "1", "moscow"}, "unknown style: moscow\n"},
  };
  for (const auto& c : cases) {
    tProbeResult r = RunProbe(c.Args);
    EXPECT_EQ(r.Status, 1) << c.Err;
    EXPECT_EQ(r.Err, c.Err);
  }
  EXPECT_FALSE(fs::exists("x.rtf"));
}

}  // namespace
