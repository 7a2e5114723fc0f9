#pragma once
// The text of an RTF file as the reader unrtf gives it, for tests that check what a reader sees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/pCodePage.h"
#include "platform/pFiles.h"

inline bool HasUnrtf() {
  return std::system("command -v unrtf > /dev/null") == 0;
}

// unrtf's text output shows what is not ASCII as "&#N;" when its configuration says so; the stock
// configuration with that line added.
inline std::string UnrtfText(const std::filesystem::path& rtf, const std::filesystem::path& work) {
  std::filesystem::create_directories(work);
  std::ofstream(work / "text.conf") << ReadFileBytes("/usr/share/unrtf/text.conf").value_or("")
                                    << "\nunisymbol_print\n\t&#%;\n";
  const std::filesystem::path out = work / "out.txt";
  const std::string command =
      "unrtf -P " + work.string() + " --text " + rtf.string() + " > " + out.string() + " 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::string text = ReadFileBytes(out).value_or("");
  std::string decoded;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = text.find(';', i);
    if (text.compare(i, 2, "&#") == 0 && end != std::string::npos) {
      AppendUtf8(decoded, char32_t(std::stoul(text.substr(i + 2, end - i - 2))));
      i = end + 1;
    } else {
      decoded += text[i++];
    }
  }
  // The reader lays tab stops out as line breaks and blanks, and drops some around the Symbol font's
  // characters: compare the text without white space.
  return std::regex_replace(decoded, std::regex("\\s+"), "");
}
