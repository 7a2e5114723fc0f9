#pragma once
// Named resources by type and name (names ignore case): the program's own, compiled in from the
// files under resources/, and those of another program file, read from a resource table appended
// to it. The appended table is: the data of every resource, a directory, and a fixed trailer.
//   directory: u32 count, then per resource u16 type length, type, u16 name length, name,
//              u32 offset of the data from the table's start, u32 data size
//   trailer:   8 bytes "ZenRsrc1", u32 offset of the directory, u32 size of the whole table
// All numbers little-endian.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct tStaticResource {
  const char* Type;
  const char* Name;
  const unsigned char* Data;
  std::size_t Size;
};

struct tResourceEntry {
  std::string Type;
  std::string Name;
  std::string Data;
};

class tResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class tResourceModule {
 public:
  tResourceModule() = default;
  static tResourceModule FromStatic(std::span<const tStaticResource> table);
  // Reads the table appended to a file; throws tResourceError when the file cannot be read, carries
  // no table, or its table is damaged.
  static tResourceModule OpenFile(const std::filesystem::path& path);
  // The same for bytes in memory.
  static tResourceModule FromBytes(std::string bytes);

  std::optional<std::string_view> Find(std::string_view type, std::string_view name) const;
  std::vector<std::string> Names(std::string_view type) const;

 private:
  struct tItem {
    std::string_view Type, Name, Data;
  };
  std::shared_ptr<const std::string> Storage;  // the bytes the views point into, unless static
  std::vector<tItem> Items;
};

std::string BuildResourceTable(const std::vector<tResourceEntry>& entries);

// The program's own resources; defined by the compiled-in resource library.
const tResourceModule& ProgramResources();
