#include "accounts/znLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <span>
#include <vector>

#include "accounts/znRuleTexts.h"
#include "engine/mRecord.h"
#include "engine/mSystem.h"
#include "platform/pClock.h"
#include "platform/pCodePage.h"
#include "platform/pFiles.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Closing = "\\page }Zentavl Log File";
constexpr int TextSize = 16, TitleSize = 20;

constexpr std::string_view FileChanged = "Файл % был изменен. | Выберите другой файл.";
constexpr std::string_view OpenFailed = "Ошибка при открытии файла % . | Попробовать еще раз";
constexpr std::string_view DeleteFailed = "Не удалось удалить %";
constexpr std::string_view IsLink = "Файл % является ссылкой. | Выберите другой файл.";
constexpr std::string_view NotOwn = "Файл % принадлежит другому пользователю. | Выберите другой файл.";
constexpr std::string_view WriteFailed = "Ошибка при записи в файл % .|%";

std::string EscapeBytes(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 4);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    text += "\\'";
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

std::string Text(std::string_view text) {
  return MakeRun(text, "", rfArialCyr, TextSize, rcBlack);
}

// The suit's character in the Symbol font: 170 spades, 167 clubs, 168 diamonds, 169 hearts.
std::string SuitSymbol(int suit) {
  constexpr char symbols[] = {'\xAA', '\xA7', '\xA8', '\xA9'};
  return MakeByteRun(std::string_view(&symbols[suit], 1), "b", rfSymbol, TitleSize,
                     suit >= 2 ? rcRed : rcBlack);
}

std::string CardRuns(iCard card, bool wonTrick) {
  return SuitSymbol(CardSuit(card)) + Text(TermText(tmRank, CardRank(card)) + (wonTrick ? "*" : ""));
}

// The seat letter, with "*" for the first hand, as the column headings show it.
std::string SeatRun(const tCardDesk& desk, int place) {
  const char* marker = desk.Player(1).Place->Index == place ? "*" : "";
  return MakeRun(TermText(tmSeat, place) + marker, "b", rfArialCyr, TextSize, rcNavy);
}

// The column of a place among W, E, S; -1 for any other place.
int SeatColumn(int place) {
  for (int column = 0; column < 3; ++column)
    if (SeatColumns[column] == place) return column;
  return -1;
}

// A bid text with each "#" and suit letter after it drawn as the suit's symbol.
std::string BidRuns(std::string_view text) {
  constexpr std::string_view suitLetters = "scdh";
  std::string runs, plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t suit =
        i + 1 < text.size() && text[i] == '#' ? suitLetters.find(text[i + 1]) : std::string::npos;
    if (suit == std::string::npos) {
      plain += text[i];
      continue;
    }
    if (!plain.empty()) runs += Text(plain);
    plain.clear();
    runs += SuitSymbol(int(suit));
    ++i;
  }
  if (!plain.empty()) runs += Text(plain);
  return runs;
}

const mRecord::tRecorder& WorkingRecorder(const tCardDesk& desk) {
  return dynamic_cast<const mRecord::tRecorder&>(*desk.Recorder);
}

// A title, then the cards one per line, spades first and each suit from the ace down.
void WriteCardList(tRtfText& out, std::string_view title, tCardSet cards) {
  out.Paragraph("\\tab " + MakeRun(TranslateText(title) + ":", "b", rfArialCyr, TextSize, rcNavy));
  out.Raw("\\par ");
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 7; rank >= 0; --rank) {
      if (!HoldsCard(cards, suit, rank)) continue;
      WriteSuitRow(out, CardBit(MakeCard(suit, rank)), suit, true);
      out.Line("");
      out.Raw("\\par ");
    }
  out.Line("");
}

// A paragraph of cells after the tab stops.
void WriteCells(tRtfText& out, std::span<const std::string> cells) {
  std::string row = "\\tab ";
  for (const std::string& cell : cells) row += "\\tab " + cell;
  out.Paragraph(row);
}

// W's and E's hands side by side, suit by suit, with the seat letters between; S's hand below.
void WriteHandDiagram(tRtfText& out, const tCardDesk& desk, const std::array<tCardSet, PlaceCount>& hands) {
  out.Raw("\\par \\pard\\tx100\\tx500\\tx2500\\tx3000\\tx3500\\tx4500\\tab ");
  for (int suit = 0; suit < 4; ++suit) {
    out.Raw("\\par \\tab ");
    WriteSuitRow(out, hands[piWest], suit, false);
    if (suit == 1)
      out.Raw("\\tab " + SeatRun(desk, piWest) + "\\tab \\tab " + SeatRun(desk, piEast));
    else if (suit == 3)
      out.Raw("\\tab \\tab " + SeatRun(desk, piSouth) + "\\tab ");
    else
      out.Raw("\\tab \\tab \\tab ");
    WriteSuitRow(out, hands[piEast], suit, false);
    out.Line("");
  }
  out.Paragraph("");
  for (int suit = 0; suit < 4; ++suit) {
    out.Raw("\\par \\tab \\tab ");
    WriteSuitRow(out, hands[piSouth], suit, false);
    out.Line("");
  }
}

// The logged answers of the stages in columns W, E, S: a row ends before an answer for a column
// that is filled, after every answer of S, and at the end.
void WriteAnswerRows(tRtfText& out, const tCardDesk& desk, std::initializer_list<tDeskStage> stages) {
  const mRecord::tRecorder& recorder = WorkingRecorder(desk);
  std::array<std::string, 3> cells;
  std::array<bool, 3> filled{};
  auto writeRow = [&] {
    if (filled == std::array<bool, 3>{}) return;
    WriteCells(out, cells);
    cells = {};
    filled = {};
  };
  for (int i = 1; i < recorder.Count; ++i) {
    const tRecordEntry entry = recorder.GetEntry(i);
    if (std::find(stages.begin(), stages.end(), entry.Stage) == stages.end()) continue;
    const int column = PlayerColumn(desk, entry.Player());
    if (column < 0) continue;
    if (filled[column]) writeRow();
    cells[column] = BidRuns(TermText(tmBid, entry.Code()));
    filled[column] = true;
    if (SeatColumns[column] == piSouth) writeRow();
  }
  writeRow();
}

void WriteTricks(tRtfText& out, const tCardDesk& desk) {
  const mRecord::tRecorder& recorder = WorkingRecorder(desk);
  int number = 0;
  for (int i = 1; i < recorder.Count; ++i) {
    const tRecordEntry entry = recorder.GetEntry(i);
    if (entry.Stage != dsPlay) continue;
    if (number++ == 0) WriteSectionHeading(out, desk, "Розыгрыш");
    const tPackedTrick trick = entry.Trick();
    const iCard winner = TrickWinner(trick, desk.Trump());
    // Cell 0 holds the trick's number, unless a card of no seat (the turned widow card) takes it.
    std::array<std::string, 4> cells = {
        MakeRun(std::to_string(number) + ".", "", rfSansSerif, TextSize, rcBlack)};
    for (int b = 0; b < 4; ++b) {
      const iCard card = iCard(trick >> (8 * b));
      if (card < 32) cells[PlayerColumn(desk, desk.Cards[card]->Owner) + 1] = CardRuns(card, card == winner);
    }
    WriteCells(out, cells);
  }
}

void WriteClaim(tRtfText& out, const tCardDesk& desk) {
  if (!desk.ClaimSettled) return;
  const mRecord::tRecorder& recorder = WorkingRecorder(desk);
  for (int i = 1; i < recorder.Count; ++i) {
    const tRecordEntry entry = recorder.GetEntry(i);
    if (entry.Stage != dsEndOfDeal || PlayerColumn(desk, entry.Player()) < 0) continue;
    const tPlayer& claimer = desk.Player(entry.Player());
    out.Raw("\\par \\tab " +
            MakeRun(TermText(tmSeat, claimer.Place->Index) + " : ", "b", rfArialCyr, TextSize, rcBlack));
    const char* claim = &claimer == &desk.Declarer() ? "Беру всего" : "Отдаем всего";
    out.Raw(Text(TranslateText(claim) + " " + std::to_string(entry.Code())));
    out.Line("");
  }
}

// A row of values for W, E, S under a label.
struct tCell {
  std::string Value;
  bool Bold = false;
  int Colour = rcBlack;
};
void WriteValueRow(tRtfText& out, std::string_view label, const std::array<tCell, 3>& cells) {
  out.Raw("\\par \\tab " + MakeRun(std::string(label) + ": ", "", rfArialCyr, TextSize, rcNavy));
  for (const tCell& cell : cells)
    out.Raw("\\tab " + MakeRun(cell.Value, cell.Bold ? "b" : "", rfArialCyr, TextSize, cell.Colour));
  out.Line("");
}

template <typename F>
std::array<tCell, 3> SeatCells(F cell) {
  return {cell(piWest), cell(piEast), cell(piSouth)};
}

void WriteResult(tRtfText& out, const tCardDesk& desk) {
  out.EmptyParagraph();
  WriteSectionHeading(out, desk, "Результат");
  auto colour = [&](int place) {
    return desk.GetPlace(place).Player() == &desk.Declarer() ? rcRed : rcBlack;
  };
  WriteValueRow(
      out, TranslateText("Взятки"), SeatCells([&](int place) {
        return tCell{std::to_string(desk.GetPlace(place).Player()->TricksCounted()), false, colour(place)};
      }));
  for (int kind = skPool; kind < DealScoreKinds; ++kind)
    WriteValueRow(out, TermText(tmColumn, kind), SeatCells([&](int place) {
                    return tCell{desk.GetPlace(place).ScoreText(kind), false, colour(place)};
                  }));
}

void WriteDealBlock(tRtfText& out, const tCardDesk& desk) {
  std::string title =
      DateTimeText(Clock().Now()) + TranslateText("   Сдача N ") + std::to_string(desk.DealCount);
  if (desk.RaspasCount > 0 && desk.Progression != pNone)
    title += ", " + TranslateText("Круг распасов") + ": " + std::to_string(desk.RaspasCount + 1);
  out.Paragraph(MakeRun(title, "b", rfArialCyr, TextSize, rcBlack));
  out.Paragraph(MakeRun(TranslateText("Расклад : ") + desk.GetGameIdent() + " " + desk.Recorder->Ident, "ul",
                        rfArialCyr, TextSize, rcBlack));
  out.EmptyParagraph();

  // The hands as dealt, which the recorder keeps: the declarer's is its cards with the discard,
  // without the widow.
  std::array<tCardSet, PlaceCount> hands{};
  for (int place : SeatColumns) hands[place] = desk.GetPlace(place).DealtCards();
  WriteHandDiagram(out, desk, hands);
  WriteCardList(out, "Прикуп", desk.Recorder->WidowSet());

  WriteSectionHeading(out, desk, "Торговля");
  WriteAnswerRows(out, desk, {dsAuction});
  out.EmptyParagraph();

  if (const tCardSet discard = desk.Recorder->LoggedDiscard()) {
    // The hands the deal was played with: the declarer's after the discard.
    for (int place : SeatColumns) hands[place] = desk.GetPlace(place).Player()->CardSet;
    WriteHandDiagram(out, desk, hands);
    WriteCardList(out, "Снос", discard);
    WriteSectionHeading(out, desk, "Контракт");
    WriteAnswerRows(out, desk, {dsContract, dsWhisting});
    out.EmptyParagraph();
  }

  WriteTricks(out, desk);
  WriteClaim(out, desk);
  WriteResult(out, desk);
}

void WriteTotalsBlock(tRtfText& out, const tCardDesk& desk) {
  out.EmptyParagraph();
  WriteSectionHeading(out, desk, InTournament(desk) ? "Итог Турнира" : "Итог Пули");
  auto column = [&](int n) {
    return SeatCells([&](int place) { return tCell{std::to_string(desk.GetPlace(place).ColumnValue(n))}; });
  };
  WriteValueRow(out, TermText(tmColumn, skPool), column(scPool));
  WriteValueRow(out, TermText(tmColumn, skMountain), column(scMountain));
  WriteValueRow(out, TermText(tmColumn, skWhists), SeatCells([&](int place) {
                  const tPlace& p = desk.GetPlace(place);
                  return tCell{std::to_string(p.ColumnValue(scWhistsOnNext)) + "/" +
                               std::to_string(p.ColumnValue(scWhistsOnPrev))};
                }));
  WriteValueRow(out, TermText(tmColumn, skGameResult), SeatCells([&](int place) {
                  return tCell{desk.GetPlace(place).ScoreText(skGameResult), true};
                }));
}

// The start of a new log: the font and colour tables, and outside tournaments the notice.
void WriteNewFileStart(tRtfText& out, const tCardDesk& desk) {
  out.Line(
      "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}"
      "{\\f1\\froman\\fcharset2{\\*\\fname Symbol;}MT Symbol;}"
      "{\\f2\\fswiss\\fcharset204{\\*\\fname Arial;}Arial Cyr;}{\\f3\\fswiss Arial;}}");
  out.Line("{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}");
  out.Line("\\deflang1049\\pard\\plain\\lang1033\\f3\\fs20");
  if (!InTournament(desk))
    for (const char* notice : {"Этот файл построен автоматически.", "Просьба не корректировать."})
      out.Paragraph(MakeRun(TranslateText(notice), "b\\i", rfArialCyr, TitleSize, rcRed));
  out.Raw("\\page ");
}

void WriteUnderlinedTitle(tRtfText& out, std::string_view title) {
  out.Paragraph("\\tab " + MakeRun(title, "b\\ul", rfArialCyr, TextSize, rcBlack) + Text(" "));
}

// Reading the log's mark and writing its blocks.

// A log is the person's own: a file of another user, or a link, in its place is refused, so that
// no one else can plant a file that the game then appends the person's deals to.
enum tMarkState : std::uint8_t { msOurs, msChanged, msUnreadable, msLink, msForeign };

// The log opened for reading, never through a link; non-blocking, so that a pipe in the log's place
// is refused rather than waited on. -1 with errno (ELOOP for a link) when it does not open.
int OpenLog(const fs::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
}

tMarkState OpenFailure(int error) {
  return error == ELOOP ? msLink : msUnreadable;
}

// Whether the open file is the person's and ends in the mark; size is its length.
tMarkState ReadMark(int fd, off_t& size) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return msUnreadable;
  if (status.st_uid != ::geteuid()) return msForeign;
  size = status.st_size;
  if (size < off_t(LogMark.size())) return msChanged;
  char tail[LogMark.size()];
  if (::pread(fd, tail, sizeof tail, size - off_t(sizeof tail)) != off_t(sizeof tail)) return msUnreadable;
  return std::string_view(tail, sizeof tail) == LogMark ? msOurs : msChanged;
}

tMarkState MarkOf(const fs::path& path) {
  const int fd = OpenLog(path);
  if (fd < 0) return OpenFailure(errno);
  off_t size = 0;
  const tMarkState state = ReadMark(fd, size);
  ::close(fd);
  return state;
}

// Tells why a file that is there is not written to; false for a log that may be written.
bool Refused(tMarkState mark, const fs::path& path) {
  std::string_view text;
  switch (mark) {
    case msChanged:
      text = FileChanged;
      break;
    case msLink:
      text = IsLink;
      break;
    case msForeign:
      text = NotOwn;
      break;
    default:
      return false;
  }
  ShowError({std::string(text), path.string()});
  return true;
}

// A log folder that another user owns or may write in is refused as a planted file is: that user
// could move the log away or put a file of their own in its place. A missing folder is made the
// owner's alone by the writer.
bool RefusedFolder(const fs::path& path) {
  const fs::path folder = path.parent_path();
  const std::string_view text = FolderRefusal(FolderState(folder));
  if (text.empty()) return false;
  ShowError({std::string(text), folder.string()});
  return true;
}

bool ReportWriteError(const fs::path& path, int error) {
  ShowError({std::string(WriteFailed), path.string(), TranslateText(FailureText(error))});
  return false;
}

// A name from the account stays inside the log folder; a full path is one the person chose. Empty
// for a name that would leave the folder.
fs::path LogPath(const std::string& name, const fs::path& folder) {
  const fs::path path(name);
  if (path.is_absolute()) return path;
  for (const fs::path& part : path)
    if (part == "..") return {};
  return folder / path;
}

// A file, a link or anything else of that name is there.
bool LogExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool DeleteLogFile(const fs::path& path) {
  std::error_code ec;
  if (!LogExists(path) || fs::remove(path, ec)) return true;
  ShowError({std::string(DeleteFailed), path.string()});
  return false;
}

// Writes a new log whole, or the appended block over the mark of an existing one, through a
// temporary copy and a rename: a write killed midway leaves the log as it was, never a part of a
// block that the next run would take for a change by someone else. A missing folder is made. The
// log is the owner's alone and read-only between writes, whatever file it replaces. False, the error
// shown and the file as it was, when the write failed.
bool WriteLogBlock(const fs::path& path, std::string_view whole, std::string_view appended) {
  if (const int error = CreatePrivateFolders(path.parent_path()); error != 0)
    return ReportWriteError(path, error);
  if (RefusedFolder(path)) return false;
  const int fd = OpenLog(path);
  if (fd < 0 && errno != ENOENT) {
    const int error = errno;
    if (!Refused(OpenFailure(error), path)) ReportWriteError(path, error);
    return false;
  }
  std::string bytes;
  if (fd < 0) {
    bytes = whole;
  } else {
    off_t size = 0;
    tMarkState mark = ReadMark(fd, size);
    int error = errno;
    if (mark == msOurs) {
      bytes.resize(static_cast<std::size_t>(size) - LogMark.size());
      for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          mark = msUnreadable;
          error = n < 0 ? errno : EIO;
          break;
        }
        done += std::size_t(n);
      }
    }
    ::close(fd);
    if (Refused(mark, path)) return false;
    if (mark == msUnreadable) return ReportWriteError(path, error);
    bytes += appended;
  }
  if (!WriteFileAtomic(path, bytes, true, 0400)) return ReportWriteError(path, errno);
  RemoveEndedWritersTemporaries(path);  // the copies of writes killed midway
  return true;
}

}  // namespace

std::string RtfEscape(std::string_view text) {
  return EscapeBytes(Utf8ToCp1251(text));
}

int PlayerColumn(const tCardDesk& desk, int number) {
  if (number < 0 || number >= SeatCount || !desk.Players[number] || !desk.Players[number]->Place) return -1;
  return SeatColumn(desk.Players[number]->Place->Index);
}

bool InTournament(const tCardDesk& desk) {
  return desk.GameKind == gkTournamentFixed || desk.GameKind == gkTournamentGenerated;
}

std::string MakeByteRun(std::string_view bytes, std::string_view attributes, int font, int size, int colour) {
  std::string run =
      "\\plain\\f" + std::to_string(font) + "\\fs" + std::to_string(size) + "\\cf" + std::to_string(colour);
  if (!attributes.empty()) run += "\\" + std::string(attributes);
  return run + " " + EscapeBytes(bytes);
}

std::string MakeRun(std::string_view text, std::string_view attributes, int font, int size, int colour) {
  return MakeByteRun(Utf8ToCp1251(text), attributes, font, size, colour);
}

void tRtfText::Line(std::string_view text) {
  Bytes += text;
  Bytes += "\r\n";
}

void tRtfText::Paragraph(std::string_view text) {
  Line("\\par " + std::string(text));
}

void tRtfText::EmptyParagraph() {
  Paragraph(Text(""));
}

void tRtfText::LabelValue(std::string_view label, std::string_view value) {
  Paragraph("\\tab " + MakeRun(label, "b", rfArialCyr, TextSize, rcBlack) + "\\tab " + Text(value));
}

void tRtfText::LabelValue(std::string_view label, std::string_view value, std::string_view third) {
  Paragraph("\\tab " + MakeRun(label, "b", rfArialCyr, TextSize, rcBlack) + "\\tab " + Text(value) +
            "\\tab " + MakeRun(third, "i", rfArialCyr, TextSize, rcBlack));
}

void WriteSuitRow(tRtfText& out, tCardSet cards, int suit, bool leadingTab) {
  std::string ranks;
  for (int rank = 7; rank >= 0; --rank)
    if (HoldsCard(cards, suit, rank)) ranks += (ranks.empty() ? "" : " ") + TermText(tmRank, rank);
  if (ranks.empty()) ranks = "—";
  if (leadingTab) out.Raw("\\tab ");
  out.Raw(SuitSymbol(suit) + " " + Text(ranks) + " ");
}

void WriteSectionHeading(tRtfText& out, const tCardDesk& desk, std::string_view title) {
  out.Raw("\\par \\pard\\tx100\\tx1500\\tx2500\\tx3500\\tab ");
  out.Raw(MakeRun(TranslateText(title) + ":", "b", rfArialCyr, TextSize, rcNavy));
  for (int place : SeatColumns) out.Raw("\\tab " + SeatRun(desk, place));
  out.Line("");
}

namespace {

// The conventions dialog's texts are translated on its own page of the dictionary, then "Common".
std::string ConventionsText(std::string_view text) {
  std::string translation;
  if (Dictionary().GetPage("ZentavelConventions").Lookup(text, translation)) return translation;
  return TranslateText(text);
}

}  // namespace

std::string tPlainConventionTexts::Caption(std::string_view component) const {
  if (component == "PoolLabel" && Desk && InTournament(*Desk)) return ConventionsText("Число сдач");
  const tRuleTexts* texts = RuleTextsOf(component);
  return texts ? ConventionsText(texts->Caption) : std::string();
}

std::string tPlainConventionTexts::ChosenText(std::string_view component) const {
  if (!Desk) return {};
  if (component == "cGameLimit") return std::to_string(Desk->GameLimit);
  const tRuleTexts* texts = RuleTextsOf(component);
  if (!texts || component.size() < 2) return {};
  const std::int64_t chosen = GetSetting(*Desk, component.substr(1), -1);
  if (chosen < 0 || chosen >= std::int64_t(texts->Items.size())) return {};
  return ConventionsText(texts->Items[chosen]);
}

bool IsShown(const tCardDesk& desk, tShown shown) {
  switch (shown) {
    case shNotGusarik:
      return !desk.GetGusarik();
    case shOnlyGusarik:
      return desk.GetGusarik();
    case shOnlyRostov:
      return desk.GameStyle == gyRostov;
    default:
      return true;
  }
}

std::vector<std::string_view> TickedWidowTricks(const tCardDesk& desk) {
  std::vector<std::string_view> boxes;
  for (const auto& [box, ticked] :
       {std::pair{"rAceTrick", desk.AceTrick}, std::pair{"rAceKingTrick", desk.AceKingTrick},
        std::pair{"rZentavelTrick", desk.ZentavelTrick}, std::pair{"rTwoAceTrick", desk.TwoAceTrick}})
    if (ticked) boxes.push_back(box);
  return boxes;
}

void WriteLogHeader(tRtfText& out, const tCardDesk& desk, tConventionTexts& conventions) {
  const bool tournament = InTournament(desk);
  if (tournament) {
    out.Raw("\\par \\pard\\tx100\\tx3500");
    for (const auto& [label, ident] :
         {std::pair{"Турнир : ", desk.GetGameIdent()}, std::pair{"Претендент : ", desk.GetUserIdent()}})
      out.Paragraph(MakeRun(TranslateText(label) + ident, "b\\i", rfArialCyr, TitleSize, rcRed));
  }
  out.Raw("\\par \\pard\\tx100\\tx3500");
  WriteUnderlinedTitle(out, TranslateText("Конвенции"));

  conventions.LoadFromDesk(desk);
  out.LabelValue(conventions.Caption("PoolLabel"), conventions.ChosenText("cGameLimit"));
  out.LabelValue(conventions.Caption("GroupBox7"), RuleFamilyText(desk.GameStyle, desk.GetGusarik()));
  for (const tRulePage& page : RulePages) {
    out.EmptyParagraph();
    WriteUnderlinedTitle(out, conventions.Caption(page.Page));
    for (const tRuleLine& line : page.Lines)
      if (IsShown(desk, line.Shown))
        out.LabelValue(conventions.Caption(line.Group),
                       conventions.ChosenText(line.Choice.empty() ? line.Group : line.Choice));
  }
  if (desk.WidowTrickPrice != wp0) {
    out.LabelValue(conventions.Caption("TrickGroup"), "");
    for (std::string_view box : TickedWidowTricks(desk)) out.LabelValue("", conventions.Caption(box));
  }

  out.EmptyParagraph();
  out.EmptyParagraph();
  out.Raw("\\par \\pard\\tx100\\tx500\\tx2500\\tx3000\\tx3500\\tx4500");
  WriteUnderlinedTitle(out, TranslateText("Игроки"));
  for (int place : {piWest, piEast, piSouth}) {
    if (place == piEast && desk.GetGusarik()) continue;
    const std::string label = TermText(tmSeat, place) + " ";
    if (place == piSouth && tournament) {
      out.LabelValue(label, desk.GetUserIdent());
      continue;
    }
    const tPlayer& player = *desk.GetPlace(place).Player();
    out.LabelValue(label, player.GetIdent(),
                   TranslateText("алгоритм ") + std::string(player.ClassName().substr(1)));
  }
  out.Raw("\\page ");
}

bool tGameLog::OpenLogFile(bool ask) {
  std::string name = Account.CurrentLogFile();
  for (;;) {
    if (name.empty()) {
      name = Dialogs.ChooseLogFile(false, "");
      if (name.empty() || Dialogs.Ending()) return false;
    }
    fs::path path = LogPath(name, Account.LogFolder());
    if (path.empty() || RefusedFolder(path)) {
      name.clear();
      continue;
    }
    bool done = !LogExists(path);
    if (!done && ask) {
      const int answer = Dialogs.AskExistingLog();
      if (Dialogs.Ending()) return false;
      switch (answer) {
        case 0:
          break;
        case 1:
          done = DeleteLogFile(path);  // a file that stays is checked like any other
          break;
        case 2: {
          const std::string chosen = Dialogs.ChooseLogFile(true, path.string());
          if (Dialogs.Ending()) return false;
          if (chosen.empty()) continue;  // the query again, on the same file
          name = chosen;
          path = LogPath(name, Account.LogFolder());
          if (path.empty() || RefusedFolder(path)) {
            name.clear();
            continue;
          }
          done = DeleteLogFile(path);
          break;
        }
        case 3:
          return false;
        default:
          SignalBeep();
          break;
      }
    }
    if (!done) {
      const tMarkState mark = MarkOf(path);
      if (mark == msOurs)
        done = true;
      else if (Refused(mark, path))
        name.clear();
      else if (const bool takeIt = AskYesNo({std::string(OpenFailed), path.string()}); Dialogs.Ending())
        return false;
      else if (!takeIt)
        name.clear();
    }
    if (done) {
      Account.SetCurrentLogFile(path.string());
      return true;
    }
  }
}

bool tGameLog::WriteLogEntry(const tCardDesk& desk, bool withHeader, bool totals) {
  return WriteEntry(desk, withHeader, totals) != ewRefused;
}

tGameLog::tEntryWrite tGameLog::WriteEntry(const tCardDesk& desk, bool withHeader, bool totals) {
  if (!OpenLogFile(withHeader)) return Dialogs.Ending() ? ewUnanswered : ewRefused;
  tRtfText start, header, block;
  try {
    WriteNewFileStart(start, desk);
    WriteLogHeader(header, desk, Conventions);
    if (totals)
      WriteTotalsBlock(block, desk);
    else
      WriteDealBlock(block, desk);
  } catch (const std::exception&) {
    ShowCurrentException();
    return ewFailed;
  }
  block.Raw(Closing);
  // An existing log takes CR LF over its mark, so that the block follows its last "\page ".
  const std::string whole = start.Bytes + header.Bytes + block.Bytes;
  const std::string appended = "\r\n" + (withHeader ? header.Bytes : std::string()) + block.Bytes;
  return WriteLogBlock(Account.CurrentLogFile(), whole, appended) ? ewWritten : ewFailed;
}

bool tGameLog::WriteDealLog(const tCardDesk& desk, bool totals, tLogState& state) {
  switch (WriteEntry(desk, !state.ConvSaved, totals)) {
    case ewRefused:
      state.GameHistory = ghNone;
      return false;
    case ewUnanswered:
      return false;
    case ewFailed:
      // Shown, the file as it was: the next deal is logged again, with the header when it is not
      // in the log yet.
      return true;
    case ewWritten:
      break;
  }
  state.ConvSaved = true;
  state.DealSaved = true;
  return true;
}
