// zenfuzz LOADER FILE...   feeds each file to one loader of the program and prints, per file,
//                          "FILE<TAB>refused: why", "FILE<TAB>accepted" or "FILE<TAB>changed: what"
//                          (refused, yet something changed: a fault); exit status 1 when any file
//                          changed something, 2 for a wrong call. A crash or a sanitizer's report
//                          follows the name of the file that caused it.
// Loaders: tour (a tournament file's plain bytes; scrambled here as the file holds them), conv (a
// conventions file, then the table drawn with its settings), reg (a registry file imported into a
// store), store (the registry store's file, then every account loaded with its saved pool), deal (a
// saved deal record), notes (an RTF file the notes are spliced into), log (an existing game log
// that a game's totals are appended to), pack (a card-pack file: its resource table, then the cards
// drawn from its deck picture at every size it offers), dict (a language's dictionary file: its
// pages read as texts are translated, and a pair learnt into it).
// tests/fuzz/fuzz.sh mutates the seeds in tests/fixtures/LOADER and runs this over them.
// zenfuzz damage CASES SEED FOLDER SEEDFILE...
//                          writes CASES damaged copies of the seed files into FOLDER, named 1, 2 ...:
//                          bytes overwritten, edge numbers and tokens put in, pieces cut, copied or
//                          dropped; the same SEED damages the same way.
// zenfuzz seeds FOLDER      writes the seeds that are made by the program (tournaments, the store,
//                          deal records, card packs, dictionaries) into FOLDER/LOADER/, as
//                          tests/fixtures holds them. The store's seeds named *_unchecked.reg were
//                          made so by the version before check lines, probe.reg by zenprobe.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "accounts/znLog.h"
#include "accounts/znTour.h"
#include "accounts/znUser.h"
#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "platform/pClock.h"
#include "platform/pCodePage.h"
#include "platform/pFiles.h"
#include "platform/pIniFile.h"
#include "platform/pJpeg.h"
#include "platform/pRegistry.h"
#include "platform/pResources.h"
#include "support/tour_writer.h"
#include "ui/Mlangua.h"
#include "ui/mNote.h"
#include "ui/qtPlatform.h"
#include "ui/znCards.h"
#include "ui/znConv.h"
#include "ui/znFonts.h"
#include "ui/znGame.h"
#include "ui/znPool.h"
#include "ui/znTable.h"
#include "ui/znUtils.h"
#include "ui_fixtures.h"

namespace {

namespace fs = std::filesystem;

struct tOutcome {
  enum tKind : std::uint8_t { okRefused, okAccepted, okChanged } Kind = okAccepted;
  std::string Text;
};

tOutcome Refused(std::string why) {
  return {tOutcome::okRefused, std::move(why)};
}
tOutcome Changed(std::string what) {
  return {tOutcome::okChanged, std::move(what)};
}

// What the program would have shown; the harness answers no question.
std::vector<std::string>& Shown() {
  static std::vector<std::string> shown;
  return shown;
}

std::string FirstShown() {
  return Shown().empty() ? std::string("nothing said") : Shown().front();
}

fs::path Scratch() {
  static QTemporaryDir folder;
  return folder.path().toStdString();
}

// The score sheet and the game's results as the screen reads them.
void ReadSheet(tCardDesk& desk) {
  const tPoolSheet sheet = ReadPoolSheet(&desk);
  tZenFont font;
  font.Name = "Arial";
  for (QSize size : {QSize(0, 0), QSize(1, 1), QSize(2, 300), QSize(160, 160), QSize(260, 400)})
    LayoutPool(size, sheet, font, 0);
  for (int place = piEast; place <= piWest; ++place) desk.Referee->ScoreValue(place, skGameResult);
}

void DrawTable(tCardDesk& desk, int style, tMTableOptSet flags) {
  const std::unique_ptr<TZenTableForm> view(CreateTableForm(nullptr, style));
  view->resize(800, 560);
  view->SetDesk(&desk);
  view->SetTableFlags(flags);
  view->Relayout();
  view->ShowDeskState(true);
  for (auto& card : desk.Cards) static_cast<TZenCard&>(*card).SetParentWidget(nullptr);
}

void StartPool(tCardDesk& desk);

tOutcome Tour(const fs::path& file) {
  std::string bytes = ReadFileBytes(file).value_or("");
  ScrambleBytes(bytes, TournamentFileKey);
  const fs::path scrambled = Scratch() / "cup.ztr";
  if (!WriteFileAtomic(scrambled, bytes)) return Refused("scratch file not written");
  TTournament tournament;
  if (!tournament.LoadTournamentFile(scrambled, true)) {
    if (!tournament.Title.empty() || tournament.DealCount() != 0)
      return Changed("a refused file half loaded");
    return Refused(tournament.LoadError);
  }
  for (int slot = 0; slot < PictureSlotCount; ++slot) {
    QImage picture;
    TournamentPicture(tournament, slot, picture);
  }
  tUiDesk desk;
  ApplyTournamentRules(desk, tournament.Rules, tournament.DealCount());
  ReadSheet(desk);
  return {};
}

tOutcome Conventions(const fs::path& file) {
  tUiDesk desk;
  const std::string before = desk.GetSettingsText();
  const tConventionsRead read = ReadConventionsFile(file, desk, {});
  if (!read.Failure.empty() || !read.HasSection) {
    if (desk.GetSettingsText() != before) return Changed("a refused file changed the settings");
    return Refused(read.Failure.empty() ? "no conventions" : read.Failure);
  }
  desk.SetSettingsText(read.SettingsText);
  DrawTable(desk, int(desk.TableStyle), desk.TableFlags);
  ReadSheet(desk);
  return {};
}

tOutcome Import(const fs::path& file) {
  const fs::path path = Scratch() / "import.reg";
  fs::remove(path);
  tRegistry store(path);
  store.WriteString("SOFTWARE\\Zentavel", "Last User", "User1");
  store.WriteString("SOFTWARE\\Zentavel\\Users\\User1", "Real Name", "Анна");
  const std::string before = store.Text();
  std::string error;
  if (!store.ImportFile(file, error)) {
    if (store.Text() != before) return Changed("a refused import changed the store");
    return Refused(error);
  }
  if (!store.Flush()) return Changed("an imported store was not written");
  if (tRegistry(path).Text() != store.Text()) return Changed("an imported store does not read back");
  return {};
}

// Every value of a store with the key it stands in (folded): "KEY", then "NAME", kind and data.
using tStoredValues = std::vector<std::pair<std::string, std::string>>;

void CollectValues(tRegistry& store, const std::string& key, tStoredValues& values) {
  for (const std::string& name : store.ValueNames(key)) {
    const tRegValue value = store.ReadValue(key, name).value_or(tRegValue{});
    values.emplace_back(FoldCase(key), FoldCase(name) + '\0' + char('0' + value.Kind) + value.Data + '\0' +
                                           std::to_string(value.Integer));
  }
  for (const std::string& sub : store.KeyNames(key))
    CollectValues(store, key.empty() ? sub : key + "\\" + sub, values);
}

// The keys that each value of the store seeds was written under, read from copies of the seeds.
const std::map<std::string, std::set<std::string>>& SeedKeys() {
  static const std::map<std::string, std::set<std::string>> keys = [] {
    std::map<std::string, std::set<std::string>> found;
    for (const auto& entry : fs::directory_iterator(ZEN_STORE_SEEDS)) {
      const fs::path copy = Scratch() / "seed" / "registry.reg";
      fs::create_directories(copy.parent_path());
      fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
      tRegistry seed(copy);
      tStoredValues values;
      CollectValues(seed, "", values);
      for (const auto& [key, value] : values) found[value].insert(key);
    }
    return found;
  }();
  return keys;
}

// A value that a seed wrote under other keys only, kept under a key that the seeds have: read into
// a key it was not written under. A key no seed has is one whose line was damaged into a new name.
std::optional<std::string> ValueInAnotherKey(tRegistry& store) {
  std::set<std::string> seedKeys;
  for (const auto& [value, keys] : SeedKeys()) seedKeys.insert(keys.begin(), keys.end());
  tStoredValues values;
  CollectValues(store, "", values);
  for (const auto& [key, value] : values) {
    const auto written = SeedKeys().find(value);
    if (written != SeedKeys().end() && !written->second.contains(key) && seedKeys.contains(key))
      return value.substr(0, value.find('\0')) + " of " + *written->second.begin() + " read into " + key;
  }
  return std::nullopt;
}

tOutcome Store(const fs::path& file) {
  const fs::path path = RegistryFilePath();
  tCipherReg& reg = CipherReg();
  for (const auto& entry : fs::directory_iterator(path.parent_path())) fs::remove_all(entry.path());
  const std::string bytes = ReadFileBytes(file).value_or("");
  if (!WriteFileAtomic(path, bytes)) return Refused("scratch file not written");
  reg.Store().DiscardChanges();
  if (const std::optional<std::string> moved = ValueInAnotherKey(reg.Store())) return Changed(*moved);
  const std::vector<std::string> problems = reg.TakeProblemTexts();
  if (!problems.empty()) {
    for (const auto& entry : fs::directory_iterator(path.parent_path()))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos &&
          ReadFileBytes(entry.path()) != bytes)
        return Changed("the damaged store was not kept as it was");
    return Refused(problems.front());
  }
  Shown().clear();
  LoadAccounts();
  for (const std::unique_ptr<TZenUser>& account : AccountList()) {
    if (!account->IsHuman()) continue;
    tUiDesk desk;
    account->LoadAccount(&desk, true);
    RatingText(*account, 0);
    RatingText(*account, 1);
    ReadSheet(desk);
    DrawTable(desk, int(desk.TableStyle), desk.TableFlags);
  }
  AccountList().clear();
  reg.Store().DiscardChanges();
  return Shown().empty() ? tOutcome{} : Refused(FirstShown());
}

tOutcome Deal(const fs::path& file) {
  const std::string bytes = ReadFileBytes(file).value_or("");
  tUiDesk desk;
  StartPool(desk);  // a deal under way, which a refused record must leave as it was
  std::string before, after;
  desk.Recorder->SaveToStream(before);
  bool loaded = false;
  std::string why = "not a deal record";
  try {
    loaded = desk.Recorder->LoadFromStream(bytes);
  } catch (const std::exception& error) {
    why = error.what();
  }
  if (!loaded) {
    desk.Recorder->SaveToStream(after);
    if (after != before) return Changed("a refused record changed the desk");
    return Refused(why);
  }
  ReadSheet(desk);
  return {};
}

tOutcome Notes(const fs::path& file) {
  const std::string bytes = ReadFileBytes(file).value_or("");
  tProtocolText protocol;
  protocol.FontName = "Arial";
  protocol.FontSize = 8;
  protocol.Lines = {{{10, 130}, {{"Сдача 7", false, true, true}}},
                    {{}, {{"\t"}, {"\u2666", true, false, false, false, pcRed}, {"A K", false, true}}}};
  const std::optional<std::string> spliced = SpliceProtocol(bytes, protocol);
  if (!spliced) return Refused("no RTF file");
  if (!KeepsInOrder(*spliced, bytes)) return Changed("the file's own bytes did not stay");
  return {};
}

class tNoDialogs : public tLogDialogs {
 public:
  std::string ChooseLogFile(bool, const std::string&) override { return {}; }
  int AskExistingLog() override { return 0; }
};

tOutcome Log(const fs::path& file) {
  const fs::path folder = Scratch() / "logs";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path log = folder / "game.rtf";
  const std::string bytes = ReadFileBytes(file).value_or("");
  if (!WriteFileAtomic(log, bytes, false, 0400)) return Refused("scratch file not written");
  tPlainLogAccount account;
  account.Folder = folder;
  account.File = "game.rtf";
  tNoDialogs dialogs;
  tPlainConventionTexts conventions;
  tGameLog gameLog(account, dialogs, conventions);
  tLogState state;
  state.ConvSaved = true;
  tUiDesk desk;
  desk.SetStage(dsEndOfGame);
  Shown().clear();
  if (!gameLog.WriteDealLog(desk, true, state)) {
    if (ReadFileBytes(log) != bytes) return Changed("a refused log was changed");
    return Refused(FirstShown());
  }
  const std::string after = ReadFileBytes(log).value_or("");
  if (!after.ends_with(LogMark) ||
      after.compare(0, bytes.size() - LogMark.size(), bytes, 0, bytes.size() - LogMark.size()) != 0)
    return Changed("the log was not kept in front of the new block");
  return {};
}

// A card pack of 9 × 4 cells, each marked in a colour of its own, in a resource table after some
// program bytes, as the installer writes its own file.
std::string PackFileBytes(int cellWidth, int cellHeight, const char* format, const std::string& overlap) {
  QImage picture(9 * cellWidth, 4 * cellHeight, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 9; ++column)
      painter.fillRect(column * cellWidth + 2, row * cellHeight + 2, cellWidth - 4, cellHeight / 3,
                       QColor::fromHsv(40 * column, 200, 60 * row + 60));
  painter.end();
  if (std::string_view(format) == "BMP") picture = picture.convertToFormat(QImage::Format_Indexed8);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format);
  std::vector<tResourceEntry> entries = {{"BITMAP", "PACK", bytes.toStdString()}};
  if (!overlap.empty()) entries.push_back({"STRING", "1", overlap});
  return "the installer's own program bytes" + BuildResourceTable(entries);
}

struct tPackSeen {
  bool Picture;
  QSize Cell;
  int Overlap, Sizes;
  bool operator==(const tPackSeen&) const = default;
};

tPackSeen PackSeen() {
  return {PackHasPicture(), PackCellSize(), PackOverlap(), OfferedSizeCount()};
}

// Packs are loaded by their number in the registry; a new number each time, so that none is skipped
// as the pack loaded already.
void LoadPackFile(const fs::path& file) {
  static int number = 0;
  ++number;
  CipherReg().WriteText("Pack", "Pack" + std::to_string(number), file.string());
  LoadPack(number, number % 2 == 0);
  CipherReg().RemoveValue("Pack", "Pack" + std::to_string(number));
}

tOutcome Pack(const fs::path& file) {
  // The pack in use before, which a file that cannot be opened must leave in use.
  const fs::path good = Scratch() / "good.zpk";
  if (!fs::exists(good) && !WriteFileAtomic(good, PackFileBytes(24, 36, "PNG", "16")))
    return Refused("scratch file not written");
  Shown().clear();
  LoadPackFile(good);
  const tPackSeen before = PackSeen();
  if (!before.Picture || !Shown().empty()) return Changed("the good pack did not load");
  LoadPackFile(file);
  const tPackSeen after = PackSeen();
  if (!Shown().empty()) {
    const bool notOpened = FirstShown().find("Осталась прежняя колода") != std::string::npos;
    if (notOpened && after != before) return Changed("a pack file that was not opened changed the pack");
    if (!notOpened && (after.Picture || after.Cell != QSize(71, 96)))
      return Changed("a damaged deck picture was not replaced by the built-in deck");
    return Refused(FirstShown());
  }
  tCardDesk desk(nullptr, &TZenCard::Create);
  QImage canvas(300, 300, QImage::Format_RGB32);
  QPainter painter(&canvas);
  for (int size = 0; size < OfferedSizeCount(); ++size) {
    CardSizeText(size);
    for (const auto& card : desk.Cards) {
      auto& zen = static_cast<TZenCard&>(*card);
      zen.SetSize(size);
      zen.DrawOn(painter, 0, 0);
    }
    for (int row = 0; row < 4; ++row) {
      BuildSharedPictures(static_cast<TZenCard&>(*desk.Cards[0]), row);
      DrawPackCell(painter, row, 8, QRect(0, 0, 1 + size * 40, 300), true);
    }
  }
  return {};
}

// The texts of every entry of the file's pages, as the dictionary translates them.
std::map<std::pair<std::string, std::string>, std::string> DictionaryTexts(const fs::path& file) {
  std::map<std::pair<std::string, std::string>, std::string> texts;
  const tIniFile ini(file);
  for (const std::string& page : ini.ReadSections())
    for (const std::string& source : ini.ReadSection(page))
      texts.try_emplace({FoldCase(page), FoldCase(source)}, Dictionary().GetPage(page).Translate(source));
  return texts;
}

tOutcome Dict(const fs::path& file) {
  const fs::path ini = Scratch() / "dict" / "Language";
  fs::create_directories(ini.parent_path());
  if (!WriteFileAtomic(ini, ReadFileBytes(file).value_or(""))) return Refused("scratch file not written");
  TLanguager::SetLanguage("");
  TLanguager::SetLanguage(ini.string());
  const auto before = DictionaryTexts(ini);
  // A pair learnt into the file leaves every other entry of it as it was.
  constexpr std::string_view source = "Неведомый текст", learnt = "Unknown text";
  Dictionary().GetPage("Common").Learn(source, learnt);
  TLanguager::SetLanguage("");
  TLanguager::SetLanguage(ini.string());
  const auto after = DictionaryTexts(ini);
  const std::vector<std::string> problems = Dictionary().TakeProblems();
  if (!problems.empty()) return Refused(problems.front());
  if (Dictionary().GetPage("Common").Translate(source) != learnt) return Changed("the learnt pair was lost");
  for (const auto& [entry, text] : before) {
    if (entry == std::pair{FoldCase("Common"), FoldCase(source)}) continue;
    const auto found = after.find(entry);
    if (found == after.end()) return Changed("[" + entry.first + "] " + entry.second + " was lost");
    if (found->second != text)
      return Changed("[" + entry.first + "] " + entry.second + " became " + found->second + ", was " + text);
  }
  const std::vector<std::string> warnings =
      CheckLanguageFile(TextFileToUtf8(ReadFileBytes(file).value_or("")), "");
  return warnings.empty() ? tOutcome{} : Refused(warnings.front());
}

// Damage

constexpr std::string_view Tokens[] = {"2147483647", "-2147483648", "4294967295", "128",  "255",
                                       "65535",      "-1",          "0",          "{",    "}",
                                       "\\",         ";",           "=",          "\"",   ",",
                                       "[",          "]",           "\r\n",       "\n",   "\xEF\xBB\xBF",
                                       "\\fonttbl",  "\\colortbl;", "\\f90",      "hex:", "dword:",
                                       "@=",         "TableFlags="};

std::string Damaged(std::string bytes, std::mt19937& random) {
  auto below = [&](std::size_t n) { return n == 0 ? std::size_t(0) : std::size_t(random() % n); };
  const int damages = 1 + int(random() % 4);
  for (int d = 0; d < damages; ++d) {
    const std::size_t at = below(bytes.size() + 1), size = bytes.size();
    switch (random() % 6) {
      case 0:  // a byte or two overwritten
        for (std::size_t n = 0, count = 1 + below(2); n < count && at + n < size; ++n)
          bytes[at + n] = char(random());
        break;
      case 1: {  // a 32-bit edge number, little-endian
        static const char* edges[] = {"\xFF\xFF\xFF\x7F", "\x00\x00\x00\x80", "\xFF\xFF\xFF\xFF",
                                      "\x00\x00\x00\x00"};
        const std::string edge(edges[below(4)], 4);
        bytes.replace(at, std::min<std::size_t>(4, size - at), edge);
        break;
      }
      case 2:  // cut short
        bytes.resize(at);
        break;
      case 3:  // a token put in
        bytes.insert(at, Tokens[below(std::size(Tokens))]);
        break;
      case 4: {  // a piece copied from elsewhere
        const std::size_t from = below(size), count = 1 + below(64);
        bytes.insert(at, bytes.substr(from, count));
        break;
      }
      case 5:  // a piece dropped
        bytes.erase(at, 1 + below(64));
        break;
    }
  }
  return bytes;
}

int WriteDamaged(int cases, unsigned seed, const fs::path& folder, const std::vector<fs::path>& seeds) {
  std::mt19937 random(seed);
  std::vector<std::string> inputs;
  for (const fs::path& file : seeds) inputs.push_back(ReadFileBytes(file).value_or(""));
  fs::create_directories(folder);
  for (int n = 1; n <= cases; ++n) {
    const std::string& input = inputs[random() % inputs.size()];
    if (!WriteFileAtomic(folder / std::to_string(n), Damaged(input, random))) return 2;
  }
  return 0;
}

// The seeds

std::string Bitmap() {
  QImage image(8, 8, QImage::Format_RGB888);
  image.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes.toStdString();
}

void Put(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  if (!WriteFileAtomic(file, bytes)) throw std::runtime_error("cannot write " + file.string());
}

// A pool played to its second deal, in its auction.
void StartPool(tCardDesk& desk) {
  desk.GameLimit = 20;
  desk.GetPlace(piEast).ScoreColumns = {"2.4", "", "4", ""};
  desk.GetPlace(piSouth).ScoreColumns = {"", "4.8", "", "12"};
  desk.GetPlace(piWest).ScoreColumns = {"", "", "10.20", ""};
  LayDeal(desk, "c7 c8 c9 c10 cJ cQ cK cA h7 h8", "d7 d8 d9 d10 dJ dQ dK dA h9 h10",
          "s7 s8 s9 s10 sJ sQ sK sA hJ hQ");
  desk.MakeBid(bcPass);
  desk.MakeBid(bcSixSpades);
}

int WriteSeeds(const fs::path& folder) {
  tTourFile tour;
  tour.Rules = DefaultRulesRecord(0, gySochi);
  tour.Rules[0] = gySochi;
  tour.Rounds = {TourRound(1, {CardsNamed("sA"), CardsNamed("hA"), 0, 0}),
                 TourRound(3, {0, CardsNamed("dA dK"), 0, 0})};
  tour.Layout = 0x02480012;
  tour.Slots[BannerSlot] = SlotOf(pkJpeg, DeclaredJpeg(16, 16));
  tour.Slots[0] = SlotOf(pkBitmap, Bitmap());
  tour.Conditions = Utf8ToCp1251("Условия");
  Put(folder / "tour" / "fixed.tour", PlainTourBytes(tour));
  tTourFile generated = tour;
  generated.Magic = "ZentavelTOUR_1.1";
  generated.Rounds.clear();
  generated.RoundsCount = -30;
  Put(folder / "tour" / "generated.tour", PlainTourBytes(generated));
  // The faults once found: a small JPEG declaring a huge picture, a deal count past a pool's length.
  tTourFile huge = tour;
  huge.Slots[BannerSlot] = SlotOf(pkJpeg, DeclaredJpeg(60000, 60000));
  Put(folder / "tour" / "huge_jpeg.tour", PlainTourBytes(huge));
  generated.RoundsCount = -2147483647;
  Put(folder / "tour" / "huge_deal_count.tour", PlainTourBytes(generated));

  tUiDesk desk;
  StartPool(desk);
  std::string record;
  desk.Recorder->SaveToStream(record);
  Put(folder / "deal" / "auction.deal", record);

  // The store: an account with its settings, statistics and a saved pool.
  const fs::path store = RegistryFilePath();
  fs::remove(store);
  CipherReg().Store().DiscardChanges();
  TZenUser& account = CreateAccount("Анна", "секрет");
  account.SaveRules(desk, true, true);
  account.NoPoolSaved = false;
  account.SavePool(account.StatKey(), desk);
  CountPoolStatistics(account, desk);
  CipherReg().FlushAll();
  Put(folder / "store" / "account.reg", ReadFileBytes(store).value_or(""));
  // A saved sheet at the 32-bit bound, once an overflow where the game's results are worked out.
  CipherReg().WriteCipherText(account.StatKey(), "Pool", "2147483647;2147483647;;;;;;;;;;;");
  CipherReg().FlushAll();
  Put(folder / "store" / "pool_at_bound.reg", ReadFileBytes(store).value_or(""));
  // Three accounts, each with a pool of its own: what one of them holds must never reach another.
  for (const char* name : {"Борис", "Вера"}) {
    TZenUser& other = CreateAccount(name, name);
    desk.GetPlace(piEast).ScoreColumns[0] = name;
    other.SaveRules(desk, true, true);
    other.NoPoolSaved = false;
    other.SavePool(other.StatKey(), desk);
    CountPoolStatistics(other, desk);
  }
  CipherReg().FlushAll();
  Put(folder / "store" / "accounts.reg", ReadFileBytes(store).value_or(""));
  AccountList().clear();
  CipherReg().Store().DiscardChanges();

  // Card packs: a PNG deck with its overlap, and an indexed bitmap one of the smallest cells.
  Put(folder / "pack" / "png.zpk", PackFileBytes(24, 36, "PNG", "16"));
  Put(folder / "pack" / "bmp.zpk", PackFileBytes(12, 18, "BMP", ""));

  // Dictionaries: one the program wrote as it learnt pairs, and the head of the English one.
  const fs::path learnt = Scratch() / "learnt" / "Language";
  fs::create_directories(learnt.parent_path());
  fs::remove(learnt);
  TLanguager::SetLanguage(learnt.string());
  const std::pair<const char*, const char*> pairs[] = {{"Новая игра", "New game"},
                                                       {"Счёт: ", "Score: "},
                                                       {"a=b", "a is b"},
                                                       {"Пас", "Пас"},
                                                       {"1. Вист!", "Whist"}};
  for (const auto& [source, translation] : pairs) {
    Dictionary().GetPage("Common").Learn(source, translation);
    Dictionary().GetPage("TZentavelQuery_Dict").Learn(source, translation);
  }
  TLanguager::SetLanguage("");
  Put(folder / "dict" / "learnt.ini", ReadFileBytes(learnt).value_or(""));
  const std::string english(ProgramResources().Find("DIC", "ENGLISH").value_or(""));
  std::size_t cut = 0;
  for (int line = 0; line < 40 && cut != std::string::npos; ++line) cut = english.find('\n', cut + 1);
  Put(folder / "dict" / "english_head.ini", english.substr(0, cut));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::map<std::string, std::function<tOutcome(const fs::path&)>> loaders = {
      {"tour", Tour},   {"conv", Conventions}, {"reg", Import}, {"store", Store}, {"deal", Deal},
      {"notes", Notes}, {"log", Log},          {"pack", Pack},  {"dict", Dict},
  };
  const std::string mode = argc > 1 ? argv[1] : "";
  if (argc < 3 || (!loaders.contains(mode) && mode != "seeds" && mode != "damage")) {
    std::cerr
        << "usage: zenfuzz tour|conv|reg|store|deal|notes|log|pack|dict FILE... | damage CASES SEED FOLDER"
           " SEEDFILE..."
           " | seeds FOLDER\n";
    return 2;
  }
  // The store of the store loader, and any the others reach, lives in the scratch folder.
  fs::create_directories(Scratch() / "store");
  ::setenv("ZENTAVEL_REGISTRY", (Scratch() / "store" / "registry.reg").c_str(), 1);
  QApplication application(argc, argv);
  tQtPlatform platform;
  // A clock that stands still: a deal's elapsed time is part of what a refused load must leave.
  static tFixedClock clock;  // outlives the store, whose last flush may read it
  clock.Ticks = 86400;
  clock.Time = EncodeDateTime(2024, 6, 1, 12);
  InstallClock(&clock);
  UiHooks().MessageBox = [](const std::string& text, int) {
    Shown().push_back(text);
    return 0;
  };
  UiHooks().ExceptionBox = [](const std::string& text) { Shown().push_back(text); };
  if (std::string(argv[1]) == "seeds") return WriteSeeds(argv[2]);
  if (std::string(argv[1]) == "damage" && argc > 5)
    return WriteDamaged(std::atoi(argv[2]), unsigned(std::strtoul(argv[3], nullptr, 10)), argv[4],
                        std::vector<fs::path>(argv + 5, argv + argc));
  const auto& load = loaders.at(argv[1]);
  int status = 0;
  for (int n = 2; n < argc; ++n) {
    std::cout << argv[n] << "\t" << std::flush;  // a crash is reported after the name of its file
    tOutcome outcome;
    try {
      outcome = load(argv[n]);
    } catch (const std::exception& error) {
      outcome = Refused(std::string("raised: ") + error.what());
    }
    Shown().clear();
    switch (outcome.Kind) {
      case tOutcome::okRefused:
        std::cout << "refused: " << outcome.Text << "\n";
        break;
      case tOutcome::okAccepted:
        std::cout << "accepted\n";
        break;
      case tOutcome::okChanged:
        std::cout << "changed: " << outcome.Text << "\n";
        status = 1;
        break;
    }
  }
  CipherReg().Store().DiscardChanges();
  return status;
}
