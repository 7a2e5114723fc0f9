#pragma once
// The removal tool for installed tournaments, card packs and languages, and two start-up steps that
// the main window shares: the stored language and the font settings.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ui/znUtils.h"

// The help file of the language in use.
std::string& ApplicationHelpFile();
void ApplyLanguage(const std::string& name);
// Font1 … Font4 from the store, each with its default when missing or damaged.
void LoadFontSettings();

// The value names under key (sorted) as checkable items, five blanks before each name; by pack
// values, the "Comm" + N values give the pack names with N as the item's data.
void FillComponentList(std::string_view key, QListWidget& box, bool byNames);

// What a removal would delete. Only what the program installed: the registered file itself (for a
// language also its help file beside it), a plain file outside the program's folder. A file that
// is registered but may not be deleted is in Refused.
struct tRemovalFiles {
  std::vector<std::filesystem::path> Files;
  std::vector<std::filesystem::path> Refused;
};
tRemovalFiles TournamentFiles(const std::string& name);
tRemovalFiles PackFiles(int number);
tRemovalFiles LanguageFiles(const std::string& name);

bool RemoveTournament(const std::string& name);
bool RemovePack(int number);
bool RemoveLanguage(const std::string& name);

class TZentavelUnstl : public tZenForm {
  Q_OBJECT
 public:
  TZentavelUnstl();

  QLabel *Image1, *Label1, *Label3;
  QTabWidget* NB;
  QListWidget *LcP, *LcT, *LcL;
  QPushButton *Button1, *Button2;

  void FillLists();
  void Button1Click();
};
