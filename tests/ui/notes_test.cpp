#include "ui/mNote.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../accounts/account_fixture.h"
#include "accounts/znLog.h"
#include "platform/pFiles.h"
#include "qt_app.h"
#include "scripted_person.h"

namespace {

tDealProtocol Deal() {
  tDealProtocol protocol;
  protocol.Algorithms = "Алгоритмы: Gambler, Rainman";
  protocol.Ident = "Сдача 7";
  protocol.Hands = {"AK|Q|—|7", "J|10|A|", "|9|8|KQ"};
  protocol.Lines = {"7 пик"};
  return protocol;
}

// Whether every byte of part stands in whole, in order.
bool KeepsInOrder(std::string_view whole, std::string_view part) {
  std::size_t at = 0;
  for (char byte : part) {
    at = whole.find(byte, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

class Notes : public AccountStore {
 protected:
  void SetUp() override {
    EnsureApplication();
    AccountStore::SetUp();
  }
  tScriptedPerson Person;
  tPersonInstaller Installed{Person};
  QTemporaryDir Folder;
};

TEST(ProtocolSplice, OurBlockGoesBeforeTheClosingBraceAndEveryForeignByteStays) {
  const std::string foreign =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}{\\colortbl;\\red1\\green2\\blue3;}\\pard Hello {\\b "
      "world}\\par\r\n}\r\n";
  const std::optional<std::string> spliced = SpliceProtocol(foreign, Deal(), {"хорошая сдача"});
  ASSERT_TRUE(spliced);
  EXPECT_TRUE(KeepsInOrder(*spliced, foreign));
  EXPECT_EQ(spliced->substr(0, 37), "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}{\\f90");
  EXPECT_NE(spliced->find("{\\colortbl;\\red1\\green2\\blue3;\\red0\\green0\\blue0;\\red255\\green0\\blue0;"),
            std::string::npos);
  // The foreign text, then ours, then the file's own closing brace.
  const std::size_t ours = spliced->find("{\\pard\\plain");
  EXPECT_GT(ours, spliced->find("world}\\par"));
  EXPECT_EQ(spliced->substr(spliced->size() - 3), "}\r\n");
  EXPECT_NE(spliced->find("\\cf3\\'a8}"), std::string::npos);  // diamonds red: colour 3, after the file's two
}

TEST(ProtocolSplice, AFileThatIsNoRtfIsRefused) {
  for (const char* text : {"", "plain text", "{\\rtf1 unclosed", "{\\rtf1 x}} tail", "{\\rtf1 x} more"})
    EXPECT_FALSE(SpliceProtocol(text, Deal(), {})) << text;
  const std::string minimal = "{\\rtf1 x}";
  const std::optional<std::string> spliced = SpliceProtocol(minimal, Deal(), {});
  ASSERT_TRUE(spliced);
  EXPECT_TRUE(KeepsInOrder(*spliced, minimal));
  EXPECT_EQ(spliced->substr(0, 15), "{\\rtf1{\\fonttbl");
}

TEST_F(Notes, SavingAsOntoAnExistingFileAndAnsweringNoAppends) {
  const std::string file = Folder.filePath("notes.rtf").toStdString();
  const std::string foreign = "{\\rtf1\\ansi Старое\\par}";
  ASSERT_TRUE(WriteFileAtomic(file, foreign));
  TNoteForm form;
  form.Protocol = Deal();
  form.FormActivate();
  EXPECT_FALSE(form.Save->isEnabled());  // no note file yet
  form.Memo->moveCursor(QTextCursor::End);
  form.Memo->insertPlainText("мой ход был плох");
  Person.Files.push_back(file);
  UiHooks().MessageBox = [](const std::string&, int) { return idNo; };
  form.Append->click();
  EXPECT_FALSE(form.Modified);
  const std::string bytes = ReadFileBytes(file).value_or("");
  EXPECT_TRUE(KeepsInOrder(bytes, foreign));
  EXPECT_NE(bytes.find(RtfEscape("мой ход был плох")), std::string::npos);
  EXPECT_NE(bytes.find(RtfEscape("Сдача 7")), std::string::npos);
}

TEST_F(Notes, ANoteFileThatIsNoRtfIsToldAndTheDialogStaysOpen) {
  const std::string file = Folder.filePath("notes.txt").toStdString();
  ASSERT_TRUE(WriteFileAtomic(file, "just text"));
  TNoteForm form;
  form.Protocol = Deal();
  form.OpenDialog.FileName = file;
  form.FormActivate();
  ASSERT_TRUE(form.Save->isEnabled());
  UiHooks().MessageBox = [this](const std::string& text, int) {
    Shown.push_back(text);
    return idYes;
  };
  form.reject();  // closing asks to save; the save fails
  EXPECT_TRUE(form.Modified);
  EXPECT_EQ(form.result(), mrNone);
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[1], "Файл " + file + " не является файлом RTF");
  EXPECT_EQ(ReadFileBytes(file).value_or(""), "just text");
}

}  // namespace
