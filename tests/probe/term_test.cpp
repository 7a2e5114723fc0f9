/*
 * Checks the text that the term command prints for a kind of term and a numeric code. Each
 * tTermCase hands its arguments to RunProbe and fixes the whole output, newline included. Another
 * test gives the same command a dictionary in a temporary file, and the last covers arguments that
 * must fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runner.h"

namespace {

struct tTermCase {
  std::vector<std::string> Args;
  std::string Out;
};

class ProbeTerm : public testing::TestWithParam<tTermCase> {};

TEST_P(ProbeTerm, PrintsTheTermText) {
  tProbeResult r = RunProbe(GetParam().Args);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, GetParam().Out);
}

// A code has meaning only together with its kind: 16 is Пас as a tmBid but Распас as a tmContract.
// The last two rows still exit with 0: rank 9 prints a question mark and suit -1 an empty line.
INSTANTIATE_TEST_SUITE_P(Cases, ProbeTerm,
                         testing::Values(tTermCase{{"term", "tmCard", "0"}, "#s7\n"},
                                         tTermCase{{"term", "tmCardLong", "31"}, "A червей\n"},
                                         tTermCase{{"term", "tmBid", "16"}, "Пас\n"},
                                         tTermCase{{"term", "tmContract", "16"}, "Распас\n"},
                                         tTermCase{{"term", "tmContract", "93"}, "10БКб/п\n"},
                                         tTermCase{{"term", "tmBidLong", "33"}, "7 пик\n"},
                                         tTermCase{{"term", "tmStage", "6"}, "Конец сдачи\n"},
                                         tTermCase{{"term", "tmRank", "9"}, "?\n"},
                                         tTermCase{{"term", "tmSuit", "-1"}, "\n"}));

TEST(ProbeTermLanguage, TranslatesThroughTheGivenDictionary) {
  auto file = std::filesystem::temp_directory_path() / ("zenprobe-lang-" + std::to_string(::getpid()));
  // Windows-1251: [Common] Пас=Pass, Конец сдачи=End of deal, пик=spades
  std::ofstream(file, std::ios::binary) << "[Common]\r\n\xCF\xE0\xF1=Pass\r\n\xCA\xEE\xED\xE5\xF6 "
                                           "\xF1\xE4\xE0\xF7\xE8=End of deal\r\n\xEF\xE8\xEA=spades\r\n";
  EXPECT_EQ(RunProbe({"term", "tmBid", "16", "--lang", file.string()}).Out, "Pass\n");
  EXPECT_EQ(RunProbe({"term", "tmStage", "6", "--lang", file.string()}).Out, "End of deal\n");
  // The dictionary holds пик alone, not the whole bid, so the 7 comes through untranslated.
  EXPECT_EQ(RunProbe({"term", "tmBidLong", "33", "--lang", file.string()}).Out, "7 spades\n");
  std::filesystem::remove(file);
}

TEST(ProbeTermErrors, UnknownKindOrCode) {
  EXPECT_EQ(RunProbe({"term", "tmNothing", "1"}).Status, 1);
  EXPECT_EQ(RunProbe({"term", "tmBid", "x"}).Status, 1);
}

}  // namespace
