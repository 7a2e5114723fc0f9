#include "ui/mNote.h"

#include <QCloseEvent>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "accounts/znLog.h"
#include "engine/mSystem.h"
#include "platform/pCodePage.h"
#include "platform/pFiles.h"
#include "ui/Mlangua.h"

namespace {

constexpr int TextSize = 24;  // half points
const std::string Separator(56, '=');
// The suit characters of the symbol font: spades, clubs, diamonds, hearts.
constexpr char SuitChars[] = {'\xAA', '\xA7', '\xA8', '\xA9'};
constexpr std::string_view ProtocolFonts =
    "{\\f0\\fswiss\\fcharset204 Arial;}{\\f1\\ftech\\fcharset2 Symbol;}";
constexpr std::string_view ProtocolColours =
    "\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue128;";

std::string EscapeHex(char byte) {
  static const char digits[] = "0123456789abcdef";
  const auto value = static_cast<unsigned char>(byte);
  return {digits[value >> 4], digits[value & 15]};
}

std::string Run(std::string_view text, std::string_view attributes, int font, int colour) {
  return MakeRun(text, attributes, font, TextSize, colour);
}

// "♠AKQ" as the symbol character in its colour and the ranks after it.
std::string Holding(std::string_view holding, int suit, const tProtocolTables& t) {
  const int colour = suit >= 2 ? t.Red : t.Black;
  std::string out = "{\\plain\\f" + std::to_string(t.SymbolFont) + "\\fs" + std::to_string(TextSize + 4) +
                    "\\cf" + std::to_string(colour) + "\\'" + EscapeHex(SuitChars[suit]) + "}";
  return out + Run(holding.empty() ? " —" : holding, "b", t.TextFont, t.Black);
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

std::string ProtocolBlock(const tDealProtocol& protocol, const std::vector<std::string>& remarks,
                          const tProtocolTables& t) {
  tRtfText out;
  out.Raw("{\\pard\\plain ");
  out.EmptyParagraph();
  out.Paragraph(Run(protocol.Algorithms, "b", t.TextFont, t.Black));
  out.EmptyParagraph();
  out.Paragraph(Run(protocol.Ident, "b\\ul", t.TextFont, t.Black));
  if (protocol.ShowHands && protocol.Hands.size() == 3) {
    out.Raw("\\par \\pard\\tx200\\tx2600\\tx5000\\tx10000 ");
    for (int suit = 0; suit < 4; ++suit) {
      std::string line;
      for (int seat = 0; seat < 3; ++seat) {
        std::string hand = protocol.Hands[seat];
        std::vector<std::string> holdings;
        for (int s = 0; s < 4; ++s) holdings.push_back(CutToken(hand, "|"));
        line += "\\tab " +
                Run(TermText(tmSeat, seat == 0   ? 3
                                     : seat == 1 ? 1
                                                 : 2) +
                        " ",
                    "b", t.TextFont, t.Navy) +
                Holding(holdings[suit], suit, t);
      }
      out.Line(line + "\\par ");
    }
    out.Raw("\\pard ");
  }
  for (const std::string& line : protocol.Lines) out.Paragraph(Run(line, "", t.TextFont, t.Black));
  out.Paragraph(Run(Separator, "", t.TextFont, t.Black));
  out.Paragraph(Run(">>", "", t.TextFont, t.Black));
  for (const std::string& remark : remarks) out.Paragraph(Run(remark, "", t.TextFont, t.Black));
  out.Line("\\par }");
  return out.Bytes;
}

std::string ProtocolDocument(const tDealProtocol& protocol, const std::vector<std::string>& remarks) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl" + std::string(ProtocolFonts) + "}\r\n{\\colortbl;" +
         std::string(ProtocolColours) + "}\r\n" + ProtocolBlock(protocol, remarks, {}) + "}\r\n";
}

std::optional<std::string> SpliceProtocol(std::string_view file, const tDealProtocol& protocol,
                                          const std::vector<std::string>& remarks) {
  const std::size_t start = file.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || file.substr(start, 5) != "{\\rtf") return std::nullopt;
  const std::size_t close = file.find_last_of('}');
  if (close == std::string_view::npos ||
      file.find_first_not_of(std::string_view(" \t\r\n\0", 5), close + 1) != std::string_view::npos ||
      GroupEnd(file, start) != close + 1)
    return std::nullopt;
  std::string text(file);
  tProtocolTables t{90, 91, 0, 0, 0};
  // Colours first, as they sit after the fonts: our entries go at the end of the file's colour table,
  // or into a table of our own after the font table.
  const std::string fonts = "{\\f90\\fswiss\\fcharset204 Arial;}{\\f91\\ftech\\fcharset2 Symbol;}";
  const std::size_t fontTable = text.find("{\\fonttbl");
  const std::size_t colourTable = text.find("{\\colortbl");
  if (colourTable != std::string::npos) {
    const std::size_t end = GroupEnd(text, colourTable);
    if (end == std::string::npos) return std::nullopt;
    const std::string_view entries(text.data() + colourTable, end - colourTable);
    const int count = static_cast<int>(std::count(entries.begin(), entries.end(), ';'));
    t.Black = count, t.Red = count + 1, t.Navy = count + 2;
    text.insert(end - 1, ProtocolColours);
  }
  std::size_t tablesEnd;
  if (fontTable != std::string::npos) {
    const std::size_t end = GroupEnd(text, fontTable);
    if (end == std::string::npos) return std::nullopt;
    text.insert(end - 1, fonts);
    tablesEnd = end + fonts.size();
  } else {
    std::size_t header = start + 5;
    while (header < text.size() && std::isalnum(static_cast<unsigned char>(text[header]))) ++header;
    const std::string table = "{\\fonttbl" + fonts + "}";
    text.insert(header, table);
    tablesEnd = header + table.size();
  }
  if (colourTable == std::string::npos) {
    text.insert(tablesEnd, "{\\colortbl;" + std::string(ProtocolColours) + "}");
    t.Black = 1, t.Red = 2, t.Navy = 3;
  }
  text.insert(text.find_last_of('}'), ProtocolBlock(protocol, remarks, t));
  return text;
}

TNoteForm::TNoteForm() {
  setObjectName("NoteForm");
  setWindowTitle(QString::fromUtf8("Запомнить..."));
  resize(529, 452);
  Memo = new QTextEdit(this);
  Memo->setObjectName("Memo");
  Memo->setFont(tZenFont{"Arial", 204, 12, 0, clBlack}.ToQFont());
  Memo->setGeometry(8, 8, 513, 400);
  Memo->setLineWrapMode(QTextEdit::NoWrap);  // both scroll bars, as the protocol has wide tables
  auto button = [this](const char* name, const QString& caption, QRect at) {
    auto* result = new QPushButton(caption, this);
    result->setObjectName(name);
    result->setGeometry(at);
    return result;
  };
  QPushButton** suits[] = {&C1, &C2, &C3, &C4};
  const char* glyphs[] = {"\u2660", "\u2663", "\u2666", "\u2665"};
  for (int suit = 0; suit < 4; ++suit) {
    *suits[suit] = button(("C" + std::to_string(suit + 1)).c_str(), QString::fromUtf8(glyphs[suit]),
                          {8 + suit * 26, 418, 24, 24});
    if (suit >= 2) (*suits[suit])->setStyleSheet("color: red");
    connect(*suits[suit], &QPushButton::clicked, this, [this, suit] { InsertSuitSymbol(suit); });
  }
  Cancel = button("Cancel", QString::fromUtf8("Отмена"), {226, 418, 80, 25});
  Save = button("Save", QString::fromUtf8("Добавить"), {312, 418, 80, 25});
  Append = button("Append", QString::fromUtf8("Сохранить в..."), {398, 418, 123, 25});
  connect(Cancel, &QPushButton::clicked, this, [this] {
    Modified = false;
    done(mrCancel);
  });
  connect(Save, &QPushButton::clicked, this, [this] { SaveClick(); });
  connect(Append, &QPushButton::clicked, this, [this] { AppendClick(); });
  OpenDialog.DefaultExt = "rtf";
  OpenDialog.Filter = "RTF files(*.rtf)|*.rtf|all files(*.*)|*.*";
}

void TNoteForm::FormActivate() {
  const bool exists = !OpenDialog.FileName.empty() && std::filesystem::exists(OpenDialog.FileName);
  setWindowTitle(QString::fromStdString(exists ? TranslateText("Добавить в файл: ") + OpenDialog.FileName
                                               : TranslateText("Протокол сдачи")));
  Save->setEnabled(exists);
  QStringList text{QString::fromStdString(Protocol.Algorithms), "", QString::fromStdString(Protocol.Ident)};
  if (Protocol.ShowHands)
    for (const std::string& hand : Protocol.Hands) text << QString::fromStdString(hand);
  for (const std::string& line : Protocol.Lines) text << QString::fromStdString(line);
  text << QString::fromStdString(Separator) << ">>";
  Memo->setPlainText(text.join('\n') + '\n');
  Memo->moveCursor(QTextCursor::End);
  Memo->setFocus();
  Modified = true;
}

std::vector<std::string> TNoteForm::Remarks() const {
  const QString text = Memo->toPlainText();
  const qsizetype mark = text.lastIndexOf(">>");
  std::vector<std::string> lines;
  if (mark < 0) return lines;
  for (const QString& line : text.mid(mark + 2).split('\n'))
    if (!line.trimmed().isEmpty()) lines.push_back(line.toStdString());
  return lines;
}

void TNoteForm::InsertSuitSymbol(int suit) {
  const char* glyphs[] = {"\u2660", "\u2663", "\u2666", "\u2665"};
  Memo->insertPlainText(QString::fromUtf8(glyphs[std::clamp(suit, 0, 3)]));
}

bool TNoteForm::WriteFile(const std::string& path, bool append) {
  std::string bytes;
  if (append) {
    std::string failure;
    const std::optional<std::string> old = ReadFileBytes(path, &failure);
    if (!old) RaiseMessage({"Не удалось прочитать файл %|%", path, failure});
    std::optional<std::string> spliced = SpliceProtocol(*old, Protocol, Remarks());
    if (!spliced) RaiseMessage({"Файл % не является файлом RTF", path});
    bytes = std::move(*spliced);
  } else {
    bytes = ProtocolDocument(Protocol, Remarks());
  }
  if (!WriteFileAtomic(path, bytes)) RaiseMessage({"Не удалось записать файл %", path});
  Modified = false;
  return true;
}

void TNoteForm::SaveClick() {
  WriteFile(OpenDialog.FileName, true);
  done(mrOk);
}

void TNoteForm::AppendClick() {
  tFileChoice choice = OpenDialog;
  if (!Person().ChooseFile(fcSave, choice)) return;
  OpenDialog.FileName = choice.FileName;
  if (std::filesystem::exists(choice.FileName)) {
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

void TNoteForm::reject() {
  if (Modified && AskYesNo({"Сохранить данные"})) {
    try {
      if (Save->isEnabled())
        SaveClick();
      else
        AppendClick();
    } catch (...) {
      ShowCurrentException();
    }
    if (Modified) return;  // not saved: the dialog stays
  }
  Modified = false;
  done(mrCancel);
}

void TNoteForm::closeEvent(QCloseEvent* event) {
  event->ignore();
  reject();
}
