/*
 * Checks how a tQtPlatform, while it lives, lets a worker thread run code on the event loop's
 * thread and puts up question boxes. The tests pump events themselves or rely on a box's own loop,
 * since nothing handed over runs otherwise.
 */
#include "ui/qtPlatform.h"

#include <gtest/gtest.h>

#include "qt_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <atomic>
#include <thread>

#include "engine/mSystem.h"

namespace {

class QtPlatform : public testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
};

TEST_F(QtPlatform, HandOversRunOnTheEventLoopThread) {
  tQtPlatform platform;
  std::atomic<bool> done{false};
  bool onMain = false, ran = false;
  std::thread worker([&] {
    EXPECT_FALSE(MainDispatcher().IsMainThread());
    ran = MainDispatcher().Synchronize([&] { onMain = MainDispatcher().IsMainThread(); });
    // Posted only after Synchronize has returned, so once done is set the loop below may stop and
    // join without blocking the worker.
    PostProcedure([&] { done = true; });
  });
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  worker.join();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(onMain);
}

TEST_F(QtPlatform, PendingHandOverIsReleasedWhenTheDispatcherGoes) {
  // Starts true so that only a false returned by Synchronize can satisfy the check.
  bool ran = true, called = false;
  // Declared outside the block to outlive the platform: no events are pumped here, so the join
  // must wait until the platform's end releases the worker.
  std::thread worker;
  {
    tQtPlatform platform;
    std::atomic<bool> started{false};
    worker = std::thread([&] {
      started = true;
      ran = MainDispatcher().Synchronize([&] { called = true; });
    });
    while (!started) std::this_thread::yield();
    // The flag is set before Synchronize is called; the pause gives the worker time to get into
    // it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  worker.join();
  EXPECT_FALSE(ran);
  EXPECT_FALSE(called);
}

TEST_F(QtPlatform, QuestionBoxAnswersThroughTheHook) {
  tQtPlatform platform;
  // Answer the box as a person would: press "No" once it is up.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        EXPECT_EQ(box->text(), "Сохранить игру ?");
        box->button(QMessageBox::No)->click();
      }
  });
  EXPECT_FALSE(AskYesNoCancel({"Сохранить игру"}));
  EXPECT_FALSE(LastAnswerCancelled());
}

}  // namespace
