// The main window's tournaments: choosing one, its preparation, its decor and the personal card.
#include "ui/znGame.h"

#include <QMenuBar>
#include <QPainter>
#include <QRandomGenerator>

#include "accounts/mTour.h"
#include "ui/znCards.h"
#include "ui/znChat.h"
#include "ui/znGameShared.h"
#include "ui/znPass.h"
#include "ui/znPool.h"
#include "ui/znTRes.h"

// Tournaments

void TZentavelMain::bTournamentClick() {
  // With nothing installed the click ends here, before a password is asked for.
  if (TourPopup->actions().isEmpty()) {
    ShowInfo({"Инсталлированные турниры не обнаружены"});
    return;
  }
  TZenUser* account = SelectedAccount();
  if (!account || !CheckPlayerPassword(account)) return;
  // A single tournament is started without a menu. The action's data holds the index that
  // SelectTournament passes to GetInstalledTournament.
  if (TourPopup->actions().size() == 1) {
    SelectTournament(TourPopup->actions().front()->data().toInt());
    return;
  }
  // The tournament named in the account's "Last Tour" moves to the top of the menu. At least two
  // actions exist here, so front() is still valid after the removal.
  const QString last = Q(CipherReg().ReadText(account->AccountKey(), "Last Tour", ""));
  for (QAction* action : TourPopup->actions())
    if (action->text() == last) {
      TourPopup->removeAction(action);
      TourPopup->insertAction(TourPopup->actions().front(), action);
      break;
    }
  TourPopup->popup(bTournament->mapToGlobal(QPoint(bTournament->width() / 2, bTournament->height())));
}

// Makes the tournament current, binds the account to it, then either resumes the saved game or
// starts a new one. The game itself begins in ShowPreparationStep, at once or when enough deals
// are ready.
void TZentavelMain::SelectTournament(int index) {
  TTournament* tournament = GetInstalledTournament(index);
  TZenUser* account = SelectedAccount();
  if (!tournament || !account) return;
  // The tournament being left loses its generator and details while CurrentTournament still points
  // to it.
  if (CurrentTournament && CurrentTournament != tournament) {
    CurrentTournament->StartGenerator(nullptr);
    CurrentTournament->ReleaseDetails();
  }
  CurrentTournament = tournament;
  if (!tournament->LoadComplete()) {
    ShowError({"%", tournament->LoadError});  // the text is told as it stands: a path may hold "%"
    return;
  }
  // The view belongs to one tournament: its limits, progress and saved game are that one's.
  if (!TourUser || &TourUser->Tournament != tournament)
    TourUser = std::make_unique<TTourUser>(*account, *tournament);
  // Done for a reused view too: it may have been made for another account than the one selected
  // now.
  TourUser->Attach(*account);
  // The desk holds a bare pointer to the view, so it is set again whenever the view may have been
  // replaced.
  Desk->Accounts[piSouth] = TourUser.get();
  Desk->GameKind = tournament->IsGenerated() ? gkTournamentGenerated : gkTournamentFixed;
  ApplyTournamentDecor(tournament);
  // Resuming needs both a loaded account and a tournament that allows postponing. LoadAccount
  // stands first, so it runs even where postponing is not allowed.
  if (!(TourUser->LoadAccount(Desk.get(), true) && tournament->AllowsOption(toPostponing))) {
    TourUser->NoPoolSaved = false;
    tournament->StartGenerator(Desk.get());
    // Any answer but mrOk leaves before the progress is reset and while the start panel still
    // shows.
    if (PersonalCard(*TourUser, 1) != mrOk) return;
    TourUser->LoadLogFile();  // named after the card just confirmed
    TourUser->ResetProgress();
    Desk->NewGame();
  }
  ShowStartPanel(false);
  RunLabel1->SetActive(true);
  tournament->StartGenerator(Desk.get());
  if (auto* just = dynamic_cast<tJustTournament*>(tournament))
    just->SetProgressHandler([this](tObject*) { ShowPreparationStep(); });
  // The handler reports only later progress, so the deals ready by now are checked once directly.
  ShowPreparationStep();
}

// Runs once from SelectTournament and again on each progress report. With 2 deals ready a
// generated tournament still waits; with 3 the game starts.
void TZentavelMain::ShowPreparationStep() {
  auto* just = dynamic_cast<tJustTournament*>(CurrentTournament);
  // Each seat has only two slots: the deals ready count over all of them.
  if (just && just->IsGenerated() && just->ReadyDealCount() <= 2) {
    ShowPreparationProgress();
    return;
  }
  // Removed before the game starts, or the next deal generated would lead to StartGame again.
  if (just) just->SetProgressHandler(nullptr);
  WaitPanel->hide();
  Desk->ReloadCardsIfNeeded();
  StartGame();
}

void TZentavelMain::ShowPreparationProgress() {
  auto* just = dynamic_cast<tJustTournament*>(CurrentTournament);
  char text[48];
  // Deals generated, then deals ready: 5 and 2 give "  5/2".
  std::snprintf(text, sizeof text, "  %d/%d", just ? just->GeneratedDealCount() : 0,
                just ? just->ReadyDealCount() : 0);
  eInfo->setText(text);
  CentrePanel(*WaitPanel, *this);
  WaitPanel->show();
  WaitPanel->raise();
}

// CurrentTournament and TourUser stay, so choosing the same tournament again reuses its view.
void TZentavelMain::btAbortTourClick() {
  if (CurrentTournament) CurrentTournament->StartGenerator(nullptr);
  WaitPanel->hide();
  ShowStartPanel(true);
}

// Dresses the table for a tournament; a null one brings back the program's own background and ace
// faces.
void TZentavelMain::ApplyTournamentDecor(TTournament* tournament) {
  if (Desk) BuildSharedPictures(static_cast<TZenCard&>(*Desk->Cards[0]), Desk->CardsDeck);
  QImage background;
  if (tournament && tournament->LoadComplete() &&
      TournamentPicture(*tournament, BackgroundSlot, background)) {
    BackBMP->SetPicture(background);
    BackBMP->SetStretch(static_cast<tWallStretch>(tournament->BackgroundStretch()));
    BackBMP->SetCenter(tournament->BackgroundCentered());
    BackBMP->SetHShift(tournament->BackgroundShift(0));
    BackBMP->SetVShift(tournament->BackgroundShift(1));
  } else {
    LoadPicture(DecorModule(), background, "BACKGROUND", false);
    // Tiling is for small pictures outside tournaments. In a window 1000 wide the limit is 500 for
    // either side: 400x600 is tiled, 600x600 stretched.
    const bool tiled = !tournament && (background.width() < width() / 2 || background.height() < width() / 2);
    BackBMP->SetStretch(tiled ? wsWall : wsStretch);
    BackBMP->SetCenter(false);
    BackBMP->SetVShift(tournament ? 0 : background.height() / 2);  // clears the horizontal shift too
    BackBMP->SetPicture(background);
  }
  if (tournament && Desk) {
    QImage picture;
    // The count is checked first because bounded() needs a positive limit; 3 backs give a slot
    // from 0 to 2.
    if (tournament->CardBackCount() > 0 &&
        TournamentPicture(*tournament,
                          static_cast<int>(QRandomGenerator::global()->bounded(tournament->CardBackCount())),
                          picture))
      SetBackPicture(static_cast<TZenCard&>(*Desk->Cards[0]), &picture);
    if (TournamentPicture(*tournament, PoolMarkSlot, picture)) PoolMarkPicture() = picture;
  }
  if (Desk) {
    // The aces of spades, clubs, diamonds and hearts may wear the tournament's faces; without one
    // they get their pack's faces back.
    for (int suit = 0; suit < 4; ++suit) {
      auto& ace = static_cast<TZenCard&>(*Desk->Cards[MakeCard(suit, RankAce)]);
      ace.RebuildFace();
      QImage face;
      if (!tournament || ace.Face.isNull() || !TournamentPicture(*tournament, AceFaceSlot + suit, face))
        continue;
      {
        // The inner block ends the painter before OutlineBitmap works on the same image.
        QPainter painter(&ace.Face);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(ace.Face.rect(), face);
      }
      OutlineBitmap(ace.Face);
      ace.Repaint();
    }
  }
  if (tournament && Desk) {
    RunLabel1->SetActive(false);
    RunLabel1->SetText(tournament->RunText);
  }
  DecorTournament = tournament;
  ShowLanguagePictures();
}

// Shows the card opened at the given page and returns the dialog's result. Only page 0 hides the
// start panels first; showing them afterwards is harmless for other pages.
int TZentavelMain::PersonalCard(const TZenUser& account, int page) {
  if (page == 0) {
    RunString->hide();
    StartNBP->hide();
  }
  int result = mrCancel;
  {
    TZentavelUserReg card;
    card.AdrNB->setCurrentIndex(page);
    const std::string key = account.AccountKey() + "\\Reg_Info";
    card.LoadCard(key);
    result = Person().RunModal(card);
    // Saved whatever the result: a caller that gets mrCancel must not take it to mean that the
    // card was left unwritten.
    card.SaveCard(key);
  }
  RunString->show();
  StartNBP->show();
  return result;
}
