// zenshot as a person runs it: its listing, its windows and its refusals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <string>

namespace {

using testing::HasSubstr;

struct tRun {
  int Status;
  std::string Output;
};

// Runs the program through the shell, which splits the arguments at blanks. Standard error is
// merged into the output, so refusals and answered boxes can be checked there too. The output is
// read to its end before pclose, which waits for the program and yields its status.
tRun Zenshot(const std::string& arguments) {
  const std::string command = std::string(ZENSHOT) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> chunk;
  while (std::size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), n);
  const int status = pclose(pipe);
  // A run ended by a signal has no exit code and is reported as -1, which matches none of the
  // expected statuses.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Zenshot, AloneItListsItsWindowsAndKeys) {
  const tRun run = Zenshot("");
  EXPECT_EQ(run.Status, 0);
  for (const char* text : {"zenshot WINDOW OUT.png", "cards", "size=", "pack=", "controls",
                           "language=", "table", "stage=", "bid", "lowest=", "score", "deals="})
    EXPECT_THAT(run.Output, HasSubstr(text));
}

TEST(Zenshot, DrawsTheDeckAtASizeAndTheControls) {
  QTemporaryDir folder;
  const std::string cards = QDir(folder.path()).filePath("cards.png").toStdString();
  ASSERT_EQ(Zenshot("cards " + cards + " size=6").Status, 0);
  // Nine columns by four rows of 213 x 288 cards, with 6 pixels around and between them: 6 + 9 *
  // 219 = 1977 wide and 6 + 4 * 294 = 1182 high.
  EXPECT_EQ(QImage(QString::fromStdString(cards)).size(), QSize(6 + 9 * (213 + 6), 6 + 4 * (288 + 6)));
  const std::string controls = QDir(folder.path()).filePath("controls.png").toStdString();
  ASSERT_EQ(Zenshot("controls " + controls + " language=English").Status, 0);
  EXPECT_FALSE(QImage(QString::fromStdString(controls)).isNull());
}

TEST(Zenshot, DrawsEveryStyleOfTheTableAndTheBiddingWindowAndTheSheet) {
  QTemporaryDir folder;
  struct {
    std::string arguments;
    QSize size;
  } cases[] = {
      {"table style=0 stage=end", {800, 560}},
      {"table style=1 stage=auction deal=40", {800, 560}},
      {"bid style=0", {175, 198}},
      {"bid style=1", {184, 216}},
      {"bid style=2", {122, 115}},
      {"bid style=3 lowest=65", {139, 169}},  // no misère above eight no trump: two buttons below
      {"score style=leningrad deals=3", {260, 420}},
      {"fonts page=1", {548, 413}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const std::string out = QDir(folder.path()).filePath("shot.png").toStdString();
    const std::size_t blank = c.arguments.find(' ');
    // The output path goes in at the first blank, which the tail keeps: "bid style=3 lowest=65"
    // becomes "bid OUT style=3 lowest=65".
    const tRun run = Zenshot(c.arguments.substr(0, blank) + " " + out + c.arguments.substr(blank));
    // Stops the test on a failed run, because the cases share one file name and the size of an
    // earlier picture could be read instead.
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(QImage(QString::fromStdString(out)).size(), c.size);
  }
}

// Status 2 stands for a command line turned down before anything is built, as with an unknown
// window or key. Status 1 stands for a known key whose value is refused while the window is built:
// size=big is no integer, size=9 is one but lies out of range.
TEST(Zenshot, RefusesWhatItDoesNotKnow) {
  struct {
    const char* arguments;
    int status;
    const char* told;
  } cases[] = {
      {"nowindow out.png", 2, "no window \"nowindow\""},
      {"cards /tmp/x.png colour=red", 2, "takes no key \"colour=red\""},
      {"cards /tmp/x.png size=9", 1, "the pack offers sizes 0 to 6"},
      {"cards /tmp/x.png size=big", 1, "not an integer"},
      {"table /tmp/x.png stage=claim", 1, "auction, discard, play or end"},
      {"bid /tmp/x.png lowest=99", 1, "a bid code 17 to 85"},
      {"score /tmp/x.png style=moscow", 1, "leningrad, sochi or rostov"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const tRun run = Zenshot(c.arguments);
    EXPECT_EQ(run.Status, c.status);
    EXPECT_THAT(run.Output, HasSubstr(c.told));
  }
}

TEST(Zenshot, ABadPackFileIsToldAndTheBuiltInDeckDrawn) {
  QTemporaryDir folder;
  const std::string pack = QDir(folder.path()).filePath("bad.zpk").toStdString();
  std::FILE* file = std::fopen(pack.c_str(), "wb");
  std::fputs("no resources here", file);
  // Closing flushes the text to disk before the other process opens the file.
  std::fclose(file);
  const std::string out = QDir(folder.path()).filePath("cards.png").toStdString();
  const tRun run = Zenshot("cards " + out + " pack=" + pack);
  // An unreadable pack does not fail the run: the message is told and the picture is still
  // written.
  EXPECT_EQ(run.Status, 0);
  EXPECT_THAT(run.Output, HasSubstr("box: Не удалось открыть колоду карт"));
  // The built-in cards are 71 x 96, so the sheet is 6 + 9 * 77 = 699 by 6 + 4 * 102 = 414.
  EXPECT_EQ(QImage(QString::fromStdString(out)).size(), QSize(6 + 9 * (71 + 6), 6 + 4 * (96 + 6)));
}

// Checks only that each window yields a readable picture; unlike the table and bidding cases, no
// sizes are fixed here.
TEST(Zenshot, DrawsTheQueryClaimPriceConventionsHistoryMisereAndStatisticsWindows) {
  QTemporaryDir folder;
  for (const char* arguments :
       {"query page=3", "claim as=defender", "price style=rostov penalty=3",
        "conventions page=7 language=English", "history page=2", "misere tricks=3", "stats tab=1"}) {
    SCOPED_TRACE(arguments);
    const std::string out = QDir(folder.path()).filePath("window.png").toStdString();
    const tRun run = Zenshot(std::string(arguments).insert(std::string(arguments).find(' '), " " + out));
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_FALSE(QImage(QString::fromStdString(out)).isNull());
  }
  // Takes the first page number past the upper limit.
  const tRun refused = Zenshot("query /tmp/x.png page=6");
  EXPECT_EQ(refused.Status, 1);
  EXPECT_THAT(refused.Output, HasSubstr("page=6: 0 to 5"));
}

}  // namespace
