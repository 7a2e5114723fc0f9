/*
 * Checks conversion between UTF-8 and Windows-1251, the choice between the two for bytes of
 * unknown origin, and letter case over UTF-8 text. Strict conversion puts question marks for what
 * it cannot map, while the two detecting functions fall back to Windows-1251 for the whole text.
 */
#include "platform/pCodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, EveryAssignedByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    // It decodes to a question mark, which encodes back as 0x3F, so it could not round-trip.
    if (b == 0x98) continue;  // the one byte the code page leaves unassigned
    std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(byte)), byte) << "byte " << b;
  }
}

TEST(CodePage, KnownLetters) {
  EXPECT_EQ(Utf8ToCp1251("Аая"), "\xC0\xE0\xFF");
  EXPECT_EQ(Utf8ToCp1251("Ёё…№"), "\xA8\xB8\x85\xB9");
  EXPECT_EQ(Cp1251ToUtf8("\xCF\xE0\xF1"), "Пас");
}

TEST(CodePage, UnmappableAndMalformedBecomeQuestionMarks) {
  // One question mark stands for the whole character, not for each of its three UTF-8 bytes.
  EXPECT_EQ(Utf8ToCp1251("a\u4E2Db"), "a?b");
  EXPECT_EQ(Utf8ToCp1251("a\xC3"), "a?");  // truncated sequence
  EXPECT_EQ(Utf8ToCp1251("\x80x"), "?x");  // stray continuation byte
  EXPECT_EQ(Cp1251ToUtf8("\x98"), "?");
}

// A leading mark is dropped even when the rest fails as UTF-8. Elsewhere its bytes are ordinary
// Windows-1251 letters, and so is an incomplete mark.
TEST(CodePage, ATextFileIsWindows1251OrUtf8AfterItsMark) {
  struct {
    const char* Name;
    std::string Bytes, Text;
  } cases[] = {
      {"Windows-1251", "[\xCF\xE0\xF1]\r\n", "[Пас]\r\n"},
      {"UTF-8 after the mark", "\xEF\xBB\xBF[Пас]\r\n", "[Пас]\r\n"},
      {"the mark alone", "\xEF\xBB\xBF", ""},
      {"a marked text that is no UTF-8", "\xEF\xBB\xBF\xCF\xE0\xF1", "Пас"},
      {"an overlong sequence is no UTF-8", "\xEF\xBB\xBF\xC0\xAF", "АЇ"},
      {"the mark only at the start", "a\xEF\xBB\xBF", "aп»ї"},
      {"half a mark", "\xEF\xBBx", "п»x"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFileToUtf8(c.Bytes), c.Text) << c.Name;
}

// One bad sequence decides for the whole text: in D0 90 D0 the first pair is a valid letter, yet
// all three bytes are read as Windows-1251.
TEST(CodePage, AStoredTextIsUtf8OrElseWindows1251) {
  struct {
    const char* Name;
    std::string Bytes, Text;
  } cases[] = {
      {"UTF-8", "Анна Петровна", "Анна Петровна"},
      {"Windows-1251", "\xC0\xED\xED\xE0", "Анна"},
      {"ASCII, both", "Anna", "Anna"},
      {"a cut UTF-8 letter", "\xD0\x90\xD0", "РђР"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8OrCp1251(c.Bytes), c.Text) << c.Name;
}

TEST(CodePage, CaseFoldCoversAsciiAndCyrillic) {
  EXPECT_EQ(FoldCase("AbЁЛКА Ж"), "abёлка ж");
  EXPECT_EQ(UpperCase("пас ё z"), "ПАС Ё Z");
  EXPECT_TRUE(EqualText("ЕЛКА", "елка"));
  EXPECT_TRUE(EqualText("ёЛка", "ЁлКА"));
  EXPECT_FALSE(EqualText("Елка", "Ёлка"));  // Е and Ё are different letters
  EXPECT_FALSE(EqualText("abc", "abcd"));
}

}  // namespace
