#pragma once
// What the account tests share: a fixture over an emptied program store that catches what would be
// shown.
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
#include "support/settings_desk.h"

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
