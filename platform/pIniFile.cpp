/*
 * Parses INI text into a list of sections, each holding its lines in order, and answers lookups
 * and edits by linear search. A line keeps its raw text beside the name and value split from it:
 * lookups use the split pair, while Text joins the raw lines again, so comments and odd lines
 * survive a round trip. The constructor and FromText both fill the object through Parse, edits
 * change memory alone, and UpdateFile writes the result to disk unless the constructor recorded a
 * read failure.
 */
#include "platform/pIniFile.h"

#include "platform/pCodePage.h"
#include "platform/pFiles.h"
#include "platform/pStrings.h"

#include <system_error>
#include <utility>

namespace {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

tIniFile::tIniFile(std::filesystem::path path) : FilePath(std::move(path)) {
  std::string failure;
  std::error_code ec;
  // A missing file leaves Failure empty, so UpdateFile may create it. If the file exists, or the
  // existence check itself fails, the reason is kept and blocks writing.
  if (auto bytes = ReadFileBytes(FilePath, &failure))
    Parse(TextFileToUtf8(*bytes));
  else if (std::filesystem::exists(FilePath, ec) || ec)
    Failure = std::move(failure);
}

tIniFile tIniFile::FromText(std::string_view utf8, std::filesystem::path path) {
  tIniFile ini;
  ini.FilePath = std::move(path);
  ini.Parse(utf8);
  return ini;
}

void tIniFile::Parse(std::string_view text) {
  tSection* current = nullptr;
  for (std::string_view raw : SplitLines(text)) {
    std::string_view line = Trim(raw);
    if (!line.empty() && line.front() == '[') {
      std::size_t close = line.find(']');
      // "[Main]" has its bracket at 5, so 4 characters are taken; "[Main" without one takes the
      // rest of the line.
      Sections.push_back(
          {std::string(line.substr(1, close == std::string_view::npos ? line.npos : close - 1)), {}});
      // Growing Sections can move its elements, so the pointer is taken anew after each push.
      current = &Sections.back();
      continue;
    }
    if (!current) {
      Preamble.emplace_back(raw);
      continue;
    }
    tLine entry{std::string(raw), {}, {}};
    // The first "=" splits: "a = b=c" gives the name "a" and the value "b=c". Other lines keep an
    // empty Name, which the lookups skip.
    std::size_t eq = line.find('=');
    if (eq != std::string_view::npos && line.front() != ';') {
      entry.Name = std::string(Trim(line.substr(0, eq)));
      entry.Value = std::string(Trim(line.substr(eq + 1)));
    }
    current->Lines.push_back(std::move(entry));
  }
}

// The first match wins: a later section of the same name is listed by ReadSections but not
// searched.
const tIniFile::tSection* tIniFile::Find(std::string_view section) const {
  for (const tSection& s : Sections)
    if (EqualText(s.Name, section)) return &s;
  return nullptr;
}

tIniFile::tSection* tIniFile::Find(std::string_view section) {
  return const_cast<tSection*>(std::as_const(*this).Find(section));
}

bool tIniFile::SectionExists(std::string_view section) const {
  return Find(section) != nullptr;
}

bool tIniFile::ValueExists(std::string_view section, std::string_view name) const {
  if (const tSection* s = Find(section))
    for (const tLine& l : s->Lines)
      if (!l.Name.empty() && EqualText(l.Name, name)) return true;
  return false;
}

std::string tIniFile::ReadString(std::string_view section, std::string_view name,
                                 std::string_view deflt) const {
  // An entry with an empty value returns that empty text, not deflt.
  if (const tSection* s = Find(section))
    for (const tLine& l : s->Lines)
      if (!l.Name.empty() && EqualText(l.Name, name)) return l.Value;
  return std::string(deflt);
}

std::vector<std::string> tIniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const tSection& s : Sections) names.push_back(s.Name);
  return names;
}

std::vector<std::string> tIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> names;
  if (const tSection* s = Find(section))
    for (const tLine& l : s->Lines)
      if (!l.Name.empty()) names.push_back(l.Name);
  return names;
}

std::vector<std::string> tIniFile::ReadSectionValues(std::string_view section) const {
  std::vector<std::string> lines;
  if (const tSection* s = Find(section))
    for (const tLine& l : s->Lines)
      if (!l.Name.empty()) lines.push_back(l.Name + "=" + l.Value);
  return lines;
}

std::vector<std::string> tIniFile::ReadSectionLines(std::string_view section) const {
  std::vector<std::string> lines;
  if (const tSection* s = Find(section))
    for (const tLine& l : s->Lines) lines.push_back(l.Raw);
  return lines;
}

void tIniFile::WriteString(std::string_view section, std::string_view name, std::string_view value) {
  tSection* s = Find(section);
  if (!s) {
    Sections.push_back({std::string(section), {}});
    s = &Sections.back();
  }
  for (tLine& l : s->Lines)
    if (!l.Name.empty() && EqualText(l.Name, name)) {
      l.Value = std::string(value);
      // Raw is what Text writes, so it must be rebuilt with Value; the name keeps its earlier
      // spelling.
      l.Raw = l.Name + "=" + l.Value;
      return;
    }
  s->Lines.push_back({std::string(name) + "=" + std::string(value), std::string(name), std::string(value)});
}

void tIniFile::DeleteKey(std::string_view section, std::string_view name) {
  // Removes every match, so no duplicate further down takes effect afterwards.
  if (tSection* s = Find(section))
    std::erase_if(s->Lines, [&](const tLine& l) { return !l.Name.empty() && EqualText(l.Name, name); });
}

void tIniFile::EraseSection(std::string_view section) {
  std::erase_if(Sections, [&](const tSection& s) { return EqualText(s.Name, section); });
}

std::string tIniFile::Text() const {
  std::string out;
  for (const std::string& raw : Preamble) out += raw + "\r\n";
  for (const tSection& s : Sections) {
    out += "[" + s.Name + "]\r\n";
    for (const tLine& l : s.Lines) out += l.Raw + "\r\n";
  }
  return out;
}

bool tIniFile::UpdateFile() const {
  return Failure.empty() && WriteFileAtomic(FilePath, Utf8ToCp1251(Text()));
}
