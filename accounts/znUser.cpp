#include "accounts/znUser.h"

#include <sodium.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "platform/pCodePage.h"
#include "platform/pFiles.h"

std::string CurrentLogFile;
std::array<float, 4> DealEndRatings{};

namespace {

constexpr std::string_view UsersKey = "Users";
constexpr std::array<std::string_view, 2> GameRecordNames = {"StatG_0", "StatG_1"};
constexpr std::array<std::string_view, 4> PoolRecordNames = {"", "StatP_1", "StatP_2", "StatP_3"};
constexpr int SettingsDeskFlags = 18, SettingsGameStyle = 8;

tCipherReg& Reg() {
  return CipherReg();
}

// A stored value of another kind than the one asked for counts as missing, as a damaged one does.
std::string ReadPlain(std::string_view key, std::string_view name, std::string_view deflt) {
  try {
    return Reg().ReadText(key, name, deflt);
  } catch (const tMessageError&) {
    return std::string(deflt);
  }
}

// A name as a person typed it, also one that a program of the original code page stored.
std::string ReadName(std::string_view key, std::string_view name, std::string_view deflt) {
  return Utf8OrCp1251(ReadPlain(key, name, deflt));
}

std::string StorePath(std::string_view subkey) {
  return std::string(tCipherReg::ProgramKey) + std::string(subkey);
}

std::string ReadScrambledText(std::string_view key, std::string_view name) {
  try {
    return Reg().ReadCipherText(key, name);
  } catch (const tMessageError&) {
    return {};
  }
}

// Nothing when the record is missing, damaged or of another size.
template <std::size_t Size>
std::optional<std::array<std::uint8_t, Size>> ReadRecord(std::string_view key, std::string_view name) {
  const std::optional<std::string> bytes = ReadScrambledValue(key, name);
  if (!bytes || bytes->size() != Size) return std::nullopt;
  std::array<std::uint8_t, Size> record;
  std::copy(bytes->begin(), bytes->end(), record.begin());
  return record;
}

template <std::size_t Size>
void WriteRecord(std::string_view key, std::string_view name, const std::array<std::uint8_t, Size>& record) {
  Reg().WriteCipherData(key, name, std::span<const std::uint8_t>(record));
}

void WriteStatRecord(std::string_view key, std::string_view name, const StatRecord& record) {
  Reg().WriteCipherData(key, name, std::string_view(StatRecordBytes(record)));
}

std::int32_t Int32At(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                   static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

void PutInt32(std::span<std::uint8_t> bytes, std::size_t at, std::int32_t value) {
  for (int k = 0; k < 4; ++k)
    bytes[at + k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * k));
}

// C0, DEL and C1: in a display name they would come out raw in every listing.
bool IsControlCharacter(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

// The first RealNameLength characters other than control characters: a display name as it is
// stored and compared.
std::string StoredName(std::string_view name) {
  std::string stored;
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < name.size() && count < RealNameLength;) {
    const std::size_t start = pos;
    if (IsControlCharacter(NextCodePoint(name, pos))) continue;
    stored.append(name.substr(start, pos - start));
    ++count;
  }
  return stored;
}

// Another account than exceptKey's has this display name in the store as it is now.
bool NameTakenInStore(std::string_view name, std::string_view exceptKey) {
  tRegistry& store = Reg().Store();
  const std::string users = StorePath(UsersKey), wanted = FoldCase(StoredName(name));
  for (const std::string& key : store.KeyNames(users)) {
    const std::string stored = store.ReadString(users + "\\" + key, "Real Name").value_or(key);
    if (!EqualText(key, exceptKey) && FoldCase(StoredName(Utf8OrCp1251(stored))) == wanted) return true;
  }
  return false;
}

// Runs change on the account's key under the store's lock, against the file as it is then, and
// writes it. False when the key is gone (changed into no key of a value or two), or when the lock was
// not had or change refused: nothing changed then. A write that fails after the change keeps it
// pending, as every write, and the store tells of it.
bool ChangeAccountLocked(const std::string& key, const std::function<bool()>& change) {
  bool ran = false, refused = false;
  const bool written = Reg().Store().ChangeLocked([&] {
    ran = true;
    refused = !Reg().Store().KeyExists(key) || !change();
    return !refused;
  });
  return written || (ran && !refused);
}

// A byte read back from a record or a tournament, unless it lies outside the values of its field.
std::uint8_t Checked(std::uint8_t value, int values, std::uint8_t deflt) {
  return value < values ? value : deflt;
}

iGameStyle CheckedStyle(std::uint8_t value) {
  return static_cast<iGameStyle>(Checked(value, gyRostov + 1, DefaultSettingsRecord()[SettingsGameStyle]));
}

// A desk field held in one byte of a record, with the number of values it takes.
struct tDeskByte {
  int At;
  int Values;
  std::uint8_t (*Get)(const tCardDesk&);
  void (*Set)(tCardDesk&, std::uint8_t);
};

template <auto Member, int Values>
constexpr tDeskByte DeskByte(int at) {
  using T = std::remove_cvref_t<decltype(std::declval<tCardDesk&>().*Member)>;
  return {at, Values, [](const tCardDesk& desk) { return static_cast<std::uint8_t>(desk.*Member); },
          [](tCardDesk& desk, std::uint8_t value) { desk.*Member = static_cast<T>(value); }};
}

constexpr tDeskByte RuleBytes[] = {
    DeskByte<&tCardDesk::GentlmanWhist, 2>(4),
    DeskByte<&tCardDesk::ResponsibleWhist, 2>(5),
    DeskByte<&tCardDesk::Stalingrad, 2>(6),
    DeskByte<&tCardDesk::WhistPassHalfAllowed, 2>(7),
    DeskByte<&tCardDesk::CheckedOnly10, 2>(8),
    DeskByte<&tCardDesk::CollectiveResponce, 2>(9),
    DeskByte<&tCardDesk::Abandon3Allowed, 2>(10),
    DeskByte<&tCardDesk::FaceUpWidow, 2>(11),
    DeskByte<&tCardDesk::RemiseExitAllowed, 2>(12),
    DeskByte<&tCardDesk::AceTrick, 2>(13),
    DeskByte<&tCardDesk::ZentavelTrick, 2>(14),
    DeskByte<&tCardDesk::AceKingTrick, 2>(15),
    DeskByte<&tCardDesk::TwoAceTrick, 2>(16),
    DeskByte<&tCardDesk::MisereStop, 2>(17),
    DeskByte<&tCardDesk::FirstTurnDown, 2>(18),
    DeskByte<&tCardDesk::Penalty, pnWhist10 + 1>(20),
    DeskByte<&tCardDesk::Progression, pGUnbound + 1>(22),
    DeskByte<&tCardDesk::RaspasSliding, rsNoSliding + 1>(23),
    DeskByte<&tCardDesk::RaspasExit, reSpec + 1>(24),
    DeskByte<&tCardDesk::Consolation, co15 + 1>(25),
    DeskByte<&tCardDesk::WidowTrickPrice, wpTrick + 1>(26),
    DeskByte<&tCardDesk::GoraDivider, dg1 + 1>(27),
};

constexpr tDeskByte SettingsJumpBid = DeskByte<&tCardDesk::JumpBid, jbNoToComputer + 1>(5);
// In the order the records are unpacked.
constexpr tDeskByte SettingsFieldBytes[] = {
    SettingsJumpBid,
    DeskByte<&tCardDesk::AutoWhistControl, 2>(2),
    DeskByte<&tCardDesk::Sharpness, sMixed + 1>(6),
};

// A published setting of the user interface's desk held in the settings record; TableFlags takes a
// second byte for its high bits.
struct tNamedByte {
  std::string_view Name;
  int At;
  int HighAt = -1;
};

// In the order the records are unpacked: a setting's setter may depend on those before it.
constexpr tNamedByte NamedBytes[] = {
    {"AllowBelieving", 1},  {"AllowBeep", 0},  {"DeskDeskColor", 4},
    {"GameHistory", 7},     {"ConvSaved", 12}, {"LeftPType", 9},
    {"RightPType", 10},     {"TableStyle", 3}, {"BidStyle", 11},
    {"TableFlags", 13, 19}, {"CardsPack", 15}, {"CardsSize", 14},
    {"CardsDeck", 16},      {"DeskDelay", 17}, {"DeskFlags", SettingsDeskFlags},
};

std::int64_t NamedValue(const tNamedByte& setting, const SettingsRecord& settings) {
  std::int64_t value = settings[setting.At];
  if (setting.HighAt >= 0) value |= settings[setting.HighAt] << 8;
  return value;
}

// Whether the desk's setting of that name takes the value: an enumeration only its named values.
bool SettingTakes(const tCardDesk& desk, std::string_view name, std::int64_t value) {
  const tPropInfo* prop = desk.ClassInfo().FindProp(name);
  if (!prop || prop->Kind != tkEnumeration || prop->EnumNames.empty()) return true;
  return value >= 0 && value < static_cast<std::int64_t>(prop->EnumNames.size());
}

// One field of the default rules: its byte, and its value by variant (plain, mixed, two players,
// two players mixed), each by style (Leningrad, Sochi, Rostov). Fields not listed are 0.
struct tDefaultRule {
  int At;
  std::uint8_t Values[4][3];
};

constexpr tDefaultRule DefaultRules[] = {
    {4, {{1, 0, 1}, {1, 0, 1}, {1, 1, 1}, {1, 0, 1}}},   // GentlmanWhist
    {5, {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}}},   // ResponsibleWhist
    {6, {{0, 1, 0}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}}},   // Stalingrad
    {8, {{0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}}},   // CheckedOnly10
    {10, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},  // Abandon3Allowed
    {11, {{1, 1, 0}, {1, 1, 0}, {0, 0, 0}, {0, 0, 0}}},  // FaceUpWidow
    {12, {{1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 1, 1}}},  // RemiseExitAllowed
    {13, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},  // AceTrick
    {14, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},  // ZentavelTrick
    {15, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},  // AceKingTrick
    {16, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},  // TwoAceTrick
    {18, {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}}},  // FirstTurnDown
    {20,
     {{pnGora2, pnGora1, pnWhist5},
      {pnWhist3, pnGora1, pnWhist5},
      {pnGora2, pnGora1, pnWhist5},
      {pnGora1, pnGora1, pnWhist5}}},  // Penalty
    {22,
     {{pNone, pABound, pNone}, {pNone, pABound, pNone}, {pNone, pABound, pNone}, {pNone, pABound, pNone}}},
    {26, {{wp0, wp0, wp5}, {wp0, wp0, wp5}, {wp0, wp0, wp5}, {wp0, wp0, wp5}}},  // WidowTrickPrice
    {27, {{dg2, dg2, dg2}, {dg2, dg2, dg2}, {dg1, dg1, dg1}, {dg1, dg1, dg1}}},  // GoraDivider
};

void EnsureSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) RaiseMessage({"Internal error"});
}

// A salted Argon2id hash, in libsodium's text form.
std::string HashPassword(std::string_view password) {
  EnsureSodium();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
    RaiseMessage({"Недостаточно памяти, чтобы сохранить пароль"});
  return hash;
}

// A hash string that libsodium can verify against: anything else would answer every password alike.
bool IsPasswordHash(const std::string& hash) {
  EnsureSodium();
  return hash.starts_with("$argon2id$") &&
         crypto_pwhash_str_needs_rehash(hash.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

// The tournament file's name without folder and extension, in either kind of path.
std::string FileStem(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return std::string(path.substr(0, path.rfind('.')));
}

// The name when it has at most maxBytes bytes; else its start, cut between characters, and "~" with
// a check of the whole name, so that names which differ only past the cut stay apart and a name
// always gives the same file.
std::string FitFileName(std::string name, std::size_t maxBytes) {
  if (name.size() <= maxBytes) return name;
  EnsureSodium();
  std::array<unsigned char, crypto_generichash_BYTES_MIN> digest;
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(name.data()),
                     name.size(), nullptr, 0);
  std::string tail = "~";
  constexpr char HexDigits[] = "0123456789abcdef";
  for (std::size_t k = 0; k < 8; ++k) {
    tail += HexDigits[digest[k] >> 4];
    tail += HexDigits[digest[k] & 15];
  }
  std::size_t keep = maxBytes - tail.size();
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;  // a UTF-8 tail byte
  name.resize(keep);
  return name + tail;
}

// Adds to a counter of a record; a damaged record wraps instead of overflowing.
void Add(std::int32_t& word, std::int64_t value) {
  word = static_cast<std::int32_t>(static_cast<std::uint32_t>(word) + static_cast<std::uint32_t>(value));
}

// The block of a declared contract: six to ten tricks with the widow, nine and ten also without it;
// everything else (misère, six to eight without the widow) in block 6.
int ContractBlock(tBidCode contract) {
  const int level = BidLevel(contract), denomination = BidDenomination(contract);
  const bool noWidow = (contract & bcNoWidow) != 0;
  if (denomination < 1 || denomination > NoTrumpDenomination || level < LowestLevel || level > HighestLevel)
    return 6;
  return noWidow && level <= 3 ? 6 : level;
}

void Tally(StatBlock& block, int tricks) {
  assert(tricks >= 0 && tricks <= 10);
  Add(block.Tricks[tricks], 1);
}

}  // namespace

std::optional<std::string> ReadScrambledValue(std::string_view key, std::string_view name) {
  try {
    return Reg().ReadCipherBytes(key, name);
  } catch (const tMessageError&) {
    return std::nullopt;
  }
}

// Records

int ConventionsVariant(int deskFlags) {
  return (deskFlags & DeskFlagMixed ? 1 : 0) + (deskFlags & DeskFlagTwoPlayers ? 2 : 0);
}

SettingsRecord DefaultSettingsRecord() {
  return {1, 1, 0, 0, 1, 0, 1, 1, 0, 255, 255, 0, 0, 2, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0};
}

RulesRecord DefaultRulesRecord(int variant, iGameStyle style) {
  if (style > gyRostov) style = gySochi;  // as when no record gives the style
  RulesRecord rules{};
  PutInt32(rules, 0, style == gyRostov ? 20 : 10);
  for (const tDefaultRule& rule : DefaultRules) rules[rule.At] = rule.Values[variant & 3][style];
  return rules;
}

void PackRules(const tCardDesk& desk, RulesRecord& rules, SettingsRecord& settings) {
  rules.fill(0);
  settings.fill(0);
  settings[SettingsGameStyle] = desk.GameStyle;
  PutInt32(rules, 0, desk.GameLimit);
  for (const tDeskByte& field : RuleBytes) rules[field.At] = field.Get(desk);
  for (const tDeskByte& field : SettingsFieldBytes) settings[field.At] = field.Get(desk);
  for (const tNamedByte& setting : NamedBytes) {
    const std::int64_t value = GetSetting(desk, setting.Name);
    settings[setting.At] = static_cast<std::uint8_t>(value);
    if (setting.HighAt >= 0) settings[setting.HighAt] = static_cast<std::uint8_t>(value >> 8);
  }
}

void UnpackRules(tCardDesk& desk, const RulesRecord& rules, const SettingsRecord& settings, bool withLimit) {
  const RulesRecord ruleDefaults =
      DefaultRulesRecord(ConventionsVariant(settings[SettingsDeskFlags]), desk.GameStyle);
  const SettingsRecord settingDefaults = DefaultSettingsRecord();
  if (withLimit) desk.GameLimit = Int32At(rules, 0);
  for (const tDeskByte& field : RuleBytes)
    field.Set(desk, Checked(rules[field.At], field.Values, ruleDefaults[field.At]));
  for (const tDeskByte& field : SettingsFieldBytes)
    field.Set(desk, Checked(settings[field.At], field.Values, settingDefaults[field.At]));
  for (const tNamedByte& setting : NamedBytes) {
    std::int64_t value = NamedValue(setting, settings);
    if (!SettingTakes(desk, setting.Name, value)) value = NamedValue(setting, settingDefaults);
    desk.SetSetting(setting.Name, value);
  }
}

void ApplyTournamentRules(tCardDesk& desk, const RulesRecord& tournamentRules, int dealCount) {
  const RulesRecord& r = tournamentRules;
  constexpr int variantFlags = DeskFlagMixed | DeskFlagTwoPlayers;
  desk.GameLimit = static_cast<int>(
      std::clamp<std::int64_t>(3 * std::int64_t(dealCount), 0, std::numeric_limits<std::int32_t>::max()));
  desk.GameStyle = CheckedStyle(r[0]);
  desk.RaspasSliding = rsSliding;
  desk.SetSetting("LeftPType", r[1]);
  desk.SetSetting("RightPType", r[2]);
  desk.SetSetting("DeskFlags", (GetSetting(desk, "DeskFlags") & ~variantFlags) | (r[35] & variantFlags));
  SettingsJumpBid.Set(desk,
                      Checked(r[3] & 3, SettingsJumpBid.Values, DefaultSettingsRecord()[SettingsJumpBid.At]));
  desk.AllowBelieving = (r[3] & 0x80) != 0;
  desk.AutoWhistControl = (r[3] & 0x40) != 0;
}

std::array<std::uint32_t, StatWordCount> StatWords(const StatRecord& record) {
  return std::bit_cast<std::array<std::uint32_t, StatWordCount>>(record);
}

std::string StatRecordBytes(const StatRecord& record) {
  std::string bytes;
  for (std::uint32_t word : StatWords(record))
    for (int k = 0; k < 4; ++k) bytes += static_cast<char>(word >> (8 * k));
  return bytes;
}

std::optional<StatRecord> StatRecordOf(std::string_view bytes) {
  if (bytes.size() != StatRecordSize) return std::nullopt;
  std::array<std::uint32_t, StatWordCount> words{};
  for (std::size_t i = 0; i < bytes.size(); ++i)
    words[i / 4] |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * (i % 4));
  return std::bit_cast<StatRecord>(words);
}

namespace {

// Writes the statistics records under key that are there but cannot be read as new ones, which is
// what they read as: true when there was one.
bool ResetDamagedStatistics(std::string_view key) {
  bool reset = false;
  for (std::string_view name :
       {GameRecordNames[0], GameRecordNames[1], PoolRecordNames[1], PoolRecordNames[2], PoolRecordNames[3]})
    if (Reg().HasValue(key, name)) {
      const std::optional<std::string> bytes = ReadScrambledValue(key, name);
      if (bytes && StatRecordOf(*bytes)) continue;
      WriteStatRecord(key, name, StatRecord{});
      reset = true;
    }
  return reset;
}

}  // namespace

// TZenUser

TZenUser::TZenUser(std::string keyName, bool load) : KeyName(std::move(keyName)) {
  if (load) LoadAccount(nullptr, false);
}

std::string TZenUser::AccountKey() const {
  return std::string(UsersKey) + "\\" + KeyName;
}

float TZenUser::GetRating(int kind) const {
  const StatSummary& summary = Stats[kind ? 1 : 0];
  // A damaged record's rating word may hold any bits; one that is no finite number is no rating.
  if (summary.DealsPlayed < RatedDeals || !std::isfinite(summary.Rating)) return NotRated;
  return static_cast<float>(std::nearbyint(summary.Rating));  // the default rounding: half to even
}

void TZenUser::SetPassword(std::string_view password) {
  const std::string hash = HashPassword(password);
  const std::string key = StorePath(AccountKey());
  if (!ChangeAccountLocked(key, [&] {
        return Reg().Store().WriteBinary(key, "Password", PackCipherValue(Utf8ToCp1251(hash), Reg().Key));
      }))
    RaiseMessage({"Операция невозможна"});
  PasswordHash = hash;
  PasswordDamaged = false;
}

bool TZenUser::CheckPassword(std::string_view password) const {
  if (PasswordDamaged) return false;
  if (PasswordHash.empty()) return password.empty();
  EnsureSodium();
  return crypto_pwhash_str_verify(PasswordHash.c_str(), password.data(), password.size()) == 0;
}

bool TZenUser::LoadAccount(tCardDesk* desk, bool restore) {
  NoPoolSaved = true;
  Stats = {};
  bool restored = false;
  // The rules read into the desk change its deal record (a "Гусарик" game takes its own referee),
  // and the desk saves its account at such a change: not while it is read, with its pool unknown.
  Loading = desk != nullptr;
  try {
    std::vector<std::string> damaged;  // the records that could not be read, in the person's words
    std::optional<SettingsRecord> settings;
    bool settingsDamaged = false;
    if (Reg().HasKey(RulesKey())) {
      settings = ReadRecord<SettingsRecordSize>(RulesKey(), "Conv0");
      // Stored but unreadable: the defaults stand in, said so, and a saved pool is still offered.
      settingsDamaged = !settings && Reg().HasValue(RulesKey(), "Conv0");
    }
    RulesLoaded = settings.has_value();
    if (Reg().HasKey(AccountKey())) {
      RealName = StoredName(ReadName(AccountKey(), "Real Name", KeyName));
      PasswordHash = ReadScrambledText(AccountKey(), "Password");
      // Every account is made with a password, an empty one too: one that is not there was lost.
      PasswordDamaged = !IsPasswordHash(PasswordHash);
      LoadLogFile();
      if (desk) {
        LoadRules(*desk, settings ? CheckedStyle((*settings)[SettingsGameStyle]) : gySochi, true);
        if (settingsDamaged) damaged.push_back(FormatMessageText({std::string(SettingsDamaged), RealName}));
        if (Reg().HasValue(RulesKey(), "Conv1") && !ReadRecord<RulesRecordSize>(RulesKey(), "Conv1"))
          damaged.push_back(FormatMessageText({std::string(RulesDamaged), RealName}));
      }
    }
    const std::string statKey = StatKey();
    const bool statistics = Reg().HasKey(statKey);
    if (statistics && ResetDamagedStatistics(statKey))
      damaged.push_back(FormatMessageText({std::string(StatisticsDamaged), RealName}));
    // One message for all that an account lost, before a saved pool says its own.
    if (!damaged.empty()) {
      std::string text;
      for (const std::string& line : damaged) text += (text.empty() ? "" : "\r\n") + line;
      ShowMessageBox(text, mbIconStop);
    }
    if (statistics) {
      for (int kind = 0; kind < 2; ++kind) Stats[kind] = ReadStatRecord(statKey, GameRecordNames[kind]).Head;
      NoPoolSaved = !((RulesLoaded || settingsDamaged) && Reg().HasValue(statKey, "Pool") &&
                      Reg().HasValue(statKey, "State"));
      if (desk && HasSavedPool() && restore) restored = LoadPool(statKey, *desk);
    }
  } catch (const std::exception&) {
    ShowCurrentException();
    restored = false;
  }
  Loading = false;
  return restored;
}

void TZenUser::LoadRules(tCardDesk& desk, iGameStyle style, bool withLimit) {
  const SettingsRecord settings =
      ReadRecord<SettingsRecordSize>(RulesKey(), "Conv0").value_or(DefaultSettingsRecord());
  const RulesRecord rules =
      ReadRecord<RulesRecordSize>(RulesKey(), "Conv1")
          .value_or(DefaultRulesRecord(ConventionsVariant(settings[SettingsDeskFlags]), style));
  desk.GameStyle = style;
  UnpackRules(desk, rules, settings, withLimit);
}

void TZenUser::SaveRules(tCardDesk& desk, bool writeRules, bool writeSettings) {
  RulesRecord rules;
  SettingsRecord settings;
  PackRules(desk, rules, settings);
  if (writeRules) WriteRecord(RulesKey(), "Conv1", rules);
  if (writeSettings) WriteRecord(RulesKey(), "Conv0", settings);
}

void TZenUser::LoadLogFile() {
  CurrentLogFile = ReadPlain(AccountKey(), "Log File", "");
}

void TZenUser::SaveLogFile() const {
  Reg().WriteText(AccountKey(), "Log File", CurrentLogFile);
}

void TZenUser::SaveAccount(tCardDesk& desk) {
  if (Loading) return;
  SaveRules(desk, true, true);
  SaveLogFile();
  Reg().WriteText(AccountKey(), "Real Name", RealName);
  SavePool(StatKey(), desk);
}

bool TZenUser::SavePool(std::string_view key, tCardDesk& desk) {
  if (NoPoolSaved) {
    Reg().RemoveValue(key, "Pool");
    Reg().RemoveValue(key, "State");
    return true;
  }
  std::string state;
  desk.Recorder->SaveToStream(state);
  if (state.size() > MaxStateBytes) {
    ShowError(
        {std::string(CountForm(static_cast<long long>(state.size()),
                               "Игра не сохранена: запись сдачи занимает % байт, а помещается не больше %.",
                               "Игра не сохранена: запись сдачи занимает % байта, а помещается не больше %.",
                               "Игра не сохранена: запись сдачи занимает % байт, а помещается не больше %.")),
         state.size(), MaxStateBytes});
    return false;
  }
  Reg().WriteCipherText(key, "Pool", desk.GetScoreSheet());
  Reg().WriteCipherData(key, "State", std::string_view(state));
  return true;
}

bool TZenUser::LoadPool(std::string_view key, tCardDesk& desk) {
  const std::string sheetBefore = desk.GetScoreSheet();
  bool loaded = false;
  const std::optional<std::string> sheet = ReadScrambledValue(key, "Pool");
  try {
    desk.SetScoreSheet(sheet ? CipherTextOf(*sheet) : std::string());
    const std::optional<std::string> state = ReadScrambledValue(key, "State");
    if (!state) RaiseMessage({"Сохраненная игра повреждена"});
    if (state->size() > MaxStateBytes) RaiseMessage({"Internal error"});
    Loading = true;
    loaded = desk.Recorder->LoadFromStream(*state);
  } catch (const std::exception&) {
    Loading = false;
    RulesLoaded = false;
    desk.SetScoreSheet(sheetBefore);
    throw;
  }
  Loading = false;
  if (!loaded) {
    RulesLoaded = false;
    desk.SetScoreSheet(sheetBefore);
  } else if (!sheet) {
    ShowError({std::string(PoolDamaged), RealName});
  }
  return loaded;
}

// TZenPlayer

TZenPlayer::TZenPlayer(std::string_view displayName, tPlayerFactory playerClass) : PlayerKind(playerClass) {
  KeyName = displayName;
  RealName = StoredName(displayName);
  if (PlayerKind) {
    // The roster gives a class only as its factory: one player made on a desk of its own answers for
    // the class.
    tCardDesk desk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); });
    const std::unique_ptr<tPlayer> player = PlayerKind(desk);
    KindClassName = player->ClassName();
    KindRatings = {static_cast<float>(player->Rating(0)), static_cast<float>(player->Rating(1))};
  }
  LoadAccount(nullptr, false);
}

float TZenPlayer::GetRating(int kind) const {
  return PlayerKind ? KindRatings[kind ? 1 : 0] : 0.0f;
}

std::uint8_t TZenPlayer::PlayerKindIndex() const {
  const auto& entries = PlayerList().Entries();
  for (std::size_t i = 0; i < entries.size() && i < 255; ++i)
    if (entries[i].Create == PlayerKind) return static_cast<std::uint8_t>(i);
  return 255;
}

std::string TZenPlayer::KindKeyName() const {
  return KindClassName.empty() ? "Unknown" : KindClassName.substr(1);
}

// TTourUser

TTourUser::TTourUser(TZenUser& account, tAccountTournament& tournament) : Tournament(tournament) {
  Attach(account);
}

void TTourUser::Attach(TZenUser& account) {
  BaseUser = &account;
  KeyName = account.KeyName;
  PasswordHash = account.PasswordHash;
  PasswordDamaged = account.PasswordDamaged;
  RealName = account.RealName;
}

std::string TTourUser::StatKey() const {
  return AccountKey() + "\\Tournaments\\" + SafeName(Tournament.TournamentName());
}

bool TTourUser::LoadPool(std::string_view key, tCardDesk& desk) {
  const bool loaded = TZenUser::LoadPool(key, desk);
  if (loaded && Reg().HasKey(StatKey())) Tournament.LoadProgress(key);
  return loaded;
}

bool TTourUser::SavePool(std::string_view key, tCardDesk& desk) {
  // The progress goes with the deal record it belongs to.
  const bool saved = TZenUser::SavePool(key, desk);
  if (saved) Tournament.SaveProgress(key);
  return saved;
}

void TTourUser::LoadRules(tCardDesk& desk, iGameStyle style, bool withLimit) {
  (void)withLimit;  // the limit follows from the tournament's deal count
  TZenUser::LoadRules(desk, style, false);
  RulesRecord rules;
  SettingsRecord settings;
  PackRules(desk, rules, settings);
  const RulesRecord tournamentRules = Tournament.TournamentRules();
  UnpackRules(desk, tournamentRules, settings, false);
  ApplyTournamentRules(desk, tournamentRules, Tournament.TournamentDealCount());
  desk.GameKind = Tournament.IsGenerated() ? gkTournamentGenerated : gkTournamentFixed;
  RulesLoaded = true;
}

void TTourUser::SaveRules(tCardDesk& desk, bool writeRules, bool writeSettings) {
  (void)writeRules;
  TZenUser::SaveRules(desk, false, writeSettings);
}

void TTourUser::LoadLogFile() {
  CurrentLogFile = LogFileName() + ".RTF";
}

void TTourUser::ResetProgress() {
  Tournament.ResetProgress();
  Tournament.SaveProgress(StatKey());
}

std::string TTourUser::LogFileName() const {
  const std::string card = AccountKey() + "\\Reg_Info";
  const std::string first = ReadName(card, "Name0", "mr.X"), second = ReadName(card, "Name1", "Anonimus");
  return FitFileName(
      SafeName(Transliterate(first + "_" + second + "_" + FileStem(Tournament.TournamentPath()))),
      LogNameBytes);
}

// The account list

tAccountList& AccountList() {
  static tAccountList list;
  return list;
}

tAccountHooks& AccountHooks() {
  static tAccountHooks hooks;
  return hooks;
}

void LoadAccounts() {
  tAccountList& list = AccountList();
  list.clear();
  std::vector<std::string> names;
  Reg().ReadKeyNames(UsersKey, names);
  if (names.empty())
    if (const std::string owner = Reg().GetRegisteredOwner(); !owner.empty()) CreateAccount(owner, "");
  for (const std::string& name : names) list.push_back(std::make_unique<TZenUser>(name, true));
  for (const tPlayerList::tEntry& entry : PlayerList().Entries())
    list.push_back(std::make_unique<TZenPlayer>(entry.Name, entry.Create));
  SortAccounts(1);
}

TZenUser& CreateAccount(std::string_view realName, std::string_view password) {
  const std::string name = StoredName(realName);
  if (FindAccountByName(name)) RaiseMessage({"Такой игрок уже есть."});
  const std::string hash = HashPassword(password);
  // The name is checked and the number chosen under the store's lock, against the file as it is
  // then: another program adding an account at the same moment takes another number, or sees this
  // name taken.
  bool taken = false;
  const std::optional<std::string> keyName = Reg().Store().AddNumberedKey(
      StorePath(UsersKey), "User",
      {{"Real Name", tRegValue::String(name)},
       {"Password", tRegValue::Binary(PackCipherValue(Utf8ToCp1251(hash), Reg().Key))}},
      [&] { return !(taken = NameTakenInStore(name, {})); });
  if (taken) RaiseMessage({"Такой игрок уже есть."});
  if (!keyName) RaiseMessage({"Операция невозможна"});
  AccountList().push_back(std::make_unique<TZenUser>(*keyName, true));
  return *AccountList().back();
}

void SortAccounts(int mode) {
  if (mode < 0 || mode > 2) return;
  auto nameKey = [](const TZenUser& account) { return Utf8ToCp1251(FoldCase(account.RealName)); };
  // Whether an account already placed should follow the next one.
  auto follows = [&](const TZenUser& placed, const TZenUser& next) {
    if (mode == 0) return nameKey(placed) > nameKey(next);
    return placed.GetRating(mode - 1) < next.GetRating(mode - 1);
  };
  tAccountList sorted;
  for (std::unique_ptr<TZenUser>& account : AccountList()) {
    auto at = std::find_if(sorted.begin(), sorted.end(),
                           [&](const auto& placed) { return follows(*placed, *account); });
    sorted.insert(at, std::move(account));
  }
  AccountList() = std::move(sorted);
}

TZenUser* FindAccountByKind(int kind) {
  for (const std::unique_ptr<TZenUser>& account : AccountList())
    if (account->PlayerKindIndex() == kind) return account.get();
  return nullptr;
}

TZenUser* FindAccountByName(std::string_view name, const TZenUser* except) {
  const std::string wanted = FoldCase(StoredName(name));
  for (const std::unique_ptr<TZenUser>& account : AccountList())
    if (account.get() != except && FoldCase(StoredName(account->RealName)) == wanted) return account.get();
  return nullptr;
}

void ClearResults(TZenUser& account) {
  const std::string key = account.StatKey();
  if (!Reg().HasKey(key)) return;
  for (std::string_view name : {"StatG_0", "StatG_1", "StatP_1", "StatP_2", "StatP_3", "State"})
    if (Reg().HasValue(key, name) && !Reg().RemoveValue(key, name)) {
      for (int kind = 0; kind < 2; ++kind)
        account.Stats[kind] = ReadStatRecord(key, GameRecordNames[kind]).Head;
      RaiseMessage({"Операция невозможна", name});
    }
  account.Stats = {};
  account.NoPoolSaved = true;
}

void DeleteAccount(TZenUser& account) {
  const std::string key = StorePath(account.AccountKey());
  if (!ChangeAccountLocked(key, [&] { return Reg().Store().DeleteKey(key); }))
    RaiseMessage({"Операция невозможна"});
}

void RenameAccount(TZenUser& account) {
  const auto& box = AccountHooks().InputBox;
  const std::optional<std::string> typed =
      box ? box(TranslateText("Изменение имени игрока"), TranslateText("Введите новое имя")) : std::nullopt;
  if (!typed) return;
  const std::string name = StoredName(*typed);
  if (FindAccountByName(name, &account)) RaiseMessage({"Такой игрок уже есть."});
  const std::string key = StorePath(account.AccountKey());
  bool taken = false;
  if (!ChangeAccountLocked(key, [&] {
        taken = NameTakenInStore(name, account.KeyName);
        return !taken && Reg().Store().WriteString(key, "Real Name", name);
      }))
    RaiseMessage({taken ? "Такой игрок уже есть." : "Операция невозможна"});
  account.RealName = name;
}

std::string RatingText(const TZenUser& account, int kind) {
  const float rating = account.GetRating(kind);
  return rating <= NotRated ? "???" : FloatText(rating);
}

// The RTF game log

std::filesystem::path LogFolder() {
  return XdgBaseFolder("XDG_DATA_HOME", ".local/share") / "zentavel" / "logs";
}

std::string SafeName(std::string_view name) {
  std::string safe;
  for (char c : name) {
    const auto code = static_cast<unsigned char>(c);
    safe += code < 0x20 || code == 0x7F || c == '\\' || c == '/' ? '_' : c;
  }
  for (std::size_t at = safe.find(".."); at != std::string::npos; at = safe.find("..", at))
    safe.replace(at, 2, "__");
  return safe.empty() ? "_" : safe;
}

// Statistics

StatRecord ReadStatRecord(std::string_view key, std::string_view valueName) {
  const std::optional<std::string> bytes = ReadScrambledValue(key, valueName);
  return bytes ? StatRecordOf(*bytes).value_or(StatRecord{}) : StatRecord{};
}

tSeatDeal SeatDeal(const tCardDesk& desk, int seat) {
  const tPlace& place = desk.GetPlace(seat);
  tSeatDeal deal;
  deal.Seat = seat;
  deal.Contract = desk.Contract();
  deal.DeclarerSeat = deal.Contract == bcPass ? 0 : desk.DeclarerPlace();
  deal.Tricks = place.Player()->TricksCounted();
  for (int kind = skPool; kind < DealScoreKinds; ++kind) deal.Values[kind] = place.ScoreValue(kind);
  if (deal.DeclarerSeat) deal.DeclarerAnswer = desk.Declarer().LastBid();
  deal.PlayBegun = desk.Referee->PlayBegun();
  deal.StatisticsClass = desk.StatisticsKind();
  deal.NormalizedResult = place.NormalizedResult();
  deal.RatingEast = DealEndRatings[piEast];
  deal.RatingWest = DealEndRatings[piWest];
  return deal;
}

void AccumulateDealStatistics(StatRecord& record, const tSeatDeal& deal) {
  StatSummary& head = record.Head;
  Add(head.DealsPlayed, 1);
  Add(head.PoolSum, deal.Values[0]);
  Add(head.MountainSum, deal.Values[1]);
  Add(head.TotalWin, deal.Values[3]);
  if (deal.Contract == bcPass) {
    Add(record.Blocks[0].Win, deal.Values[3]);
    Tally(record.Blocks[0], deal.Tricks);
  } else if (deal.Seat == deal.DeclarerSeat) {
    StatBlock& block = record.Blocks[ContractBlock(deal.Contract)];
    Add(block.Win, deal.Values[3]);
    if (deal.DeclarerAnswer == bcWithout3)
      Add(block.Conceded, 1);
    else if (!deal.PlayBegun)
      Add(block.Unplayed, 1);
    else
      Tally(block, deal.Tricks);
  } else {
    Add(head.WhistWin, deal.Values[2]);
  }
  if (deal.Seat == piSouth && deal.StatisticsClass == 3) {
    // A moving average over the last hundred deals, the first ones weighing more.
    const int d = std::min(99, head.DealsPlayed);
    const double x = (100.0 * deal.NormalizedResult + deal.RatingEast + deal.RatingWest) / 2;
    // A rating that is no finite number would stay so for ever: it counts as the 0 of a new record.
    const double before = std::isfinite(head.Rating) ? head.Rating : 0.0;
    head.Rating = static_cast<float>((x + d * before) / (d + 1));
  }
}

void CountPoolStatistics(TZenUser& account, const tCardDesk& desk) {
  if (desk.Stage == dsEndOfGame) return;
  const int statisticsClass = desk.StatisticsKind();
  const int kind = desk.GetGusarik() ? 1 : 0;
  const std::string key = account.StatKey();
  if (statisticsClass > 1) {
    StatRecord record = ReadStatRecord(key, GameRecordNames[kind]);
    Add(record.Head.DealsStarted, 1);
    account.Stats[kind] = record.Head;
    WriteStatRecord(key, GameRecordNames[kind], record);
  }
  if (statisticsClass >= 1 && account.IsHuman())
    for (int seat = 1; seat <= 3; ++seat) {
      // The pool's records start again with its first deal.
      StatRecord record = desk.DealCount == 1 ? StatRecord{} : ReadStatRecord(key, PoolRecordNames[seat]);
      Add(record.Head.DealsStarted, 1);
      WriteStatRecord(key, PoolRecordNames[seat], record);
    }
}

void UpdateDealStatistics(TZenUser& account, const tCardDesk& desk, int seat) {
  const bool gusarik = desk.GetGusarik();
  if (gusarik && desk.GetPlace(seat).IsDummy) return;
  const int statisticsClass = desk.StatisticsKind();
  const int kind = gusarik ? 1 : 0;
  const std::string key = account.StatKey();
  if (statisticsClass > 1) {
    StatRecord record = ReadStatRecord(key, GameRecordNames[kind]);
    AccumulateDealStatistics(record, SeatDeal(desk, seat));
    account.Stats[kind] = record.Head;
    WriteStatRecord(key, GameRecordNames[kind], record);
  }
  if (statisticsClass < 1 || !account.IsHuman()) return;
  auto count = [&](int recordSeat, int countedSeat) {
    StatRecord record = ReadStatRecord(key, PoolRecordNames[recordSeat]);
    AccumulateDealStatistics(record, SeatDeal(desk, countedSeat));
    WriteStatRecord(key, PoolRecordNames[recordSeat], record);
  };
  if (!gusarik) {
    for (int i = 1; i <= 3; ++i) count(i, i);
  } else {
    // "StatP_3" holds the seat that plays against S.
    count(2, 2);
    count(3, desk.GetPlace(piWest).IsDummy ? 1 : 3);
  }
}
