// zenshot claim: the claim-offer window, as the person composes a claim or answers a computer's.
#include <stdexcept>

#include "ui/znChat.h"
#include "ui_fixtures.h"
#include "zenshot.h"

namespace {

const tShotRegistrar Claim({
    "claim",
    "the claim-offer window in six spades, at the first trick",
    {{"as", "claimer",
      "claimer: the person declares and claims; defender: the person defends; offer: E's offer"},
     {"language", "Русский", "the language the window is shown in: Русский or English"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      const std::string& as = args.Text("as");
      // Refused before the desk is allocated, since nothing owns the desk until the destroyed
      // handler below is connected.
      if (as != "claimer" && as != "defender" && as != "offer")
        throw std::invalid_argument("as=" + as + ": claimer, defender or offer");
      UseLanguage(args.Text("language"));
      // Owned by the window, which the grab outlives.
      auto* desk = new tUiDesk;
      desk->AllowBelieving = true;
      // South declares only when the person is the claimer. For both defender and offer East
      // declares, and the card played to the first trick differs accordingly.
      DealSixSpades(*desk, as == "claimer" ? piSouth : piEast);
      PlayCards(*desk, as == "claimer" ? "dA" : "sA");
      auto form = std::make_unique<TZentavelChat>();
      // Qt emits destroyed from the QObject destructor, after the form's own destructor has
      // finished, so the desk outlives any use the form makes of it.
      QObject::connect(form.get(), &QObject::destroyed, [desk] { delete desk; });
      if (as == "offer") {
        desk->ClaimTricks = 9;
        form->ShowComputerOffer(*desk, &desk->EastPlayer());
      } else {
        form->ShowPlayerOffer(*desk);
      }
      return form;
    },
});

}  // namespace
