// Qt's own windows as the program opens them: in the interface's language, with the program's
// filters and fonts as the person knows them.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/mSystem.h"
#include "qt_app.h"
#include "support/chooser_home.h"
#include "support/umask.h"
#include "ui/Mlangua.h"
#include "ui/qtWindows.h"
#include "ui/znUtils.h"

namespace {

bool IsRussian(const QString& text) {
  for (const QChar letter : text)
    if (letter.unicode() >= 0x0400 && letter.unicode() <= 0x04FF) return true;
  return false;
}

QString LabelText(const QWidget& window, const char* name) {
  const auto* label = window.findChild<QLabel*>(name);
  return label ? label->text() : QString();
}

class QtOwnWindows : public testing::Test {
 protected:
  ~QtOwnWindows() override { TLanguager::SetLanguage("Русский"); }
  tApplication App;
};

// The chooser of a file to save, a question's buttons and the font chooser, made once and kept
// open across the switches: they speak the language chosen last, Russian or English.
TEST_F(QtOwnWindows, SpeakTheInterfacesLanguageAndSwitchWithIt) {
  TLanguager::SetLanguageMode(true);
  QFileDialog files;
  files.setOption(QFileDialog::DontUseNativeDialog);
  files.setAcceptMode(QFileDialog::AcceptSave);
  QMessageBox question;
  question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  QFontDialog fonts;
  fonts.setOption(QFontDialog::DontUseNativeDialog);
  struct {
    const char* language;
    bool russian;
  } cases[] = {{"Русский", true}, {"English", false}, {"Русский", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    TLanguager::SetLanguage(c.language);
    QApplication::processEvents();  // the windows take the change as an event
    const QString shown[] = {LabelText(files, "lookInLabel"),
                             LabelText(files, "fileNameLabel"),
                             files.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->text(),
                             question.button(QMessageBox::Yes)->text(),
                             question.button(QMessageBox::No)->text(),
                             fonts.findChild<QLabel*>()->text(),
                             fonts.findChild<QGroupBox*>()->title()};
    for (const QString& text : shown) {
      EXPECT_FALSE(text.isEmpty());
      EXPECT_EQ(IsRussian(text), c.russian) << text.toStdString();
    }
  }
}

// The program's message box is captioned with the program's own name in the interface's language,
// and is wide enough for its title bar to show that caption whole beside the buttons, for a short
// text too; a picture of each.
TEST_F(QtOwnWindows, AMessageBoxShowsTheProgramsCaptionWholeInTheInterfacesLanguage) {
  TLanguager::SetLanguageMode(true);
  struct {
    const char* language;
    const char* caption;
  } cases[] = {{"Русский", "ЗЕНТАВЕЛЬ для Windows"}, {"English", "ZENTAVEL for Windows"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    TLanguager::SetLanguage(c.language);
    std::string title;
    int width = 0, needed = 0;
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      title = box->windowTitle().toStdString();
      width = box->width();
      needed = CaptionWidth(title, *box);
      box->grab().save(
          QString(ZEN_TEST_BINARY_DIR "/message_box_%1.png").arg(c.language[0] == 'E' ? "en" : "ru"), "PNG");
      box->done(QMessageBox::Ok);
    });
    person.start(20);
    EXPECT_EQ(Person().MessageBox("Ок.", mbOk | mbIconStop), idOk);
    EXPECT_EQ(title, c.caption);
    EXPECT_EQ(MessageBoxCaption(), c.caption);
    EXPECT_GE(width, needed);
    EXPECT_GT(needed, 0);
  }
}

TEST(QtFileFilter, ShowsEachNamesPatternsOnce) {
  struct {
    const char* name;
    const char* filter;
    const char* shown;
  } cases[] = {
      {"a name that shows its patterns", "RTF files(*.rtf)|*.rtf|all files(*.*)|*.*",
       "RTF files (*.rtf);;all files (*.*)"},
      {"a plain name", "Файл конвенций|*.cnv", "Файл конвенций (*.cnv)"},
      {"several patterns", "Pictures|*.gif;*.jpg", "Pictures (*.gif *.jpg)"},
      {"brackets inside the name stay", "Deals (saved) of the pool|*.dvq",
       "Deals (saved) of the pool (*.dvq)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QtFileFilter(c.filter).toStdString(), c.shown);
  }
}

// The log's chooser as the person meets it: a name no file has yet is typed in and the button
// pressed; the chooser takes it, with the default extension added, for the log to be made.
TEST_F(QtOwnWindows, LogChooserTakesANameNoFileHasYet) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QTimer person;
  QObject::connect(&person, &QTimer::timeout, [&] {
    auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (auto* warning = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) warning->done(0);
    if (!files) return;
    files->findChild<QLineEdit*>("fileNameEdit")->setText("new-log");
    const QDialogButtonBox* buttons = files->findChild<QDialogButtonBox*>();
    for (QAbstractButton* button : buttons->buttons())
      if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
    QTimer::singleShot(500, files, &QFileDialog::reject);  // a name refused is given up
  });
  person.start(20);
  tFileChoice choice{"Выберите файл для протокола", "RTF|*.rtf", "rtf", folder.path().toStdString(), {}};
  ASSERT_TRUE(Person().ChooseFile(fcOpenOrNew, choice));
  EXPECT_EQ(choice.FileName, folder.filePath("new-log.rtf").toStdString());
}

// The chooser's own history, which Qt keeps in a settings file of Qt's, is the person's alone
// whatever the umask: it goes to the program's own folder, made the owner's alone, and no folder is
// made with Qt's rights (under umask 000 Qt made ~/.config 0777 and its file 0666).
TEST_F(QtOwnWindows, TheChoosersHistoryIsKeptTheOwnersAloneWhateverTheUmask) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  ChooseInScratchHome(home.path(), [&] {
    tFileChoice choice{"Выберите файл для протокола", "RTF|*.rtf", "rtf", home.path().toStdString(), {}};
    EXPECT_FALSE(Person().ChooseFile(fcOpenOrNew, choice));
  });
  const std::filesystem::path config = std::filesystem::path(home.path().toStdString()) / ".config";
  EXPECT_EQ(RightsOf(config), 0700u);
  EXPECT_EQ(RightsOf(config / "zentavel"), 0700u);
  EXPECT_EQ(RightsOf(config / "zentavel" / "QtProject.conf"), 0600u);
  QFile kept(QString::fromStdString((config / "zentavel" / "QtProject.conf").string()));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_TRUE(kept.readAll().contains("lastVisited"));  // Qt wrote its history there
  EXPECT_FALSE(std::filesystem::exists(config / "QtProject.conf"));
}

// The log's chooser as the person opens it, in the detail view: a folder is a folder, and a file's
// date and size read as the interface's language writes them, there and back; a picture of each.
TEST_F(QtOwnWindows, TheFileChooserNamesKindsDatesAndSizesInTheInterfacesLanguage) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(QDir(folder.path()).mkdir("Партии"));
  QFile log(folder.filePath("log.rtf"));
  ASSERT_TRUE(log.open(QIODevice::WriteOnly));
  log.write(QByteArray(20000, 'x'));
  const QDateTime written(QDate(2026, 12, 16), QTime(15, 5));
  ASSERT_TRUE(log.setFileTime(written, QFileDevice::FileModificationTime));
  log.close();
  struct {
    const char* language;
    const char* png;
    QStringList folderRow, fileRow;  // name, size, kind, date
  } cases[] = {
      {"Русский",
       "file_chooser_russian.png",
       {"Партии", "", "Папка"},
       {"log.rtf", "19,53 KiB", "Документ RTF", "16.12.2026 15:05"}},
      {"English",
       "file_chooser_english.png",
       {"Партии", "", "Folder"},
       {"log.rtf", "19.53 KiB", "RTF document", "12/16/26 3:05 PM"}},
      {"Русский",
       "file_chooser_russian.png",
       {"Партии", "", "Папка"},
       {"log.rtf", "19,53 KiB", "Документ RTF", "16.12.2026 15:05"}},
  };
  TLanguager::SetLanguageMode(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    TLanguager::SetLanguage(c.language);
    std::vector<QStringList> rows;
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
      auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!files) return;
      files->setViewMode(QFileDialog::Detail);
      const auto* view = files->findChild<QTreeView*>("treeView");
      const QAbstractItemModel* model = view->model();
      if (model->rowCount(view->rootIndex()) < 2) return;  // the folder is read in the background
      for (int row = 0; row < 2; ++row) {
        QStringList texts;
        for (int column = 0; column < 4; ++column)
          texts << model->index(row, column, view->rootIndex()).data().toString();
        rows.push_back(texts);
      }
      files->resize(900, 360);  // every column in full
      files->grab().save(QString(ZEN_TEST_BINARY_DIR "/") + c.png, "PNG");
      files->reject();
    });
    person.start(20);
    tFileChoice choice{"Выберите файл для протокола", "RTF|*.rtf", "rtf", folder.path().toStdString(), {}};
    EXPECT_FALSE(Person().ChooseFile(fcOpenOrNew, choice));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].mid(0, 3), c.folderRow);
    EXPECT_EQ(rows[1], c.fileRow);
  }
}

// The font settings name faces that fontconfig stands in for; the chooser starts on the face that
// the panel shows, at the stored size and style, in either language.
TEST_F(QtOwnWindows, FontChooserStartsOnTheFaceShownAtTheStoredSizeAndStyle) {
  const tZenFont fonts[] = {{"Times New Roman", 204, 11, fsBold, clWindowText},
                            {"MS Sans Serif", 204, 8, 0, clWindowText},
                            {"Arial", 204, 14, fsItalic, clWindowText},
                            {"Arial", 204, 9, fsBold | fsItalic, clWindowText}};
  for (const char* language : {"English", "Русский"})
    for (const tZenFont& font : fonts) {
      SCOPED_TRACE(std::string(language) + ": " + font.Name + " " + std::to_string(font.Style));
      TLanguager::SetLanguage(language);
      QFontDialog chooser;
      chooser.setOption(QFontDialog::DontUseNativeDialog);
      chooser.setCurrentFont(FontChooserStart(font));
      EXPECT_EQ(chooser.currentFont().family(), QFontInfo(font.ToQFont()).family());
      EXPECT_EQ(chooser.currentFont().pointSize(), font.Size);
      EXPECT_EQ(chooser.currentFont().bold(), (font.Style & fsBold) != 0);
      EXPECT_EQ(chooser.currentFont().italic(), (font.Style & fsItalic) != 0);
    }
}

}  // namespace
