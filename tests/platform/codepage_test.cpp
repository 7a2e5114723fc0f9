#include "platform/pCodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, RoundTripsCyrillic) {
  std::string utf8 = "Пас Ёлка №";
  EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251(utf8)), utf8);
}
