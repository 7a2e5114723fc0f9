#pragma once
// The RTF game log: a Rich Text file, one per account or tournament, to which every settled deal is
// appended in a readable form, after the rules and the players when a game starts, and the totals
// at its end. Every text byte is written as the escape of its Windows-1251 code, so the file holds
// no raw Cyrillic. Every write ends in a fixed mark, by which the program knows its own logs: a file
// whose end was changed is never written to. Between writes the file is read-only.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mDesk.h"

// Which deals go to the log: none, those the person asks for, all.
enum iGameHistory : std::uint8_t { ghNone, ghDeal, ghAll };

// The last bytes of every log.
inline constexpr std::string_view LogMark = "}Zentavl Log File";

// Fonts of the log's font table, sizes in half points and colours of its colour table.
enum tRtfFont : std::uint8_t { rfSansSerif, rfSymbol, rfArialCyr, rfArial };
enum tRtfColour : std::uint8_t { rcBlack, rcRed, rcNavy };

// The seat columns of the log and the deal protocol, left to right: W, E, S.
inline constexpr std::array<int, 3> SeatColumns = {piWest, piEast, piSouth};
// The column of a player by number, as log entries name players; -1 for another.
int PlayerColumn(const tCardDesk& desk, int number);
bool InTournament(const tCardDesk& desk);

// The text (UTF-8) with each byte of its Windows-1251 form as \'hh: "А" becomes \'c0.
std::string RtfEscape(std::string_view text);
// "\plain\f<font>\fs<size>\cf<colour>", then "\<attributes>" when given ("b", "b\i", "ul" …), a blank
// and the escaped text.
std::string MakeRun(std::string_view text, std::string_view attributes, int font, int size, int colour);
// The same with bytes already in the code page, as the Symbol font's characters are.
std::string MakeByteRun(std::string_view bytes, std::string_view attributes, int font, int size, int colour);

// The RTF bytes of a log block, built in memory so that the file takes the whole block or nothing.
class tRtfText {
 public:
  std::string Bytes;

  void Raw(std::string_view text) { Bytes += text; }
  void Line(std::string_view text);       // text, CR LF
  void Paragraph(std::string_view text);  // "\par ", text, CR LF
  void EmptyParagraph();
  // A bold label and its value after tab stops; the three-part form adds an italic third.
  void LabelValue(std::string_view label, std::string_view value);
  void LabelValue(std::string_view label, std::string_view value, std::string_view third);
};

// The cards of one suit from ace down to seven ("—" when void) after the suit's symbol, with a
// leading tab when the suit stands alone.
void WriteSuitRow(tRtfText& out, tCardSet cards, int suit, bool leadingTab);
// A section title with the seat columns W, E, S; "*" marks the seat of the first hand.
void WriteSectionHeading(tRtfText& out, const tCardDesk& desk, std::string_view title);

// The rule lines of the conventions by page, as the log's header and the deal protocol show them,
// and in which games each is shown.
enum tShown : std::uint8_t { shAlways, shNotGusarik, shOnlyGusarik, shOnlyRostov };
struct tRuleLine {
  std::string_view Group;  // the caption's component
  tShown Shown = shAlways;
  std::string_view Choice = {};  // the component of the chosen text, when not the group itself
};
struct tRulePage {
  std::string_view Page;
  std::span<const tRuleLine> Lines;
};
inline constexpr tRuleLine WhistRules[] = {
    {"rGentlmanWhist", shNotGusarik},
    {"rResponsibleWhist"},
    {"rStalingrad"},
    {"rWhistPassHalfAllowed", shNotGusarik},
    {"rCheckedOnly10"},
    {"rCollectiveResponce", shNotGusarik},
    {"rAbandon3Allowed"},
};
inline constexpr tRuleLine RaspasRules[] = {
    {"rProgression"},       {"rRaspasSliding"},
    {"rRaspasExit"},        {"rFaceUpWidow", shNotGusarik},
    {"rRemiseExitAllowed"}, {"gPenalty", shAlways, "cPenalty"},
};
inline constexpr tRuleLine OtherRules[] = {
    {"rGoraDivider", shOnlyGusarik},
    {"rFirstTurnDown", shNotGusarik},
    {"rConsolation", shOnlyRostov},
    {"rMisereStop"},
    {"rWidowTrickPrice"},
};
inline constexpr tRulePage RulePages[] = {
    {"WhistSheet", WhistRules}, {"RaspasSheet", RaspasRules}, {"OtherSheet", OtherRules}};

bool IsShown(const tCardDesk& desk, tShown shown);
// The components of the widow-trick boxes ticked, in the order the texts list them.
std::vector<std::string_view> TickedWidowTricks(const tCardDesk& desk);

// The texts of the conventions dialog that the log's header shows. The user interface answers with
// its dialog; tPlainConventionTexts with the table of texts that the dialog is built from.
class tConventionTexts {
 public:
  virtual ~tConventionTexts() = default;
  // Fills the dialog's controls from the desk's settings.
  virtual void LoadFromDesk(const tCardDesk& desk) = 0;
  // The caption of a label, rule group, page or check box, by component name ("rStalingrad").
  virtual std::string Caption(std::string_view component) const = 0;
  // The text of an edit, or the chosen item of a rule group or combo box.
  virtual std::string ChosenText(std::string_view component) const = 0;
};

class tPlainConventionTexts : public tConventionTexts {
 public:
  void LoadFromDesk(const tCardDesk& desk) override { Desk = &desk; }
  std::string Caption(std::string_view component) const override;
  std::string ChosenText(std::string_view component) const override;

 private:
  const tCardDesk* Desk = nullptr;
};

// The rules and players block that opens a game in the log.
void WriteLogHeader(tRtfText& out, const tCardDesk& desk, tConventionTexts& conventions);

// What the log asks the person. The user interface shows its dialogs; tests answer by script.
// Messages and yes-no questions go through the message boxes of the user-interface hooks.
class tLogDialogs {
 public:
  virtual ~tLogDialogs() = default;
  // The open or the save dialog titled "Выберите файл для протокола", with the name preset; empty
  // when cancelled.
  virtual std::string ChooseLogFile(bool forSaving, const std::string& preset) = 0;
  // The query about a log file that holds data: 0 append, 1 start the file anew, 2 choose another
  // file, 3 write no log.
  virtual int AskExistingLog() = 0;
  // True once the program is ending: a question it closed has no answer, and the log, its file and
  // its setting stay as they were.
  virtual bool Ending() const { return false; }
};

// Where the account keeps its log: `CurrentLogFile`, and the log folder, in which a log named
// without a folder lives. The accounts provide them.
class tLogAccount {
 public:
  virtual ~tLogAccount() = default;
  virtual std::string CurrentLogFile() const = 0;
  virtual void SetCurrentLogFile(const std::string& path) = 0;
  virtual std::filesystem::path LogFolder() const = 0;
};

class tPlainLogAccount : public tLogAccount {
 public:
  std::string File;
  std::filesystem::path Folder;

  std::string CurrentLogFile() const override { return File; }
  void SetCurrentLogFile(const std::string& path) override { File = path; }
  std::filesystem::path LogFolder() const override { return Folder; }
};

// The settings of the UI desk that a log write reads and sets.
struct tLogState {
  iGameHistory GameHistory = ghAll;
  bool ConvSaved = false;  // the conventions header is in the log for this game
  bool DealSaved = false;  // the current deal is in the log
};

class tGameLog {
 public:
  tGameLog(tLogAccount& account, tLogDialogs& dialogs, tConventionTexts& conventions)
      : Account(account), Dialogs(dialogs), Conventions(conventions) {}

  // Chooses and checks the file, asking about one that holds data when ask is set; on success the
  // account's `CurrentLogFile` names it. A question left without an answer (the program ending)
  // gives false and changes nothing.
  bool OpenLogFile(bool ask);
  // Appends the deal just settled, or the totals of the game, with the header before it when asked
  // or when the file is new. False when the person chose no file or no log. A write or a block that
  // failed is shown and leaves the file as it was; the answer is then true all the same.
  bool WriteLogEntry(const tCardDesk& desk, bool withHeader, bool totals);
  // The entry with the header when it is not in the log yet. Choosing no log stops it for the game;
  // after a failed write the log goes on, and the flags tell that neither header nor deal is in it.
  // A question left without an answer leaves the state as it was.
  bool WriteDealLog(const tCardDesk& desk, bool totals, tLogState& state);

 private:
  enum tEntryWrite : std::uint8_t { ewWritten, ewFailed, ewRefused, ewUnanswered };
  tEntryWrite WriteEntry(const tCardDesk& desk, bool withHeader, bool totals);

  tLogAccount& Account;
  tLogDialogs& Dialogs;
  tConventionTexts& Conventions;
};
