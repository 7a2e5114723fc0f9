/*
 * Treats a registry file as plain text, line by line: one pass puts another folder in place of the
 * default one, a second one tells from the key and value lines what the file registers. The
 * importer feeds the result of the first to the second, so its report describes the text that was
 * imported.
 */
#include "tools/regimport/riTemplate.h"

#include <vector>

namespace {

std::string Counted(int count, std::string_view one) {
  return std::to_string(count) + " " + std::string(one) + (count == 1 ? "" : "s");
}

}  // namespace

std::string RegistryFileText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

std::string RewriteTemplate(std::string_view text, std::string_view folder) {
  const std::string spelt = RegistryFileText(folder);
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t lineEnd = text.find('\n');
    // The line keeps its newline, and a last line without one stays so.
    const std::string_view line =
        text.substr(0, lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
    text.remove_prefix(line.size());
    const std::size_t at = line.find(TemplateFolder);
    if (at == std::string_view::npos) {
      out += line;
      continue;
    }
    out += line.substr(0, at);
    out += spelt;
    out += line.substr(at + TemplateFolder.size());
  }
  return out;
}

std::string RegisteredText(std::string_view text) {
  std::string key;  // the last part of the current key's path
  bool folder = false;
  std::vector<std::string> languages;
  int packs = 0, tournaments = 0;
  while (!text.empty()) {
    const std::size_t lineEnd = text.find('\n');
    std::string_view line = text.substr(0, lineEnd);
    text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
    if (line.starts_with('[')) {
      // "[...\Zentavel\Pack]" gives "Pack". A header without a backslash keeps its "[" and so
      // matches none of the names below.
      const std::size_t from = line.find_last_of('\\') + 1, to = line.find(']');
      key = to == std::string_view::npos || to < from ? std::string()
                                                      : std::string(line.substr(from, to - from));
      continue;
    }
    // Skips comments, blank lines, continuation lines and the default value "@".
    if (!line.starts_with('"')) continue;
    const std::string name(line.substr(1, line.find('"', 1) - 1));
    if (key == "Zentavel" && name == "Zentavel") folder = true;
    if (key == "Language") languages.push_back(name);
    // A pack also has "Comm" and "Cir" values; counting only "Pack" counts it once.
    if (key == "Pack" && name.starts_with("Pack")) ++packs;
    if (key == "Tournaments") ++tournaments;
  }
  std::vector<std::string> parts;
  if (folder) parts.emplace_back("the program folder");
  for (const std::string& language : languages) parts.push_back("the " + language + " help");
  if (packs > 0) parts.push_back(Counted(packs, "card pack"));
  if (tournaments > 0) parts.push_back(Counted(tournaments, "tournament"));
  if (parts.empty()) return "nothing of the program's";
  std::string words = parts.front();
  // Three parts read "a, b and c".
  for (std::size_t i = 1; i < parts.size(); ++i) words += (i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return words;
}
