#include "platform/pRegistry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <system_error>
#include <thread>

#include "platform/pClock.h"
#include "platform/pCodePage.h"
#include "platform/pFiles.h"

struct tRegValueEntry {
  std::string Name, Folded;
  tRegValue Value;
};

struct tRegKeyNode {
  std::string Name;
  std::vector<tRegValueEntry> Values;                           // in the order first written
  std::map<std::string, std::unique_ptr<tRegKeyNode>> Subkeys;  // by folded name: the listing order
};

enum tValueChangeKind : std::uint8_t {
  vcSet,
  vcDelete,
  vcDeleteThenSet,  // deleted, then written anew: it moves to the end of the key's values
};

struct tRegValueChange {
  std::string Name, Folded;
  tValueChangeKind Kind = vcSet;
  tRegValue Value;
};

// A key in the record of one store's own changes. Erased: the key's earlier contents are gone;
// Created: the key exists afterwards. A node with neither only leads to changes below it.
struct tRegChangeNode {
  std::string Name;
  bool Erased = false, Created = false;
  std::vector<tRegValueChange> Values;  // applied in this order, so new values append as first written
  std::map<std::string, std::unique_ptr<tRegChangeNode>> Subkeys;
};

namespace {

using tPath = std::vector<std::string>;

constexpr std::string_view Header4 = "REGEDIT4";
constexpr std::string_view Header5 = "Windows Registry Editor Version 5.00";
constexpr std::size_t DwordDigits = 8;
// The store's own file declares its end line on its second line and ends with it.
constexpr std::string_view WholeDeclaration = "; a whole store ends with the line \"; end of the store\"";
constexpr std::string_view EndLine = "; end of the store";
// The declaration of the check lines, on the line before the end line's, and the start of a check
// line, which the key's CRC-32 follows as eight lower-case hex digits.
constexpr std::string_view CheckDeclaration =
    "; every key ends with the line \"; crc32 \" and the CRC-32 of its lines before it";
constexpr std::string_view CheckPrefix = "; crc32 ";
constexpr std::size_t CheckLineSize = CheckPrefix.size() + 8;

// CRC-32 as zip and PNG count it (reflected polynomial 0xEDB88320), over bytes fed in pieces; eight
// bytes a step through eight tables (slicing by 8), as a store of a thousand accounts is megabytes.
class tCrc32 {
 public:
  void Add(std::string_view bytes) {
    const auto& t = Tables();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    std::uint32_t c = State;
    for (; n >= 8; n -= 8, p += 8) {
      const std::uint32_t low = c ^ (p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24);
      c = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
          t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; --n, ++p) c = t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    State = c;
  }
  std::uint32_t Value() const { return ~State; }

 private:
  using tTables = std::array<std::array<std::uint32_t, 256>, 8>;
  static const tTables& Tables() {
    static const tTables tables = [] {
      tTables t{};
      for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][n] = c;
      }
      for (std::size_t k = 1; k < 8; ++k)
        for (std::uint32_t n = 0; n < 256; ++n) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
      return t;
    }();
    return tables;
  }
  std::uint32_t State = 0xFFFFFFFFu;
};

std::string CheckLine(std::uint32_t crc) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", crc);
  return std::string(CheckPrefix) + text;
}

// The CRC of a check line; nothing for any other line.
std::optional<std::uint32_t> CheckOfLine(std::string_view line) {
  if (line.size() != CheckLineSize || !line.starts_with(CheckPrefix)) return std::nullopt;
  std::uint32_t crc = 0;
  for (char c : line.substr(CheckPrefix.size())) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    crc = crc * 16 + static_cast<std::uint32_t>(digit);
  }
  return crc;
}

// Upper case, as the registry compares names; it also fixes the listing order ("_" after the letters).
std::string Fold(std::string_view name) {
  return UpperCase(name);
}

bool ValidName(std::string_view name) {
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Appends the non-empty "\"-separated parts of path; false when one of them is refused.
bool SplitPath(std::string_view path, tPath& parts) {
  while (!path.empty()) {
    std::size_t cut = path.find('\\');
    std::string_view part = path.substr(0, cut);
    if (!part.empty()) {
      if (!ValidName(part)) return false;
      parts.emplace_back(part);
    }
    if (cut == std::string_view::npos) break;
    path.remove_prefix(cut + 1);
  }
  return true;
}

std::optional<std::string> HiveName(std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> hives[] = {
      {"HKEY_LOCAL_MACHINE", "HKLM"}, {"HKEY_CURRENT_USER", "HKCU"},   {"HKEY_CLASSES_ROOT", "HKCR"},
      {"HKEY_USERS", "HKU"},          {"HKEY_CURRENT_CONFIG", "HKCC"},
  };
  for (auto [full, brief] : hives)
    if (EqualText(name, full) || EqualText(name, brief)) return std::string(full);
  return std::nullopt;
}

// The tree

std::unique_ptr<tRegKeyNode> NewTree() {
  auto root = std::make_unique<tRegKeyNode>();
  auto& hive = root->Subkeys[Fold(tRegistry::MachineHive)];
  hive = std::make_unique<tRegKeyNode>();
  hive->Name = tRegistry::MachineHive;
  return root;
}

tRegKeyNode* FindNode(tRegKeyNode& root, const tPath& path) {
  tRegKeyNode* node = &root;
  for (const std::string& part : path) {
    auto it = node->Subkeys.find(Fold(part));
    if (it == node->Subkeys.end()) return nullptr;
    node = it->second.get();
  }
  return node;
}

tRegKeyNode& MakeNode(tRegKeyNode& root, const tPath& path) {
  tRegKeyNode* node = &root;
  for (const std::string& part : path) {
    auto& slot = node->Subkeys[Fold(part)];
    if (!slot) {
      slot = std::make_unique<tRegKeyNode>();
      slot->Name = part;
    }
    node = slot.get();
  }
  return *node;
}

bool EraseNode(tRegKeyNode& root, const tPath& path) {
  if (path.empty()) return false;
  tRegKeyNode* parent = FindNode(root, tPath(path.begin(), path.end() - 1));
  return parent && parent->Subkeys.erase(Fold(path.back())) > 0;
}

tRegValueEntry* FindEntry(tRegKeyNode& node, std::string_view folded) {
  for (tRegValueEntry& entry : node.Values)
    if (entry.Folded == folded) return &entry;
  return nullptr;
}

// Replaces the value in place (keeping the name's case), or appends it.
void PutEntry(tRegKeyNode& node, std::string_view name, const std::string& folded, tRegValue value) {
  if (tRegValueEntry* entry = FindEntry(node, folded))
    entry->Value = std::move(value);
  else
    node.Values.push_back({std::string(name), folded, std::move(value)});
}

bool EraseEntry(tRegKeyNode& node, std::string_view folded) {
  for (auto it = node.Values.begin(); it != node.Values.end(); ++it)
    if (it->Folded == folded) {
      node.Values.erase(it);
      return true;
    }
  return false;
}

tRegChangeNode& ChangeChild(tRegChangeNode& node, const std::string& name) {
  auto& slot = node.Subkeys[Fold(name)];
  if (!slot) {
    slot = std::make_unique<tRegChangeNode>();
    slot->Name = name;
  }
  return *slot;
}

void ApplyChange(tRegKeyNode& parent, const std::string& folded, const tRegChangeNode& change) {
  auto it = parent.Subkeys.find(folded);
  if (change.Erased && it != parent.Subkeys.end()) {
    parent.Subkeys.erase(it);
    it = parent.Subkeys.end();
  }
  if (it == parent.Subkeys.end()) {
    if (!change.Created) return;  // only deletions lie below, and there is nothing to delete
    auto node = std::make_unique<tRegKeyNode>();
    node->Name = change.Name;
    it = parent.Subkeys.emplace(folded, std::move(node)).first;
  }
  tRegKeyNode& node = *it->second;
  for (const tRegValueChange& v : change.Values) {
    if (v.Kind != vcSet) EraseEntry(node, v.Folded);
    if (v.Kind != vcDelete) PutEntry(node, v.Name, v.Folded, v.Value);
  }
  for (const auto& [subFolded, sub] : change.Subkeys) ApplyChange(node, subFolded, *sub);
}

void ApplyChanges(tRegKeyNode& root, const tRegChangeNode& changes) {
  for (const auto& [folded, hive] : changes.Subkeys) ApplyChange(root, folded, *hive);
}

// Writing the file

bool PlainText(std::string_view text) {
  if (!ValidName(text)) return false;
  std::string again;
  for (std::size_t pos = 0; pos < text.size();) AppendUtf8(again, NextCodePoint(text, pos));
  return again == text;  // well-formed UTF-8 decodes and encodes back to the same bytes
}

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
}

// The width from which a line of a byte list goes on to the next.
constexpr std::size_t HexLineWidth = 76;

// Byte lists longer than a line continue on the next one after ",\", indented by two blanks.
void AppendHex(std::string& out, std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::size_t lineStart = out.rfind('\n') + 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    out += digits[b >> 4];
    out += digits[b & 15];
    if (i + 1 == bytes.size()) break;
    out += ',';
    if (out.size() - lineStart >= HexLineWidth) {
      out += "\\\n  ";
      lineStart = out.size() - 2;
    }
  }
}

void AppendValue(std::string& out, const tRegValueEntry& entry) {
  if (entry.Name.empty())
    out += '@';
  else
    AppendQuoted(out, entry.Name);
  out += '=';
  const tRegValue& v = entry.Value;
  switch (v.Kind) {
    case rvString:
      if (PlainText(v.Data)) {
        AppendQuoted(out, v.Data);
      } else {
        out += "hex(1):";
        AppendHex(out, v.Data + '\0');
      }
      break;
    case rvBinary:
      out += "hex:";
      AppendHex(out, v.Data);
      break;
    case rvInteger: {
      char text[16];
      std::snprintf(text, sizeof text, "dword:%08x", v.Integer);
      out += text;
      break;
    }
  }
  out += '\n';
}

void AppendKey(std::string& out, const tRegKeyNode& node, const std::string& path, bool hive) {
  if (!node.Values.empty() || (node.Subkeys.empty() && !hive)) {
    const std::size_t start = out.size();
    out += '[' + path + "]\n";
    for (const tRegValueEntry& entry : node.Values) AppendValue(out, entry);
    tCrc32 crc;
    crc.Add(std::string_view(out).substr(start));
    out += CheckLine(crc.Value());
    out += "\n\n";
  }
  for (const auto& [folded, sub] : node.Subkeys) AppendKey(out, *sub, path + '\\' + sub->Name, false);
}

std::string Serialize(const tRegKeyNode& root) {
  std::string out(Header4);
  out += "\n";
  out += CheckDeclaration;
  out += "\n";
  out += WholeDeclaration;
  out += "\n\n";
  for (const auto& [folded, hive] : root.Subkeys) AppendKey(out, *hive, hive->Name, true);
  out += EndLine;
  out += '\n';
  return out;
}

// Reading the file

enum tOpKind : std::uint8_t {
  okCreateKey,
  okDeleteKey,
  okSetValue,
  okDeleteValue,
};

struct tRegOp {
  tOpKind Kind = okCreateKey;
  tPath Path;  // from the hive
  std::string Name;
  tRegValue Value;
};

std::string Utf16ToUtf8(std::string_view bytes) {
  auto unitAt = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
  };
  std::string out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t unit = unitAt(i);
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size() && unitAt(i + 2) >= 0xDC00 &&
        unitAt(i + 2) < 0xE000) {
      unit = 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
      i += 2;
    } else if (unit >= 0xD800 && unit < 0xE000) {
      unit = 0xFFFD;
    }
    AppendUtf8(out, unit);
  }
  return out;
}

std::string DecodeFileText(std::string_view raw) {
  if (raw.starts_with("\xEF\xBB\xBF")) return std::string(raw.substr(3));
  if (raw.starts_with("\xFF\xFE")) return Utf16ToUtf8(raw.substr(2));
  return std::string(raw);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualText(text.substr(0, prefix.size()), prefix);
}

bool ReadQuoted(std::string_view s, std::size_t& pos, std::string& out) {
  if (pos >= s.size() || s[pos] != '"') return false;
  for (++pos; pos < s.size(); ++pos) {
    char c = s[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c == '\\') {
      if (++pos == s.size() || (s[pos] != '\\' && s[pos] != '"')) return false;
      c = s[pos];
    }
    out += c;
  }
  return false;
}

bool ReadHexNumber(std::string_view text, std::uint32_t& value) {
  if (text.empty() || text.size() > 8) return false;
  value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return true;
}

// "01,ff, 2a" → bytes; blanks around the bytes and one trailing comma are allowed.
bool ReadHexList(std::string_view list, std::string& bytes) {
  list = Trim(list);
  while (!list.empty()) {
    std::size_t cut = list.find(',');
    std::string_view token = Trim(list.substr(0, cut));
    std::uint32_t b = 0;
    if (token.size() > 2 || !ReadHexNumber(token, b)) return false;
    bytes += static_cast<char>(b);
    if (cut == std::string_view::npos) break;
    list = Trim(list.substr(cut + 1));
  }
  return true;
}

// A hex(n) value: 1 and 2 are strings (UTF-16 in a version 5 file, the bytes themselves in a
// REGEDIT4 file) with a terminating zero; 4 a little-endian integer; anything else binary.
tRegValue HexValue(std::uint32_t type, std::string bytes, bool unicode) {
  if (type == 1 || type == 2) {
    std::string text = unicode ? Utf16ToUtf8(bytes) : std::move(bytes);
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return tRegValue::String(std::move(text));
  }
  if (type == 4 && bytes.size() == 4) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
    return tRegValue::Int(v);
  }
  return tRegValue::Binary(std::move(bytes));
}

bool ReadKeyPath(std::string_view inner, tPath& path, std::string& fault) {
  tPath parts;
  if (!SplitPath(inner, parts)) {
    fault = "a control character in a key name";
    return false;
  }
  if (parts.empty()) {
    fault = "an empty key name";
    return false;
  }
  std::optional<std::string> hive = HiveName(parts[0]);
  if (!hive) {
    fault = "an unknown root key \"" + parts[0] + "\"";
    return false;
  }
  parts[0] = *hive;
  path = std::move(parts);
  return true;
}

// A whole key line, "[path]" or "[-path]"; false, with the fault, for any other.
bool ReadKeyLinePath(std::string_view line, tPath& path, bool& deleting, std::string& fault) {
  if (line.size() < 2 || !line.starts_with('[') || line.back() != ']') {
    fault = "a key line must end with \"]\"";
    return false;
  }
  std::string_view inner = line.substr(1, line.size() - 2);
  deleting = inner.starts_with('-');
  if (deleting) inner.remove_prefix(1);
  return ReadKeyPath(inner, path, fault);
}

tPath FoldedPath(const tPath& path) {
  tPath folded;
  for (const std::string& part : path) folded.push_back(Fold(part));
  return folded;
}

bool Below(const tPath& folded, const tPath& key) {
  return folded.size() > key.size() && std::equal(key.begin(), key.end(), folded.begin());
}

// The fewest characters put in, taken out or changed that make one text the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j)
      diagonal =
          std::exchange(row[j], std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])}));
  }
  return row[b.size()];
}

// What a salvaging read of a damaged store lost, and its first fault.
struct tSalvage {
  std::string FirstFault;
  std::vector<tRegDropped> Dropped;
};

std::string PathText(const tPath& path) {
  std::string text;
  for (const std::string& part : path) text += (text.empty() ? "" : "\\") + part;
  return text;
}

// The rest of a hex value's byte list on a line of its own, such as a damaged continuation leaves.
bool LooksLikeHexRest(std::string_view line) {
  if (line.ends_with('\\')) line.remove_suffix(1);
  return !line.empty() && line.find_first_not_of("0123456789abcdefABCDEF, \t") == std::string_view::npos;
}

// The path of a line that reads as a key line but for its first character, or for its opening
// bracket lost to a blank or a line break: a damaged key line.
std::optional<tPath> DamagedKeyLinePath(std::string_view line) {
  if (line.size() < 2 || line.back() != ']') return std::nullopt;
  line.remove_suffix(1);
  tPath path;
  std::string fault;
  if (ReadKeyPath(line, path, fault) || ReadKeyPath(line.substr(1), path, fault)) return path;
  return std::nullopt;
}

// The values that a damaged line still shows: each quoted text followed by "=".
std::vector<tRegLostValue> LostShown(std::string_view line) {
  std::string text(line);
  if (!text.empty() && text[0] != '"' && text[0] != '@') text.insert(0, 1, '"');  // one that lost its quote
  std::vector<tRegLostValue> lost;
  if (text.starts_with("@=")) lost.emplace_back();
  for (std::size_t pos = text.find('"'); pos != std::string::npos; pos = text.find('"', pos)) {
    std::string name;
    if (!ReadQuoted(text, pos, name)) break;
    if (pos < text.size() && text[pos] == '=') lost.push_back({std::move(name), std::nullopt});
  }
  return lost;
}

// The text of a string value whose line does not read whole, as far as the line shows it.
std::optional<std::string> ShownText(std::string_view data) {
  if (!data.starts_with('=')) return std::nullopt;
  data = Trim(data.substr(1));
  if (!data.starts_with('"')) return std::nullopt;
  std::string text;
  for (std::size_t pos = 1; pos < data.size() && data[pos] != '"'; ++pos) {
    if (data[pos] == '\\' && pos + 1 < data.size()) ++pos;
    text += data[pos];
  }
  return text;
}

tRegLostValue LostOf(const tRegOp& op) {
  if (op.Kind == okSetValue && op.Value.Kind == rvString) return {op.Name, op.Value.Data};
  return {op.Name, std::nullopt};
}

class tFileParser {
 public:
  explicit tFileParser(std::string_view raw) : Text(DecodeFileText(raw)) {
    std::string_view rest = Text;
    while (!rest.empty()) {
      std::size_t cut = rest.find('\n');
      Lines.push_back(rest.substr(0, cut));
      if (cut == std::string_view::npos) break;
      rest.remove_prefix(cut + 1);
    }
  }

  bool IsBlank() const {
    for (std::string_view line : Lines)
      if (!Trim(line).empty()) return false;
    return true;
  }

  // Strict (no salvage): the first fault ends the parse, with error set. Salvaging: a fault drops
  // what it damaged, is noted in the salvage, and the parse goes on with the next line that is sure
  // to be read right; false only for a file that has no header, so is no registry file at all.
  bool Parse(std::vector<tRegOp>& ops, std::string& error, tSalvage* salvage = nullptr) {
    Salvage = salvage;
    std::size_t i = 0;
    while (i < Lines.size() && Trim(Lines[i]).empty()) ++i;
    if (i == Lines.size()) return Fail(error, 0, "not a registry file: no header");
    std::string_view header = Trim(Lines[i]);
    const bool unicode = header == Header5;
    if (header != Header4 && !unicode) {
      // A damaged header is read past; a file that starts as a header's lines go on has none.
      if (!Salvage || header.starts_with('[') || header.starts_with('"') || header.starts_with('@'))
        return Fail(error, i, "not a registry file header");
      Note(i, "not a registry file header");
    }
    const std::size_t headerLine = i;
    // The store's own file: no comment but its own two, each key once and each value once in its key.
    if (Salvage && Checked(headerLine))
      return ParseChecked(ops, headerLine, unicode, header == Header4 || unicode);
    const bool own = Salvage && i + 1 < Lines.size() && Trim(Lines[i + 1]) == WholeDeclaration;
    tParseState parse{ops, error, unicode, own};
    const std::optional<std::size_t> damagedEnd = own ? DamagedEndLine(headerLine) : std::nullopt;
    if (own) KeysInOrder(headerLine + 1, parse.InPlace, parse.Twice);
    for (++i; i < Lines.size(); ++i) {
      const std::optional<std::size_t> hexBefore = std::exchange(parse.HexOp, std::nullopt);
      const bool droppedBefore = std::exchange(parse.ValueDropped, false);
      std::string_view line = Trim(Lines[i]);
      if (line.empty()) continue;
      if (i == damagedEnd) {
        Note(i, "a damaged end line");
        continue;
      }
      if (line[0] == ';') {
        ReadCommentLine(parse, i, line);
        continue;
      }
      if (line[0] == '[') {
        if (!ReadKeyLine(parse, i, line)) return false;
        continue;
      }
      if (Salvage)
        if (std::optional<tPath> path = DamagedKeyLinePath(line)) {
          DropKey(parse, i, PathText(*path), "a damaged key line");
          continue;
        }
      if (parse.State == ksSkipped) {
        Lose(i, line, parse.Losing);
        continue;
      }
      if (line[0] != '"' && line[0] != '@') {
        if (!ReadStrayLine(parse, i, line, hexBefore, droppedBefore)) return false;
        continue;
      }
      if (!ReadValueLine(parse, i, line)) return false;
    }
    if (Salvage && !damagedEnd && CutShort(headerLine, header == Header4 || unicode)) NoteCutShort(parse);
    return true;
  }

 private:
  enum tKeyState : std::uint8_t { ksNone, ksKey, ksDeleted, ksSkipped };
  // What a parse carries from one line to the next.
  struct tParseState {
    std::vector<tRegOp>& Ops;
    std::string& Error;
    const bool Unicode;
    const bool Own;  // the store's own file
    tKeyState State = ksNone;
    tPath Current{};
    std::optional<std::size_t> HexOp{};      // the hex value that ended on the line before, when it was kept
    std::optional<std::size_t> LastHexOp{};  // the last hex value kept
    std::size_t LastHexEnd = 0;              // and its last line
    bool ValueDropped = false;               // the line before ended a dropped value
    std::size_t KeyOp = 0;                   // the current key's own op
    std::set<std::string> KeysRead{}, NamesRead{};  // own file: the keys, and the current key's value names
    std::optional<std::size_t> Losing{};            // the drop that the lines skipped now belong to
    // Own file: the key lines that keep the store's order, the keys that more than one line holds
    // (folded); the last key line read (folded), and the one read before the current key.
    std::set<std::size_t> InPlace{};
    std::set<std::string> Twice{};
    tPath LastRead{}, ReadBefore{};
    // Own file: the damaged key line that the last key lines dropped began with. The key lines that
    // follow it under the key it stood for have lost their parent line.
    struct tGap {
      tPath After;                 // the last key line read before it (folded)
      std::size_t Depth = 0;       // how many parts its key showed
      std::size_t Drop = 0;        // its drop
      std::optional<tPath> Key{};  // the key it stood for (folded), once a key line under it came
    };
    std::optional<tGap> Gap{};
  };

  // The store's own file with check lines: it declares them, or holds one where its declaration was
  // damaged.
  bool Checked(std::size_t headerLine) const {
    if (headerLine + 1 < Lines.size() && Trim(Lines[headerLine + 1]) == CheckDeclaration) return true;
    for (std::size_t n = headerLine + 1; n < Lines.size(); ++n)
      if (CheckOfLine(Trim(Lines[n]))) return true;
    return false;
  }

  // The lines of one key in a file with check lines: from a line that opens a key (or any other that
  // stands after a check line) to its check line, or to the next line that opens a key.
  struct tCheckedKey {
    std::vector<std::size_t> Lines;  // its non-blank lines, the check line aside
    std::optional<std::uint32_t> Check{};
    bool Whole = false;
    tPath Path{};             // whole: the key
    std::size_t FirstOp = 0;  // whole: its ops, FirstOp up to the next key's
    std::size_t EndOp = 0;
  };

  // Each key is whole when its check line follows its lines and holds their CRC-32, and its lines
  // read as a key line and its values; no other line is read. What is damaged is told by the key it
  // stood for: the key its lines show where that keeps the store's order, else, for an account's
  // subkey, the account of the whole key before it. An account whose own key is lost goes with its
  // subkeys, which read whole.
  bool ParseChecked(std::vector<tRegOp>& ops, std::size_t headerLine, bool unicode, bool wholeHeader) {
    const std::optional<std::size_t> damagedEnd = DamagedEndLine(headerLine);
    std::vector<tCheckedKey> keys;
    bool open = false;
    for (std::size_t n = headerLine + 1; n < Lines.size(); ++n) {
      const std::string_view line = Trim(Lines[n]);
      if (line.empty()) continue;
      if (n == damagedEnd) {
        Note(n, "a damaged end line");
        continue;
      }
      if (line == CheckDeclaration || line == WholeDeclaration || line == EndLine) continue;
      if (const std::optional<std::uint32_t> check = CheckOfLine(line)) {
        if (!open) Note(n, "a check line of no key");  // of a key without values whose line was lost
        if (!open) keys.emplace_back();
        keys.back().Check = check;
        open = false;
        continue;
      }
      if (!open || line.starts_with('[')) keys.emplace_back();
      open = true;
      keys.back().Lines.push_back(n);
    }
    for (tCheckedKey& key : keys) ReadCheckedKey(key, ops, unicode);
    // The whole keys before and after each one, and the accounts whose own key is lost.
    std::vector<std::optional<std::size_t>> before(keys.size()), after(keys.size());
    for (std::size_t k = 0, last = keys.size(); k < keys.size(); ++k) {
      if (last < keys.size()) before[k] = last;
      if (keys[k].Whole) last = k;
    }
    for (std::size_t k = keys.size(), next = keys.size(); k-- > 0;) {
      if (next < keys.size()) after[k] = next;
      if (keys[k].Whole) next = k;
    }
    std::set<tPath> whole;
    for (const tCheckedKey& key : keys)
      if (key.Whole && !key.Lines.empty()) whole.insert(FoldedPath(key.Path));
    std::vector<tRegOp> kept;
    std::size_t lastDamaged = std::string::npos;        // the drop of a damaged key since the last whole one
    std::optional<std::pair<tPath, std::size_t>> lost;  // an account (folded) and the drop it went with
    for (std::size_t k = 0; k < keys.size(); ++k) {
      tCheckedKey& key = keys[k];
      if (key.Lines.empty()) continue;  // a check line alone: the lines it checked were read already
      if (!key.Whole) {
        const std::size_t drop = DropChecked(key, before[k] ? &keys[*before[k]].Path : nullptr,
                                             after[k] ? &keys[*after[k]].Path : nullptr, whole);
        // An account's key line swapped with its first value, or the lines of one key split: the
        // player the lines before showed is this key's too.
        if (lastDamaged != std::string::npos && !ShowsName(Salvage->Dropped[drop]) &&
            ShowsName(Salvage->Dropped[lastDamaged]))
          Salvage->Dropped[drop].Parent = lastDamaged;
        lastDamaged = drop;
        continue;
      }
      const tPath folded = FoldedPath(key.Path);
      const std::optional<tPath> account = AccountOf(folded);
      if (account && *account != folded && !whole.contains(*account) && !(lost && lost->first == *account)) {
        lost.reset();
        if (lastDamaged != std::string::npos) lost.emplace(*account, lastDamaged);
      }
      lastDamaged = std::string::npos;
      if (account && lost && lost->first == *account && *account != folded) {
        std::vector<tRegLostValue> values;
        for (std::size_t n = key.FirstOp; n < key.EndOp; ++n)
          if (ops[n].Kind == okSetValue) values.push_back(LostOf(ops[n]));
        Salvage->Dropped.push_back({rdKey, PathText(key.Path), std::move(values),
                                    Note(key.Lines[0], "a key of an account whose own key is lost"),
                                    lost->second});
        continue;
      }
      for (std::size_t n = key.FirstOp; n < key.EndOp; ++n) kept.push_back(std::move(ops[n]));
    }
    ops = std::move(kept);
    if (CutShort(headerLine, wholeHeader) && !damagedEnd) {
      tRegDropped cut{rdCut, {}, {}, Note(Lines.size(), "cut short: its end line is missing")};
      if (!ops.empty()) {
        cut.Key = PathText(ops.back().Path);
        if (ops.back().Kind == okSetValue) cut.Values = {LostOf(ops.back())};
      }
      Salvage->Dropped.push_back(std::move(cut));
    }
    return true;
  }

  static bool ShowsName(const tRegDropped& dropped) {
    return std::ranges::any_of(
        dropped.Values, [](const tRegLostValue& v) { return v.Text && EqualText(v.Name, "Real Name"); });
  }

  // The account a key is or lies under (folded): HKEY_LOCAL_MACHINE\SOFTWARE\Zentavel\Users\name.
  static std::optional<tPath> AccountOf(const tPath& folded) {
    static const tPath accounts =
        FoldedPath({std::string(tRegistry::MachineHive), "SOFTWARE", "Zentavel", "Users"});
    if (folded.size() <= accounts.size() || !std::equal(accounts.begin(), accounts.end(), folded.begin()))
      return std::nullopt;
    return tPath(folded.begin(), folded.begin() + static_cast<std::ptrdiff_t>(accounts.size() + 1));
  }

  // Reads a key whose check matches into ops; Whole tells whether it read.
  void ReadCheckedKey(tCheckedKey& key, std::vector<tRegOp>& ops, bool unicode) {
    key.FirstOp = key.EndOp = ops.size();
    if (!key.Check || key.Lines.empty()) return;
    tCrc32 crc;
    for (std::size_t n : key.Lines) {
      crc.Add(Lines[n]);
      crc.Add("\n");
    }
    bool deleting = false;
    std::string fault;
    if (crc.Value() != *key.Check || !ReadKeyLinePath(Trim(Lines[key.Lines[0]]), key.Path, deleting, fault))
      return;
    std::vector<tRegOp> read{{deleting ? okDeleteKey : okCreateKey, key.Path, {}, {}}};
    for (std::size_t at = 1; at < key.Lines.size(); ++at) {
      std::size_t i = key.Lines[at];
      const std::string_view line = Trim(Lines[i]);
      tRegOp op{okSetValue, key.Path, {}, {}};
      std::size_t pos = line.starts_with('@') ? 1 : 0;
      bool hex = false;
      if ((pos == 0 && !ReadQuoted(line, pos, op.Name)) || !ValidName(op.Name) ||
          !ReadValueData(op, Trim(line.substr(pos)), unicode, i, hex, fault))
        return;  // lines the store does not write, whose check was made to match
      while (at + 1 < key.Lines.size() && key.Lines[at + 1] <= i) ++at;  // its continued lines
      if (!deleting) read.push_back(std::move(op));
    }
    std::ranges::move(read, std::back_inserter(ops));
    key.EndOp = ops.size();
    key.Whole = true;
  }

  // The drop of a damaged key, by the key it stood for (see ParseChecked); its index.
  std::size_t DropChecked(const tCheckedKey& key, const tPath* before, const tPath* after,
                          const std::set<tPath>& whole) {
    const std::size_t first = key.Lines[0];
    std::string_view opening = Trim(Lines[first]);
    if (opening.starts_with(';')) opening.remove_prefix(1);  // a key line made a comment
    std::string shown;
    bool keyLine = false;
    if (opening.starts_with('[')) {
      keyLine = true;
      shown = opening.substr(
          1, opening.find(']') == std::string_view::npos ? std::string_view::npos : opening.find(']') - 1);
      if (shown.starts_with('-')) shown.erase(0, 1);
    } else if (const std::optional<tPath> path = DamagedKeyLinePath(opening)) {
      keyLine = true;
      shown = PathText(*path);
    }
    const std::vector<std::string> parts = RegKeyParts(shown);
    tPath folded = FoldedPath(parts);
    if (!folded.empty()) folded[0] = Fold(tRegistry::MachineHive);  // a damaged hive name still names ours
    const std::optional<tPath> account = AccountOf(folded);
    const std::string why = !keyLine     ? "lines that stand in no checked key"
                            : !key.Check ? "a key without its check line"
                                         : "a key whose check fails";
    Salvage->Dropped.push_back({rdKey, shown, {}, Note(first, why)});
    const std::size_t drop = Salvage->Dropped.size() - 1;
    if (keyLine && opening.starts_with('[') && opening.find(']') != std::string_view::npos) {
      std::size_t i = first;  // a key line that lost its line break, and its first value
      if (const std::string_view rest = Trim(opening.substr(opening.find(']') + 1)); !rest.empty())
        Lose(i, rest, drop, true);
    }
    for (std::size_t at = keyLine ? 1 : 0; at < key.Lines.size(); ++at) {
      std::size_t i = key.Lines[at];
      Lose(i, Trim(Lines[i]), drop, true);
      while (at + 1 < key.Lines.size() && key.Lines[at + 1] <= i) ++at;
    }
    // Where the key they show is an account's subkey out of place, one damaged past naming, or none,
    // the lines that stand among the accounts after an account's whole keys are that account's.
    const std::optional<tPath> accountBefore = before ? AccountOf(FoldedPath(*before)) : std::nullopt;
    if (!accountBefore) return drop;
    const bool inOrder = !folded.empty() && FoldedPath(*before) < folded &&
                         (!after || folded < FoldedPath(*after)) && !whole.contains(folded);
    const bool amongAccounts = !after || AccountOf(FoldedPath(*after));
    // The card's or the tournaments' part of a damaged path, named as the store writes it.
    auto subkeyPart = [&]() -> std::optional<std::vector<std::string>> {
      for (std::size_t n = folded.size(); n-- > 1;) {
        if (folded[n].find(Fold("Reg_Info")) != std::string::npos)
          return std::vector<std::string>{"Reg_Info"};
        if (folded[n].find(Fold("Tournaments")) != std::string::npos) {
          std::vector<std::string> part{"Tournaments"};
          part.insert(part.end(), parts.begin() + static_cast<std::ptrdiff_t>(n + 1), parts.end());
          return part;
        }
      }
      return std::nullopt;
    };
    std::optional<std::vector<std::string>> sub;
    if (account && *account != folded) {
      if (!inOrder || account != accountBefore)
        sub.emplace(parts.begin() + static_cast<std::ptrdiff_t>(account->size()), parts.end());
    } else if (account) {
      // An account's own key that shows no name and is no account read: a subkey's line damaged.
      if (!ShowsName(Salvage->Dropped[drop]) && !whole.contains(folded)) sub = subkeyPart();
    } else if (keyLine) {
      sub = subkeyPart();
      if (!sub && !inOrder && amongAccounts) sub.emplace();
    } else if (amongAccounts) {
      sub.emplace();
    }
    if (!sub) return drop;
    tPath path(before->begin(), before->begin() + static_cast<std::ptrdiff_t>(accountBefore->size()));
    path.insert(path.end(), sub->begin(), sub->end());
    Salvage->Dropped[drop].Key = PathText(path);
    return drop;
  }

  void Drop(tParseState& parse, tRegDroppedKind kind, std::string key, std::size_t line, std::string_view why,
            std::vector<tRegLostValue> lost) {
    Salvage->Dropped.push_back({kind, std::move(key), std::move(lost), Note(line, why)});
    parse.Losing = Salvage->Dropped.size() - 1;
    parse.State = ksSkipped;
  }

  // Salvaging, a line that may belong to anything drops the rest of its key: no value may be read
  // into a key it does not belong to.
  bool DropRest(tParseState& parse, std::size_t line, const std::string& why, std::string_view text) {
    if (!Salvage) return Fail(parse.Error, line, why);
    Drop(parse, rdRest, PathText(parse.Current), line, why, LostShown(text));
    return true;
  }

  // A damaged key line: its values go with it, up to the next whole key line.
  bool DropKey(tParseState& parse, std::size_t line, std::string key, const std::string& why) {
    if (!Salvage) return Fail(parse.Error, line, why);
    const tPath shown = FoldedPath(RegKeyParts(key));
    Drop(parse, rdKey, std::move(key), line, why, {});
    OpenGap(parse, parse.LastRead, shown);
    parse.Current.clear();
    return true;
  }

  // Own file: the key lines that follow a damaged one may be lines of the key it stood for. One that
  // lies under a key that was dropped with its line (a key the gap stood for) belongs to that drop.
  void OpenGap(tParseState& parse, const tPath& after, const tPath& shown) {
    if (!parse.Own) return;
    const std::size_t drop = Salvage->Dropped.size() - 1;
    if (parse.Gap && parse.Gap->Key && Below(shown, *parse.Gap->Key)) {
      Salvage->Dropped[drop].Parent = parse.Gap->Drop;
      return;
    }
    parse.Gap = tParseState::tGap{after, shown.size(), drop};
  }

  // Own file: a key line that follows a damaged key line, under a key that the damaged line may have
  // been (a key as deep as that line showed, after the key line read before it, in a key whose line
  // was read) has lost its parent line: the drop of the damaged line holds it.
  std::optional<std::size_t> LostParent(tParseState& parse, const tPath& folded) {
    if (!parse.Gap) return std::nullopt;
    tParseState::tGap& gap = *parse.Gap;
    if (!gap.Key && gap.Depth < folded.size()) {
      const tPath key(folded.begin(), folded.begin() + static_cast<std::ptrdiff_t>(gap.Depth));
      bool inRead = false;
      for (std::size_t n = 1; n < key.size() && !inRead; ++n)
        inRead = parse.KeysRead.contains(
            PathText(tPath(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(n))));
      // Only an account's own key owns the keys below it: a damaged line of any other key (the top
      // key's, the installed tournaments') costs its own values alone.
      if (inRead && gap.After < key && AccountOf(key) == key) gap.Key = key;
    }
    if (gap.Key && Below(folded, *gap.Key)) return gap.Drop;
    parse.Gap.reset();
    return std::nullopt;
  }

  // Own file: the key lines that keep the store's order (each key after the one before it and before
  // its subkeys, none twice) are those of every longest run of them that does. The others are out of
  // place, and so is each of two that either could be in place: neither can be read as its key.
  // twice: the keys (folded) that more than one line holds.
  void KeysInOrder(std::size_t from, std::set<std::size_t>& inPlace, std::set<std::string>& twice) const {
    std::vector<std::pair<std::size_t, tPath>> keys;
    std::set<std::string> seen;
    for (std::size_t n = from; n < Lines.size(); ++n) {
      tPath path;
      bool deleting = false;
      std::string fault;
      if (!ReadKeyLinePath(Trim(Lines[n]), path, deleting, fault)) continue;
      keys.emplace_back(n, FoldedPath(path));
      if (!seen.insert(PathText(keys.back().second)).second) twice.insert(PathText(keys.back().second));
    }
    // The longest run that ends at each key line, and the longest that starts there.
    std::vector<std::size_t> ending(keys.size()), starting(keys.size());
    std::vector<tPath> tails;  // tails[k]: the least key that ends a run of k + 1 lines so far
    for (std::size_t n = 0; n < keys.size(); ++n) {
      const auto at = std::ranges::lower_bound(tails, keys[n].second);
      ending[n] = static_cast<std::size_t>(at - tails.begin()) + 1;
      if (at == tails.end())
        tails.push_back(keys[n].second);
      else
        *at = keys[n].second;
    }
    tails.clear();  // now tails[k]: the greatest key that starts a run of k + 1 lines so far
    for (std::size_t n = keys.size(); n-- > 0;) {
      const tPath& key = keys[n].second;
      const auto at =
          std::partition_point(tails.begin(), tails.end(), [&](const tPath& t) { return key < t; });
      starting[n] = static_cast<std::size_t>(at - tails.begin()) + 1;
      if (at == tails.end())
        tails.push_back(key);
      else
        *at = key;
    }
    // A line of a longest run is in every one when no other line of one takes its place in it.
    std::map<std::size_t, std::vector<std::size_t>> onRuns;  // by place in the run, indices into keys
    for (std::size_t n = 0; n < keys.size(); ++n)
      if (ending[n] + starting[n] - 1 == tails.size()) onRuns[ending[n]].push_back(n);
    const tPath* previous = nullptr;  // the key line in place before
    for (auto at = onRuns.begin(); at != onRuns.end(); ++at) {
      const std::vector<std::size_t>& candidates = at->second;
      std::optional<std::size_t> chosen;
      if (candidates.size() == 1) chosen = candidates[0];
      if (candidates.size() == 2) {
        // The one that shares more of its path with the key lines in place around it, else the
        // next number.
        const auto next = std::next(at);
        const tPath* following =
            next != onRuns.end() && next->second.size() == 1 ? &keys[next->second[0]].second : nullptr;
        auto shared = [&](const tPath& key) {
          auto common = [&](const tPath* other) {
            if (!other) return std::size_t{0};
            return static_cast<std::size_t>(std::ranges::mismatch(key, *other).in1 - key.begin());
          };
          return common(previous) + common(following);
        };
        const std::size_t a = shared(keys[candidates[0]].second), b = shared(keys[candidates[1]].second);
        if (a != b)
          chosen = a > b ? 0 : 1;
        else
          chosen = NextNumbered(previous, keys[candidates[0]].second, keys[candidates[1]].second);
      }
      if (chosen && candidates.size() == 2) chosen = candidates[*chosen];
      if (!chosen) continue;
      inPlace.insert(keys[*chosen].first);
      previous = &keys[*chosen].second;
    }
  }

  // Of two numbered keys under one parent (User4, User5) that either could be in place after the
  // key line previous: the one whose number follows the number before most closely (0 or 1), as
  // accounts take the lowest free number; nothing when that does not tell.
  static std::optional<std::size_t> NextNumbered(const tPath* previous, const tPath& a, const tPath& b) {
    auto numbered = [](const std::string& name) -> std::optional<std::pair<std::string, long>> {
      const std::size_t digits = name.find_last_not_of("0123456789") + 1;
      if (digits == name.size() || name.size() - digits > 6) return std::nullopt;
      return std::pair(name.substr(0, digits), std::stol(name.substr(digits)));
    };
    if (a.size() != b.size() || a.empty() || !std::equal(a.begin(), a.end() - 1, b.begin()))
      return std::nullopt;
    const auto na = numbered(a.back()), nb = numbered(b.back());
    if (!na || !nb || na->first != nb->first) return std::nullopt;
    long expected = 1;
    if (previous && previous->size() >= a.size() && std::equal(a.begin(), a.end() - 1, previous->begin()))
      if (const auto np = numbered((*previous)[a.size() - 1]); np && np->first == na->first)
        expected = np->second + 1;
    const long da = std::labs(na->second - expected), db = std::labs(nb->second - expected);
    if (da == db) return std::nullopt;
    return da < db ? 0 : 1;
  }

  // Own file: its last line, when it is the end line damaged (not cut short: not a start of it).
  std::optional<std::size_t> DamagedEndLine(std::size_t headerLine) const {
    std::size_t last = Lines.size();
    while (last > headerLine + 2 && Trim(Lines[last - 1]).empty()) --last;
    if (last <= headerLine + 2) return std::nullopt;
    const std::string_view line = Trim(Lines[last - 1]);
    if (line == EndLine || EndLine.starts_with(line) || EditDistance(line, EndLine) > 2) return std::nullopt;
    return last - 1;
  }

  void ReadCommentLine(tParseState& parse, std::size_t& i, std::string_view line) {
    if (!Salvage || line == WholeDeclaration || line == EndLine) return;
    if (std::optional<tPath> path = DamagedKeyLinePath(line.substr(1))) {
      DropKey(parse, i, PathText(*path), "a key line made a comment");
    } else if (parse.State == ksSkipped) {
      Lose(i, line.substr(1), parse.Losing);
    } else if (parse.Own) {
      DropRest(parse, i, "a comment that the store does not write", line.substr(1));
    }
  }

  // False when the parse ends here.
  bool ReadKeyLine(tParseState& parse, std::size_t& i, std::string_view line) {
    tPath path;
    bool deleting = false;
    std::string fault;
    if (ReadKeyLinePath(line, path, deleting, fault)) {
      fault.clear();
      if (parse.Own && !parse.InPlace.contains(i))
        fault =
            parse.Twice.contains(Fold(PathText(path))) ? "a key written twice" : "a key line out of order";
    } else if (Salvage) {
      // The line break after a key line lost: the key line, then its first value.
      const std::size_t close = line.find(']');
      const std::string_view rest =
          close == std::string_view::npos ? std::string_view{} : Trim(line.substr(close + 1));
      if ((rest.starts_with('"') || rest.starts_with('@')) &&
          ReadKeyLinePath(line.substr(0, close + 1), path, deleting, fault)) {
        DropKey(parse, i, PathText(path), "a line break lost after a key line");
        Lose(i, rest, parse.Losing);
        return true;
      }
    }
    if (!fault.empty()) {
      std::string_view shown = line.substr(1);
      if (shown.ends_with(']')) shown.remove_suffix(1);
      return DropKey(parse, i, std::string(shown), fault);
    }
    const tPath folded = FoldedPath(path);
    if (parse.Own)
      if (const std::optional<std::size_t> parent = LostParent(parse, folded)) {
        Drop(parse, rdKey, PathText(path), i, "a key line without its parent line", {});
        Salvage->Dropped.back().Parent = parent;
        parse.Current.clear();
        return true;
      }
    if (parse.Own) parse.KeysRead.insert(PathText(folded));
    parse.ReadBefore = std::exchange(parse.LastRead, folded);
    parse.Current = std::move(path);
    parse.Ops.push_back({deleting ? okDeleteKey : okCreateKey, parse.Current, {}, {}});
    parse.KeyOp = parse.Ops.size() - 1;
    parse.NamesRead.clear();
    parse.Losing.reset();
    parse.State = deleting ? ksDeleted : ksKey;
    return true;
  }

  // A line that is neither a comment, a key nor a value; false when the parse ends here.
  bool ReadStrayLine(tParseState& parse, std::size_t i, std::string_view line,
                     std::optional<std::size_t> hexBefore, bool droppedBefore) {
    // Bytes of a value whose line breaks were damaged: the value before lost them.
    if (Salvage && parse.State != ksNone && LooksLikeHexRest(line) && (hexBefore || droppedBefore)) {
      if (hexBefore && *hexBefore + 1 == parse.Ops.size()) {
        Salvage->Dropped.push_back({rdValue,
                                    PathText(parse.Current),
                                    {LostOf(parse.Ops.back())},
                                    Note(i, "a hex byte list broken off")});
        parse.Ops.pop_back();
      }
      parse.ValueDropped = true;
      return true;
    }
    return DropRest(parse, i, "a line that is neither a key nor a value", line);
  }

  // A value line and the lines its hex value continues on (i moves past them); false when the parse
  // ends here.
  bool ReadValueLine(tParseState& parse, std::size_t& i, std::string_view line) {
    if (parse.State == ksNone) return DropRest(parse, i, "a value before the first key", line);
    tRegOp op{okSetValue, parse.Current, {}, {}};
    std::size_t pos = line[0] == '@' ? 1 : 0;
    if (pos == 0 && !ReadQuoted(line, pos, op.Name))
      return DropRest(parse, i, "a badly quoted value name", line);
    if (!ValidName(op.Name)) return DropRest(parse, i, "a control character in a value name", line);
    const std::size_t first = i;  // a hex value's continued lines move i on
    bool hex = false;
    std::string fault;
    if (!ReadValueData(op, Trim(line.substr(pos)), parse.Unicode, i, hex, fault)) {
      if (!Salvage) return Fail(parse.Error, first, fault);
      if (Trim(Lines[i]).ends_with(']')) {
        // It may end with a key line whose start it swallowed: what follows may be that key's.
        DropRest(parse, first, fault, line);
        return true;
      }
      std::vector<tRegLostValue> lost{{op.Name, ShownText(Trim(line.substr(pos)))}};
      for (tRegLostValue& shown : LostShown(line))
        if (shown.Name != op.Name) lost.push_back(std::move(shown));  // a lost line break joined them
      Salvage->Dropped.push_back({rdValue, PathText(parse.Current), std::move(lost), Note(first, fault)});
      parse.ValueDropped = true;
      return true;
    }
    if (parse.Own && parse.State == ksKey && !parse.NamesRead.insert(Fold(op.Name)).second) {
      // A value twice: a key line between them was lost, and what is read of the key is in doubt.
      std::vector<tRegLostValue> lost;
      for (std::size_t n = parse.KeyOp + 1; n < parse.Ops.size(); ++n) lost.push_back(LostOf(parse.Ops[n]));
      lost.push_back(LostOf(op));
      parse.Ops.resize(parse.KeyOp);
      if (parse.LastHexOp >= parse.KeyOp) parse.LastHexOp.reset();
      Drop(parse, rdKey, PathText(parse.Current), first, "a value written twice in its key", std::move(lost));
      OpenGap(parse, parse.ReadBefore, FoldedPath(parse.Current));
      parse.Current.clear();
      return true;
    }
    if (parse.Own && op.Kind == okSetValue && op.Value.Kind == rvString && !hex &&
        !PlainText(op.Value.Data)) {
      // The store writes such a text as its bytes: a damaged byte made it.
      Salvage->Dropped.push_back({rdValue,
                                  PathText(parse.Current),
                                  {{op.Name, std::nullopt}},
                                  Note(first, "a text the store does not write")});
      parse.ValueDropped = true;
      return true;
    }
    if (parse.State == ksKey) {
      parse.Ops.push_back(std::move(op));  // values of a deleted key are ignored
      if (hex) {
        parse.HexOp = parse.LastHexOp = parse.Ops.size() - 1;
        parse.LastHexEnd = i;
      }
    }
    return true;
  }

  // Salvaging a file cut short: a byte list on the last line may have lost its end to the cut.
  void NoteCutShort(tParseState& parse) {
    std::size_t last = Lines.size();
    while (last > 0 && Trim(Lines[last - 1]).empty()) --last;
    if (parse.LastHexOp && *parse.LastHexOp + 1 == parse.Ops.size() && parse.LastHexEnd + 1 >= last) {
      Salvage->Dropped.push_back({rdValue,
                                  PathText(parse.Ops.back().Path),
                                  {LostOf(parse.Ops.back())},
                                  Note(parse.LastHexEnd, "a hex byte list cut short")});
      parse.Ops.pop_back();
    }
    tRegDropped cut{rdCut, {}, {}, Note(Lines.size(), "cut short: its end line is missing")};
    if (!parse.Ops.empty()) {
      cut.Key = PathText(parse.Ops.back().Path);
      if (parse.Ops.back().Kind == okSetValue) cut.Values = {LostOf(parse.Ops.back())};
    }
    Salvage->Dropped.push_back(std::move(cut));
  }
  // The data after the value's name, continued hex lines taken in (i moves past them; hex tells such
  // a value); false, with the fault, when it does not parse.
  bool ReadValueData(tRegOp& op, std::string_view data, bool unicode, std::size_t& i, bool& hex,
                     std::string& fault) {
    if (!data.starts_with('=')) return Fault(fault, "\"=\" expected after the value name");
    data = Trim(data.substr(1));
    if (data == "-") {
      op.Kind = okDeleteValue;
    } else if (data.starts_with('"')) {
      std::size_t at = 0;
      std::string text;
      if (!ReadQuoted(data, at, text) || at != data.size()) return Fault(fault, "a badly quoted string");
      op.Value = tRegValue::String(std::move(text));
    } else if (StartsWithNoCase(data, "dword:")) {
      // Exactly eight digits, as every writer writes them: fewer may be a line cut short.
      std::uint32_t v = 0;
      const std::string_view digits = data.substr(6);
      if (digits.size() != DwordDigits || !ReadHexNumber(digits, v)) return Fault(fault, "a bad dword value");
      op.Value = tRegValue::Int(v);
    } else if (StartsWithNoCase(data, "hex")) {
      hex = true;
      std::string_view rest = data.substr(3);
      std::uint32_t type = 3;
      if (rest.starts_with('(')) {
        std::size_t close = rest.find(')');
        if (close == std::string_view::npos || !ReadHexNumber(rest.substr(1, close - 1), type))
          return Fault(fault, "a bad hex value type");
        rest.remove_prefix(close + 1);
      }
      if (!rest.starts_with(':')) return Fault(fault, "\":\" expected after hex");
      std::string list(rest.substr(1));
      while (!list.empty() && list.back() == '\\') {
        list.pop_back();
        if (i + 1 == Lines.size()) return Fault(fault, "a continued hex value at the end of the file");
        // A key line is no continuation: it is read as itself.
        const std::string_view next = Trim(Lines[i + 1]);
        if (next.starts_with('[') || DamagedKeyLinePath(next))
          return Fault(fault, "a hex byte list broken off by a key line");
        list += next;
        ++i;
      }
      std::string bytes;
      if (!ReadHexList(list, bytes)) return Fault(fault, "a bad hex byte list");
      op.Value = HexValue(type, std::move(bytes), unicode);
    } else {
      return Fault(fault, "unknown value data");
    }
    return true;
  }

  // The end line is written last: a file that declares it and lacks it was cut short, and so was one
  // that ends with its header or within the declaration on the line after it. One without the
  // declaration and longer than that was written before it, and is whole.
  bool CutShort(std::size_t headerLine, bool wholeHeader) const {
    bool declared = false;
    std::size_t last = headerLine;
    for (std::size_t n = headerLine + 1; n < Lines.size(); ++n) {
      const std::string_view line = Trim(Lines[n]);
      if (line == EndLine) return false;
      if (line == WholeDeclaration || line == CheckDeclaration) declared = true;
      if (!line.empty()) last = n;
    }
    const std::string_view lastLine = Trim(Lines[last]);
    return declared || (wholeHeader && last == headerLine) ||
           (last == headerLine + 1 &&
            (WholeDeclaration.starts_with(lastLine) || CheckDeclaration.starts_with(lastLine)));
  }

  // The values that a skipped line shows, added to the drop it belongs to; a value's continued lines
  // are skipped with it.
  // shownText: a string value's text as far as a damaged line shows it is kept too.
  void Lose(std::size_t& i, std::string_view line, std::optional<std::size_t> losing,
            bool shownText = false) {
    std::vector<tRegLostValue> lost;
    tRegOp op{okSetValue, {}, {}, {}};
    std::size_t pos = line.starts_with('@') ? 1 : 0;
    std::string fault;
    bool hex = false;
    const bool named = pos == 1 || (line.starts_with('"') && ReadQuoted(line, pos, op.Name));
    const std::size_t start = i;
    if (named && ReadValueData(op, Trim(line.substr(pos)), false, i, hex, fault)) {
      lost.push_back(LostOf(op));
    } else if (i = start;
               line.starts_with('"') || line.starts_with('@')) {  // lines it took in are lost apart
      lost = LostShown(line);
      if (shownText && named && !lost.empty() && lost[0].Name == op.Name)
        lost[0].Text = ShownText(Trim(line.substr(pos)));
    }
    if (losing)
      for (tRegLostValue& value : lost) Salvage->Dropped[*losing].Values.push_back(std::move(value));
  }

  static bool Fault(std::string& fault, std::string_view what) {
    fault = what;
    return false;
  }

  // Salvaging: the fault's text, also kept as the first when it is.
  std::string Note(std::size_t line, std::string_view fault) {
    std::string text = "line " + std::to_string(line + 1) + ": " + std::string(fault);
    if (Salvage->FirstFault.empty()) Salvage->FirstFault = text;
    return text;
  }

  static bool Fail(std::string& error, std::size_t line, const std::string& fault) {
    error = "line " + std::to_string(line + 1) + ": " + fault;
    return false;
  }

  std::string Text;
  std::vector<std::string_view> Lines;
  tSalvage* Salvage = nullptr;
};

void ApplyOp(tRegKeyNode& root, tRegOp& op) {
  switch (op.Kind) {
    case okCreateKey:
      MakeNode(root, op.Path);
      break;
    case okDeleteKey:
      if (op.Path.size() > 1) EraseNode(root, op.Path);
      break;
    case okSetValue:
      PutEntry(MakeNode(root, op.Path), op.Name, Fold(op.Name), std::move(op.Value));
      break;
    case okDeleteValue:
      if (tRegKeyNode* node = FindNode(root, op.Path)) EraseEntry(*node, Fold(op.Name));
      break;
  }
}

bool HoldsNothing(const tRegKeyNode& root) {
  for (const auto& [folded, hive] : root.Subkeys)
    if (!hive->Values.empty() || !hive->Subkeys.empty()) return false;
  return true;
}

enum tTreeRead : std::uint8_t {
  trWhole,
  trDamaged,  // the tree holds what parsed, the salvage what did not
  trNoStore,  // no registry file: the tree is empty
};

// The values of a key and its subkeys as drops, parent first, each told with the drop parent.
void DropSubtree(const tRegKeyNode& node, const std::string& path, std::optional<std::size_t> parent,
                 std::vector<tRegDropped>& dropped) {
  if (!node.Values.empty()) {
    std::vector<tRegLostValue> values;
    for (const tRegValueEntry& entry : node.Values)
      values.push_back(
          {entry.Name, entry.Value.Kind == rvString ? std::optional(entry.Value.Data) : std::nullopt});
    dropped.push_back({rdKey, path, std::move(values), "an account without its name", parent});
  }
  for (const auto& [folded, sub] : node.Subkeys) DropSubtree(*sub, path + "\\" + sub->Name, parent, dropped);
}

// A damaged store's account that the damage left without its name goes whole, told with the drop
// that took its name where one shows its key: no account is listed by its key alone.
void DropNamelessAccounts(tRegKeyNode& root, tSalvage& salvage) {
  const tPath users{std::string(tRegistry::MachineHive), "SOFTWARE", "Zentavel", "Users"};
  tRegKeyNode* accounts = FindNode(root, users);
  if (!accounts) return;
  const std::string usersText = PathText(users);
  for (auto it = accounts->Subkeys.begin(); it != accounts->Subkeys.end();) {
    const tRegKeyNode& account = *it->second;
    const tRegValueEntry* name = nullptr;
    for (const tRegValueEntry& entry : account.Values)
      if (entry.Folded == Fold("Real Name")) name = &entry;
    if (name) {
      ++it;
      continue;
    }
    const std::string path = usersText + "\\" + account.Name;
    std::optional<std::size_t> parent;
    for (std::size_t n = 0; n < salvage.Dropped.size() && !parent; ++n) {
      const std::vector<std::string> parts = RegKeyParts(salvage.Dropped[n].Key);
      for (std::size_t at = 1; at + 1 < parts.size() && salvage.Dropped[n].Kind != rdCut && !parent; ++at)
        if (EqualText(parts[at], "Users") && EqualText(parts[at + 1], account.Name)) parent = n;
    }
    DropSubtree(account, path, parent, salvage.Dropped);
    it = accounts->Subkeys.erase(it);
  }
}

tTreeRead BuildTree(std::string_view raw, std::unique_ptr<tRegKeyNode>& tree, tSalvage& salvage) {
  tFileParser parser(raw);
  std::vector<tRegOp> ops;
  tree = NewTree();
  std::string error;
  if (parser.IsBlank()) {
    // No program writes a file of blanks: it was cut before its header.
    salvage.FirstFault = "line 1: cut short: the file is empty";
    salvage.Dropped.push_back({rdCut, {}, {}, salvage.FirstFault});
    return trDamaged;
  }
  if (!parser.Parse(ops, error, &salvage)) {
    salvage.FirstFault = error;
    return trNoStore;
  }
  for (tRegOp& op : ops) ApplyOp(*tree, op);
  if (salvage.FirstFault.empty()) return trWhole;
  DropNamelessAccounts(*tree, salvage);
  return trDamaged;
}

// The advisory lock on the lock file beside the store; held until destruction.
class tFileLock {
 public:
  tFileLock() = default;
  tFileLock(const tFileLock&) = delete;
  tFileLock& operator=(const tFileLock&) = delete;
  ~tFileLock() {
    if (Fd >= 0) ::close(Fd);  // closing releases the lock
  }

  // Waits a bounded time: a program that hangs holding the lock must not hang this one too. False,
  // with the reason in failure, when the lock was not had.
  bool Acquire(const std::filesystem::path& path, std::chrono::milliseconds wait, tReason& failure) {
    Fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (Fd < 0) {
      const int error = errno;
      failure = {"файл блокировки % не открывается", {path.string()}, FailureText(error)};
      return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      if (::flock(Fd, LOCK_EX | LOCK_NB) == 0) return true;
      if (const int error = errno; error != EWOULDBLOCK && error != EINTR) {
        failure = {"файл блокировки % не блокируется", {path.string()}, FailureText(error)};
        break;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        failure = {"другая программа держала файл блокировки % дольше % мс",
                   {path.string(), std::to_string(wait.count())}};
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(Fd);
    Fd = -1;
    return false;
  }

 private:
  int Fd = -1;
};

std::filesystem::path LockPath(const std::filesystem::path& file) {
  std::filesystem::path lock = file;
  lock += ".lock";
  return lock;
}

}  // namespace

std::string RegProblemText(const tRegProblem& problem, const tTranslate& translate) {
  const std::string file = problem.File.string();
  const std::string reason = ReasonText(problem.Reason, translate);
  switch (problem.Kind) {
    case rpDamagedFile: {
      std::string text = "The registry file " + file + " is damaged (" + reason + ")" +
                         (problem.KeptAs.empty() ? "" : "; it is kept as " + problem.KeptAs.string()) + ".";
      const auto cut = std::ranges::find(problem.Dropped, rdCut, &tRegDropped::Kind) != problem.Dropped.end();
      const std::size_t damaged = problem.Dropped.size() - (cut ? 1 : 0);
      if (problem.Salvaged)
        text += damaged == 0 ? " All that could be read of it was kept."
                             : " All that could be read of it was kept, but for " + std::to_string(damaged) +
                                   (damaged == 1 ? " damaged entry." : " damaged entries.");
      if (cut) text += " What followed the cut is lost.";
      return text;
    }
    case rpWriteFailed:
      return "The registry file " + file + " could not be written: " + reason + ".";
    case rpReadFailed:
      return "The registry file " + file + " could not be read: " + reason + ".";
  }
  return reason;
}

std::string RegProblemsText(const std::vector<tRegProblem>& problems, const tTranslate& translate) {
  std::string text;
  for (const tRegProblem& problem : problems)
    text += (text.empty() ? "" : "\n") + RegProblemText(problem, translate);
  return text;
}

std::vector<std::string> RegKeyParts(std::string_view path) {
  std::vector<std::string> parts;
  for (std::size_t cut; !path.empty();
       path.remove_prefix(cut == std::string_view::npos ? path.size() : cut + 1)) {
    cut = path.find('\\');
    if (cut != 0) parts.emplace_back(path.substr(0, cut));
  }
  return parts;
}

std::filesystem::path RegistryFilePath() {
  if (const char* file = std::getenv("ZENTAVEL_REGISTRY"); file && *file) return file;
  return XdgBaseFolder("XDG_CONFIG_HOME", ".config") / "zentavel" / "registry.reg";
}

std::string SystemOwnerName() {
  if (const passwd* user = ::getpwuid(::getuid())) {
    std::string fullName = user->pw_gecos ? user->pw_gecos : "";
    fullName = std::string(Trim(fullName.substr(0, fullName.find(','))));  // the fields after "," are phones
    if (!fullName.empty()) return fullName;
    if (user->pw_name && *user->pw_name) return user->pw_name;
  }
  const char* login = std::getenv("USER");
  return login ? login : "";
}

tRegistry::tRegistry(std::filesystem::path file)
    : FilePath(std::move(file)), Changes(std::make_unique<tRegChangeNode>()) {
  ReadAfresh();
}

tRegistry::~tRegistry() {
  if (IsDirty() && !Flush())
    std::fprintf(stderr, "The registry file %s could not be written; the last changes are lost.\n",
                 FilePath.c_str());
}

std::optional<tRegistry::tPath> tRegistry::MachinePath(std::string_view path) const {
  tPath parts{std::string(MachineHive)};
  if (!SplitPath(path, parts)) return std::nullopt;
  return parts;
}

tRegKeyNode* tRegistry::FindKey(const tPath& path) {
  return FindNode(*Image, path);
}

tRegistry::tDiskRead tRegistry::ReadDisk(std::unique_ptr<tRegKeyNode>& tree, bool lockHeld,
                                         bool writeSalvage) {
  tFileIdentity id;
  std::string failure;
  if (!Identify(FilePath, id, &failure)) return ReportReadFailure({{}, {}, std::move(failure)});
  if (!id.Exists) {
    tree = NewTree();
    Known = id;
    ReadFailing = false;
    return drRead;
  }
  std::optional<std::string> bytes = ReadFileBytes(FilePath, &failure);
  if (!bytes) return ReportReadFailure({{}, {}, std::move(failure)});
  ReadFailing = false;
  tSalvage salvage;
  const tTreeRead read = BuildTree(*bytes, tree, salvage);
  if (read == trWhole) {
    Known = id;
    return drRead;
  }
  if (!lockHeld) {
    // Set aside only under the lock, after a second look: another program may have just replaced it.
    tFileLock lock;
    tReason unlocked;  // the file stays as it is, and is read again at the next look
    if (!lock.Acquire(LockPath(FilePath), LockWait, unlocked)) return drFailed;
    return ReadDisk(tree, true, writeSalvage);
  }
  tRegProblem problem{
      rpDamagedFile, FilePath, {}, {salvage.FirstFault}, !HoldsNothing(*tree), std::move(salvage.Dropped)};
  std::filesystem::path aside = AsideName();
  std::error_code ec;
  std::filesystem::rename(FilePath, aside, ec);
  if (ec) {
    if (!(ReportedDamage == id)) Problems.push_back(std::move(problem));
    ReportedDamage = id;
    Known = id;
    return drFailed;
  }
  problem.KeptAs = aside;
  ::chmod(aside.c_str(), 0600);  // it holds password hashes and saved games, as the store does
  Problems.push_back(std::move(problem));
  Known = {};
  // In its place at once, under the same lock: no program that starts meanwhile finds no store.
  if (writeSalvage && !HoldsNothing(*tree) && WriteFileAtomic(FilePath, Serialize(*tree), true)) {
    Identify(FilePath, Known);
    return drRead;
  }
  return drSetAside;
}

void tRegistry::ReadAfresh() {
  Known = {};
  std::unique_ptr<tRegKeyNode> tree;
  const tDiskRead read = ReadDisk(tree, false, true);
  Image = tree ? std::move(tree) : NewTree();
  if (read == drSetAside && !HoldsNothing(*Image)) {
    // What parsed of the damaged file could not take its place yet: it goes back at the next flush.
    RewriteWhole = true;
    Touch();
  }
}

tRegistry::tDiskRead tRegistry::ReportReadFailure(tReason reason) {
  if (!ReadFailing) Problems.push_back({rpReadFailed, FilePath, {}, std::move(reason), false, {}});
  ReadFailing = true;
  return drFailed;
}

bool tRegistry::Identify(const std::filesystem::path& file, tFileIdentity& id, std::string* failure) {
  id = {};
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    const int error = errno;
    if (failure) *failure = FailureText(error);
    return error == ENOENT;
  }
  id = {true,
        static_cast<std::uint64_t>(st.st_dev),
        static_cast<std::uint64_t>(st.st_ino),
        static_cast<std::uint64_t>(st.st_size),
        st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
        st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
  return true;
}

std::filesystem::path tRegistry::AsideName() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, ".damaged-%Y%m%d-%H%M%S", &local);
  std::filesystem::path base = FilePath;
  base += stamp;
  std::filesystem::path name = base;
  for (int n = 2; std::filesystem::exists(name); ++n) {
    name = base;
    name += "-" + std::to_string(n);
  }
  return name;
}

void tRegistry::Refresh() {
  tFileIdentity now;
  if (Identify(FilePath, now) && now == Known) return;
  std::unique_ptr<tRegKeyNode> tree;
  switch (ReadDisk(tree, false)) {
    case drRead:
      ApplyChanges(*tree, *Changes);
      Image = std::move(tree);
      RewriteWhole = false;
      break;
    case drSetAside:
      // What this store last read is the best copy left: it goes back to disk at the next flush.
      RewriteWhole = true;
      Touch();
      break;
    case drFailed:
      break;
  }
}

void tRegistry::Touch() {
  if (!DirtyTick) DirtyTick = Clock().TickCount();
}

void tRegistry::ReportWriteFailure(tReason reason) {
  if (LastWriteFailure.empty()) Problems.push_back({rpWriteFailed, FilePath, {}, reason, false, {}});
  LastWriteFailure = std::move(reason);
}

bool tRegistry::KeyExists(std::string_view path) {
  Refresh();
  auto parts = MachinePath(path);
  return parts && FindKey(*parts);
}

std::vector<std::string> tRegistry::KeyNames(std::string_view path) {
  Refresh();
  std::vector<std::string> names;
  auto parts = MachinePath(path);
  if (tRegKeyNode* node = parts ? FindKey(*parts) : nullptr)
    for (const auto& [folded, sub] : node->Subkeys) names.push_back(sub->Name);
  return names;
}

std::vector<std::string> tRegistry::ValueNames(std::string_view path) {
  Refresh();
  std::vector<std::string> names;
  auto parts = MachinePath(path);
  if (tRegKeyNode* node = parts ? FindKey(*parts) : nullptr)
    for (const tRegValueEntry& entry : node->Values) names.push_back(entry.Name);
  return names;
}

bool tRegistry::ValueExists(std::string_view path, std::string_view name) {
  return ReadValue(path, name).has_value();
}

std::optional<tRegValue> tRegistry::ReadValue(std::string_view path, std::string_view name) {
  Refresh();
  auto parts = MachinePath(path);
  tRegKeyNode* node = parts ? FindKey(*parts) : nullptr;
  const tRegValueEntry* entry = node ? FindEntry(*node, Fold(name)) : nullptr;
  if (!entry) return std::nullopt;
  return entry->Value;
}

std::optional<std::string> tRegistry::ReadString(std::string_view path, std::string_view name) {
  std::optional<tRegValue> value = ReadValue(path, name);
  if (!value || value->Kind != rvString) return std::nullopt;
  return std::move(value->Data);
}

bool tRegistry::CreateKey(std::string_view path) {
  Refresh();
  auto parts = MachinePath(path);
  return parts && DoCreateKey(*parts);
}

bool tRegistry::WriteValue(std::string_view path, std::string_view name, tRegValue value) {
  Refresh();
  auto parts = MachinePath(path);
  return parts && DoWriteValue(*parts, name, std::move(value));
}

bool tRegistry::DeleteValue(std::string_view path, std::string_view name) {
  Refresh();
  auto parts = MachinePath(path);
  return parts && DoDeleteValue(*parts, name);
}

bool tRegistry::DeleteKey(std::string_view path) {
  Refresh();
  auto parts = MachinePath(path);
  return parts && DoDeleteKey(*parts);
}

bool tRegistry::DoCreateKey(const tPath& path) {
  const bool existed = FindKey(path) != nullptr;
  MakeNode(*Image, path);
  tRegChangeNode* change = Changes.get();
  for (const std::string& part : path) {
    change = &ChangeChild(*change, part);
    change->Created = true;
  }
  if (!existed) Touch();  // opening a key that is there changes nothing worth a flush of its own
  return true;
}

bool tRegistry::DoDeleteKey(const tPath& path) {
  if (path.size() < 2 || !EraseNode(*Image, path)) return false;  // a hive stays
  tRegChangeNode* change = Changes.get();
  for (const std::string& part : path) change = &ChangeChild(*change, part);
  change->Erased = true;
  change->Created = false;
  change->Values.clear();
  change->Subkeys.clear();
  Touch();
  return true;
}

bool tRegistry::DoWriteValue(const tPath& path, std::string_view name, tRegValue value) {
  if (!ValidName(name)) return false;
  const std::string folded = Fold(name);
  PutEntry(MakeNode(*Image, path), name, folded, value);
  tRegChangeNode* change = Changes.get();
  for (const std::string& part : path) {
    change = &ChangeChild(*change, part);
    change->Created = true;
  }
  auto& values = change->Values;
  auto it = std::find_if(values.begin(), values.end(),
                         [&](const tRegValueChange& v) { return v.Folded == folded; });
  if (it == values.end()) {
    values.push_back({std::string(name), folded, vcSet, std::move(value)});
  } else if (it->Kind == vcSet) {
    it->Value = std::move(value);
  } else {
    // Deleted first: the value now comes after every value written so far, here as in the image.
    tRegValueChange moved{std::string(name), folded, vcDeleteThenSet, std::move(value)};
    values.erase(it);
    values.push_back(std::move(moved));
  }
  Touch();
  return true;
}

bool tRegistry::DoDeleteValue(const tPath& path, std::string_view name) {
  const std::string folded = Fold(name);
  tRegKeyNode* node = FindKey(path);
  if (!node || !EraseEntry(*node, folded)) return false;
  tRegChangeNode* change = Changes.get();
  for (const std::string& part : path) change = &ChangeChild(*change, part);
  auto& values = change->Values;
  auto it = std::find_if(values.begin(), values.end(),
                         [&](const tRegValueChange& v) { return v.Folded == folded; });
  if (it == values.end())
    values.push_back({std::string(name), folded, vcDelete, {}});
  else
    *it = {std::string(name), folded, vcDelete, {}};
  Touch();
  return true;
}

bool tRegistry::Import(std::string_view text, std::string& error) {
  std::vector<tRegOp> ops;
  if (!tFileParser(text).Parse(ops, error)) return false;
  Refresh();
  for (tRegOp& op : ops) {
    switch (op.Kind) {
      case okCreateKey:
        DoCreateKey(op.Path);
        break;
      case okDeleteKey:
        DoDeleteKey(op.Path);
        break;
      case okSetValue:
        DoWriteValue(op.Path, op.Name, std::move(op.Value));
        break;
      case okDeleteValue:
        DoDeleteValue(op.Path, op.Name);
        break;
    }
  }
  return true;
}

bool tRegistry::ImportFile(const std::filesystem::path& file, std::string& error) {
  std::string failure;
  std::optional<std::string> bytes = ReadFileBytes(file, &failure);
  if (!bytes) {
    error = "the file " + file.string() + " cannot be read: " + failure;
    return false;
  }
  return Import(*bytes, error);
}

std::string tRegistry::Text() const {
  return Serialize(*Image);
}

bool tRegistry::Flush() {
  if (!IsDirty()) return true;
  return FlushWith(nullptr, nullptr);
}

std::optional<std::string> tRegistry::AddNumberedKey(
    std::string_view parent, std::string_view prefix,
    const std::vector<std::pair<std::string, tRegValue>>& values, const std::function<bool()>& mayAdd) {
  auto parentPath = MachinePath(parent);
  if (!parentPath || !ValidName(prefix) || prefix.find('\\') != std::string_view::npos) return std::nullopt;
  for (const auto& value : values)
    if (!ValidName(value.first)) return std::nullopt;
  std::string chosen;
  std::optional<tPath> added;
  const bool written = FlushWith(
      [&] {
        if (mayAdd && !mayAdd()) return false;
        tRegKeyNode& under = MakeNode(*Image, *parentPath);
        int number = 1;
        while (under.Subkeys.contains(Fold(std::string(prefix) + std::to_string(number)))) ++number;
        chosen = std::string(prefix) + std::to_string(number);
        added = *parentPath;
        added->push_back(chosen);
        tRegKeyNode& key = MakeNode(*Image, *added);
        for (const auto& [name, value] : values) PutEntry(key, name, Fold(name), value);
        return true;
      },
      &added);
  if (!written) return std::nullopt;
  return chosen;
}

bool tRegistry::ChangeLocked(const std::function<bool()>& step) {
  return FlushWith(step, nullptr);
}

bool tRegistry::FlushWith(const std::function<bool()>& step, const std::optional<tPath>* unrecorded) {
  // The folder lists the store's and its damaged copies' names: it is the owner's alone.
  if (FilePath.has_parent_path()) CreatePrivateFolders(FilePath.parent_path());
  tFileLock lock;
  tReason failure;
  if (!lock.Acquire(LockPath(FilePath), LockWait, failure)) {
    ReportWriteFailure(std::move(failure));
    return false;
  }
  std::unique_ptr<tRegKeyNode> merged;
  switch (ReadDisk(merged, true)) {
    case drRead:
      if (RewriteWhole && !Known.Exists)
        merged = nullptr;  // still gone since it was set aside: the image is the last good copy
      else
        ApplyChanges(*merged, *Changes);
      break;
    case drSetAside:
      merged = nullptr;  // the image already holds the last good contents and this store's changes
      break;
    case drFailed:
      ReportWriteFailure({"файл не читается, поэтому он не заменён"});
      return false;
  }
  // The file as it is now, with this store's changes on top: what the step reads, and what is written.
  if (merged) Image = std::move(merged);
  if (step && !step()) return false;
  // The store holds password hashes and saved games: readable by its owner only, from its creation.
  if (!WriteFileAtomic(FilePath, Serialize(*Image), true)) {
    const int error = errno;
    if (unrecorded && *unrecorded) EraseNode(*Image, **unrecorded);
    ReportWriteFailure({"файл не удалось записать", {}, FailureText(error)});
    return false;
  }
  RemoveLeftTemporaries(FilePath);  // the lock is held: no other writer is at work
  Changes = std::make_unique<tRegChangeNode>();
  RewriteWhole = false;
  LastWriteFailure = {};
  DirtyTick.reset();
  Identify(FilePath, Known);
  return true;
}

void tRegistry::DiscardChanges() {
  Changes = std::make_unique<tRegChangeNode>();
  RewriteWhole = false;
  DirtyTick.reset();
  ReadAfresh();  // as at the start: the image holds the changes too
}

bool tRegistry::FlushIfDirtyFor(std::uint32_t delayMs) {
  if (!IsDirty()) return true;
  if (Clock().TickCount() - *DirtyTick < delayMs) return false;
  return Flush();
}

std::vector<tRegProblem> tRegistry::TakeProblems() {
  std::vector<tRegProblem> taken;
  taken.swap(Problems);
  return taken;
}
