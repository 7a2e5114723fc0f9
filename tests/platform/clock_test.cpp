/*
 * Pins the day-number arithmetic in both directions and checks that the clock everyone reads can
 * be replaced. The first two tests only calculate; the last swaps the shared clock and puts it
 * back before it ends.
 */
#include "platform/pClock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, DateTimeCountsDaysFromTheStoredEpoch) {
  EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 30), 0.0);
  EXPECT_DOUBLE_EQ(EncodeDateTime(1900, 1, 1), 2.0);
  EXPECT_DOUBLE_EQ(EncodeDateTime(2000, 1, 1, 12), 36526.5);
  // The fraction counts forward from midnight even before the epoch: the 29th is day -1 and 18:00
  // adds 0.75, giving -0.25.
  EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 29, 18), -0.25);
}

TEST(Clock, DateTimeDecodesToTheCalendar) {
  struct {
    const char* name;
    tDateTime time;
    const char* text;
    int millisecond;
  } cases[] = {
      {"the epoch", 0.0, "30.12.1899 00:00:00", 0},
      {"a time of day", EncodeDateTime(2024, 3, 5, 14, 7, 9, 250), "05.03.2024 14:07:09", 250},
      {"a leap day", EncodeDateTime(2024, 2, 29, 23, 59, 59), "29.02.2024 23:59:59", 0},
      {"before the epoch", -0.25, "29.12.1899 18:00:00", 0},
      // Half a millisecond before midnight rounds up to the next day, never to second 60.
      {"rounded up to the next day", EncodeDateTime(2024, 12, 31) + 1 - 0.4 / 86400000, "01.01.2025 00:00:00",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DateTimeText(c.time), c.text);
    EXPECT_EQ(DecodeDateTime(c.time).Millisecond, c.millisecond);
  }
}

TEST(Clock, AnInstalledClockIsRead) {
  tFixedClock fixed;
  fixed.Ticks = 1234;
  fixed.Time = EncodeDateTime(2026, 12, 15);
  InstallClock(&fixed);
  EXPECT_EQ(Clock().TickCount(), 1234u);
  EXPECT_DOUBLE_EQ(Clock().Now(), fixed.Time);
  // The installed clock is a local of this test, so it must be taken out before it goes out of
  // scope.
  InstallClock(nullptr);
  EXPECT_GT(Clock().Now(), EncodeDateTime(2020, 1, 1));
}

}  // namespace
