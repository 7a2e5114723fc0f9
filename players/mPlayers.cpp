// The roster of the computer players, entered at program start in this order: entry 0, the one a
// new desk seats everywhere, is "Рентген".
#include "players/mRainMan.h"

namespace {

template <typename tKind>
std::unique_ptr<tPlayer> Make(tCardDesk& desk) {
  return std::make_unique<tKind>(desk);
}

const bool Entered = [] {
  tPlayerList& roster = PlayerList();
  roster.AddPlayerKind("Рентген", Make<txRay>);
  roster.AddPlayerKind("Робот", Make<tRainman3>);
  roster.AddPlayerKind("Студент", Make<tOru1>);
  roster.AddPlayerKind("Бакалавр", Make<tOru2>);
  roster.AddPlayerKind("Магистр", Make<tOru3>);
  return true;
}();

}  // namespace
