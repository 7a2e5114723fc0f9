#pragma once
// The registry accessor: everything the game keeps lives under the program key HKEY_LOCAL_MACHINE
// "\SOFTWARE\Zentavel\", as plain strings or as binary values scrambled behind a check word. Also the
// keyed byte scrambler (used with another key for tournament files) and the check code that a
// tournament results card prints. Scrambled and checked text is counted in Windows-1251 bytes.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pRegistry.h"

// Scrambles from the last byte to the first: each byte is xored with a draw (Random(256)) of the
// run-time generator seeded with seed for the last byte, then with the previous scrambled byte xored
// into the generator state after its draw. The caller's generator is left as it was.
void ScrambleBytes(std::span<std::uint8_t> bytes, std::int32_t seed);
void UnscrambleBytes(std::span<std::uint8_t> bytes, std::int32_t seed);
void ScrambleBytes(std::string& bytes, std::int32_t seed);
void UnscrambleBytes(std::string& bytes, std::int32_t seed);
// The text's Windows-1251 bytes, scrambled.
std::string ScrambleText(std::string_view text, std::int32_t seed);

// A scrambled value of n data bytes is stored in n + 4 bytes:
//   0..3    check word, little-endian: key xor every little-endian 32-bit word of bytes 4.., the
//           last word zero-padded
//   4..n+3  the data bytes scrambled with key
std::string PackCipherValue(std::string_view data, std::int32_t key);
// The data; nothing when the stored bytes are fewer than 4 or fail the check word.
std::optional<std::string> UnpackCipherValue(std::string_view stored, std::int32_t key);
// The text of a scrambled text value's data: its Windows-1251 bytes up to the first zero byte.
std::string CipherTextOf(std::string_view data);

// The control code of a text: its characters mapped through the check-code alphabets (others become
// blanks), trimmed, blank runs reduced to one, scrambled with key, then xored together in 4-byte
// little-endian chunks, the running value made non-negative after each chunk. The one value whose
// negation is itself stays 2147483648.
std::uint32_t TextCheckCode(std::string_view text, std::int32_t key);
// The same with the given alphabets (UTF-8, as many characters in each).
std::uint32_t TextCheckCode(std::string_view text, std::int32_t key, std::string_view accepted,
                            std::string_view replacement);

class tCipherReg {
 public:
  static constexpr std::string_view ProgramKey = "\\SOFTWARE\\Zentavel\\";

  // Over the store at RegistryFilePath().
  explicit tCipherReg(std::int32_t key);
  tCipherReg(std::int32_t key, std::unique_ptr<tRegistry> store);
  tCipherReg(const tCipherReg&) = delete;
  tCipherReg& operator=(const tCipherReg&) = delete;

  std::int32_t Key;
  // Off during FlushAll only: closing a key with lazy write off flushes the store.
  bool LazyWrite = true;

  tRegistry& Store() { return *Registry; }
  // Works on the given store from now on: for tests, each of which keeps a store of its own.
  void UseStore(std::unique_ptr<tRegistry> store);
  const std::string& CurrentPath() const { return Current; }

  // The guarded open that every operation goes through; a subkey path below is the program key
  // followed by the subkey. On a thread other than the main thread nothing is opened and "Registry
  // error 2" is shown (on the main thread) with the path; a key still open is closed and reported
  // as "Registry error 1". Every operation closes its key again before it returns.
  bool OpenPath(std::string_view path, bool mayCreate);
  void ReleaseKey();

  // Each write opens its key, creating it; false when it could not be opened or the name is refused.
  bool WriteText(std::string_view subkey, std::string_view name, std::string_view text);
  // The default when the key or the value is missing; a value that is no string raises.
  std::string ReadText(std::string_view subkey, std::string_view name, std::string_view deflt);

  bool WriteCipherData(std::string_view subkey, std::string_view name, std::span<const std::uint8_t> data);
  bool WriteCipherData(std::string_view subkey, std::string_view name, std::string_view bytes);
  // Reads at most buffer.size() data bytes into the buffer and returns their count; -1, the buffer
  // untouched, when the key or value is missing, the value is shorter than 4 bytes or fails its
  // check word. A value that is not binary, or longer than buffer.size() + 4 bytes, raises.
  int ReadCipherData(std::string_view subkey, std::string_view name, std::span<std::uint8_t> buffer);
  // The whole data whatever its length (the saved game, the score-sheet text); nothing as for -1.
  std::optional<std::string> ReadCipherBytes(std::string_view subkey, std::string_view name);
  bool WriteCipherText(std::string_view subkey, std::string_view name, std::string_view text);
  // The text up to its first zero byte; empty when missing or damaged.
  std::string ReadCipherText(std::string_view subkey, std::string_view name);

  bool ReadValueNames(std::string_view subkey, std::vector<std::string>& list);
  bool ReadKeyNames(std::string_view subkey, std::vector<std::string>& list);
  bool RemoveValue(std::string_view subkey, std::string_view name);
  bool RemoveKey(std::string_view subkey);  // with all its subkeys
  bool HasKey(std::string_view subkey);
  bool HasValue(std::string_view subkey, std::string_view name);
  // Writes the pending changes to disk now.
  void FlushAll();

  // "RegisteredOwner" of the Windows keys when a template brought it, else the system's owner name.
  std::string GetRegisteredOwner();

  // The store's problems since the last call (a damaged file set aside, with what of it was read and
  // what was left out; a file that cannot be read; a failed write) as message texts for the person.
  // Closing, the program ends: changes still pending are lost, and that is said however often their
  // write failed before. With failureAgain, changes still pending after a failed write are told
  // though that failure was told before.
  std::vector<std::string> TakeProblemTexts(bool closing = false, bool failureAgain = false);
  // Shows each of them in a message box; the caller goes on.
  void TellProblems(bool closing = false, bool failureAgain = false);

 private:
  // Closes the key when an operation ends, however it ends.
  class tKeyGuard {
   public:
    explicit tKeyGuard(tCipherReg& reg) : Reg(reg) {}
    ~tKeyGuard() { Reg.ReleaseKey(); }
    tKeyGuard(const tKeyGuard&) = delete;
    tKeyGuard& operator=(const tKeyGuard&) = delete;

   private:
    tCipherReg& Reg;
  };

  bool OnMainThread(std::string_view path) const;
  // The stored bytes of a binary value at the open key; nothing when missing; raises when not binary.
  std::optional<std::string> ReadBinaryHere(std::string_view name);
  [[noreturn]] void RaiseReadError(std::string_view name, std::string_view fault) const;

  std::unique_ptr<tRegistry> Registry;
  std::string Current;
  bool IsOpen = false;
};

// The program's accessor, created with the program's key on first use and flushed at exit.
tCipherReg& CipherReg();
