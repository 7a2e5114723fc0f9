/*
 * Reads tournament files, records which deals each seat has played and hands out the next one. A
 * file is unscrambled and parsed into a separate image, which replaces the tournament's fields
 * only after the whole parse succeeded; a header read skips the rounds and stops before the lower
 * picture slots. Playing needs a full load, then progress loaded or reset, because its size comes
 * from the rounds. Handing out a deal marks it in memory, and saving is a separate call. Installed
 * tournaments form one shared list of headers.
 */
#include "accounts/znTour.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "platform/pCodePage.h"
#include "platform/pFiles.h"
#include "platform/pJpeg.h"
#include "platform/pRandom.h"
#include "platform/pStream.h"
#include "platform/pStrings.h"

namespace {

constexpr std::string_view TournamentsKey = "Tournaments";
constexpr std::string_view ProgressValue = "Options";
constexpr std::size_t MagicSize = 16;
constexpr std::size_t ShortestString = 2;  // a value tag and a zero length
constexpr std::int64_t MaxPicturePixels = 4096 * 4096;
constexpr std::int32_t MaxGeneratedDeals = std::numeric_limits<std::int32_t>::max() / 3;

// What is wrong, as a message of its own, told in the interface's language after the file's fault.
[[noreturn]] void Damaged(const tMessageArgs& what) {
  RaiseMessage({"Неверный файл турнира: %", FormatMessageText(what)});
}

// Reads one item of the file; a fault of the stream says which item it struck. An item is told by
// its name, or by a name and a number ("картинка %").
template <typename tRead>
auto ReadItem(const tMessageArgs& item, tRead read) {
  try {
    return read();
  } catch (const tStreamError& fault) {
    Damaged({"%: %", FormatMessageText(item), TranslateText(fault.what())});
  }
}

// count bytes of the item, refused when fewer remain.
std::string_view TakeBytes(tStreamReader& reader, std::uint64_t count, const tMessageArgs& item) {
  // The comparison comes before the cast, so a huge count cannot wrap to a small one where size_t
  // has 32 bits. The result is a view, valid only as long as the reader's bytes.
  if (count > reader.Remaining())
    Damaged({"%: % байт, осталось только %", FormatMessageText(item), std::to_string(count),
             std::to_string(reader.Remaining())});
  return reader.ReadRaw(static_cast<std::size_t>(count));
}

// The lowest byte comes first: 78 56 34 12 gives 0x12345678. The cast to unsigned char keeps bytes
// from 0x80 up from spreading their sign over the word. The caller ensures that four bytes lie at
// this position.
std::uint32_t WordAt(std::string_view bytes, std::size_t at) {
  std::uint32_t word = 0;
  for (int k = 3; k >= 0; --k) word = word << 8 | static_cast<unsigned char>(bytes[at + k]);
  return word;
}

void ReadRounds(tStreamReader& reader, bool full, tTournamentImage& image) {
  // The sign picks the form: 200 is followed by 200 stored rounds, while -200 means 200 generated
  // deals and no round data.
  const auto count =
      static_cast<std::int32_t>(ReadItem({"число раундов"}, [&] { return reader.ReadRawUInt32(); }));
  if (count == INT32_MIN) Damaged({"число раундов %", std::to_string(count)});
  // Each deal is played from every seat: three times the count must make a pool length.
  if (count < 0 && -std::int64_t(count) > MaxGeneratedDeals)
    Damaged({"число сгенерированных сдач %, больше %", std::to_string(-std::int64_t(count)),
             std::to_string(MaxGeneratedDeals)});
  if (count < 0) {
    image.Generated = true;
    image.GeneratedDealCount = -count;
    return;
  }
  // Taken even for a header read, so that the reader moves on to the next item.
  const std::string_view block =
      TakeBytes(reader, std::uint64_t(count) * RoundBytes, {"раунды (%)", std::to_string(count)});
  if (!full) return;
  image.Rounds.reserve(count);
  for (int round = 0; round < count; ++round) {
    tRoundWords words;
    for (int w = 0; w < RoundWords; ++w) words[w] = WordAt(block, round * RoundBytes + 4 * w);
    // The dealer refuses any other kind, and it would do so in the middle of a game.
    for (int seat = 0; seat < 3; ++seat)
      if (const int kind = words[5 * seat] & 0xFF; kind > DealKindMixed)
        Damaged({"вид сдачи % в раунде %", std::to_string(kind), std::to_string(round + 1)});
    image.Rounds.push_back(words);
  }
}

void ReadRules(tStreamReader& reader, tTournamentImage& image) {
  const std::string_view bytes = TakeBytes(reader, RulesRecordSize, {"запись правил"});
  std::copy(bytes.begin(), bytes.end(), image.Rules.begin());
}

// A JPEG picture declares its size before its data: a few bytes may ask for gigabytes. Larger ones
// than the largest screen are refused before any is decoded; a header that cannot be read is left to
// the decoder, which shows nothing for it.
void CheckJpegSize(std::string_view bytes, const tMessageArgs& item) {
  tJpegSize size;
  try {
    size = ReadJpegSize(bytes);
  } catch (const tJpegError&) {
    return;
  }
  if (std::int64_t(size.Width) * size.Height > MaxPicturePixels)
    Damaged({"%: картинка JPEG % x % точек, больше %", FormatMessageText(item), std::to_string(size.Width),
             std::to_string(size.Height), std::to_string(MaxPicturePixels)});
}

// While fewer card backs than filled slots lie in front, an empty slot is closed by moving the later
// ones down.
void CompactCardBacks(std::array<tTourPicture, PictureSlotCount>& pictures) {
  const auto filled = [&](int slot) { return pictures[slot].Kind != pkEmpty; };
  // Closing gaps does not change this number, so it tells how many front slots must end up filled.
  // With A, empty, B it is 2: slot 0 stays, slot 1 takes B and the loop ends.
  int count = 0;
  for (int slot = 0; slot < CardBackSlots; ++slot) count += filled(slot);
  for (int slot = 0; slot < count;) {
    if (filled(slot)) {
      ++slot;
      continue;
    }
    // The slot is tested again afterwards, as the picture moved into it may be empty too. The last
    // slot is cleared because a moved-from picture keeps its kind and would still count as filled.
    std::move(pictures.begin() + slot + 1, pictures.begin() + CardBackSlots, pictures.begin() + slot);
    pictures[CardBackSlots - 1] = {};
  }
}

}  // namespace

tTournamentImage ReadTournamentImage(std::string_view plain, bool full) {
  tTournamentImage image;
  tStreamReader reader(plain);
  image.Title = ReadItem({"название"}, [&] { return reader.ReadString(); });
  const std::string_view magic = TakeBytes(reader, MagicSize, {"метка формата"});
  const auto version = std::find_if(TourVersions.begin(), TourVersions.end(), [&](std::string_view v) {
    return magic == std::string(TourMagicStem) + std::string(v);
  });
  if (version == TourVersions.end()) RaiseMessage({"Неверный файл турнира"});
  image.Version = *version;
  image.WebAddress = ReadItem({"веб-адрес"}, [&] { return reader.ReadString(); });
  for (int i = 0; i < 2; ++i)
    image.OpponentName[i] = ReadItem({"имя соперника"}, [&] { return reader.ReadString(); });
  const int lines = ReadItem({"число строк баннера"}, [&] { return reader.ReadInteger(); });
  // A string takes at least two bytes, so 100 remaining bytes cannot hold more than 50 lines. An
  // impossible count is refused before the loop.
  if (lines < 0 || std::size_t(lines) > reader.Remaining() / ShortestString)
    Damaged({"строк баннера % на % байт", std::to_string(lines), std::to_string(reader.Remaining())});
  for (int i = 0; i < lines; ++i)
    image.RunText.push_back(ReadItem({"строка баннера"}, [&] { return reader.ReadString(); }));

  // Version 2.0 stores the rounds before the rules, the others after them; the wrong order would
  // take rule bytes for a round count.
  if (image.Version == "2.0") {
    ReadRounds(reader, full, image);
    ReadRules(reader, image);
  } else {
    ReadRules(reader, image);
    ReadRounds(reader, full, image);
  }
  image.Layout = ReadItem({"слово раскладки"}, [&] { return reader.ReadRawUInt32(); });

  // The file holds the slots from last to first, which lets a header read stop after BannerSlot
  // without passing the lower ones.
  for (int slot = PictureSlotCount - 1; slot >= (full ? 0 : BannerSlot); --slot) {
    const tMessageArgs item = {"картинка %", std::to_string(slot)};
    const std::uint32_t word = ReadItem(item, [&] { return reader.ReadRawUInt32(); });
    // The low four bits are the kind, the rest the length: 0x12342 means 0x1234 = 4660 bytes of
    // kind 2.
    const std::uint32_t size = word >> 4, kind = word & 15;
    // A slot of no size or of an unknown kind is empty and has no data.
    if (size == 0 || kind < pkBitmap || kind > pkJpeg) continue;
    const std::string_view bytes = TakeBytes(reader, size, item);
    if (kind == pkJpeg) CheckJpegSize(bytes, item);
    image.Pictures[slot] = {static_cast<tPictureKind>(kind), std::string(bytes)};
  }
  if (!full) return image;

  if (image.Version != "1.0") {
    const auto size =
        static_cast<std::int32_t>(ReadItem({"длина условий"}, [&] { return reader.ReadRawUInt32(); }));
    if (size > 0) image.Conditions = std::string(TakeBytes(reader, std::uint32_t(size), {"условия"}));
  }
  CompactCardBacks(image.Pictures);
  return image;
}

// Progress

tTourProgress::tTourProgress(int rounds) : Bytes(SizeFor(rounds), 0xFF) {}

namespace {

// A byte covers two deals, the even one in its high half, with bits 4, 2, 1 for seats 1, 2, 3.
// Deal 4 for seat 2 is 0x20 in byte 2, deal 5 for seat 3 is 0x01 there. A set bit means unplayed,
// so a new record is all 0xFF. The seat must be valid, or the shift count may be negative.
std::uint8_t ProgressBit(int deal, int seat) {
  const int bit = 4 >> (seat - 1);
  return static_cast<std::uint8_t>(deal % 2 == 0 ? bit << 4 : bit);
}

bool ValidSeat(int seat) {
  return seat >= 1 && seat <= 3;
}

}  // namespace

bool tTourProgress::IsUnplayed(int deal, int seat) const {
  // Anything out of range counts as played. The bound is in bytes, not rounds, so callers keep the
  // deal below the number of rounds themselves.
  if (deal < 0 || std::size_t(deal / 2) >= Bytes.size() || !ValidSeat(seat)) return false;
  return (Bytes[deal / 2] & ProgressBit(deal, seat)) != 0;
}

void tTourProgress::MarkPlayed(int deal, int seat) {
  if (deal < 0 || std::size_t(deal / 2) >= Bytes.size() || !ValidSeat(seat)) return;
  Bytes[deal / 2] &= static_cast<std::uint8_t>(~ProgressBit(deal, seat));
}

// Rounds

std::array<tCardSet, 3> TTourRound::DealForSeat(int seat) const {
  // Each seat has five words: the deal kind in the low byte of the first, then four preset card
  // sets. Seat 2 starts at word 5, with presets in words 6 to 9. Clamping the seat keeps the index
  // inside the round.
  const int first = 5 * (std::clamp(seat, 1, 3) - 1);
  const std::array<tCardSet, 4> presets = {Words[first + 1], Words[first + 2], Words[first + 3],
                                           Words[first + 4]};
  const tDealHands hands = Tournament.Dealer.DealWithPreset(Words[first] & 0xFF, presets, StandardDealCounts);
  return {hands[0], hands[1], hands[2]};
}

// The tournament

TTournament::TTournament() : Dealer(tRandomDealer::CreateRandomized()) {
  Randomize();
}

TTournament::~TTournament() = default;

bool TTournament::LoadTournamentFile(const std::filesystem::path& path, bool full) {
  std::string failure;
  std::optional<std::string> bytes = ReadFileBytes(path, &failure);
  if (!bytes) {
    LoadError = path.string() + ": " + TranslateText(failure);
    return false;
  }
  // Unscrambling works in place on the local copy, and parsing fills a local image, so a failed
  // load changes nothing but LoadError.
  UnscrambleBytes(*bytes, FileKey);
  tTournamentImage image;
  try {
    image = ReadTournamentImage(*bytes, full);
  } catch (const tMessageError& fault) {
    LoadError = fault.what();
    return false;
  }
  Assign(std::move(image), full);
  LoadError.clear();
  return true;
}

bool TTournament::LoadHeader(const std::filesystem::path& path) {
  if (!LoadTournamentFile(path, false)) return false;
  FilePath = path.string();
  return true;
}

bool TTournament::OpenInstalled(std::string_view name, bool readHeader) {
  std::string path;
  try {
    path = CipherReg().ReadText(TournamentsKey, name, "");
  } catch (const tMessageError& fault) {  // a value that is no text names no file
    LoadError = fault.what();
    return false;
  }
  if (readHeader) return LoadHeader(path);
  // Here the file is only checked for existence, not read, and LoadError is not set. The
  // error_code form answers false instead of throwing.
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) return false;
  FilePath = path;
  return true;
}

void TTournament::Assign(tTournamentImage image, bool full) {
  Title = std::move(image.Title);
  // Without a '|' this is the whole title; "Cup|2" gives "Cup".
  Name = Title.substr(0, Title.find('|'));
  Version = std::move(image.Version);
  WebAddress = std::move(image.WebAddress);
  OpponentName = std::move(image.OpponentName);
  RunText = std::move(image.RunText);
  Rules = image.Rules;
  Generated = image.Generated;
  GeneratedDealCount = image.GeneratedDealCount;
  Rounds.clear();
  // Each round reaches the dealer through this tournament, so the object must stay at its address
  // while it has rounds.
  for (const tRoundWords& words : image.Rounds) Rounds.push_back(std::make_unique<TTourRound>(*this, words));
  Layout = image.Layout;
  // A header image has nothing in the lower slots, so pictures loaded there earlier are kept.
  for (int slot = full ? 0 : BannerSlot; slot < PictureSlotCount; ++slot)
    Pictures[slot] = std::move(image.Pictures[slot]);
  Conditions = std::move(image.Conditions);
}

void TTournament::ReleaseDetails() {
  for (int slot = 0; slot < BannerSlot; ++slot) Pictures[slot] = {};
  Conditions.reset();
}

int TTournament::CardBackCount() const {
  return static_cast<int>(std::count_if(Pictures.begin(), Pictures.begin() + CardBackSlots,
                                        [](const tTourPicture& p) { return p.Kind != pkEmpty; }));
}

std::vector<std::string> TTournament::GetConditions() const {
  std::vector<std::string> lines;
  if (!Conditions) return lines;
  const std::string text = Cp1251ToUtf8(*Conditions);
  for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
  return lines;
}

void TTournament::ResetProgress() {
  // The size follows the rounds, so a full load must come first.
  if (!Generated) Progress.emplace(static_cast<int>(Rounds.size()));
}

void TTournament::LoadProgress(std::string_view key) {
  if (Generated) return;
  ResetProgress();
  // A missing or damaged value leaves every deal unplayed; a shorter one covers the first deals.
  if (const std::optional<std::string> stored = ReadScrambledValue(key, ProgressValue)) {
    const std::size_t count = std::min(stored->size(), Progress->Bytes.size());
    std::copy_n(stored->begin(), count, Progress->Bytes.begin());
  }
}

void TTournament::SaveProgress(std::string_view key) {
  // Without a progress record the stored value is removed, so a call before LoadProgress or
  // ResetProgress erases what was saved.
  if (Generated) return;
  if (Progress)
    CipherReg().WriteCipherData(key, ProgressValue, std::span<const std::uint8_t>(Progress->Bytes));
  else
    CipherReg().RemoveValue(key, ProgressValue);
}

bool TTournament::NextTournamentDeal(tCardDesk* desk, int seat, std::string& ident,
                                     std::array<tCardSet, 3>& hands) {
  (void)desk;
  if (!Progress || !ValidSeat(seat)) return false;
  // Collecting the open deals first lets one random draw suffice; otherwise the lowest number is
  // taken.
  std::vector<int> open;
  for (int deal = 0; deal < static_cast<int>(Rounds.size()); ++deal)
    if (Progress->IsUnplayed(deal, seat)) open.push_back(deal);
  if (open.empty()) return false;
  const int deal = AllowsOption(toRandomDealOrder)
                       ? open[RtlRandom().Next(static_cast<std::uint32_t>(open.size()))]
                       : open.front();
  Progress->MarkPlayed(deal, seat);
  hands = Rounds[deal]->DealForSeat(seat);
  // Deals are numbered from 1 here: index 4 for seat 2 becomes "5-S".
  ident = std::to_string(deal + 1) + "-" + std::string(SeatLetter(seat));
  return true;
}

std::uint32_t TTournament::ResultCheckCode() const {
  // Built from Name, so the title's part after '|' does not affect the code.
  return TextCheckCode(Name, ResultsCheckKey);
}

int TTournament::BackgroundShift(int axis) const {
  // Bit 22 chooses the axis that gets the shift in the low 16 bits; the other gets 0. With
  // 0x0040000A, axis 0 gives 10 and axis 1 gives 0; with the bit clear they swap.
  const bool vertical = (Layout >> 22 & 1) != 0;
  return (axis == 0) == vertical ? static_cast<int>(Layout & 0xFFFF) : 0;
}

std::string_view SeatLetter(int seat) {
  static constexpr std::array<std::string_view, 3> letters = {"E", "S", "W"};
  return ValidSeat(seat) ? letters[seat - 1] : std::string_view();
}

// Installed tournaments

tTournamentList& InstalledTournaments() {
  static tTournamentList list;
  return list;
}

void LoadInstalledTournaments(tTournamentClass make) {
  tTournamentList& list = InstalledTournaments();
  // This destroys the listed tournaments, so pointers obtained from GetInstalledTournament before
  // are no longer valid.
  list.clear();
  std::vector<std::string> names;
  CipherReg().ReadValueNames(TournamentsKey, names);
  for (const std::string& name : names) {
    if (name.empty()) continue;
    std::unique_ptr<TTournament> tournament = make();
    // Entries hold headers only and need a full load before play. One that cannot be read is left
    // out, and its LoadError goes with it.
    if (tournament->OpenInstalled(name, true)) list.push_back(std::move(tournament));
  }
}

TTournament* GetInstalledTournament(int i) {
  tTournamentList& list = InstalledTournaments();
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}
