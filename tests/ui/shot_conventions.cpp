// zenshot conventions: the conventions dialog at one of its tabs, as before a new pool.
#include <stdexcept>

#include "ui/znConv.h"
#include "ui_fixtures.h"
#include "zenshot.h"

namespace {

const tShotRegistrar Conventions({
    "conventions",
    "the conventions dialog before a new pool, at one of its tabs",
    {{"page", "0", "0 general, 1 whist, 2 all-pass, 3 other, 4 settings, 5 interface, 6 deck, 7 prices"},
     {"style", "sochi", "the rules: leningrad, sochi or rostov"},
     {"flags", "0", "DeskFlags: 1 mixed conventions, 8 two players"},
     {"language", "Русский", "the language the dialog is shown in: Русский or English"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      const int page = args.Int("page");
      // All arguments that can be refused here are read before the desk is allocated, apart from
      // the flags.
      if (page < 0 || page > 7) throw std::invalid_argument("page=" + args.Text("page") + ": 0 to 7");
      const iGameStyle style = StyleNamed(args.Text("style"));
      UseLanguage(args.Text("language"));
      LoadAccounts();
      auto* desk = new tUiDesk;
      UnpackRules(*desk, DefaultRulesRecord(0, style), DefaultSettingsRecord(), true);
      // Style and flags are set after the records are unpacked, so the arguments have the last
      // word over what the records put on the desk.
      desk->GameStyle = style;
      desk->SetSetting("DeskFlags", args.Int("flags"));
      auto form = std::make_unique<TZentavelConventions>();
      // The form works on this desk after the function returns, so the desk is freed only when the
      // form is destroyed.
      QObject::connect(form.get(), &QObject::destroyed, [desk] { delete desk; });
      // The form does not find the style names itself here; they are filled in before LoadFromDesk
      // brings in the desk's settings.
      form->TableStyles = {"Товранский", "Зентавель Интернет Клуб"};
      form->BidStyles = {"Товранский - 1", "Товранский - 2", "Зентавель Интернет Клуб", "DOS - версия"};
      form->LoadFromDesk(*desk);
      form->P->setCurrentIndex(page);
      return form;
    },
});

}  // namespace
