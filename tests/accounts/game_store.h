#pragma once
// A store as the game's own writing paths leave it after some play: the program folder, the web
// links and the language at the top, an installed tournament, ten accounts made by CreateAccount with
// passwords, personal cards and settings, two with statistics and a saved pool, one with a
// tournament's progress. Built through the accounts code on the store CipherReg() works on.
#include <string>
#include <vector>

#include "accounts/znUser.h"
#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "support/settings_desk.h"

inline std::vector<std::string> GameStoreNames() {
  return {"Анна", "Борис", "Вера", "Глеб", "Дарья", "Егор", "Жанна", "Зоя", "Игорь", "Кира"};
}

inline void BuildGameStore() {
  tCipherReg& reg = CipherReg();
  reg.WriteText("", "Zentavel", "/opt/zentavel/");
  for (const char* link : {"home", "news", "club", "ureg"})
    reg.WriteText("http", link, std::string("http://zentavel.example/") + link);
  reg.WriteText("Tournaments", "Учебный турнир", "/opt/zentavel/learn.ztr");
  tSettingsDesk desk;
  const std::vector<std::string> names = GameStoreNames();
  for (std::size_t n = 0; n < names.size(); ++n) {
    TZenUser& account = CreateAccount(names[n], n % 3 == 0 ? "" : "пароль " + names[n]);
    const std::string card = account.AccountKey() + "\\Reg_Info";
    reg.WriteText(card, "Name0", names[n]);
    reg.WriteText(card, "Name1", "Фамилия" + std::to_string(n + 1));
    reg.WriteText(card, "City", "Город");
    desk.GetPlace(piEast).ScoreColumns = {std::to_string(n), "", std::to_string(2 * n), ""};
    account.SaveRules(desk, true, true);
    account.NoPoolSaved = n != 1 && n != 6;  // two pools saved
    account.SaveAccount(desk);
    desk.DealCount = 2;
    if (n == 1 || n == 6) CountPoolStatistics(account, desk);  // the two with pools; they fill most lines
    if (n == 4) {
      const std::string tour = account.AccountKey() + "\\Tournaments\\Учебный турнир";
      reg.WriteCipherData(tour, "Options", std::string(12, '\x05'));
    }
  }
  reg.WriteText("", "Last User", names[0]);
  reg.WriteText("", "Language", "English");
  reg.FlushAll();
}
