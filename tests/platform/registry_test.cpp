/*
 * Checks tRegistry, a store of keys and values kept in one text file of the .reg format that
 * several programs may share. Its tests work on a file in a folder of their own, often with two
 * stores open on it, so that what one flushes has to be seen or merged by the other. Damage is
 * made by putting bytes straight into the file; the store then sets the file aside, keeps what it
 * could read and reports through TakeProblems, which hands over a report once. For writing from
 * two processes at once the program starts itself again as a writer.
 */
#include "platform/pRegistry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/pClock.h"
#include "platform/pFiles.h"
#include "support/child_runs.h"
#include "support/store_text.h"
#include "support/unprivileged.h"

// GoogleTest finds this by the argument's namespace, so it has to stand outside the unnamed one.
// It makes a failed comparison of dropped entries readable; a lost value whose text is not known
// is printed by name alone.
void PrintTo(const tRegDropped& dropped, std::ostream* out) {
  *out << "{" << int(dropped.Kind) << ", " << dropped.Key << ", {";
  for (const tRegLostValue& value : dropped.Values)
    *out << value.Name << (value.Text ? "=" + *value.Text : "") << ";";
  *out << "}, " << dropped.Fault << "}";
}

namespace {

namespace fs = std::filesystem;

// Paths are given to the store without the hive; in the file this key stands as
// [HKEY_LOCAL_MACHINE\SOFTWARE\Zentavel].
constexpr std::string_view ProgramKey = "SOFTWARE\\Zentavel";
constexpr std::string_view RaceKey = "SOFTWARE\\Zentavel\\Race";

// A writer process for the concurrency test: the test program runs itself again with
// ZEN_REGISTRY_WRITER=file|prefix|count set, and this runs before the tests would start.
int RunWriter(const std::string& job) {
  // A job such as "/tmp/x/registry.reg|A|60" gives the file, the prefix "A" and the count 60, and
  // so the values A0 to A59. The path must not hold a bar itself. The number returned becomes the
  // exit code: 0 for success, 2 to 5 for the step that failed.
  std::size_t a = job.find('|'), b = job.find('|', a + 1);
  const fs::path file = job.substr(0, a);
  const std::string prefix = job.substr(a + 1, b - a - 1);
  const int count = std::stoi(job.substr(b + 1));
  auto store = std::make_unique<tRegistry>(file);
  for (int i = 0; i < count; ++i) {
    // With 60 rounds this happens at i = 24 and i = 49. The new store is made before the old one
    // is destroyed, and the old one has nothing pending by then, as a round ends with a flush.
    if (i % 25 == 24) store = std::make_unique<tRegistry>(file);  // a restart now and then
    const std::string scratch = prefix + "scratch";
    if (!store->WriteString(RaceKey, prefix + std::to_string(i), std::to_string(i))) return 2;
    // The flush between writing and deleting puts the scratch value on disk, so its deletion has
    // to win over what the file holds. Deleting it at once would test no more than the store's
    // memory.
    if (!store->WriteString(RaceKey, scratch, "x") || !store->Flush()) return 3;
    if (!store->DeleteValue(RaceKey, scratch) || !store->Flush()) return 4;
  }
  return store->TakeProblems().empty() ? 0 : 5;
}

// The initializer runs before main, so a child does its work and leaves without GoogleTest
// starting. Statics of other source files may not be set up at that moment, so RunWriter must not
// count on them. _Exit skips the destructors of statics, but RunWriter's own store is already gone
// when it returns.
[[maybe_unused]] const bool WriterChild = [] {
  if (const char* job = std::getenv("ZEN_REGISTRY_WRITER")) std::_Exit(RunWriter(job));
  return false;
}();

// A file that cannot be read gives a text no store holds, so a comparison fails with a plain
// message and nothing has to be unwrapped.
std::string Slurp(const fs::path& file) {
  return ReadFileBytes(file).value_or("<missing>");
}

// Writes past the store, without its lock or its rename, as an outside program would. Binary mode
// keeps line breaks as given, and the stream closes at the end of the statement, so the bytes are
// there for the next reader.
void Put(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

class RegistryStore : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name together keep both parallel runs and the tests of one run
    // apart.
    Folder = fs::temp_directory_path() / ("zen-registry-" + std::to_string(::getpid()) + "-" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed may have left a folder of the same name, and its files would be
    // counted by OtherFiles.
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    File = Folder / "registry.reg";
  }
  void TearDown() override { fs::remove_all(Folder); }

  // Files in the folder other than the store and its lock file.
  std::vector<fs::path> OtherFiles() const {
    // The order is that of the directory, which is not defined: sort before comparing more than
    // one file.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(Folder))
      if (entry.path() != File && entry.path().filename() != "registry.reg.lock")
        found.push_back(entry.path());
    return found;
  }

  fs::path Folder, File;
};

TEST_F(RegistryStore, ValuesSurviveARestart) {
  // These are values that a line of text cannot simply hold: backslashes, quotes, line breaks,
  // bytes that are not UTF-8, empty data and an empty name. "Raw" is given with its length of 14,
  // 8 bytes before the zero, the zero itself and 5 after it, since a bare literal would end at the
  // zero.
  struct tCase {
    const char* Name;
    tRegValue Value;
  } cases[] = {
      {"Zentavel", tRegValue::String("C:\\Program Files\\Zentavel\\")},
      {"Real Name", tRegValue::String("Иван \"Ваня\" Петров")},
      {"Pool", tRegValue::String("line 1\r\nline 2\ttab")},
      {"Raw", tRegValue::String(std::string("\xC0\xFF bytes\0after", 14))},
      {"Empty", tRegValue::String("")},
      {"", tRegValue::String("the default value")},
      {"Nothing", tRegValue::Binary("")},
      {"State", tRegValue::Binary(std::string("\x00\x01\xFF\x7F", 4) + std::string(200, '\xA5'))},
      {"Count", tRegValue::Int(0xDEADBEEF)},
  };
  std::vector<std::string> names;
  {
    tRegistry store(File);
    // A key without values has to be written too, or it would be gone after the restart.
    ASSERT_TRUE(store.CreateKey("SOFTWARE\\Zentavel\\Empty key"));
    for (const tCase& c : cases) {
      ASSERT_TRUE(store.WriteValue(ProgramKey, c.Name, c.Value)) << c.Name;
      names.push_back(c.Name);
    }
    // No flush: the destructor writes what is pending.
  }
  tRegistry again(File);
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(again.ReadValue(ProgramKey, c.Name), c.Value);
  }
  // Names come back in the order they were written, not sorted.
  EXPECT_EQ(again.ValueNames(ProgramKey), names);
  EXPECT_TRUE(again.KeyExists("SOFTWARE\\Zentavel\\Empty key"));
  EXPECT_TRUE(again.TakeProblems().empty());
}

TEST_F(RegistryStore, FileTextIsTheRegistryFormat) {
  tRegistry store(File);
  store.WriteString(ProgramKey, "Zentavel", "C:\\Program Files\\Zentavel\\");
  store.WriteString(ProgramKey, "Say", "\"да\"");
  store.WriteString(ProgramKey, "", "default");
  // A line break cannot stand inside a quoted string, so this text is expected as hex(1): the
  // bytes 61,0a,62 and a closing zero.
  store.WriteString(ProgramKey, "Two", "a\nb");
  store.WriteValue(ProgramKey, "Count", tRegValue::Int(42));
  std::string bytes;
  // The cast keeps the low byte: the last step, 29 * 9 = 261 or 0x105, gives the 05 that ends the
  // list below. Thirty bytes are enough to make the line wrap after 22 of them.
  for (int i = 0; i < 30; ++i) bytes += static_cast<char>(i * 9);
  store.WriteBinary("SOFTWARE\\Zentavel\\Users\\User1", "Conv0", bytes);
  // Created last, yet expected before Users\User1, because keys are written in sorted order. It
  // has a line though it is empty, while Users, which holds nothing but a subkey, has none.
  store.CreateKey("SOFTWARE\\Zentavel\\Pack");
  ASSERT_TRUE(store.Flush());
  // The text is compared byte for byte, check numbers included. A change to any line of a key here
  // also needs a new crc32 value for that key.
  const std::string expected =
      "REGEDIT4\n"
      "; every key ends with the line \"; crc32 \" and the CRC-32 of its lines before it\n"
      "; a whole store ends with the line \"; end of the store\"\n"
      "\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n"
      "\"Zentavel\"=\"C:\\\\Program Files\\\\Zentavel\\\\\"\n"
      "\"Say\"=\"\\\"да\\\"\"\n"
      "@=\"default\"\n"
      "\"Two\"=hex(1):61,0a,62,00\n"
      "\"Count\"=dword:0000002a\n"
      "; crc32 6f6b5c4d\n"
      "\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Pack]\n"
      "; crc32 06395d93\n"
      "\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User1]\n"
      "\"Conv0\"=hex:00,09,12,1b,24,2d,36,3f,48,51,5a,63,6c,75,7e,87,90,99,a2,ab,b4,bd,\\\n"
      "  c6,cf,d8,e1,ea,f3,fc,05\n"
      "; crc32 a5d39038\n"
      "\n"
      "; end of the store\n";
  EXPECT_EQ(Slurp(File), expected);
  EXPECT_EQ(store.Text(), expected);
}

TEST_F(RegistryStore, TwoProcessesWritingAtOnceKeepEachOthersValues) {
  constexpr int count = 60;
  std::vector<std::string> jobs;
  for (const char* prefix : {"A", "B"})
    jobs.push_back(File.string() + "|" + prefix + "|" + std::to_string(count));
  // Starts one child for each job and gathers the exit codes; a code other than 0 names the step
  // in RunWriter that failed.
  EXPECT_EQ(RunSelfPerJob("ZEN_REGISTRY_WRITER", jobs), std::vector<int>(jobs.size(), 0));
  tRegistry store(File);
  std::vector<std::string> names = store.ValueNames(RaceKey);
  // Two writers with 60 values each make 120. A larger number would mean that a scratch value came
  // back, a smaller one that a flush overwrote the other process's values.
  EXPECT_EQ(names.size(), 2u * count);
  for (const char* prefix : {"A", "B"})
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(store.ReadString(RaceKey, prefix + std::to_string(i)), std::to_string(i)) << prefix << i;
  EXPECT_FALSE(store.ValueExists(RaceKey, "Ascratch"));
  EXPECT_FALSE(store.ValueExists(RaceKey, "Bscratch"));
  EXPECT_TRUE(OtherFiles().empty());  // no temporary file left behind
}

TEST_F(RegistryStore, ASuccessfulFlushRemovesWhatKilledWritersLeft) {
  // A writer killed between writing its temporary file and the rename leaves the store's name, ".tmp",
  // its process id, "-" and its count of writes.
  const std::vector<fs::path> left = {Folder / "registry.reg.tmp4242-0", Folder / "registry.reg.tmp77-13"};
  // Near misses that must stay: a name without process id and count, one that goes on after the
  // count, and one that belongs to another store.
  std::vector<fs::path> others = {Folder / "registry.reg.tmp-notes", Folder / "registry.reg.tmp12-3.bak",
                                  Folder / "other.reg.tmp4242-0"};
  // The contents break off in the middle of a key line, as a half-written file would. They are
  // never loaded, so no damage is reported for them.
  for (const fs::path& file : left) Put(file, "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFT");
  for (const fs::path& file : others) Put(file, "not ours");
  tRegistry store(File);
  ASSERT_TRUE(store.WriteString(ProgramKey, "Last User", "User1"));
  ASSERT_TRUE(store.Flush());
  std::vector<fs::path> found = OtherFiles();
  std::sort(found.begin(), found.end());
  std::sort(others.begin(), others.end());
  EXPECT_EQ(found, others);
}

TEST_F(RegistryStore, AFlushThatTimesOutOnTheLockSaysSoAndMayGiveUpItsChanges) {
  const fs::path lockFile = Folder / "registry.reg.lock";
  // flock locks belong to the opened file, not to the process, so this descriptor holds off the
  // stores below although they live in the same program.
  const int held = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);  // another program, hanging with the lock
  {
    tRegistry keeps(File), givesUp(File);
    for (tRegistry* store : {&keeps, &givesUp}) {
      // A short wait keeps the test quick; the same 20 appears in the expected message.
      store->LockWait = std::chrono::milliseconds(20);
      ASSERT_TRUE(store->WriteString(ProgramKey, store == &keeps ? "Kept" : "Given up", "1"));
      EXPECT_FALSE(store->Flush());
      std::vector<tRegProblem> problems = store->TakeProblems();
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_EQ(problems[0].Kind, rpWriteFailed);
      EXPECT_EQ(ReasonText(problems[0].Reason),
                "другая программа держала файл блокировки " + lockFile.string() + " дольше 20 мс");
      // A flush that failed drops nothing: the change stays pending and can be tried again.
      EXPECT_TRUE(store->IsDirty());
    }
    // This has to come before the lock is released. A store still dirty at its end would write its
    // change from the destructor, and the file would hold "Given up" after all.
    givesUp.DiscardChanges();
    EXPECT_FALSE(givesUp.IsDirty());
    EXPECT_FALSE(givesUp.ValueExists(ProgramKey, "Given up"));
    ::close(held);
    // Closing the descriptor has released the lock, so the same change now goes through without
    // being written again.
    EXPECT_TRUE(keeps.Flush());  // what stayed pending goes at the next flush
  }                              // and the store that gave up writes nothing when it ends
  tRegistry again(File);
  EXPECT_EQ(again.ReadString(ProgramKey, "Kept"), "1");
  EXPECT_FALSE(again.ValueExists(ProgramKey, "Given up"));
}

TEST_F(RegistryStore, DamagedFileIsKeptAsideAsItWasAndReported) {
  const std::string hklm = "HKEY_LOCAL_MACHINE\\";
  struct {
    const char* Name;
    std::string Bytes;
    const char* Reason;
    std::string Kept;  // the keys and values read, as the store writes them
    std::vector<tRegDropped> Dropped;
  } cases[] = {
      {"no header", "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n", "line 1: not a registry file header", "", {}},
      {"cut string",
       "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\"a\"=\"open\n",
       "line 4: a badly quoted string",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\n",
       {{rdValue, hklm + "SOFTWARE", {{"a", "open"}}, "line 4: a badly quoted string"}}},
      {"bad hex",
       "REGEDIT4\n[HKLM\\SOFTWARE]\n\"a\"=hex:01,zz\n",
       "line 3: a bad hex byte list",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\n",
       {{rdValue, hklm + "SOFTWARE", {{"a"}}, "line 3: a bad hex byte list"}}},
      {"value first",
       "REGEDIT4\n\"a\"=\"x\"\n",
       "line 2: a value before the first key",
       "",
       {{rdRest, "", {{"a"}}, "line 2: a value before the first key"}}},
      {"unknown root",
       "REGEDIT4\n[HKEY_NOWHERE\\X]\n",
       "line 2: an unknown root key \"HKEY_NOWHERE\"",
       "",
       {{rdKey, "HKEY_NOWHERE\\X", {}, "line 2: an unknown root key \"HKEY_NOWHERE\""}}},
      {"binary junk",
       std::string("REGEDIT4\n\0\xFF\x01", 12),
       "line 2: a line that is neither a key nor a value",
       "",
       {{rdRest, "", {}, "line 2: a line that is neither a key nor a value"}}},
      {"hex cut",
       "REGEDIT4\n[HKLM\\S]\n\"a\"=hex:01,\\\n",
       "line 3: a continued hex value at the end of the file",
       "[HKEY_LOCAL_MACHINE\\S]\n\n",
       {{rdValue, hklm + "S", {{"a"}}, "line 3: a continued hex value at the end of the file"}}},
      {"dword cut",
       "REGEDIT4\n\n[HKLM\\S]\n\"a\"=\"1\"\n\"Count\"=dword:0000",
       "line 5: a bad dword value",
       "[HKEY_LOCAL_MACHINE\\S]\n\"a\"=\"1\"\n\n",
       {{rdValue, hklm + "S", {{"Count"}}, "line 5: a bad dword value"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh folder for each row, so that the only other file found later is this row's copy.
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    Put(File, c.Bytes);
    tRegistry store(File);
    std::vector<tRegProblem> problems = store.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Kind, rpDamagedFile);
    EXPECT_EQ(problems[0].Reason.Text, c.Reason);
    EXPECT_EQ(problems[0].File, File);
    EXPECT_EQ(problems[0].Dropped, c.Dropped);
    // Salvaged says that something was read: the rows with nothing in Kept expect false, although
    // the damage is reported all the same.
    EXPECT_EQ(problems[0].Salvaged, !c.Kept.empty());
    ASSERT_EQ(OtherFiles(), std::vector<fs::path>{problems[0].KeptAs});
    EXPECT_EQ(Slurp(problems[0].KeptAs), c.Bytes);
    EXPECT_TRUE(store.ValueNames(ProgramKey).empty());
    // Kept holds only keys and values; StoreText makes of it the full text that the store would
    // write, with header and check lines.
    EXPECT_EQ(store.Text(), StoreText(c.Kept));
    // The store goes on with what was read and never touches the damaged copy.
    ASSERT_TRUE(store.WriteString(ProgramKey, "Last User", "User1"));
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Slurp(problems[0].KeptAs), c.Bytes);
    // A new store must read the file without help from the old one's memory.
    EXPECT_EQ(tRegistry(File).ReadString(ProgramKey, "Last User"), "User1");
    EXPECT_TRUE(store.TakeProblems().empty());
  }
}

// Three accounts as the game keeps them, each with a password long enough to take three lines.
std::string ThreeAccounts(const fs::path& file) {
  // The store lives until the function returns, so the explicit flush is what puts the text on
  // disk before it is read.
  tRegistry store(file);
  store.WriteString(ProgramKey, "Last User", "Анна");
  int n = 0;
  for (const char* name : {"Анна", "Борис", "Вера"}) {
    const std::string key = "SOFTWARE\\Zentavel\\Users\\User" + std::to_string(++n);
    store.WriteString(key, "Real Name", name);
    // Each account repeats a byte of its own, 0x10, 0x20 or 0x30. That lets a row aim at the
    // second account's password by the text "20,20" alone.
    store.WriteBinary(key, "Password", std::string(60, static_cast<char>(0x10 * n)));
    store.WriteValue(key, "Count", tRegValue::Int(n));
  }
  store.Flush();
  return Slurp(file);
}

// The older rules: a store written before check lines.
TEST_F(RegistryStore, ADamagedStoreKeepsEveryKeyAndValueThatParses) {
  // The line numbers in the rows belong to this text: User2's key line is 14, its name 15, its
  // password 16 to 18, its count 19, and User3's key line is 21. A change to ThreeAccounts moves
  // them.
  const std::string whole = Unchecked(ThreeAccounts(File));
  const std::string user = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User";
  auto has = [&](std::string_view text) { return whole.find(text) != std::string::npos; };
  // The rows replace text of this form. If the list were wrapped elsewhere, find would give npos
  // and replace would throw, so the form is checked first.
  ASSERT_TRUE(has("\"Password\"=hex:20,20,20,20,"));
  ASSERT_TRUE(has("20,20,\\\n  20,20"));
  // Password and Count stand without a text, because a report quotes the contents of strings only.
  const std::vector<tRegLostValue> userTwo = {{"Real Name", "Борис"}, {"Password"}, {"Count"}};
  struct {
    const char* Name;
    std::string From, To;  // the first From in the file becomes To
    std::vector<tRegDropped> Dropped;
    std::vector<std::pair<int, std::string>> Lost;  // an account's values that are gone
  } cases[] = {
      {"a comma of a byte list made a point",
       "20,20,20,20,",
       "20,20.20,20,",
       {{rdValue, user + "2", {{"Password"}}, "line 16: a bad hex byte list"}},
       {{2, "Password"}}},
      {"a continued line's backslash made a blank",
       "20,20,\\\n  20,20",
       "20,20, \n  20,20",
       {{rdValue, user + "2", {{"Password"}}, "line 17: a hex byte list broken off"}},
       {{2, "Password"}}},
      {"a key line's bracket lost",
       "\\User2]",
       "\\User2}",
       {{rdKey, user + "2}", userTwo, "line 14: a key line must end with \"]\""}},
       {{2, "Real Name"}, {2, "Password"}, {2, "Count"}}},
      {"a key line's opening bracket lost",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User2]",
       "(HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User2]",
       {{rdKey, user + "2", userTwo, "line 14: a damaged key line"}},
       {{2, "Real Name"}, {2, "Password"}, {2, "Count"}}},
      {"a value name's quote lost",
       "\"Real Name\"=\"Борис\"",
       "\"Real Name=\"Борис\"",
       {{rdValue, user + "2", {{"Real Name="}}, "line 15: \"=\" expected after the value name"},
        {rdKey, user + "2", {{"Password"}, {"Count"}}, "an account without its name", 0}},
       {{2, "Real Name"}, {2, "Password"}, {2, "Count"}}},
      {"a damaged header", "REGEDIT4", "REGEDIT$", {}, {}},
      {"a key line made a comment",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User2]",
       ";[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User2]",
       {{rdKey, user + "2", userTwo, "line 14: a key line made a comment"}},
       {{2, "Real Name"}, {2, "Password"}, {2, "Count"}}},
      {"a key line's bracket made a default value",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User2]",
       "@HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User2]",
       {{rdKey, user + "2", userTwo, "line 14: a damaged key line"}},
       {{2, "Real Name"}, {2, "Password"}, {2, "Count"}}},
      {"a line break lost after a name",
       "\"Real Name\"=\"Борис\"\n",
       "\"Real Name\"=\"Борис\"",
       {{rdValue, user + "2", {{"Real Name", "Борис"}, {"Password"}}, "line 15: a badly quoted string"},
        {rdKey, user + "2", {{"Count"}}, "an account without its name", 0}},
       {{2, "Real Name"}, {2, "Password"}, {2, "Count"}}},
      {"a value line made a comment",
       "\"Password\"=hex:20",
       ";\"Password\"=hex:20",
       {{rdRest, user + "2", {{"Password"}, {"Count"}}, "line 16: a comment that the store does not write"}},
       {{2, "Password"}, {2, "Count"}}},
      // Nothing tells which of the two lines is the damaged one: neither is read as its key.
      {"a key written twice",
       "Users\\User3]",
       "Users\\User2]",
       {{rdKey, user + "2", userTwo, "line 14: a key written twice"},
        {rdKey,
         user + "2",
         {{"Real Name", "Вера"}, {"Password"}, {"Count"}},
         "line 21: a key written twice"}},
       {{2, "Real Name"}, {2, "Password"}, {2, "Count"}, {3, "Real Name"}, {3, "Password"}, {3, "Count"}}},
      {"a key written as the next",
       "Users\\User2]",
       "Users\\User3]",
       {{rdKey, user + "3", userTwo, "line 14: a key written twice"},
        {rdKey,
         user + "3",
         {{"Real Name", "Вера"}, {"Password"}, {"Count"}},
         "line 21: a key written twice"}},
       {{2, "Real Name"}, {2, "Password"}, {2, "Count"}, {3, "Real Name"}, {3, "Password"}, {3, "Count"}}},
      {"a key line lost",
       "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User3]",
       "",
       {{rdKey,
         user + "2",
         {{"Real Name", "Борис"}, {"Password"}, {"Count"}, {"Real Name", "Вера"}, {"Password"}, {"Count"}},
         "line 21: a value written twice in its key"}},
       {{2, "Real Name"}, {2, "Password"}, {2, "Count"}, {3, "Real Name"}, {3, "Password"}, {3, "Count"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    std::string damaged = whole;
    // Only the first match is changed, which is why a key row names the account and a byte row
    // uses the second account's byte.
    damaged.replace(damaged.find(c.From), c.From.size(), c.To);
    Put(File, damaged);
    tRegistry store(File);
    std::vector<tRegProblem> problems = store.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].Salvaged);
    EXPECT_EQ(problems[0].Dropped, c.Dropped);
    EXPECT_EQ(Slurp(problems[0].KeptAs), damaged);
    // The rest reads as it was written, and is back on disk at once.
    EXPECT_FALSE(store.IsDirty());
    // Opened on the file as the salvage left it, to show that the disk holds the same as the first
    // store's memory.
    tRegistry written(File);
    const fs::path kept = Folder / "whole.reg";
    Put(kept, whole);
    // The undamaged text is loaded as a store of its own and gives the values to expect.
    tRegistry original(kept);
    for (tRegistry* now : {&store, &written}) {
      EXPECT_EQ(now->ReadString(ProgramKey, "Last User"), "Анна");
      for (int n = 1; n <= 3; ++n) {
        const std::string key = "SOFTWARE\\Zentavel\\Users\\User" + std::to_string(n);
        for (const std::string& name : original.ValueNames(key)) {
          const bool lost = std::find(c.Lost.begin(), c.Lost.end(), std::pair(n, name)) != c.Lost.end();
          // Checks both ways at once: a value in Lost must be absent, and any other must equal the
          // original's.
          EXPECT_EQ(now->ReadValue(key, name), lost ? std::nullopt : original.ReadValue(key, name))
              << key << " " << name;
        }
      }
    }
    // The file written after the salvage is whole again, so the damage is not reported at the next
    // start.
    EXPECT_TRUE(tRegistry(File).TakeProblems().empty());
  }
}

// The older rules: one damaged line of a store without check lines never costs the keys that other
// whole lines hold, whatever key follows it; a text the store writes as bytes, found quoted, is
// damaged.
TEST_F(RegistryStore, WithoutCheckLinesOneDamagedLineCostsNoKeyOfAnotherLine) {
  {
    // No flush is called: the store writes when this block ends, and the text is read only after
    // it.
    tRegistry store(File);
    store.WriteString(ProgramKey, "Zentavel", "/opt/z/");
    store.WriteString("SOFTWARE\\Zentavel\\http", "home", "http://z.example/");
    store.WriteString("SOFTWARE\\Zentavel\\Tournaments", "Cup", "/opt/z/cup.ztr");
    int n = 0;
    for (const char* name : {"root", "Anna", "Boris", "Vera"}) {
      const std::string key = "SOFTWARE\\Zentavel\\Users\\User" + std::to_string(++n);
      store.WriteString(key, "Real Name", name);
      // Accounts 1 and 2 have a subkey between them and the next account, 3 and 4 do not. A
      // damaged key line of User3 is thus followed directly by another account's key line.
      if (n <= 2)
        store.WriteString(key + "\\Reg_Info", "Name0", name);  // the others' lines follow each other
    }
  }
  const std::string whole = Unchecked(Slurp(File));
  const std::string program = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel";
  // Lost names keys relative to the program key. The row that turns User3 into User5 expects the
  // values to go and no account to appear under the new number, and the last check of the loop
  // looks for exactly that.
  struct {
    const char* Name;
    std::string From, To;           // the first From in the file becomes To
    std::vector<std::string> Lost;  // the keys below the program key that lose their values
  } cases[] = {
      {"the installed tournaments' bracket made a blank",
       program + "\\Tournaments]",
       " HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Tournaments]",
       {"Tournaments"}},
      {"the installed tournaments' last byte",
       program + "\\Tournaments]",
       program + "\\Tournaments}",
       {"Tournaments"}},
      {"the web links' line end lost", program + "\\http]\n", program + "\\http]", {"http"}},
      {"User3 made User5",
       program + "\\Users\\User3]",
       program + "\\Users\\User5]",
       {"Users\\User3", "Users\\User3\\Reg_Info"}},
      {"a control character in a quoted name",
       "\"Real Name\"=\"Boris\"",
       "\"Real Name\"=\"Bo\x01ris\"",
       {"Users\\User3", "Users\\User3\\Reg_Info"}},
  };
  const fs::path kept = Folder / "whole.reg";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const auto& entry : fs::directory_iterator(Folder)) fs::remove_all(entry.path());
    Put(kept, whole);
    std::string damaged = whole;
    // replace throws when the text is not found, so a row that no longer fits the written file
    // ends the test here with a message.
    ASSERT_NE(damaged.find(c.From), std::string::npos);
    damaged.replace(damaged.find(c.From), c.From.size(), c.To);
    Put(File, damaged);
    tRegistry store(File), original(kept);
    ASSERT_EQ(store.TakeProblems().size(), 1u);
    // The empty name stands for the program key itself. A key that the original lacks, such as
    // User3's Reg_Info, has no value names and so adds no comparison.
    for (const std::string key : {"", "http", "Tournaments", "Users\\User1", "Users\\User1\\Reg_Info",
                                  "Users\\User2", "Users\\User2\\Reg_Info", "Users\\User3",
                                  "Users\\User3\\Reg_Info", "Users\\User4", "Users\\User4\\Reg_Info"}) {
      const std::string path = std::string(ProgramKey) + (key.empty() ? "" : "\\" + key);
      const bool lost = std::ranges::find(c.Lost, key) != c.Lost.end();
      for (const std::string& name : original.ValueNames(path))
        EXPECT_EQ(store.ReadValue(path, name), lost ? std::nullopt : original.ReadValue(path, name))
            << key << " " << name;
    }
    EXPECT_FALSE(store.KeyExists("SOFTWARE\\Zentavel\\Users\\User5"));
  }
}

// Three accounts with saved pools, one of them in a tournament too.
std::string AccountsWithPools(const fs::path& file) {
  tRegistry store(file);
  store.WriteString(ProgramKey, "Last User", "User2");
  int n = 0;
  for (const char* name : {"Анна", "Борис", "Вера"}) {
    const std::string key = "SOFTWARE\\Zentavel\\Users\\User" + std::to_string(++n);
    store.WriteString(key, "Real Name", name);
    store.WriteBinary(key, "Password", std::string(60, static_cast<char>(0x10 * n)));
    store.WriteBinary(key, "Pool", std::string(20, static_cast<char>(0x20 + n)));
    store.WriteBinary(key, "State", std::string(150, static_cast<char>(0x30 + n)));
  }
  // The only key below an account. Together with the program key and the three accounts it makes
  // the five key lines that the next test counts.
  store.WriteBinary("SOFTWARE\\Zentavel\\Users\\User2\\Tournaments\\Cup", "State", std::string(90, '\x44'));
  store.Flush();
  return Slurp(file);
}

// The keys below a damaged key line have lost their parent line and go with it, unless it is the top
// key, which no key line stands above: they keep their own lines then.
TEST_F(RegistryStore, ADamagedFirstByteOfAKeyLineLosesThatKeyAloneAndIsToldByIt) {
  const std::string whole = Unchecked(AccountsWithPools(File));
  const fs::path kept = Folder / "whole.reg";
  Put(kept, whole);
  tRegistry original(kept);
  std::vector<std::string> keys;  // from the hive, as the key lines hold them
  // Each key line starts after a line break: two characters, the break and the bracket, are
  // skipped, and the text up to "]" is the key. The header fills the first line, so no key line is
  // missed at the very start.
  for (std::size_t at = whole.find("\n["); at != std::string::npos; at = whole.find("\n[", at + 1))
    keys.push_back(whole.substr(at + 2, whole.find(']', at) - at - 2));
  ASSERT_EQ(keys.size(), 5u);
  const std::string hive = "HKEY_LOCAL_MACHINE\\";
  // Builds the values that a report should list for a key: strings with their text, other kinds by
  // name only, in the order of the file.
  auto valuesOf = [&](const std::string& key) {
    const std::string path = key.substr(hive.size());
    std::vector<tRegLostValue> values;
    for (const std::string& name : original.ValueNames(path)) {
      const std::optional<tRegValue> value = original.ReadValue(path, name);
      values.push_back({name, value->Kind == rvString ? std::optional(value->Data) : std::nullopt});
    }
    return values;
  };
  // A line's number is the count of line breaks before it plus one.
  auto lineOf = [](const std::string& text, const std::string& key) {
    const std::size_t at = text.find("[" + key + "]");
    return "line " + std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1) + ": ";
  };
  for (const std::string& key : keys) {
    // The keys expected to go. The backslash added to the name makes sure that only real subkeys
    // match, so User2 takes Tournaments\Cup along and the other accounts go alone. The top key is
    // left out of the rule, or it would take every other key with it.
    std::vector<std::string> lost{key};
    if (key != keys.front())
      for (const std::string& other : keys)
        if (other.starts_with(key + "\\")) lost.push_back(other);
    ASSERT_EQ(lost.size(), key.ends_with("User2") ? 2u : 1u);
    const std::size_t at = whole.find("[" + key + "]");
    // Tries every other value a byte can have, line breaks, ";" and "@" among them: 255 for each
    // of 5 keys, so 1275 damaged files.
    for (int byte = 0; byte < 256; ++byte) {
      if (byte == '[') continue;
      SCOPED_TRACE(key + " " + std::to_string(byte));
      for (const auto& entry : fs::directory_iterator(Folder))
        if (entry.path() != kept) fs::remove(entry.path());
      std::string damaged = whole;
      damaged[at] = static_cast<char>(byte);
      Put(File, damaged);
      tRegistry store(File);
      const std::vector<tRegProblem> problems = store.TakeProblems();
      ASSERT_EQ(problems.size(), 1u);
      // The wording of the first fault depends on the byte, so it is taken from the report itself;
      // kind, key and values are still compared. at(0) throws if nothing was reported as dropped.
      std::vector<tRegDropped> dropped{{rdKey, key, valuesOf(key), problems[0].Dropped.at(0).Fault}};
      // The line is looked up in the damaged text, not the whole one: when the byte tried is
      // itself a line break, the lines after it move down by one.
      for (std::size_t n = 1; n < lost.size(); ++n)
        dropped.push_back({rdKey, lost[n], valuesOf(lost[n]),
                           lineOf(damaged, lost[n]) + "a key line without its parent line", 0});
      EXPECT_EQ(problems[0].Dropped, dropped);
      // Every other key as it was written, and nothing more in any.
      for (const std::string& other : keys) {
        const std::string otherPath = other.substr(hive.size());
        // A lost key must hold nothing at all, not even values of a neighbour that slipped in
        // under it.
        if (std::ranges::find(lost, other) != lost.end()) {
          EXPECT_TRUE(store.ValueNames(otherPath).empty());
          continue;
        }
        EXPECT_EQ(store.ValueNames(otherPath), original.ValueNames(otherPath)) << other;
        for (const std::string& name : original.ValueNames(otherPath))
          EXPECT_EQ(store.ReadValue(otherPath, name), original.ReadValue(otherPath, name)) << other << name;
      }
    }
  }
}

TEST_F(RegistryStore, AStoreCutShortIsToldFromAWholeOneAndSalvaged) {
  const std::string checked = ThreeAccounts(File);
  const fs::path kept = Folder / "whole.reg";
  // With check lines, and as written before them; cuts at every line break and next to it, and every
  // few bytes between.
  for (const std::string& whole : {checked, Unchecked(checked)})
    for (std::size_t size = std::string_view("REGEDIT4\n; ").size(); size <= whole.size(); ++size) {
      // size starts at 11, the length of "REGEDIT4\n; ", so size - 2 stays in range. The
      // comparison with whole.size() stands before whole[size], so that nothing past the text is
      // looked at.
      const bool nearBreak =
          whole[size - 1] == '\n' || whole[size - 2] == '\n' || size == whole.size() || whole[size] == '\n';
      // Away from line breaks only sizes divisible by 7 are tried, which keeps the number of loads
      // down. Shorter cuts than these are checked in a test of their own.
      if (!nearBreak && size % 7 != 0) continue;
      SCOPED_TRACE(size);
      for (const auto& entry : fs::directory_iterator(Folder)) fs::remove(entry.path());
      const std::string cut = whole.substr(0, size);
      Put(File, cut);
      tRegistry store(File);
      std::vector<tRegProblem> problems = store.TakeProblems();
      if (size + 1 >= whole.size()) {  // the end line whole, only its line break lost
        EXPECT_TRUE(problems.empty());
        // A lost last line break is no damage, and loading alone must not rewrite the file to
        // restore it.
        EXPECT_EQ(Slurp(File), cut);
        continue;
      }
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_EQ(problems[0].Kind, rpDamagedFile);
      EXPECT_EQ(Slurp(problems[0].KeptAs), cut);
      // The loss is told from the last value read, which is kept.
      const tRegDropped& told = problems[0].Dropped.back();
      // The cut is the last entry in the report, as other losses lie before the place where the
      // file ends.
      EXPECT_EQ(told.Kind, rdCut);
      // A cut before the first value has none to name. Otherwise the key in the report begins with
      // the hive, which has to be taken off before the store is asked.
      if (!told.Values.empty()) {
        EXPECT_TRUE(store.ValueExists(told.Key.substr(std::string_view("HKEY_LOCAL_MACHINE\\").size()),
                                      told.Values[0].Name));
      }
      // What the cut left whole is read: every value of the original that the cut file holds whole.
      Put(kept, whole);
      tRegistry original(kept);
      for (int n = 1; n <= 3; ++n) {
        const std::string key = "SOFTWARE\\Zentavel\\Users\\User" + std::to_string(n);
        for (const std::string& name : original.ValueNames(key)) {
          std::optional<tRegValue> read = store.ReadValue(key, name);
          // A value may be absent after a cut, but one that is read must be complete: a password
          // that lost its last bytes must not pass for a shorter one.
          if (read) {
            EXPECT_EQ(read, original.ReadValue(key, name)) << key << " " << name;
          }
        }
      }
    }
}

TEST_F(RegistryStore, AStoreWrittenBeforeTheEndLineLoadsWholeAndKeepsItsBytes) {
  // There are no check lines and no end line here, yet the file must not be taken for one cut
  // short.
  const std::string old =
      "REGEDIT4\n"
      "\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n"
      "\"Last User\"=\"Анна\"\n"
      "\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User1]\n"
      "\"Real Name\"=\"Анна\"\n"
      "\"Password\"=hex:00,09,12,1b,24,2d,36,3f,48,51,5a,63,6c,75,7e,87,90,99,a2,ab,b4,\\\n"
      "  bd,c6,cf,d8,e1,ea,f3,fc,05\n"
      "\n";
  Put(File, old);
  {
    tRegistry store(File);
    EXPECT_TRUE(store.TakeProblems().empty());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.ReadString("SOFTWARE\\Zentavel\\Users\\User1", "Real Name"), "Анна");
    // In memory the text already has the new form while the file keeps the old one. The header is
    // taken off because StoreText brings its own.
    EXPECT_EQ(store.Text(), StoreText(old.substr(std::string_view("REGEDIT4\n\n").size())));
  }
  EXPECT_EQ(Slurp(File), old);  // read only, it is left as it was
  // It is written back with its check lines, byte for byte, the changed value aside.
  tRegistry store(File);
  ASSERT_TRUE(store.WriteString(ProgramKey, "Last User", "Борис"));
  ASSERT_TRUE(store.Flush());
  const std::string now = Slurp(File);
  // The temporary store is destroyed at the end of this statement and writes the change then, so
  // the file can be read on the next lines.
  ASSERT_TRUE(tRegistry(File).WriteString(ProgramKey, "Last User", "Анна"));
  std::string body = old.substr(std::string_view("REGEDIT4\n\n").size());
  EXPECT_EQ(Slurp(File), StoreText(body));
  // "Анна" stands twice in the text. find gives the first, the value of "Last User", and leaves
  // the account's name alone.
  body.replace(body.find("Анна"), std::string_view("Анна").size(), "Борис");
  EXPECT_EQ(now, StoreText(body));
}

TEST_F(RegistryStore, AFileCutToItsHeaderOrLessIsCutShortAndAnOlderOneEndingInACommentWhole) {
  for (const std::string cut :
       {"", "\n", "REGEDIT4", "REGEDIT4\n", "REGEDIT4\r\n\r\n", "REGEDIT4\n; a whole"}) {
    SCOPED_TRACE(cut);
    for (const auto& entry : fs::directory_iterator(Folder)) fs::remove(entry.path());
    Put(File, cut);
    tRegistry store(File);
    std::vector<tRegProblem> problems = store.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    // Nothing was read, so nothing is salvaged; the loss is still reported, as a single entry of
    // the kind rdCut.
    EXPECT_FALSE(problems[0].Salvaged);
    ASSERT_EQ(problems[0].Dropped.size(), 1u);
    EXPECT_EQ(problems[0].Dropped[0].Kind, rdCut);
    EXPECT_EQ(Slurp(problems[0].KeptAs), cut);
    // The file was set aside, and with no key to write back no new one takes its place.
    EXPECT_FALSE(fs::exists(File));
  }
  const std::string old =
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n\"Last User\"=\"Анна\"\n\n;\n";
  // The lone ";" at the end is a complete line with its break, unlike the comment broken off in
  // the last case above.
  Put(File, old);
  tRegistry store(File);
  EXPECT_TRUE(store.TakeProblems().empty());
  EXPECT_EQ(store.ReadString(ProgramKey, "Last User"), "Анна");
  EXPECT_EQ(Slurp(File), old);
}

TEST_F(RegistryStore, TheFolderItMakesAndEveryCopyItKeepsAreTheOwnersAlone) {
  // The folder "made" does not exist yet: the store has to create it, and the permissions checked
  // below are those it chose.
  const fs::path file = Folder / "made" / "registry.reg";
  {
    tRegistry store(file);
    store.WriteString(ProgramKey, "Last User", "Анна");
    ASSERT_TRUE(store.Flush());
  }
  EXPECT_EQ(fs::status(file.parent_path()).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // The closing quote is missing, which makes the store set the file aside when it loads it.
  Put(file, StoreText("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n\"Last User\"=\"Анна\n\n"));
  // The file is opened to group and others before the load. The copy set aside must not take over
  // this mode, since it holds the same data as the store.
  fs::permissions(
      file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  tRegistry store(file);
  const std::vector<tRegProblem> problems = store.TakeProblems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(fs::status(problems[0].KeptAs).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(RegistryStore, FileDamagedWhileOpenIsSetAsideAndTheLastGoodContentsReturn) {
  tRegistry store(File);
  store.WriteString(ProgramKey, "Kept", "1");
  ASSERT_TRUE(store.Flush());
  // The store has written and knows "Kept" at this point, but the file on disk no longer does.
  Put(File, "garbage\n");
  store.WriteString(ProgramKey, "New", "2");
  // The flush meets the garbage when it merges with the file. It sets it aside and writes the
  // contents it last knew together with the pending "New".
  ASSERT_TRUE(store.Flush());
  std::vector<tRegProblem> problems = store.TakeProblems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(Slurp(problems[0].KeptAs), "garbage\n");
  tRegistry again(File);
  EXPECT_EQ(again.ReadString(ProgramKey, "Kept"), "1");
  EXPECT_EQ(again.ReadString(ProgramKey, "New"), "2");
}

TEST_F(RegistryStore, AStoreThatCannotBeReadIsReportedAndNeverReplaced) {
  fs::create_directories(File);  // a folder where the file should be: no one reads it, root neither
  {
    tRegistry store(File);
    std::vector<tRegProblem> problems = store.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Kind, rpReadFailed);
    EXPECT_EQ(ReasonText(problems[0].Reason), "это папка, а не файл");
    EXPECT_TRUE(store.CannotRead());
    // This read meets the same failure again; it answers that there is no value and, as the next
    // line shows, adds no second report.
    EXPECT_FALSE(store.ValueExists(ProgramKey, "Language"));
    EXPECT_TRUE(store.TakeProblems().empty());  // told once, however often it is met
    // The write is taken into memory although the file cannot be read, and it is the flush that
    // refuses. Replacing a file whose contents are unknown could destroy every value in it.
    ASSERT_TRUE(store.WriteString(ProgramKey, "Last User", "User1"));
    EXPECT_FALSE(store.Flush());
    problems = store.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Kind, rpWriteFailed);
    EXPECT_EQ(ReasonText(problems[0].Reason), "файл не читается, поэтому он не заменён");
    EXPECT_TRUE(fs::is_directory(File));
    // Readable again: its values come in below what is pending, and the flush goes through.
    fs::remove(File);
    Put(File, "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n\"Language\"=\"ENGLISH\"\n");
    // The read itself finds that the file can be read again; no call is needed to reopen it. "Last
    // User" is still pending then, and the flush writes both.
    EXPECT_EQ(store.ReadString(ProgramKey, "Language"), "ENGLISH");
    EXPECT_FALSE(store.CannotRead());
    EXPECT_TRUE(store.Flush());
  }
  tRegistry again(File);
  EXPECT_EQ(again.ReadString(ProgramKey, "Language"), "ENGLISH");
  EXPECT_EQ(again.ReadString(ProgramKey, "Last User"), "User1");
}

TEST_F(RegistryStore, AStoreWithoutReadPermissionIsReportedNotEmpty) {
  // The temporary store writes when it is destroyed, at the end of the statement, so the file
  // exists before its mode is taken away.
  tRegistry(File).WriteString(ProgramKey, "Last User", "User1");
  const std::string before = Slurp(File);
  ASSERT_EQ(::chmod(File.c_str(), 0), 0);
  // Root would read the file in spite of its mode, so the check runs without root's rights. An
  // empty answer means success, and no answer at all that the rights could not be given up.
  std::optional<std::string> fault = RunUnprivileged([&]() -> std::string {
    tRegistry store(File);
    std::vector<tRegProblem> problems = store.TakeProblems();
    if (problems.size() != 1 || problems[0].Kind != rpReadFailed) return "no read failure reported";
    if (const std::string reason = ReasonText(problems[0].Reason); reason != "нет прав доступа")
      return "reason: " + reason;
    if (!store.CannotRead()) return "CannotRead is false";
    return {};
  });
  ::chmod(File.c_str(), 0600);
  if (!fault) GTEST_SKIP() << "running as root, and root could not be given up";
  EXPECT_EQ(*fault, "");
  EXPECT_EQ(Slurp(File), before);
}

TEST_F(RegistryStore, DeletionsSurviveAMerge) {
  {
    tRegistry seed(File);
    seed.WriteString(ProgramKey, "Gone", "x");
    seed.WriteString(ProgramKey, "Stays", "y");
    seed.WriteString("SOFTWARE\\Zentavel\\Users\\User3", "Real Name", "Удалён");
    seed.WriteString("SOFTWARE\\Zentavel\\Users\\User3\\Tournaments\\Cup", "Options", "z");
  }
  tRegistry deleter(File), writer(File);
  // Reading makes the writer load the file, so it holds an image with "Gone" and User3 when the
  // other store deletes them.
  ASSERT_EQ(writer.ReadString(ProgramKey, "Gone"), "x");  // the writer has seen both before
  ASSERT_TRUE(deleter.DeleteValue(ProgramKey, "Gone"));
  ASSERT_TRUE(deleter.DeleteKey("SOFTWARE\\Zentavel\\Users\\User3"));
  ASSERT_TRUE(writer.WriteString(ProgramKey, "Added", "w"));
  ASSERT_TRUE(deleter.Flush());
  // The writer flushes last, with an older image in memory. It must add its own change to what is
  // on disk, not put its image back, or both deletions would be undone.
  ASSERT_TRUE(writer.Flush());
  for (tRegistry* store : {&deleter, &writer}) {
    EXPECT_FALSE(store->ValueExists(ProgramKey, "Gone"));
    EXPECT_FALSE(store->KeyExists("SOFTWARE\\Zentavel\\Users\\User3"));
    // Deleting User3 takes its subkeys along but leaves the parent key, even though nothing is
    // left in it.
    EXPECT_TRUE(store->KeyExists("SOFTWARE\\Zentavel\\Users"));
    EXPECT_EQ(store->ValueNames(ProgramKey), (std::vector<std::string>{"Stays", "Added"}));
  }
  // A key deleted and written again holds only what came after the deletion.
  ASSERT_TRUE(writer.WriteString("SOFTWARE\\Zentavel\\Users\\User4", "Real Name", "old"));
  ASSERT_TRUE(writer.WriteString("SOFTWARE\\Zentavel\\Users\\User4", "Log File", "old.rtf"));
  ASSERT_TRUE(writer.Flush());
  // The result being true shows that the deleter sees User4, which the other store flushed a
  // moment ago.
  ASSERT_TRUE(deleter.DeleteKey("SOFTWARE\\Zentavel\\Users\\User4"));
  ASSERT_TRUE(deleter.WriteString("SOFTWARE\\Zentavel\\Users\\User4", "Real Name", "new"));
  ASSERT_TRUE(writer.WriteString(ProgramKey, "Other", "o"));
  ASSERT_TRUE(writer.Flush());  // the writer's stale image still holds the old User4
  // The file still has the old User4 with "Real Name" and "Log File". The pending deletion has to
  // be applied before the new name is written; a plain merge of values would bring "Log File"
  // back.
  ASSERT_TRUE(deleter.Flush());
  tRegistry again(File);
  EXPECT_EQ(again.ValueNames("SOFTWARE\\Zentavel\\Users\\User4"), std::vector<std::string>{"Real Name"});
  EXPECT_EQ(again.ReadString("SOFTWARE\\Zentavel\\Users\\User4", "Real Name"), "new");
  EXPECT_EQ(again.ReadString(ProgramKey, "Other"), "o");
}

TEST_F(RegistryStore, ALockedChangeSeesTheFileAsItIsThen) {
  const std::string user = "SOFTWARE\\Zentavel\\Users\\User1";
  {
    tRegistry seed(File);
    seed.WriteString(user, "Real Name", "Анна");
    seed.WriteBinary(user, "Password", "hash");
  }
  tRegistry renamer(File), deleter(File);
  // Loads the file into the renamer, which now believes that the account exists.
  ASSERT_TRUE(renamer.KeyExists(user));  // seen before the deletion
  ASSERT_TRUE(deleter.DeleteKey(user));
  ASSERT_TRUE(deleter.Flush());
  const std::string before = Slurp(File);
  bool sawKey = true;
  // The step runs with the file locked and sees its present contents, so the key is already gone.
  // By answering false it gives up the change. Without this, the renamer would write a name into a
  // deleted account and create it anew with no password.
  EXPECT_FALSE(renamer.ChangeLocked([&] {
    sawKey = renamer.KeyExists(user);
    return sawKey && renamer.WriteString(user, "Real Name", "Борис");
  }));
  EXPECT_FALSE(sawKey);
  EXPECT_FALSE(renamer.IsDirty());
  EXPECT_EQ(Slurp(File), before);  // no key of a name alone
  // A step that goes ahead is written with it, over what another store wrote meanwhile.
  ASSERT_TRUE(deleter.WriteString(ProgramKey, "Last User", "Вера"));
  ASSERT_TRUE(deleter.Flush());
  // Answering true has the change written before the lock is released; no separate flush is
  // needed, and the store is no longer dirty.
  ASSERT_TRUE(renamer.ChangeLocked([&] {
    return renamer.ReadString(ProgramKey, "Last User") == "Вера" &&
           renamer.WriteString(ProgramKey, "Seen", "1");
  }));
  EXPECT_FALSE(renamer.IsDirty());
  tRegistry again(File);
  EXPECT_EQ(again.ReadString(ProgramKey, "Seen"), "1");
  EXPECT_EQ(again.ReadString(ProgramKey, "Last User"), "Вера");
  EXPECT_FALSE(again.KeyExists(user));
}

TEST_F(RegistryStore, ReadsSeeWhatAnotherStoreFlushed) {
  tRegistry reader(File), writer(File);
  // Makes the reader look while there is no file yet, so that the later read must notice that one
  // has appeared.
  EXPECT_FALSE(reader.ValueExists("SOFTWARE\\Zentavel\\Pack", "Pack0"));
  reader.WriteString(ProgramKey, "Mine", "pending");
  writer.WriteString("SOFTWARE\\Zentavel\\Pack", "Pack0", "/packs/a.zpk");
  ASSERT_TRUE(writer.Flush());
  // A read takes in the new file even while the reader has a change of its own pending.
  EXPECT_EQ(reader.ReadString("SOFTWARE\\Zentavel\\Pack", "Pack0"), "/packs/a.zpk");
  EXPECT_EQ(reader.ReadString(ProgramKey, "Mine"), "pending");  // its own change is kept on top
}

TEST_F(RegistryStore, ChangedValueOrderFollowsTheFirstWrite) {
  tRegistry store(File);
  for (const char* name : {"b", "a", "c"}) store.WriteString(ProgramKey, name, "1");
  // "A" and "a" are one name: the value changes, while the place and the first spelling stay.
  store.WriteString(ProgramKey, "A", "rewritten in place");
  EXPECT_EQ(store.ValueNames(ProgramKey), (std::vector<std::string>{"b", "a", "c"}));
  // Deleting gives up the place, so the same name written again goes to the end with its new
  // spelling.
  store.DeleteValue(ProgramKey, "b");
  store.WriteString(ProgramKey, "B", "deleted and written anew: last");
  const std::vector<std::string> order{"a", "c", "B"};
  EXPECT_EQ(store.ValueNames(ProgramKey), order);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(tRegistry(File).ValueNames(ProgramKey), order);
}

TEST_F(RegistryStore, NamesIgnoreCaseKeepTheirCaseAndSubkeysSort) {
  tRegistry store(File);
  for (const char* key : {"User2", "User10", "user1", "Ёлка", "Ящик", "Z_last", "ZA"})
    ASSERT_TRUE(store.CreateKey(std::string("SOFTWARE\\Zentavel\\Users\\") + key));
  // Names sort as text without regard to case, so User10 comes before User2. ZA before Z_last
  // shows that letters are compared in upper case: A is 0x41 and "_" is 0x5F, while a lower-case
  // a, 0x61, would come after it.
  const std::vector<std::string> sorted{"user1", "User10", "User2", "ZA", "Z_last", "Ёлка", "Ящик"};
  EXPECT_EQ(store.KeyNames("SOFTWARE\\Zentavel\\Users"), sorted);
  EXPECT_TRUE(store.KeyExists("software\\ZENTAVEL\\users\\USER10"));
  EXPECT_TRUE(store.KeyExists("\\SOFTWARE\\Zentavel\\\\Users\\ёЛКА\\"));  // separators are forgiving
  store.WriteString("SOFTWARE\\Zentavel\\Users\\User2", "Real Name", "Пётр");
  // The key and the name differ only in case from those above, so this replaces "Пётр" and adds
  // nothing; both keep their first spelling.
  store.WriteString("SOFTWARE\\ZENTAVEL\\USERS\\USER2", "REAL NAME", "Фёдор");
  EXPECT_EQ(store.ValueNames("SOFTWARE\\Zentavel\\Users\\User2"), std::vector<std::string>{"Real Name"});
  EXPECT_EQ(store.ReadString("software\\zentavel\\users\\user2", "real name"), "Фёдор");
  store.WriteString(ProgramKey, "Имя", "1");
  EXPECT_TRUE(store.ValueExists(ProgramKey, "иМЯ"));
  ASSERT_TRUE(store.Flush());
  tRegistry again(File);
  EXPECT_EQ(again.KeyNames("SOFTWARE\\Zentavel\\Users"), sorted);
  EXPECT_EQ(again.ReadString("SOFTWARE\\Zentavel\\Users\\User2", "Real Name"), "Фёдор");
}

TEST_F(RegistryStore, RefusedNamesAndMissingThings) {
  tRegistry store(File);
  // Control characters are refused in value names and in key names, and the call answers false.
  EXPECT_FALSE(store.WriteString(ProgramKey, "tab\there", "x"));
  EXPECT_FALSE(store.CreateKey("SOFTWARE\\new\nline"));
  // An empty path means the hive itself.
  EXPECT_FALSE(store.DeleteKey(""));  // the hive stays
  EXPECT_FALSE(store.DeleteKey("SOFTWARE\\Nothing"));
  EXPECT_FALSE(store.DeleteValue(ProgramKey, "Nothing"));
  EXPECT_FALSE(store.ReadValue(ProgramKey, "Nothing"));
  store.WriteBinary(ProgramKey, "Bytes", "\x01");
  // A value of another kind reads as absent, not as its bytes turned into text.
  EXPECT_FALSE(store.ReadString(ProgramKey, "Bytes"));  // of another kind
  EXPECT_TRUE(store.KeyExists(""));
  EXPECT_TRUE(store.KeyNames("SOFTWARE\\Nothing").empty());
  EXPECT_FALSE(store.KeyExists("SOFTWARE\\Nothing"));  // a read creates nothing
}

TEST_F(RegistryStore, DirtySinceAndTimedFlush) {
  // The test sets the time by hand, so no waiting is needed and the limits can be hit exactly.
  tFixedClock clock;
  clock.Ticks = 1000;
  InstallClock(&clock);
  tRegistry store(File);
  EXPECT_FALSE(store.IsDirty());
  store.WriteString(ProgramKey, "a", "1");
  clock.Ticks = 1500;
  store.WriteString(ProgramKey, "b", "2");
  // The age counts from the first change not yet written, at 1000; the second one at 1500 does not
  // start it anew. Otherwise steady writing could put off the flush for ever.
  EXPECT_EQ(store.DirtySince(), 1000u);
  clock.Ticks = 2999;
  // 2999 - 1000 = 1999 is just below the limit. One tick later the age is 2000, and reaching the
  // limit is enough.
  EXPECT_FALSE(store.FlushIfDirtyFor(2000));
  EXPECT_FALSE(fs::exists(File));
  clock.Ticks = 3000;
  EXPECT_TRUE(store.FlushIfDirtyFor(2000));
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(tRegistry(File).ReadString(ProgramKey, "b"), "2");
  // The clock is a local object, so it has to be taken out before the test returns. That is why
  // only EXPECT is used here: a failed ASSERT would return early and leave a pointer to a dead
  // clock.
  InstallClock(nullptr);
}

TEST_F(RegistryStore, ImportMergesARegistryFile) {
  {
    // The seed holds a value to keep, a value and a key to delete, and a key that the imported
    // text does not mention.
    tRegistry seed(File);
    seed.WriteString(ProgramKey, "Language", "ENGLISH");
    seed.WriteString(ProgramKey, "Old", "to delete");
    seed.WriteString("SOFTWARE\\Zentavel\\Tournaments", "Cup", "/t/cup.ztr");
    seed.WriteString("SOFTWARE\\Zentavel\\http", "home", "kept");
  }
  // Two forms here take things away: "Old"=- deletes a value, and a key line that begins with [-
  // deletes the key with all below it. Values under such a line are passed over, so "Ignored" does
  // not create the key again.
  const std::string text =
      "Windows Registry Editor Version 5.00\r\n"
      "\r\n"
      "; the program's template\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\r\n"
      "\"Zentavel\"=\"C:\\\\Program Files\\\\Zentavel\\\\\"\r\n"
      "\"Old\"=-\r\n"
      "@=\"default\"\r\n"
      "\"Flags\"=dword:0000ff01\r\n"
      "\"Path\"=hex(2):25,00,41,00,04,04,00,00\r\n"
      "\"Blob\"=hex:01,02,\\\r\n"
      "  03,04\r\n"
      "\r\n"
      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Tournaments]\r\n"
      "\"Ignored\"=\"a value of a deleted key\"\r\n"
      "\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Pack]\r\n"
      "\r\n"
      "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
      "\"x\"=\"y\"\r\n";
  tRegistry store(File);
  std::string error;
  ASSERT_TRUE(store.Import(text, error)) << error;
  // Run on the store before the flush and on a new one after it, so the merge is checked both in
  // memory and as written.
  auto check = [](tRegistry& s) {
    EXPECT_EQ(s.ReadString(ProgramKey, "Zentavel"), "C:\\Program Files\\Zentavel\\");
    EXPECT_EQ(s.ReadString(ProgramKey, "Language"), "ENGLISH");
    EXPECT_FALSE(s.ValueExists(ProgramKey, "Old"));
    EXPECT_EQ(s.ReadString(ProgramKey, ""), "default");
    EXPECT_EQ(s.ReadValue(ProgramKey, "Flags"), tRegValue::Int(0xFF01));
    // With the version 5.00 header the hex(2) bytes are UTF-16, low byte first: 25,00 is "%",
    // 41,00 is "A", 04,04 is U+0404, and the closing zero is dropped.
    EXPECT_EQ(s.ReadString(ProgramKey, "Path"), "%AЄ");
    EXPECT_EQ(s.ReadValue(ProgramKey, "Blob"), tRegValue::Binary("\x01\x02\x03\x04"));
    EXPECT_FALSE(s.KeyExists("SOFTWARE\\Zentavel\\Tournaments"));
    EXPECT_TRUE(s.KeyExists("SOFTWARE\\Zentavel\\Pack"));
    EXPECT_EQ(s.ReadString("SOFTWARE\\Zentavel\\http", "home"), "kept");
  };
  check(store);
  EXPECT_TRUE(store.IsDirty());
  ASSERT_TRUE(store.Flush());
  tRegistry again(File);
  check(again);
  // The other methods look below HKEY_LOCAL_MACHINE only, so a key of another root is checked in
  // the file's text.
  EXPECT_NE(Slurp(File).find("[HKEY_CURRENT_USER\\Software\\Other]\n\"x\"=\"y\"\n"), std::string::npos);
}

TEST_F(RegistryStore, ImportReadsUtf16AndByteOrderMarks) {
  // Puts the mark FF FE first and then each unit with its low byte before its high one, whatever
  // the byte order of the machine.
  auto utf16 = [](std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
      bytes += static_cast<char>(c & 0xFF);
      bytes += static_cast<char>(c >> 8);
    }
    return bytes;
  };
  const fs::path wide = Folder / "wide.reg", marked = Folder / "marked.reg";
  Put(wide, utf16(u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\r\n"
                  u"\"Имя\"=\"Гусарик\"\r\n"));
  Put(marked, "\xEF\xBB\xBFREGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n\"Last Tour\"=\"Кубок\"\n");
  tRegistry store(File);
  std::string error;
  ASSERT_TRUE(store.ImportFile(wide, error)) << error;
  ASSERT_TRUE(store.ImportFile(marked, error)) << error;
  EXPECT_EQ(store.ReadString(ProgramKey, "Имя"), "Гусарик");
  EXPECT_EQ(store.ReadString(ProgramKey, "Last Tour"), "Кубок");
  // A file that cannot be opened leaves the reason in error, with the system's part of it in
  // Russian. A folder gets a reason of its own.
  EXPECT_FALSE(store.ImportFile(Folder / "missing.reg", error));
  EXPECT_EQ(error,
            "the file " + (Folder / "missing.reg").string() + " cannot be read: нет такого файла или папки");
  EXPECT_FALSE(store.ImportFile(Folder, error));
  EXPECT_EQ(error, "the file " + Folder.string() + " cannot be read: это папка, а не файл");
}

TEST_F(RegistryStore, ABadImportChangesNothing) {
  struct {
    const char* Text;
    const char* Error;
  } cases[] = {
      {"", "line 1: not a registry file: no header"},
      {"REGEDIT5\n", "line 1: not a registry file header"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=\"1\"\n\"b\"=\"C:\\Program\"\n", "line 4: a badly quoted string"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=dword:123456789\n", "line 3: a bad dword value"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=dword:2a\n", "line 3: a bad dword value"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=dword:\n", "line 3: a bad dword value"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=dword:0000002g\n", "line 3: a bad dword value"},
      {"REGEDIT4\n[HKLM\\A\n", "line 2: a key line must end with \"]\""},
      {"REGEDIT4\n[HKLM\\A]\n\"a\" \"b\"\n", "line 3: \"=\" expected after the value name"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=str:x\n", "line 3: unknown value data"},
  };
  tRegistry store(File);
  // Still pending while the imports fail, so a failed import must also leave unsaved changes
  // alone.
  store.WriteString(ProgramKey, "a", "before");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    std::string error;
    EXPECT_FALSE(store.Import(c.Text, error));
    EXPECT_EQ(error, c.Error);
    EXPECT_FALSE(store.KeyExists("A"));
    EXPECT_EQ(store.ReadString(ProgramKey, "a"), "before");
  }
}

TEST(RegistryFilePath, ComesFromTheEnvironment) {
  // The environment belongs to the whole process, so it is put back at the end for the tests that
  // follow. An empty optional means that the variable was not set, which is not the same as set to
  // an empty text.
  struct tSaved {
    const char* Name;
    std::optional<std::string> Value;
  } saved[] = {{"ZENTAVEL_REGISTRY", {}}, {"XDG_CONFIG_HOME", {}}, {"HOME", {}}};
  // The text is copied, as the pointer from getenv may no longer hold after setenv.
  for (auto& s : saved)
    if (const char* v = std::getenv(s.Name)) s.Value = v;
  ::setenv("HOME", "/home/igrok", 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("ZENTAVEL_REGISTRY");
  EXPECT_EQ(RegistryFilePath(), "/home/igrok/.config/zentavel/registry.reg");
  ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  // The XDG rules allow absolute paths only, so a relative one counts as not set and the folder
  // below HOME is used.
  EXPECT_EQ(RegistryFilePath(), "/home/igrok/.config/zentavel/registry.reg");
  ::setenv("XDG_CONFIG_HOME", "/etc/xdg-igrok", 1);
  EXPECT_EQ(RegistryFilePath(), "/etc/xdg-igrok/zentavel/registry.reg");
  ::setenv("ZENTAVEL_REGISTRY", "/tmp/mine.reg", 1);
  // The program's own variable names the file itself, not a folder, and wins over the other two,
  // which are still set.
  EXPECT_EQ(RegistryFilePath(), "/tmp/mine.reg");
  for (auto& s : saved)
    if (s.Value)
      ::setenv(s.Name, s.Value->c_str(), 1);
    else
      ::unsetenv(s.Name);
}

}  // namespace
