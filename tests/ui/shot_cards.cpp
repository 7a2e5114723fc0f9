// zenshot cards: every card and back of a pack at one of its offered sizes.
#include <stdexcept>

#include "deck_sheet.h"
#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "zenshot.h"

namespace {

// The object's constructor registers the shot during static initialization, so nothing refers to
// it by name. Each key is given as its name, its default and its help text.
const tShotRegistrar Cards({
    "cards",
    "every card and back of a card pack in a grid",
    {{"size", "1",
      "the position in the pack's offered sizes (the built-in deck: 0 = 53 x 72 ... 6 = 213 x 288)"},
     {"pack", "", "a pack file (.zpk); empty: the built-in deck"},
     {"ranks", "program",
      "the rank names of the corners: program (as the program names them) or ru (В Д К Т)"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      const std::string& ranks = args.Text("ranks");
      if (ranks == "ru") {
        // As a dictionary that names the ranks so would give them.
        const std::vector<std::string> russian = {"J=В", "Q=Д", "K=К", "A=Т"};
        Dictionary().SetPageLines("Common", &russian);
      } else if (ranks != "program") {
        throw std::invalid_argument("ranks=" + ranks + ": program or ru");
      }
      constexpr int ShotPack = 1;
      // The pack is handed over through the store: its path is written under the number that
      // LoadPack is then called with.
      CipherReg().WriteText("Pack", "Pack" + std::to_string(ShotPack), args.Text("pack"));
      LoadPack(ShotPack, true);
      const int size = args.Int("size");
      // Checked only after loading, because the count of sizes belongs to the loaded pack. With
      // the built-in deck's seven sizes, 6 passes and 7 throws.
      if (size < 0 || size >= OfferedSizeCount())
        throw std::invalid_argument("size=" + args.Text("size") + ": the pack offers sizes 0 to " +
                                    std::to_string(OfferedSizeCount() - 1));
      return std::make_unique<tDeckSheet>(size);
    },
});

}  // namespace
