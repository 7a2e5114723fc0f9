// zenshot bid: a bidding window of any style offering an auction from its lowest legal bid.
#include <stdexcept>

#include "ui/znBid.h"
#include "ui_fixtures.h"
#include "zenshot.h"

namespace {

// The suit sits in the low four bits and runs from 1 to 5, so the range has gaps: 21 is 1 × 16 + 5
// and valid, 22 has suit 6 and 32 has suit 0, and both are rejected.
bool IsBidCode(int code) {
  return code >= 17 && code <= 85 && (code & 15) >= 1 && (code & 15) <= 5;
}

const tShotRegistrar Bid({
    "bid",
    "a bidding window offering an auction: the pass, the misère while it is not overbid, the bids from the "
    "lowest",
    {{"style", "0",
      "the bidding style: 0 Товранский - 1, 1 Товранский - 2, 2 Зентавель Интернет Клуб, 3 DOS - версия"},
     {"lowest", "17",
      "the lowest legal bid as its code, level × 16 + suit (17 six spades, 37 seven no trump)"},
     {"language", "Русский", "the language the window is shown in: Русский or English"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      UseLanguage(args.Text("language"));
      const int style = args.Int("style"), lowest = args.Int("lowest");
      if (style < 0 || style >= static_cast<int>(BidStyleNames().size()))
        throw std::invalid_argument("style=" + args.Text("style") + ": 0 to " +
                                    std::to_string(BidStyleNames().size() - 1));
      if (!IsBidCode(lowest))
        throw std::invalid_argument("lowest=" + args.Text("lowest") + ": a bid code 17 to 85");
      tBidSet allowed;
      allowed.set(bcPass);
      // Misère is offered only as long as the lowest legal bid has not passed its code.
      if (lowest <= bcMisere) allowed.set(bcMisere);
      // The set is indexed by bid code. With lowest 37 the loop sets 37, skips 38 to 48, and goes
      // on with 49 to 53.
      for (int code = lowest; code <= 85; ++code)
        if (IsBidCode(code)) allowed.set(static_cast<std::size_t>(code));
      std::unique_ptr<TZenBidForm> form(CreateBidForm(nullptr, style));
      form->setWindowTitle(QString::fromStdString(TermText(tmStage, dsAuction) + ": Игрок"));
      form->ShowBids(allowed, lowest);
      return form;
    },
});

}  // namespace
