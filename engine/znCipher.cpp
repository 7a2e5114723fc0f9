#include "engine/znCipher.h"

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>

#include "engine/mSystem.h"
#include "engine/znKeys.h"
#include "platform/pCodePage.h"
#include "platform/pDispatcher.h"
#include "platform/pRandom.h"

namespace {

constexpr std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}
static_assert(CharacterCount(CheckCodeAccepted) == CharacterCount(CheckCodeReplacement),
              "the check-code alphabets must hold as many characters each");

std::uint32_t LittleEndianWord(std::string_view bytes, std::size_t at) {
  std::uint32_t word = 0;
  for (std::size_t k = 0; k < 4 && at + k < bytes.size(); ++k)
    word |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
  return word;
}

std::uint32_t CheckWord(std::string_view scrambled, std::int32_t key) {
  std::uint32_t word = static_cast<std::uint32_t>(key);
  for (std::size_t at = 0; at < scrambled.size(); at += 4) word ^= LittleEndianWord(scrambled, at);
  return word;
}

std::span<std::uint8_t> BytesOf(std::string& bytes) {
  return {reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()};
}

std::string TrimmedSingleBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  std::string out;
  for (char c : text)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

std::string Joined(std::string_view a, std::string_view b) {
  return std::string(a) + std::string(b);
}

}  // namespace

// The scrambler

void ScrambleBytes(std::span<std::uint8_t> bytes, std::int32_t seed) {
  // A generator of its own, so the program-wide one is left as it was, also for other threads.
  tRtlRandom random;
  std::uint32_t next = static_cast<std::uint32_t>(seed);
  for (std::size_t i = bytes.size(); i-- > 0;) {
    random.Seed = next;
    bytes[i] ^= static_cast<std::uint8_t>(random.Next(256));
    next = random.Seed ^ bytes[i];
  }
}

void UnscrambleBytes(std::span<std::uint8_t> bytes, std::int32_t seed) {
  tRtlRandom random(static_cast<std::uint32_t>(seed));
  for (std::size_t i = bytes.size(); i-- > 0;) {
    const auto r = static_cast<std::uint8_t>(random.Next(256));
    random.Seed ^= bytes[i];
    bytes[i] ^= r;
  }
}

void ScrambleBytes(std::string& bytes, std::int32_t seed) {
  ScrambleBytes(BytesOf(bytes), seed);
}

void UnscrambleBytes(std::string& bytes, std::int32_t seed) {
  UnscrambleBytes(BytesOf(bytes), seed);
}

std::string ScrambleText(std::string_view text, std::int32_t seed) {
  std::string bytes = Utf8ToCp1251(text);
  ScrambleBytes(bytes, seed);
  return bytes;
}

std::string PackCipherValue(std::string_view data, std::int32_t key) {
  std::string scrambled(data);
  ScrambleBytes(scrambled, key);
  const std::uint32_t check = CheckWord(scrambled, key);
  std::string stored(4, '\0');
  for (int k = 0; k < 4; ++k) stored[k] = static_cast<char>(check >> (8 * k));
  return stored + scrambled;
}

std::optional<std::string> UnpackCipherValue(std::string_view stored, std::int32_t key) {
  if (stored.size() < 4) return std::nullopt;
  std::string data(stored.substr(4));
  if (LittleEndianWord(stored, 0) != CheckWord(data, key)) return std::nullopt;
  UnscrambleBytes(data, key);
  return data;
}

// The check code

std::uint32_t TextCheckCode(std::string_view text, std::int32_t key) {
  return TextCheckCode(text, key, CheckCodeAccepted, CheckCodeReplacement);
}

std::uint32_t TextCheckCode(std::string_view text, std::int32_t key, std::string_view accepted,
                            std::string_view replacement) {
  const std::string from = Utf8ToCp1251(accepted), to = Utf8ToCp1251(replacement);
  if (from.size() != to.size()) throw std::invalid_argument("the check-code alphabets differ in length");
  std::array<int, 256> map;
  map.fill(-1);
  for (std::size_t i = 0; i < from.size(); ++i) {
    int& slot = map[static_cast<unsigned char>(from[i])];
    if (slot < 0) slot = static_cast<unsigned char>(to[i]);  // the first occurrence counts
  }
  std::string mapped = Utf8ToCp1251(text);
  for (char& c : mapped) {
    const int m = map[static_cast<unsigned char>(c)];
    c = m < 0 ? ' ' : static_cast<char>(m);
  }
  std::string bytes = TrimmedSingleBlanks(mapped);
  ScrambleBytes(bytes, key);
  // A short last chunk overwrites only the first bytes of the buffer; the rest stay from before.
  std::uint32_t result = 0;
  std::string buffer(4, '\0');
  std::size_t at = 0;
  do {
    for (std::size_t k = 0; k < 4 && at + k < bytes.size(); ++k) buffer[k] = bytes[at + k];
    result ^= LittleEndianWord(buffer, 0);
    if (result & 0x80000000u) result = 0u - result;
    at += 4;
  } while (at < bytes.size());
  return result;
}

// The accessor

tCipherReg::tCipherReg(std::int32_t key) : tCipherReg(key, std::make_unique<tRegistry>()) {}

tCipherReg::tCipherReg(std::int32_t key, std::unique_ptr<tRegistry> store)
    : Key(key), Registry(std::move(store)) {}

void tCipherReg::UseStore(std::unique_ptr<tRegistry> store) {
  ReleaseKey();
  Registry = std::move(store);  // the store it replaces flushes what is pending as it goes
}

bool tCipherReg::OnMainThread(std::string_view path) const {
  if (MainDispatcher().IsMainThread()) return true;
  // A message box belongs to the main thread: the report goes there, the caller fails at once.
  PostProcedure([text = std::string(path)] { ShowError({"Registry error 2", text}); });
  return false;
}

bool tCipherReg::OpenPath(std::string_view path, bool mayCreate) {
  // The thread is checked first: another thread must not close a key the main thread holds open.
  if (!OnMainThread(path)) return false;
  if (IsOpen) {
    const std::string was = Current;
    IsOpen = false;
    Current.clear();
    ShowError({"Registry error 1", was, std::string(path)});
  }
  try {
    if (!(mayCreate ? Registry->CreateKey(path) : Registry->KeyExists(path))) return false;
  } catch (const std::exception&) {
    ShowCurrentException();
    return false;
  }
  Current = path;
  IsOpen = true;
  return true;
}

void tCipherReg::ReleaseKey() {
  IsOpen = false;
  Current.clear();
  if (!LazyWrite) Registry->Flush();
  LazyWrite = true;
}

void tCipherReg::RaiseReadError(std::string_view name, std::string_view fault) const {
  std::string_view key = Current;
  while (key.ends_with('\\')) key.remove_suffix(1);
  RaiseMessage(
      {"Registry read error: % (%)", std::string(key) + "\\" + std::string(name), std::string(fault)});
}

std::optional<std::string> tCipherReg::ReadBinaryHere(std::string_view name) {
  std::optional<tRegValue> value = Registry->ReadValue(Current, name);
  if (!value) return std::nullopt;
  if (value->Kind != rvBinary) RaiseReadError(name, "not binary");
  return std::move(value->Data);
}

bool tCipherReg::WriteText(std::string_view subkey, std::string_view name, std::string_view text) {
  if (!OpenPath(Joined(ProgramKey, subkey), true)) return false;
  tKeyGuard guard(*this);
  return Registry->WriteString(Current, name, std::string(text));
}

std::string tCipherReg::ReadText(std::string_view subkey, std::string_view name, std::string_view deflt) {
  if (!OpenPath(Joined(ProgramKey, subkey), false)) return std::string(deflt);
  tKeyGuard guard(*this);
  std::optional<tRegValue> value = Registry->ReadValue(Current, name);
  if (!value) return std::string(deflt);
  if (value->Kind != rvString) RaiseReadError(name, "not a string");
  return std::move(value->Data);
}

bool tCipherReg::WriteCipherData(std::string_view subkey, std::string_view name,
                                 std::span<const std::uint8_t> data) {
  return WriteCipherData(subkey, name,
                         std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

bool tCipherReg::WriteCipherData(std::string_view subkey, std::string_view name, std::string_view bytes) {
  if (!OpenPath(Joined(ProgramKey, subkey), true)) return false;
  tKeyGuard guard(*this);
  return Registry->WriteBinary(Current, name, PackCipherValue(bytes, Key));
}

int tCipherReg::ReadCipherData(std::string_view subkey, std::string_view name,
                               std::span<std::uint8_t> buffer) {
  if (!OpenPath(Joined(ProgramKey, subkey), false)) return -1;
  tKeyGuard guard(*this);
  std::optional<std::string> stored = ReadBinaryHere(name);
  if (!stored) return -1;
  if (stored->size() > buffer.size() + 4)
    RaiseReadError(name, "longer than " + std::to_string(buffer.size()) + " bytes");
  std::optional<std::string> data = UnpackCipherValue(*stored, Key);
  if (!data) return -1;
  std::copy(data->begin(), data->end(), reinterpret_cast<char*>(buffer.data()));
  return static_cast<int>(data->size());
}

std::optional<std::string> tCipherReg::ReadCipherBytes(std::string_view subkey, std::string_view name) {
  if (!OpenPath(Joined(ProgramKey, subkey), false)) return std::nullopt;
  tKeyGuard guard(*this);
  std::optional<std::string> stored = ReadBinaryHere(name);
  return stored ? UnpackCipherValue(*stored, Key) : std::nullopt;
}

bool tCipherReg::WriteCipherText(std::string_view subkey, std::string_view name, std::string_view text) {
  return WriteCipherData(subkey, name, std::string_view(Utf8ToCp1251(text)));
}

std::string CipherTextOf(std::string_view data) {
  return Cp1251ToUtf8(data.substr(0, data.find('\0')));
}

std::string tCipherReg::ReadCipherText(std::string_view subkey, std::string_view name) {
  // Read whole, however long: a text that was written must read back.
  std::optional<std::string> bytes = ReadCipherBytes(subkey, name);
  return bytes ? CipherTextOf(*bytes) : std::string();
}

bool tCipherReg::ReadValueNames(std::string_view subkey, std::vector<std::string>& list) {
  list.clear();
  if (!OpenPath(Joined(ProgramKey, subkey), false)) return false;
  tKeyGuard guard(*this);
  list = Registry->ValueNames(Current);
  return true;
}

bool tCipherReg::ReadKeyNames(std::string_view subkey, std::vector<std::string>& list) {
  list.clear();
  if (!OpenPath(Joined(ProgramKey, subkey), false)) return false;
  tKeyGuard guard(*this);
  list = Registry->KeyNames(Current);
  return true;
}

bool tCipherReg::RemoveValue(std::string_view subkey, std::string_view name) {
  if (!OpenPath(Joined(ProgramKey, subkey), false)) return false;
  tKeyGuard guard(*this);
  return Registry->DeleteValue(Current, name);
}

bool tCipherReg::RemoveKey(std::string_view subkey) {
  const std::string path = Joined(ProgramKey, subkey);
  return OnMainThread(path) && Registry->DeleteKey(path);
}

bool tCipherReg::HasKey(std::string_view subkey) {
  if (!OpenPath(ProgramKey, false)) return false;
  tKeyGuard guard(*this);
  return Registry->KeyExists(Joined(ProgramKey, subkey));
}

bool tCipherReg::HasValue(std::string_view subkey, std::string_view name) {
  if (!OpenPath(Joined(ProgramKey, subkey), false)) return false;
  tKeyGuard guard(*this);
  return Registry->ValueExists(Current, name);
}

void tCipherReg::FlushAll() {
  if (OpenPath(ProgramKey, false)) {
    LazyWrite = false;
    ReleaseKey();
  } else if (MainDispatcher().IsMainThread()) {
    Registry->Flush();  // no program key (yet, or any more): what is pending still goes to disk
  }
}

std::string tCipherReg::GetRegisteredOwner() {
  std::string owner;
  if (!OnMainThread("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion")) return owner;
  try {
    for (std::string_view key : {"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                                 "SOFTWARE\\Microsoft\\Windows\\CurrentVersion"}) {
      if (!owner.empty()) break;
      if (!OpenPath(key, false)) continue;
      tKeyGuard guard(*this);
      owner = Registry->ReadString(Current, "RegisteredOwner").value_or("");
    }
    if (owner.empty()) owner = SystemOwnerName();
  } catch (const std::exception&) {
    ShowCurrentException();
  }
  return owner;
}

namespace {

// Whose the values under a key of the store are, in the person's words.
struct tOwnerWords {
  std::string Whose;  // "игрока Мария", "программы", "в разделе …"
  std::optional<std::string> Pool;  // an account's key that holds its pool: that key below the hive
  bool Account = false;             // its values are an account's records
  bool Card = false;                // the personal card
};

// A text as the person may read it: control characters of a damaged line shown as "?".
std::string Readable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return out;
}

// keyPath is a path from the hive as the damaged lines showed it; shownName, the player's name as
// lost lines of his showed it.
tOwnerWords OwnerOf(tRegistry& store, const std::string& keyPath,
                    const std::optional<std::string>& shownName) {
  std::vector<std::string> parts = RegKeyParts(keyPath);
  const std::vector<std::string> program = RegKeyParts(tCipherReg::ProgramKey);
  // The hive is not looked at: the store keeps the program's keys alone, and a damaged hive name
  // still names them.
  const bool ours = parts.size() > program.size() &&
                    std::equal(program.begin(), program.end(), parts.begin() + 1,
                               [](const std::string& a, const std::string& b) { return EqualText(a, b); });
  if (ours) {
    parts.erase(parts.begin(), parts.begin() + 1 + static_cast<std::ptrdiff_t>(program.size()));
    if (parts.empty()) return {TranslateText("программы"), std::nullopt};
    if (parts.size() >= 2 && EqualText(parts[0], "Users")) {
      const std::string account = "SOFTWARE\\Zentavel\\Users\\" + parts[1];
      // The lost lines name whose they were; the key they showed may be another account's.
      std::string name = shownName ? *shownName : store.ReadString(account, "Real Name").value_or("");
      name = name.empty() ? Readable(parts[1]) : Utf8OrCp1251(name);
      if (parts.size() == 4 && EqualText(parts[2], "Tournaments"))
        return {FormatMessageText({"игрока % в турнире «%»", name, parts[3]}),
                account + "\\Tournaments\\" + parts[3], true};
      const bool card = parts.size() == 3 && EqualText(parts[2], "Reg_Info");
      return {FormatMessageText({"игрока %", name}),
              parts.size() == 2 ? std::optional(account) : std::nullopt, parts.size() == 2, card};
    }
    if (parts.size() == 2 && EqualText(parts[0], "Players"))
      return {FormatMessageText({"компьютерного игрока %", parts[1]}), std::nullopt, true};
  }
  // A key line too damaged to tell whose it was: its lost lines may still show the player.
  if (shownName && !shownName->empty())
    return {FormatMessageText({"игрока %", Utf8OrCp1251(*shownName)}), std::nullopt, true};
  return {FormatMessageText({"в разделе %", Readable(keyPath)}), std::nullopt};
}

// Whether keyPath lies under an account that the store still names.
bool AccountNamed(tRegistry& store, const std::string& keyPath) {
  const std::vector<std::string> parts = RegKeyParts(keyPath);
  if (parts.size() < 5 || !EqualText(parts[3], "Users")) return false;
  return !store.ReadString("SOFTWARE\\Zentavel\\Users\\" + parts[4], "Real Name").value_or("").empty();
}

// What a value is, as its owner keeps it.
std::string KindOf(const tOwnerWords& owner, std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> kinds[] = {
      {"Real Name", "имя"},       {"Password", "пароль"},         {"Conv0", "настройки"},
      {"Conv1", "правила"},       {"Pool", "отложенная пуля"},    {"State", "отложенная пуля"},
      {"Options", "ход турнира"}, {"Log File", "файл протокола"},
  };
  auto startsWith = [&](std::string_view prefix) { return EqualText(name.substr(0, prefix.size()), prefix); };
  if (owner.Card) return TranslateText("личная карточка");
  if (owner.Account) {
    for (auto [value, kind] : kinds)
      if (EqualText(name, value)) return TranslateText(kind);
    if (startsWith("Stat")) return TranslateText("статистика");
    if (startsWith("Zentavel")) return TranslateText("положение окон");
  }
  return FormatMessageText({"значение «%»", name});
}

// What a drop lost, by whose it was: "статистика, отложенная пуля игрока Мария".
struct tLostLine {
  tOwnerWords Owner;
  bool WholeKey = false;             // all records of a key
  bool AtStart = false;              // before any key
  std::vector<std::string> Kinds{};  // each once

  // The kinds of the values, as their key's owner keeps them.
  void Add(const tOwnerWords& of, const std::vector<tRegLostValue>& values) {
    for (const tRegLostValue& value : values)
      if (std::string kind = KindOf(of, value.Name); std::ranges::find(Kinds, kind) == Kinds.end())
        Kinds.push_back(std::move(kind));
  }
  std::string Text() const {
    std::string what;
    for (const std::string& kind : Kinds) what += (what.empty() ? "" : ", ") + kind;
    if (WholeKey)
      return what.empty() ? FormatMessageText({"все записи %", Owner.Whose})
                          : FormatMessageText({"все записи % (%)", Owner.Whose, what});
    if (what.empty()) what = TranslateText("часть записей");
    if (AtStart) return FormatMessageText({"% в начале файла", what});
    return FormatMessageText({"% %", what, Owner.Whose});
  }
};

// The lost values of a drop by the player they were: each "Real Name" that its lines show begins
// another player's (a key line between them was lost), and the values before the first are the key's
// own.
std::vector<std::pair<std::optional<std::string>, std::vector<tRegLostValue>>> ByPlayer(
    const std::vector<tRegLostValue>& lost) {
  std::vector<std::pair<std::optional<std::string>, std::vector<tRegLostValue>>> players(1);
  for (const tRegLostValue& value : lost) {
    if (EqualText(value.Name, "Real Name") && value.Text) {
      if (players.back().first || !players.back().second.empty()) players.emplace_back();
      players.back().first = value.Text;
    }
    players.back().second.push_back(value);
  }
  return players;
}

// A cut file lost everything after the last value read, a pool among it when the cut fell in an
// account's records before its saved game.
std::vector<std::string> CutTexts(tRegistry& store, const tRegDropped& cut) {
  const tOwnerWords owner = OwnerOf(store, cut.Key, {});
  std::vector<std::string> texts{cut.Values.empty()
                                     ? TranslateText("всё, что было записано дальше")
                                     : FormatMessageText({"всё, что было записано после: % %",
                                                          KindOf(owner, cut.Values[0].Name), owner.Whose})};
  if (owner.Pool && !store.ValueExists(*owner.Pool, "State"))
    texts.push_back(FormatMessageText({"отложенная пуля %, если она была", owner.Whose}));
  return texts;
}

// What of a damaged or cut file was read, and what was lost, in the person's words.
std::string DamagedText(tRegistry& store, const tRegProblem& p) {
  const bool cut = std::ranges::find(p.Dropped, rdCut, &tRegDropped::Kind) != p.Dropped.end();
  std::string text =
      FormatMessageText({cut ? "Файл реестра % обрезан." : "Файл реестра % повреждён.", p.File.string()});
  if (p.KeptAs.empty())
    text += "\r\n" + TranslateText("Он оставлен как есть и не будет перезаписан.");
  else
    text += "\r\n" + FormatMessageText({p.Salvaged ? "Он сохранён под именем %."
                                                   : "Он сохранён под именем %, настройки начаты заново.",
                                        p.KeptAs.string()});
  if (!p.Salvaged) return text;
  std::vector<std::string> cutTexts;
  std::vector<tLostLine> lines;
  // Of each drop: its last line, and the last player its lines showed, whom a key line that lost its
  // parent line to it belongs to.
  std::vector<std::pair<std::size_t, std::optional<std::string>>> last(p.Dropped.size());
  for (std::size_t n = 0; n < p.Dropped.size(); ++n) {
    const tRegDropped& dropped = p.Dropped[n];
    if (dropped.Kind == rdCut) {
      std::ranges::move(CutTexts(store, dropped), std::back_inserter(cutTexts));
      continue;
    }
    if (dropped.Parent && *dropped.Parent < n) {
      const auto [parentLine, player] = last[*dropped.Parent];
      const tOwnerWords owner = OwnerOf(store, dropped.Key, player);
      last[n] = last[*dropped.Parent];
      if (owner.Whose == lines[parentLine].Owner.Whose) {
        // The card of a player lost with his key is told with the rest of his records.
        lines[parentLine].Add(owner, dropped.Values);
        lines[parentLine].WholeKey = lines[parentLine].WholeKey || dropped.Kind == rdKey;
        continue;
      }
      lines.push_back({owner, true});
      lines.back().Add(owner, dropped.Values);
      last[n].first = lines.size() - 1;
      continue;
    }
    auto players = ByPlayer(dropped.Values);
    if (players.size() > 1 && !players[0].first && !AccountNamed(store, dropped.Key)) {
      // Values before the name of a key that names no account left: that name's player's.
      players[1].second.insert(players[1].second.begin(), players[0].second.begin(), players[0].second.end());
      players.erase(players.begin());
    }
    for (const auto& [player, values] : players) {
      tLostLine line{OwnerOf(store, dropped.Key, player), dropped.Kind == rdKey, dropped.Key.empty()};
      line.Add(line.Owner, values);
      lines.push_back(std::move(line));
      last[n] = {lines.size() - 1, player};
    }
  }
  std::string list;
  for (const tLostLine& line : lines) list += (list.empty() ? "" : "\r\n") + line.Text();
  for (const std::string& lost : cutTexts) list += (list.empty() ? "" : "\r\n") + lost;
  if (list.empty()) return text + "\r\n" + TranslateText("Прочитано всё, ничего не потеряно.");
  return text + "\r\n" + FormatMessageText({"Прочитано всё, кроме:|%", list});
}

}  // namespace

std::vector<std::string> tCipherReg::TakeProblemTexts(bool closing, bool failureAgain) {
  std::vector<std::string> texts;
  const bool pending = Registry->IsDirty();
  // The store's reasons are Russian texts of their own: told in the interface's language too.
  auto reasonText = [](const tReason& reason) { return ReasonText(reason, TranslateText); };
  auto retried = [&](const std::string& file, const tReason& reason) {
    return FormatMessageText(
        {"Не удалось записать файл реестра % (%).|Изменения будут записаны при следующей попытке.", file,
         reasonText(reason)});
  };
  bool failureTold = false;
  for (const tRegProblem& p : Registry->TakeProblems()) {
    const std::string file = p.File.string();
    if (p.Kind == rpWriteFailed && pending && closing) continue;  // told below, as lost
    failureTold = failureTold || p.Kind == rpWriteFailed;
    if (p.Kind == rpWriteFailed && pending)
      texts.push_back(retried(file, p.Reason));
    else if (p.Kind == rpWriteFailed)  // the changes were given up
      texts.push_back(
          FormatMessageText({"Не удалось записать файл реестра % (%).", file, reasonText(p.Reason)}));
    else if (p.Kind == rpReadFailed)
      texts.push_back(FormatMessageText(
          {"Не удалось прочитать файл реестра % (%).|Он оставлен как есть и не будет перезаписан.", file,
           reasonText(p.Reason)}));
    else
      texts.push_back(DamagedText(*Registry, p));
  }
  if (failureAgain && !closing && pending && !failureTold && !Registry->WriteFailure().empty())
    texts.push_back(retried(Registry->File().string(), Registry->WriteFailure()));
  if (closing && pending && !Registry->WriteFailure().empty())
    texts.push_back(
        FormatMessageText({"Не удалось записать файл реестра % (%).|Последние изменения, в том числе "
                           "отложенная пуля, потеряны.",
                           Registry->File().string(), reasonText(Registry->WriteFailure())}));
  return texts;
}

void tCipherReg::TellProblems(bool closing, bool failureAgain) {
  for (const std::string& text : TakeProblemTexts(closing, failureAgain)) ShowMessageBox(text, mbIconStop);
}

tCipherReg& CipherReg() {
  static tCipherReg reg(RegistryScrambleKey);
  return reg;
}
