#pragma once
// The card-pack installer's window: it shows the deck that this build carries, lets the person pick
// a folder, writes its own program file there as the pack file and registers that for the game.
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace packsetup {

class tCipherReg;

// What differs between the builds besides their resources.
struct tPackBuild {
  int Number;               // in the registry value names: "Pack" + Number
  std::string RussianName;  // the pack's name for a Russian user interface
  std::string EnglishName;  // for other languages; also the pack file's base name and the title
};

// Every question the installer puts to the person, so that tests can answer them.
class tSetupPerson {
 public:
  virtual ~tSetupPerson() = default;
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  virtual void ShowError(QWidget* parent, const QString& text) = 0;
  // A folder, starting at start; empty when the person cancelled.
  virtual QString ChooseFolder(QWidget* parent, const QString& start) = 0;
};

// Message boxes and the folder dialog.
class tDialogPerson : public tSetupPerson {
 public:
  void ShowMessage(QWidget* parent, const QString& text) override;
  void ShowError(QWidget* parent, const QString& text) override;
  QString ChooseFolder(QWidget* parent, const QString& start) override;
};

// Where card (row, column) of the deck is drawn in a box: eight columns and four rows with equal
// gaps and a margin of one gap, or, when there is no room for that, overlapping without margins.
QRect CardPlace(QSize box, QSize cell, int row, int column);

class TForm1 : public QWidget {
 public:
  // self: this program's own file, which carries the deck picture and becomes the pack file.
  TForm1(const tPackBuild& build, std::filesystem::path self, tCipherReg& reg, tSetupPerson& person);

  void PBPaint(QPainter& painter);
  void Button3Click();
  void btInstallClick();
  void Button2Click();

  QWidget* PB;
  QFrame* Panel1;
  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* DirN;
  QPushButton* Button3;
  QPushButton* btInstall;
  QPushButton* Button2;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void FormResize();
  // Tells the person; the installation stops at that step.
  void Fail(const QString& text);

  const tPackBuild Build;
  const std::filesystem::path Self;
  tCipherReg& Reg;
  tSetupPerson& Person;
  QImage Deck;  // the "PACK" picture of this program's resources
};

}  // namespace packsetup
