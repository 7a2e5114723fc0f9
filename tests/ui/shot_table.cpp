// zenshot table: a table view of either style with a deal that the desk's own players have played up
// to a stage.
#include <QImage>
#include <cstdio>
#include <stdexcept>

#include "played_desk.h"
#include "ui/Mlangua.h"
#include "ui/znCards.h"
#include "ui/znTable.h"
#include "zenshot.h"

namespace {

constexpr int ShotCardSize = 1;  // 71 x 96, the built-in deck's own size
constexpr tStoredColor TableGreen = 0x008000;

// The view on the main window's table panel, with the desk it shows.
class tTableShot : public QWidget {
 public:
  tTableShot(int style, tDealNumber deal, tDeskStage stage) : Desk(nullptr, &TZenCard::Create) {
    resize(800, 560);
    for (auto& card : Desk.Cards) static_cast<TZenCard&>(*card).SetSize(ShotCardSize);
    Desk.NewGame();
    Desk.GameKind = gkPoolLimit;
    Desk.GameLimit = 20;
    LoadPicture(DecorModule(), Wall, "TABLEWALL", false);
    QImage label;
    LoadPicture(DecorModule(), label, "DESKTOPLABEL", false);
    // Made as the UI desk makes it, before the deal: the first hand is marked at stage 0.
    View = CreateTableForm(this, style);
    View->setGeometry(rect());
    View->SetDesk(&Desk);
    View->SetTableColor(&Wall, TableGreen);
    View->SetTableFlags(mtRedBlack);
    View->SetPicture(0, label);
    View->SetPicture(1, label);
    View->ShowDeskState(true);
    StartNumberedDeal(Desk, deal);
    if (!PlayUntil(Desk, stage)) throw std::runtime_error("the deal cannot be played on");
    if (Desk.Stage != stage)
      std::fprintf(stderr, "zenshot: deal %d never comes to stage %d; shown at stage %d\n", deal, int(stage),
                   int(Desk.Stage));
    // The auction up to the person's word, the play with a trick on the way.
    while (Desk.Stage == dsAuction && Desk.Point != piSouth && PlayStep(Desk)) {
    }
    while (Desk.Stage == dsPlay && Desk.GetPlace(piDeskTop).CardCount() < 2 && PlayStep(Desk)) {
    }
    View->ShowDeskState(true);
    View->SetPoolVisible(Desk.Stage == dsEndOfDeal);
  }

 private:
  tCardDesk Desk;
  QImage Wall;
  TZenTableForm* View = nullptr;
};

const tShotRegistrar Table({
    "table",
    "a table view with a deal played by the desk's own players",
    {{"style", "0", "the table style: 0 Товранский, 1 Зентавель Интернет Клуб (a larger index: the last)"},
     {"deal", "17", "the deal number"},
     {"stage", "play", "how far the deal is played: auction, discard, play or end"},
     {"language", "Русский", "the language the view is shown in: Русский or English"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      TLanguager::SetLanguageMode(true);
      TLanguager::SetLanguage(args.Text("language"));
      const std::string& stage = args.Text("stage");
      const tDeskStage target = stage == "auction"   ? dsAuction
                                : stage == "discard" ? dsDiscard
                                : stage == "play"    ? dsPlay
                                : stage == "end"     ? dsEndOfDeal
                                                     : dsDeal;
      if (target == dsDeal) throw std::invalid_argument("stage=" + stage + ": auction, discard, play or end");
      const int deal = args.Int("deal");
      if (deal < 0 || deal > MaxDealNumber)
        throw std::invalid_argument("deal=" + args.Text("deal") + ": a deal number 0.." +
                                    std::to_string(MaxDealNumber));
      return std::make_unique<tTableShot>(args.Int("style"), deal, target);
    },
});

}  // namespace
