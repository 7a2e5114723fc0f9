#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runner.h"

namespace {

using namespace std::string_literals;

// A record after the header and one bid, byte by byte (cards: s 0-7, c 8-15, d 16-23, h 24-31).
const std::string Magic =
    "\x06\x04"
    "DVQ6"s;
const std::string Ident = "\x06\x0A\"Deal 123\""s;
const std::string Values =
    "\x02\x02"s                                      // count 2
    "\x02\x01"s                                      // position 1
    "\x04\x40\xE2\x01\x00"s                          // deal number 123456
    "\x05\x00\x00\x00\x00\x00\x00\x00\x80\xFD\x3F"s  // 0.25 days
    "\x03\x2C\x01"s;                                 // tournament points 300
const std::string Hands =
    "\xE0\x07\x03\x03"s   // E: sQ sK sA c7 c8 c9 d7 d8 h7 h8
    "\x1C\xE0\xC0\xC0"s   // S: s9 s10 sJ cQ cK cA dK dA hK hA
    "\x03\x18\x3C\x30"s;  // W: s7 s8 c10 cJ d9 d10 dJ dQ hJ hQ
const std::string Entries =
    "\x00\x01\x02\x05\x00"s   // header: E first, 2 all-passes, deal 5
    "\x01\x01\x11\x00\x00"s   // player 1 bids 6 spades
    "\x00\x00\x00\x00\x00"s;  // the slot after the log
const std::string Table = "\x00\x00\x00\x00"s;

std::string WithLength(const std::string& block) {
  const auto n = static_cast<std::uint32_t>(block.size());
  return std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)} + block;
}

class ProbeDvq6 : public testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(File); }
  tProbeResult Run(const std::string& bytes) {
    std::ofstream(File, std::ios::binary) << bytes;
    return RunProbe({"dvq6", File.string()});
  }
  std::filesystem::path File =
      std::filesystem::temp_directory_path() / ("dvq6-test-" + std::to_string(::getpid()));
};

TEST_F(ProbeDvq6, PrintsTheFieldsOfAStream) {
  tProbeResult r = Run(WithLength(Magic + Ident + Values + Hands + Entries + Table));
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out,
            "magic: DVQ6\n"
            "ident: \"Deal 123\"\n"
            "count: 2\n"
            "position: 1\n"
            "deal number: 123456\n"
            "elapsed time: 0.25\n"
            "tournament points: 300\n"
            "hand E: sQ sK sA c7 c8 c9 d7 d8 h7 h8\n"
            "hand S: s9 s10 sJ cQ cK cA dK dA hK hA\n"
            "hand W: s7 s8 c10 cJ d9 d10 dJ dQ hJ hQ\n"
            "entry 0: 0 1 2 5 0\n"
            "entry 1: 1 1 17 0 0\n"
            "table:\n");
}

TEST_F(ProbeDvq6, ReadsAnIdentInUtf8) {
  const std::string ident = "\x14\x0C\x00\x00\x00"s + "Сдача 5";
  tProbeResult r = Run(WithLength(Magic + ident + Values + Hands + Entries + Table));
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("\nident: Сдача 5\n"), std::string::npos) << r.Out;
}

TEST_F(ProbeDvq6, RefusedStreamsPrintTheLoadError) {
  const std::string good = WithLength(Magic + Ident + Values + Hands + Entries + Table);
  std::string nineCards = Hands;
  nineCards[0] = '\xC0';  // E without sQ
  std::string byNobody = Entries;
  byNobody[5 + 1] = '\x00';  // the bid of player 0, who holds the widow and never bids
  struct {
    const char* name;
    std::string bytes, err;
  } cases[] = {
      {"another magic",
       WithLength("\x06\x04"
                  "DVQ5"s +
                  Ident + Values + Hands + Entries + Table),
       "Неверная версия данных\n"},
      {"a hand of nine cards", WithLength(Magic + Ident + Values + nineCards + Entries + Table),
       "Ошибка чтения файла: Повреждена структура данных\n"},
      {"a bid of player 0", WithLength(Magic + Ident + Values + Hands + byNobody + Table),
       "Ошибка чтения файла: Повреждена структура данных\n"},
      {"cut short", good.substr(0, good.size() - 3), "Ошибка чтения файла: Неожиданный конец данных\n"},
      {"empty", "", "Ошибка чтения файла: Неожиданный конец данных\n"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    tProbeResult r = Run(c.bytes);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, c.err);
    EXPECT_TRUE(r.Out.empty()) << r.Out;
  }
}

TEST(ProbeDvq6Usage, AMissingFileIsRefused) {
  tProbeResult r = RunProbe({"dvq6", "/nonexistent/record.dvq"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_FALSE(r.Err.empty());
  EXPECT_EQ(RunProbe({"dvq6"}).Status, 1);
}

}  // namespace
