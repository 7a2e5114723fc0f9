#include "platform/pFiles.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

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
  EXPECT_EQ(failure, "это папка, а не файл");
  EXPECT_EQ(ReadFileBytes(folder / "missing", &failure), std::nullopt);
  EXPECT_EQ(failure, "нет такого файла или папки");
  EXPECT_EQ(ReadFileBytes(file / "below a file"), std::nullopt);
  std::filesystem::remove_all(folder);
}

mode_t ModeOf(const std::filesystem::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A writer killed in the middle of its write, by the file size limit, under an umask that narrows
// nothing: the temporary file it leaves has the rights the file itself gets, never wider ones.
TEST(WriteFileAtomic, TheTemporaryFileHasItsFinalRightsFromTheStart) {
  const auto folder = std::filesystem::temp_directory_path() / ("zen-atomic-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  struct {
    const char* name;
    mode_t before;  // 0: no file yet
    bool ownerOnly;
    unsigned newMode;
    mode_t after;
  } cases[] = {
      {"the store, new", 0, true, 0644, 0600},
      {"the store, once readable by all", 0644, true, 0644, 0600},
      {"a new read-only log", 0, true, 0400, 0400},
      {"a log planted readable and writable by all", 0666, true, 0400, 0400},
      {"a conventions file", 0, false, 0644, 0644},
      {"a conventions file kept read-only", 0444, false, 0644, 0444},
  };
  const mode_t savedMask = ::umask(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = folder / "file";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (c.before) {
      std::ofstream(file) << "old";
      ::chmod(file.c_str(), c.before);
    }
    const pid_t child = ::fork();
    if (child == 0) {
      rlimit none{0, 0}, small{1000, 1000};
      ::setrlimit(RLIMIT_CORE, &none);
      ::signal(SIGXFSZ, SIG_DFL);
      ::setrlimit(RLIMIT_FSIZE, &small);
      WriteFileAtomic(file, std::string(5000, 'x'), c.ownerOnly, c.newMode);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path() != file) left.push_back(entry.path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(ModeOf(left[0]), c.ownerOnly ? c.after : c.before ? c.before : c.newMode);
    if (c.before) {
      EXPECT_EQ(ReadFileBytes(file), "old");  // the file itself untouched
    }
    // And a write that ends: the file's rights.
    ASSERT_TRUE(WriteFileAtomic(file, "new", c.ownerOnly, c.newMode));
    EXPECT_EQ(ModeOf(file), c.after);
    EXPECT_EQ(ReadFileBytes(file), "new");
  }
  ::umask(savedMask);
  std::filesystem::remove_all(folder);
}

TEST(CreatePrivateFolders, MakesTheMissingOnesTheOwnersAloneAndLeavesTheOthers) {
  const auto folder = std::filesystem::temp_directory_path() / ("zen-folders-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ::chmod(folder.c_str(), 0755);
  const mode_t savedMask = ::umask(0);
  EXPECT_EQ(CreatePrivateFolders(folder / "a" / "b"), 0);
  ::umask(savedMask);
  EXPECT_EQ(ModeOf(folder), 0755u);
  EXPECT_EQ(ModeOf(folder / "a"), 0700u);
  EXPECT_EQ(ModeOf(folder / "a" / "b"), 0700u);
  EXPECT_EQ(CreatePrivateFolders(folder / "a"), 0);
  std::ofstream(folder / "plain") << "x";
  EXPECT_EQ(CreatePrivateFolders(folder / "plain" / "c"), ENOTDIR);
  std::filesystem::remove_all(folder);
}

}  // namespace
