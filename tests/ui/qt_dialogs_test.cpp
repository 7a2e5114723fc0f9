// Qt's own windows as the program opens them: in the interface's language, with the program's
// filters and fonts as the person knows them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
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
#include <string>

#include "qt_app.h"
#include "ui/Mlangua.h"
#include "ui/qtWindows.h"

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
