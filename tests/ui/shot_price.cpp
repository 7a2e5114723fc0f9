// zenshot price: the price page after a deal of six spades made with four over.
#include <stdexcept>

#include "ui/mCost.h"
#include "ui_fixtures.h"
#include "zenshot.h"

namespace {

// Declares a shot whose builder checks its arguments, plays a fixed deal on a new desk and returns
// the page showing it.
const tShotRegistrar Price({
    "price",
    "the price page at the end of six spades by E, who took all ten",
    {{"style", "sochi", "the rules: leningrad, sochi or rostov"},
     {"penalty", "0", "the all-pass penalty, 0 (1 point to the mountain) to 6 (10 whists)"},
     {"language", "Русский", "the language the page is shown in: Русский or English"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      const iGameStyle style = StyleNamed(args.Text("style"));
      const int penalty = args.Int("penalty");
      // Checked while still a plain int, so the cast to iPenalty below only gets a value between
      // the two named ends; 7 throws.
      if (penalty < pnGora1 || penalty > pnWhist10)
        throw std::invalid_argument("penalty=" + args.Text("penalty") + ": 0 to 6");
      UseLanguage(args.Text("language"));
      auto* desk = new tUiDesk;
      desk->GameStyle = style;
      desk->Penalty = static_cast<iPenalty>(penalty);
      PlaySixSpades(*desk);
      auto page = std::make_unique<TCostForm>();
      // The signal comes from a base-class destructor, so the desk is still there while
      // TCostForm's own destructor runs.
      QObject::connect(page.get(), &QObject::destroyed, [desk] { delete desk; });
      page->resize(600, 330);
      page->ShowDesk(*desk);
      return page;
    },
});

}  // namespace
