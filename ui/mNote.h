#pragma once
// The notes dialog: a protocol of the current deal in rich text, the person's remarks below it,
// appended to an RTF file or saved as a new one. Appending splices our block before the file's
// closing brace and keeps every byte of the file; the clipboard is never used.
#include <QPushButton>
#include <QTextEdit>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/znUtils.h"

// The font and colour numbers a protocol block uses in the document it goes into.
struct tProtocolTables {
  int TextFont = 0, SymbolFont = 1;
  int Black = 1, Red = 2, Navy = 3;
};

// What the protocol shows, taken from the desk by the caller.
struct tDealProtocol {
  std::string Algorithms;  // "Алгоритмы: " and the players' kinds
  std::string Ident;       // the identification line
  bool ShowHands = true;
  std::vector<std::string> Hands;  // "W", "E", "S": each four suit holdings, spades to hearts
  std::vector<std::string> Lines;  // further lines of the protocol (auction, tricks, result)
};

// The paragraphs of the protocol and the remarks as RTF, with the tables' numbers.
std::string ProtocolBlock(const tDealProtocol& protocol, const std::vector<std::string>& remarks,
                          const tProtocolTables& tables);
// A document of its own holding the block.
std::string ProtocolDocument(const tDealProtocol& protocol, const std::vector<std::string>& remarks);
// The file with the block spliced in before its closing brace; our fonts and colours are added to its
// tables, every byte of the file is kept. Nothing when the bytes are no RTF document.
std::optional<std::string> SpliceProtocol(std::string_view file, const tDealProtocol& protocol,
                                          const std::vector<std::string>& remarks);

class TNoteForm : public tZenForm {
  Q_OBJECT
 public:
  TNoteForm();

  QTextEdit* Memo;
  QPushButton *C1, *C2, *C3, *C4, *Cancel, *Save, *Append;
  tFileChoice OpenDialog;
  tDealProtocol Protocol;
  bool Modified = false;

  void FormActivate();
  void SaveClick();
  void AppendClick();
  void InsertSuitSymbol(int suit);
  // The person's lines below ">>".
  std::vector<std::string> Remarks() const;
  // Closing asks to save while the protocol is not saved; the dialog stays open when saving fails.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool WriteFile(const std::string& path, bool append);
};
