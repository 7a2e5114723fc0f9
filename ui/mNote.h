#pragma once
// The notes dialog: a protocol of the current deal written as rich text into an editor, the person's
// remarks below it, the editor's whole text appended to an RTF file or saved as a new one. Appending
// splices our block before the file's closing brace and keeps every byte of the file; the clipboard
// is never used.
#include <QPushButton>
#include <QTextEdit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/znUtils.h"

class tCardDesk;
class tConventionTexts;

enum tProtocolColour : std::uint8_t { pcBlack, pcRed, pcNavy };

// A stretch of text in one look. A tab is "\t"; a suit symbol is its character (♠ ♣ ♦ ♥) in the
// symbol font, two points larger than the text, in no style.
struct tProtocolRun {
  std::string Text;
  bool Symbol = false;
  bool Bold = false, Underline = false, Strike = false;
  tProtocolColour Colour = pcBlack;
  bool SameLook(const tProtocolRun& other) const {
    return Symbol == other.Symbol && Bold == other.Bold && Underline == other.Underline &&
           Strike == other.Strike && Colour == other.Colour;
  }
  bool operator==(const tProtocolRun&) const = default;
};

struct tProtocolLine {
  std::vector<int> TabStops;  // points; empty keeps those of the line before
  std::vector<tProtocolRun> Runs;
  bool operator==(const tProtocolLine&) const = default;
};

// The editor's text: its font and its lines, the last of them the one the caret ends on.
struct tProtocolText {
  std::string FontName = "Arial";
  int FontSize = 12;  // points
  std::vector<tProtocolLine> Lines;
  bool operator==(const tProtocolText&) const = default;
};

// The protocol of the desk's deal as the dialog writes it when it opens, in the font given; without
// the hand diagram when the hands are hidden. It ends on an empty line below ">>".
tProtocolText WriteDealProtocol(const tCardDesk& desk, tConventionTexts& conventions, bool hideHands,
                                const tZenFont& font);

// The font and colour numbers the text takes in the document it goes into.
struct tProtocolTables {
  int TextFont = 0, SymbolFont = 1;
  int Black = 1, Red = 2, Navy = 3;
};

// The lines as RTF, a group of its own, with the tables' numbers.
std::string ProtocolBlock(const tProtocolText& text, const tProtocolTables& tables);
// A document of its own holding the block.
std::string ProtocolDocument(const tProtocolText& text);
// The file with the block spliced in before its closing brace; our fonts and colours are added to its
// tables, every byte of the file is kept. Nothing when the bytes are no RTF document.
std::optional<std::string> SpliceProtocol(std::string_view file, const tProtocolText& text);

// The face the editor shows the suit symbols in: the file keeps "Symbol", but the face that stands
// for "Symbol" may lack ♠ ♣ ♦ ♥. The text's face when it has all four, else the first that has.
QString SuitGlyphFamily(std::string_view textFamily);

// The text into the editor, and the editor's text back in its font, as the person has changed it.
void FillEditor(QTextEdit& editor, const tProtocolText& text);
tProtocolText EditorText(const QTextEdit& editor, const tZenFont& font);

// Where the notes dialog keeps a text that a signal left unsaved: $XDG_DATA_HOME/zentavel/notes
// (default ~/.local/share/...), the person's alone.
std::filesystem::path NoteFolder();

class TNoteForm : public tZenForm {
  Q_OBJECT
 public:
  TNoteForm();
  ~TNoteForm() override;

  QTextEdit* Memo;
  QPushButton *C1, *C2, *C3, *C4, *Cancel, *Save, *Append;
  tFileChoice OpenDialog;
  const tCardDesk* Desk = nullptr;  // set by the caller, not owned
  bool Modified = false;            // protocol or notes not saved
  bool HideHands = false;           // the hand diagram is left out
  tZenFont EditorFont;              // Font4
  // The texts of the conventions the protocol lists; the dialog's plain texts unless set.
  tConventionTexts* Conventions;

  void FormActivate();
  void WriteDealProtocol();
  void SaveClick();
  void AppendClick();
  void InsertSuitSymbol(int suit);
  // The editor takes Font4.
  void SetFontString(const std::string& text) override;
  // Closing asks to save while the protocol is not saved; the dialog stays open when saving fails.
  void reject() override;
  // At a signal the unsaved text goes, unasked, where "Добавить" puts it; without such a file, or
  // when that fails, into a new file of NoteFolder(), which becomes the dialog's file.
  void CloseAtEnd() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // A note is the person's own, whatever the umask and whatever file it replaces: the owner's alone,
  // and never in a folder that another user owns or may write in (raised as a message).
  void WriteFile(const std::string& path, bool append);
  std::unique_ptr<tConventionTexts> PlainConventions;
};
