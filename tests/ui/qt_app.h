#pragma once
// One application object for every window test of the program, and a store of its own for every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "engine/znCipher.h"
#include "platform/pRegistry.h"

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

// Every test of the program starts on a store of its own: an empty file of the program's scratch
// folder, which ZENTAVEL_REGISTRY names for the programs the test starts. So nothing that one test
// writes (accounts, packs, window placements) is there for the next, run whole or one at a time.
class tStorePerTest : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    static QTemporaryDir folder;
    static int count = 0;
    const QString file = QDir(folder.path()).filePath(QString("store-%1.reg").arg(++count));
    qputenv("ZENTAVEL_REGISTRY", file.toLocal8Bit());
    CipherReg().UseStore(std::make_unique<tRegistry>(file.toStdString()));
  }
};
inline const bool StorePerTestInstalled = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new tStorePerTest);
  return true;
}();
