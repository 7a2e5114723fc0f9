#include "platform/pFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(ReadFileBytes, TheWholeFileOrNothingWithTheReason) {
  const auto folder = std::filesystem::temp_directory_path() / ("zen-files-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "bytes";
  const std::string bytes("a\0\xFF\r\n", 5);
  std::ofstream(file, std::ios::binary) << bytes;
  std::string failure;
  EXPECT_EQ(ReadFileBytes(file, &failure), bytes);
  EXPECT_EQ(ReadFileBytes(folder, &failure), std::nullopt);
  EXPECT_EQ(failure, "a folder, not a file");
  EXPECT_EQ(ReadFileBytes(folder / "missing", &failure), std::nullopt);
  EXPECT_EQ(failure, "No such file or directory");
  EXPECT_EQ(ReadFileBytes(file / "below a file"), std::nullopt);
  std::filesystem::remove_all(folder);
}

}  // namespace
