/*
 * Checks the comma-text and line-splitting helpers and the name lookup of tStringList against
 * literal results. The parameterised cases run both ways, lines to text and back. The plain tests
 * then split text that joining does not write, such as fields separated by blanks.
 */
#include "platform/pStrings.h"

#include <gtest/gtest.h>

namespace {

struct tCommaCase {
  std::vector<std::string> Lines;
  std::string Text;
};

class CommaText : public testing::TestWithParam<tCommaCase> {};

TEST_P(CommaText, JoinsAndSplitsBack) {
  EXPECT_EQ(JoinCommaText(GetParam().Lines), GetParam().Text);
  EXPECT_EQ(SplitCommaText(GetParam().Text), GetParam().Lines);
}

// A blank, comma or quote in a line gets it quoted, with inner quotes doubled; Cyrillic letters
// alone do not. An empty first line becomes a quoted pair.
INSTANTIATE_TEST_SUITE_P(Cases, CommaText,
                         testing::Values(tCommaCase{{}, ""},
                                         tCommaCase{{"GameLimit=20", "JumpBid=1"}, "GameLimit=20,JumpBid=1"},
                                         tCommaCase{{"S получил", "игра"}, "\"S получил\",игра"},
                                         tCommaCase{{"a,b", "say \"hi\""}, "\"a,b\",\"say \"\"hi\"\"\""},
                                         tCommaCase{{"", "x"}, "\"\",x"}));

TEST(CommaText, BlanksSeparateAndEmptyFieldsCount) {
  EXPECT_EQ(SplitCommaText("a b"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(SplitCommaText(" a , b "), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(SplitCommaText("a,,b"), (std::vector<std::string>{"a", "", "b"}));
  // A trailing comma opens one more field, so this gives two.
  EXPECT_EQ(SplitCommaText("a,"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(SplitCommaText("\"unterminated"), (std::vector<std::string>{"unterminated"}));
}

TEST(SplitLines, CrLfLfAndALoneCrEachEndALine) {
  using tLines = std::vector<std::string_view>;
  struct {
    const char* Text;
    // A line end closes a line but starts none: "a\n" gives one line.
    tLines Lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n", {"a"}},
      {"a\r", {"a"}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two ends
      {"\r\n\r\n", {"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.Text), c.Lines) << c.Text;
}

TEST(StringList, NamesAndValues) {
  tStringList list;
  list.SetCommaText("one=1,Two=2,three");
  // Names match regardless of case; the index counts from zero.
  EXPECT_EQ(list.IndexOfName("TWO"), 1);
  EXPECT_EQ(list.IndexOfName("three"), -1);  // a line without "=" has no name
  EXPECT_EQ(LineValue(list.Lines[1]), "2");
  EXPECT_EQ(LineName("a=b=c"), "a");
  EXPECT_EQ(LineValue("a=b=c"), "b=c");
}

}  // namespace
