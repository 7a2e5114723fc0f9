/*
 * Passes a template and typed values to the format command and compares the resulting text.
 */
#include <gtest/gtest.h>

#include "runner.h"

namespace {

struct tFormatCase {
  std::vector<std::string> Args;
  std::string Out;
};

class ProbeFormat : public testing::TestWithParam<tFormatCase> {};

TEST_P(ProbeFormat, PrintsTheFormattedText) {
  tProbeResult r = RunProbe(GetParam().Args);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, GetParam().Out);
}

// A bar in the template starts a new line, but one inside a value stays as it is. Values left over
// when the % signs run out follow on lines of their own. Values go in one at a time at the first %
// of the text so far: "%-%" with "%" stays "%-%", and then 7 gives "7-%".
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeFormat,
    testing::Values(tFormatCase{{"format", "Stage=%, Point=%, Wait=%", "s:Торговля", "i:3", "s:wBid"},
                                "Stage=Торговля, Point=3, Wait=wBid\n"},
                    tFormatCase{{"format", "Нет значений", "i:1", "s:два"}, "Нет значений\n1\nдва\n"},
                    tFormatCase{{"format", "a|b %", "s:x|y"}, "a\nb x|y\n"},
                    tFormatCase{{"format", "% % % %", "b:1", "b:0", "c:x", "f:1.5"},
                                "True False \"x\" 1.5\n"},
                    tFormatCase{{"format", "%-%", "s:%", "i:7"}, "7-%\n"}));

TEST(ProbeFormatErrors, BadValueIsRefused) {
  tProbeResult r = RunProbe({"format", "%", "q:1"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_FALSE(r.Err.empty());
  EXPECT_TRUE(r.Out.empty());
}

}  // namespace
