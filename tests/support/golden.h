#pragma once
// Byte-exact comparison with golden files, which lie in a folder "golden" beside the test's source.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/pFiles.h"

// The golden file of that name beside the source file (pass __FILE__); empty, and a failure, when
// it cannot be read.
inline std::string GoldenBytes(const char* sourceFile, const char* name) {
  const auto bytes = ReadFileBytes(std::filesystem::path(sourceFile).parent_path() / "golden" / name);
  EXPECT_TRUE(bytes) << name;
  return bytes.value_or("");
}

// Equal bytes, or the first difference with some context around it.
inline testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  const std::size_t from = at < 60 ? 0 : at - 60;
  return testing::AssertionFailure() << "first difference at byte " << at << " of " << actual.size()
                                     << " (expected " << expected.size() << ")\n  actual:   ..."
                                     << actual.substr(from, 120) << "\n  expected: ..."
                                     << expected.substr(from, 120);
}
