#include "ui/qtSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSettings>
#include <QString>

#include "platform/pFiles.h"

std::filesystem::path KeepQtSettingsPrivate() {
  const std::filesystem::path folder = XdgBaseFolder("XDG_CONFIG_HOME", ".config") / "zentavel";
  const QString qtFolder = QString::fromStdString(folder.string());
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, qtFolder);
  // Qt names its file after its organisation, "QtProject", in the folder of the user scope.
  const std::filesystem::path file = folder / "QtProject.conf";
  if (CreatePrivateFolders(folder) != 0) return file;  // Qt cannot make it there either
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return file;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
      (status.st_mode & 077) != 0)
    ::fchmod(fd, 0600);  // refused where no mode can be set: then as it is
  ::close(fd);
  return file;
}
