#pragma once
// The About box, which without its OK button is also the splash shown while a game is set up or
// left, and the window of a tournament's conditions.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <string_view>
#include <vector>

inline constexpr std::string_view ProgramVersion = "2.44 08.03.15";

class TZentavelAbout : public QDialog {
  Q_OBJECT
 public:
  TZentavelAbout();
  QWidget* PaintBox1;
  QLabel *Version1, *Version2, *Image2, *Image3;
  QPushButton* btOK;

 private:
  // The version line and the picture with words, in the interface's language.
  void ShowLanguageParts();
};

// The About window, none until first created; it lives to the end of the program.
TZentavelAbout* AboutWindow();
void CreateAbout();
void ShowAbout();
void ShowSplash();
void CloseSplash();

class TZentavelTourComm : public QDialog {
  Q_OBJECT
 public:
  TZentavelTourComm();
  QTextEdit* RComm;
  QPushButton* BitBtn1;
};

// The conditions of the tournament named in the caption; lines empty when the file has none.
void ShowTourConditions(std::string_view tournamentName, std::string_view menuCaption,
                        const std::vector<std::string>& lines);
