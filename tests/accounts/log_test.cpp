#include "accounts/znLog.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/mSystem.h"
#include "platform/pClock.h"
#include "platform/pCodePage.h"
#include "platform/pFiles.h"
#include "support/deal_driver.h"
#include "support/golden.h"
#include "support/refused_folders.h"
#include "support/umask.h"
#include "support/unrtf.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view CrLf = "\r\n";

// Golden logs come from tests/accounts/log_reference.py, which writes them from the description of
// the log file, apart from the writer.
std::string Golden(const char* name) {
  return GoldenBytes(__FILE__, name);
}

bool MarkIsOurs(std::string_view bytes) {
  return bytes.ends_with(LogMark);
}

bool IsReadOnly(const fs::path& path) {
  const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (fs::status(path).permissions() & writable) == fs::perms::none;
}

// The dialogs' answers in turn, and what was asked: "open", "save PRESET", "query".
class tScriptedDialogs : public tLogDialogs {
 public:
  std::vector<std::string> Files;  // the file dialogs' choices; cancelled when none is left
  std::vector<int> Answers;        // of the query; "write no log" when none is left
  std::vector<std::string> Asked;

  std::string ChooseLogFile(bool forSaving, const std::string& preset) override {
    Asked.push_back(forSaving ? "save " + preset : "open");
    return Take(Files, std::string());
  }
  int AskExistingLog() override {
    Asked.push_back("query");
    return Take(Answers, 3);
  }
  // The program ends while the question asked as the EndAt'th is open (1 the first; 0 never): that
  // one and every later one are left without an answer.
  bool Ending() const override { return EndAt > 0 && Asked.size() >= EndAt; }
  std::size_t EndAt = 0;

 private:
  template <typename T>
  static T Take(std::vector<T>& answers, T none) {
    if (answers.empty()) return none;
    T answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
};

class tTournamentDesk : public tPlainDesk {
 public:
  tTournamentDesk() : tPlainDesk(true) { SeatPlainPlayers(*this); }
  std::string GetGameIdent() const override { return "Кубок осени"; }
};

class GameLog : public testing::Test {
 protected:
  GameLog() {
    Dir = fs::temp_directory_path() / ("zen-log-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    Account.Folder = Dir;
    Account.File = "game.rtf";
    SavedHooks = UiHooks();
    UiHooks().MessageBox = [this](const std::string& text, int) {
      Messages.push_back(text);
      return idNo;  // no question is answered yes
    };
    UiHooks().Beep = [this] { ++Beeps; };
    InstallClock(&FixedClock);  // after the desk has drawn its seeds from the ticks
    SeatPlainPlayers(Desk);     // the golden logs name the plain player's algorithm
  }
  ~GameLog() override {
    InstallClock(nullptr);
    UiHooks() = SavedHooks;
    fs::remove_all(Dir);
  }

  fs::path LogFile() const { return Dir / "game.rtf"; }
  std::string LogBytes() const { return ReadFileBytes(LogFile()).value_or("<no file>"); }
  void PutLog(const std::string& bytes, fs::perms perms = fs::perms::owner_read) {
    std::ofstream(LogFile(), std::ios::binary) << bytes;
    fs::permissions(LogFile(), perms);
  }

  // A pool of 20 in Sochi with progression, the widow turned up in all-pass.
  void StartPool() {
    Desk.NewGame();
    Desk.GameLimit = 20;
    Desk.Progression = pABound;
    Desk.FaceUpWidow = true;
    Desk.WestPlayer().Ident = "Робот";
    Desk.EastPlayer().Ident = "Студент";
    Desk.SouthPlayer().Ident = "Иван";
  }
  void Deal(const char* east, const char* south, const char* west, const char* ident) {
    if (Desk.Stage != dsDeal) Desk.SetStage(dsDeal);
    Desk.Recorder->Clear();
    Desk.Recorder->PreparedHands = {Hand(east), Hand(south), Hand(west)};
    Desk.NextDeal();
    Desk.Recorder->Ident = ident;
  }
  void PlayCards(std::string_view names) {
    std::istringstream cards{std::string(names)};
    for (std::string card; cards >> card;) ASSERT_TRUE(PlayNamed(Desk, card.c_str())) << card;
  }
  // Deal 1: all pass; E, the first hand, leads the first three tricks, the first two under the
  // widow's cards, and then takes every club trick.
  void PlayAllPass(const char* cards =
                       "h7 h9 hJ h8 h10 hQ c7 d7 s7 c8 d8 s8 c9 d9 s9 c10 d10 s10 cJ dJ sJ "
                       "cQ dQ sQ cK dK sK cA dA sA") {
    FixedClock.Time = EncodeDateTime(2024, 3, 5, 14, 7, 9);
    Deal("c7 c8 c9 c10 cJ cQ cK cA h7 h8", "d7 d8 d9 d10 dJ dQ dK dA h9 h10",
         "s7 s8 s9 s10 sJ sQ sK sA hJ hQ", "1000");
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(Desk.MakeBid(bcPass));
    ASSERT_NO_FATAL_FAILURE(PlayCards(cards));
  }
  // Deal 2, the second all-pass round: S leads; E declares six spades, discards c7 d7 and claims all
  // ten after five tricks, both whisting.
  void PlaySixSpades() {
    FixedClock.Time = EncodeDateTime(2024, 3, 5, 14, 12, 40);
    Deal("sA sK sQ sJ s10 s9 hA hK c7 d7", "s7 s8 c8 c9 c10 cJ d8 d9 d10 h7",
         "cQ cK cA dJ dQ dK dA h8 h9 h10", "1005");
    for (int bid : {int(bcPass), int(bcPass), int(bcSixSpades)}) ASSERT_TRUE(Desk.MakeBid(bid)) << bid;
    Desk.Declarer().Place->TakeCards(Desk.GetPlace(piDeskTop).CardSet);
    ASSERT_TRUE(Desk.ApplyDiscard(Hand("c7 d7")));
    for (int answer : {int(bcSixSpades), int(waWhist), int(waWhist)})
      ASSERT_TRUE(Desk.MakeBid(answer)) << answer;
    ASSERT_NO_FATAL_FAILURE(PlayCards("c8 cA s9 sA s7 h8 sK s8 h9 sQ c9 h10 sJ c10 dJ"));
    Desk.ClaimPlayer = Desk.EastPlayer().Number;
    Desk.ClaimTricks = 10;
    Desk.ClaimSettled = true;
    Desk.SetStage(dsEndOfDeal);
  }
  // The settlement's texts that the golden logs show: tricks, then pool, mountain, whists, result.
  std::string Scores() const {
    std::string text;
    for (int place : {piWest, piEast, piSouth}) {
      const tPlace& p = Desk.GetPlace(place);
      text += std::string(PlaceNames[place]) + ":" + std::to_string(p.Player()->TricksCounted());
      for (int kind = skPool; kind < DealScoreKinds; ++kind) text += " " + p.ScoreText(kind);
      text += place == piSouth ? "" : " | ";
    }
    return text;
  }
  bool WriteDeal() { return Log.WriteDealLog(Desk, false, State); }

  fs::path Dir;
  tPlainDesk Desk;
  tFixedClock FixedClock;
  tPlainLogAccount Account;
  tScriptedDialogs Dialogs;
  tPlainConventionTexts Conventions;
  tGameLog Log{Account, Dialogs, Conventions};
  tLogState State;
  std::vector<std::string> Messages;
  int Beeps = 0;
  tUiHooks SavedHooks;
};

TEST(RtfText, EveryTextByteIsEscaped) {
  struct {
    const char* name;
    std::string actual, expected;
  } cases[] = {
      {"Cyrillic, digits and blanks alike", RtfEscape("Аб 1"), "\\'c0\\'e1\\'20\\'31"},
      {"a run with attributes", MakeRun("Пас", "b\\i", rfArialCyr, 20, rcRed),
       "\\plain\\f2\\fs20\\cf1\\b\\i \\'cf\\'e0\\'f1"},
      {"an empty run keeps its blank", MakeRun("", "", rfArialCyr, 16, rcBlack), "\\plain\\f2\\fs16\\cf0 "},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(RtfText, SuitRowsListRanksFromTheAceDown) {
  struct {
    const char* name;
    const char* cards;
    int suit;
    bool tab;
    const char* expected;
  } cases[] = {
      {"black suit", "s7 sA s10 hA", 0, false,
       "\\plain\\f1\\fs20\\cf0\\b \\'aa \\plain\\f2\\fs16\\cf0 \\'41\\'20\\'31\\'30\\'20\\'37 "},
      {"void red suit alone", "sA", 3, true,
       "\\tab \\plain\\f1\\fs20\\cf1\\b \\'a9 \\plain\\f2\\fs16\\cf0 \\'97 "},
      {"one diamond", "dJ", 2, true, "\\tab \\plain\\f1\\fs20\\cf1\\b \\'a8 \\plain\\f2\\fs16\\cf0 \\'4a "},
  };
  for (const auto& c : cases) {
    tRtfText out;
    WriteSuitRow(out, Hand(c.cards), c.suit, c.tab);
    EXPECT_EQ(out.Bytes, c.expected) << c.name;
  }
}

TEST_F(GameLog, ANewTournamentLogHoldsTheHeaderAndTheTotals) {
  tTournamentDesk desk;
  desk.NewGame();
  desk.GameStyle = gyRostov;
  desk.GameKind = gkTournamentFixed;
  desk.GameLimit = 12;
  desk.GoraDivider = dg1;
  desk.Consolation = co15;
  desk.WidowTrickPrice = wp5;
  desk.AceTrick = desk.TwoAceTrick = true;
  desk.WestPlayer().Ident = "Робот";
  desk.SouthPlayer().Ident = "Иван Петров";
  desk.GetPlace(piWest).ScoreColumns = {"", "3", "", ""};
  desk.GetPlace(piEast).ScoreColumns = {"2.4", "", "10", "6"};
  // The game's results that the golden log shows, as the referee gives them.
  ASSERT_EQ(desk.GetPlace(piWest).ScoreText(skGameResult) + " " +
                desk.GetPlace(piEast).ScoreText(skGameResult) + " " +
                desk.GetPlace(piSouth).ScoreText(skGameResult),
            "-30 — 30");

  EXPECT_TRUE(Log.WriteDealLog(desk, true, State));
  EXPECT_TRUE(SameBytes(LogBytes(), Golden("new_file.rtf")));
  EXPECT_TRUE(IsReadOnly(LogFile()));
  EXPECT_EQ(Account.File, LogFile().string());
  EXPECT_TRUE(Dialogs.Asked.empty());
  EXPECT_TRUE(Messages.empty());
}

TEST_F(GameLog, DealsAndTotalsAppendToOneLog) {
  StartPool();
  ASSERT_NO_FATAL_FAILURE(PlayAllPass());
  ASSERT_EQ(Scores(), "W:2 — 2 — 10 | E:8 — 8 — -50 | S:0 1 — — 40");
  ASSERT_TRUE(WriteDeal());
  EXPECT_TRUE(SameBytes(LogBytes(), Golden("one_deal.rtf")));
  EXPECT_TRUE(IsReadOnly(LogFile()));
  EXPECT_TRUE(State.ConvSaved && State.DealSaved);

  // The header is in the log: the next deal is appended without asking.
  ASSERT_NO_FATAL_FAILURE(PlaySixSpades());
  ASSERT_EQ(Scores(), "W:0 — 2 — -13 | E:10 2 — — 26 | S:0 — 2 — -13");
  ASSERT_TRUE(WriteDeal());
  EXPECT_TRUE(SameBytes(LogBytes(), Golden("two_deals.rtf")));
  EXPECT_TRUE(IsReadOnly(LogFile()));

  Desk.SetStage(dsEndOfGame);
  ASSERT_TRUE(Log.WriteDealLog(Desk, true, State));
  EXPECT_TRUE(SameBytes(LogBytes(), Golden("game_over.rtf")));
  EXPECT_TRUE(IsReadOnly(LogFile()));
  EXPECT_EQ(State.GameHistory, ghAll);
  EXPECT_TRUE(Dialogs.Asked.empty());
  EXPECT_TRUE(Messages.empty());
}

// The first log of a person who has none yet: the folders are made, the owner's alone, and the log
// is readable by its owner only.
TEST_F(GameLog, AMissingLogFolderIsMadeForTheFirstLog) {
  Account.Folder = Dir / "data" / "zentavel" / "logs";
  tTournamentDesk desk;
  desk.NewGame();
  desk.GameKind = gkTournamentFixed;
  EXPECT_TRUE(Log.WriteDealLog(desk, true, State));
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  const fs::path log = Account.Folder / "game.rtf";
  EXPECT_EQ(Account.File, log.string());
  EXPECT_TRUE(MarkIsOurs(ReadFileBytes(log).value_or("")));
  for (const fs::path& folder : {Dir / "data", Dir / "data" / "zentavel", Account.Folder})
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
  EXPECT_EQ(fs::status(log).permissions(), fs::perms::owner_read);
}

// Where no mode can be set (a log folder on FAT or a network folder) the log is still made and
// appended to, read-only by its owner from its open.
TEST_F(GameLog, ALogIsWrittenWhereNoModeCanBeSet) {
  struct tRefused {
    static int Change(int, unsigned) {
      errno = EPERM;
      return -1;
    }
  };
  const tModeChange saved = SetModeChange(tRefused::Change);
  const tUmask open(0);
  Account.Folder = Dir / "data" / "logs";
  StartPool();
  ASSERT_NO_FATAL_FAILURE(PlayAllPass());
  const fs::path log = Account.Folder / "game.rtf";
  EXPECT_TRUE(WriteDeal());
  const std::size_t first = ReadFileBytes(log).value_or("").size();
  EXPECT_TRUE(WriteDeal());
  SetModeChange(saved);
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  EXPECT_EQ(Account.File, log.string());
  EXPECT_TRUE(MarkIsOurs(ReadFileBytes(log).value_or("")));
  EXPECT_GT(ReadFileBytes(log).value_or("").size(), first);
  EXPECT_EQ(fs::status(log).permissions(), fs::perms::owner_read);
  EXPECT_EQ(fs::status(Account.Folder).permissions(), fs::perms::owner_all);
}

// A writer killed in the middle of a block leaves the log as it was before, which the next write
// takes as its own and appends to.
TEST_F(GameLog, AWriteKilledMidwayLeavesTheLogAsItWas) {
  const std::string ours = Golden("one_deal.rtf");
  StartPool();
  ASSERT_NO_FATAL_FAILURE(PlayAllPass());
  PutLog(ours);
  State.ConvSaved = true;
  const pid_t child = ::fork();
  if (child == 0) {
    rlimit none{0, 0}, room{ours.size() + 100, ours.size() + 100};  // room for a part of the block only
    ::setrlimit(RLIMIT_CORE, &none);
    std::signal(SIGXFSZ, SIG_DFL);
    ::setrlimit(RLIMIT_FSIZE, &room);
    WriteDeal();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  EXPECT_TRUE(SameBytes(LogBytes(), ours));
  EXPECT_TRUE(IsReadOnly(LogFile()));
  ASSERT_TRUE(WriteDeal());
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  const std::string after = LogBytes();
  const std::size_t kept = ours.size() - LogMark.size();
  EXPECT_EQ(after.substr(0, kept), ours.substr(0, kept));
  EXPECT_TRUE(MarkIsOurs(after));
  EXPECT_GT(after.size(), ours.size());
}

// The temporary copy that a killed write leaves goes at the next write; one of a writer still at
// work, and files that are no temporary of the log, stay.
TEST_F(GameLog, TheNextWriteRemovesTheCopiesOfKilledWrites) {
  StartPool();
  ASSERT_NO_FATAL_FAILURE(PlayAllPass());
  PutLog(Golden("one_deal.rtf"));
  State.ConvSaved = true;
  const pid_t child = ::fork();
  if (child == 0) {
    ::raise(SIGKILL);
    ::_exit(0);
  }
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);  // an ended writer
  const std::string ended = std::to_string(child), running = std::to_string(::getppid());
  const std::vector<fs::path> left = {
      Dir / ("game.rtf.tmp" + ended + "-0"), Dir / ("game.rtf.tmp" + ended + "-7"),
      Dir / ("game.rtf.tmp" + std::to_string(::getpid()) + "-3"), Dir / "game.rtf.tmp99999999999-0"};
  const std::vector<fs::path> kept = {Dir / ("game.rtf.tmp" + running + "-0"), Dir / "game.rtf.tmp-notes",
                                      Dir / ("other.rtf.tmp" + ended + "-0"),
                                      Dir / ("game.rtf.tmp" + ended + "-1.bak")};
  for (const fs::path& file : left) std::ofstream(file) << "{\\rtf1 part of a block";
  for (const fs::path& file : kept) std::ofstream(file) << "not a copy to remove";
  ASSERT_TRUE(WriteDeal());
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  for (const fs::path& file : left) EXPECT_FALSE(fs::exists(file)) << file;
  for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
}

TEST_F(GameLog, AClaimOfTheDefenceGivesTheRestAway) {
  StartPool();
  ASSERT_NO_FATAL_FAILURE(PlayAllPass("h7 h9 hJ h8 h10 hQ"));
  Desk.ClaimPlayer = Desk.SouthPlayer().Number;
  Desk.ClaimTricks = 0;
  Desk.ClaimSettled = true;
  Desk.SetStage(dsEndOfDeal);
  ASSERT_TRUE(WriteDeal());
  const std::string claim = "\\par \\tab " + MakeRun("S : ", "b", rfArialCyr, 16, rcBlack) +
                            MakeRun("Отдаем всего 0", "", rfArialCyr, 16, rcBlack);
  EXPECT_NE(LogBytes().find(claim + "\r\n"), std::string::npos);
}

struct tChangedCase {
  const char* Name;
  std::string Bytes;
  fs::perms Perms;
};

TEST_F(GameLog, AChangedFileIsRefusedAndLeftAsItWas) {
  const std::string ours = Golden("one_deal.rtf");
  const tChangedCase cases[] = {
      {"edited after the last write", ours + "\r\nmy notes", fs::perms::owner_read},
      {"its mark edited", ours.substr(0, ours.size() - 4) + "file",
       fs::perms::owner_read | fs::perms::owner_write},
      {"shorter than the mark", "}Zentavl", fs::perms::owner_read | fs::perms::owner_write},
      {"empty", "", fs::perms::owner_read},
  };
  StartPool();
  ASSERT_NO_FATAL_FAILURE(PlayAllPass());
  const std::string refusal = "Файл " + LogFile().string() + " был изменен. \r\n Выберите другой файл.";
  for (bool withHeader : {true, false}) {
    for (const tChangedCase& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (withHeader ? ", a new game" : ", a game going on"));
      PutLog(c.Bytes, c.Perms);
      Account.File = LogFile().string();
      Dialogs.Answers = {0};  // append
      Dialogs.Asked.clear();
      Messages.clear();
      State = tLogState{ghAll, !withHeader, false};

      EXPECT_FALSE(WriteDeal());
      EXPECT_EQ(LogBytes(), c.Bytes);
      EXPECT_EQ(fs::status(LogFile()).permissions(), c.Perms);
      EXPECT_EQ(Messages, std::vector<std::string>{refusal});
      // Then another file is asked for; cancelling it stops the log for the game.
      const std::vector<std::string> asked =
          withHeader ? std::vector<std::string>{"query", "open"} : std::vector<std::string>{"open"};
      EXPECT_EQ(Dialogs.Asked, asked);
      EXPECT_EQ(State.GameHistory, ghNone);
    }
  }
}

// Under an umask that narrows nothing a log is still the person's alone, whatever another user left
// in its place: a log that all may write is appended to or started anew read-only by its owner, and
// a link to another file is refused and left as it was, unless the log is started anew.
TEST_F(GameLog, ALogIsTheOwnersAloneWhateverWasPlantedInItsPlace) {
  const std::string ours = Golden("one_deal.rtf");
  StartPool();
  ASSERT_NO_FATAL_FAILURE(PlayAllPass());
  const tUmask open(0);
  const fs::path his = Dir / "his.rtf";
  std::ofstream(his, std::ios::binary) << ours;
  const fs::perms all = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
  fs::permissions(his, all);
  const std::string refusal = "Файл " + LogFile().string() + " является ссылкой. \r\n Выберите другой файл.";
  struct {
    const char* name;
    bool link;
    std::vector<int> answers;  // to the query on an existing log
    bool conventionsWritten;   // no query then
    bool written;
  } cases[] = {
      {"writable by all, appended to", false, {0}, false, true},
      {"writable by all, a game going on", false, {}, true, true},
      {"writable by all, started anew", false, {1}, false, true},
      {"a link, appended to", true, {0}, false, false},
      {"a link, a game going on", true, {}, true, false},
      {"a link, started anew", true, {1}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(LogFile());
    if (c.link)
      fs::create_symlink(his, LogFile());
    else
      PutLog(ours, all);
    Account.File = LogFile().string();
    Dialogs.Answers = c.answers;
    Messages.clear();
    State = tLogState{ghAll, c.conventionsWritten, false};
    EXPECT_EQ(WriteDeal(), c.written);
    EXPECT_EQ(ReadFileBytes(his), ours);
    EXPECT_EQ(fs::status(his).permissions(), all);
    if (c.written) {
      EXPECT_TRUE(Messages.empty()) << Messages.front();
      EXPECT_FALSE(fs::is_symlink(LogFile()));
      EXPECT_EQ(fs::status(LogFile()).permissions(), fs::perms::owner_read);
      EXPECT_TRUE(MarkIsOurs(LogBytes()));
      EXPECT_GT(LogBytes().size(), c.answers == std::vector<int>{1} ? 0 : ours.size());
    } else {
      EXPECT_EQ(Messages, std::vector<std::string>{refusal});
      EXPECT_TRUE(fs::is_symlink(LogFile()));
      EXPECT_EQ(State.GameHistory, ghNone);  // and no other file was chosen
    }
  }
}

// A file of another user in the log's place is refused and left as it was; only root can make one.
TEST_F(GameLog, AFileOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const std::string ours = Golden("one_deal.rtf");
  StartPool();
  ASSERT_NO_FATAL_FAILURE(PlayAllPass());
  const tUmask open(0);
  const uid_t other = 65534;
  for (bool conventionsWritten : {false, true}) {
    SCOPED_TRACE(conventionsWritten ? "a game going on" : "a new game, appended to");
    PutLog(ours,
           fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
    ASSERT_EQ(::chown(LogFile().c_str(), other, other), 0) << std::strerror(errno);
    Account.File = LogFile().string();
    Dialogs.Answers = {0};
    Messages.clear();
    State = tLogState{ghAll, conventionsWritten, false};
    EXPECT_FALSE(WriteDeal());
    EXPECT_EQ(Messages,
              std::vector<std::string>{"Файл " + LogFile().string() +
                                       " принадлежит другому пользователю. \r\n Выберите другой файл."});
    EXPECT_EQ(LogBytes(), ours);
    struct stat state {};
    ASSERT_EQ(::stat(LogFile().c_str(), &state), 0);
    EXPECT_EQ(state.st_uid, other);
    EXPECT_EQ(state.st_mode & 0777, 0622u);
    fs::remove(LogFile());
  }
}

// A log folder that others may write in, or that another user owns, is refused as a planted file
// is, at the start of a pool and while one goes on: such a user could move the log away or put a
// file of their own in its place. The log there stays as it was; nothing else is written.
TEST_F(GameLog, ALogFolderOpenToOthersOrAnotherUsersIsRefused) {
  const std::string ours = Golden("one_deal.rtf");
  StartPool();
  ASSERT_NO_FATAL_FAILURE(PlayAllPass());
  const tUmask open(0);
  for (const tRefusedFolder& c : RefusedFolders()) {
    if (!CanMake(c)) continue;
    for (bool conventionsWritten : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (conventionsWritten ? ", a game going on" : ", a new game"));
      const fs::path folder = Dir / "logs";
      fs::remove_all(folder);
      fs::create_directory(folder);
      const fs::path log = folder / "game.rtf";
      std::ofstream(log, std::ios::binary) << ours;
      fs::permissions(log, fs::perms::owner_read);
      ASSERT_TRUE(MakeRefused(folder, c)) << std::strerror(errno);
      Account.Folder = folder;
      Account.File = log.string();
      Dialogs.Answers = {0};
      Dialogs.Asked.clear();
      Messages.clear();
      State = tLogState{ghAll, conventionsWritten, false};
      EXPECT_FALSE(WriteDeal());
      EXPECT_EQ(Messages, std::vector<std::string>{"Папка " + folder.string() + c.Refusal});
      EXPECT_EQ(Dialogs.Asked, std::vector<std::string>{"open"});  // another file, never the query
      EXPECT_EQ(State.GameHistory, ghNone);
      EXPECT_EQ(ReadFileBytes(log), ours);
      EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
    }
  }
}

TEST_F(GameLog, TheQueryOnAnExistingLogDecides) {
  const std::string old = Golden("new_file.rtf"), fresh = Golden("one_deal.rtf");
  // What the header and the deal add to an existing log: the new file less its start.
  const std::string added = fresh.substr(fresh.find("\\page ") + 6);
  const std::string appended = old.substr(0, old.size() - LogMark.size()) + std::string(CrLf) + added;
  const fs::path other = Dir / "other.rtf";
  struct {
    const char* name;
    std::vector<int> answers;
    std::vector<std::string> files;
    bool written;
    std::string log, otherLog;
    std::vector<std::string> asked;
    int beeps;
  } cases[] = {
      {"append", {0}, {}, true, appended, "", {"query"}, 0},
      {"start the file anew", {1}, {}, true, fresh, "", {"query"}, 0},
      {"another file", {2}, {other.string()}, true, old, fresh, {"query", "save " + LogFile().string()}, 0},
      {"another file cancelled, then no log",
       {2, 3},
       {},
       false,
       old,
       "",
       {"query", "save " + LogFile().string(), "query"},
       0},
      {"no log", {3}, {}, false, old, "", {"query"}, 0},
      {"an answer the query does not offer checks and appends", {7}, {}, true, appended, "", {"query"}, 1},
  };
  StartPool();
  ASSERT_NO_FATAL_FAILURE(PlayAllPass());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutLog(old);
    fs::remove(other);
    Account.File = LogFile().string();
    Dialogs.Answers = c.answers;
    Dialogs.Files = c.files;
    Dialogs.Asked.clear();
    Beeps = 0;
    State = tLogState{};

    EXPECT_EQ(WriteDeal(), c.written);
    EXPECT_TRUE(SameBytes(LogBytes(), c.log));
    EXPECT_TRUE(IsReadOnly(LogFile()));
    EXPECT_EQ(ReadFileBytes(other).value_or(""), c.otherLog);
    EXPECT_EQ(Dialogs.Asked, c.asked);
    EXPECT_EQ(Beeps, c.beeps);
    EXPECT_EQ(State.GameHistory, c.written ? ghAll : ghNone);
    if (c.written) {
      EXPECT_EQ(Account.File, (c.otherLog.empty() ? LogFile() : other).string());
    }
  }
  EXPECT_TRUE(Messages.empty());
}

// A question that the program's end closes is answered by none of its answers, whatever the form
// or the chooser held as it closed: the log keeps its bytes, the account its file, and the game its
// log setting and flags.
TEST_F(GameLog, AQuestionClosedByTheEndChangesNothing) {
  const std::string old = Golden("new_file.rtf");
  const fs::path other = Dir / "other.rtf";
  struct {
    const char* name;
    bool logged;  // a log is named and holds data
    std::vector<int> answers;
    std::vector<std::string> files;
    std::size_t endAt;
    std::vector<std::string> asked;
  } cases[] = {
      {"the query, its preset answer to start the file anew", true, {1}, {}, 1, {"query"}},
      {"the query, its answer to write no log", true, {3}, {}, 1, {"query"}},
      {"the chooser of another file",
       true,
       {2},
       {other.string()},
       2,
       {"query", "save " + LogFile().string()}},
      {"the chooser of a first log", false, {}, {other.string()}, 1, {"open"}},
  };
  StartPool();
  ASSERT_NO_FATAL_FAILURE(PlayAllPass());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(other);
    if (c.logged)
      PutLog(old);
    else
      fs::remove(LogFile());
    Account.File = c.logged ? LogFile().string() : "";
    Dialogs.Answers = c.answers;
    Dialogs.Files = c.files;
    Dialogs.EndAt = c.endAt;
    Dialogs.Asked.clear();
    State = tLogState{};

    EXPECT_FALSE(WriteDeal());
    EXPECT_EQ(LogBytes(), c.logged ? old : "<no file>");
    EXPECT_FALSE(fs::exists(other));
    EXPECT_EQ(Dialogs.Asked, c.asked);
    EXPECT_EQ(Account.File, c.logged ? LogFile().string() : "");
    EXPECT_EQ(State.GameHistory, ghAll);
    EXPECT_FALSE(State.ConvSaved);
    EXPECT_FALSE(State.DealSaved);
  }
  Dialogs.EndAt = 0;
  EXPECT_TRUE(Messages.empty());
}

// A folder in the log's place cannot be deleted: it is then checked like any file, and refused.
TEST_F(GameLog, WhatCannotBeDeletedIsCheckedBeforeAnyWrite) {
  fs::create_directories(LogFile());
  std::ofstream(LogFile() / "keep.txt") << "kept";
  StartPool();
  ASSERT_NO_FATAL_FAILURE(PlayAllPass());
  Dialogs.Answers = {1};  // start the file anew

  EXPECT_FALSE(WriteDeal());
  EXPECT_EQ(Messages, (std::vector<std::string>{"Не удалось удалить " + LogFile().string(),
                                                "Ошибка при открытии файла " + LogFile().string() +
                                                    " . \r\n Попробовать еще раз ?"}));
  EXPECT_EQ(Dialogs.Asked, (std::vector<std::string>{"query", "open"}));
  EXPECT_EQ(ReadFileBytes(LogFile() / "keep.txt").value_or(""), "kept");
}

// Writes beyond the size limit fail as on a full disk.
class tFileSizeLimit {
 public:
  explicit tFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &Saved);
    Handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = Saved;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~tFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, Handler);
  }

 private:
  rlimit Saved{};
  void (*Handler)(int) = nullptr;
};

// A failed write is shown and leaves the file as it was; the log goes on, and the next write
// brings what is missing.
TEST_F(GameLog, AFailedWriteIsShownAndTheNextDealIsLoggedAgain) {
  StartPool();
  ASSERT_NO_FATAL_FAILURE(PlayAllPass());
  const std::string failure = "Ошибка при записи в файл " + LogFile().string() + " .\r\nфайл слишком велик";
  bool written = false;

  // A new file that cannot be written whole is not left behind; the next write makes it with the header.
  {
    tFileSizeLimit limit(100);
    written = WriteDeal();
  }
  EXPECT_TRUE(written);
  EXPECT_FALSE(fs::exists(LogFile()));
  EXPECT_EQ(Messages, std::vector<std::string>{failure});
  EXPECT_EQ(State.GameHistory, ghAll);
  EXPECT_FALSE(State.ConvSaved || State.DealSaved);
  ASSERT_TRUE(WriteDeal());
  EXPECT_TRUE(SameBytes(LogBytes(), Golden("one_deal.rtf")));
  EXPECT_TRUE(State.ConvSaved && State.DealSaved);

  // A block that an existing log takes only in part: cut back, and appended whole the next time.
  const std::string ours = LogBytes();
  ASSERT_NO_FATAL_FAILURE(PlaySixSpades());
  State.DealSaved = false;
  Messages.clear();
  {
    tFileSizeLimit limit(ours.size() + 100);  // room for a part of the block only
    written = WriteDeal();
  }
  EXPECT_TRUE(written);
  EXPECT_TRUE(SameBytes(LogBytes(), ours));
  EXPECT_TRUE(IsReadOnly(LogFile()));
  EXPECT_EQ(Messages, std::vector<std::string>{failure});
  EXPECT_EQ(State.GameHistory, ghAll);
  EXPECT_FALSE(State.DealSaved);
  ASSERT_TRUE(WriteDeal());
  EXPECT_TRUE(SameBytes(LogBytes(), Golden("two_deals.rtf")));
  EXPECT_TRUE(IsReadOnly(LogFile()));
  EXPECT_TRUE(State.DealSaved);
  EXPECT_TRUE(Dialogs.Asked.empty());
}

class tFailingConventions : public tPlainConventionTexts {
 public:
  void LoadFromDesk(const tCardDesk&) override { RaiseMessage({"Нет конвенций"}); }
};

TEST_F(GameLog, AFaultWhileTheBlockIsBuiltWritesNothingAndTheLogGoesOn) {
  const std::string ours = Golden("one_deal.rtf");
  tFailingConventions failing;
  tGameLog log(Account, Dialogs, failing);
  std::vector<std::string> shown;
  UiHooks().ExceptionBox = [&shown](const std::string& text) { shown.push_back(text); };
  StartPool();
  ASSERT_NO_FATAL_FAILURE(PlayAllPass());
  PutLog(ours);
  Dialogs.Answers = {0, 0};  // append, both times

  EXPECT_TRUE(log.WriteDealLog(Desk, false, State));
  EXPECT_EQ(LogBytes(), ours);
  EXPECT_TRUE(IsReadOnly(LogFile()));
  EXPECT_EQ(shown, std::vector<std::string>{"Нет конвенций"});
  EXPECT_EQ(State.GameHistory, ghAll);
  EXPECT_FALSE(State.ConvSaved || State.DealSaved);

  // The header that did not go in comes with the next write.
  ASSERT_TRUE(WriteDeal());
  const std::string added = ours.substr(ours.find("\\page ") + 6);
  EXPECT_TRUE(
      SameBytes(LogBytes(), ours.substr(0, ours.size() - LogMark.size()) + std::string(CrLf) + added));
  EXPECT_EQ(Dialogs.Asked, (std::vector<std::string>{"query", "query"}));
  EXPECT_TRUE(State.ConvSaved && State.DealSaved);
}

TEST_F(GameLog, ANameFromTheAccountStaysInTheLogFolder) {
  const fs::path chosen = Dir / "chosen.rtf";
  struct {
    const char* name;
    std::string file;
    std::vector<std::string> asked;
    fs::path written;
  } cases[] = {
      {"a bare name lives in the log folder", "game.rtf", {}, Dir / "game.rtf"},
      {"a name that leaves the folder is not used", "../outside.rtf", {"open"}, chosen},
      {"a name inside a folder of the log folder", "sub/../../outside.rtf", {"open"}, chosen},
      {"no name asks for one", "", {"open"}, chosen},
      {"a full path is one the person chose", chosen.string(), {}, chosen},
  };
  StartPool();
  ASSERT_NO_FATAL_FAILURE(PlayAllPass());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Dir / "game.rtf");
    fs::remove(chosen);
    Account.File = c.file;
    Dialogs.Files = {chosen.string()};
    Dialogs.Asked.clear();
    State = tLogState{};

    EXPECT_TRUE(WriteDeal());
    EXPECT_EQ(Dialogs.Asked, c.asked);
    EXPECT_EQ(Account.File, c.written.string());
    EXPECT_TRUE(fs::exists(c.written));
    EXPECT_FALSE(fs::exists(Dir.parent_path() / "outside.rtf"));
  }
}

TEST_F(GameLog, AnRtfReaderReadsTheLogsText) {
  ASSERT_TRUE(HasUnrtf()) << "unrtf is missing: dev.sh installs it";
  StartPool();
  ASSERT_NO_FATAL_FAILURE(PlayAllPass());
  ASSERT_TRUE(WriteDeal());
  ASSERT_NO_FATAL_FAILURE(PlaySixSpades());
  ASSERT_TRUE(WriteDeal());

  const std::string text = UnrtfText(LogFile(), Dir / "unrtf");
  const char* expected[] = {
      "Этот файл построен автоматически. Просьба не корректировать.",
      "Конвенции Длина пули 20 Разновидность преферанса Сочи Вист Вист Жлобский Ответственность вистующего",
      "Игроки W Робот алгоритм Player E Студент алгоритм Player S Иван алгоритм Player",
      "05.03.2024 14:07:09 Сдача N 1 Расклад : 1000",
      // The Symbol font's characters come through as the bytes they are: ª spades, § clubs, ¨
      // diamonds, © hearts.
      "ª— §— W E* §A K Q J 10 9 8 7 ¨— ¨— ©Q J S ©8 7",
      "Прикуп: ©A ©K",
      "Торговля: W E* S Пас Пас Пас",
      "Розыгрыш: W E* S ©K ©J* ©7 ©9 ©A ©Q* ©8 ©10 3. ª7 §7* ¨7",
      "Результат: W E* S Взятки: 2 8 0 Пуля: — — 1 Гора: 2 8 — Висты: — — — Всего: 10 -50 40",
      "05.03.2024 14:12:40 Сдача N 2, Круг распасов: 2",
      "Торговля: W E S* Пас Пас 6ª",
      "Снос: §7 ¨7 Контракт: W E S* 6ª Вист Вист",
      "Розыгрыш: W E S* 1. §A ª9* §8",
      "E : Беру всего 10",
      "Zentavl Log File",
  };
  std::size_t at = 0;
  for (const char* part : expected) {
    const std::string words = std::regex_replace(part, std::regex("\\s+"), "");
    const std::size_t found = text.find(words, at);
    EXPECT_NE(found, std::string::npos) << part << "\nafter: " << text.substr(at, 300);
    if (found != std::string::npos) at = found + words.size();
  }
}

}  // namespace
