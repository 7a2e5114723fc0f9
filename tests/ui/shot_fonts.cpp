// zenshot fonts: the font settings tool at one of its sample pages.
#include <stdexcept>

#include "ui/znFonts.h"
#include "zenshot.h"

namespace {

const tShotRegistrar Fonts({
    "fonts",
    "the font settings tool at one of its sample pages",
    {{"page", "0", "0 dialogs, 1 labels, 2 score sheet, 3 printer"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      const int page = args.Int("page");
      if (page < 0 || page > 3) throw std::invalid_argument("page=" + args.Text("page") + ": 0 to 3");
      auto form = std::make_unique<TZentavelFonts>();
      form->NB->setCurrentIndex(page);
      return form;
    },
});

}  // namespace
