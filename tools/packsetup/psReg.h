#pragma once
// The installer's own registry accessor: plain strings under the game's key "\SOFTWARE\Zentavel\" of
// the registry store that the game reads.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/pRegistry.h"

namespace packsetup {

class tCipherReg {
 public:
  explicit tCipherReg(std::filesystem::path file = RegistryFilePath());

  // The game's key exists; asking does not create it.
  bool ProgramKeyExists();
  // The string value of a subkey of the game's key ("" the key itself); empty when it is missing.
  std::string ReadString(std::string_view section, std::string_view name);
  // Creates the subkey when it is missing. The store refuses only names with control characters,
  // which the installer never writes.
  void WriteString(std::string_view section, std::string_view name, std::string text);
  // Ends the writes of the current key: what was written is on disk when it returns true. False,
  // with why in failure, when it could not be written; the writes are then dropped, so that nothing
  // makes them true after they were reported as failed.
  bool ReleaseKey(std::string& failure);
  // What went wrong with the store since it was last asked (a damaged file kept aside and read in
  // part, a file that cannot be read), a line each; empty when nothing did.
  std::string TakeProblemText();

 private:
  std::string Path(std::string_view section) const;

  tRegistry Store;
};

}  // namespace packsetup
