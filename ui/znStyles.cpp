// The two style registries in their stored order: the UI desk keeps TableStyle and BidStyle as
// positions in them, so the order below never changes.
#include "ui/znBid.h"
#include "ui/znBidA.h"
#include "ui/znBidA2.h"
#include "ui/znBidM.h"
#include "ui/znTable.h"
#include "ui/znTableA.h"
#include "ui/znTableC.h"

void RegisterViewStyles() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterTableStyle("Товранский", [](QWidget* owner) -> TZenTableForm* { return new TZenTovrTable(owner); });
  RegisterTableStyle("Зентавель Интернет Клуб",
                     [](QWidget* owner) -> TZenTableForm* { return new TZenClubTable(owner); });
  RegisterBidStyle("Товранский - 1", [](QWidget* owner) -> TZenBidForm* { return new TZenTovrBid(owner); });
  RegisterBidStyle("Товранский - 2", [](QWidget* owner) -> TZenBidForm* { return new TZenTovrBid2(owner); });
  RegisterBidStyle("Зентавель Интернет Клуб",
                   [](QWidget* owner) -> TZenBidForm* { return new TZenSimpleBid(owner); });
  RegisterBidStyle("DOS - версия", [](QWidget* owner) -> TZenBidForm* { return new TZenOldDosBid(owner); });
}
