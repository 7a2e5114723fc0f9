/*
 * The window is one stack of pages (NB): a computer player's offer with two answers, the person's
 * own claim, and two pages that tell how the claim was received. ShowComputerOffer and
 * ShowPlayerOffer choose the page and store the desk on which the button handlers then act. On the
 * claim page the combo NTr holds the number of tricks: the choices of the rest or of no more
 * merely set it, and btOKClick sends what it shows. CardMoved withdraws a computer's offer by
 * comparing the cards still held with the count noted when the offer was shown.
 */
#include "ui/znChat.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/Mlangua.h"

// For a player with 2 tricks won at trick 4, 7 tricks are still to come, so the full total is 9. A
// claim of 9 or more says the rest are his, 3 to 8 names the total, and 2 or fewer says that no
// more are his.
tMessageArgs ClaimOfferMessage(int claimed, int won, int trick) {
  if (claimed <= won) return {"Моих больше нет"};
  // Every trick still to come is 11 - trick, and won ones count in the total.
  if (claimed < won - trick + 11) return {"Беру всего %", claimed};
  return {"Остальные мои"};
}

namespace {

// The cards still in the hands of the three players.
int CardsHeld(const tCardDesk& desk) {
  int held = 0;
  for (int n = 1; n <= 3; ++n) held += CardCount(desk.Player(n).Hand());
  return held;
}

QPushButton* Button(const char* name, const char* text, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(name);
  return button;
}

QLabel* Centred(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

// A page of a message above its button.
QWidget* MessagePage(const char* name, const char* text, QPushButton*& button, const char* buttonName,
                     QWidget* parent) {
  // The button parameter is a reference to the caller's pointer, so building the page also fills
  // in HideOK or BitBtn3, which the constructor connects afterwards.
  auto* page = new QWidget(parent);
  page->setObjectName(name);
  auto* column = new QVBoxLayout(page);
  column->addWidget(Centred(text, page), 1);
  button = Button(buttonName, "OK", page);
  column->addWidget(button, 0, Qt::AlignHCenter);
  return page;
}

}  // namespace

TZentavelChat::TZentavelChat(QWidget* parent) : tZenForm(parent) {
  setObjectName("ZentavelChat");
  SetWindowKind(*this, bkTool, wxStayOnTop);
  setWindowTitle("Предложение");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Ident = new QLabel(this);
  Ident->setObjectName("Ident");
  QFont bold = Ident->font();
  bold.setBold(true);
  Ident->setFont(bold);
  QPalette red = Ident->palette();
  red.setColor(QPalette::WindowText, StoredColor(clRed));
  Ident->setPalette(red);
  Ident->setFrameShape(QFrame::Panel);
  Ident->setFrameShadow(QFrame::Raised);
  Ident->setMinimumHeight(22);
  layout->addWidget(Ident);
  NB = new QStackedWidget(this);
  NB->setObjectName("NB");
  layout->addWidget(NB, 1);

  tbComputer = new QWidget(NB);
  tbComputer->setObjectName("Computer");
  auto* computer = new QVBoxLayout(tbComputer);
  LMsg = Centred("", tbComputer);
  LMsg->setObjectName("LMsg");
  computer->addWidget(LMsg, 1);
  auto* answers = new QHBoxLayout;
  BitBtn1 = Button("BitBtn1", "Согласен", tbComputer);
  BitBtn2 = Button("BitBtn2", "Не согласен", tbComputer);
  answers->addWidget(BitBtn1);
  answers->addWidget(BitBtn2);
  computer->addLayout(answers);
  NB->addWidget(tbComputer);

  tbPlayer = new QWidget(NB);
  tbPlayer->setObjectName("Player");
  auto* player = new QGridLayout(tbPlayer);
  player->setVerticalSpacing(2);
  R1 = new QRadioButton("Согласен на", tbPlayer);
  R1->setObjectName("R1");
  R1->setChecked(true);
  R2 = new QRadioButton("Остальные мои", tbPlayer);
  R2->setObjectName("R2");
  R3 = new QRadioButton("Моих больше нет", tbPlayer);
  R3->setObjectName("R3");
  NTr = new QComboBox(tbPlayer);
  NTr->setObjectName("NTr");
  // The items run from 10 down to 0, so item i means 10 - i tricks. ShownTricks and ShowTricks
  // convert by this rule and must change together with this loop.
  for (int tricks = 10; tricks >= 0; --tricks) NTr->addItem(QString::number(tricks));
  btOK = Button("btOK", "Заявить", tbPlayer);
  player->addWidget(R1, 0, 0);
  player->addWidget(NTr, 0, 1);
  player->addWidget(R2, 1, 0, 1, 2);
  player->addWidget(R3, 2, 0, 1, 2);
  player->addWidget(btOK, 3, 0, 1, 2, Qt::AlignHCenter);
  NB->addWidget(tbPlayer);

  tbYes = MessagePage("pYes", "Предложение принято", HideOK, "HideOK", NB);
  NB->addWidget(tbYes);
  tbNo = MessagePage("pNo", "Ваше предложение отклонено", BitBtn3, "BitBtn3", NB);
  NB->addWidget(tbNo);

  // These signals come from the person's input alone: setChecked does not emit clicked, and
  // setCurrentIndex does not emit activated. Code that changes the number itself therefore has to
  // call NTrClick to bring btOK up to date.
  connect(BitBtn1, &QPushButton::clicked, this, PersonAction([this] { BitBtn1Click(); }));
  connect(BitBtn2, &QPushButton::clicked, this, PersonAction([this] { BitBtn2Click(); }));
  connect(NTr, &QComboBox::activated, this, PersonAction([this] { NTrClick(NTr); }));
  connect(R1, &QRadioButton::clicked, this, PersonAction([this] { NTrClick(R1); }));
  connect(R2, &QRadioButton::clicked, this, PersonAction([this] { R2Click(); }));
  connect(R3, &QRadioButton::clicked, this, PersonAction([this] { R3Click(); }));
  connect(btOK, &QPushButton::clicked, this, PersonAction([this] { btOKClick(); }));
  connect(HideOK, &QPushButton::clicked, this, [this] { HideOKClick(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { HideOKClick(); });

  // The size is fixed before the move, because centring subtracts the middle of the window's own
  // rectangle.
  setFixedSize(250, 150);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  Languager = new TLanguager(this, "ZentavelChat", {});
}

QString TZentavelChat::Translated(const char* text) const {
  return QString::fromStdString(Languager->Translate(text));
}

void TZentavelChat::ShowComputerOffer(tCardDesk& desk, tPlayer* player) {
  if (!player) {
    hide();
    return;
  }
  Desk = &desk;
  // A claimer still to play offers as it decides its card, which is part of the offer.
  OfferHeld = CardsHeld(desk) - (&desk.PointPlayer() == player && !player->HasCardOnTable() ? 1 : 0);
  NB->setCurrentWidget(tbComputer);
  Ident->setText(QString::fromStdString("  " + player->GetIdent() + ":"));
  tMessageArgs message = ClaimOfferMessage(desk.ClaimTricks, player->TricksWon(), player->TrickNumber());
  // The pattern is translated before formatting, so that the number replaces the % of the
  // translated text.
  message[0] = tMessageArg(Languager->Translate(MessageArgText(message[0])));
  LMsg->setText(QString::fromStdString(FormatMessageText(message)));
  SignalBeep();
  show();
}

// Suppose the hands hold 30 cards and the claimer is about to play: OfferHeld is 29. His own card
// brings the hands to 29 and the offer stays, while the next card brings them to 28 and hides the
// window. The desk is compared too, so play on another desk leaves the offer alone.
void TZentavelChat::CardMoved(const tCardDesk& desk) {
  if (isVisible() && NB->currentWidget() == tbComputer && Desk == &desk && CardsHeld(desk) < OfferHeld)
    hide();
}

void TZentavelChat::ShowPlayerOffer(tCardDesk& desk) {
  Desk = &desk;
  ActingPlayer = &desk.PointPlayer();
  NB->setCurrentWidget(tbPlayer);
  Ident->setText(QString::fromStdString("  " + ActingPlayer->GetIdent() + ":"));
  const tBidCode contract = desk.Contract();
  // A claim against a declarer counts the declarer's tricks and is worded as what the opponents
  // give. Without a contract, or when the person is the declarer, it counts the person's own
  // tricks.
  if (contract != bcPass && &desk.Declarer() != ActingPlayer) {
    Claimer = &desk.Declarer();
    R1->setText(Translated("отдаем всего"));
    R2->setText(Translated("остальные ваши"));
    R3->setText(Translated("ваших больше нет"));
  } else {
    Claimer = ActingPlayer;
    R1->setText(Translated("беру всего"));
    R2->setText(Translated("остальные мои"));
    R3->setText(Translated("моих больше нет"));
  }
  // The first number proposed is what the contract needs, raised to the tricks already won if
  // those are more.
  ShowTricks(std::max(TricksNeeded(contract), Claimer->TricksWon()));
  // Without a contract, or in either kind of tournament, the number cannot be chosen: R2 stays as
  // the one enabled choice, and R2Click fills in its total.
  const bool free =
      contract != bcPass && desk.GameKind != gkTournamentFixed && desk.GameKind != gkTournamentGenerated;
  NTr->setEnabled(free);
  R1->setEnabled(free);
  R3->setEnabled(free);
  show();
  if (free)
    NTrClick(NTr);
  else
    R2Click();
}

void TZentavelChat::BitBtn1Click() {
  if (Desk) Desk->SettleByClaim();
  hide();
}

void TZentavelChat::BitBtn2Click() {
  hide();
}

// Checks whether the person may claim the number now shown. A null sender comes from R2Click and
// R3Click, which check their own buttons afterwards. A choice in the combo moves the mark to R1.
void TZentavelChat::NTrClick(const QObject* sender) {
  btOK->setEnabled(ActingPlayer && ActingPlayer->CanClaim(ShownTricks()));
  if (sender == NTr) R1->setChecked(true);
}

// The total is the tricks won plus those still to come: with 3 won at trick 5 it is 3 + 11 - 5 =
// 9.
void TZentavelChat::R2Click() {
  if (Claimer) ShowTricks(Claimer->TricksWon() + 11 - Claimer->TrickNumber());
  NTrClick(nullptr);
  R2->setChecked(true);
}

// R3 is enabled only when there is a contract, and then the declarer read here is the same player
// as Claimer.
void TZentavelChat::R3Click() {
  if (Desk) ShowTricks(Desk->Declarer().TricksWon());
  NTrClick(nullptr);
  R3->setChecked(true);
}

void TZentavelChat::btOKClick() {
  Ident->clear();
  // Acceptance needs both a successful Claim and a desk that reports the claim as settled. Desk is
  // read only after ActingPlayer proved to be set, and ShowPlayerOffer sets the two together.
  const bool accepted = ActingPlayer && ActingPlayer->Claim(ShownTricks());
  NB->setCurrentWidget(accepted && Desk->ClaimSettled ? tbYes : tbNo);
}

void TZentavelChat::HideOKClick() {
  hide();
}

// Escape merely hides the window, which for a computer's offer has the same effect as refusing it
// with BitBtn2.
void TZentavelChat::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    hide();
    return;
  }
  tZenForm::keyPressEvent(event);
}
