#pragma once
// The folders that may not hold the person's own files, one of each kind, and how a test makes one:
// others may write in it (sticky or not), or another user owns it (root alone can give it away).
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

struct tRefusedFolder {
  const char* Name;
  mode_t Mode;
  bool AnotherUsers;
  std::string Refusal;  // what the refusal says after "Папка FOLDER"
};

inline const std::vector<tRefusedFolder>& RefusedFolders() {
  static const std::string openToOthers =
      " открыта для записи другим пользователям. \r\n Выберите другой файл.";
  static const std::vector<tRefusedFolder> folders = {
      {"writable by all", 0777, false, openToOthers},
      {"writable by the group", 0770, false, openToOthers},
      {"sticky and writable by all", 01777, false, openToOthers},
      {"another user's", 0755, true, " принадлежит другому пользователю. \r\n Выберите другой файл."},
  };
  return folders;
}

// Whether this process can make the folder of that kind.
inline bool CanMake(const tRefusedFolder& kind) {
  return !kind.AnotherUsers || ::geteuid() == 0;
}

// Gives the folder the kind's rights and owner; false when that was refused.
inline bool MakeRefused(const std::filesystem::path& folder, const tRefusedFolder& kind) {
  return ::chmod(folder.c_str(), kind.Mode) == 0 &&
         (!kind.AnotherUsers || ::chown(folder.c_str(), 65534, 65534) == 0);
}
