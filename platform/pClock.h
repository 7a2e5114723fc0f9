#pragma once
// The clock the program reads: tick count and local date and time. Tests install a fixed clock.
#include <cstdint>
#include <string>

// Days since 1899-12-30 with the time of day as the fraction, as stored dates count them.
using tDateTime = double;

class tClock {
 public:
  virtual ~tClock() = default;
  virtual std::uint32_t TickCount() const = 0;  // milliseconds, wrapping
  virtual tDateTime Now() const = 0;            // local time
};

tClock& Clock();
// Installs a clock that outlives its use; null returns to the system clock.
void InstallClock(tClock* clock);

class tFixedClock : public tClock {
 public:
  std::uint32_t Ticks = 0;
  tDateTime Time = 0;
  std::uint32_t TickCount() const override { return Ticks; }
  tDateTime Now() const override { return Time; }
};

// The date-time value of a calendar date and time of day.
tDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int millisecond = 0);

struct tCalendarTime {
  int Year = 1899, Month = 12, Day = 30, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};
// The calendar date and time of day of a date-time value, to the nearest millisecond.
tCalendarTime DecodeDateTime(tDateTime time);
// "DD.MM.YYYY HH:MM:SS", as dates and times are shown.
std::string DateTimeText(tDateTime time);
