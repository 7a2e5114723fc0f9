#pragma once
// The language dictionary: pages of "source=translation" lines, loaded lazily from the INI file
// that bears the language's name, or filled from a dictionary resource by the language switch.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TDictionary;

class TDictPage {
public:
  TDictPage(TDictionary& owner, std::string pageName) : Owner(owner), PageName(std::move(pageName)) {}

  TDictionary& Dictionary() const { return Owner; }
  const std::string& Name() const { return PageName; }
  bool IsLoaded() const;
  std::vector<std::string> Lines() const;

  void EnsureLoaded();
  void Unload();
  // Found: the translation; else nothing.
  bool Lookup(std::string_view text, std::string& translation);
  // The translation, or the text itself when there is none.
  std::string Translate(std::string_view text);
  // Records a pair while forms are prepared for translation, and writes it to the INI file.
  void Learn(std::string_view source, std::string_view translation);

private:
  friend class TDictionary;
  void SetLinesLocked(std::vector<std::string> lines);
  void EnsureLoadedLocked();
  int FindLineLocked(std::string_view key) const;  // -1 when no line has that name

  TDictionary& Owner;
  std::string PageName;
  std::vector<std::string> PageLines;
  std::unordered_map<std::string, int> FirstLine;  // case-folded name → index of its first line
  bool Loaded = false;
};

class TDictionary {
public:
  TDictionary() = default;
  TDictionary(const TDictionary&) = delete;
  TDictionary& operator=(const TDictionary&) = delete;

  // The page of that name (case ignored), created when missing.
  TDictPage& GetPage(std::string_view name);
  std::string GetName() const;
  // A new name (other than the old one but for case) unloads every page.
  void SetName(std::string_view name);
  // The page takes a copy of the lines and counts as loaded; no lines empties it.
  void SetPageLines(std::string_view pageName, const std::vector<std::string>* lines);
  // Fills pages from a text in the dictionary format (UTF-8); returns the names of the pages it held.
  std::vector<std::string> LoadText(std::string_view text);
  std::vector<std::string> PageNames() const;

  // The INI file of the dictionary: its name as a path, or beside the program for a bare name.
  std::string FilePath() const;

private:
  friend class TDictPage;
  void LoadPageFromFile(TDictPage& page);

  // Translation runs on the main thread and on controller threads; one lock keeps page
  // loading and language switches from tearing a page that another thread reads.
  mutable std::recursive_mutex Lock;
  std::string DictName;
  std::vector<std::unique_ptr<TDictPage>> Pages;
};

// The program's dictionary, created with its page "Common".
TDictionary& Dictionary();
TDictPage& CommonPage();
// Translation of a text that the code builds, through the "Common" page.
std::string TranslateText(std::string_view text);

// "=" in a source text is stored as "…" (byte 0x85), so the first "=" of a line ends the key.
std::string EncodeDictKey(std::string_view text);
struct tAffixes {
  std::string Prefix, Core, Suffix;
};
// Splits off the leading and trailing affix characters (controls, blank, digits, ASCII punctuation).
// False when the core is empty.
bool SplitAffixes(std::string_view text, tAffixes& parts);
