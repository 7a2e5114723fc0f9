#pragma once
// The personal card: the player's particulars for tournament prizes, under the account's
// "Reg_Info" key; printed or saved as a text file. The results card is built on it.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <string>
#include <vector>

#include "ui/znUtils.h"

class QPrinter;
class TLanguager;

// The printer the cards print on: the system's default; tests point it at a PDF file. A print that
// cannot start puts a fresh printer of the same destination in its place.
QPrinter& CardPrinter();

class TZentavelUserReg : public tZenForm {
  Q_OBJECT
 public:
  TZentavelUserReg();

  QLabel *Logo, *Label1, *MailA, *EMailA;
  QLineEdit *Name0, *Name1, *Name2, *Date, *Country, *Town, *Phone, *EMail, *Post, *Game;
  QComboBox* Partner;
  QStackedWidget* AdrNB;
  QPushButton *bPrint, *bSave, *bTour, *bCancel;

  void LoadCard(const std::string& key);
  void SaveCard(const std::string& key);
  // Hides the instructions and addresses while the card is printed or saved.
  virtual void ShowInstructions(bool hidden);
  void Name0Change();
  virtual void PrintClick();
  virtual void bSaveClick();
  // Whether the particulars are complete: four names and a date of birth before 2000.
  bool CardComplete() const;

 protected:
  // The card's texts without a translating component: the form built on it adds its own.
  struct tBaseOfForm {};
  explicit TZentavelUserReg(tBaseOfForm);
  // Made last, when every text of the form is in place.
  void Translate(const char* page);
  // " [версия …]" after Label1's text.
  void AppendVersion();
  // A label and its edit on the next row of the left column.
  QLineEdit* AddField(const char* name, const char* caption);
  void LoadFields(const std::string& key);
  // Prints every visible label and edit of the form, the instructions hidden, then the postal address
  // under two lines. A printer that cannot begin raises "Печать невозможна".
  void PrintForm();
  // "label : value" of a field.
  std::string FieldLine(const QLineEdit* edit) const;
  std::string FieldLine(const char* label, const std::string& value) const;
  // Asks for the file and writes the lines; false when cancelled.
  bool SaveLines(const std::string& proposed, const std::vector<std::string>& lines, std::string& path);

  std::vector<std::pair<QLabel*, QWidget*>> Fields;
  int NextRow;
  std::string Label1Text;
  TLanguager* Languager = nullptr;
  bool VersionShown = false;  // LoadCard appended the version to Label1
};
