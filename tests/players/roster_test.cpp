/*
 * Pins down the list of computer players and what a fresh desk makes of it. Players are created
 * through the list by entry index and compared with a table in the same order, so reordering or
 * retuning an entry fails here. A new desk is then checked for the class it seats by itself, and a
 * small subclass with a fixed level shows which options follow from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "players/mRainMan.h"
#include "support/deal_driver.h"

namespace {

TEST(Roster, FiveKindsInOrderWithTheirLevelsOptionsAndRatings) {
  struct {
    const char* Name;
    const std::type_info& Class;
    int Level;
    tOptionSet Options;
    double Rating0, Rating1;
    bool SeesAll;
  } cases[] = {
      {"Рентген", typeid(txRay), 4, 0b1110, 1000, 2000, true},
      {"Робот", typeid(tRainman3), 4, 0b1110, 500, 380, false},
      {"Студент", typeid(tOru1), 0, 0, 445, 90, false},
      {"Бакалавр", typeid(tOru2), 2, 0b0010, 470, 395, false},
      {"Магистр", typeid(tOru3), 4, 0b1110, 520, 800, false},
  };
  tPlainDesk desk;
  const auto& entries = PlayerList().Entries();
  // Asserted, not expected: the loop below indexes cases by entry, so a longer list would read
  // past the table.
  ASSERT_EQ(entries.size(), std::size(cases));
  for (std::size_t entry = 0; entry < entries.size(); ++entry) {
    const auto& c = cases[entry];
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(entries[entry].Name, c.Name);
    auto player = PlayerList().CreatePlayer(static_cast<int>(entry), desk, false);
    EXPECT_EQ(typeid(*player), c.Class);
    EXPECT_EQ(player->Ident, c.Name);
    EXPECT_EQ(player->Level(), c.Level);
    auto* computer = dynamic_cast<tOruRootPlayer*>(player.get());
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->Options(), c.Options);
    EXPECT_EQ(player->Rating(0), c.Rating0);
    EXPECT_EQ(player->Rating(1), c.Rating1);
    EXPECT_EQ(player->Rating(2), 0.0);  // only the two statistics classes are rated
    auto* seer = dynamic_cast<tXRayPlayer*>(player.get());
    // A player that is no tXRayPlayer leaves seer null, which counts as not seeing all cards.
    EXPECT_EQ(seer && seer->SeesAllCards(), c.SeesAll);
  }
}

TEST(Roster, ANewDeskSeatsTheFirstEntryEverywhere) {
  tPlainDesk desk;
  for (int place = piNorth; place <= piWest; ++place) {
    SCOPED_TRACE(PlaceNames[place]);
    EXPECT_EQ(typeid(*desk.GetPlace(place).Player()), typeid(txRay));
    EXPECT_EQ(desk.GetPlace(place).Player()->Interactive, place == piSouth);
  }
}

// Options follow the level alone; member 0 is no level's.
TEST(Roster, OptionsByLevel) {
  class tLeveled : public tOruRootPlayer {
   public:
    tLeveled(tCardDesk& desk, int level) : tOruRootPlayer(desk), Fixed(level) {}
    int Level() const override { return Fixed; }
    int Fixed;
  };
  tPlainDesk desk;
  // Indexed by level. Bit 1 is ooCheckLongSuits, so 0b0010 at levels 2 and 3 agrees with the
  // HasOption range below.
  const tOptionSet expected[] = {0, 0, 0b0010, 0b0010, 0b1110, 0};
  for (int level = 0; level <= 5; ++level) {
    tLeveled player(desk, level);
    EXPECT_EQ(player.Options(), expected[level]) << level;
    EXPECT_EQ(player.HasOption(tOruRootPlayer::ooCheckLongSuits), level >= 2 && level <= 4) << level;
  }
}

}  // namespace
