// zenshot query: one page of the multiple-choice question.
#include <stdexcept>

#include "ui/mQuery.h"
#include "ui_fixtures.h"
#include "zenshot.h"

namespace {

// Declares a shot that opens the question window at the page asked for, once the index has passed
// its check.
const tShotRegistrar Query({
    "query",
    "the multiple-choice question at one of its pages",
    {{"page", "0",
      "0 log file, 1 exit, 2 end of pool, 3 close the running program, 4 progression, 5 leaving a "
      "tournament"},
     {"language", "Русский", "the language the window is shown in: Русский or English"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      const int page = args.Int("page");
      // Valid indexes end at QueryPageCount - 1, so the count itself is refused. The range in the
      // message is written by hand and must follow the count.
      if (page < 0 || page >= QueryPageCount)
        throw std::invalid_argument("page=" + args.Text("page") + ": 0 to 5");
      UseLanguage(args.Text("language"));
      auto form = std::make_unique<TZentavelQuery>();
      form->Notebook->setCurrentIndex(page);
      return form;
    },
});

}  // namespace
