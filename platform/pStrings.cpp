/*
 * Turns lists of lines into text and back: comma text with quoting, plain lines cut at their ends,
 * and name=value pairs. Joining quotes whatever splitting would otherwise take apart or lose, so a
 * list survives the round trip. SplitLines, LineName and LineValue return views into the caller's
 * text, which must outlive them; SplitCommaText builds strings of its own, since doubled quotes
 * have to be collapsed.
 */
#include "platform/pStrings.h"

#include "platform/pCodePage.h"

const tClassInfo tStringList::ClassInfoOf{"TStringList", &tObject::ClassInfoOf};

std::string JoinCommaText(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += ',';
    const std::string& s = lines[i];
    // The quotes tell a list of one empty line, written as "", from an empty list, written as no
    // text at all.
    bool quote = s.empty();
    for (char c : s)
      if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"') quote = true;
    if (!quote) {
      out += s;
      continue;
    }
    out += '"';
    for (char c : s) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    // compare cuts its range at the end of the text, so a CR in last place counts as a lone one.
    const std::size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    text.remove_prefix(next);
  }
  return lines;
}

std::vector<std::string> SplitCommaText(std::string_view text) {
  std::vector<std::string> lines;
  auto blank = [](char c) { return c != 0 && static_cast<unsigned char>(c) <= ' '; };
  std::size_t p = 0, n = text.size();
  while (p < n && blank(text[p])) ++p;
  while (p < n) {
    std::string item;
    if (text[p] == '"') {
      ++p;
      while (p < n) {
        if (text[p] == '"') {
          if (p + 1 < n && text[p + 1] == '"') {
            item += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += text[p++];
      }
    } else {
      while (p < n && text[p] != ',' && !blank(text[p])) item += text[p++];
    }
    lines.push_back(std::move(item));
    while (p < n && blank(text[p])) ++p;
    if (p < n && text[p] == ',') {
      // A comma in last place still announces a line: a, gives "a" and an empty line.
      if (p + 1 == n) lines.emplace_back();
      ++p;
      while (p < n && blank(text[p])) ++p;
    }
  }
  return lines;
}

std::string_view LineName(std::string_view line) {
  std::size_t eq = line.find('=');
  return eq == std::string_view::npos ? line : line.substr(0, eq);
}

std::string_view LineValue(std::string_view line) {
  std::size_t eq = line.find('=');
  return eq == std::string_view::npos ? std::string_view{} : line.substr(eq + 1);
}

int tStringList::IndexOfName(std::string_view name) const {
  // Lines without "=" are passed over here because LineName would return them whole and they could
  // match.
  for (std::size_t i = 0; i < Lines.size(); ++i)
    if (Lines[i].find('=') != std::string::npos && EqualText(LineName(Lines[i]), name))
      return static_cast<int>(i);
  return -1;
}
