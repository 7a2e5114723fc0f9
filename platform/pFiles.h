#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Why a file could not be used, as the person is told: a Russian text for the system's error code
// ("это папка, а не файл", "нет прав доступа", ...; "системная ошибка N" for a code without one), to
// be translated where it is shown, as the program's own texts are (the English dictionary has them).
std::string FailureText(int error);
// Why a file operation failed, as the person is told: a Russian text whose "%" stand for the values
// in turn (file names and numbers, shown as they are), then the system's cause (a FailureText) when
// there is one. Each text is translated where it is shown.
struct tReason {
  std::string Text;
  std::vector<std::string> Values = {};
  std::string Cause = {};
  bool empty() const { return Text.empty() && Cause.empty(); }
  bool operator==(const tReason&) const = default;
};
using tTranslate = std::function<std::string(std::string_view)>;
// The reason in words: its text with its values, ": " and its cause, each text through translate
// when one is given; without it, the Russian source.
std::string ReasonText(const tReason& reason, const tTranslate& translate = {});
// The whole file as bytes; nothing when it cannot be read, and then, when asked, why in *failure
// (a FailureText).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* failure = nullptr);
// Writes through a temporary file in the same folder and a rename, so a reader sees the old file or
// the new one, never half of one. False when it failed; the old file is then untouched. The file keeps
// the permissions of the one it replaces, or gets newMode (less the umask) when it is new. With
// ownerOnly it is the owner's alone whatever it replaces and whatever the umask: newMode's owner bits
// (0600 by default, 0400 for a file kept read-only). The temporary file is created with
// its final rights, never wider ones, so a writer killed midway leaves nothing others may read that
// the file itself would not let them. Where modes cannot be set the write still succeeds, with the
// rights of its open: owner-only, or at most those of the file it replaces.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, bool ownerOnly = false,
                     unsigned newMode = 0644);
// Creates the folder and its missing parents, each new one the owner's alone (0700) whatever the
// umask; folders that are there stay as they are. 0, or the errno of the creation that failed.
int CreatePrivateFolders(const std::filesystem::path& folder);
// Whether a folder may hold the person's own files: one that another user owns, or that others may
// write in (group or others write bits, sticky or not), lets them move, replace or read what is put
// there. A link to a folder counts as the folder it leads to. A missing folder is made private by
// whoever writes into it.
enum tFolderState : unsigned char { fsPrivate, fsMissing, fsForeign, fsOpenToOthers, fsNoFolder };
tFolderState FolderState(const std::filesystem::path& folder);
// The text that refuses a folder of that state, its "%" the folder's name ("Папка % принадлежит
// другому пользователю. | Выберите другой файл."); empty for a folder that may be used.
std::string_view FolderRefusal(tFolderState state);
// Every change of a file's mode by this layer goes through this call, fchmod's own form (0, or -1
// with errno). A file system without modes refuses it (EPERM); no write fails for that, since each
// file is created with rights no wider than its final ones. Tests set a call that refuses; nullptr
// puts fchmod back. The call it replaces is returned.
using tModeChange = int (*)(int fd, unsigned mode);
tModeChange SetModeChange(tModeChange change);
// Removes the temporary files that writers of path left when they were killed while writing. Only
// while no writer of path can be at work: under the lock that all its writers take.
void RemoveLeftTemporaries(const std::filesystem::path& path);
// The same for a file whose writers take no common lock, after a write: only the temporaries of
// writers that have ended go, and this process's own.
void RemoveEndedWritersTemporaries(const std::filesystem::path& path);
// The running executable's file, whatever name it was started by; empty when it cannot be known.
std::filesystem::path ProgramFile();
// The folder of the running executable.
std::filesystem::path ProgramFolder();
// An XDG base folder of the person: the environment variable when it holds an absolute path, else
// underHome inside the home folder (XDG_CONFIG_HOME: ".config", XDG_DATA_HOME: ".local/share").
std::filesystem::path XdgBaseFolder(const char* variable, std::string_view underHome);
