#pragma once
// The main thread and calls handed to it. The user interface installs an implementation on its
// event loop; tests and headless runs use tQueueDispatcher, which the main thread pumps.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

using tCall = std::function<void()>;

class tDispatcher {
 public:
  virtual ~tDispatcher() = default;
  // Runs the call later on the main thread; callable from any thread.
  virtual void Post(tCall call) = 0;
  // Runs the call on the main thread and returns when it has run (at once on the main thread).
  // False when the dispatcher shut down before the call could run.
  virtual bool Synchronize(tCall call) = 0;
  virtual bool IsMainThread() const = 0;
  // Lets the main thread run what is pending, as a message loop's idle step would.
  virtual void ProcessPending() = 0;
};

// The dispatcher in use; a tQueueDispatcher bound to the first caller's thread until one is installed.
tDispatcher& MainDispatcher();
// Installs a dispatcher that outlives its use; null returns to the built-in queue.
void InstallDispatcher(tDispatcher* dispatcher);

class tQueueDispatcher : public tDispatcher {
 public:
  tQueueDispatcher();  // the constructing thread is the main thread
  ~tQueueDispatcher() override;

  void Post(tCall call) override;
  bool Synchronize(tCall call) override;
  bool IsMainThread() const override { return std::this_thread::get_id() == MainThread; }
  void ProcessPending() override { Pump(); }

  // Runs every call queued so far (and those they queue); returns how many ran. Main thread only.
  int Pump();
  // Waits up to timeoutMs for a call to arrive and pumps; returns how many ran.
  int PumpFor(int timeoutMs);
  // Refuses further hand-overs and releases every thread waiting in Synchronize.
  void Shutdown();

 private:
  struct tSyncState;
  struct tEntry {
    tCall Call;
    std::shared_ptr<tSyncState> Sync;  // set for a synchronous hand-over
  };
  std::thread::id MainThread;
  std::mutex Lock;
  std::condition_variable Arrived;
  std::deque<tEntry> Queue;
  bool Closed = false;
};
