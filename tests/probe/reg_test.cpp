/*
 * Runs zenprobe as a child process and checks its exit status and both output streams, for the
 * scramble commands and for the registry store. The registry tests get a fresh folder each and
 * pass the path of the store through the environment. As each command is its own process, a value
 * set by one call can reach the next only through that file. Several tests therefore also compare
 * the bytes of the file before and after a command.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runner.h"

// Expected bytes come from tests/engine/cipher_reference.py.

namespace {

namespace fs = std::filesystem;

// Args is the full command line after the program name; Out is the exact standard output, with its
// final newline.
struct tScrambleCase {
  std::vector<std::string> Args;
  std::string Out;
};

class ProbeScramble : public testing::TestWithParam<tScrambleCase> {};

TEST_P(ProbeScramble, PrintsTheStoredOrTheDataBytes) {
  tProbeResult r = RunProbe(GetParam().Args);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, GetParam().Out);
}

// The stored form is four bytes longer than the data. With no data only those four are left: 12345
// is 0x3039, printed low byte first as 39300000. The keys -2 and 4294967294 are the same 32 bits,
// so both must give the same bytes. Unscrambling answers -1 for input that fails its check or is
// shorter than four bytes, still with exit status 0, while empty data gives an empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeScramble,
    testing::Values(
        tScrambleCase{{"scramble", "12345", ""}, "39300000\n"},
        tScrambleCase{{"scramble", "12345", "41"}, "1a30000023\n"},
        tScrambleCase{{"scramble", "12345", "4142434445"}, "383b0d66260b0d6627\n"},
        tScrambleCase{{"scramble", "-2", "000102030405060708"}, "06b3ea757acc559265804018e7\n"},
        tScrambleCase{{"scramble", "4294967294", "000102030405060708"}, "06b3ea757acc559265804018e7\n"},
        tScrambleCase{{"scramble", "43125", "cfe0f0eeebfc"}, "99634cd6d5754cd639be\n"},
        tScrambleCase{{"unscramble", "12345", "39300000"}, "\n"},
        tScrambleCase{{"unscramble", "12345", "383b0d66260b0d6627"}, "4142434445\n"},
        tScrambleCase{{"unscramble", "12345", "383b0d66260b0d6727"}, "-1\n"},  // a data byte changed
        tScrambleCase{{"unscramble", "12345", "383b0d67260b0d6627"}, "-1\n"},  // the check word changed
        tScrambleCase{{"unscramble", "12346", "383b0d66260b0d6627"}, "-1\n"},  // another key
        tScrambleCase{{"unscramble", "12345", "393000"}, "-1\n"}));

// In turn: digits that are not hex, an odd number of digits, a key that is no number, and no data
// argument.
TEST(ProbeScrambleErrors, BadArgumentsAreRefused) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"scramble", "12345", "zz"},
                                             {"scramble", "12345", "123"},
                                             {"scramble", "key", "00"},
                                             {"unscramble", "1"}}) {
    tProbeResult r = RunProbe(args);
    // The last case has no third argument, so the message must test the size before reading it.
    EXPECT_EQ(r.Status, 1) << args[1] << " " << (args.size() > 2 ? args[2] : "");
    EXPECT_FALSE(r.Err.empty());
    EXPECT_TRUE(r.Out.empty());
  }
}

// Gives each test its own folder and a store path in it. The store itself is not created, so every
// test starts without one.
class ProbeReg : public testing::Test {
 protected:
  void SetUp() override {
    // The process number and the test name keep tests that run at the same time apart.
    Folder = fs::temp_directory_path() / ("zenprobe-reg-" + std::to_string(::getpid()) + "-" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left a folder of the same name.
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    File = Folder / "registry.reg";
  }
  void TearDown() override { fs::remove_all(Folder); }

  // Runs one reg command on this test's store. The variable is set in the child alone, so the test
  // process keeps its own environment.
  tProbeResult Reg(std::vector<std::string> args) {
    args.insert(args.begin(), "reg");
    return RunProbe(args, {"ZENTAVEL_REGISTRY=" + File.string()});
  }
  // Binary mode keeps line ends as stored, which the byte comparisons need.
  static std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Put(const fs::path& file, std::string_view text) {
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // child process reads it.
    std::ofstream(file, std::ios::binary) << text;
  }

  fs::path Folder, File;
};

TEST_F(ProbeReg, SetInOneProcessGetInAnother) {
  tProbeResult set = Reg({"set", "Users\\User1", "Real Name", "Иван \"Ваня\""});
  ASSERT_EQ(set.Status, 0) << set.Err;
  // Pins the whole file, check line included: a change to the header, the escaping of quotes or
  // the blank lines breaks this test.
  EXPECT_EQ(Slurp(File),
            "REGEDIT4\n"
            "; every key ends with the line \"; crc32 \" and the CRC-32 of its lines before it\n"
            "; a whole store ends with the line \"; end of the store\"\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User1]\n\"Real Name\"=\"Иван "
            "\\\"Ваня\\\"\"\n; crc32 f3eb491c\n\n; end of the store\n");
  ASSERT_EQ(Reg({"set", "", "Last User", "User1"}).Status, 0);
  // Keys and value names are found regardless of letter case.
  tProbeResult get = Reg({"get", "users\\USER1", "real name"});
  EXPECT_EQ(get.Status, 0) << get.Err;
  EXPECT_EQ(get.Out, "Иван \"Ваня\"\n");
  EXPECT_EQ(Reg({"get", "", "Last User"}).Out, "User1\n");
  tProbeResult missing = Reg({"get", "Users\\User1", "Password"});
  // Status 2 means that the value is absent, as distinct from 1 for a refused command.
  EXPECT_EQ(missing.Status, 2);
  EXPECT_EQ(missing.Out, "");
}

TEST_F(ProbeReg, ImportOfTheTemplateReachesTheProgramKey) {
  ASSERT_EQ(Reg({"set", "", "Language", "ENGLISH"}).Status, 0);
  const fs::path reg = Folder / "zentavel.reg";
  Put(reg,
      "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\r\n"
      "\"Zentavel\"=\"D:\\\\Games\\\\Z\\\\\"\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Language]\r\n\"ENGLISH\"=\"D:\\\\Games\\\\Z\\\\english."
      "hlp\"\r\n");
  tProbeResult r = Reg({"import", reg.string()});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Each doubled backslash in the file becomes one, including the last before the closing quote,
  // which must not be taken for an escaped quote.
  EXPECT_EQ(Reg({"get", "", "Zentavel"}).Out, "D:\\Games\\Z\\\n");
  EXPECT_EQ(Reg({"get", "Language", "ENGLISH"}).Out, "D:\\Games\\Z\\english.hlp\n");
  // Language is now both a value of the program key and a subkey of it; importing the subkey must
  // leave the value alone.
  EXPECT_EQ(Reg({"get", "", "Language"}).Out, "ENGLISH\n");  // merged, not replaced
}

TEST_F(ProbeReg, ABadImportIsRefusedAndChangesNothing) {
  ASSERT_EQ(Reg({"set", "", "Language", "ENGLISH"}).Status, 0);
  const std::string before = Slurp(File);
  const fs::path reg = Folder / "bad.reg";
  Put(reg,
      "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n\"Language\"=\"RUSSIAN\"\n\"Zentavel\"=\"C:"
      "\\Z\"\n");
  tProbeResult r = Reg({"import", reg.string()});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "line 4: a badly quoted string\n");
  EXPECT_EQ(Slurp(File), before);
  EXPECT_EQ(Reg({"import", (Folder / "none.reg").string()}).Status, 1);
}

TEST_F(ProbeReg, ADamagedStoreIsKeptAsideAndReported) {
  // The closing quote of the value is left out, which makes the store unreadable.
  const std::string damaged = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n\"Last User\"=\"User1\n";
  Put(File, damaged);
  tProbeResult r = Reg({"get", "", "Last User"});
  // The value counts as absent: the command goes on with an empty store after reporting the
  // damage.
  EXPECT_EQ(r.Status, 2);
  EXPECT_NE(r.Err.find("повреждён.\r\n"), std::string::npos) << r.Err;
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(Folder))
    if (entry.path().filename().string().starts_with("registry.reg.damaged-")) aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(Slurp(aside[0]), damaged);
  EXPECT_NE(r.Err.find(aside[0].string()), std::string::npos);
  // A new store can be written in the old place, and doing so must not touch the copy kept aside.
  ASSERT_EQ(Reg({"set", "", "Last User", "User2"}).Status, 0);
  EXPECT_EQ(Reg({"get", "", "Last User"}).Out, "User2\n");
  EXPECT_EQ(Slurp(aside[0]), damaged);
}

// A write that exits with 1 has written nothing, then or at its end.
TEST_F(ProbeReg, AWriteThatFailsOnTheLockSaysSoAndWritesNothingLater) {
  ASSERT_EQ(Reg({"set", "", "Last User", "User1"}).Status, 0);
  const std::string before = Slurp(File);
  const fs::path lockFile = Folder / "registry.reg.lock";
  // The first set may have left a lock file, and the directory needs its name free.
  fs::remove(lockFile);
  fs::create_directory(lockFile);  // the lock cannot be taken
  tProbeResult r = Reg({"set", "", "Last User", "User2"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "Не удалось записать файл реестра " + File.string() + " (файл блокировки " +
                       lockFile.string() + " не открывается: это папка, а не файл).\n");
  EXPECT_EQ(Slurp(File), before);
  fs::remove(lockFile);
  // With the lock free again the old value is still read, so the refused write was not carried out
  // late.
  EXPECT_EQ(Reg({"get", "", "Last User"}).Out, "User1\n");
}

}  // namespace
