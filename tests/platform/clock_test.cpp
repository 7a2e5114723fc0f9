#include "platform/pClock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, DateTimeCountsDaysFromTheStoredEpoch) {
  EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 30), 0.0);
  EXPECT_DOUBLE_EQ(EncodeDateTime(1900, 1, 1), 2.0);
  EXPECT_DOUBLE_EQ(EncodeDateTime(2000, 1, 1, 12), 36526.5);
  EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 29, 18), -0.25);
}

TEST(Clock, AnInstalledClockIsRead) {
  tFixedClock fixed;
  fixed.Ticks = 1234;
  fixed.Time = EncodeDateTime(2026, 12, 15);
  InstallClock(&fixed);
  EXPECT_EQ(Clock().TickCount(), 1234u);
  EXPECT_DOUBLE_EQ(Clock().Now(), fixed.Time);
  InstallClock(nullptr);
  EXPECT_GT(Clock().Now(), EncodeDateTime(2020, 1, 1));
}

}  // namespace
