/*
 * Hands a folder to five commands that expect a file and checks that each one refuses it with its
 * own message and leaves the folder as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runner.h"

namespace {

namespace fs = std::filesystem;

// Every loader that is given a folder for its file says so in its own words and exits with 1.
TEST(ProbeLoaders, AFolderGivenAsTheFileIsRefusedInTheLoadersOwnWords) {
  const fs::path folder = fs::temp_directory_path() / ("zenprobe-folder-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string dir = folder.string();
  // Names a file that does not exist, so in the first three cases the registry is simply absent
  // and the error can come only from the folder given as an argument. The last two cases make the
  // folder itself the registry.
  const std::string missingStore = (folder / "registry.reg").string();
  const std::string storeText = "Не удалось прочитать файл реестра " + dir +
                                " (это папка, а не файл).\r\nОн оставлен как есть и не будет перезаписан.\n";
  struct {
    const char* Name;
    std::vector<std::string> Args;
    std::string Store;
    std::string Err;
  } cases[] = {
      {"deal record", {"dvq6", dir}, missingStore, "cannot read " + dir + ": это папка, а не файл\n"},
      {"registry import",
       {"reg", "import", dir},
       missingStore,
       "the file " + dir + " cannot be read: это папка, а не файл\n"},
      {"dictionary",
       {"term", "tmBid", "16", "--lang", dir},
       missingStore,
       "Не удалось прочитать файл словаря " + dir + " (это папка, а не файл).\n"},
      // A store that cannot be read is no store without the value: exit status 1, not 2.
      {"store read", {"reg", "get", "", "Last User"}, dir, storeText},
      {"store write",
       {"reg", "set", "", "Last User", "User1"},
       dir,
       storeText + "Не удалось записать файл реестра " + dir +
           " (файл не читается, поэтому он не заменён).\n"},
  };
  // The checks in this test are EXPECTs, so a failing case does not stop the others or the removal
  // of the folder.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tProbeResult r = RunProbe(c.Args, {"ZENTAVEL_REGISTRY=" + c.Store});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, c.Err);
  }
  EXPECT_TRUE(fs::is_directory(folder));
  // An empty folder also shows that no run created registry.reg in it.
  EXPECT_TRUE(fs::is_empty(folder));
  fs::remove_all(folder);
}

}  // namespace
