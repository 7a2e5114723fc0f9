#pragma once
// The claim-offer window: a computer player's offer to end the play is shown for the person to
// accept or refuse, and the person's own claim is composed and sent to the opponents.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "engine/mDesk.h"
#include "engine/mSystem.h"
#include "ui/znUtils.h"

class TLanguager;

// What an offer of claimed tricks in all says, by a player who has won so many at the trick of that
// number: a total short of every trick still to come, every one of them, or none beyond those won.
tMessageArgs ClaimOfferMessage(int claimed, int won, int trick);

class TZentavelChat : public tZenForm {
  Q_OBJECT
 public:
  explicit TZentavelChat(QWidget* parent = nullptr);

  // A computer player's offer (ClaimTricks of the desk); none hides the window.
  void ShowComputerOffer(tCardDesk& desk, tPlayer* player);
  // A card of the desk's play has moved: a computer's offer that a card was played past, after the
  // card the claimer offered with, ends unanswered, as if refused.
  void CardMoved(const tCardDesk& desk);
  // The person's own claim, composed on the window.
  void ShowPlayerOffer(tCardDesk& desk);

  QLabel* Ident;
  QStackedWidget* NB;
  QWidget *tbComputer, *tbPlayer, *tbYes, *tbNo;
  QLabel* LMsg;
  QPushButton *BitBtn1, *BitBtn2;
  QRadioButton *R1, *R2, *R3;
  QComboBox* NTr;  // item i: 10 - i tricks
  QPushButton *btOK, *HideOK, *BitBtn3;

  tCardDesk* Desk = nullptr;
  tPlayer* Claimer = nullptr;       // whose tricks the numbers count
  tPlayer* ActingPlayer = nullptr;  // the person who claims
  int OfferHeld = 0;                // the cards in the hands once the claimer's offered card is down

  int ShownTricks() const { return 10 - NTr->currentIndex(); }
  void ShowTricks(int tricks) { NTr->setCurrentIndex(10 - tricks); }

  void BitBtn1Click();
  void BitBtn2Click();
  void NTrClick(const QObject* sender);
  void R2Click();
  void R3Click();
  void btOKClick();
  void HideOKClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString Translated(const char* text) const;

  TLanguager* Languager = nullptr;
};
