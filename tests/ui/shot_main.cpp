// zenshot main and game: the main window's title face with a store of three persons beside the
// computer players, and its game face in the middle of a fixed deal.
#include <QComboBox>
#include <stdexcept>

#include "played_desk.h"
#include "ui/Mlangua.h"
#include "ui/znGame.h"
#include "ui_fixtures.h"
#include "zenshot.h"

namespace {

// The main window as start-up leaves it, with three persons in the store.
std::unique_ptr<TZentavelMain> TitleFace(const std::string& language) {
  for (const char* name : {"Иван", "Мария", "Пётр"}) CreateAccount(name, "");
  TLanguager::SetLanguageMode(true);  // as start-up switches it before the window is made
  auto main = std::make_unique<TZentavelMain>();
  main->CreateSatellites();
  main->InitMainWindow();
  main->setWindowState(Qt::WindowNoState);
  main->resize(900, 640);
  if (language == "english") {
    main->LangBox->setCurrentIndex(1);
    main->LangBoxClick();
  }
  main->CurrentUser = "Мария";
  main->FillAccountGrid();
  main->ShowStartPanel(true);
  return main;
}

const tShotRegistrar Title({
    "main",
    "the main window's title face: three persons and the computer players",
    {{"language", "russian", "russian or english"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> { return TitleFace(args.Text("language")); },
});

const tShotRegistrar Game({
    "game",
    "the main window's game face in the middle of a fixed deal played by the desk's players",
    {{"deal", "17", "the deal number"},
     {"tricks", "3", "tricks played; 10 ends the deal and shows the score sheet"},
     {"style", "sochi", "the game's style: leningrad, sochi or rostov"},
     {"language", "russian", "russian or english"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      auto main = TitleFace(args.Text("language"));
      TZenCardDesk& desk = *main->Desk;
      desk.Accounts[piSouth] = FindAccountByName("Иван");
      desk.SetPlayerType(0, 1);
      desk.SetPlayerType(1, 2);
      desk.SetDeskDelay(0);
      desk.GameLimit = 20;
      desk.GameStyle = StyleNamed(args.Text("style"));
      desk.NewGame();
      main->StartGame();
      // The desk is moved on here, on this thread, rather than by its controller.
      desk.EndControllers();
      StartNumberedDeal(desk, args.Int("deal"));
      if (!PlayUntil(desk, dsPlay)) throw std::runtime_error("the deal cannot be played on");
      for (int cards = 0; desk.Stage == dsPlay && cards < 3 * args.Int("tricks") + 1 && PlayStep(desk);
           ++cards) {
      }
      if (desk.Stage == dsPlay && desk.IsTrickComplete()) PlayStep(desk);
      desk.RefreshTable(true);
      desk.TableView()->SetPoolVisible(desk.Stage == dsEndOfDeal);
      desk.ShowWait(desk.Stage == dsEndOfDeal ? wPost : wTurn);
      return main;
    },
});

}  // namespace
