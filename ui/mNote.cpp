/*
 * Turns a deal into a written protocol, lets the user edit it, and stores it as RTF. The data
 * passes through one middle form, tProtocolText: lines with tab stops, each holding runs of text
 * that share a look. The Write functions build it from the desk, FillEditor puts it into the text
 * editor, EditorText reads it back after editing, and ProtocolDocument or SpliceProtocol turns it
 * into the bytes of a new or an existing file. The editor and RTF sides must agree on the meaning
 * of a run, so FormatOf and RunOf mirror each other. In the form, Modified says that there is text
 * still to be saved: activation sets it, a successful write or a deliberate discard clears it, and
 * the closing paths decide by it.
 */
#include "ui/mNote.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QRawFont>
#include <QTextBlock>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>

#include "accounts/znLog.h"
#include "engine/mRecord.h"
#include "engine/mSystem.h"
#include "platform/pCodePage.h"
#include "platform/pFiles.h"
#include "ui/Mlangua.h"

namespace {

// The suit characters of the symbol font (spades, clubs, diamonds, hearts) and the editor's glyphs.
constexpr char SymbolChars[] = {'\xAA', '\xA7', '\xA8', '\xA9'};
// Indexed by suit number and in step with SymbolChars: SymbolBytes finds a glyph here and takes
// the character at the same index there, so the two orders must change together.
constexpr std::string_view SuitGlyphs[] = {"\u2660", "\u2663", "\u2666", "\u2665"};
// Indexed by rank, 0 for the seven up to 7 for the ace.
constexpr std::string_view RankNames[] = {"7", "8", "9", "10", "J", "Q", "K", "A"};
constexpr std::string_view SymbolFamily = "Symbol";
constexpr int SymbolGrowth = 2;  // points
const std::string Separator(56, '=');
// Tab stops here and below are in points; ProtocolBlock multiplies them by 20 for RTF, and
// FillEditor converts them to pixels.
const std::vector<int> DiagramTabs = {10, 130, 250, 500};
const std::vector<int> TableTabs = {10, 70, 130, 200, 230, 265, 300, 335, 500};
const std::vector<int> ResultTabs = {10, 70, 120, 170, 500};

struct tLook {
  bool Bold = false, Underline = false, Strike = false;
  tProtocolColour Colour = pcBlack;
};
constexpr tLook Plain{}, Bold{true}, RedBold{true, false, false, pcRed}, NavyBold{true, false, false, pcNavy},
    NavyPlain{false, false, false, pcNavy};

// Suits 2 and 3, diamonds and hearts, are the red ones.
tProtocolColour SuitColour(int suit) {
  return suit >= 2 ? pcRed : pcBlack;
}

// The run at the end of the line, joined to the run before when it looks the same, as the editor
// keeps its text.
void AppendRun(std::vector<tProtocolRun>& runs, tProtocolRun run) {
  // An empty run would stand between two runs of the same look and keep them from being joined.
  if (run.Text.empty()) return;
  if (!runs.empty() && runs.back().SameLook(run))
    runs.back().Text += run.Text;
  else
    runs.push_back(std::move(run));
}

// The protocol as it is written: each piece at the end of the last line.
class tWriter {
 public:
  tProtocolText Text;

  // An empty tab list means that the stops of the line before stay in force, both in the editor
  // and in RTF, so a table names its stops on its first line and not again.
  void NewLine(std::vector<int> tabs = {}) { Text.Lines.push_back({std::move(tabs), {}}); }
  void Line(std::string_view text, tLook look = Plain) {
    NewLine();
    Add(text, look);
  }
  void Add(std::string_view text, tLook look = Plain) {
    Push({std::string(text), false, look.Bold, look.Underline, look.Strike, look.Colour});
  }
  void Tab() { Add("\t"); }
  void Symbol(int suit) {
    // Symbol runs carry no bold, underline or strike; RunOf clears these as well, so a symbol has
    // the same look after a trip through the editor.
    Push({std::string(SuitGlyphs[suit]), true, false, false, false, SuitColour(suit)});
  }

  // A suit's symbol and its ranks from the highest down, struck cards struck through, else bold;
  // " —" for a void suit.
  void Holding(int suit, tCardSet cards, tCardSet struck, bool blanks) {
    Symbol(suit);
    if (!(cards & SuitMask[suit])) {
      Add(" —", Bold);
      return;
    }
    for (int rank = 7; rank >= 0; --rank) {
      if (!HoldsCard(cards, suit, rank)) continue;
      const bool isStruck = HoldsCard(struck, suit, rank);
      // With blanks, ace, ten and seven read " A 10 7"; without them, "A107". Each struck card
      // becomes a run of its own look, so played and unplayed cards can alternate within a suit.
      Add((blanks ? " " : "") + std::string(RankNames[rank]), isStruck ? tLook{false, false, true} : Bold);
    }
  }
  // Hearts, diamonds, clubs, spades: each suit present, then a blank.
  void CardList(tCardSet cards) {
    // Each suit is handed to Holding only when it has cards, so the dash for a void suit does not
    // appear in these lists.
    for (int suit = 3; suit >= 0; --suit) {
      if (!(cards & SuitMask[suit])) continue;
      Holding(suit, cards, 0, false);
      Add(" ");
    }
  }
  // TermText in black bold, its suit mark ("#" and the suit's letter) the symbol of the code's suit.
  void Answer(tTermKind kind, int code) {
    const std::string text = TermText(kind, code);
    const std::size_t mark = text.find('#');
    Add(text.substr(0, mark), Bold);
    if (mark == std::string::npos) return;
    // The suit comes from the code, not from the letter in the text: code 6 gives (6 - 1) & 3 = 1,
    // clubs.
    Symbol((code - 1) & 3);
    // The letter after "#" is skipped when it is one of the four suit letters, so "6#s" gives "6",
    // the symbol and nothing more. When "#" ends the text, the rest is empty and AppendRun drops
    // it.
    const bool letter = mark + 1 < text.size() && std::strchr("scdh", text[mark + 1]);
    Add(text.substr(mark + (letter ? 2 : 1)), Bold);
  }
  void SeparatorLines() {
    NewLine();
    Line(Separator);
  }

 private:
  // Needs a line to write to: NewLine or Line must come before the first Add, Tab or Symbol.
  void Push(tProtocolRun run) { AppendRun(Text.Lines.back().Runs, std::move(run)); }
};

std::string PlaceLetter(int place) {
  return TermText(tmSeat, place);
}

// The place's letter and "*" for the first hand, else a blank.
std::string MarkedLetter(const tCardDesk& desk, int place) {
  return PlaceLetter(place) + (desk.GetPlace(place).Player()->Number == 1 ? "*" : " ");
}

bool IsPlayedContract(tBidCode contract) {
  return contract != 0 && contract != bcPass;
}

void WriteConventions(tWriter& out, const tCardDesk& desk, tConventionTexts& conventions) {
  // The desk is loaded into the texts first, so that the choices read below are those of this
  // deal.
  conventions.LoadFromDesk(desk);
  out.Line(conventions.Caption("GroupBox7") + ": " + RuleFamilyText(desk.GameStyle, desk.GetGusarik()), Bold);
  // The whisting page's caption ends in ":", the all-pass page's in ": ".
  constexpr std::string_view pageEnds[] = {":", ": ", ":"};
  for (std::size_t page = 0; page < std::size(RulePages); ++page) {
    // pageEnds is indexed by the page's position, so a change in the number or order of RulePages
    // must be made there too.
    out.Line(conventions.Caption(RulePages[page].Page) + std::string(pageEnds[page]), Bold);
    // A rule line with an empty Choice takes its chosen text from the group itself.
    for (const tRuleLine& line : RulePages[page].Lines)
      if (IsShown(desk, line.Shown))
        out.Line("  - " + conventions.Caption(line.Group) + ":" +
                 conventions.ChosenText(line.Choice.empty() ? line.Group : line.Choice));
  }
  if (desk.WidowTrickPrice != wp0) {
    // The ticked boxes go on one line, joined by commas; with none ticked the line is left out.
    std::string boxes;
    for (std::string_view box : TickedWidowTricks(desk))
      boxes += (boxes.empty() ? "" : ", ") + conventions.Caption(box);
    if (!boxes.empty()) out.Line("  - " + conventions.Caption("TrickGroup") + ": " + boxes);
  }
  out.NewLine();
}

// Lays out three columns by tabs: West's suits on the left, the seat letters and then South's hand
// in the middle, East's suits on the right. Below West and East, the left column holds widow and
// discard, and the right one the contract and the defenders' answers.
void WriteHandDiagram(tWriter& out, const tCardDesk& desk) {
  // The cards now lying at the three places. A card of a player's full hand that is missing here
  // has left the table, and handRow strikes it through.
  tCardSet onPlaces = 0;
  for (int place : SeatColumns) onPlaces |= desk.GetPlace(place).CardSet;
  auto handRow = [&](int place, int suit) {
    const tCardSet hand = desk.GetPlace(place).Player()->CardSet;
    out.Tab();
    out.Holding(suit, hand, hand & ~onPlaces, true);
  };
  // Two separate lists, the highest card first, so that two cards of one suit each get their own
  // symbol: king and nine of hearts read "♥K ♥9 ", not "♥K9 ".
  auto twoCards = [&](tCardSet cards) {
    out.CardList(CardBit(HighestCard(cards)));
    out.CardList(cards & ~CardBit(HighestCard(cards)));
  };
  const tBidCode contract = desk.Contract();
  const bool played = IsPlayedContract(contract);
  const tPlayer& declarer = desk.Declarer();
  auto whistAnswer = [&](const tPlayer& player) {
    // The defenders' answers appear from the play on, and just for a contract that is neither
    // absent nor a pass.
    if (desk.Stage < dsPlay || !played) return;
    out.Tab();
    out.Add(PlaceLetter(player.Place->Index) + ": ", NavyBold);
    out.Answer(tmBid, player.WhistAnswer());
  };

  out.NewLine(DiagramTabs);
  handRow(piWest, 0);
  out.Tab();
  handRow(piEast, 0);
  out.NewLine();
  handRow(piWest, 1);
  // The tab stands inside the text, so the letters move to the middle column in the same run.
  out.Add("\t" + MarkedLetter(desk, piWest) + "     " + MarkedLetter(desk, piEast), NavyBold);
  handRow(piEast, 1);
  out.NewLine();
  handRow(piWest, 2);
  out.Add("\t     " + MarkedLetter(desk, piSouth), NavyBold);
  handRow(piEast, 2);
  out.NewLine();
  handRow(piWest, 3);
  out.Tab();
  handRow(piEast, 3);
  out.NewLine();
  out.Tab();
  handRow(piSouth, 0);

  out.NewLine();
  // From here the left column is used for the widow and the discard; the tab written by handRow
  // then carries South's suit to the middle column.
  out.Tab();
  out.Add(TranslateText("Прикуп: "), NavyPlain);
  twoCards(desk.Recorder->WidowSet());
  handRow(piSouth, 1);
  out.Tab();
  if (desk.Stage >= dsWhisting && played) {
    out.Add(PlaceLetter(declarer.Place->Index) + ": ", NavyBold);
    out.Answer(tmContract, contract);
  }
  out.NewLine();
  out.Tab();
  // With no discard logged the label is left out, but the tab above has been written, so South's
  // suit keeps its column.
  if (const tCardSet discard = desk.Recorder->LoggedDiscard()) {
    out.Add(TranslateText("Снос: "), NavyPlain);
    twoCards(discard);
  }
  handRow(piSouth, 2);
  // The two defenders are the declarer's neighbours on either side: the next player on this line,
  // the previous one on the last.
  whistAnswer(declarer.NextPlayer());
  out.NewLine();
  out.Tab();
  handRow(piSouth, 3);
  whistAnswer(declarer.PrevPlayer());
}

// The answers in columns W, E, S, the tricks to their right.
void WriteAuctionAndTricks(tWriter& out, const tCardDesk& desk) {
  // Reading the entries needs the concrete recorder; a reference cast throws std::bad_cast if the
  // desk holds another kind.
  const auto& recorder = dynamic_cast<const mRecord::tRecorder&>(*desk.Recorder);
  const bool play = desk.Stage >= dsPlay;
  // Finished tricks come from the log in order, starting at entry 1; entry 0 is passed over by the
  // walk over the answers too.
  std::vector<tPackedTrick> tricks;
  if (play)
    for (int i = 1; i < recorder.Count; ++i)
      if (recorder.GetEntry(i).Stage == dsPlay) tricks.push_back(recorder.GetEntry(i).Trick());
  // During the play the trick on the table is added as a last row, perhaps still incomplete,
  // unless ten tricks are already logged.
  if (desk.Stage == dsPlay && tricks.size() < 10) tricks.push_back(desk.CurrentTrick());

  out.SeparatorLines();
  out.NewLine(TableTabs);
  std::string header;
  for (int place : SeatColumns) header += "\t" + PlaceLetter(place);
  // The trick table adds a column for the trick number, then one for each seat, on the same header
  // line.
  if (play) {
    header += "\t";
    for (int place : SeatColumns) header += "\t" + MarkedLetter(desk, place);
    header += "\t";
  }
  out.Add(header, NavyBold);

  // The walk over the answers; entries that are no answer of W, E or S are passed over.
  int next = 1;
  // Moves next forward to the next answer to print and stops there, so calling it repeatedly
  // changes nothing until the loop below takes the answer and steps on. The first entry of the
  // play or later ends the walk.
  auto walkEnded = [&] {
    for (; next < recorder.Count; ++next) {
      const tRecordEntry entry = recorder.GetEntry(next);
      if (entry.Stage >= dsPlay) return true;
      const bool answer = entry.Stage == dsAuction || entry.Stage == dsContract || entry.Stage == dsWhisting;
      if (answer && PlayerColumn(desk, entry.Player()) >= 0) return false;
    }
    return true;
  };
  // Answers and tricks share rows but run out separately, so the rows go on until both are used
  // up. Row counts from 1 because it is also the printed trick number.
  for (std::size_t row = 1; !walkEnded() || row <= tricks.size(); ++row) {
    out.NewLine();
    for (int column = 0; column < 3; ++column) {
      out.Tab();
      if (walkEnded()) continue;
      const tRecordEntry entry = recorder.GetEntry(next);
      // The answer belongs to a later column, so this one gets a dash and the answer waits. If
      // South speaks first, the row reads dash, dash, South's answer, and the next row starts with
      // West.
      if (PlayerColumn(desk, entry.Player()) != column) {
        out.Add("—", Bold);
        continue;
      }
      out.Answer(entry.Stage == dsContract ? tmContract : tmBid, entry.Code());
      // The star sets the contract entry apart from the bids in the same column.
      if (entry.Stage == dsContract) out.Add(" *", RedBold);
      ++next;
    }
    // More answers than tricks: the right half of the row stays empty.
    if (row > tricks.size()) continue;
    const tPackedTrick trick = tricks[row - 1];
    // A trick is packed in four bytes: the lowest is the widow card, the next three are the cards
    // of the trick.
    const iCard widowCard = iCard(trick & 0xFF);
    // The cards fill the bytes from the low end, so the top byte tells whether the last one has
    // been played; a winner is sought only then.
    const bool whole = iCard(trick >> 24) != NoCard;
    const iCard winner = whole ? TrickWinner(trick, desk.Trump()) : NoCard;
    std::array<iCard, 3> given = {NoCard, NoCard, NoCard};
    for (int b = 1; b < 4; ++b) {
      const iCard card = iCard((trick >> (8 * b)) & 0xFF);
      if (card >= 32) continue;
      // The column follows the card's owner, not its position in the trick, since the lead changes
      // from trick to trick.
      const int column = PlayerColumn(desk, desk.Cards[card]->Owner);
      if (column >= 0) given[column] = card;
    }
    out.Tab();
    // A widow card, where the trick has one, takes the place of the row number.
    if (widowCard < 32)
      out.CardList(CardBit(widowCard));
    else
      out.Add(std::to_string(row) + ".");
    out.Tab();
    // Given is in column order. A missing card still gets its tab, so the cards after it stay
    // under their seats.
    for (iCard card : given) {
      if (card != NoCard) {
        out.CardList(CardBit(card));
        out.Add(card == winner ? "*" : " ");
      }
      out.Tab();
    }
  }
}

void WriteResult(tWriter& out, const tCardDesk& desk) {
  const tPlayer* declarer = &desk.Declarer();
  auto isDeclarer = [&](int place) { return desk.GetPlace(place).Player() == declarer; };
  out.SeparatorLines();
  out.NewLine(ResultTabs);
  out.Tab();
  const tBidCode contract = desk.Contract();
  out.Answer(tmContract, contract);
  const int result = desk.Referee->DeclarerResult();
  // Only results from 1 to 10 either way are written: -2 gives " - 2" in red, 0 adds nothing. A
  // plus is red in a misère and black otherwise.
  if (result >= -10 && result <= -1)
    out.Add(" - " + std::to_string(-result), RedBold);
  else if (result >= 1 && result <= 10)
    out.Add(" + " + std::to_string(result), IsMisere(contract) ? RedBold : Bold);
  for (int place : SeatColumns) {
    out.Tab();
    out.Add(MarkedLetter(desk, place), isDeclarer(place) ? RedBold : NavyBold);
  }
  out.NewLine();
  out.Tab();
  out.Add(TranslateText("Взятки"), Bold);
  for (int place : SeatColumns) {
    out.Tab();
    const int tricks = desk.GetPlace(place).Player()->TricksCounted();
    out.Add(tricks == 0 ? "—" : std::to_string(tricks), isDeclarer(place) ? RedBold : Bold);
  }
  // One row for each kind of score from the pool on, in the same seat columns as the tricks above.
  for (int kind = skPool; kind < DealScoreKinds; ++kind) {
    out.NewLine();
    out.Tab();
    out.Add(TermText(tmColumn, kind), Bold);
    for (int place : SeatColumns) {
      out.Tab();
      out.Add(desk.GetPlace(place).ScoreText(kind),
              isDeclarer(place) ? tLook{false, false, false, pcRed} : Plain);
    }
  }
}

// Writes the two font entries under the numbers in t, which RunBytes then refers to. Braces,
// backslashes and semicolons are dropped from the name because they would end the entry or its
// group. Charset 204 is Cyrillic, matching the code page of the text bytes; charset 2 is the
// symbol set.
std::string FontTableEntries(const tProtocolText& text, const tProtocolTables& t) {
  std::string name;
  for (char c : text.FontName)
    if (!std::strchr("{}\\;", c)) name += c;
  return "{\\f" + std::to_string(t.TextFont) + "\\fswiss\\fcharset204 " + name + ";}{\\f" +
         std::to_string(t.SymbolFont) + "\\ftech\\fcharset2 Symbol;}";
}

// Black, red, navy: SpliceProtocol numbers the entries in this order. Each ends with a semicolon,
// so the list can be added to the end of an existing table.
constexpr std::string_view ProtocolColours =
    "\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue128;";

// The symbol font's characters of the suit glyphs; anything else in its code-page bytes.
std::string SymbolBytes(std::string_view text) {
  // Other text gathers byte by byte and is converted only when a glyph or the end is reached, so a
  // multibyte character is never cut; emptying it before each glyph keeps the order.
  std::string bytes, other;
  while (!text.empty()) {
    const auto glyph = std::find_if(std::begin(SuitGlyphs), std::end(SuitGlyphs),
                                    [&](std::string_view g) { return text.starts_with(g); });
    if (glyph == std::end(SuitGlyphs)) {
      other += text.front();
      text.remove_prefix(1);
      continue;
    }
    bytes += Utf8ToCp1251(std::exchange(other, {}));
    bytes += SymbolChars[glyph - std::begin(SuitGlyphs)];
    text.remove_prefix(glyph->size());
  }
  return bytes + Utf8ToCp1251(other);
}

// RTF sizes are in half points: a 12 point text gets 24, and its suit symbols (12 + 2) * 2 = 28.
std::string RunBytes(const tProtocolRun& run, const tProtocolText& text, const tProtocolTables& t) {
  const int colour = run.Colour == pcRed ? t.Red : run.Colour == pcNavy ? t.Navy : t.Black;
  if (run.Symbol)
    return MakeByteRun(SymbolBytes(run.Text), "", t.SymbolFont, (text.FontSize + SymbolGrowth) * 2, colour);
  std::string attributes;
  for (const auto& [on, word] :
       {std::pair{run.Bold, "b"}, std::pair{run.Underline, "ul"}, std::pair{run.Strike, "strike"}})
    if (on) attributes += (attributes.empty() ? "" : "\\") + std::string(word);
  // Tabs as the control word, the text between them escaped.
  const std::string& all = run.Text;
  std::size_t tab = all.find('\t');
  // The part before the first tab starts the run with its attributes, even when it is empty: for
  // "\tW\tE" it is "", and the loop adds the tab words with W and E.
  std::string bytes = MakeRun(all.substr(0, tab), attributes, t.TextFont, text.FontSize * 2, colour);
  while (tab != std::string::npos) {
    const std::size_t next = all.find('\t', tab + 1);
    bytes += "\\tab " + RtfEscape(all.substr(tab + 1, next == std::string::npos ? next : next - tab - 1));
    tab = next;
  }
  return bytes;
}

// Our entries in a document's table group that starts at open ("{\fonttbl" …): before its closing
// brace. The position after the group's closing brace, or npos.
std::size_t GroupEnd(std::string_view text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '{') {
      ++depth;
    } else if (text[i] == '}' && --depth == 0) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

}  // namespace

// Writes the parts in their fixed order, each as far as the deal has got. The desk is only read;
// the conventions object is refilled from it.
tProtocolText WriteDealProtocol(const tCardDesk& desk, tConventionTexts& conventions, bool hideHands,
                                const tZenFont& font) {
  tWriter out;
  out.Text.FontName = font.Name;
  out.Text.FontSize = font.Size;
  // An empty line to begin with, which also gives the writer its first line.
  out.NewLine();
  std::string algorithms;
  for (int place : SeatColumns) {
    // In a gusarik East is left out of the list of algorithms.
    if (place == piEast && desk.GetGusarik()) continue;
    algorithms +=
        (algorithms.empty() ? "" : ", ") + std::string(desk.GetPlace(place).Player()->ClassName().substr(1));
  }
  out.Line(TranslateText("Алгоритмы: ") + algorithms, Bold);
  out.NewLine();
  WriteConventions(out, desk, conventions);

  constexpr tLook boldUnderlined{true, true};
  if (InTournament(desk))
    out.Line(FormatMessageText({TranslateText("%, Сдача % "), desk.GetGameIdent(), desk.DealCount}),
             boldUnderlined);
  else
    out.Line(desk.Recorder->Ident + (desk.RaspasCount != 0 ? TranslateText(", Круг распасов: ") +
                                                                 std::to_string(desk.RaspasCount)
                                                           : std::string()),
             boldUnderlined);
  // Hiding the hands leaves out the diagram alone; the auction, the tricks and the result below
  // keep their own conditions.
  if (!hideHands) WriteHandDiagram(out, desk);
  if (desk.Recorder->Count > 1) WriteAuctionAndTricks(out, desk);
  if (desk.Stage >= dsEndOfDeal) WriteResult(out, desk);
  out.SeparatorLines();
  out.Line(">>");
  out.NewLine();
  return out.Text;
}

// The group opens with a reset of paragraph and character formatting, so nothing set earlier in
// the host document reaches the protocol, and its closing brace keeps our formatting from what
// follows. Lines are separated by \par, so none stands after the last. A stop at 10 points becomes
// \tx200, in twentieths of a point.
std::string ProtocolBlock(const tProtocolText& text, const tProtocolTables& t) {
  std::string block = "{\\pard\\plain\r\n";
  for (std::size_t n = 0; n < text.Lines.size(); ++n) {
    const tProtocolLine& line = text.Lines[n];
    if (n > 0) block += "\\par\r\n";
    if (!line.TabStops.empty()) {
      block += "\\pard";
      for (int stop : line.TabStops) block += "\\tx" + std::to_string(stop * 20);
    }
    for (const tProtocolRun& run : line.Runs) block += RunBytes(run, text, t);
  }
  return block + "}\r\n";
}

// The font table and the block must get the same tables, here the default ones. The semicolon
// before the colours is entry 0, which puts ours at 1, 2 and 3.
std::string ProtocolDocument(const tProtocolText& text) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl" + FontTableEntries(text, {}) + "}\r\n{\\colortbl;" +
         std::string(ProtocolColours) + "}\r\n" + ProtocolBlock(text, {}) + "}\r\n";
}

// Puts the protocol at the end of an RTF file without changing its own text. Returns nothing when
// the file is not one complete RTF group or when one of its tables does not close.
std::optional<std::string> SpliceProtocol(std::string_view file, const tProtocolText& protocol) {
  const std::size_t start = file.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || file.substr(start, 5) != "{\\rtf") return std::nullopt;
  // The last brace must close the very group that starts the file, with nothing but blanks or zero
  // bytes after it. The set of blanks is given its length because it holds a zero byte.
  const std::size_t close = file.find_last_of('}');
  if (close == std::string_view::npos ||
      file.find_first_not_of(std::string_view(" \t\r\n\0", 5), close + 1) != std::string_view::npos ||
      GroupEnd(file, start) != close + 1)
    return std::nullopt;
  std::string text(file);
  // Our fonts take numbers above every one the file names, so that none of its texts changes font.
  int font = 89;
  // Only \f followed by a digit is a font number, which passes over words such as \fs or \fonttbl.
  // A highest number of 120 gives us 121 and 122; with nothing above 89 we take 90 and 91.
  for (std::size_t at = text.find("\\f"); at != std::string::npos; at = text.find("\\f", at + 2))
    if (at + 2 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 2])))
      font = std::max(font, std::atoi(text.c_str() + at + 2));
  tProtocolTables t{font + 1, font + 2, 0, 0, 0};
  // Colours first, as they sit after the fonts: our entries go at the end of the file's colour table,
  // or into a table of our own after the font table.
  const std::string fonts = FontTableEntries(protocol, t);
  const std::size_t colourTable = text.find("{\\colortbl");
  if (colourTable != std::string::npos) {
    const std::size_t end = GroupEnd(text, colourTable);
    if (end == std::string::npos) return std::nullopt;
    const std::string_view entries(text.data() + colourTable, end - colourTable);
    // Each entry ends with a semicolon, so their count is the next free index:
    // "{\colortbl;\red0\green0\blue0;}" has two, and ours become 2, 3 and 4. Entries looks into
    // text, so it must be read before the insertion.
    const int count = static_cast<int>(std::count(entries.begin(), entries.end(), ';'));
    t.Black = count, t.Red = count + 1, t.Navy = count + 2;
    text.insert(end - 1, ProtocolColours);
  }
  // Looked for after the colours went in: a colour table may stand before the font table.
  const std::size_t fontTable = text.find("{\\fonttbl");
  std::size_t tablesEnd;
  if (fontTable != std::string::npos) {
    const std::size_t end = GroupEnd(text, fontTable);
    if (end == std::string::npos) return std::nullopt;
    // end is just past the closing brace, so end - 1 puts the entries inside the group.
    text.insert(end - 1, fonts);
    tablesEnd = end + fonts.size();
  } else {
    // Without a font table ours goes right after the opening control word and its number: past the
    // five characters of "{\rtf", then past the letters and digits, so "{\rtf1\ansi" takes it
    // before "\ansi".
    std::size_t header = start + 5;
    while (header < text.size() && std::isalnum(static_cast<unsigned char>(text[header]))) ++header;
    const std::string table = "{\\fonttbl" + fonts + "}";
    text.insert(header, table);
    tablesEnd = header + table.size();
  }
  if (colourTable == std::string::npos) {
    // tablesEnd is still valid, since without a colour table nothing has been inserted since it
    // was set.
    text.insert(tablesEnd, "{\\colortbl;" + std::string(ProtocolColours) + "}");
    t.Black = 1, t.Red = 2, t.Navy = 3;
  }
  // The closing brace is looked up again because the insertions have moved it; the block goes just
  // before it, after all the old text.
  text.insert(text.find_last_of('}'), ProtocolBlock(protocol, t));
  return text;
}

// The editor's document: each line a block with its tab stops, each run a fragment whose format
// carries its look.

namespace {

// Converts tab stops for the editor, at 96 pixels to the inch: 10 points become 13.33 pixels, and
// EditorText divides and rounds back to 10.
constexpr double PixelsPerPoint = 96.0 / 72.0;

QColor ColourOf(tProtocolColour colour) {
  return colour == pcRed ? QColor(255, 0, 0) : colour == pcNavy ? QColor(0, 0, 128) : QColor(0, 0, 0);
}

// Marks a suit symbol's run in the editor, whose face is not "Symbol" (see SuitGlyphFamily).
constexpr int SymbolRunProperty = QTextFormat::UserProperty + 1;

bool HasSuitGlyphs(const QString& family) {
  const QRawFont face = QRawFont::fromFont(QFont(family));
  if (!face.isValid()) return false;
  // A face is accepted only with all four signs, so the suits do not come from different faces.
  // Each is a single UTF-16 unit, which makes at(0) the whole character.
  for (std::string_view glyph : SuitGlyphs)
    if (!face.supportsCharacter(QString::fromUtf8(glyph.data(), static_cast<qsizetype>(glyph.size())).at(0)))
      return false;
  return true;
}

// The counterpart of RunOf: what is set here has to be recognisable there, or the look is lost on
// saving.
QTextCharFormat FormatOf(const tProtocolRun& run, const tProtocolText& text) {
  QTextCharFormat format;
  format.setFontFamilies(
      {run.Symbol ? SuitGlyphFamily(text.FontName)
                  : QString::fromUtf8(text.FontName.data(), static_cast<qsizetype>(text.FontName.size()))});
  // The family name cannot mark a symbol run, because it may be the same as the text's own.
  if (run.Symbol) format.setProperty(SymbolRunProperty, true);
  format.setFontPointSize(text.FontSize + (run.Symbol ? SymbolGrowth : 0));
  format.setFontWeight(run.Bold ? QFont::Bold : QFont::Normal);
  format.setFontUnderline(run.Underline);
  format.setFontStrikeOut(run.Strike);
  format.setForeground(ColourOf(run.Colour));
  return format;
}

tProtocolRun RunOf(const QString& text, const QTextCharFormat& format) {
  tProtocolRun run;
  run.Text = text.toStdString();
  const QStringList families = format.fontFamilies().toStringList();
  // Ours carry the mark; a pasted run may name the symbol font itself.
  run.Symbol = format.property(SymbolRunProperty).toBool() ||
               (!families.isEmpty() && families.front() == QString::fromUtf8(SymbolFamily));
  // Any weight from bold up counts as bold.
  run.Bold = format.fontWeight() >= QFont::Bold;
  run.Underline = format.fontUnderline();
  run.Strike = format.fontStrikeOut();
  const QColor colour = format.foreground().color();
  // The protocol knows three colours; whatever is not exactly our red or navy, as in pasted text,
  // becomes black.
  run.Colour = colour == ColourOf(pcRed) ? pcRed : colour == ColourOf(pcNavy) ? pcNavy : pcBlack;
  if (run.Symbol) run.Bold = run.Underline = run.Strike = false;
  return run;
}

}  // namespace

QString SuitGlyphFamily(std::string_view textFamily) {
  // A face is looked up once: the answer does not change while the program runs.
  static std::map<std::string, QString, std::less<>> chosen;
  if (auto known = chosen.find(textFamily); known != chosen.end()) return known->second;
  // "Symbol" may stand for a face with a symbol character map only, which has no ♠ ♣ ♦ ♥ and lets
  // no other face stand in: the signs would not show. The text's own face when it has them, else
  // the first face that has them.
  QStringList candidates{QString::fromUtf8(textFamily.data(), static_cast<qsizetype>(textFamily.size())),
                         QApplication::font().family()};
  candidates += QFontDatabase::families();
  // The text's own family stays the answer when no candidate qualifies, and it is remembered as
  // well.
  QString family = candidates.front();
  for (const QString& candidate : candidates)
    if (!QFontDatabase::writingSystems(candidate).contains(QFontDatabase::Symbol) &&
        HasSuitGlyphs(candidate)) {
      family = candidate;
      break;
    }
  chosen.emplace(std::string(textFamily), family);
  return family;
}

// Replaces the editor's content with the text and leaves the cursor at its end.
void FillEditor(QTextEdit& editor, const tProtocolText& text) {
  editor.clear();
  QTextCursor cursor(editor.document());
  // Kept from line to line: a line without stops of its own uses the last ones named, and in the
  // editor each block must be given them itself.
  QList<QTextOption::Tab> tabs;
  for (std::size_t n = 0; n < text.Lines.size(); ++n) {
    const tProtocolLine& line = text.Lines[n];
    if (!line.TabStops.empty()) {
      tabs.clear();
      for (int stop : line.TabStops)
        tabs.append(QTextOption::Tab(stop * PixelsPerPoint, QTextOption::LeftTab));
    }
    QTextBlockFormat block;
    block.setTabPositions(tabs);
    const QTextCharFormat plain = FormatOf({}, text);
    // A cleared document still has one empty block. The first line takes it over, since inserting
    // another would leave a blank line at the top.
    if (n == 0) {
      cursor.setBlockFormat(block);
      cursor.setBlockCharFormat(plain);
    } else {
      cursor.insertBlock(block, plain);
    }
    for (const tProtocolRun& run : line.Runs)
      cursor.insertText(QString::fromStdString(run.Text), FormatOf(run, text));
  }
  editor.setTextCursor(cursor);
  // What is typed next is to look plain, not like the last run.
  editor.setCurrentCharFormat(FormatOf({}, text));
}

// The reverse of FillEditor. The font comes from the caller, so a size or family changed within
// the editor is not carried over, apart from the mark of a symbol run.
tProtocolText EditorText(const QTextEdit& editor, const tZenFont& font) {
  tProtocolText text;
  text.FontName = font.Name;
  text.FontSize = font.Size;
  std::vector<int> tabs;
  for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
    tProtocolLine line;
    std::vector<int> stops;
    // Rounding removes the small error of the pixel conversion, so that the stops compare equal to
    // those they were made from.
    for (const QTextOption::Tab& tab : block.blockFormat().tabPositions())
      stops.push_back(static_cast<int>(std::lround(tab.position / PixelsPerPoint)));
    // Stops are recorded where they differ from the line before, the same carrying rule that
    // NewLine and FillEditor use.
    if (stops != tabs) line.TabStops = tabs = stops;
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextFragment piece = fragment.fragment();
      if (!piece.isValid()) continue;
      // Fragments that differ just in something a run does not keep, such as the size, are joined
      // here into one.
      AppendRun(line.Runs, RunOf(piece.text(), piece.charFormat()));
    }
    text.Lines.push_back(std::move(line));
  }
  return text;
}

TNoteForm::TNoteForm() : PlainConventions(std::make_unique<tPlainConventionTexts>()) {
  // The form starts with texts of its own; Conventions only points at them, and PlainConventions
  // owns them.
  Conventions = PlainConventions.get();
  setObjectName("NoteForm");
  setWindowTitle(QString::fromUtf8("Запомнить..."));
  resize(529, 452);
  auto* group = new QGroupBox(QString::fromUtf8("Протокол и замечания"), this);
  group->setObjectName("GroupBox1");
  group->setGeometry(rect());
  Memo = new QTextEdit(group);
  Memo->setObjectName("Memo");
  Memo->setGeometry(8, 18, 513, 392);
  Memo->setAcceptRichText(true);
  Memo->setLineWrapMode(QTextEdit::NoWrap);  // both scroll bars, as the protocol has wide tables
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto button = [group](const char* name, const QString& caption, QRect at) {
    auto* result = new QPushButton(caption, group);
    result->setObjectName(name);
    result->setGeometry(at);
    return result;
  };
  QPushButton** suits[] = {&C1, &C2, &C3, &C4};
  for (int suit = 0; suit < 4; ++suit) {
    *suits[suit] = button(("C" + std::to_string(suit + 1)).c_str(), QString::fromUtf8(SuitGlyphs[suit]),
                          {8 + suit * 26, 418, 24, 24});
    if (suit >= 2) (*suits[suit])->setStyleSheet("color: red");
    connect(*suits[suit], &QPushButton::clicked, this, [this, suit] { InsertSuitSymbol(suit); });
  }
  Cancel = button("Cancel", QString::fromUtf8("Отмена"), {226, 418, 80, 25});
  Save = button("Save", QString::fromUtf8("Добавить"), {312, 418, 80, 25});
  Append = button("Append", QString::fromUtf8("Сохранить в..."), {398, 418, 123, 25});
  // Clearing Modified drops the text without the question that reject would ask.
  connect(Cancel, &QPushButton::clicked, this, [this] {
    Modified = false;
    done(mrCancel);
  });
  connect(Save, &QPushButton::clicked, this, PersonAction([this] { SaveClick(); }));
  connect(Append, &QPushButton::clicked, this, PersonAction([this] { AppendClick(); }));
  OpenDialog.DefaultExt = "rtf";
  OpenDialog.Filter = "RTF files(*.rtf)|*.rtf|all files(*.*)|*.*";
  // The note form shares the conventions dialog's page.
  new TLanguager(this, "ZentavelConventions", {});
  SetFontString(FontSetting(ftDialogs));  // the base form's constructor could not reach the editor
}

TNoteForm::~TNoteForm() = default;

// The text given is for the form as a whole; the editor takes the printing font from the settings
// instead, over the defaults set here. Memo must exist by now.
void TNoteForm::SetFontString(const std::string& text) {
  tZenForm::SetFontString(text);
  EditorFont = {"Arial", 204, 12, 0, clBlack};
  StringToFont(FontSetting(ftPrinting), EditorFont);
  Memo->setFont(EditorFont.ToQFont());
}

// Starts a new note: the editor is hidden while it is filled, and WriteDealProtocol shows it
// again. Adding with Save is possible only when the file chosen before still exists.
void TNoteForm::FormActivate() {
  Memo->hide();
  Memo->clear();
  const bool exists = !OpenDialog.FileName.empty() && std::filesystem::exists(OpenDialog.FileName);
  setWindowTitle(QString::fromStdString(exists ? TranslateText("Добавить в файл: ") + OpenDialog.FileName
                                               : TranslateText("Протокол сдачи")));
  Save->setEnabled(exists);
  WriteDealProtocol();
  // Set after filling: the fresh protocol counts as unsaved even before the user types anything.
  Modified = true;
}

void TNoteForm::WriteDealProtocol() {
  // The :: is needed, as this method hides the free function of the same name. Without a desk the
  // editor stays empty but is shown.
  if (Desk) FillEditor(*Memo, ::WriteDealProtocol(*Desk, *Conventions, HideHands, EditorFont));
  Memo->show();
  Memo->setFocus();
}

void TNoteForm::InsertSuitSymbol(int suit) {
  tProtocolText text;
  text.FontName = EditorFont.Name;
  text.FontSize = EditorFont.Size;
  // The second value marks the run as a symbol, and through FormatOf the mark reaches the editor,
  // so saving writes it in the symbol font.
  tProtocolRun symbol{std::string(SuitGlyphs[std::clamp(suit, 0, 3)]), true};
  symbol.Colour = SuitColour(std::clamp(suit, 0, 3));
  QTextCursor cursor = Memo->textCursor();
  cursor.insertText(QString::fromStdString(symbol.Text), FormatOf(symbol, text));
  Memo->setTextCursor(cursor);
  // Typing after the sign goes on in the text font instead of the symbol's larger, perhaps red
  // look.
  Memo->setCurrentCharFormat(FormatOf({}, text));
}

// Writes the edited text to path, as a new document or added to the RTF already there. Failures
// leave through RaiseMessage, which must not return, since old and spliced are used right after
// their checks. Modified is cleared only once the file is written, and the callers tell success by
// it.
void TNoteForm::WriteFile(const std::string& path, bool append) {
  std::error_code unknown;
  // Made absolute first, so that a bare file name also has a folder to check.
  const std::filesystem::path folder = std::filesystem::absolute(path, unknown).parent_path();
  if (const std::string_view refusal = FolderRefusal(FolderState(folder)); !refusal.empty())
    RaiseMessage({std::string(refusal), folder.string()});
  const tProtocolText text = EditorText(*Memo, EditorFont);
  std::string bytes;
  // The whole result is put together in memory before anything is written, so a file that cannot
  // be read or is not RTF stays as it was.
  if (append) {
    std::string failure;
    const std::optional<std::string> old = ReadFileBytes(path, &failure);
    if (!old) RaiseMessage({"Не удалось прочитать файл %|%", path, TranslateText(failure)});
    std::optional<std::string> spliced = SpliceProtocol(*old, text);
    if (!spliced) RaiseMessage({"Файл % не является файлом RTF", path});
    bytes = std::move(*spliced);
  } else {
    bytes = ProtocolDocument(text);
  }
  if (!WriteFileAtomic(path, bytes, true)) RaiseMessage({"Не удалось записать файл %", path});
  Modified = false;
}

void TNoteForm::SaveClick() {
  Memo->hide();
  try {
    WriteFile(OpenDialog.FileName, true);
  } catch (...) {
    // After a failed write Modified is still set and the editor comes back with its text; after a
    // success it stays hidden, because the dialog closes.
    Memo->setVisible(Modified);
    throw;
  }
  Memo->setVisible(Modified);
  done(mrOk);
}

void TNoteForm::AppendClick() {
  // Works on a copy, so cancelling the file choice leaves OpenDialog as it was.
  tFileChoice choice = OpenDialog;
  StartInFolder(choice, NoteFolder());
  if (!Person().ChooseFile(fcSave, choice)) return;
  // Must come before the question, because SaveClick writes to OpenDialog.FileName.
  OpenDialog.FileName = choice.FileName;
  if (std::filesystem::exists(choice.FileName)) {
    // Yes replaces the old file, No adds the protocol to it, and Cancel returns to the dialog. The
    // cancelled state is checked first, as a cancelled question must not be taken for a No.
    const bool yes = AskYesNoCancel({"Файл существует.|Стереть старый файл"});
    if (LastAnswerCancelled()) return;
    if (!yes) {
      SaveClick();
      return;
    }
  }
  WriteFile(choice.FileName, false);
  done(mrOk);
}

// Decides what closing does to unsaved text: a Yes saves and stays open if that fails, a No
// discards, and an end request goes to CloseAtEnd, which asks nothing.
void TNoteForm::reject() {
  // A signal that comes while the question is open cancels it: the text is kept all the same.
  if (Modified && !EndRequested() && AskYesNo({"Сохранить данные"}) && !EndRequested()) {
    try {
      // The same choice as the buttons offer: add to the known file when Save is enabled, else ask
      // for a name.
      if (Save->isEnabled())
        SaveClick();
      else
        AppendClick();
    } catch (...) {
      ShowCurrentException();
    }
    return;  // saved, the dialog closed; or not saved, and it stays
  }
  if (EndRequested()) return CloseAtEnd();
  Modified = false;
  done(mrCancel);
}

std::filesystem::path NoteFolder() {
  return XdgBaseFolder("XDG_DATA_HOME", ".local/share") / "zentavel" / "notes";
}

// Closes without questions. Unsaved text is first added to the known file, and if there is none or
// that fails, it goes to a new note in NoteFolder.
void TNoteForm::CloseAtEnd() {
  if (!Modified) return done(mrCancel);
  if (Save->isEnabled()) {
    try {
      WriteFile(OpenDialog.FileName, true);
    } catch (const tMessageError&) {  // nobody to tell now: kept below
    }
  }
  // Modified still set means that the text has not been stored yet.
  if (Modified && CreatePrivateFolders(NoteFolder()) == 0) {
    std::filesystem::path kept;
    int number = 0;
    std::error_code unknown;
    // Takes the first free number: with note-1 and note-2 present, note-3. symlink_status does not
    // follow links, so a link that leads nowhere also counts as a taken name.
    do kept = NoteFolder() / ("note-" + std::to_string(++number) + ".rtf");
    while (std::filesystem::exists(std::filesystem::symlink_status(kept, unknown)));
    try {
      WriteFile(kept.string(), false);
      OpenDialog.FileName = kept.string();
    } catch (const tMessageError&) {  // nowhere left to keep it
    }
  }
  // Cleared whatever came of the attempts, so that the closing is not held up.
  Modified = false;
  done(mrOk);
}

void TNoteForm::closeEvent(QCloseEvent* event) {
  // The window does not close by the event itself; reject ends the dialog through done, or leaves
  // it open when the text could not be saved.
  event->ignore();
  reject();
}
