#include "platform/pClock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace {

class tSystemClock : public tClock {
 public:
  std::uint32_t TickCount() const override {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ms.count());
  }
  tDateTime Now() const override {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec, ms);
  }
};

std::atomic<tClock*> Installed{nullptr};

}  // namespace

tClock& Clock() {
  if (tClock* c = Installed.load(std::memory_order_acquire)) return *c;
  static tSystemClock system;
  return system;
}

void InstallClock(tClock* clock) {
  Installed.store(clock, std::memory_order_release);
}

tDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  using namespace std::chrono;
  auto date = sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                       std::chrono::day{static_cast<unsigned>(day)}};
  auto epoch = sys_days{std::chrono::year{1899} / December / 30};
  double days = static_cast<double>((date - epoch).count());
  return days + (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / 86400000.0;
}
