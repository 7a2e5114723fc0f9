/*
 * Hands calls from other threads to the main thread through a locked queue. Post leaves a call and
 * goes on, while Synchronize attaches a shared state and sleeps until Pump has run the call or
 * Shutdown has dropped it. The main thread must keep pumping, or threads in Synchronize stay
 * blocked.
 */
#include "platform/pDispatcher.h"

#include <atomic>
#include <chrono>

namespace {
std::atomic<tDispatcher*> Installed{nullptr};
}

tDispatcher& MainDispatcher() {
  if (tDispatcher* d = Installed.load(std::memory_order_acquire)) return *d;
  static tQueueDispatcher builtIn;
  return builtIn;
}

void InstallDispatcher(tDispatcher* dispatcher) {
  Installed.store(dispatcher, std::memory_order_release);
}

struct tQueueDispatcher::tSyncState {
  std::mutex Lock;
  std::condition_variable Done;
  bool Finished = false;
  bool Ran = false;

  void Finish(bool ran) {
    std::lock_guard guard(Lock);
    Finished = true;
    Ran = ran;
    Done.notify_all();
  }
};

tQueueDispatcher::tQueueDispatcher() : MainThread(std::this_thread::get_id()) {}

tQueueDispatcher::~tQueueDispatcher() {
  Shutdown();
}

void tQueueDispatcher::Post(tCall call) {
  {
    std::lock_guard guard(Lock);
    if (Closed) return;
    Queue.push_back({std::move(call), nullptr});
  }
  Arrived.notify_all();
}

bool tQueueDispatcher::Synchronize(tCall call) {
  // Queuing here would make the main thread wait for a call that only it can run.
  if (IsMainThread()) {
    call();
    return true;
  }
  auto sync = std::make_shared<tSyncState>();
  {
    std::lock_guard guard(Lock);
    if (Closed) return false;
    Queue.push_back({std::move(call), sync});
  }
  Arrived.notify_all();
  std::unique_lock wait(sync->Lock);
  // Finished is tested under the state's lock, so a call that ends before this wait begins is not
  // missed.
  sync->Done.wait(wait, [&] { return sync->Finished; });
  return sync->Ran;
}

int tQueueDispatcher::Pump() {
  int ran = 0;
  for (;;) {
    tEntry next;
    {
      // Lock is held only to take one entry, so the running call may itself post or pump.
      std::lock_guard guard(Lock);
      if (Queue.empty()) return ran;
      next = std::move(Queue.front());
      Queue.pop_front();
    }
    ++ran;
    if (!next.Sync) {
      next.Call();
      continue;
    }
    // The waiting thread is released even when the call throws; the fault stays with the main thread.
    try {
      next.Call();
    } catch (...) {
      next.Sync->Finish(true);
      throw;
    }
    next.Sync->Finish(true);
  }
}

int tQueueDispatcher::PumpFor(int timeoutMs) {
  {
    std::unique_lock wait(Lock);
    // Closed ends the wait too, so a shutdown does not leave the caller sitting out the timeout.
    Arrived.wait_for(wait, std::chrono::milliseconds(timeoutMs), [&] { return !Queue.empty() || Closed; });
  }
  return Pump();
}

void tQueueDispatcher::Shutdown() {
  std::deque<tEntry> dropped;
  {
    std::lock_guard guard(Lock);
    Closed = true;
    // Entries are taken out under Lock but finished after it is released; their waiters then get
    // false from Synchronize.
    dropped.swap(Queue);
  }
  Arrived.notify_all();
  for (tEntry& e : dropped)
    if (e.Sync) e.Sync->Finish(false);
}
