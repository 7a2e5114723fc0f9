#pragma once
// What the account tests share: a desk that publishes the display settings as the user interface's
// desk does, and a fixture over an emptied program store that catches what would be shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/znUser.h"
#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "platform/pClock.h"

// A desk with the settings that the settings record reaches by name.
class tSettingsDesk : public tCardDesk {
 public:
  tSettingsDesk()
      : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }) {
    NewGame();
  }
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  bool AllowBeep = false, ConvSaved = false;
  std::uint8_t GameHistory = 0;  // ghNone, ghDeal, ghAll
  std::int32_t LeftPType = 0, RightPType = 0;
  std::uint8_t TableStyle = 0, BidStyle = 0, DeskDeskColor = 0, DeskDelay = 0, DeskFlags = 0;
  std::uint8_t CardsSize = 0, CardsPack = 0, CardsDeck = 0;
  std::uint16_t TableFlags = 0;
};

inline constexpr std::string_view SettingsDeskBooleans[] = {"False", "True"};
inline constexpr std::string_view GameHistoryNames[] = {"ghNone", "ghDeal", "ghAll"};
inline const tPropInfo SettingsDeskProps[] = {
    OrdMember<&tSettingsDesk::DeskDeskColor>("DeskDeskColor", tkInteger),
    OrdMember<&tSettingsDesk::GameHistory>("GameHistory", tkEnumeration, GameHistoryNames),
    OrdMember<&tSettingsDesk::ConvSaved>("ConvSaved", tkEnumeration, SettingsDeskBooleans),
    OrdMember<&tSettingsDesk::AllowBeep>("AllowBeep", tkEnumeration, SettingsDeskBooleans),
    OrdMember<&tSettingsDesk::LeftPType>("LeftPType", tkInteger),
    OrdMember<&tSettingsDesk::RightPType>("RightPType", tkInteger),
    OrdMember<&tSettingsDesk::TableStyle>("TableStyle", tkInteger),
    OrdMember<&tSettingsDesk::BidStyle>("BidStyle", tkInteger),
    OrdMember<&tSettingsDesk::TableFlags>("TableFlags", tkInteger),
    OrdMember<&tSettingsDesk::CardsSize>("CardsSize", tkInteger),
    OrdMember<&tSettingsDesk::CardsPack>("CardsPack", tkInteger),
    OrdMember<&tSettingsDesk::CardsDeck>("CardsDeck", tkInteger),
    OrdMember<&tSettingsDesk::DeskDelay>("DeskDelay", tkInteger),
    OrdMember<&tSettingsDesk::DeskFlags>("DeskFlags", tkInteger),
};
inline const tClassInfo tSettingsDesk::ClassInfoOf{"tSettingsDesk", &tCardDesk::ClassInfoOf,
                                                   SettingsDeskProps};

// Every test starts from an empty program store (a file of its own for the test program), an empty
// account list and a clock that stands still; what the program would show is kept in Shown.
class AccountStore : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    static const bool once = [] {
      static const std::filesystem::path folder =
          std::filesystem::temp_directory_path() / ("zen-accounts-" + std::to_string(::getpid()));
      std::filesystem::create_directories(folder);
      ::setenv("ZENTAVEL_REGISTRY", (folder / "registry.reg").c_str(), 1);
      // Registered before the store is made, so it runs after the store's last flush at exit.
      std::atexit([] { std::filesystem::remove_all(folder); });
      return true;
    }();
    (void)once;
  }

  void SetUp() override {
    Store().DeleteKey("SOFTWARE");
    AccountList().clear();
    AccountHooks() = {};
    CurrentLogFile.clear();
    SavedHooks = UiHooks();
    UiHooks().MessageBox = [this](const std::string& text, int) {
      Shown.push_back(text);
      return 0;
    };
    UiHooks().ExceptionBox = [this](const std::string& text) { Shown.push_back(text); };
    FixedClock.Ticks = 86400;  // not 0: a fresh randomizer waits for a tick other than its zero seed
    FixedClock.Time = EncodeDateTime(2024, 6, 1, 12);
    InstallClock(&FixedClock);
  }
  void TearDown() override {
    InstallClock(nullptr);
    UiHooks() = SavedHooks;
    AccountList().clear();
  }

  static tRegistry& Store() { return CipherReg().Store(); }
  static std::string Path(std::string_view subkey) {
    return std::string(tCipherReg::ProgramKey) + std::string(subkey);
  }
  // The data of a scrambled value as it is stored; nothing when it is missing or fails its check.
  static std::optional<std::string> Scrambled(std::string_view subkey, std::string_view name) {
    std::optional<tRegValue> value = Store().ReadValue(Path(subkey), name);
    if (!value || value->Kind != rvBinary) return std::nullopt;
    return UnpackCipherValue(value->Data, CipherReg().Key);
  }

  std::vector<std::string> Shown;

 private:
  tFixedClock FixedClock;
  tUiHooks SavedHooks;
};
