// zenshot history: the history window after two deals of a game, at one of its pages.
#include <QApplication>
#include <stdexcept>

#include "ui/znTrick.h"
#include "ui_fixtures.h"
#include "zenshot.h"

namespace {

const tShotRegistrar History({
    "history",
    "the history window at the end of six spades by E, claimed after five tricks, after an all-pass deal",
    {{"page", "1", "0 the widow and discard, 1 the deal, 2 reachable results, 3 the game"},
     {"language", "Русский", "the language the window is shown in: Русский or English"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      const int page = args.Int("page");
      if (page < 0 || page > 3) throw std::invalid_argument("page=" + args.Text("page") + ": 0 to 3");
      UseLanguage(args.Text("language"));
      static QWidget main;  // the trick page draws only under a main window
      SetMainForm(&main);
      auto* desk = new tUiDesk;
      PlayAllPassThenClaimedSixSpades(*desk);
      auto form = std::make_unique<TZentavelHistory>();
      QObject::connect(form.get(), &QObject::destroyed, [desk] { delete desk; });
      form->resize(340, 440);
      form->UpdateHistory(*desk, true);
      form->PG->setCurrentIndex(page);
      form->show();
      form->UpdateReachable(desk);
      while (form->IsReckoning()) QApplication::processEvents();
      return form;
    },
});

}  // namespace
