#pragma once
// One application object for every window test of the program.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

inline void EnsureApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives to the end of the test program
}

// As the first member of a fixture whose members are windows.
struct tApplication {
  tApplication() { EnsureApplication(); }
};

// The program's store in a file of this test program's own, unless a suite has chosen one already.
inline void UseScratchRegistry() {
  static QTemporaryDir folder;
  if (qEnvironmentVariableIsEmpty("ZENTAVEL_REGISTRY"))
    qputenv("ZENTAVEL_REGISTRY", QDir(folder.path()).filePath("registry.reg").toLocal8Bit());
}
