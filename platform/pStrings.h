#pragma once
// A list of text lines, as the settings texts, dictionary pages and list properties hold them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/pObject.h"

// Lines joined by commas; a line is quoted (quotes doubled) when it is empty or holds a blank, a
// control character, a comma or a quote.
std::string JoinCommaText(const std::vector<std::string>& lines);
// The inverse; unquoted blanks also separate lines, and an empty field between commas is a line.
std::vector<std::string> SplitCommaText(std::string_view text);

// The lines of a text: CR LF, LF and a lone CR each end one. Text after the last end is a line of its
// own; an end at the very end starts none.
std::vector<std::string_view> SplitLines(std::string_view text);

// Parts of a "name=value" line; without "=", the name is the whole line and the value is empty.
std::string_view LineName(std::string_view line);
std::string_view LineValue(std::string_view line);

class tStringList : public tObject {
 public:
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  std::vector<std::string> Lines;

  std::string CommaText() const { return JoinCommaText(Lines); }
  void SetCommaText(std::string_view text) { Lines = SplitCommaText(text); }
  // Index of the first line whose name equals name (case ignored); -1 when none.
  int IndexOfName(std::string_view name) const;
};
