#include "engine/mGlobal.h"

#include <algorithm>

#include "platform/pCodePage.h"
#include "platform/pFiles.h"
#include "platform/pIniFile.h"
#include "platform/pStrings.h"

namespace {

constexpr std::string_view KeyEquals = "\u2026";  // "…", byte 0x85 in the stored code page

bool IsAffix(unsigned char c) { return c <= 63 || (c >= 91 && c <= 96) || (c >= 123 && c <= 126); }

bool OnlyDigitsAndBlanks(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '0' && c <= '9'); });
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string EncodeDictKey(std::string_view text) {
  std::string key;
  key.reserve(text.size());
  for (char c : text) {
    if (c == '=')
      key += KeyEquals;
    else
      key += c;
  }
  return key;
}

bool SplitAffixes(std::string_view text, tAffixes& parts) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsAffix(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && IsAffix(static_cast<unsigned char>(text[end - 1]))) --end;
  parts.Prefix = std::string(text.substr(0, begin));
  parts.Core = std::string(text.substr(begin, end - begin));
  parts.Suffix = std::string(text.substr(end));
  return !parts.Core.empty();
}

// Pages

bool TDictPage::IsLoaded() const {
  std::lock_guard guard(Owner.Lock);
  return Loaded;
}

std::vector<std::string> TDictPage::Lines() const {
  std::lock_guard guard(Owner.Lock);
  return PageLines;
}

void TDictPage::SetLinesLocked(std::vector<std::string> lines) {
  PageLines = std::move(lines);
  FirstLine.clear();
  for (std::size_t i = 0; i < PageLines.size(); ++i)
    FirstLine.try_emplace(FoldCase(LineName(PageLines[i])), static_cast<int>(i));
  Loaded = true;
}

int TDictPage::FindLineLocked(std::string_view key) const {
  auto it = FirstLine.find(FoldCase(key));
  return it == FirstLine.end() ? -1 : it->second;
}

void TDictPage::EnsureLoadedLocked() {
  if (!Loaded) Owner.LoadPageFromFile(*this);
}

void TDictPage::EnsureLoaded() {
  std::lock_guard guard(Owner.Lock);
  EnsureLoadedLocked();
}

void TDictPage::Unload() {
  std::lock_guard guard(Owner.Lock);
  PageLines.clear();
  FirstLine.clear();
  Loaded = false;
}

bool TDictPage::Lookup(std::string_view text, std::string& translation) {
  std::string key = EncodeDictKey(text);
  std::lock_guard guard(Owner.Lock);
  EnsureLoadedLocked();
  if (int line = FindLineLocked(key); line >= 0) {
    std::string_view value = LineValue(PageLines[line]);
    // An empty translation means the source stands as it is, never an empty text.
    translation = value.empty() ? std::string(text) : std::string(value);
    return true;
  }
  tAffixes parts;
  if (SplitAffixes(key, parts)) {
    int line = FindLineLocked(parts.Core);
    if (line < 0) return false;
    std::string_view value = LineValue(PageLines[line]);
    translation = parts.Prefix + (value.empty() ? parts.Core : std::string(value)) + parts.Suffix;
    return true;
  }
  translation = std::string(text);
  return true;
}

std::string TDictPage::Translate(std::string_view text) {
  if (OnlyDigitsAndBlanks(text)) return std::string(text);
  std::string translation;
  return Lookup(text, translation) ? translation : std::string(text);
}

void TDictPage::Learn(std::string_view source, std::string_view translation) {
  tAffixes src, dst;
  if (!SplitAffixes(source, src)) return;
  SplitAffixes(translation, dst);
  std::string from = src.Core, to = dst.Core;
  if (src.Prefix != dst.Prefix || src.Suffix != dst.Suffix) {
    from = std::string(source);
    to = std::string(translation);
  }
  if (to == from) to.clear();
  std::string key = EncodeDictKey(from);

  std::lock_guard guard(Owner.Lock);
  EnsureLoadedLocked();
  int line = FindLineLocked(key);
  if (line >= 0 && LineValue(PageLines[line]) == to) return;
  std::vector<std::string> lines = PageLines;
  if (line >= 0)
    lines[line] = key + "=" + to;
  else
    lines.push_back(key + "=" + to);
  SetLinesLocked(std::move(lines));
  tIniFile ini(Owner.FilePath());
  ini.WriteString(PageName, key, to.empty() ? " " : to);
  ini.UpdateFile();
}

// The dictionary

TDictPage& TDictionary::GetPage(std::string_view name) {
  std::lock_guard guard(Lock);
  for (auto& page : Pages)
    if (EqualText(page->Name(), name)) return *page;
  Pages.push_back(std::make_unique<TDictPage>(*this, std::string(name)));
  return *Pages.back();
}

std::string TDictionary::GetName() const {
  std::lock_guard guard(Lock);
  return DictName;
}

void TDictionary::SetName(std::string_view name) {
  std::lock_guard guard(Lock);
  if (EqualText(name, DictName)) return;
  if (!DictName.empty())
    for (auto& page : Pages) page->Unload();
  DictName = std::string(name);
}

void TDictionary::SetPageLines(std::string_view pageName, const std::vector<std::string>* lines) {
  std::lock_guard guard(Lock);
  GetPage(pageName).SetLinesLocked(lines ? *lines : std::vector<std::string>{});
}

std::vector<std::string> TDictionary::LoadText(std::string_view text) {
  std::vector<std::string> order;
  std::vector<std::vector<std::string>> contents;
  std::size_t current = std::string::npos;
  auto openPage = [&](std::string name) {
    for (std::size_t i = 0; i < order.size(); ++i)
      if (EqualText(order[i], name)) return current = i;
    order.push_back(std::move(name));
    contents.emplace_back();
    return current = order.size() - 1;
  };
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = TrimBlanks(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.front() == '[') {
      std::size_t close = line.find(']');
      openPage(std::string(line.substr(1, close == std::string_view::npos ? line.npos : close - 1)));
    } else if (line.find('=') != std::string_view::npos) {
      if (current == std::string::npos) openPage("");
      contents[current].emplace_back(line);
    }
  }
  std::lock_guard guard(Lock);
  for (std::size_t i = 0; i < order.size(); ++i) SetPageLines(order[i], &contents[i]);
  return order;
}

std::vector<std::string> TDictionary::PageNames() const {
  std::lock_guard guard(Lock);
  std::vector<std::string> names;
  for (auto& page : Pages) names.push_back(page->Name());
  return names;
}

std::string TDictionary::FilePath() const {
  std::lock_guard guard(Lock);
  if (DictName.find('/') != std::string::npos) return DictName;
  return (ProgramFolder() / DictName).string();
}

void TDictionary::LoadPageFromFile(TDictPage& page) {
  std::vector<std::string> lines;
  if (!DictName.empty()) lines = tIniFile(FilePath()).ReadSectionValues(page.Name());
  page.SetLinesLocked(std::move(lines));
}

TDictionary& Dictionary() {
  static TDictionary dictionary;
  static const bool withCommon = (dictionary.GetPage("Common"), true);
  (void)withCommon;
  return dictionary;
}

TDictPage& CommonPage() {
  static TDictPage& page = Dictionary().GetPage("Common");
  return page;
}

std::string TranslateText(std::string_view text) { return CommonPage().Translate(text); }
