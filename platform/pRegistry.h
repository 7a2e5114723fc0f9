#pragma once
// The registry store: keys holding string, binary and integer values, kept in one UTF-8 text file in
// the registry-file format. Several programs (the game, the card-pack installer, the importer) share
// the file; each store object keeps its own changes and merges them into the file at a flush, so no
// program loses another's values. Main thread only; two store objects on one file, in one process or
// in two, behave alike.
//
// The file:
//   REGEDIT4
//   ; every key ends with the line "; crc32 " and the CRC-32 of its lines before it
//   ; a whole store ends with the line "; end of the store"
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Zentavel]
//   "Zentavel"="/opt/zentavel/"              a string; \ and " escaped with a backslash
//   "Conv0"=hex:01,00,ff                     binary bytes, long lists continued with ",\" lines
//   "Count"=dword:0000002a                   an integer
//   "Pool"=hex(1):..,00                      a string that holds control characters or non-UTF-8
//                                            bytes, as its bytes and a terminating zero
//   @="text"                                 the key's default value (empty value name)
//   ; crc32 1f8e0c3a                         the key's check line (its CRC-32, see below)
//
//   ; end of the store
// A key is written when it has values or no subkeys; its parents follow from its path. Subkeys are
// written in the order they are listed, values in the order they were first written.
//
// The check line follows a key's last value line: "; crc32 " and eight lower-case hex digits, the
// CRC-32 (as zip counts it) of the bytes of the key line and its value lines with their continued
// lines, each with its line break, as written. It is a comment to every reader of registry files,
// and no value line starts so. The declaration on the second line tells a person what it is. So a
// key with one value is written:
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Zentavel]
//   "Zentavel"="/opt/z/"
//   ; crc32 0aac4496
//
// The third line declares the end line, which is written last: a file that declares it and lacks it
// was cut short, and so was an empty one or one that ends with its header. Both are comments to
// every reader of registry files; a longer file without the declaration (one written before it) is
// taken as whole.
//
// A damaged file is salvaged key by key, and no value is read into a key it was not written under.
// The store's own file with check lines: a key is whole when its check line follows its lines and
// holds their CRC-32; a key whose check fails or is missing, and lines after a check line that no
// key line opens, are damaged and none of their values is read. They are told by the key they stood
// for: the key their line shows where it keeps the store's order, else, for lines after an account's
// whole keys that show no key of their own or another account's subkey, that account's. An account
// (a key under SOFTWARE\Zentavel\Users) whose own key is lost goes with its subkeys.
// A file without check lines (one written before them): a damaged key line (a key line but for its
// first character, one behind a ";", one that lost the line break after it) drops its values; a line
// that is neither a key nor a value (in the store's own file, also a comment it does not write) drops
// the rest of its key. The store's own file keeps its order, so more is seen there: a key line out of
// that order or written twice is damaged (the line out of place, not the key lines that keep the
// order around it; of two numbered keys that either could be in place, the one whose number follows
// the one before); the key lines that follow a damaged account's key line, under the account it stood
// for, have lost their parent line and are dropped with it; a value written twice in a key tells
// that a key line between them was lost, and drops that key; a quoted text that the store writes as
// bytes (control characters, non-UTF-8) is damaged; an end line damaged but not cut short loses
// nothing. Its next write gives it its check lines.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pFiles.h"

enum tRegValueKind : std::uint8_t {
  rvString,
  rvBinary,
  rvInteger,
};

struct tRegValue {
  tRegValueKind Kind = rvString;
  std::string Data;           // rvString: the text (UTF-8); rvBinary: the bytes
  std::uint32_t Integer = 0;  // rvInteger

  static tRegValue String(std::string text) { return {rvString, std::move(text), 0}; }
  static tRegValue Binary(std::string bytes) { return {rvBinary, std::move(bytes), 0}; }
  static tRegValue Int(std::uint32_t value) { return {rvInteger, {}, value}; }
  bool operator==(const tRegValue&) const = default;
};

enum tRegProblemKind : std::uint8_t {
  rpDamagedFile,  // the store file did not parse: moved to KeptAs, or left in place when it could
                  // not move; never overwritten either way
  rpWriteFailed,  // a flush could not write the file; the changes stay pending
  rpReadFailed,   // the file is there but cannot be read; it is left alone and not replaced
};

enum tRegDroppedKind : std::uint8_t {
  rdValue,  // a value whose line did not parse
  rdKey,    // a key whose line was damaged (or out of order, or without its parent line, or held a value
            // twice; with check lines, whose check failed or was missing, or lines in no checked key, or
            // an account's subkey that went with its account), with its values
  rdRest,   // the lines of a key from a damaged line that is no readable value to the next key
  rdCut,    // the file was cut short: everything after the last value read is lost
};

// A value that a damaged file lost, as far as its line still shows it.
struct tRegLostValue {
  std::string Name;
  std::optional<std::string> Text = std::nullopt;  // a string value's text, as far as its line shows it
  bool operator==(const tRegLostValue&) const = default;
};

// What a damaged file lost when it was read.
struct tRegDropped {
  tRegDroppedKind Kind = rdValue;
  // The key's path from its hive as the damaged lines show it (with check lines: the key they stood for,
  // see above); empty before any key. rdCut: the key of the last value read.
  std::string Key;
  // The values lost, as far as the lines show them; rdCut: the last value read, which is kept.
  std::vector<tRegLostValue> Values;
  std::string Fault;  // "line 5: a bad hex byte list"
  // rdKey of a key line without its parent line (or of an account's subkey lost with the account): the
  // drop (its index) of the damaged key line that stood for the key it lies under, whose lost lines
  // tell whose it was.
  std::optional<std::size_t> Parent = std::nullopt;
  bool operator==(const tRegDropped&) const = default;
};

struct tRegProblem {
  tRegProblemKind Kind = rpDamagedFile;
  std::filesystem::path File;
  std::filesystem::path KeptAs;  // rpDamagedFile: the damaged file's new name; empty when it could not move
  // rpWriteFailed, rpReadFailed: why, told in the interface's language (its texts are Russian sources
  // that the dictionary translates); rpDamagedFile: the first fault, e.g. "line 3: a value before the
  // first key", which the installation tools report.
  tReason Reason;
  // rpDamagedFile: the store holds every key and value of the file that parsed (Salvaged: there were
  // some) except these.
  bool Salvaged = false;
  std::vector<tRegDropped> Dropped;
};

// The problem in a sentence of English, for the installation tools (the game words its own): what
// happened to the file, and what of a damaged one was kept; the reason through translate, which
// gives its English.
std::string RegProblemText(const tRegProblem& problem, const tTranslate& translate);
// The problems' texts, a line each; empty when there are none.
std::string RegProblemsText(const std::vector<tRegProblem>& problems, const tTranslate& translate);

// The non-empty "\"-separated parts of a key path, whatever they hold: a path as a damaged line
// shows it.
std::vector<std::string> RegKeyParts(std::string_view path);

// ZENTAVEL_REGISTRY when set, else $XDG_CONFIG_HOME/zentavel/registry.reg (XDG_CONFIG_HOME defaults
// to ~/.config).
std::filesystem::path RegistryFilePath();

// The owner's name as this system knows it: the full name of the login account, else its login name.
// It stands in for the registered owner that a Windows registry records.
std::string SystemOwnerName();

struct tRegKeyNode;
struct tRegChangeNode;

class tRegistry {
 public:
  // The only hive the program uses; API paths are relative to it ("SOFTWARE\\Zentavel\\Users").
  static constexpr std::string_view MachineHive = "HKEY_LOCAL_MACHINE";

  // Reads the file now. A missing file is an empty store. A damaged one (one that does not parse,
  // or was cut short) is moved aside and reported through TakeProblems; the store starts with every
  // key and value of it that parses, and writes them at its next flush. A file without its header is
  // no store: the store starts empty. So does one that cannot be read (a folder, no permission), which
  // is reported and left in place.
  explicit tRegistry(std::filesystem::path file = RegistryFilePath());
  // Flushes what is pending.
  ~tRegistry();
  tRegistry(const tRegistry&) = delete;
  tRegistry& operator=(const tRegistry&) = delete;

  const std::filesystem::path& File() const { return FilePath; }

  // Paths are "\"-separated; leading, trailing and doubled separators are ignored, the empty path is
  // the hive. Names ignore the case of ASCII and Cyrillic letters and keep the case first written.
  // Names with control characters are refused. Every read first takes in what other stores flushed;
  // while the file cannot be read, reads answer from what was read last (CannotRead tells).
  bool KeyExists(std::string_view path);
  // Subkey names in case-insensitive order (User1, User10, User2); empty when the key is missing.
  std::vector<std::string> KeyNames(std::string_view path);
  // Value names in the order first written; empty when the key is missing.
  std::vector<std::string> ValueNames(std::string_view path);
  bool ValueExists(std::string_view path, std::string_view name);
  std::optional<tRegValue> ReadValue(std::string_view path, std::string_view name);
  // The text of a string value; nothing when it is missing or of another kind.
  std::optional<std::string> ReadString(std::string_view path, std::string_view name);

  // Creates the key with its parents; false for a refused name.
  bool CreateKey(std::string_view path);
  // Writes the value, creating the key; false for a refused name.
  bool WriteValue(std::string_view path, std::string_view name, tRegValue value);
  bool WriteString(std::string_view path, std::string_view name, std::string text) {
    return WriteValue(path, name, tRegValue::String(std::move(text)));
  }
  bool WriteBinary(std::string_view path, std::string_view name, std::string bytes) {
    return WriteValue(path, name, tRegValue::Binary(std::move(bytes)));
  }
  // False when the value or key is missing. The hive itself cannot be deleted.
  bool DeleteValue(std::string_view path, std::string_view name);
  bool DeleteKey(std::string_view path);  // with all its subkeys

  // Merges a registry file into the store as a silent import does: "REGEDIT4" or "Windows Registry
  // Editor Version 5.00" header, "[-key]" deletes a key, "name"=- a value; hex:, hex(n): and dword:
  // values; CR LF or LF; UTF-8, or UTF-16 with its byte-order mark. Keys of other hives are kept too.
  // All or nothing: on a parse error nothing changes and error holds the line and the fault.
  bool Import(std::string_view text, std::string& error);
  bool ImportFile(const std::filesystem::path& file, std::string& error);

  // The file text of what the store now holds.
  std::string Text() const;

  // Changes are kept in memory until a flush: under an advisory lock on File() + ".lock" the file is
  // read again, this store's changes and deletions are applied on top, and the result is written
  // through a temporary file and a rename; temporary files that killed writers left are removed. False
  // when the lock could not be had within LockWait or the file could not be written; the changes
  // then stay pending for the next flush.
  bool Flush();
  // Adds under parent the key prefix + the lowest number from 1 that no key there has in the file as
  // it is under the lock, with these values, and flushes with it: two programs adding at once never
  // choose the same name. mayAdd, when given, is asked first, under the lock, and reads the store as
  // ChangeLocked's step does; false from it adds nothing. The key's name; nothing, with nothing
  // added, when mayAdd refused or the flush failed.
  std::optional<std::string> AddNumberedKey(std::string_view parent, std::string_view prefix,
                                            const std::vector<std::pair<std::string, tRegValue>>& values,
                                            const std::function<bool()>& mayAdd = {});
  // Runs step under the lock against the file as it is then: the file is read again and this store's
  // pending changes are put on top, step reads and changes the store through its usual calls, and
  // what is pending is written. False from step refuses: it must have changed nothing, and nothing is
  // written. False also when the lock was not had (step not run) or the write failed (the changes
  // stay pending, as a flush's do).
  bool ChangeLocked(const std::function<bool()>& step);
  // How long a flush waits for the lock that another program holds.
  std::chrono::milliseconds LockWait{5000};
  // Drops this store's changes since the last flush and reads the file again: for a tool whose
  // write failed, so that no later flush makes it true after it was reported as failed.
  void DiscardChanges();
  // The file is there, but its last read failed.
  bool CannotRead() const { return ReadFailing; }
  bool IsDirty() const { return DirtyTick.has_value(); }
  // The tick count (platform clock) of the first change since the last flush.
  std::optional<std::uint32_t> DirtySince() const { return DirtyTick; }
  // Flushes when changes have waited at least delayMs; true when nothing is left pending.
  bool FlushIfDirtyFor(std::uint32_t delayMs);
  // Why the last flush failed; empty once one succeeded.
  const tReason& WriteFailure() const { return LastWriteFailure; }

  // Problems met since the last call, oldest first; the user interface tells the person of each.
  std::vector<tRegProblem> TakeProblems();

 private:
  struct tFileIdentity {
    bool Exists = false;
    std::uint64_t Device = 0, Inode = 0, Size = 0;
    std::int64_t ModifiedNs = 0, ChangedNs = 0;
    bool operator==(const tFileIdentity&) const = default;
  };
  using tPath = std::vector<std::string>;

  // False, with the reason in failure, when the file's state cannot be had; a missing file is one that
  // does not exist.
  static bool Identify(const std::filesystem::path& file, tFileIdentity& id, std::string* failure = nullptr);
  std::optional<tPath> MachinePath(std::string_view path) const;
  tRegKeyNode* FindKey(const tPath& path);
  void Refresh();
  enum tDiskRead : std::uint8_t {
    drRead,      // tree holds the file (an empty store when it is missing)
    drSetAside,  // the file was damaged and has been moved aside
    drFailed,    // the file could not be read, or was damaged and could not be moved: leave it alone
  };
  // Reads the file into a fresh tree. A damaged file is moved aside under the lock, unless it was
  // repaired meanwhile, and reported; the tree then holds what of it parsed, and with writeSalvage
  // that is written in its place (drRead then).
  tDiskRead ReadDisk(std::unique_ptr<tRegKeyNode>& tree, bool lockHeld, bool writeSalvage = false);
  // The image from the file as at the start; what a damaged file's salvage kept is pending.
  void ReadAfresh();
  std::filesystem::path AsideName() const;
  tDiskRead ReportReadFailure(tReason reason);
  void Touch();
  void ReportWriteFailure(tReason reason);
  // A flush; step, when given, runs under the lock on the image just merged with the file and may
  // refuse (nothing written). What it added to the image without recording it as a change is named
  // in unrecorded, and taken out again when the write fails.
  bool FlushWith(const std::function<bool()>& step, const std::optional<tPath>* unrecorded);

  // The mutations, on the image and on the record of this store's own changes.
  bool DoCreateKey(const tPath& path);
  bool DoDeleteKey(const tPath& path);
  bool DoWriteValue(const tPath& path, std::string_view name, tRegValue value);
  bool DoDeleteValue(const tPath& path, std::string_view name);

  std::filesystem::path FilePath;
  std::unique_ptr<tRegKeyNode> Image;       // the file as last read, with this store's changes applied
  std::unique_ptr<tRegChangeNode> Changes;  // this store's changes since the last flush
  tFileIdentity Known;                      // the file that Image was read from
  tFileIdentity ReportedDamage;             // a damaged file is reported once, however often it is met
  bool RewriteWhole = false;                // a damaged file was set aside: write the image as it stands
  tReason LastWriteFailure;  // of the last flush, which failed; reported once until one succeeds
  bool ReadFailing = false;  // reported once until a read succeeds again
  std::optional<std::uint32_t> DirtyTick;
  std::vector<tRegProblem> Problems;
};
