/*
 * Packs named resources into one table and finds them again in bytes that end with such a table.
 * The writer puts down the data first, then the directory that points back into it, then the fixed
 * trailer. The reader goes the other way: the trailer gives the table's size and the directory's
 * offset, and the directory yields views into the bytes without copying them. Lookups then scan
 * these views in table order.
 */
#include "platform/pResources.h"

#include "platform/pCodePage.h"
#include "platform/pFiles.h"

namespace {

constexpr std::string_view Magic = "ZenRsrc1";
constexpr std::size_t TrailerSize = 16;

// The caller makes sure that four bytes are there: FromBytes by the trailer's size, the directory
// reader by Need.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutU16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

// Reads the directory within [pos, end), checking every length against the bytes that remain.
class tDirectoryReader {
 public:
  tDirectoryReader(std::string_view table, std::size_t pos, std::size_t end)
      : Table(table), Pos(pos), End(end) {}

  std::uint32_t U32() {
    Need(4);
    std::uint32_t v = ReadU32(Table, Pos);
    Pos += 4;
    return v;
  }
  std::string_view Text() {
    Need(2);
    std::size_t len =
        static_cast<unsigned char>(Table[Pos]) | (static_cast<unsigned char>(Table[Pos + 1]) << 8);
    Pos += 2;
    Need(len);
    std::string_view s = Table.substr(Pos, len);
    Pos += len;
    return s;
  }

 private:
  // Pos starts at or before End and moves on only after this check, so End - Pos cannot wrap.
  void Need(std::size_t n) const {
    if (End - Pos < n) throw tResourceError("Таблица ресурсов повреждена");
  }
  std::string_view Table;
  std::size_t Pos, End;
};

}  // namespace

// Storage stays empty here: the views point straight at the table's names and data, which must
// outlive the module and its copies.
tResourceModule tResourceModule::FromStatic(std::span<const tStaticResource> table) {
  tResourceModule m;
  for (const tStaticResource& r : table)
    m.Items.push_back({r.Type, r.Name, {reinterpret_cast<const char*>(r.Data), r.Size}});
  return m;
}

tResourceModule tResourceModule::OpenFile(const std::filesystem::path& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) throw tResourceError("Не удалось прочитать файл");
  return FromBytes(std::move(*bytes));
}

tResourceModule tResourceModule::FromBytes(std::string bytes) {
  tResourceModule m;
  // The views need bytes that stay put. Copies of the module share this string, and moving a
  // module does not move it.
  auto storage = std::make_shared<const std::string>(std::move(bytes));
  std::string_view all = *storage;
  if (all.size() < TrailerSize || all.substr(all.size() - TrailerSize, Magic.size()) != Magic)
    throw tResourceError("Файл не содержит ресурсов");
  std::uint32_t dirOffset = ReadU32(all, all.size() - 8);
  std::uint32_t tableSize = ReadU32(all, all.size() - 4);
  // The first test comes first because it keeps tableSize - TrailerSize from wrapping in the last
  // one.
  if (tableSize < TrailerSize || tableSize > all.size() || dirOffset > tableSize - TrailerSize)
    throw tResourceError("Таблица ресурсов повреждена");
  std::string_view table = all.substr(all.size() - tableSize);
  tDirectoryReader dir(table, dirOffset, tableSize - TrailerSize);
  std::uint32_t count = dir.U32();
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view type = dir.Text();
    std::string_view name = dir.Text();
    std::uint32_t offset = dir.U32();
    std::uint32_t size = dir.U32();
    // Data must end before the directory. Subtracting avoids a 32-bit overflow of offset + size:
    // with the directory at 100 and an offset of 40, a size of 61 is refused.
    if (offset > dirOffset || size > dirOffset - offset) throw tResourceError("Таблица ресурсов повреждена");
    m.Items.push_back({type, name, table.substr(offset, size)});
  }
  m.Storage = std::move(storage);
  return m;
}

std::optional<std::string_view> tResourceModule::Find(std::string_view type, std::string_view name) const {
  // Of two entries with the same type and name, the first one wins.
  for (const tItem& item : Items)
    if (EqualText(item.Type, type) && EqualText(item.Name, name)) return item.Data;
  return std::nullopt;
}

std::vector<std::string> tResourceModule::Names(std::string_view type) const {
  std::vector<std::string> names;
  for (const tItem& item : Items)
    if (EqualText(item.Type, type)) names.emplace_back(item.Name);
  return names;
}

std::string BuildResourceTable(const std::vector<tResourceEntry>& entries) {
  std::string table;
  std::vector<std::uint32_t> offsets;
  for (const tResourceEntry& e : entries) {
    offsets.push_back(static_cast<std::uint32_t>(table.size()));
    table += e.Data;
  }
  auto dirOffset = static_cast<std::uint32_t>(table.size());
  PutU32(table, static_cast<std::uint32_t>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    PutU16(table, static_cast<std::uint16_t>(entries[i].Type.size()));
    table += entries[i].Type;
    PutU16(table, static_cast<std::uint16_t>(entries[i].Name.size()));
    table += entries[i].Name;
    PutU32(table, offsets[i]);
    PutU32(table, static_cast<std::uint32_t>(entries[i].Data.size()));
  }
  table += Magic;
  PutU32(table, dirOffset);
  // The size counts its own four bytes, not yet appended. Type "T", name "N" and data "abc" give 3
  // data bytes, 18 of directory and 16 of trailer: 37, with the directory at 3.
  PutU32(table, static_cast<std::uint32_t>(table.size() + 4));
  return table;
}
