#pragma once
// The tournament results card: the player's particulars, the deals, the score and the match points
// with a control code computed from them, by which the organisers see that the card was not altered.
#include <cstdint>
#include <string>

#include "ui/znUReg.h"

// What the card reports, taken from the tournament view and its desk.
struct tTourResultFacts {
  std::string AccountKey;  // the view's account key
  std::string TourName;
  std::uint32_t CheckKey = 0;  // the tournament's ResultCheckCode
  bool GameOver = false;       // the desk at the end of the game
  int DealCount = 0;
  int GameLimit = 0;
  int Whist = 0;            // the rounded total ("Итого") of the place S
  int MatchPoints = 0;      // the desk's running total
  std::string LogFileName;  // the view's LogFileName
};

class TZentavelTourResult : public TZentavelUserReg {
  Q_OBJECT
 public:
  TZentavelTourResult();

  QLineEdit *TourName, *Deals, *Whist, *Mach, *Code, *Comment;
  QLabel *ResultMailA, *ResultEMailA;
  QWidget* ResultPage;
  QPushButton *btPrint, *btSave, *BitBtn3, *btExit;

  void Fill(const tTourResultFacts& facts);
  // The text the control code is computed from.
  std::string ControlText() const;
  void ShowInstructions(bool hidden) override;
  void PrintClick() override;
  void bSaveClick() override;
  void BitBtn3Click();
  void btExitClick();

 private:
  std::string SaveName;
  bool GameOver = false;
  std::vector<QLabel*> AddressTexts;
};
