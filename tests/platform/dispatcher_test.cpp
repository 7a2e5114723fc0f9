/*
 * Exercises the queue that carries calls from other threads to the main one, a role played here by
 * the test's own thread. Posted calls wait for a pump, while a synchronized call blocks its worker
 * until the call has run, thrown or been abandoned by shutdown.
 */
#include "platform/pDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(QueueDispatcher, PostedCallsRunInOrderWhenPumped) {
  tQueueDispatcher d;
  std::vector<int> order;
  d.Post([&] { order.push_back(1); });
  d.Post([&] {
    order.push_back(2);
    d.Post([&] { order.push_back(3); });  // queued by a call: runs in the same pump
  });
  EXPECT_TRUE(order.empty());
  // The count includes the nested call: two posted here and one posted while pumping make 3.
  EXPECT_EQ(d.Pump(), 3);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(QueueDispatcher, SynchronizeOnTheMainThreadRunsAtOnce) {
  tQueueDispatcher d;
  bool ran = false;
  EXPECT_TRUE(d.Synchronize([&] { ran = true; }));
  EXPECT_TRUE(ran);
}

TEST(QueueDispatcher, SynchronizeFromAnotherThreadRunsOnTheMainThread) {
  tQueueDispatcher d;
  std::atomic<bool> done{false};
  bool onMain = false, result = false;
  std::thread worker([&] {
    EXPECT_FALSE(d.IsMainThread());
    result = d.Synchronize([&] { onMain = d.IsMainThread(); });
    done = true;
  });
  while (!done) d.PumpFor(10);
  // Joining comes after the pumping loop, because the worker cannot finish until its call is run
  // here. The join also makes the plain bools safe to read.
  worker.join();
  EXPECT_TRUE(result);
  EXPECT_TRUE(onMain);
}

TEST(QueueDispatcher, ShutdownReleasesAWaitingThread) {
  tQueueDispatcher d;
  std::atomic<bool> queued{false};
  bool result = true, ran = false;
  std::thread worker([&] {
    queued = true;
    result = d.Synchronize([&] { ran = true; });
  });
  while (!queued) std::this_thread::yield();
  // The flag is set just before the worker synchronizes, so this pause gives it time to start
  // waiting. Nothing pumps the queue, so only the shutdown can release it.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  d.Shutdown();
  worker.join();
  EXPECT_FALSE(result);
  EXPECT_FALSE(ran);
}

TEST(QueueDispatcher, AThrowingHandOverStillReleasesItsThread) {
  tQueueDispatcher d;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    d.Synchronize([] { throw std::runtime_error("fault"); });
    done = true;
  });
  bool thrown = false;
  while (!done) {
    // The exception surfaces here, in the pumping thread. Left uncaught, it would destroy a thread
    // that is still joinable, which ends the process.
    try {
      d.PumpFor(10);
    } catch (const std::runtime_error&) {
      thrown = true;
    }
  }
  worker.join();
  EXPECT_TRUE(thrown);
}

TEST(QueueDispatcher, PostsFromManyThreadsAreNotLost) {
  tQueueDispatcher d;
  std::atomic<int> count{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) d.Post([&] { ++count; });
    });
  // With every poster finished, a single pump must find all 4 × 1000 calls.
  for (auto& t : threads) t.join();
  d.Pump();
  EXPECT_EQ(count, 4000);
}

TEST(MainDispatcher, InstalledDispatcherIsUsed) {
  tQueueDispatcher mine;
  InstallDispatcher(&mine);
  EXPECT_EQ(&MainDispatcher(), &mine);
  InstallDispatcher(nullptr);
  EXPECT_NE(&MainDispatcher(), &mine);
}

}  // namespace
