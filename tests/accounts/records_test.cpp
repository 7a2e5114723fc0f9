/*
 * Pins down, byte by byte, how a game desk's rules and settings, and a statistics record, turn
 * into fixed-size binary records and back. The default records come first, because unpacking falls
 * back on them when a byte is out of range, picking the rules default by variant and game style.
 * The fixture then fills a desk, packs it into a rules record and a settings record, and unpacks
 * these onto a second desk. Tournament rules take another path: one record with its own layout
 * overwrites part of a desk. Records are compared as hex text, so a failure shows the differing
 * bytes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "account_fixture.h"
#include "support/hex.h"

// The expected bytes are worked by hand from the record layouts: GameLimit, the fifteen Booleans of
// bytes 4..18, byte 19, bytes 20..27, the reserved tail.

namespace {

// Size is deduced from the array, so one helper serves both the 36-byte rules record and the
// 24-byte settings record.
template <std::size_t Size>
std::string Hex(const std::array<std::uint8_t, Size>& record) {
  // The length is passed explicitly because records are full of zero bytes; a view built from the
  // pointer alone would stop at the first one.
  return HexOf(std::string_view(reinterpret_cast<const char*>(record.data()), Size));
}

// Decoding and encoding again brings a hand-spaced literal to the same spelling that Hex produces,
// so the spaces can group fields freely.
std::string Compact(std::string_view spaced) {
  return HexOf(BytesOfHex(spaced));
}

TEST(RecordDefaults, TheSettingsRecord) {
  EXPECT_EQ(Hex(DefaultSettingsRecord()),
            Compact("01 01 00 00 01 00 01 01 00 ff ff 00 00 02 01 00 00 01 00 01 00 00 00 00"));
}

// Four variants times three styles. Variants 0 and 1 differ in a single byte, the Leningrad value
// at byte 20 (01 against 02), while variants 2 and 3 have 01 at byte 27 where 0 and 1 have 00.
TEST(RecordDefaults, TheTwelveRulesRecords) {
  constexpr const char* tail = "00 00 00 00 00 00 00 00";
  struct {
    int Variant;
    iGameStyle Style;
    const char* Limit;
    const char* Booleans;
    const char* Enumerations;  // bytes 20..27
  } cases[] = {
      {0, gyLeningrad, "0a000000", "01 00 00 00 00 00 00 01 01 01 00 00 00 00 00", "01 00 00 00 00 00 00 00"},
      {0, gySochi, "0a000000", "00 01 01 00 01 00 00 01 00 01 00 00 00 00 00", "00 00 01 00 00 00 00 00"},
      {0, gyRostov, "14000000", "01 00 00 00 01 00 01 00 00 01 01 01 01 00 00", "04 00 00 00 00 00 01 00"},
      {1, gyLeningrad, "0a000000", "01 00 00 00 00 00 00 01 01 01 00 00 00 00 00", "02 00 00 00 00 00 00 00"},
      {1, gySochi, "0a000000", "00 01 01 00 01 00 00 01 00 01 00 00 00 00 00", "00 00 01 00 00 00 00 00"},
      {1, gyRostov, "14000000", "01 00 00 00 01 00 01 00 00 01 01 01 01 00 00", "04 00 00 00 00 00 01 00"},
      {2, gyLeningrad, "0a000000", "01 00 00 00 00 00 00 00 00 01 00 00 00 00 01", "01 00 00 00 00 00 00 01"},
      {2, gySochi, "0a000000", "01 01 00 00 01 00 00 00 00 01 00 00 00 00 00", "00 00 01 00 00 00 00 01"},
      {2, gyRostov, "14000000", "01 00 00 00 01 00 01 00 00 01 01 01 01 00 00", "04 00 00 00 00 00 01 01"},
      {3, gyLeningrad, "0a000000", "01 00 00 00 00 00 00 00 01 01 00 00 00 00 00", "00 00 00 00 00 00 00 01"},
      {3, gySochi, "0a000000", "00 01 01 00 01 00 00 00 01 01 00 00 00 00 00", "00 00 01 00 00 00 00 01"},
      {3, gyRostov, "14000000", "01 00 00 00 01 00 01 00 01 01 01 01 01 00 00", "04 00 00 00 00 00 01 01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.Variant << " style " << int(c.Style));
    // Limit and Booleans join without a space, giving "0a00000001 00 ...", which still splits into
    // whole digit pairs. The sum is 4 + 15 + 1 + 8 + 8 = 36 bytes, with byte 19 written here as
    // the lone 00.
    const std::string expected =
        Compact(std::string(c.Limit) + c.Booleans + " 00 " + c.Enumerations + " " + tail);
    EXPECT_EQ(Hex(DefaultRulesRecord(c.Variant, c.Style)), expected);
  }
}

// Bit 0x01 adds 1 and bit 0x08 adds 2. The last two rows show that other bits are ignored: 0x21
// still has bit 0x01 and gives 1, while 0xF6 has every bit except these two and gives 0.
TEST(RecordDefaults, TheVariantComesFromTwoDeskFlags) {
  struct {
    int Flags, Variant;
  } cases[] = {{0x00, 0}, {0x01, 1}, {0x08, 2}, {0x09, 3}, {0x21, 1}, {0xF6, 0}};
  for (const auto& c : cases) EXPECT_EQ(ConventionsVariant(c.Flags), c.Variant) << c.Flags;
}

class Records : public testing::Test {
 protected:
  // A desk whose every field differs from the defaults of a fresh desk.
  static void Dress(tSettingsDesk& desk) {
    // Four different bytes expose a wrong byte order: the record must hold 04 03 02 01, low byte
    // first.
    desk.GameLimit = 0x01020304;
    desk.GameStyle = gyRostov;
    desk.GentlmanWhist = desk.Stalingrad = desk.CheckedOnly10 = desk.FaceUpWidow = true;
    desk.AceTrick = desk.TwoAceTrick = desk.FirstTurnDown = true;
    desk.Penalty = pnWhist10;
    desk.Progression = pGUnbound;
    desk.RaspasSliding = rs3Time;
    desk.RaspasExit = reSpec;
    desk.Consolation = co15;
    desk.WidowTrickPrice = wpTrick;
    desk.GoraDivider = dg1;
    desk.AutoWhistControl = true;
    desk.JumpBid = jbNoToComputer;
    desk.Sharpness = sMixed;
    // False here, unlike the other switches, because the default settings record holds 1 for this
    // field at byte 1.
    desk.AllowBelieving = false;
    desk.AllowBeep = true;
    desk.TableStyle = 2;
    desk.DeskDeskColor = 7;
    desk.GameHistory = 2;
    desk.LeftPType = 3;
    desk.RightPType = 4;
    desk.BidStyle = 1;
    desk.ConvSaved = true;
    desk.TableFlags = 0x0102;
    desk.CardsSize = 5;
    desk.CardsPack = 6;
    desk.CardsDeck = 8;
    desk.DeskDelay = 3;
    desk.DeskFlags = 0x29;
  }
};

TEST_F(Records, PackedFromTheDeskByteByByte) {
  tSettingsDesk desk;
  Dress(desk);
  RulesRecord rules;
  SettingsRecord settings;
  // The filler shows up as ee in the comparison wherever PackRules leaves a byte unwritten, so the
  // zeros of the reserved tails must really be stored.
  rules.fill(0xEE);
  settings.fill(0xEE);
  PackRules(desk, rules, settings);
  EXPECT_EQ(Hex(rules), Compact("04030201 01 00 01 00 01 00 00 01 00 01 00 00 01 00 01 00 "
                                "06 00 04 01 03 01 03 01 00 00 00 00 00 00 00 00"));
  // TableFlags 0x0102: the low byte at 13, the high byte at 19.
  EXPECT_EQ(Hex(settings),
            Compact("01 00 01 02 07 02 05 02 02 03 04 01 01 02 05 06 08 03 29 01 00 00 00 00"));
}

// Compares records instead of desks: a field that UnpackRules dropped would keep the plain desk's
// value and change the second packing, provided the two desks differ in it. A new desk field
// therefore needs a distinct value in Dress to be covered.
TEST_F(Records, UnpackedOntoAnotherDeskTheyPackTheSame) {
  tSettingsDesk dressed, plain;
  Dress(dressed);
  RulesRecord rules, again;
  SettingsRecord settings, settingsAgain;
  PackRules(dressed, rules, settings);
  plain.GameStyle = gyRostov;  // not a part of unpacking
  UnpackRules(plain, rules, settings, true);
  PackRules(plain, again, settingsAgain);
  EXPECT_EQ(Hex(again), Hex(rules));
  EXPECT_EQ(Hex(settingsAgain), Hex(settings));
}

// With the last argument false, the desk keeps its own limit of 33 although the record carries
// 0x01020304. The style stays that of a fresh desk, and the penalty proves that the other rules
// were still unpacked.
TEST_F(Records, TheLimitOnlyWhenAskedAndNeverTheStyle) {
  tSettingsDesk dressed, plain;
  Dress(dressed);
  RulesRecord rules;
  SettingsRecord settings;
  PackRules(dressed, rules, settings);
  plain.GameLimit = 33;
  UnpackRules(plain, rules, settings, false);
  EXPECT_EQ(plain.GameLimit, 33);
  EXPECT_EQ(plain.GameStyle, gySochi);
  EXPECT_EQ(plain.Penalty, pnWhist10);
}

// A byte outside its field's values takes the default record's byte, never a value that does not exist.
TEST_F(Records, OutOfRangeBytesTakeTheDefaults) {
  struct {
    const char* Name;
    bool InRules;
    // An offset into the rules or the settings record, as InRules says; both count from 0.
    int At;
    std::uint8_t Value;
    std::function<int(const tSettingsDesk&)> Field;
    int Expected;
  } cases[] = {
      {"Penalty 7", true, 20, 7, [](const tSettingsDesk& d) { return int(d.Penalty); }, pnWhist5},
      {"Boolean 2", true, 11, 2, [](const tSettingsDesk& d) { return int(d.FaceUpWidow); }, 0},
      {"GoraDivider 200", true, 27, 200, [](const tSettingsDesk& d) { return int(d.GoraDivider); }, dg1},
      {"RaspasExit 4", true, 24, 4, [](const tSettingsDesk& d) { return int(d.RaspasExit); }, reNormal},
      {"WidowTrickPrice 4", true, 26, 4, [](const tSettingsDesk& d) { return int(d.WidowTrickPrice); }, wp5},
      {"JumpBid 3", false, 5, 3, [](const tSettingsDesk& d) { return int(d.JumpBid); }, jbYes},
      {"Sharpness 6", false, 6, 6, [](const tSettingsDesk& d) { return int(d.Sharpness); }, sRandom},
      {"AutoWhistControl 9", false, 2, 9, [](const tSettingsDesk& d) { return int(d.AutoWhistControl); }, 0},
      {"GameHistory 3, by name", false, 7, 3, [](const tSettingsDesk& d) { return int(d.GameHistory); }, 1},
      {"AllowBeep 2, by name", false, 0, 2, [](const tSettingsDesk& d) { return int(d.AllowBeep); }, 1},
      {"an integer setting takes any byte", false, 3, 250,
       [](const tSettingsDesk& d) { return int(d.TableStyle); }, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tSettingsDesk desk;
    desk.GameStyle = gyRostov;
    // These starting values differ from the expected ones, so a bad byte that merely left the
    // field untouched would fail too. AllowBeep, for example, starts false and must become 1.
    desk.Penalty = pnGora2;
    desk.GoraDivider = dg2;
    desk.RaspasExit = reHard;
    desk.JumpBid = jbNo;
    desk.AllowBeep = false;
    RulesRecord rules = DefaultRulesRecord(2, gyRostov);
    SettingsRecord settings = DefaultSettingsRecord();
    // The flags byte inside the settings record chooses which default rules stand in. With it left
    // at 0 the Rostov default for byte 27 would be 00, and the GoraDivider row could not end at
    // dg1.
    settings[18] = DeskFlagTwoPlayers;  // variant 2: Rostov defaults with dg1
    (c.InRules ? rules[c.At] : settings[c.At]) = c.Value;
    UnpackRules(desk, rules, settings, true);
    EXPECT_EQ(c.Field(desk), c.Expected);
  }
}

// In the options byte the low two bits give JumpBid, 0x40 automatic whist control and 0x80
// believing. So 0xC1 is 0x80 + 0x40 + 1, which sets both switches and jbNo, while 0x43 asks for
// JumpBid 3 and falls back to jbYes.
TEST_F(Records, TournamentRulesStandInForTheSettings) {
  struct {
    const char* Name;
    std::uint8_t Style, Options, Flags;
    iGameStyle GameStyle;
    iJumpBid JumpBid;
    bool Believing, AutoWhist;
  } cases[] = {
      {"0xC1: jbNo, believing and automatic whist control", gySochi, 0xC1, 0x00, gySochi, jbNo, true, true},
      {"0x32: the option bits 4 and 5 reach nothing here", gyRostov, 0x32, 0x09, gyRostov, jbNoToComputer,
       false, false},
      {"JumpBid 3 does not exist", gyLeningrad, 0x43, 0x01, gyLeningrad, jbYes, false, true},
      {"style 5 does not exist", 5, 0x80, 0x08, gyLeningrad, jbYes, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tSettingsDesk desk;
    desk.GameStyle = gySochi;
    desk.RaspasSliding = rsNoSliding;
    desk.JumpBid = jbNo;
    desk.DeskFlags = 0x36;  // bits 0x01 and 0x08 come from the tournament, the rest stay
    RulesRecord rules{};
    rules[0] = c.Style;
    rules[1] = 2;
    rules[2] = 4;
    rules[3] = c.Options;
    // Byte 23 holds the sliding rule in an ordinary rules record. Here it must have no effect: the
    // desk ends at rsSliding, which is neither this value nor the one it started with.
    rules[23] = rs3Time;
    // The extra 0x80 must not reach the desk. With flags 0x09 the result is 0x36 | 0x09 = 0x3F.
    rules[35] = c.Flags | 0x80;
    ApplyTournamentRules(desk, rules, 7);
    // The limit comes from the last argument, 7 giving 21, and not from bytes 0..3, which hold the
    // style, both player types and the options here.
    EXPECT_EQ(desk.GameLimit, 21);
    EXPECT_EQ(desk.GameStyle, c.GameStyle);
    EXPECT_EQ(desk.RaspasSliding, rsSliding);
    EXPECT_EQ(desk.LeftPType, 2);
    EXPECT_EQ(desk.RightPType, 4);
    EXPECT_EQ(desk.DeskFlags, 0x36 | c.Flags);
    EXPECT_EQ(desk.JumpBid, c.JumpBid);
    EXPECT_EQ(desk.AllowBelieving, c.Believing);
    EXPECT_EQ(desk.AutoWhistControl, c.AutoWhist);
  }
}

TEST(StatRecordBytes, WordsInTheirPlaces) {
  StatRecord record;
  record.Head.DealsStarted = 0x11223344;
  record.Head.TotalWin = -2;
  record.Head.Rating = 1.5f;  // 0x3fc00000
  record.Head.WhistWin = 7;
  record.Blocks[0].Win = 3;
  record.Blocks[1].Tricks[6] = 0x0102;
  record.Blocks[6].Conceded = 9;
  const std::string bytes = StatRecordBytes(record);
  // 13 head words and 7 blocks of 18 words make 139 words, or 556 bytes.
  ASSERT_EQ(bytes.size(), 556u);
  // Takes a word index, not a byte offset, and shows the bytes in stored order, so the low byte
  // comes first.
  auto word = [&](int n) { return HexOf(bytes.substr(4 * n, 4)); };
  EXPECT_EQ(word(0), "44332211");
  EXPECT_EQ(word(2), "feffffff");
  EXPECT_EQ(word(5), "0000c03f");
  EXPECT_EQ(word(6), "07000000");
  EXPECT_EQ(word(13), "03000000");                // block 0, Win
  EXPECT_EQ(word(13 + 18 + 1 + 6), "02010000");   // block 1, Tricks [6]
  EXPECT_EQ(word(13 + 18 * 6 + 13), "09000000");  // block 6, Conceded
  // Counting nonzero bytes over the whole record catches stray values outside the words checked
  // above. The terms follow the order of the assignments: -2 fills four bytes, 1.5f only two,
  // 0x0102 two.
  int nonZero = 0;
  for (char c : bytes) nonZero += c != 0;
  EXPECT_EQ(nonZero, 4 + 4 + 2 + 1 + 1 + 2 + 1);
  const std::optional<StatRecord> back = StatRecordOf(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(std::memcmp(&*back, &record, sizeof record), 0);
  // The length must match exactly: 555 and 557 bytes are both refused, even when the extra byte is
  // zero.
  EXPECT_FALSE(StatRecordOf(bytes.substr(1)));
  EXPECT_FALSE(StatRecordOf(bytes + '\0'));
}

}  // namespace
