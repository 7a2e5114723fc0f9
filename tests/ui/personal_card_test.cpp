/*
 * Presses the buttons of the personal card and the tournament results card, then checks what
 * reaches the account store, the saved text file, the printed PDF and the dialog result. A
 * scripted person answers the cards' questions about files and boxes, so a test queues a file name
 * before it clicks. The particulars pass from one card to the other through the cipher store,
 * under the account's key. Printing goes through the shared CardPrinter(), whose format and output
 * file must be set before the press.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>

#include <sys/stat.h>

#include "../accounts/account_fixture.h"
#include "engine/znCipher.h"
#include "platform/pFiles.h"
#include "qt_app.h"
#include "scripted_person.h"
#include "support/umask.h"
#include "ui/znTRes.h"
#include "ui/znUReg.h"

namespace {

class PersonalCards : public AccountStore {
 protected:
  void SetUp() override {
    EnsureApplication();
    AccountStore::SetUp();
  }
  // Fills just what the buttons require: two personal names, country, town and date. Name2, Phone
  // and Partner keep their state, which lets a test set or clear them separately.
  static void FillCard(TZentavelUserReg& card, const char* date) {
    card.Name0->setText("Иванов");
    card.Name1->setText("Пётр");
    card.Country->setText("Россия");
    card.Town->setText("Тверь");
    card.Date->setText(date);
  }
  // The text of a printed PDF, through pdftotext.
  static std::string PdfText(const QString& file) {
    // Needs the pdftotext program on the search path; the "-" argument sends its text to standard
    // output. A run over ten seconds is recorded as a failure but the function still returns,
    // since gtest's ASSERT macros cannot be used where a value is returned.
    QProcess process;
    process.start("pdftotext", {"-layout", file, "-"});
    EXPECT_TRUE(process.waitForFinished(10000));
    return process.readAllStandardOutput().toStdString();
  }
  // With over false the card shows the deal count as given, 12/60; with over true it shows 60/60
  // though the count passed is still 12. 12345 is the key the control code is computed with.
  static tTourResultFacts Facts(bool over) {
    return {"Users\\User1", "Кубок", 12345, over, 12, 60, -37, 8, "Ivanov_Petr_cup"};
  }

  tScriptedPerson Person;
  // Holds on to Person, so it is declared after it: members are destroyed in reverse order, and
  // the installer goes first.
  tPersonInstaller Installed{Person};
  QTemporaryDir Folder;
};

TEST_F(PersonalCards, TheButtonsNeedFourNamesAndADateOfBirthBefore2000) {
  TZentavelUserReg card;
  // The limits from both sides: the last day of 1999 passes and the next day fails. Month 13, day
  // 0, day 32, a letter for the day and a missing year are refused, while year 1 is accepted.
  const struct {
    const char* date;
    bool complete;
  } cases[] = {{"31.12.1999", true}, {"1.1.2000", false}, {"5.13.1980", false}, {"0.5.1980", false},
               {"32.1.1980", false}, {"1.1.1", true},     {"x.5.1980", false},  {"12.5", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    FillCard(card, c.date);
    for (QPushButton* button : {card.bPrint, card.bSave, card.bTour})
      EXPECT_EQ(button->isEnabled(), c.complete);
  }
  // The last case left the buttons disabled, so a good date goes back in first; the empty town is
  // then the one cause of the refusal.
  FillCard(card, "31.12.1999");
  card.Town->clear();
  EXPECT_FALSE(card.bTour->isEnabled());
}

TEST_F(PersonalCards, SavingKeepsTheStoredValueOfAnEmptyEdit) {
  const std::string key = "Users\\User1\\Reg_Info";
  CipherReg().WriteText(key, "Phone", "555-12-12");
  // Partner is stored as the index of the choice, so "1" selects item 1 and is written back as
  // "1".
  CipherReg().WriteText(key, "Partner", "1");
  TZentavelUserReg card;
  card.LoadCard(key);
  EXPECT_EQ(card.Phone->text().toStdString(), "555-12-12");
  EXPECT_EQ(card.Partner->currentIndex(), 1);
  EXPECT_TRUE(card.Label1->text().endsWith(QString::fromUtf8(" [версия 2.44 08.03.15]       ")));
  // The leading space here and the spaces around Name2 below must be gone from the stored values.
  FillCard(card, " 1.2.1970");
  card.Phone->clear();
  card.Name2->setText("  Ильич ");
  card.SaveCard(key);
  EXPECT_EQ(CipherReg().ReadText(key, "Phone", "?"), "555-12-12");
  EXPECT_EQ(CipherReg().ReadText(key, "Name2", "?"), "Ильич");
  EXPECT_EQ(CipherReg().ReadText(key, "Date", "?"), "1.2.1970");
  EXPECT_EQ(CipherReg().ReadText(key, "Partner", "?"), "1");
}

TEST_F(PersonalCards, TheCardIsSavedAsLinesOfLabelAndValue) {
  TZentavelUserReg card;
  FillCard(card, "1.2.1970");
  const std::string file = Folder.filePath("card.txt").toStdString();
  Person.Files.push_back(file);
  card.bSave->click();
  EXPECT_EQ(card.result(), mrOk);
  const std::string text = ReadFileBytes(file).value_or("");
  EXPECT_EQ(text.substr(0, text.find("\n\n")), card.Label1->text().toStdString());
  // A field left empty, here the patronymic, still gets its line, with nothing after the
  // separator.
  EXPECT_NE(text.find("\nФамилия : Иванов\nИмя : Пётр\nОтчество : \nДата рождения (дд.мм.гггг) : 1.2.1970\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nЛюбимый партнер : компьютер\n\n\n" + card.EMailA->text().toStdString() + "\n"),
            std::string::npos);
}

TEST_F(PersonalCards, ThePrintedCardCarriesTheParticularsAndThePostalAddress) {
  TZentavelUserReg card;
  FillCard(card, "1.2.1970");
  const QString pdf = Folder.filePath("card.pdf");
  CardPrinter().setOutputFormat(QPrinter::PdfFormat);
  CardPrinter().setOutputFileName(pdf);
  card.bPrint->click();
  EXPECT_EQ(card.result(), mrOk);
  // The card is never shown, so isVisible() would be false in any case; isVisibleTo() tells
  // whether the control itself is hidden within the card.
  EXPECT_TRUE(card.AdrNB->isVisibleTo(&card));  // the instructions are back
  const std::string text = PdfText(pdf);
  for (const char* part : {"Иванов", "Пётр", "Тверь", "Дата рождения", "1.2.1970", "компьютер"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_NE(text.find(card.MailA->text().toStdString()), std::string::npos);
  EXPECT_EQ(text.find("Заполните"), std::string::npos);  // the instructions are not printed
}

// Without a printer "Печать" on either card says so in a box and the card stays open as it was,
// its instructions shown again; nothing thrown leaves the button.
TEST_F(PersonalCards, PrintingWithoutAPrinterIsToldAndTheCardStaysOpen) {
  const struct {
    const char* name;
    QPrinter::OutputFormat format;
    QString printer, file;
  } printers[] = {
      {"no such printer", QPrinter::NativeFormat, "Zentavel-no-such-printer", ""},
      {"a file that cannot be made", QPrinter::PdfFormat, "", "/nonexistent-folder/card.pdf"},
  };
  // The printer is shared, so each pass sets format, name and file together and nothing of the
  // previous pass decides the outcome.
  for (const auto& p : printers) {
    SCOPED_TRACE(p.name);
    CardPrinter().setOutputFormat(p.format);
    CardPrinter().setPrinterName(p.printer);
    CardPrinter().setOutputFileName(p.file);
    TZentavelUserReg card;
    FillCard(card, "1.2.1970");
    TZentavelTourResult results;
    results.Fill(Facts(true));
    for (QPushButton* print : {card.bPrint, results.btPrint}) {
      Shown.clear();
      // A click on a disabled button does nothing in Qt, so the missing box would then be blamed
      // on printing.
      ASSERT_TRUE(print->isEnabled());
      print->click();
      EXPECT_EQ(Shown, std::vector<std::string>{"Печать невозможна"});
    }
    EXPECT_EQ(card.result(), mrNone);
    EXPECT_EQ(results.result(), mrNone);
    EXPECT_TRUE(card.AdrNB->isVisibleTo(&card));
    EXPECT_TRUE(results.ResultMailA->isVisibleTo(&results));
  }
  // Once there is somewhere to print, the next press prints.
  const QString pdf = Folder.filePath("later.pdf");
  CardPrinter().setOutputFormat(QPrinter::PdfFormat);
  CardPrinter().setOutputFileName(pdf);
  Shown.clear();
  TZentavelUserReg card;
  FillCard(card, "1.2.1970");
  card.bPrint->click();
  EXPECT_TRUE(Shown.empty());
  EXPECT_EQ(card.result(), mrOk);
  EXPECT_NE(PdfText(pdf).find("Иванов"), std::string::npos);
}

TEST_F(PersonalCards, TheControlCodeFollowsEveryProtectedFieldButNotTheComment) {
  // Fill reads the person's names and date from Reg_Info below the account key that Facts gives,
  // so the two paths must agree.
  const std::string key = "Users\\User1\\Reg_Info";
  for (auto [name, value] :
       {std::pair{"Name0", "Иванов"}, {"Name1", "Пётр"}, {"Name2", "Ильич"}, {"Date", "1.2.1970"}})
    CipherReg().WriteText(key, name, value);
  TZentavelTourResult card;
  card.Fill(Facts(false));
  EXPECT_EQ(card.Deals->text().toStdString(), "12/60");
  EXPECT_FALSE(card.btPrint->isEnabled());
  EXPECT_FALSE(card.btSave->isEnabled());
  EXPECT_EQ(card.ControlText(), "Кубок|Иванов Пётр Ильич|1.2.1970|12/60|-37|8");
  EXPECT_EQ(card.Code->text().toStdString(), std::to_string(TextCheckCode(card.ControlText(), 12345)));
  card.btExit->click();
  EXPECT_EQ(card.result(), mrCancel);

  const std::string base = card.Code->text().toStdString();
  card.Comment->setText("без замечаний");
  // Fill computes the code anew, so an equal code shows that the comment has no part in it.
  card.Fill(Facts(false));
  EXPECT_EQ(card.Code->text().toStdString(), base);
  const struct {
    const char* name;
    const char* value;
  } changes[] = {{"Name0", "Иванова"}, {"Name1", "Пётра"}, {"Name2", "Ильичь"}, {"Date", "2.2.1970"}};
  for (const auto& change : changes) {
    SCOPED_TRACE(change.name);
    // One field differs at a time: the old value is put back after the comparison, otherwise a
    // later field could pass because of an earlier change.
    const std::string old = CipherReg().ReadText(key, change.name, "");
    CipherReg().WriteText(key, change.name, change.value);
    card.Fill(Facts(false));
    EXPECT_NE(card.Code->text().toStdString(), base);
    CipherReg().WriteText(key, change.name, old);
  }
  tTourResultFacts other = Facts(false);
  // Each change starts from fresh facts. CheckKey is not in the control text at all, yet it must
  // alter the code, being the second argument of TextCheckCode.
  for (auto change : std::initializer_list<std::function<void(tTourResultFacts&)>>{
           [](tTourResultFacts& f) { f.TourName = "Кубок2"; }, [](tTourResultFacts& f) { f.DealCount = 13; },
           [](tTourResultFacts& f) { f.Whist = -38; }, [](tTourResultFacts& f) { f.MatchPoints = 9; },
           [](tTourResultFacts& f) { f.CheckKey = 54321; }}) {
    other = Facts(false);
    change(other);
    card.Fill(other);
    EXPECT_NE(card.Code->text().toStdString(), base);
  }
}

TEST_F(PersonalCards, AtTheEndTheResultsAreSavedAndTheTournamentMayBeReplayed) {
  TZentavelTourResult card;
  card.Fill(Facts(true));
  EXPECT_EQ(card.Deals->text().toStdString(), "60/60");
  ASSERT_TRUE(card.btSave->isEnabled());
  const std::string file = Folder.filePath("result.txt").toStdString();
  Person.Files.push_back(file);
  card.btSave->click();
  EXPECT_EQ(card.result(), mrNone);  // the card stays open
  EXPECT_EQ(Shown, std::vector<std::string>{"Карточка сохранена в файле\r\n" + file});
  const std::string text = ReadFileBytes(file).value_or("");
  EXPECT_EQ(text.substr(0, text.find('\n')), "Турнир : Кубок");
  EXPECT_NE(text.find("\nДата и время : "), std::string::npos);
  // The label of the comment already ends in a colon, so the usual separator gives that line a
  // second one.
  EXPECT_NE(text.find("\nСдачи : 60/60\nВисты : -37\nМатч - пункты : 8\nКонтрольный код : " +
                      card.Code->text().toStdString() + "\nЗамечания:  : \n"),
            std::string::npos);
  card.btExit->click();
  EXPECT_EQ(card.result(), mrOk);
  // Answers yes to the question BitBtn3 asks. This hook adds nothing to Shown, so it comes after
  // the check of the saved message.
  UiHooks().MessageBox = [](const std::string&, int) { return idYes; };
  card.BitBtn3->click();
  EXPECT_EQ(card.result(), mrRetry);
}

// The saved cards hold the person's particulars: the owner's alone whatever the umask, new or over
// a file that all could read.
TEST_F(PersonalCards, BothCardsAreSavedTheOwnersAloneUnderAnUmaskThatNarrowsNothing) {
  // With an umask of 0 no permission bits are taken away, so a mode of 0600 can come from the
  // saving code alone.
  const tUmask open(0);
  for (const bool results : {false, true})
    for (const bool over : {false, true}) {
      SCOPED_TRACE(std::string(results ? "the results card" : "the personal card") +
                   (over ? ", over a file readable by all" : ", a new file"));
      const std::string file = Folder.filePath("card.txt").toStdString();
      // The same path serves all four passes; without this the "new file" pass would find the card
      // saved before it.
      std::filesystem::remove(file);
      if (over) {
        std::ofstream(file) << "old";
        // chmod ignores the umask, so the old file has exactly 0644, and saving has to narrow it.
        ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
      }
      Person.Files = {file};
      if (results) {
        TZentavelTourResult card;
        card.Fill(Facts(true));
        card.btSave->click();
      } else {
        TZentavelUserReg card;
        FillCard(card, "1.2.1970");
        card.bSave->click();
      }
      struct stat status {};
      ASSERT_EQ(::stat(file.c_str(), &status), 0);
      // The mask drops the file type from st_mode and keeps the permission and special bits.
      EXPECT_EQ(status.st_mode & 07777, 0600u);
      // The fallback "old" makes an unreadable file fail just as one that was never overwritten.
      EXPECT_NE(ReadFileBytes(file).value_or("old"), "old");
    }
}

}  // namespace
