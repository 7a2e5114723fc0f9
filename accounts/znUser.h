#pragma once
// Player accounts: a person's account, the pseudo-account of each computer-player kind and an
// account's view inside one tournament; their records under the program key (settings, rules,
// statistics, the saved pool), the global account list, and the statistics and ratings of a seat.
#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mDesk.h"

// The records

constexpr std::size_t RulesRecordSize = 36, SettingsRecordSize = 24, StatRecordSize = 556;

// The conventions ("Conv1"; also the rules block of a tournament file, where bytes 0..3 and 35 say
// other things, see ApplyTournamentRules). One byte a field, Booleans 0 or 1, enumerations their
// ordinal:
//   0..3   GameLimit, signed little-endian
//   4..18  GentlmanWhist, ResponsibleWhist, Stalingrad, WhistPassHalfAllowed, CheckedOnly10,
//          CollectiveResponce, Abandon3Allowed, FaceUpWidow, RemiseExitAllowed, AceTrick,
//          ZentavelTrick, AceKingTrick, TwoAceTrick, MisereStop, FirstTurnDown
//   20 Penalty, 22 Progression, 23 RaspasSliding, 24 RaspasExit, 25 Consolation, 26 WidowTrickPrice,
//   27 GoraDivider; 19, 21 and 28..35 reserved, 0
using RulesRecord = std::array<std::uint8_t, RulesRecordSize>;

// The display and play settings ("Conv0"):
//   0 AllowBeep, 1 AllowBelieving, 2 AutoWhistControl, 3 TableStyle, 4 DeskDeskColor, 5 JumpBid,
//   6 Sharpness, 7 GameHistory, 8 GameStyle, 9 LeftPType, 10 RightPType, 11 BidStyle, 12 ConvSaved,
//   13 TableFlags low byte, 14 CardsSize, 15 CardsPack, 16 CardsDeck, 17 DeskDelay, 18 DeskFlags,
//   19 TableFlags high byte; 20..23 reserved, 0
// GameStyle, AutoWhistControl, JumpBid and Sharpness are desk fields; the rest are the published
// settings of the user interface's desk, reached by name.
using SettingsRecord = std::array<std::uint8_t, SettingsRecordSize>;

constexpr int DeskFlagMixed = 0x01, DeskFlagTwoPlayers = 0x08;
// The variant of the conventions by DeskFlags: 0 plain, 1 mixed, 2 two players, 3 two players mixed.
int ConventionsVariant(int deskFlags);

// The data of a scrambled value under the program key; nothing when it is missing, fails its check
// or is not binary.
std::optional<std::string> ReadScrambledValue(std::string_view key, std::string_view name);

// The records used when an account has none, or one of another size.
SettingsRecord DefaultSettingsRecord();
RulesRecord DefaultRulesRecord(int variant, iGameStyle style);

// Desk to records, both zero-filled first.
void PackRules(const tCardDesk& desk, RulesRecord& rules, SettingsRecord& settings);
// Records to desk; GameLimit only withLimit, GameStyle never. A byte outside its field's values takes
// the default record's byte: the rules of the settings' variant and the desk's style.
void UnpackRules(tCardDesk& desk, const RulesRecord& rules, const SettingsRecord& settings, bool withLimit);
// The parts of a tournament's rules block that stand in place of the account's settings:
//   byte 0 GameStyle, 1 LeftPType, 2 RightPType, 3 bits 0-1 JumpBid, bit 6 AutoWhistControl, bit 7
//   AllowBelieving; byte 35 the DeskFlags bits 0x01 and 0x08
// Every deal is played from each seat: GameLimit is three times dealCount.
void ApplyTournamentRules(tCardDesk& desk, const RulesRecord& tournamentRules, int dealCount);

// Statistics: the head of a StatRecord.
struct StatSummary {
  std::int32_t DealsStarted = 0;
  std::int32_t DealsPlayed = 0;  // completed and counted
  std::int32_t TotalWin = 0;     // sum of the seat's score value 3 ("Всего")
  std::int32_t PoolSum = 0;      // of value 0 ("Пуля")
  std::int32_t MountainSum = 0;  // of value 1 ("Гора")
  float Rating = 0;
  std::int32_t WhistWin = 0;  // of value 2 ("Висты") in contracts the seat did not declare
  std::array<std::int32_t, 6> Reserved{};
};

// The tally of one kind of deal: block 0 all-pass, 1..5 contracts of six to ten tricks, 6 misère and
// the contract codes of no other block.
struct StatBlock {
  std::int32_t Win = 0;                   // sum of the seat's score value 3
  std::array<std::int32_t, 11> Tricks{};  // deals by the tricks the seat took
  std::int32_t Unplayed = 0;              // declared contracts settled without play
  std::int32_t Conceded = 0;              // "Без 3" declared
  std::array<std::int32_t, 4> Reserved{};
};

// 139 little-endian 32-bit words: the 13 of the head, then 18 for each block.
struct StatRecord {
  StatSummary Head;
  std::array<StatBlock, 7> Blocks;
};
static_assert(sizeof(StatRecord) == StatRecordSize);
constexpr int StatWordCount = StatRecordSize / 4;

std::array<std::uint32_t, StatWordCount> StatWords(const StatRecord& record);
std::string StatRecordBytes(const StatRecord& record);
// Nothing unless bytes holds exactly one record.
std::optional<StatRecord> StatRecordOf(std::string_view bytes);

// The accounts

// A rating below this is no rating: fewer than RatedDeals deals completed.
constexpr float NotRated = -2147483648.0f;
constexpr int RatedDeals = 50;
// A display name holds at most this many characters and no control characters; names are stored
// and compared with those dropped and cut to it.
constexpr std::size_t RealNameLength = 20;
// The most bytes of a tournament's log name: with ".RTF" or ".TXT" it still fits a file name.
constexpr std::size_t LogNameBytes = NAME_MAX - 4;
// Shown, with the display name, when an account's settings record could not be read.
constexpr std::string_view SettingsDamaged =
    "Настройки игрока % были повреждены и заменены настройками по умолчанию.";
// Shown, with the display name, when the rules record could not be read: the defaults stand in.
constexpr std::string_view RulesDamaged =
    "Правила игрока % были повреждены и заменены правилами по умолчанию.";
// Shown, with the display name, when a statistics record could not be read: it starts again at zero.
constexpr std::string_view StatisticsDamaged = "Статистика игрока % была повреждена и сброшена.";
// Shown, with the display name, when a saved pool goes on though its score sheet could not be read.
constexpr std::string_view PoolDamaged =
    "Запись пули игрока % была повреждена: пуля продолжена с пустой записью.";
// The largest saved deal record that an account keeps.
constexpr std::size_t MaxStateBytes = 2000;

// A person's account, under "Users\" + KeyName.
class TZenUser {
 public:
  // With load, the account is read at once (no desk, nothing restored).
  TZenUser(std::string keyName, bool load);
  virtual ~TZenUser() = default;
  TZenUser(const TZenUser&) = delete;
  TZenUser& operator=(const TZenUser&) = delete;

  std::array<StatSummary, 2> Stats{};  // 0 the collective pool, 1 "Гусарик"
  bool NoPoolSaved = true;
  bool Loading = false;  // the account is being read into a desk: not saved meanwhile
  std::string KeyName;   // "User" + a number; a computer player's roster name
  // The stored Argon2id hash of the password; empty when the account has no "Password" value.
  std::string PasswordHash;
  // The stored "Password" is missing, fails its check or holds no hash: no password opens the
  // account, and the person is told why.
  bool PasswordDamaged = false;
  std::string RealName;      // the display name, at most RealNameLength characters
  bool RulesLoaded = false;  // "Conv0" was found at the last load, or the tournament's rules applied

  // NotRated below RatedDeals completed deals or for a stored rating that is no finite number, else
  // the rating rounded half to even.
  virtual float GetRating(int kind) const;
  // Restores the saved pool; false, the desk as it was, when it does not load. A score sheet that
  // cannot be read leaves the sheet empty, said so (PoolDamaged).
  virtual bool LoadPool(std::string_view key, tCardDesk& desk);
  // Saves the pool, or removes it when NoPoolSaved. A deal record longer than MaxStateBytes is
  // refused with a message, and the pool saved before stays: false then.
  virtual bool SavePool(std::string_view key, tCardDesk& desk);
  // Nothing while Loading: a half-read account would remove the pool it is about to restore.
  virtual void SaveAccount(tCardDesk& desk);
  // Reads the account; with a desk also its rules, and with restore its saved pool. True only when a
  // saved pool was restored. Faults are shown, never raised. A settings record that is stored but
  // cannot be read gives the defaults, said so when a desk takes them (SettingsDamaged), and keeps
  // the saved pool on offer.
  virtual bool LoadAccount(tCardDesk* desk, bool restore);
  virtual void LoadRules(tCardDesk& desk, iGameStyle style, bool withLimit);
  virtual void SaveRules(tCardDesk& desk, bool writeRules, bool writeSettings);
  // CurrentLogFile := the log this account writes into, its "Log File"; and back.
  virtual void LoadLogFile();
  virtual void SaveLogFile() const;
  virtual std::string AccountKey() const;
  // Where the statistics and the saved pool live.
  virtual std::string StatKey() const { return AccountKey(); }
  // Where "Conv0" and "Conv1" live.
  virtual std::string RulesKey() const { return AccountKey(); }
  virtual bool IsHuman() const { return true; }
  virtual std::uint8_t PlayerKindIndex() const { return 255; }

  bool HasSavedPool() const { return !NoPoolSaved; }
  // Stores the hash of the password, under the store's lock; the password itself is kept nowhere. A
  // damaged one is replaced. A key that is gone raises "Операция невозможна".
  void SetPassword(std::string_view password);
  bool CheckPassword(std::string_view password) const;

 protected:
  TZenUser() = default;
};

// The pseudo-account of one computer-player kind of the roster, under "Players\" + KindKeyName.
class TZenPlayer : public TZenUser {
 public:
  TZenPlayer(std::string_view displayName, tPlayerFactory playerClass);

  tPlayerFactory PlayerKind = nullptr;

  // The class's own figure, never NotRated; 0 without a class.
  float GetRating(int kind) const override;
  std::string AccountKey() const override { return "Players\\" + KindKeyName(); }
  bool IsHuman() const override { return false; }
  std::uint8_t PlayerKindIndex() const override;
  // The class name without its leading letter; "Unknown" without a class.
  std::string KindKeyName() const;

 private:
  std::string KindClassName;           // taken from a player of the class when it is made
  std::array<float, 2> KindRatings{};  // likewise
};

// What an account's tournament view asks of its tournament; the tournament classes provide it.
class tAccountTournament {
 public:
  virtual ~tAccountTournament() = default;
  virtual std::string TournamentName() const = 0;
  virtual std::string TournamentPath() const = 0;   // the tournament file
  virtual RulesRecord TournamentRules() const = 0;  // its rules block
  virtual int TournamentDealCount() const = 0;
  virtual bool IsGenerated() const = 0;  // random deals of the generator, not fixed ones
  virtual void ResetProgress() = 0;      // every deal unplayed from every seat
  virtual void LoadProgress(std::string_view key) = 0;
  virtual void SaveProgress(std::string_view key) = 0;
};

// An account playing one tournament: settings, statistics, saved pool and progress live under
// the account's "Tournaments\" + the tournament's name; the rules come from the tournament.
class TTourUser : public TZenUser {
 public:
  TTourUser(TZenUser& account, tAccountTournament& tournament);

  TZenUser* BaseUser = nullptr;  // not owned
  tAccountTournament& Tournament;

  bool LoadPool(std::string_view key, tCardDesk& desk) override;
  bool SavePool(std::string_view key, tCardDesk& desk) override;
  void LoadRules(tCardDesk& desk, iGameStyle style, bool withLimit) override;
  // The settings record only; the rules are the tournament's.
  void SaveRules(tCardDesk& desk, bool writeRules, bool writeSettings) override;
  // The tournament's own log, LogFileName() + ".RTF", whatever the account's "Log File" says; that
  // value stays the account's, for its ordinary pools.
  void LoadLogFile() override;
  void SaveLogFile() const override {}
  std::string AccountKey() const override { return BaseUser->AccountKey(); }
  std::string StatKey() const override;
  std::string RulesKey() const override { return StatKey(); }

  // Takes the account's key name, password and display name.
  void Attach(TZenUser& account);
  // A new progress, saved under StatKey.
  void ResetProgress();
  // The base name of the tournament's log: the personal card's first two names and the tournament
  // file's name, transliterated and safe as a file name; at most LogNameBytes bytes, a longer one
  // cut and told apart by a check of the whole.
  std::string LogFileName() const;
};

// Human accounts in the order of their keys (or sorted), then one TZenPlayer per roster entry.
using tAccountList = std::vector<std::unique_ptr<TZenUser>>;
tAccountList& AccountList();

// Rebuilds AccountList from the store; on a first run the registered owner gets an account.
void LoadAccounts();
// A new human account under the smallest free "Users\User" + N, appended to AccountList. A name
// taken by an account of the list, or of the store as it is under its lock, raises "Такой игрок уже
// есть."; a store that cannot be written, "Операция невозможна".
TZenUser& CreateAccount(std::string_view realName, std::string_view password);
// Stable: 0 by display name, 1 by rating of kind 0, 2 of kind 1 (highest first, unrated last);
// any other mode keeps the order.
void SortAccounts(int mode);
TZenUser* FindAccountByKind(int kind);
// The account of the list other than except whose display name is name, as stored and without
// regard to case.
TZenUser* FindAccountByName(std::string_view name, const TZenUser* except = nullptr);
// Removes the statistics and the saved deal record; raises "Операция невозможна" with the name of
// a value that could not be removed, the account's figures then as they stand in the store.
void ClearResults(TZenUser& account);
// Removes the account's key with everything under it, under the store's lock; "Операция невозможна"
// when the key is gone (another program removed it) or the lock was not had. The caller takes the
// account out of AccountList.
void DeleteAccount(TZenUser& account);
// Asks for a new display name (AccountHooks().InputBox); Cancel changes nothing. The name is checked
// and written under the store's lock; a key that is gone raises "Операция невозможна".
void RenameAccount(TZenUser& account);
// "???" for an account not yet rated.
std::string RatingText(const TZenUser& account, int kind);

// The questions that the account operations ask the person; the user interface answers them with
// its dialogs, tests by script. Unset, every question is cancelled.
struct tAccountHooks {
  // An input box with a caption and a prompt, starting empty: the typed text, nothing for Cancel.
  std::function<std::optional<std::string>(const std::string& caption, const std::string& prompt)> InputBox;
};
tAccountHooks& AccountHooks();

// The RTF game log

// The current account's log as the account stores it ("Log File"): a path the person chose with the
// file dialog, or a bare file name, which lives in LogFolder() (the log's writer keeps it there).
// Empty: none chosen yet.
extern std::string CurrentLogFile;
// The program's folder of game logs: $XDG_DATA_HOME/zentavel/logs (default ~/.local/share/...).
// Made by whoever writes the first log into it.
std::filesystem::path LogFolder();
// The name with every "\", "/" and control character made "_" and every ".." made "__", so that as
// a registry key it nests no keys and as a file name it stays in its folder; "_" for an empty name.
std::string SafeName(std::string_view name);

// Statistics of a settled deal

// The ratings of the accounts at seats 1, 2, 3, captured by the user interface's desk when a deal is
// settled, before the statistics of that deal are updated. Entry 0 is not used.
extern std::array<float, 4> DealEndRatings;

// What one settled deal gives the statistics of one seat.
struct tSeatDeal {
  int Seat = 2;          // 1 E, 2 S, 3 W
  int DeclarerSeat = 0;  // 0 in an all-pass
  tBidCode Contract = bcPass;
  int Tricks = 0;               // the seat's, a settled claim counted
  std::array<int, 4> Values{};  // the seat's score values: pool, mountain, whists, total
  tBidCode DeclarerAnswer = 0;  // the declarer's last answer; bcWithout3 for "Без 3"
  bool PlayBegun = true;
  int StatisticsClass = 3;     // tCardDesk::StatisticsKind
  float NormalizedResult = 0;  // of the seat's place
  float RatingEast = 0, RatingWest = 0;
};
tSeatDeal SeatDeal(const tCardDesk& desk, int seat);

// The record of that name under key; zeros when it is missing, damaged or of another size.
StatRecord ReadStatRecord(std::string_view key, std::string_view valueName);
// Counts a deal start for the account at a seat; nothing once the game has ended.
void CountPoolStatistics(TZenUser& account, const tCardDesk& desk);
// Counts a settled deal for the account at seat 1 E, 2 S or 3 W.
void UpdateDealStatistics(TZenUser& account, const tCardDesk& desk, int seat);
// Adds the deal to the record; the rating moves only for seat 2 in statistics class 3.
void AccumulateDealStatistics(StatRecord& record, const tSeatDeal& deal);
