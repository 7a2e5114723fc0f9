#pragma once
// The engine's platform hooks on Qt: the main-thread dispatcher on the event loop, and the message
// boxes, the exception box and the beep through the person interface (qtWindows).
#include <QObject>

#include "platform/pDispatcher.h"

class tQtDispatcher : public QObject, public tDispatcher {
  Q_OBJECT
 public:
  tQtDispatcher();  // created on the main thread
  ~tQtDispatcher() override;

  void Post(tCall call) override;
  bool Synchronize(tCall call) override;
  bool IsMainThread() const override;
  void ProcessPending() override;

 protected:
  bool event(QEvent* e) override;

 private:
  struct tSyncState;
};

// Installs the dispatcher and the user-interface hooks of the engine; undone at destruction.
class tQtPlatform {
 public:
  tQtPlatform();
  ~tQtPlatform();
  tQtPlatform(const tQtPlatform&) = delete;
  tQtPlatform& operator=(const tQtPlatform&) = delete;

 private:
  tQtDispatcher Dispatcher;
};
