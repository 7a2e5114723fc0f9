#include "tools/regimport/riTemplate.h"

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
