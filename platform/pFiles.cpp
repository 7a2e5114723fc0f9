#include "platform/pFiles.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

namespace {

constexpr std::string_view TemporaryMark = ".tmp";

int SystemModeChange(int fd, unsigned mode) {
  return ::fchmod(fd, static_cast<mode_t>(mode));
}

std::atomic<tModeChange> ModeChange{SystemModeChange};

// path + ".tmp" + the writer's process id + "-" + its count of writes.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
  static std::atomic<unsigned> written{0};  // two threads writing one path use two temporaries
  std::filesystem::path temp = path;
  temp += std::string(TemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(written++);
  return temp;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id of the writer whose temporary of file the name is; nothing when it is none.
std::optional<unsigned long long> TemporaryWriter(const std::string& name, const std::string& file) {
  std::string_view rest = name;
  if (!rest.starts_with(file)) return std::nullopt;
  rest.remove_prefix(file.size());
  if (!rest.starts_with(TemporaryMark)) return std::nullopt;
  rest.remove_prefix(TemporaryMark.size());
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) || !AllDigits(rest.substr(dash + 1)))
    return std::nullopt;
  unsigned long long writer = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, writer);
  return error == std::errc() ? writer : std::numeric_limits<unsigned long long>::max();
}

// No process of that id runs, or it is this one, whose write is done.
bool WriterEnded(unsigned long long writer) {
  if (writer == static_cast<unsigned long long>(::getpid())) return true;
  if (writer == 0 || writer > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max())) return true;
  return ::kill(static_cast<pid_t>(writer), 0) != 0 && errno == ESRCH;
}

void RemoveTemporaries(const std::filesystem::path& path, bool ofRunningWriters) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const std::string file = path.filename().string();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& found = it->path();
    std::error_code ignored;
    const std::optional<unsigned long long> writer = TemporaryWriter(found.filename().string(), file);
    if (writer && (ofRunningWriters || WriterEnded(*writer)) && it->is_regular_file(ignored))
      std::filesystem::remove(found, ignored);
  }
}

}  // namespace

std::string FailureText(int error) {
  switch (error) {
    case EISDIR:
      return "это папка, а не файл";
    case ENOTDIR:
      return "часть пути не является папкой";
    case ENOENT:
      return "нет такого файла или папки";
    case EACCES:
      return "нет прав доступа";
    case EPERM:
      return "действие не разрешено";
    case EROFS:
      return "файловая система только для чтения";
    case ENOSPC:
      return "нет места на диске";
    case EDQUOT:
      return "превышена дисковая квота";
    case EFBIG:
      return "файл слишком велик";
    case EIO:
      return "ошибка ввода-вывода";
    case ENAMETOOLONG:
      return "слишком длинное имя файла";
    case ELOOP:
      return "слишком много символических ссылок";
    case EMFILE:
    case ENFILE:
      return "открыто слишком много файлов";
    case EEXIST:
      return "файл уже существует";
    case EBUSY:
      return "файл занят";
    case ENOLCK:
      return "нет свободных блокировок";
    default:
      // The number after the text: the dictionary translates the text and keeps the number.
      return "системная ошибка " + std::to_string(error);
  }
}

std::string ReasonText(const tReason& reason, const tTranslate& translate) {
  auto words = [&](const std::string& text) { return translate ? translate(text) : text; };
  std::string text;
  if (!reason.Text.empty()) {
    const std::string pattern = words(reason.Text);
    std::size_t value = 0;
    for (char c : pattern)
      if (c == '%' && value < reason.Values.size())
        text += reason.Values[value++];
      else
        text += c;
  }
  if (reason.Cause.empty()) return text;
  return text.empty() ? words(reason.Cause) : text + ": " + words(reason.Cause);
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* failure) {
  auto fail = [&](int error) -> std::optional<std::string> {
    if (failure) *failure = FailureText(error);
    return std::nullopt;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  struct stat st {};
  const int statError = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  if (statError != 0) {
    ::close(fd);
    return fail(statError);  // a folder opens for reading; only its reads fail
  }
  std::string bytes;
  if (S_ISREG(st.st_mode)) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return fail(error);
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, bool ownerOnly,
                     unsigned newMode) {
  const std::filesystem::path temp = TemporaryName(path);
  // The open's own mode: a file that is there keeps its rights, a new one gets newMode less the
  // umask, and the owner's own file has newMode's owner bits, never the rights of one it replaces.
  struct stat old {};
  const bool replaces = ::stat(path.c_str(), &old) == 0;
  const mode_t mode = ownerOnly  ? static_cast<mode_t>(newMode & 0700)
                      : replaces ? old.st_mode & 07777
                                 : static_cast<mode_t>(newMode);
  ::unlink(temp.c_str());  // one a killed writer of the same process id left, with its rights
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  bool ok = true;
  // The umask narrowed the open's mode; a replaced file's rights come back as they were, no wider,
  // and the owner's own file has its rights whatever the umask. Where the change is refused (a file
  // system without modes) the open's rights stay, never wider than these: the write goes on.
  if (replaces || ownerOnly) ModeChange.load()(fd, mode);
  while (ok && left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) {
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    const int error = errno;  // the caller tells why
    ::unlink(temp.c_str());
    errno = error;
  }
  return ok;
}

int CreatePrivateFolders(const std::filesystem::path& folder) {
  if (folder.empty()) return 0;
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  if (folder.has_parent_path() && folder.parent_path() != folder)
    if (const int error = CreatePrivateFolders(folder.parent_path()); error != 0) return error;
  if (::mkdir(folder.c_str(), 0700) != 0) return errno == EEXIST ? 0 : errno;
  // An umask that takes the owner's own bits would leave a folder that cannot be used; the mode is
  // set on the folder made, never through a link put in its place. A refusal keeps the mkdir's
  // rights, which are no wider.
  if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); fd >= 0) {
    ModeChange.load()(fd, 0700);
    ::close(fd);
  }
  return 0;
}

tFolderState FolderState(const std::filesystem::path& folder) {
  struct stat st {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0)
    return errno == ENOENT ? fsMissing : fsNoFolder;
  if (!S_ISDIR(st.st_mode)) return fsNoFolder;
  if (st.st_uid != ::geteuid()) return fsForeign;
  return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 ? fsOpenToOthers : fsPrivate;
}

std::string_view FolderRefusal(tFolderState state) {
  switch (state) {
    case fsForeign:
      return "Папка % принадлежит другому пользователю. | Выберите другой файл.";
    case fsOpenToOthers:
      return "Папка % открыта для записи другим пользователям. | Выберите другой файл.";
    default:
      return {};
  }
}

tModeChange SetModeChange(tModeChange change) {
  return ModeChange.exchange(change ? change : SystemModeChange);
}

void RemoveLeftTemporaries(const std::filesystem::path& path) {
  RemoveTemporaries(path, true);
}

void RemoveEndedWritersTemporaries(const std::filesystem::path& path) {
  RemoveTemporaries(path, false);
}

std::filesystem::path ProgramFile() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe;
}

std::filesystem::path ProgramFolder() {
  const std::filesystem::path exe = ProgramFile();
  std::error_code ec;
  return exe.empty() ? std::filesystem::current_path(ec) : exe.parent_path();
}

std::filesystem::path XdgBaseFolder(const char* variable, std::string_view underHome) {
  if (const char* folder = std::getenv(variable); folder && *folder == '/') return folder;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = ::getpwuid(::getuid());
    home = user && user->pw_dir ? user->pw_dir : "/";
  }
  return std::filesystem::path(home) / underHome;
}
