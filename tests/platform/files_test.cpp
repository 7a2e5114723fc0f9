#include "platform/pFiles.h"

#include <fcntl.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/pRegistry.h"
#include "support/umask.h"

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

// A file system that keeps no modes (FAT, some network folders) refuses every change of one.
int RefusedModeChange(int, unsigned) {
  errno = EPERM;
  return -1;
}

class tModesRefused {
 public:
  tModesRefused() : Saved(SetModeChange(RefusedModeChange)) {}
  ~tModesRefused() { SetModeChange(Saved); }
  tModesRefused(const tModesRefused&) = delete;
  tModesRefused& operator=(const tModesRefused&) = delete;

 private:
  tModeChange Saved;
};

// Where no mode can be set, every write still succeeds: a new file has its owner-only rights from
// its open, and a replaced one at most the rights it had (the umask may narrow them, never widen).
TEST(WriteFileAtomic, AWriteWhoseModeIsRefusedStillSucceedsWithNoWiderRights) {
  const auto folder = std::filesystem::temp_directory_path() / ("zen-nomodes-" + std::to_string(::getpid()));
  struct {
    const char* name;
    mode_t umask;
    mode_t before;  // 0: no file yet
    bool ownerOnly;
    unsigned newMode;
    mode_t after;
  } cases[] = {
      {"the store, new", 0, 0, true, 0644, 0600},
      {"the store, once readable by all", 0, 0644, true, 0644, 0600},
      {"a new read-only log", 0, 0, true, 0400, 0400},
      {"a log planted writable by all", 0, 0666, true, 0400, 0400},
      {"a conventions file kept read-only", 0, 0444, false, 0644, 0444},
      {"a file writable by all under umask 022", 022, 0666, false, 0644, 0644},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "file";
    if (c.before) {
      std::ofstream(file) << "old";
      ::chmod(file.c_str(), c.before);
    }
    const tUmask mask(c.umask);
    const tModesRefused refused;
    ASSERT_TRUE(WriteFileAtomic(file, "new", c.ownerOnly, c.newMode));
    EXPECT_EQ(ModeOf(file), c.after);
    EXPECT_EQ(ReadFileBytes(file), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);  // no temporary left
  }
  std::filesystem::remove_all(folder);
}

// The store on such a file system: it is made, and flushed again, the owner's alone.
TEST(WriteFileAtomic, TheStoreIsMadeAndFlushedWhereNoModeCanBeSet) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("zen-nomodes-store-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const auto file = folder / "made" / "registry.reg";
  const tUmask mask(0);
  const tModesRefused refused;
  {
    tRegistry store(file);
    ASSERT_TRUE(store.WriteString("SOFTWARE\\Zentavel", "Last User", "Анна"));
    ASSERT_TRUE(store.Flush());
    ASSERT_TRUE(store.WriteString("SOFTWARE\\Zentavel", "Last User", "Борис"));
    ASSERT_TRUE(store.Flush());
  }
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_EQ(ModeOf(file.parent_path()), 0700u);
  EXPECT_EQ(tRegistry(file).ReadString("SOFTWARE\\Zentavel", "Last User"), "Борис");
  std::filesystem::remove_all(folder);
}

// A folder made under an umask that takes the owner's own bits is still one the owner can use;
// where the mode is refused it keeps the mkdir's rights and is made all the same.
TEST(CreatePrivateFolders, MakesUsableFoldersWhateverTheUmaskAndWhereNoModeCanBeSet) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("zen-folders-mask-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  {
    const tUmask mask(0277);
    EXPECT_EQ(CreatePrivateFolders(folder / "a"), 0);
  }
  EXPECT_EQ(ModeOf(folder), 0700u);
  EXPECT_EQ(ModeOf(folder / "a"), 0700u);
  {
    const tUmask mask(0);
    const tModesRefused refused;
    EXPECT_EQ(CreatePrivateFolders(folder / "b" / "c"), 0);
  }
  EXPECT_EQ(ModeOf(folder / "b" / "c"), 0700u);
  std::filesystem::remove_all(folder);
}

// A folder for the person's files: their own and shut to others, or missing (then made private).
TEST(FolderState, TheOwnersOwnFolderShutToOthersIsTheOnlyOneUsed) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("zen-folder-state-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const tUmask mask(0);
  struct {
    const char* name;
    mode_t mode;
    tFolderState state;
  } cases[] = {
      {"private", 0700, fsPrivate},
      {"readable by all", 0755, fsPrivate},
      {"group-writable", 0770, fsOpenToOthers},
      {"writable by all", 0777, fsOpenToOthers},
      {"sticky and writable by all", 01777, fsOpenToOthers},
      {"others may only write", 0703, fsOpenToOthers},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto tried = folder / "tried";
    std::filesystem::create_directory(tried);
    ASSERT_EQ(::chmod(tried.c_str(), c.mode), 0);
    EXPECT_EQ(FolderState(tried), c.state);
    EXPECT_EQ(FolderRefusal(c.state).empty(), c.state == fsPrivate);
    std::filesystem::remove(tried);
  }
  EXPECT_EQ(FolderState(folder / "missing"), fsMissing);
  std::ofstream(folder / "plain") << "x";
  EXPECT_EQ(FolderState(folder / "plain"), fsNoFolder);
  if (::geteuid() == 0) {  // another user's folder can be made only by root
    const auto his = folder / "his";
    std::filesystem::create_directory(his);
    ::chmod(his.c_str(), 0700);
    ASSERT_EQ(::chown(his.c_str(), 65534, 65534), 0);
    EXPECT_EQ(FolderState(his), fsForeign);
    std::filesystem::create_directory_symlink(his, folder / "link");
    EXPECT_EQ(FolderState(folder / "link"), fsForeign);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
