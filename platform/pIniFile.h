#pragma once
// INI text files (conventions files, dictionaries given by a file name): "[section]" lines and
// "name=value" lines, stored as Windows-1251 bytes (read as UTF-8 after a UTF-8 byte-order mark).
// Section and value names ignore case; values and names are read trimmed of blanks. Lines that are
// neither are kept as they are.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class tIniFile {
 public:
  // Reads the file when it exists; a missing file is an empty one, and so is one that cannot be read
  // (ReadFailure tells).
  explicit tIniFile(std::filesystem::path path);
  // From text already in memory (UTF-8); UpdateFile then writes to path.
  static tIniFile FromText(std::string_view utf8, std::filesystem::path path = {});

  const std::filesystem::path& Path() const { return FilePath; }
  // Why the file, which is there, could not be read; empty when it was read or is missing.
  const std::string& ReadFailure() const { return Failure; }

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view name) const;
  std::string ReadString(std::string_view section, std::string_view name, std::string_view deflt) const;
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view section) const;        // value names in order
  std::vector<std::string> ReadSectionValues(std::string_view section) const;  // "name=value" in order
  // Every line of the section as read, entries or not, so that a reader can tell what it skips.
  std::vector<std::string> ReadSectionLines(std::string_view section) const;

  void WriteString(std::string_view section, std::string_view name, std::string_view value);
  void DeleteKey(std::string_view section, std::string_view name);
  void EraseSection(std::string_view section);

  std::string Text() const;  // UTF-8, lines ended by CR LF
  // Writes the file atomically in Windows-1251; false when it could not be written, or could not be
  // read: what little this object holds never replaces a file it did not see.
  bool UpdateFile() const;

 private:
  struct tLine {
    std::string Raw;   // the line as read or last written: an untouched line is written back as it was
    std::string Name;  // empty: not an entry
    std::string Value;
  };
  struct tSection {
    std::string Name;
    std::vector<tLine> Lines;
  };
  tIniFile() = default;
  void Parse(std::string_view utf8);
  const tSection* Find(std::string_view section) const;
  tSection* Find(std::string_view section);

  std::filesystem::path FilePath;
  std::string Failure;
  std::vector<std::string> Preamble;  // lines before the first section
  std::vector<tSection> Sections;
};
