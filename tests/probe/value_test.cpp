/*
 * Checks the bytes, printed as hex, that the value command produces for integers, strings and
 * extended floats. Each output starts with a type byte, followed by the data in little-endian
 * order, and malformed or out-of-range input must fail without printing any.
 */
#include <gtest/gtest.h>

#include "runner.h"

namespace {

struct tValueCase {
  std::vector<std::string> Args;
  std::string Out;
};

class ProbeValue : public testing::TestWithParam<tValueCase> {};

TEST_P(ProbeValue, PrintsTheStreamEncoding) {
  tProbeResult r = RunProbe(GetParam().Args);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, GetParam().Out);
}

// Integers take the smallest size that holds them: -128 fits one byte, 128 needs two, -32769 four.
// ASCII text has a one-byte length; Пас goes out as 6 bytes of UTF-8 under another type with a
// four-byte length. The mantissa of 0.1 ends in d000, because the value is rounded to a double
// before it is widened.
INSTANTIATE_TEST_SUITE_P(Cases, ProbeValue,
                         testing::Values(tValueCase{{"value", "int", "-128"}, "0280\n"},
                                         tValueCase{{"value", "int", "128"}, "038000\n"},
                                         tValueCase{{"value", "int", "-32769"}, "04ff7fffff\n"},
                                         tValueCase{{"value", "str", "DVQ6"}, "060444565136\n"},
                                         tValueCase{{"value", "str", ""}, "0600\n"},
                                         tValueCase{{"value", "str", "Пас"}, "1406000000d09fd0b0d181\n"},
                                         tValueCase{{"value", "ext", "1"}, "050000000000000080ff3f\n"},
                                         tValueCase{{"value", "ext", "-0"}, "0500000000000000000080\n"},
                                         tValueCase{{"value", "ext", "0.1"}, "0500d0ccccccccccccfb3f\n"},
                                         tValueCase{{"value", "ext", "1e-310"}, "0500005831875b4493f93b\n"},
                                         tValueCase{{"value", "ext", "-inf"}, "050000000000000080ffff\n"}));

TEST(ProbeValueErrors, BadInputIsRefused) {
  // 2147483648 is one past the largest 32-bit integer, and 1e400 is beyond a double though an
  // extended could hold it.
  const std::vector<std::vector<std::string>> cases = {
      {"value", "int", "2147483648"}, {"value", "int", "7x"}, {"value", "ext", "1e400"},
      {"value", "chr", "a"},          {"value", "int"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.back());
    tProbeResult r = RunProbe(args);
    EXPECT_EQ(r.Status, 1);
    EXPECT_FALSE(r.Err.empty());
    EXPECT_TRUE(r.Out.empty());
  }
}

}  // namespace
