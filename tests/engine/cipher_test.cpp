/*
 * Checks the scrambling generator, the packed form of cipher values, the text check code, and
 * tCipherReg working over a real registry file. The first tests use plain functions on bytes and
 * compare them with fixed reference results. The CipherRegistry fixture then puts a tCipherReg
 * with key 12345 on a tRegistry in a temporary folder, and collects message boxes in Shown.
 * Changes stay in memory until FlushAll, so tests that look at the disk or at write failures call
 * it first. Tests that start from a damaged file let Reg go, write the file, and only then build
 * Reg again.
 */
#include "engine/znCipher.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/mSystem.h"
#include "platform/pCodePage.h"
#include "platform/pDispatcher.h"
#include "platform/pRandom.h"
#include "platform/pResources.h"
#include "support/hex.h"

// Expected bytes come from tests/engine/cipher_reference.py, which works them out from the
// description of the formats on its own.

namespace {

namespace fs = std::filesystem;

// The seed advances before the number is taken, so the first draw from seed 0 already uses state
// 1. With range 256 the result is the top byte of the new state: 0x08088406 gives 8 and 0xdc6dac1f
// gives 0xdc, which is 220.
TEST(RtlRandom, StepsAsTheRunTimeLibraryDoes) {
  tRtlRandom random(0);
  struct {
    std::uint32_t State, Byte;
  } steps[] = {{0x00000001, 0}, {0x08088406, 8}, {0xdc6dac1f, 220}, {0x33dc589c, 51}};
  for (const auto& step : steps) {
    EXPECT_EQ(random.Next(256), step.Byte);
    EXPECT_EQ(random.Seed, step.State);
  }
  // Starting from the second state above, the step leads to 0xdc6dac1f, about 0.861 of 2^32; times
  // 10 that is 8.61, cut down to 8.
  EXPECT_EQ(tRtlRandom(0x08088406).Next(10), 8u);  // (state × range) >> 32
}

// Scrambling works in place and keeps the length, so each result has as many bytes as its input
// and empty input stays empty. The same seed must undo it. These bytes are a stored format: a
// change to the algorithm that still round-trips would fail here on the reference hex.
TEST(Scrambler, BytesMatchTheReferenceAndUnscrambleBack) {
  struct {
    std::int32_t Seed;
    const char* Data;
    const char* Scrambled;
  } cases[] = {
      {12345, "010203", "055761"},
      {-1, "5a656e746176656c", "398522f74e73e39b"},
      {0, "000102030405060708090a0b0c0d0e0f", "d2540c19d192c091860c32bf4b387e0f"},
      {43125, "00", "42"},
      {777, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Data);
    std::string bytes = BytesOfHex(c.Data);
    ScrambleBytes(bytes, c.Seed);
    EXPECT_EQ(HexOf(bytes), c.Scrambled);
    UnscrambleBytes(bytes, c.Seed);
    EXPECT_EQ(HexOf(bytes), c.Data);
  }
  // The text form must agree with the byte form: these are the bytes of the second case above,
  // with the same seed -1.
  EXPECT_EQ(HexOf(ScrambleText("Zentavel", -1)), "398522f74e73e39b");
}

// RtlRandom() is the generator shared with the rest of the program, so scrambling must not disturb
// its sequence. Five draws after seeding with 2024 are taken twice, the second time with a
// scramble and an unscramble in between, and must be equal.
TEST(Scrambler, LeavesTheCallersGeneratorAsItWas) {
  auto draws = [] {
    std::vector<std::uint32_t> seen;
    for (int i = 0; i < 5; ++i) seen.push_back(RtlRandom().Next(1000));
    return seen;
  };
  RtlRandom().Seed = 2024;
  const std::vector<std::uint32_t> expected = draws();
  RtlRandom().Seed = 2024;
  std::string bytes = "some bytes to scramble";
  ScrambleBytes(bytes, 99);
  UnscrambleBytes(bytes, 99);
  EXPECT_EQ(draws(), expected);
}

// A stored value is a four-byte little-endian check word followed by the scrambled data, so it is
// four bytes longer than the data. The check word is the key XORed with the scrambled data taken
// as words, the last one padded with zeros. For "A" under 12345 (0x3039) the scrambled byte is
// 0x23, and 0x3039 ^ 0x23 = 0x301a, stored as 1a 30 00 00.
TEST(CipherValue, StoredBytesMatchTheReference) {
  struct {
    const char* Name;
    std::int32_t Key;
    std::string Data;
    const char* Stored;
  } cases[] = {
      {"no data: the check word is the key", 12345, "", "39300000"},
      {"one byte", 12345, "A", "1a30000023"},
      {"one whole word", 12345, "ABCD", "dfad5926e69d5926"},
      {"five bytes: two padded words", 12345, "ABCDE", "383b0d66260b0d6627"},
      {"negative key", -2, BytesOfHex("000102030405060708"), "06b3ea757acc559265804018e7"},
      {"Windows-1251 text", 43125, "\xCF\xE0\xF0\xEE\xEB\xFC", "99634cd6d5754cd639be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string stored = PackCipherValue(c.Data, c.Key);
    EXPECT_EQ(HexOf(stored), c.Stored);
    EXPECT_EQ(UnpackCipherValue(stored, c.Key), c.Data);
  }
}

TEST(CipherValue, AnyChangedByteOrAnotherKeyReadsAsMissing) {
  // Thirteen bytes: the check word, two whole data words and a last word of one byte, so the loop
  // damages the check word, full words and the padded one.
  const std::string stored = PackCipherValue(BytesOfHex("000102030405060708"), -2);
  for (std::size_t i = 0; i < stored.size(); ++i)
    for (int bit : {0x01, 0x80}) {
      // One flipped bit, whether in the check word or in the data, leaves the XOR of all words
      // different from the key, so unpacking gives no value.
      std::string damaged = stored;
      damaged[i] = static_cast<char>(damaged[i] ^ bit);
      EXPECT_FALSE(UnpackCipherValue(damaged, -2)) << "byte " << i << " bit " << bit;
    }
  EXPECT_FALSE(UnpackCipherValue(stored, -3));
  // Three bytes cannot hold a check word. An empty string is missing too, whereas packed empty
  // data is four bytes long and unpacks to an empty value.
  EXPECT_FALSE(UnpackCipherValue(stored.substr(0, 3), -2));
  EXPECT_FALSE(UnpackCipherValue("", -2));
}

TEST(CheckCode, MatchesTheReference) {
  // The two alphabets pair up by position, so 0 goes with 3, a with d and А with В, while the
  // blank stays itself. They must be equally long, or the call throws as checked below.
  constexpr std::string_view accepted = " 0123abcdАБВ", replacement = " 3210dcbaВБА";
  struct {
    std::int32_t Key;
    const char* Text;
    std::uint32_t Code;
  } cases[] = {
      {777, "", 0},
      {777, "abc", 247012},
      {777, "  ab  cd ", 129},
      {777, "ab cd", 129},
      {54321, "АБВ 12", 34163},
      {54321, "a?b", 16118830},         // a character outside the alphabet is a blank
      {54321, "abcdabcda", 719479558},  // the short last chunk keeps the bytes after it
      {-5, "dcba3210 АБВ", 1617280835},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(TextCheckCode(c.Text, c.Key, accepted, replacement), c.Code);
  }
  EXPECT_THROW(TextCheckCode("x", 1, "ab", "a"), std::invalid_argument);
}

// Uses the default alphabets. Runs of blanks count as one and those at the ends as none, but a
// single blank between words does matter: joining the first two words changes the code. So does a
// key that differs by one.
TEST(CheckCode, BlanksAroundAndDoubledDoNotCount) {
  const std::uint32_t code = TextCheckCode("Зимний кубок 2024", 34596);
  EXPECT_EQ(TextCheckCode("  Зимний   кубок 2024 ", 34596), code);
  EXPECT_EQ(TextCheckCode("Зимний\tкубок!2024", 34596), code);  // unlisted characters are blanks
  EXPECT_NE(TextCheckCode("Зимнийкубок 2024", 34596), code);
  EXPECT_NE(TextCheckCode("Зимний кубок 2024", 34597), code);
  EXPECT_EQ(TextCheckCode("", 34596), 0u);
}

class CipherRegistry : public testing::Test {
 protected:
  // The folder name holds the process id and the test name, so test processes running side by side
  // do not share files. Leftovers under the same name are removed before the store is opened.
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("zen-cipher-" + std::to_string(::getpid()) + "-" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    File = Folder / "registry.reg";
    Reg = std::make_unique<tCipherReg>(12345, std::make_unique<tRegistry>(File));
    // Runs what earlier tests may have left queued for the main thread before the hook is set, so
    // that no foreign message lands in Shown.
    MainDispatcher().ProcessPending();
    UiHooks().MessageBox = [this](const std::string& text, int) {
      Shown.push_back(text);
      // Stays false once a single box has come up on another thread, so one check at the end of a
      // test covers all of them.
      ShownOnMain = ShownOnMain && MainDispatcher().IsMainThread();
      return 0;
    };
  }
  // The hook captures this and must go before the fixture does. Reg is released before the folder,
  // so that the store is no longer in use when its files are deleted.
  void TearDown() override {
    UiHooks().MessageBox = nullptr;
    Reg.reset();
    fs::remove_all(Folder);
  }

  // Reads the raw stored bytes as hex straight from the store, past the unpacking of tCipherReg.
  // ProgramKey is expected to end with a backslash, since the subkey is appended as it is. The
  // word for a missing value can never equal a hex string.
  std::string Stored(std::string_view subkey, std::string_view name) {
    auto value = Reg->Store().ReadValue(std::string(tCipherReg::ProgramKey) + std::string(subkey), name);
    return value ? HexOf(value->Data) : "<missing>";
  }

  fs::path Folder, File;
  std::unique_ptr<tCipherReg> Reg;
  std::vector<std::string> Shown;
  bool ShownOnMain = true;
};

TEST_F(CipherRegistry, RoundTripsOfTextsAndScrambledValues) {
  ASSERT_TRUE(Reg->WriteText("Users\\User1", "Real Name", "Иван Петрович"));
  EXPECT_EQ(Reg->ReadText("Users\\User1", "Real Name", "?"), "Иван Петрович");
  // The string_view gives the length 5, without the literal's closing zero. The stored bytes are
  // then those of the five-byte case of the packing test, as the key is the same.
  ASSERT_TRUE(Reg->WriteCipherData("Users\\User1\\Rules", "Conv0", std::string_view("ABCDE")));
  EXPECT_EQ(Stored("Users\\User1\\Rules", "Conv0"), "383b0d66260b0d6627");
  std::uint8_t buffer[5] = {};
  EXPECT_EQ(Reg->ReadCipherData("Users\\User1\\Rules", "Conv0", buffer), 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 5), "ABCDE");
  const std::uint8_t record[3] = {0, 0xFF, 7};
  ASSERT_TRUE(Reg->WriteCipherData("Users\\User1", "Record", record));
  // The length is given because the data begins with a zero byte, which would otherwise end the
  // string at once. Binary reads must keep such bytes.
  EXPECT_EQ(Reg->ReadCipherBytes("Users\\User1", "Record"), std::string("\x00\xFF\x07", 3));
  ASSERT_TRUE(Reg->WriteCipherText("Users\\User1", "Password", "Пароль"));
  // Cipher text is kept in Windows-1251, one byte a letter: six bytes here, where the UTF-8 text
  // has twelve. Reading converts it back.
  EXPECT_EQ(UnpackCipherValue(BytesOfHex(Stored("Users\\User1", "Password")), 12345),
            "\xCF\xE0\xF0\xEE\xEB\xFC");
  EXPECT_EQ(Reg->ReadCipherText("Users\\User1", "Password"), "Пароль");
  const std::string pool(5000, 'p');  // far past any buffer a reader might assume
  ASSERT_TRUE(Reg->WriteCipherText("Users\\User1\\Stat", "Pool", pool));
  EXPECT_EQ(Reg->ReadCipherText("Users\\User1\\Stat", "Pool"), pool);
  ASSERT_TRUE(Reg->WriteCipherData("Users\\User1", "Cut", std::string_view("ab\0cd", 5)));
  EXPECT_EQ(Reg->ReadCipherText("Users\\User1", "Cut"), "ab");  // up to the first zero byte
  EXPECT_EQ(Reg->CurrentPath(), "");                            // every operation closed its key
}

// A value with no data is still a value: ReadCipherData gives 0 for it and -1 for a missing one.
// ReadCipherText gives an empty string for both, so a caller that must tell them apart needs the
// other reader.
TEST_F(CipherRegistry, ZeroDataBytesAreStoredAsTheCheckWordAlone) {
  ASSERT_TRUE(Reg->WriteCipherData("", "Empty", std::string_view()));
  EXPECT_EQ(Stored("", "Empty"), "39300000");
  std::uint8_t buffer[4] = {9, 9, 9, 9};
  EXPECT_EQ(Reg->ReadCipherData("", "Empty", buffer), 0);
  EXPECT_EQ(Reg->ReadCipherText("", "Empty"), "");
}

TEST_F(CipherRegistry, DamagedOrForeignValuesReadAsMissing) {
  ASSERT_TRUE(Reg->WriteCipherData("", "State", std::string_view("ABCDE")));
  std::string stored = BytesOfHex(Stored("", "State"));
  // Offset 6 lies past the four check bytes, in the third byte of the scrambled data.
  stored[6] = static_cast<char>(stored[6] ^ 0x10);
  Reg->Store().WriteBinary(tCipherReg::ProgramKey, "State", stored);
  Reg->Store().WriteBinary(tCipherReg::ProgramKey, "Short", "\x39\x30\x00");
  // A well-formed value packed under another key: its check word does not match 12345, so it
  // counts as missing just as a damaged one does.
  Reg->Store().WriteBinary(tCipherReg::ProgramKey, "Foreign", PackCipherValue("ABCDE", 54321));
  for (const char* name : {"State", "Short", "Foreign", "Missing"}) {
    SCOPED_TRACE(name);
    std::uint8_t buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(Reg->ReadCipherData("", name, buffer), -1);
    EXPECT_EQ(buffer[0], 1);  // left as it was
    EXPECT_FALSE(Reg->ReadCipherBytes("", name));
    EXPECT_EQ(Reg->ReadCipherText("", name), "");
  }
  std::uint8_t buffer[8];
  EXPECT_EQ(Reg->ReadCipherData("Nowhere", "State", buffer), -1);
}

// Damage reads as missing, but a value of the wrong type or too long for the buffer throws. The
// limit applies to the unpacked data: the value takes nine bytes in the store, yet a buffer of
// five is enough and one of four is not.
TEST_F(CipherRegistry, ALongerOrNonBinaryValueRaises) {
  ASSERT_TRUE(Reg->WriteCipherData("Users\\User1", "Conv0", std::string_view("ABCDE")));
  ASSERT_TRUE(Reg->WriteText("Users\\User1", "Real Name", "Иван"));
  std::uint8_t small[4];
  try {
    Reg->ReadCipherData("Users\\User1", "Conv0", small);
    ADD_FAILURE() << "no error raised";
  } catch (const tMessageError& e) {
    EXPECT_STREQ(e.what(),
                 "Registry read error: \\SOFTWARE\\Zentavel\\Users\\User1\\Conv0 (longer than 4 bytes)");
  }
  EXPECT_THROW(Reg->ReadCipherData("Users\\User1", "Real Name", small), tMessageError);
  EXPECT_THROW(Reg->ReadCipherText("Users\\User1", "Real Name"), tMessageError);
  EXPECT_THROW(Reg->ReadText("Users\\User1", "Conv0", ""), tMessageError);
  EXPECT_EQ(Reg->CurrentPath(), "");  // closed also when raising
  std::uint8_t exact[5];
  EXPECT_EQ(Reg->ReadCipherData("Users\\User1", "Conv0", exact), 5);
}

TEST_F(CipherRegistry, ReadingAMissingKeyGivesTheDefaultAndCreatesNothing) {
  EXPECT_EQ(Reg->ReadText("Users\\Nobody", "Real Name", "по умолчанию"), "по умолчанию");
  EXPECT_FALSE(Reg->HasKey("Users\\Nobody"));
  EXPECT_FALSE(Reg->HasKey(""));  // not even the program key
  // Reading must not create keys on its way: a dirty store would mean that a mere look at a
  // missing player led to a write.
  EXPECT_FALSE(Reg->Store().IsDirty());
  std::vector<std::string> list{"stale"};
  // The list is emptied even when the key is missing and the call gives false, so old names do not
  // stay in it.
  EXPECT_FALSE(Reg->ReadKeyNames("Users", list));
  EXPECT_TRUE(list.empty());
}

TEST_F(CipherRegistry, NameListsExistenceAndRemovals) {
  for (const char* user : {"User2", "User10", "User1"})
    ASSERT_TRUE(Reg->WriteText(std::string("Users\\") + user, "Real Name", user));
  for (const char* name : {"Last User", "Language", "Font1"}) ASSERT_TRUE(Reg->WriteText("", name, "x"));
  std::vector<std::string> list;
  ASSERT_TRUE(Reg->ReadKeyNames("Users", list));
  // Key names come sorted as text, so User10 stands before User2, although they were written in
  // another order. Value names, below, keep the order in which they were written.
  EXPECT_EQ(list, (std::vector<std::string>{"User1", "User10", "User2"}));
  ASSERT_TRUE(Reg->ReadValueNames("", list));
  EXPECT_EQ(list, (std::vector<std::string>{"Last User", "Language", "Font1"}));
  // Keys and values are found whatever the case of their letters.
  EXPECT_TRUE(Reg->HasKey("users\\user10"));
  EXPECT_TRUE(Reg->HasValue("", "LANGUAGE"));
  EXPECT_TRUE(Reg->RemoveValue("", "Language"));
  EXPECT_FALSE(Reg->RemoveValue("", "Language"));
  EXPECT_FALSE(Reg->RemoveValue("Nowhere", "Language"));
  EXPECT_FALSE(Reg->HasValue("", "Language"));
  // Gives the key a subtree first: RemoveKey must take a key together with everything below it.
  ASSERT_TRUE(Reg->WriteText("Users\\User10\\Tournaments\\Cup", "Options", "1"));
  EXPECT_TRUE(Reg->RemoveKey("Users\\User10"));
  EXPECT_FALSE(Reg->HasKey("Users\\User10"));
  EXPECT_FALSE(Reg->RemoveKey("Users\\User10"));
  ASSERT_TRUE(Reg->ReadKeyNames("Users", list));
  EXPECT_EQ(list, (std::vector<std::string>{"User1", "User2"}));
}

TEST_F(CipherRegistry, FlushAllPutsTheChangesOnDisk) {
  ASSERT_TRUE(Reg->WriteText("http", "home", "http://zentavel.example/"));
  EXPECT_FALSE(fs::exists(File));  // lazy write
  Reg->FlushAll();
  EXPECT_TRUE(Reg->LazyWrite);
  EXPECT_FALSE(Reg->Store().IsDirty());
  // A second tRegistry reads the file afresh, so this shows what is on disk and not what Reg holds
  // in memory.
  EXPECT_EQ(tRegistry(File).ReadString("SOFTWARE\\Zentavel\\http", "home"), "http://zentavel.example/");
}

// Off the main thread each operation is refused: it returns its default or failure result, leaves
// the store alone, and queues a box for the main thread.
TEST_F(CipherRegistry, RegistryError2OffTheMainThread) {
  ASSERT_TRUE(Reg->WriteText("Users\\User1", "Real Name", "Иван"));
  // Clears the dirty mark left by the write above, so that a clean store after the worker proves
  // that its write and removal changed nothing.
  Reg->FlushAll();
  // Each variable starts with a value other than the one expected, so a call that left it unset
  // would be noticed.
  std::string text = "unset", text2 = "unset";
  bool written = true, found = true, removed = true;
  int length = 0;
  std::thread worker([&] {
    text = Reg->ReadText("Users\\User1", "Real Name", "default");
    written = Reg->WriteText("Users\\User1", "Real Name", "Пётр");
    std::uint8_t buffer[8];
    length = Reg->ReadCipherData("Users", "Conv0", buffer);
    found = Reg->HasKey("Users");
    removed = Reg->RemoveKey("Users\\User1");
    text2 = Reg->ReadCipherText("", "Pool");
  });
  worker.join();
  EXPECT_EQ(text, "default");
  EXPECT_FALSE(written);
  EXPECT_EQ(length, -1);
  EXPECT_FALSE(found);
  EXPECT_FALSE(removed);
  EXPECT_EQ(text2, "");
  EXPECT_FALSE(Reg->Store().IsDirty());
  EXPECT_TRUE(Shown.empty());  // boxes are the main thread's: shown when it gets to them
  MainDispatcher().ProcessPending();
  // One box for each of the worker's six calls, in the order of the calls. HasKey, the fourth,
  // names the program key and not the key it was asked about; RemoveKey names the full path.
  EXPECT_EQ(Shown, (std::vector<std::string>{
                       "Registry error 2\r\n\\SOFTWARE\\Zentavel\\Users\\User1",
                       "Registry error 2\r\n\\SOFTWARE\\Zentavel\\Users\\User1",
                       "Registry error 2\r\n\\SOFTWARE\\Zentavel\\Users",
                       "Registry error 2\r\n\\SOFTWARE\\Zentavel\\",
                       "Registry error 2\r\n\\SOFTWARE\\Zentavel\\Users\\User1",
                       "Registry error 2\r\n\\SOFTWARE\\Zentavel\\",
                   }));
  EXPECT_TRUE(ShownOnMain);
  EXPECT_EQ(Reg->ReadText("Users\\User1", "Real Name", "default"), "Иван");
}

TEST_F(CipherRegistry, RegistryError1WhenAKeyWasLeftOpen) {
  // Leaves a path open on purpose. The next operation finds it, reports the open path and then the
  // wanted one, closes the first and carries on; the read after that finds nothing open and adds
  // no second box.
  ASSERT_TRUE(Reg->OpenPath("\\SOFTWARE\\Zentavel\\Users", true));
  EXPECT_TRUE(Reg->WriteText("http", "home", "x"));  // repaired by closing, and the write goes on
  EXPECT_EQ(Shown, std::vector<std::string>{
                       "Registry error 1\r\n\\SOFTWARE\\Zentavel\\Users\r\n\\SOFTWARE\\Zentavel\\http"});
  EXPECT_EQ(Reg->ReadText("http", "home", ""), "x");
  EXPECT_EQ(Shown.size(), 1u);
}

// The Windows NT key wins over the older Windows key, and the system's own name serves when
// neither has a value. The sources are added from the weakest to the strongest, so each step must
// override the one before.
TEST_F(CipherRegistry, RegisteredOwnerFromTheWindowsKeysElseTheSystem) {
  EXPECT_EQ(Reg->GetRegisteredOwner(), SystemOwnerName());
  Reg->Store().WriteString("SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "RegisteredOwner", "Старый");
  EXPECT_EQ(Reg->GetRegisteredOwner(), "Старый");
  Reg->Store().WriteString("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "RegisteredOwner", "Новый");
  EXPECT_EQ(Reg->GetRegisteredOwner(), "Новый");
}

TEST_F(CipherRegistry, ADamagedStoreIsToldInTheProgramsWords) {
  Reg.reset();
  // The stream is a temporary and closes at the end of the statement, so the text is in the file
  // before the new store opens it.
  std::ofstream(File) << "not a registry file";
  Reg = std::make_unique<tCipherReg>(12345, std::make_unique<tRegistry>(File));
  std::vector<std::string> texts = Reg->TakeProblemTexts();
  ASSERT_EQ(texts.size(), 1u);
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(Folder))
    if (entry.path().extension() != ".lock") aside.push_back(entry.path());
  // The damaged file has been moved to a new name and nothing has been written in its place yet,
  // so apart from the lock file it is alone in the folder.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(texts[0], "Файл реестра " + File.string() + " повреждён.\r\n" + "Он сохранён под именем " +
                          aside[0].string() + ", настройки начаты заново.");
  // Taking the texts empties the list, so each problem is told once.
  EXPECT_TRUE(Reg->TakeProblemTexts().empty());
}

TEST_F(CipherRegistry, WhatADamagedStoreLostIsNamedAndShown) {
  Reg.reset();
  // The Language line lacks its closing quote, the User1 key line its bracket, and the Password
  // line its opening quote; the dword value Count is expected among the losses too. The intact
  // lines around them must still be read.
  const std::string damaged =
      "REGEDIT4\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n"
      "\"Last User\"=\"Анна\"\n"
      "\"Language\"=\"Русский\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User1\n"
      "\"Real Name\"=\"Анна\"\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User2]\n"
      "\"Real Name\"=\"Борис\"\n"
      "Password\"=hex:01\n"
      "\"Count\"=dword:00000001\n";
  std::ofstream(File) << damaged;
  Reg = std::make_unique<tCipherReg>(12345, std::make_unique<tRegistry>(File));
  EXPECT_EQ(Reg->ReadText("", "Last User", ""), "Анна");
  EXPECT_EQ(Reg->ReadText("Users\\User2", "Real Name", ""), "Борис");
  Reg->TellProblems();
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(Folder))
    if (entry.path().string().find(".damaged-") != std::string::npos) aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  // By the player and the kind of value, the player's name also from the lines of a key that is lost.
  EXPECT_EQ(Shown, std::vector<std::string>{"Файл реестра " + File.string() + " повреждён.\r\n" +
                                            "Он сохранён под именем " + aside[0].string() +
                                            ".\r\nПрочитано всё, кроме:\r\n"
                                            "значение «Language» программы\r\n"
                                            "все записи игрока Анна (имя)\r\n"
                                            "пароль, значение «Count» игрока Борис"});
  EXPECT_TRUE(Reg->TakeProblemTexts().empty());
}

// A key line lost between two accounts: the values of both read as one key's, each told by the name
// that its own lines hold, and the card that follows by the last of them.
TEST_F(CipherRegistry, ALostKeyLineTellsEachPlayerWhoseLinesFollowedIt) {
  Reg.reset();
  // User1 seems to hold a name and a password twice: the key line that stood before the second
  // pair is gone. The last line marks the store as complete, so the file does not look cut short.
  std::ofstream(File)
      << "REGEDIT4\n; a whole store ends with the line \"; end of the store\"\n\n"
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel]\n\"Zentavel\"=\"/opt/zentavel/\"\n\n"
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User1]\n"
         "\"Real Name\"=\"Анна\"\n\"Password\"=hex:01\n\n"
         "\"Real Name\"=\"Борис\"\n\"Password\"=hex:02\n\n"
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel\\Users\\User2\\Reg_Info]\n\"Name0\"=\"Борисов\"\n\n"
         "; end of the store\n";
  Reg = std::make_unique<tCipherReg>(12345, std::make_unique<tRegistry>(File));
  const std::vector<std::string> told = Reg->TakeProblemTexts();
  ASSERT_EQ(told.size(), 1u);
  // Only the end is compared, since the text before it holds file names that differ from run to
  // run. The card is listed under the second player, whose name was the last one read before the
  // card's key.
  EXPECT_TRUE(
      told[0].ends_with("Прочитано всё, кроме:\r\n"
                        "все записи игрока Анна (имя, пароль)\r\n"
                        "все записи игрока Борис (имя, пароль, личная карточка)"))
      << told[0];
  EXPECT_FALSE(Reg->HasKey("Users"));  // no account is left without its name
  EXPECT_EQ(Reg->ReadText("", "Zentavel", ""), "/opt/zentavel/");
}

TEST_F(CipherRegistry, ChangesThatCannotBeWrittenAtTheEndAreToldLostThoughToldBefore) {
  const fs::path lock = Folder / "registry.reg.lock";
  // A folder under the lock file's name makes opening the lock fail on every attempt, without any
  // change of access rights.
  fs::create_directory(lock);  // no lock can be had
  ASSERT_TRUE(Reg->WriteText("", "Last User", "Анна"));
  const std::string head = "Не удалось записать файл реестра " + File.string() + " (файл блокировки " +
                           lock.string() + " не открывается: это папка, а не файл).\r\n";
  Reg->FlushAll();
  Reg->TellProblems();
  Reg->FlushAll();  // the same failure, not told again
  Reg->TellProblems();
  Reg->FlushAll();
  // The argument marks the last chance to write. The same failure is then told once more, with an
  // ending that says the changes are lost instead of promising another attempt.
  Reg->TellProblems(true);
  EXPECT_EQ(Shown,
            (std::vector<std::string>{head + "Изменения будут записаны при следующей попытке.",
                                      head + "Последние изменения, в том числе отложенная пуля, потеряны."}));
  EXPECT_TRUE(Reg->Store().IsDirty());
  // Drops the changes that could not be saved, so that none are pending when TearDown releases
  // Reg.
  Reg->Store().DiscardChanges();
}

// A store that cannot be read or written is told in the interface's language, the reasons that the
// store, its lock and the file layer give among it: each message wholly Russian, or wholly English.
TEST_F(CipherRegistry, AFailedReadOrWriteIsToldInOneLanguage) {
  const fs::path lock = Folder / "registry.reg.lock";
  const std::string retried = "Изменения будут записаны при следующей попытке.";
  const std::string again = "The changes will be written at the next attempt.";
  struct {
    const char* name;
    std::function<void()> spoil, mend;
    std::vector<std::string> russian, english;
  } cases[] = {
      {"no lock can be had",
       [&] { fs::create_directory(lock); },
       [&] { fs::remove(lock); },
       {"Не удалось записать файл реестра " + File.string() + " (файл блокировки " + lock.string() +
        " не открывается: это папка, а не файл).\r\n" + retried},
       {"Cannot write the registry file " + File.string() + " (the lock file " + lock.string() +
        " cannot be opened: a folder, not a file).\r\n" + again}},
      {"a folder in the store's place",
       [&] { fs::create_directory(File); },
       [&] { fs::remove(File); },
       {"Не удалось прочитать файл реестра " + File.string() +
            " (это папка, а не файл).\r\nОн оставлен как есть и не будет перезаписан.",
        "Не удалось записать файл реестра " + File.string() +
            " (файл не читается, поэтому он не заменён).\r\n" + retried},
       {"Cannot read the registry file " + File.string() +
            " (a folder, not a file).\r\nIt is left as it is and will not be overwritten.",
        "Cannot write the registry file " + File.string() +
            " (the file cannot be read, so it is not replaced).\r\n" + again}},
      {"no room for the file",
       [] {
         // By default this signal ends the process, so it must be ignored before the limit is set.
         std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG
         // Only the soft limit is lowered, to 10 bytes. The hard limit stays unlimited, so the
         // process may raise the soft one again afterwards.
         const rlimit tiny{10, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &tiny);
       },
       [] {
         const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &none);
         // The default action comes back only after the limit is lifted; the other way round, a
         // write in between could end the test run.
         std::signal(SIGXFSZ, SIG_DFL);
       },
       {"Не удалось записать файл реестра " + File.string() +
        " (файл не удалось записать: файл слишком велик).\r\n" + retried},
       {"Cannot write the registry file " + File.string() +
        " (the file could not be written: the file is too large).\r\n" + again}},
  };
  const std::optional<std::string_view> englishWords = ProgramResources().Find("DIC", "ENGLISH");
  ASSERT_TRUE(englishWords);
  const std::string before = Dictionary().GetName();
  for (const auto& c : cases)
    for (bool english : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (english ? ", in English" : ", in Russian"));
      if (english) {
        Dictionary().SetName("English");
        // The dictionary resource is in Windows-1251, while the program's texts are UTF-8.
        Dictionary().LoadText(Cp1251ToUtf8(*englishWords));
      }
      c.spoil();
      Reg = std::make_unique<tCipherReg>(12345, std::make_unique<tRegistry>(File));
      EXPECT_TRUE(Reg->WriteText("", "Last User", "Анна"));  // no fatal failure before the mend
      Reg->FlushAll();
      const std::vector<std::string> told = Reg->TakeProblemTexts();
      // Mended before any comparison, so that a mismatch cannot leave the size limit or a stray
      // folder behind for later rounds.
      c.mend();
      Reg->Store().DiscardChanges();
      // Puts the language back before the next case begins with Russian again; the texts in told
      // were already made in the language under test.
      Dictionary().SetName(before);
      EXPECT_EQ(told, english ? c.english : c.russian);
      // Beside the file names, nothing of the other language.
      for (std::string text : told) {
        // The lock goes first because the store's path is the beginning of the lock's path.
        // Erasing the store's path first would leave ".lock" in the text, and its Latin letters
        // would fail the Russian case.
        for (const fs::path& name : {lock, File})
          for (std::size_t at; (at = text.find(name.string())) != std::string::npos;)
            text.erase(at, name.string().size());
        const bool latin = std::any_of(text.begin(), text.end(),
                                       [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); });
        // In UTF-8 the Russian letters begin with the byte D0 or D1, so finding either one means
        // Cyrillic text.
        const bool cyrillic = text.find_first_of("\xD0\xD1") != std::string::npos;
        EXPECT_EQ(latin, english) << text;
        EXPECT_EQ(cyrillic, !english) << text;
      }
    }
}

}  // namespace
