#include "ui/mNote.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGlyphRun>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "../accounts/account_fixture.h"
#include "accounts/znLog.h"
#include "platform/pFiles.h"
#include "qt_app.h"
#include "scripted_person.h"
#include "support/golden.h"
#include "support/refused_folders.h"
#include "support/umask.h"
#include "support/unrtf.h"
#include "test_font.h"
#include "ui_fixtures.h"

namespace {

namespace fs = std::filesystem;

// A short protocol of one line of each look.
tProtocolText Lines() {
  tProtocolText text;
  text.FontName = "Arial";
  text.FontSize = 8;
  text.Lines = {{{10, 130}, {{"Сдача 7", false, true, true}}},
                {{}, {{"\t"}, {"\u2666", true, false, false, false, pcRed}, {"A K", false, true}}},
                {{}, {{"хорошая сдача"}}}};
  return text;
}

TEST(ProtocolSplice, OurBlockGoesBeforeTheClosingBraceAndEveryForeignByteStays) {
  const std::string foreign =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}{\\colortbl;\\red1\\green2\\blue3;}\\pard Hello {\\b "
      "world}\\par\r\n}\r\n";
  const std::optional<std::string> spliced = SpliceProtocol(foreign, Lines());
  ASSERT_TRUE(spliced);
  EXPECT_TRUE(KeepsInOrder(*spliced, foreign));
  // Each insertion is ours whole: taking them out again gives the file back byte for byte.
  std::string back = *spliced;
  for (const char* ours : {"{\\f90\\fswiss\\fcharset204 Arial;}{\\f91\\ftech\\fcharset2 Symbol;}",
                           "\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue128;"}) {
    const std::size_t at = back.find(ours);
    ASSERT_NE(at, std::string::npos) << ours;
    back.erase(at, std::strlen(ours));
  }
  const std::string block = ProtocolBlock(Lines(), {90, 91, 2, 3, 4});
  const std::size_t at = back.find(block);
  ASSERT_NE(at, std::string::npos);
  EXPECT_GT(at, back.find("world}\\par"));  // after the foreign text, before the file's closing brace
  back.erase(at, block.size());
  EXPECT_EQ(back, foreign);
  // Diamonds are red: colour 3, after the file's own two.
  EXPECT_NE(block.find("\\plain\\f91\\fs20\\cf3 \\'a8"), std::string::npos);
}

// Our fonts go into the file's font table and our colours into its colour table, in either order.
TEST(ProtocolSplice, EachTableTakesItsOwnEntriesWhereverItStands) {
  constexpr std::string_view fonts = "{\\f90\\fswiss\\fcharset204 Arial;}{\\f91\\ftech\\fcharset2 Symbol;}";
  constexpr std::string_view colours =
      "\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue128;";
  for (const char* foreign : {
           "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}{\\colortbl;\\red1\\green2\\blue3;}\\pard Hi\\par\r\n}\r\n",
           "{\\rtf1\\ansi{\\colortbl;\\red1\\green2\\blue3;}{\\fonttbl{\\f0 Times;}}\\pard Hi\\par\r\n}\r\n",
       }) {
    SCOPED_TRACE(foreign);
    const std::optional<std::string> spliced = SpliceProtocol(foreign, Lines());
    ASSERT_TRUE(spliced);
    const std::size_t fontTable = spliced->find("{\\fonttbl"), colourTable = spliced->find("{\\colortbl");
    EXPECT_EQ(spliced->find(fonts), spliced->find("}}", fontTable) + 1 - fonts.size());
    EXPECT_EQ(spliced->find(colours), spliced->find('}', colourTable) - colours.size());
  }
}

TEST(ProtocolSplice, OurFontsTakeNumbersTheFileDoesNotUse) {
  const std::optional<std::string> spliced =
      SpliceProtocol("{\\rtf1{\\fonttbl{\\f0 Times;}{\\f95 Courier;}}\\f95 x}", Lines());
  ASSERT_TRUE(spliced);
  EXPECT_NE(spliced->find("{\\f95 Courier;}{\\f96\\fswiss\\fcharset204 Arial;}{\\f97\\ftech"),
            std::string::npos);
  EXPECT_NE(spliced->find("\\plain\\f96\\fs16"), std::string::npos);
}

TEST(ProtocolSplice, AFileThatIsNoRtfIsRefused) {
  for (const char* text : {"", "plain text", "{\\rtf1 unclosed", "{\\rtf1 x}} tail", "{\\rtf1 x} more"})
    EXPECT_FALSE(SpliceProtocol(text, Lines())) << text;
  const std::string minimal = "{\\rtf1 x}";
  const std::optional<std::string> spliced = SpliceProtocol(minimal, Lines());
  ASSERT_TRUE(spliced);
  EXPECT_TRUE(KeepsInOrder(*spliced, minimal));
  EXPECT_EQ(spliced->substr(0, 15), "{\\rtf1{\\fonttbl");
}

TEST(ProtocolRtf, EachLookAndTabStopIsWrittenAsTheDocumentHoldsIt) {
  EXPECT_EQ(
      ProtocolDocument(Lines()),
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}{\\f1\\ftech\\fcharset2 Symbol;}}\r\n"
      "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
      "{\\pard\\plain\r\n"
      "\\pard\\tx200\\tx2600\\plain\\f0\\fs16\\cf1\\b\\ul \\'d1\\'e4\\'e0\\'f7\\'e0\\'20\\'37\\par\r\n"
      "\\plain\\f0\\fs16\\cf1 \\tab \\plain\\f1\\fs20\\cf2 \\'a8\\plain\\f0\\fs16\\cf1\\b "
      "\\'41\\'20\\'4b\\par\r\n"
      "\\plain\\f0\\fs16\\cf1 \\'f5\\'ee\\'f0\\'ee\\'f8\\'e0\\'ff\\'20\\'f1\\'e4\\'e0\\'f7\\'e0}\r\n"
      "}\r\n");
}

class Notes : public AccountStore {
 protected:
  void SetUp() override {
    EnsureApplication();
    AccountStore::SetUp();
    FontSetting(ftPrinting) = "Arial,204,8,0,-2147483640";
  }
  tScriptedPerson Person;
  tPersonInstaller Installed{Person};
  QTemporaryDir Folder;
};

// The dialog as the game's popup opens it on the desk.
void OpenOn(TNoteForm& form, const tCardDesk& desk, bool hideHands) {
  form.Desk = &desk;
  form.HideHands = hideHands;
  form.FormActivate();
}

TEST_F(Notes, TheEditorKeepsEveryLookOfTheProtocolAndTheSuitsInserted) {
  TNoteForm form;
  EXPECT_EQ(form.EditorFont, (tZenFont{"Arial", 204, 8, 0, clWindowText}));  // Font4
  EXPECT_EQ(form.Memo->font().family().toStdString(), "Arial");
  FillEditor(*form.Memo, Lines());
  EXPECT_EQ(EditorText(*form.Memo, form.EditorFont), Lines());

  // A suit inserted at the caret is the symbol in its colour; typing after it goes on plainly.
  form.Memo->moveCursor(QTextCursor::End);
  form.C4->click();
  form.Memo->insertPlainText("K");
  const tProtocolText text = EditorText(*form.Memo, form.EditorFont);
  const tProtocolLine& last = text.Lines.back();
  ASSERT_EQ(last.Runs.size(), 3u);
  EXPECT_EQ(last.Runs[1], (tProtocolRun{"\u2665", true, false, false, false, pcRed}));
  EXPECT_EQ(last.Runs[2], (tProtocolRun{"K"}));
}

// The faces that stand for "Symbol" on a desktop have a symbol character map and no ♠ ♣ ♦ ♥, and no
// other face stands in for a symbol face: in it the signs are not drawn at all. Two faces of ours
// lack them too, one of them taking the name "Symbol".
TEST_F(Notes, TheSuitSignsAreDrawnInAFaceThatHasThem) {
  static const int symbolFace = QFontDatabase::addApplicationFontFromData(test_font::Font("Symbol", true));
  static const int bareFace =
      QFontDatabase::addApplicationFontFromData(test_font::Font("ZenBareFace", false));
  ASSERT_GE(symbolFace, 0);
  ASSERT_GE(bareFace, 0);
  ASSERT_EQ(QFontInfo(QFont("Symbol")).family(), "Symbol");
  for (const char* lacking : {"Symbol", "ZenBareFace"}) EXPECT_NE(SuitGlyphFamily(lacking), lacking);

  for (const char* textFace : {"Arial", "ZenBareFace"}) {
    SCOPED_TRACE(textFace);
    TNoteForm form;
    form.show();
    tProtocolText text;
    text.FontName = textFace;
    text.Lines.push_back({{10}, {{"\t"}}});
    for (int suit = 0; suit < 4; ++suit) {
      const char* glyphs[] = {"\u2660", "\u2663", "\u2666", "\u2665"};
      text.Lines.back().Runs.push_back(
          {glyphs[suit], true, false, false, false, suit >= 2 ? pcRed : pcBlack});
      text.Lines.back().Runs.push_back({" A "});
    }
    FillEditor(*form.Memo, text);
    QApplication::processEvents();
    const QImage drawn = form.Memo->viewport()->grab().toImage();
    // The file keeps the symbol font; the editor shows each sign in a face that has it, in ink.
    EXPECT_EQ(EditorText(*form.Memo, {textFace, 204, 12, 0, clBlack}).Lines, text.Lines);
    int signs = 0;
    for (QTextBlock block = form.Memo->document()->begin(); block.isValid(); block = block.next())
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.text() == " A " || fragment.text() == "\t") continue;
        ++signs;
        const QChar sign = fragment.text().at(0);
        for (const QGlyphRun& run : block.layout()->glyphRuns(fragment.position() - block.position(), 1)) {
          EXPECT_TRUE(run.rawFont().supportsCharacter(sign)) << run.rawFont().familyName().toStdString();
          for (quint32 glyph : run.glyphIndexes()) EXPECT_NE(glyph, 0u);
        }
        QTextCursor at(block);
        at.setPosition(fragment.position());
        const QRect before = form.Memo->cursorRect(at);
        at.setPosition(fragment.position() + 1);
        const QRect area(before.left(), before.top(), form.Memo->cursorRect(at).left() - before.left(),
                         before.height());
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
          for (int x = area.left(); x <= area.right(); ++x)
            if (drawn.rect().contains(x, y) && qGray(drawn.pixel(x, y)) < 160) ++ink;
        EXPECT_GT(ink, 4) << "sign " << signs << " at " << area.x() << "," << area.y();
      }
    EXPECT_EQ(signs, 4);
  }
}

TEST_F(Notes, SavingAsOntoAnExistingFileAndAnsweringNoAppends) {
  const std::string file = Folder.filePath("notes.rtf").toStdString();
  const std::string foreign = "{\\rtf1\\ansi Старое\\par}";
  ASSERT_TRUE(WriteFileAtomic(file, foreign));
  tUiDesk desk;
  DealSixSpades(desk, piEast);
  TNoteForm form;
  OpenOn(form, desk, false);
  EXPECT_FALSE(form.Save->isEnabled());  // no note file yet
  form.Memo->moveCursor(QTextCursor::End);
  form.Memo->insertPlainText("мой ход был плох");
  Person.Files.push_back(file);
  UiHooks().MessageBox = [](const std::string&, int) { return idNo; };
  form.Append->click();
  EXPECT_FALSE(form.Modified);
  EXPECT_EQ(form.result(), mrOk);
  const std::string bytes = ReadFileBytes(file).value_or("");
  EXPECT_TRUE(KeepsInOrder(bytes, foreign));
  EXPECT_NE(bytes.find(RtfEscape("мой ход был плох")), std::string::npos);
  EXPECT_NE(bytes.find(RtfEscape("Алгоритмы: ")), std::string::npos);
}

TEST_F(Notes, WithNoNoteFileClosingWithYesGoesThroughTheSaveAsDialog) {
  tUiDesk desk;
  DealSixSpades(desk, piEast);
  TNoteForm form;
  OpenOn(form, desk, false);
  ASSERT_FALSE(form.Save->isEnabled());
  const std::string file = Folder.filePath("new.rtf").toStdString();
  Person.Files.push_back(file);
  UiHooks().MessageBox = [this](const std::string& text, int) {
    Shown.push_back(text);
    return idYes;
  };
  form.reject();
  EXPECT_EQ(Shown, std::vector<std::string>{"Сохранить данные ?"});
  EXPECT_FALSE(form.Modified);
  EXPECT_EQ(form.result(), mrOk);
  EXPECT_EQ(form.OpenDialog.FileName, file);  // the caller keeps it as "Note File"
  EXPECT_EQ(ReadFileBytes(file).value_or("").substr(0, 6), "{\\rtf1");
}

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// "Сохранить в..." with no note named starts in the program's notes folder, where a note kept at a
// signal goes, made the owner's alone; a note named by its full path starts at its own folder.
TEST_F(Notes, SavingAsStartsInTheNotesFolderWhenNoNoteIsNamed) {
  const QByteArray before = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", Folder.path().toLocal8Bit());
  const tUmask open(0);
  tUiDesk desk;
  DealSixSpades(desk, piEast);
  const std::string named = Folder.filePath("mine.rtf").toStdString();
  for (const std::string& noteFile : {std::string(), named}) {
    SCOPED_TRACE(noteFile);
    TNoteForm form;
    form.OpenDialog.FileName = noteFile;
    OpenOn(form, desk, false);
    Person.Choices.clear();
    form.AppendClick();  // cancelled: nothing is saved
    ASSERT_EQ(Person.Choices.size(), 1u);
    EXPECT_EQ(Person.Choices[0].InitialDir, noteFile.empty() ? NoteFolder().string() : std::string());
    EXPECT_EQ(Person.Choices[0].FileName, noteFile);
  }
  EXPECT_EQ(ModeOf(NoteFolder().string()), 0700u);
  if (before.isNull())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", before);
}

// A note is the person's own whatever the umask and whatever file it goes to: saved as a new file
// ("Сохранить в..."), over an old one ("Сохранить в...", Yes) or appended to one readable by all
// ("Добавить", and "Сохранить в..." answered No).
TEST_F(Notes, EveryButtonSavesTheNoteTheOwnersAloneUnderAnUmaskThatNarrowsNothing) {
  const tUmask open(0);
  struct {
    const char* name;
    mode_t before;  // 0: no file yet
    bool add;       // "Добавить"; else "Сохранить в..."
    int answer;     // to "Файл существует.|Стереть старый файл"
  } cases[] = {
      {"Сохранить в..., a new file", 0, false, idYes},
      {"Сохранить в..., over a file readable by all", 0644, false, idYes},
      {"Сохранить в..., appended to a file writable by all", 0666, false, idNo},
      {"Добавить, to a file readable by all", 0644, true, idYes},
  };
  tUiDesk desk;
  DealSixSpades(desk, piEast);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Folder.filePath("note.rtf").toStdString();
    fs::remove(file);
    if (c.before) {
      std::ofstream(file, std::ios::binary) << "{\\rtf1\\ansi old\\par}";
      ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
    }
    TNoteForm form;
    if (c.add) form.OpenDialog.FileName = file;
    OpenOn(form, desk, false);
    ASSERT_EQ(form.Save->isEnabled(), c.add);
    Person.Files = {file};
    UiHooks().MessageBox = [&c](const std::string&, int) { return c.answer; };
    (c.add ? form.Save : form.Append)->click();
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_NE(ReadFileBytes(file).value_or("").find(RtfEscape("Алгоритмы: ")), std::string::npos);
    EXPECT_EQ(ModeOf(file), 0600u);
  }
}

// A note is never put in a folder that others may write in, or that another user owns: they could
// move it away or read it. Each button tells why and keeps the dialog open with the note unsaved.
TEST_F(Notes, AFolderOpenToOthersOrAnotherUsersIsRefusedByEveryButton) {
  const tUmask open(0);
  tUiDesk desk;
  DealSixSpades(desk, piEast);
  const fs::path folder = Folder.filePath("shared").toStdString();
  const std::string old = "{\\rtf1\\ansi old\\par}";
  for (const tRefusedFolder& c : RefusedFolders()) {
    if (!CanMake(c)) continue;
    for (bool add : {true, false}) {
      SCOPED_TRACE(std::string(c.Name) + (add ? ", Добавить" : ", Сохранить в..."));
      fs::remove_all(folder);
      fs::create_directory(folder);
      const std::string file = (folder / "note.rtf").string();
      std::ofstream(file, std::ios::binary) << old;
      ASSERT_TRUE(MakeRefused(folder, c));
      TNoteForm form;
      form.OpenDialog.FileName = file;
      OpenOn(form, desk, false);
      Person.Files = {file};
      Shown.clear();
      UiHooks().MessageBox = [this](const std::string& text, int) {
        Shown.push_back(text);
        return idYes;  // "Стереть старый файл": yes
      };
      (add ? form.Save : form.Append)->click();
      ASSERT_FALSE(Shown.empty());
      EXPECT_EQ(Shown.back(), "Папка " + folder.string() + c.Refusal);
      EXPECT_TRUE(form.Modified);
      EXPECT_EQ(form.result(), mrNone);
      EXPECT_EQ(ReadFileBytes(file), old);
      EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
    }
  }
}

TEST_F(Notes, ANoteFileThatIsNoRtfIsToldAndTheDialogStaysOpen) {
  const std::string file = Folder.filePath("notes.txt").toStdString();
  ASSERT_TRUE(WriteFileAtomic(file, "just text"));
  tUiDesk desk;
  DealSixSpades(desk, piEast);
  TNoteForm form;
  form.OpenDialog.FileName = file;
  OpenOn(form, desk, false);
  ASSERT_TRUE(form.Save->isEnabled());
  EXPECT_EQ(form.windowTitle().toStdString(), "Добавить в файл: " + file);
  UiHooks().MessageBox = [this](const std::string& text, int) {
    Shown.push_back(text);
    return idYes;
  };
  form.reject();  // closing asks to save; the save fails
  EXPECT_TRUE(form.Modified);
  EXPECT_FALSE(form.Memo->isHidden());
  EXPECT_EQ(form.result(), mrNone);
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[1], "Файл " + file + " не является файлом RTF");
  EXPECT_EQ(ReadFileBytes(file).value_or(""), "just text");
}

// The golden protocols come from tests/ui/protocol_reference.py, which writes them from the
// description of the protocol, apart from the writer.
std::string Golden(const char* name) {
  return GoldenBytes(__FILE__, name);
}

// The lines' texts, runs joined.
std::vector<std::string> PlainLines(const tProtocolText& text) {
  std::vector<std::string> lines;
  for (const tProtocolLine& line : text.Lines) {
    lines.emplace_back();
    for (const tProtocolRun& run : line.Runs) lines.back() += run.Text;
  }
  return lines;
}

TEST_F(Notes, TheTwoPlayerGameLeavesOutEAndTheRulesItHasNot) {
  tUiDesk desk;
  desk.SetGusarik(true);
  desk.NewGame();
  tPlainConventionTexts conventions;
  const std::vector<std::string> lines =
      PlainLines(WriteDealProtocol(desk, conventions, true, {"Arial", 204, 8}));
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_EQ(lines[1], "Алгоритмы: Player, Player");
  EXPECT_TRUE(has("Разновидность преферанса: Сочи ,гусарик"));
  EXPECT_TRUE(has("  - Гора:Делится на 2"));
  for (const char* absent : {"  - Вист:Жлобский ", "  - Пол виста после паса:не допускается",
                             "  - Ответственность за недобор:Последний вистующий",
                             "  - Прикуп на распасах:не открывается", "  - Первый ход вистующего:В светлую"})
    EXPECT_FALSE(has(absent)) << absent;
  EXPECT_EQ(lines.back(), "");  // the caret's line below ">>"
  EXPECT_EQ(lines[lines.size() - 2], ">>");
}

// The rule family in both languages: the Russian line as it has always read, the English one with
// its comma where English puts it, not "Rostov ,Gusarik".
TEST_F(Notes, TheRuleFamilyReadsRightInBothLanguages) {
  struct {
    const char* language;
    bool gusarik;
    const char* line;
  } cases[] = {{"Русский", true, "Разновидность преферанса: Ростов ,гусарик"},
               {"English", true, "Kind of Preference: Rostov, Gusarik"},
               {"English", false, "Kind of Preference: Rostov "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    UseLanguage(c.language);
    tUiDesk desk;
    desk.SetGusarik(c.gusarik);
    desk.GameStyle = gyRostov;
    desk.NewGame();
    tPlainConventionTexts conventions;
    const std::vector<std::string> lines =
        PlainLines(WriteDealProtocol(desk, conventions, true, {"Arial", 204, 8}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
  }
  UseLanguage("Русский");
}

class tTournamentUiDesk : public tUiDesk {
 public:
  std::string GetGameIdent() const override { return "Кубок осени"; }
};

class Protocol : public Notes {
 protected:
  // The dialog's protocol as it would be saved into a file of its own.
  std::string Saved(const tCardDesk& desk, bool hideHands) {
    TNoteForm form;
    OpenOn(form, desk, hideHands);
    EXPECT_FALSE(form.Memo->isHidden());
    return ProtocolDocument(EditorText(*form.Memo, form.EditorFont));
  }
  // What the golden protocols show of the settlement: tricks, then the four columns, of W, E, S.
  static std::string Scores(const tCardDesk& desk) {
    std::string text;
    for (int place : {piWest, piEast, piSouth}) {
      const tPlace& p = desk.GetPlace(place);
      text += std::to_string(p.Player()->TricksCounted());
      for (int kind = skPool; kind < DealScoreKinds; ++kind) text += " " + p.ScoreText(kind);
      text += place == piSouth ? "" : " | ";
    }
    return text;
  }
};

TEST_F(Protocol, DuringTheAuctionWithTheHandsHiddenNoDiagramIsWritten) {
  tUiDesk desk;
  const char* hands[3] = {"sA sK sQ sJ s10 s9 hA hK c7 d7", "s7 s8 c8 c9 c10 cJ d8 d9 d10 h7",
                          "cQ cK cA dJ dQ dK dA h8 h9 h10"};
  LayDeal(desk, hands[0], hands[1], hands[2]);
  desk.Recorder->Ident = "1005";
  ASSERT_EQ(desk.GetFirstHand(), piEast);
  Answer(desk, bcSixSpades);
  Answer(desk, bcPass);
  EXPECT_TRUE(SameBytes(Saved(desk, true), Golden("auction_hidden.rtf")));
  EXPECT_TRUE(SameBytes(Saved(desk, false), Golden("auction.rtf")));
}

TEST_F(Protocol, DuringPlayTheCardsPlayedAreStruckAndTheTrickOnTheTableIsShown) {
  tUiDesk desk;
  PlaySixSpades(desk, 3);
  desk.Recorder->Ident = "1005";
  PlayCards(desk, "sJ");
  EXPECT_TRUE(SameBytes(Saved(desk, false), Golden("play.rtf")));
}

TEST_F(Protocol, AtTheEndOfTheDealTheDiagramTricksAndResultAreWritten) {
  tUiDesk desk;
  PlaySixSpades(desk, 10);
  desk.Recorder->Ident = "1005";
  ASSERT_EQ(desk.Stage, dsEndOfDeal);
  ASSERT_EQ(Scores(desk), "0 — 2 — -13 | 10 2 — — 26 | 0 — 2 — -13");
  EXPECT_TRUE(SameBytes(Saved(desk, false), Golden("end.rtf")));
}

TEST_F(Protocol, AnAllPassShowsTheWidowCardsOfItsTricksAndItsRound) {
  tUiDesk desk;
  desk.Progression = pABound;
  PlayAllPassDeal(desk);
  desk.Recorder->Ident = "1000";
  desk.RaspasCount = 2;
  ASSERT_EQ(desk.Stage, dsEndOfDeal);
  ASSERT_EQ(Scores(desk), "2 — 2 — 10 | 8 — 8 — -50 | 0 1 — — 40");
  EXPECT_TRUE(SameBytes(Saved(desk, false), Golden("all_pass.rtf")));
}

TEST_F(Protocol, ATournamentMisereNamesTheTournamentAndTheRulesOfRostov) {
  tTournamentUiDesk desk;
  desk.GameStyle = gyRostov;
  desk.GameKind = gkTournamentFixed;
  desk.Consolation = co15;
  desk.WidowTrickPrice = wp5;
  desk.AceTrick = desk.TwoAceTrick = true;
  PlayOpenMisere(desk, 3);
  desk.DealCount = 3;
  SettleDeclarersClaim(desk, 2);
  ASSERT_EQ(Scores(desk), "2 — — — 66 | 2 — 20 — -133 | 6 — — — 67");
  EXPECT_TRUE(SameBytes(Saved(desk, false), Golden("tournament_misere.rtf")));
}

TEST_F(Protocol, AReaderReadsTheFileBeforeAndTheProtocolAppendedToIt) {
  ASSERT_TRUE(HasUnrtf()) << "unrtf is missing: dev.sh installs it";
  const std::string file = Folder.filePath("notes.rtf").toStdString();
  ASSERT_TRUE(WriteFileAtomic(file, "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\pard Old notes\\par\r\n}\r\n"));
  tUiDesk desk;
  PlaySixSpades(desk, 10);
  TNoteForm form;
  form.OpenDialog.FileName = file;
  OpenOn(form, desk, false);
  form.Memo->moveCursor(QTextCursor::End);
  form.Memo->insertPlainText("Надо было играть в бубну.");
  form.Save->click();
  ASSERT_FALSE(form.Modified);
  const std::string text = UnrtfText(file, Folder.filePath("unrtf").toStdString());
  std::size_t at = 0;
  // In order; the Symbol font's characters come through as the bytes they are: ª spades.
  for (const char* part : {"Oldnotes", "Алгоритмы:Player,Player,Player", "Разновидностьпреферанса:Сочи",
                           "WESWE*S", "6ª+4", "Взятки—10—", "Всего-1326-13", ">>Надобылоигратьвбубну."}) {
    at = text.find(part, at);
    ASSERT_NE(at, std::string::npos) << part << "\n" << text;
  }
}

}  // namespace
