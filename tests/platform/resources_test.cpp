/*
 * Round-trips resource tables: BuildResourceTable makes the bytes, tResourceModule::FromBytes
 * parses them, and Find and Names look entries up. A trailer at the very end holds the directory
 * position and the table size, which lets other bytes precede the table. Input without a usable
 * table ends in tResourceError.
 */
#include "platform/pResources.h"

#include <gtest/gtest.h>

namespace {

const std::vector<tResourceEntry> Entries = {
    {"BITMAP", "PACK", std::string("\x01\x02\x03", 3)}, {"STRING", "1", "Колода"}, {"DIC", "ENGLISH", ""}};

TEST(ResourceTable, AppendedToAFileIsFoundByTypeAndName) {
  std::string file = "program bytes before the table" + BuildResourceTable(Entries);
  // The builder is not told of the 30 bytes in front, so stored offsets count from the table's
  // start.
  tResourceModule m = tResourceModule::FromBytes(file);
  EXPECT_EQ(m.Find("bitmap", "pack"), std::string_view("\x01\x02\x03", 3));
  EXPECT_EQ(m.Find("STRING", "1"), "Колода");
  // An empty resource still counts as found. The next check gets no value, since that type and
  // name exist but not together.
  EXPECT_EQ(m.Find("DIC", "ENGLISH"), "");
  EXPECT_FALSE(m.Find("BITMAP", "1"));
  EXPECT_EQ(m.Names("string"), (std::vector<std::string>{"1"}));
}

TEST(ResourceTable, LayoutIsByteExact) {
  std::string table = BuildResourceTable({{"T", "N", "ab"}});
  // Data 2, count 4, names 6, offset and size 8, trailer 16: 36 bytes. The explicit length keeps
  // the embedded NULs.
  EXPECT_EQ(table, std::string("ab"                                         // data
                               "\x01\x00\x00\x00"                           // count
                               "\x01\x00T\x01\x00N"                         // type, name
                               "\x00\x00\x00\x00\x02\x00\x00\x00"           // offset, size
                               "ZenRsrc1\x02\x00\x00\x00\x24\x00\x00\x00",  // directory at 2, table 36 bytes
                               36));
}

TEST(ResourceTable, FileWithoutTableIsRefused) {
  EXPECT_THROW(tResourceModule::FromBytes("MZ plain program"), tResourceError);
  EXPECT_THROW(tResourceModule::FromBytes(""), tResourceError);
  EXPECT_THROW(tResourceModule::OpenFile("/nonexistent/file.zpk"), tResourceError);
}

// Every truncation and every single-byte change of the table either loads within bounds or is refused.
TEST(ResourceTable, DamagedTablesNeverReadOutOfBounds) {
  std::string good = "xyz" + BuildResourceTable(Entries);
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    std::string damaged = good.substr(cut);
    try {
      tResourceModule m = tResourceModule::FromBytes(damaged);
      for (auto& e : Entries) (void)m.Find(e.Type, e.Name);
    } catch (const tResourceError&) {
    }
  }
  for (std::size_t at = 0; at < good.size(); ++at)
    for (unsigned char v : {0x00, 0x7F, 0xFF}) {
      std::string damaged = good;
      damaged[at] = static_cast<char>(v);
      try {
        tResourceModule m = tResourceModule::FromBytes(damaged);
        // Copying the found data touches its whole range, so a bad offset or size shows under a
        // sanitizer.
        for (auto& e : Entries)
          if (auto data = m.Find(e.Type, e.Name)) (void)std::string(*data);
      } catch (const tResourceError&) {
      }
    }
}

}  // namespace
