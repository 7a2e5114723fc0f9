#include "ui/qtPlatform.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <condition_variable>
#include <mutex>

#include "engine/mSystem.h"
#include "ui/qtWindows.h"

namespace {

const QEvent::Type CallEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

class tCallEvent : public QEvent {
 public:
  explicit tCallEvent(tCall call) : QEvent(CallEventType), Call(std::move(call)) {}
  tCall Call;
};

}  // namespace

struct tQtDispatcher::tSyncState {
  std::mutex Lock;
  std::condition_variable Done;
  bool Finished = false;
  bool Ran = false;
};

tQtDispatcher::tQtDispatcher() = default;

// Pending calls die with the dispatcher; their waiters are released as not run.
tQtDispatcher::~tQtDispatcher() = default;

void tQtDispatcher::Post(tCall call) {
  QCoreApplication::postEvent(this, new tCallEvent(std::move(call)));
}

bool tQtDispatcher::Synchronize(tCall call) {
  if (IsMainThread()) {
    call();
    return true;
  }
  auto sync = std::make_shared<tSyncState>();
  // The state is finished by the event whether it runs or is dropped with the dispatcher.
  struct tFinisher {
    std::shared_ptr<tSyncState> Sync;
    bool Ran = false;
    ~tFinisher() {
      std::lock_guard guard(Sync->Lock);
      Sync->Finished = true;
      Sync->Ran = Ran;
      Sync->Done.notify_all();
    }
  };
  auto finisher = std::make_shared<tFinisher>();
  finisher->Sync = sync;
  Post([finisher, call = std::move(call)] {
    call();
    finisher->Ran = true;
  });
  finisher.reset();
  std::unique_lock wait(sync->Lock);
  sync->Done.wait(wait, [&] { return sync->Finished; });
  return sync->Ran;
}

bool tQtDispatcher::IsMainThread() const {
  return QThread::currentThread() == thread();
}

void tQtDispatcher::ProcessPending() {
  QCoreApplication::processEvents();
}

bool tQtDispatcher::event(QEvent* e) {
  if (e->type() != CallEventType) return QObject::event(e);
  tCall call = std::move(static_cast<tCallEvent*>(e)->Call);
  call();
  return true;
}

tQtPlatform::tQtPlatform() {
  InstallDispatcher(&Dispatcher);
  tUiHooks& hooks = UiHooks();
  // Boxes are widgets of the main thread; a controller thread that asks waits for the answer.
  hooks.MessageBox = [](const std::string& text, int flags) {
    int pressed = 0;
    MainDispatcher().Synchronize([&] { pressed = Person().MessageBox(text, flags); });
    return pressed;
  };
  // A fault needs no answer: a controller thread goes on at once, so a main thread that is stopping
  // that controller never waits for a box the controller waits for.
  hooks.ExceptionBox = [](const std::string& text) {
    if (MainDispatcher().IsMainThread())
      Person().MessageBox(text, mbIconStop);
    else
      MainDispatcher().Post([text] { Person().MessageBox(text, mbIconStop); });
  };
  hooks.Beep = [] { MainDispatcher().Post([] { Person().Beep(); }); };
}

tQtPlatform::~tQtPlatform() {
  InstallDispatcher(nullptr);
  UiHooks() = {};
}
