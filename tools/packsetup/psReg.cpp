/*
 * Turns section names into full key paths under one program key and passes reads and writes on to
 * the store. A caller ends a group of WriteString calls with ReleaseKey, whose result tells
 * whether they reached the disk.
 */
#include "tools/packsetup/psReg.h"

#include "engine/mSystem.h"

namespace packsetup {

namespace {

constexpr std::string_view ProgramKey = "SOFTWARE\\Zentavel";

}  // namespace

tCipherReg::tCipherReg(std::filesystem::path file) : Store(std::move(file)) {}

// "Pack" gives "SOFTWARE\Zentavel\Pack"; an empty section must not leave a trailing backslash.
std::string tCipherReg::Path(std::string_view section) const {
  return section.empty() ? std::string(ProgramKey) : std::string(ProgramKey) + "\\" + std::string(section);
}

bool tCipherReg::ProgramKeyExists() {
  return Store.KeyExists(ProgramKey);
}

std::string tCipherReg::ReadString(std::string_view section, std::string_view name) {
  return Store.ReadString(Path(section), name).value_or("");
}

void tCipherReg::WriteString(std::string_view section, std::string_view name, std::string text) {
  Store.WriteString(Path(section), name, std::move(text));
}

bool tCipherReg::ReleaseKey(std::string& failure) {
  if (Store.Flush()) return true;
  failure = TakeProblemText();
  Store.DiscardChanges();
  return false;
}

std::string tCipherReg::TakeProblemText() {
  return RegProblemsText(Store.TakeProblems(), EnglishText);
}

}  // namespace packsetup
