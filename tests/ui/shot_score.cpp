// zenshot score: the score-sheet window after the first deals of a game, played by the desk's own
// players and settled.
#include <stdexcept>

#include "played_desk.h"
#include "ui/Mlangua.h"
#include "ui/znPool.h"
#include "zenshot.h"

namespace {

// Declares a shot of the score sheet. Its builder sets the language, makes a desk with the chosen
// rules, has PlayDeals play the deals and shows the desk in a window of the chosen size. Arguments
// are checked as they are reached, so a bad width is reported only after the deals have been
// played.
const tShotRegistrar Score({
    "score",
    "the score sheet after deals 1, 2, … of a game to 20 played by the desk's own players",
    {{"style", "sochi", "the game's style: leningrad, sochi or rostov"},
     {"deals", "6", "how many deals are played and settled into the sheet"},
     {"height", "420", "the window's height: 240 is the sheet's height beside the 640 x 480 game"},
     {"width", "260", "the window's width: 260 beside the table"},
     {"language", "Русский", "the language the sheet is shown in: Русский or English"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      TLanguager::SetLanguageMode(true);
      TLanguager::SetLanguage(args.Text("language"));
      const std::string& style = args.Text("style");
      tCardDesk desk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); });
      desk.GameStyle = style == "leningrad" ? gyLeningrad : style == "rostov" ? gyRostov : gySochi;
      // An unknown style has fallen through to gySochi above; it is refused here, before a game
      // starts under rules nobody asked for.
      if (style != "leningrad" && style != "sochi" && style != "rostov")
        throw std::invalid_argument("style=" + style + ": leningrad, sochi or rostov");
      const int deals = args.Int("deals");
      if (deals < 0 || deals > 100) throw std::invalid_argument("deals=" + args.Text("deals") + ": 0 to 100");
      desk.NewGame();
      // The kind of game and its limit are in place before PlayDeals runs the first deal.
      desk.GameKind = gkPoolLimit;
      desk.GameLimit = 20;
      if (!PlayDeals(desk, 1, deals)) throw std::runtime_error("the deals cannot be played out");
      auto pool = std::make_unique<TZentavelPool>();
      const int height = args.Int("height");
      // Both ends are allowed: 240 and 2000 pass, 239 and 2001 throw.
      if (height < 240 || height > 2000)
        throw std::invalid_argument("height=" + args.Text("height") + ": 240 to 2000");
      const int width = args.Int("width");
      if (width < 260 || width > 2000)
        throw std::invalid_argument("width=" + args.Text("width") + ": 260 to 2000");
      pool->resize(width, height);
      pool->ShowDesk(&desk);
      return pool;
    },
});

}  // namespace
