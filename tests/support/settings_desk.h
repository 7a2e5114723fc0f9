/*
 * Derives a desk from tCardDesk and describes its extra fields in a property table. The table
 * pairs each field's address with a published name and a kind, and the enumerated ones also with
 * their value names. ClassInfoOf joins that table to the class name and the parent's ClassInfoOf,
 * and the virtual ClassInfo hands it out. A new field therefore needs its own row in the table to
 * be published.
 */
#pragma once
// A desk that publishes the display settings as the user interface's desk does, so that the settings
// record, the conventions dialog and conventions files reach them by name.
#include <memory>
#include <string_view>

#include "engine/mDesk.h"

class tSettingsDesk : public tCardDesk {
 public:
  explicit tSettingsDesk(tCardFactory cards = [](tCardDesk& d,
                                                 iCard code) { return std::make_unique<tCard>(d, code); })
      : tCardDesk(nullptr, cards) {
    // Runs after the base and the field defaults are set, so a new desk already has a game begun.
    NewGame();
  }
  static const tClassInfo ClassInfoOf;
  // Virtual, so code holding only a tCardDesk reference still gets this class's table.
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  bool AllowBeep = false, ConvSaved = false, DealSaved = false;
  std::uint8_t GameHistory = 0;  // ghNone, ghDeal, ghAll
  std::int32_t LeftPType = 0, RightPType = 0;
  std::uint8_t TableStyle = 0, BidStyle = 0, DeskDeskColor = 0, DeskDelay = 0, DeskFlags = 0;
  std::uint8_t CardsSize = 0, CardsPack = 0, CardsDeck = 0;
  std::uint16_t TableFlags = 0;  // a set: the settings text leaves it out
};

// Ordered by value: false is 0 and gives "False".
inline constexpr std::string_view SettingsDeskBooleans[] = {"False", "True"};
// Keep in step with the numbers in GameHistory: 1 is "ghDeal".
inline constexpr std::string_view GameHistoryNames[] = {"ghNone", "ghDeal", "ghAll"};
inline const tPropInfo SettingsDeskProps[] = {
    OrdMember<&tSettingsDesk::DeskDeskColor>("DeskDeskColor", tkInteger),
    OrdMember<&tSettingsDesk::GameHistory>("GameHistory", tkEnumeration, GameHistoryNames),
    OrdMember<&tSettingsDesk::ConvSaved>("ConvSaved", tkEnumeration, SettingsDeskBooleans),
    OrdMember<&tSettingsDesk::DealSaved>("DealSaved", tkEnumeration, SettingsDeskBooleans),
    OrdMember<&tSettingsDesk::AllowBeep>("AllowBeep", tkEnumeration, SettingsDeskBooleans),
    OrdMember<&tSettingsDesk::LeftPType>("LeftPType", tkInteger),
    OrdMember<&tSettingsDesk::RightPType>("RightPType", tkInteger),
    OrdMember<&tSettingsDesk::TableStyle>("TableStyle", tkInteger),
    OrdMember<&tSettingsDesk::BidStyle>("BidStyle", tkInteger),
    OrdMember<&tSettingsDesk::TableFlags>("TableFlags", tkSet),
    OrdMember<&tSettingsDesk::CardsSize>("CardsSize", tkInteger),
    OrdMember<&tSettingsDesk::CardsPack>("CardsPack", tkInteger),
    OrdMember<&tSettingsDesk::CardsDeck>("CardsDeck", tkInteger),
    OrdMember<&tSettingsDesk::DeskDelay>("DeskDelay", tkInteger),
    OrdMember<&tSettingsDesk::DeskFlags>("DeskFlags", tkInteger),
};
// Defined below the table because it takes it as an argument; inline lets several sources include
// the header.
inline const tClassInfo tSettingsDesk::ClassInfoOf{"tSettingsDesk", &tCardDesk::ClassInfoOf,
                                                   SettingsDeskProps};
