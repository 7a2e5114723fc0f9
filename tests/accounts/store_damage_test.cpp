// Damages of a store as the program writes it, each read back as at a start: what the store keeps,
// what the start tells and which accounts are listed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "account_fixture.h"
#include "game_store.h"
#include "platform/pCodePage.h"
#include "platform/pFiles.h"
#include "support/store_text.h"

namespace {

namespace fs = std::filesystem;

// Every key of the store (folded) with its value lines as the store writes them, check line aside.
using tKeyValues = std::map<std::string, std::string>;

tKeyValues Collect(tRegistry& store) {
  tKeyValues keys;
  const std::string text = store.Text();
  for (std::size_t at = text.find("\n["); at != std::string::npos; at = text.find("\n[", at + 1)) {
    const std::size_t close = text.find("]\n", at);
    const std::size_t check = text.find("\n; crc32 ", close);
    keys[FoldCase(text.substr(at + 21, close - at - 21))] = text.substr(close + 2, check - close - 1);
  }
  return keys;
}

// The account a key (folded) belongs to, "USER3"; empty for the program's other keys.
std::string AccountOf(const std::string& key) {
  const std::string users = FoldCase("SOFTWARE\\Zentavel\\Users\\");
  if (!key.starts_with(users)) return "";
  return key.substr(users.size(), key.find('\\', users.size()) - users.size());
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size() - 1);
    lines.push_back(text.substr(at, end - at + 1));
    at = end + 1;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

struct tDamage {
  std::string Name;
  std::string Text;
  std::set<std::size_t> Hit;  // the lines it touched
  bool Cut = false;
};

// Every byte of every key line made another (its lowest bit turned: a digit into its neighbour, "["
// into "Z", "]" into "\\", a letter into another), and a blank in the part after the program key
// that every key line shares; each line deleted, each pair of neighbours swapped, each line end
// removed, the file cut after every line.
constexpr std::string_view ProgramKeyLine = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavel";

std::vector<tDamage> Damages(const std::string& text) {
  const std::vector<std::string> lines = LinesOf(text);
  std::vector<tDamage> damages;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (lines[n].starts_with('['))
      for (std::size_t at = 0; at + 1 < lines[n].size(); ++at)
        for (char to : {static_cast<char>(lines[n][at] ^ 1), ' '}) {
          if (to == lines[n][at] || (to == ' ' && at < ProgramKeyLine.size())) continue;
          std::vector<std::string> damaged = lines;
          damaged[n][at] = to;
          damages.push_back({"line " + std::to_string(n + 1) + " byte " + std::to_string(at) + " made " +
                                 std::to_string(static_cast<unsigned char>(to)),
                             Joined(damaged),
                             {n}});
        }
    std::vector<std::string> damaged = lines;
    damaged.erase(damaged.begin() + static_cast<std::ptrdiff_t>(n));
    damages.push_back({"line " + std::to_string(n + 1) + " deleted", Joined(damaged), {n}});
    if (n + 1 < lines.size()) {
      damaged = lines;
      std::swap(damaged[n], damaged[n + 1]);
      damages.push_back(
          {"lines " + std::to_string(n + 1) + " and next swapped", Joined(damaged), {n, n + 1}});
      damaged = lines;
      damaged[n].pop_back();
      damages.push_back({"line " + std::to_string(n + 1) + " lost its end", Joined(damaged), {n, n + 1}});
    }
    std::set<std::size_t> after;
    for (std::size_t later = n + 1; later < lines.size(); ++later) after.insert(later);
    damaged.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(n + 1));
    damages.push_back({"cut after line " + std::to_string(n + 1), Joined(damaged), after, true});
  }
  return damages;
}

// What the older rules cannot tell, by what a damage did.
struct tOlderLimits {
  int ValueInAnotherKey = 0;  // a key line deleted, swapped or damaged into another name in order
  int KeyPartlyRead = 0;      // a value lost or changed inside a key that is read, told or not
  int HitUntold = 0;          // an account that lost values without being named
  int OtherKeyLost = 0;       // a key not touched lost: a tie of two key lines, a byte list at a cut
  int ListedAmiss = 0;        // an account listed under a name not its own: a key line read as another
};

class StoreDamage : public AccountStore {
 protected:
  void SetUp() override {
    AccountStore::SetUp();
    // Thousands of reads, each setting the damaged file aside and writing what it kept: in memory
    // where there is a memory file system.
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    Folder = base / ("zen-store-damage-" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    File = Folder / "registry.reg";
    CipherReg().UseStore(std::make_unique<tRegistry>(File));
  }
  void TearDown() override {
    AccountList().clear();
    CipherReg().UseStore(std::make_unique<tRegistry>(RegistryFilePath()));
    fs::remove_all(Folder);
    AccountStore::TearDown();
  }

  // Reads text as the store's file at a start: the notice of what was lost, and the accounts listed.
  std::string Start(const std::string& text) {
    for (const auto& entry : fs::directory_iterator(Folder)) fs::remove(entry.path());
    std::ofstream(File, std::ios::binary) << text;
    Store().DiscardChanges();
    std::string told;
    for (const std::string& t : CipherReg().TakeProblemTexts()) told += t + "\n";
    AccountList().clear();
    // With no account left a start makes one for the owner, as at a first run: not looked at here.
    if (!Store().KeyNames("SOFTWARE\\Zentavel\\Users").empty()) LoadAccounts();
    return told;
  }

  // Runs every damage of the store text over it. checked: every rule holds; else the older rules'
  // limits are counted.
  tOlderLimits Run(const std::string& whole, bool checked) {
    tOlderLimits limits;
    EXPECT_EQ(Start(whole), "");
    const tKeyValues original = Collect(Store());
    std::map<std::string, std::string> names;  // by account
    for (const auto& account : AccountList())
      if (account->IsHuman()) names[FoldCase(account->KeyName)] = account->RealName;
    EXPECT_GE(names.size(), 4u);
    // The key each line belongs to, from its key line to the blank line after its values.
    const std::vector<std::string> lines = LinesOf(whole);
    std::vector<std::string> keyOf(lines.size());
    for (std::size_t n = 0, open = 0; n < lines.size(); ++n) {
      if (lines[n].starts_with('[')) open = n + 1;
      if (lines[n] == "\n") open = 0;
      if (open)
        keyOf[n] =
            FoldCase(lines[open - 1].substr(20, lines[open - 1].size() - 22));  // [HKEY_LOCAL_MACHINE\ … ]
    }
    for (const tDamage& damage : Damages(whole)) {
      SCOPED_TRACE(damage.Name);
      const std::string told = Start(damage.Text);
      const tKeyValues now = Collect(Store());
      std::set<std::string> hitKeys, hitAccounts;
      for (std::size_t n : damage.Hit)
        if (n < keyOf.size() && !keyOf[n].empty()) {
          hitKeys.insert(keyOf[n]);
          if (!AccountOf(keyOf[n]).empty()) hitAccounts.insert(AccountOf(keyOf[n]));
        }
      // No value stands in another key, each key is read whole or not at all, and one not hit as
      // it was.
      for (const auto& [key, values] : now) {
        const auto was = original.find(key);
        const bool hit = hitKeys.contains(key) || hitAccounts.contains(AccountOf(key));
        if (was == original.end() || (!hit && was->second != values)) {
          if (checked) ADD_FAILURE() << "values in a key not hit changed, or in a key never written: " << key;
          ++limits.ValueInAnotherKey;
        } else if (was->second != values) {
          if (checked) ADD_FAILURE() << "a key partly read: " << key;
          ++limits.KeyPartlyRead;
        }
      }
      for (const auto& [key, values] : original)
        if (!now.contains(key) && !hitKeys.contains(key) && !hitAccounts.contains(AccountOf(key))) {
          if (checked) ADD_FAILURE() << "a key not hit lost: " << key;
          ++limits.OtherKeyLost;
          // Whatever else the older rules miss, a damage that touches no account's lines costs none.
          if (!damage.Cut && hitAccounts.empty() && !AccountOf(key).empty())
            ADD_FAILURE() << "an account lost to a damage of another key: " << key;
        }
      // No account listed by its key, each under its own name.
      for (const auto& account : AccountList()) {
        if (!account->IsHuman()) continue;
        if (checked) EXPECT_NE(account->RealName, account->KeyName);
        if (account->RealName == names[FoldCase(account->KeyName)]) continue;
        if (checked) ADD_FAILURE() << account->KeyName << " listed as " << account->RealName;
        ++limits.ListedAmiss;
      }
      // Each account that lost anything is told by its player: by the name its lines show, where
      // they still show it.
      for (const auto& [account, name] : names) {
        bool lost = false;
        for (const auto& [key, values] : original)
          lost = lost || (AccountOf(key) == account && (!now.contains(key) || now.at(key) != values));
        if (!lost) continue;
        const std::string nameLine = "\"Real Name\"=\"" + name + "\"\n";
        const std::size_t at = damage.Text.find(nameLine);
        if (damage.Cut && at == std::string::npos) {
          EXPECT_NE(told.find("обрезан."), std::string::npos) << told;  // what followed the cut is lost
        } else if (at == std::string::npos) {
          // Its name line is gone: nothing in the file names the player, who is told by his key.
          if (checked) EXPECT_NE(told.find("игрока "), std::string::npos) << told;
          if (!checked && told.find("игрока ") == std::string::npos) ++limits.HitUntold;
        } else if (told.find("игрока " + name) == std::string::npos) {
          if (checked) ADD_FAILURE() << name << " lost values untold:\n" << told;
          ++limits.HitUntold;
        }
      }
    }
    return limits;
  }

  fs::path Folder, File;
};

// A store that the game's own paths wrote, built here through the accounts code: with check lines,
// no damage costs more than the keys it touched, and an account whose own key goes takes its card
// and its tournament with it.
TEST_F(StoreDamage, WithCheckLinesADamageOfTheGamesStoreCostsTheKeysItTouchedAlone) {
  BuildGameStore();
  const std::string game = ReadFileBytes(File).value_or("");
  ASSERT_NE(game.find("; crc32 "), std::string::npos);
  Run(game, true);
}

// The same over a store that zenprobe's account and reg commands wrote, the owner's account first
// (kept as a fixture, made by the commands of fixtures/store_unchecked/probe.sh).
TEST_F(StoreDamage, WithCheckLinesADamageOfZenprobesStoreCostsTheKeysItTouchedAlone) {
  Run(ReadFileBytes(fs::path(ZEN_FIXTURES) / "store" / "probe.reg").value_or(""), true);
}

// The same stores as the version before check lines wrote them (kept as fixtures it made). The older
// rules keep every account that a damage did not touch, but where only the order of the lines speaks
// some damages pass unseen, and these are counted, not refused: a key line deleted, swapped with its
// first value or damaged into another name that keeps the order gives its values to another key (a
// card's to its account, or to a key never written); a changed byte inside a value line that still
// reads changes the value; two key lines that either could be out of place lose both; a byte list
// ending at a cut is taken as cut.
class OlderStoreDamage : public StoreDamage, public testing::WithParamInterface<const char*> {};

TEST_P(OlderStoreDamage, KeepsEveryAccountThatNoDamageTouched) {
  const std::string old = ReadFileBytes(fs::path(ZEN_FIXTURES) / "store_unchecked" / GetParam()).value_or("");
  ASSERT_FALSE(old.empty());
  ASSERT_EQ(old.find("; crc32 "), std::string::npos);
  const tOlderLimits limits = Run(old, false);
  RecordProperty("ValueInAnotherKey", limits.ValueInAnotherKey);
  RecordProperty("KeyPartlyRead", limits.KeyPartlyRead);
  RecordProperty("HitUntold", limits.HitUntold);
  RecordProperty("OtherKeyLost", limits.OtherKeyLost);
  RecordProperty("ListedAmiss", limits.ListedAmiss);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, OlderStoreDamage, testing::Values("game.reg", "probe.reg"));

// Writes the store that BuildGameStore makes to ZEN_GAME_STORE: how the fixture of a store without
// check lines was made, by the version before them.
TEST_F(StoreDamage, DISABLED_WritesTheGameStore) {
  const char* target = std::getenv("ZEN_GAME_STORE");
  ASSERT_NE(target, nullptr);
  BuildGameStore();
  ASSERT_TRUE(WriteFileAtomic(target, ReadFileBytes(Store().File()).value_or("")));
}

}  // namespace
