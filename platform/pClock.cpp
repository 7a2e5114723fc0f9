/*
 * Gives the program its time through one replaceable clock and converts between calendar fields
 * and day-count date-times. Callers reach the time through Clock(), which falls back to the system
 * clock while none is installed. Encoding adds the time of day as a fraction of a day, decoding
 * rounds that fraction back to whole milliseconds, and the text form is built from the decoded
 * fields.
 */
#include "platform/pClock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

class tSystemClock : public tClock {
 public:
  std::uint32_t TickCount() const override {
    // The steady clock does not move when the system time is set. The cast below keeps the low 32
    // bits, so the count wraps after 2^32 ms, about 49.7 days.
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
  // Pairs with the acquire load in Clock(), so a thread that gets the pointer also sees the
  // clock's construction.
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

tCalendarTime DecodeDateTime(tDateTime time) {
  using namespace std::chrono;
  constexpr std::int64_t msPerDay = 86400000;
  // Whole milliseconds first, so that 23:59:59.9996 becomes the next day rather than second 60.
  const auto ms = static_cast<std::int64_t>(std::llround(time * msPerDay));
  std::int64_t days = ms / msPerDay, rest = ms % msPerDay;
  // Division truncates toward zero, so times before the epoch need a borrow: -0.25 gives days 0
  // and rest -21600000, which becomes day -1 and 64800000, that is 1899-12-29 18:00.
  if (rest < 0) {
    rest += msPerDay;
    --days;
  }
  const year_month_day date{sys_days{year{1899} / December / 30} + std::chrono::days{days}};
  tCalendarTime t;
  t.Year = int(date.year());
  t.Month = int(unsigned(date.month()));
  t.Day = int(unsigned(date.day()));
  t.Hour = int(rest / 3600000);
  t.Minute = int(rest / 60000 % 60);
  t.Second = int(rest / 1000 % 60);
  t.Millisecond = int(rest % 1000);
  return t;
}

std::string DateTimeText(tDateTime time) {
  const tCalendarTime t = DecodeDateTime(time);
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", t.Day, t.Month, t.Year, t.Hour, t.Minute,
                t.Second);
  return text;
}
