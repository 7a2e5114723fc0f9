#pragma once
// A file or folder chooser run by a person who cancels it, with HOME in a scratch folder, no
// XDG_CONFIG_HOME and an umask that narrows nothing: what Qt writes for it (its history) shows its
// rights. The environment comes back as it was.
#include <sys/stat.h>

#include <QApplication>
#include <QByteArray>
#include <QFileDialog>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "support/umask.h"

inline void ChooseInScratchHome(const QString& home, const std::function<void()>& choose) {
  const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", home.toLocal8Bit());
  qunsetenv("XDG_CONFIG_HOME");
  {
    const tUmask open(0);
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [] {
      if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) files->reject();
    });
    person.start(20);
    choose();
  }
  qputenv("HOME", savedHome);
  if (!savedConfig.isEmpty()) qputenv("XDG_CONFIG_HOME", savedConfig);
}

// A file's or folder's rights; 0 when it is missing.
inline mode_t RightsOf(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}
