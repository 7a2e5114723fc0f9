// zenshot misere: the open misère window of a misère part-played.
#include "ui/znMisere.h"
#include "ui_fixtures.h"
#include "zenshot.h"

namespace {

const tShotRegistrar Misere({
    "misere",
    "the open misère window: E's misère after two tricks, E void in clubs",
    {{"tricks", "2", "how many tricks are played (0 to 3)"},
     {"language", "Русский", "the language the window is shown in: Русский or English"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      UseLanguage(args.Text("language"));
      auto* desk = new tUiDesk;
      // The tricks are played before the window is painted, since MisePaint is called once, on the
      // position reached.
      PlayOpenMisere(*desk, args.Int("tricks"));
      auto form = std::make_unique<TZentavelMisere>();
      // The desk has to outlast this function for the form's sake; the form's destruction frees
      // it.
      QObject::connect(form.get(), &QObject::destroyed, [desk] { delete desk; });
      form->MisePaint(*desk);
      return form;
    },
});

}  // namespace
