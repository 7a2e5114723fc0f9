// zenshot stats: the statistics window over an account's known records.
#include "engine/znCipher.h"
#include "ui/znStat.h"
#include "ui_fixtures.h"
#include "zenshot.h"

namespace {

// A collective-pool record of 120 deals: contracts of six to ten, misères and all-passes.
StatRecord ShotRecord() {
  StatRecord record;
  // The third number, 246, is the sum of the Win values below: -84 + 130 + 96 + 40 + 35 + 29.
  // Change a block's Win and this total has to change with it.
  record.Head = {120, 118, 246, 96, 14, 1012.5f, 188, {}};
  record.Blocks[0].Win = -84;
  record.Blocks[0].Tricks = {6, 9, 7, 4, 2, 1, 0, 0, 0, 0, 0};
  record.Blocks[1].Win = 130;
  record.Blocks[1].Tricks = {0, 0, 0, 1, 2, 3, 14, 9, 2, 0, 0};
  record.Blocks[1].Unplayed = 6;
  record.Blocks[1].Conceded = 1;
  record.Blocks[2].Win = 96;
  record.Blocks[2].Tricks = {0, 0, 0, 0, 0, 1, 2, 8, 3, 0, 0};
  record.Blocks[2].Unplayed = 2;
  record.Blocks[3].Win = 40;
  record.Blocks[3].Tricks = {0, 0, 0, 0, 0, 0, 1, 1, 4, 1, 0};
  record.Blocks[4].Win = 35;
  record.Blocks[4].Tricks = {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0};
  // Blocks[5] is skipped, so it keeps what StatRecord starts it with.
  record.Blocks[6].Win = 29;
  record.Blocks[6].Tricks = {5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  return record;
}

const tShotRegistrar Stats({
    "stats",
    "the statistics window over a fixed account's records (the collective pool and \"Гусарик\")",
    {{"tab", "0", "0 the collective pool, 1 \"Гусарик\" (no record: zeros)"},
     {"language", "Русский", "the language the window is shown in: Русский or English"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      UseLanguage(args.Text("language"));
      // Static because the tabs are given its address and the form outlives this call; later calls
      // reuse the same account.
      static TZenUser account("User1", false);
      account.RealName = "Иван Петров";
      // Stored under the name the first tab is given below; nothing is written here for the second
      // tab's StatG_1.
      CipherReg().WriteCipherData(account.StatKey(), "StatG_0", StatRecordBytes(ShotRecord()));
      auto form = std::make_unique<TZentavelStatistics>();
      form->TitlePrefix = account.RealName;
      form->ClearTabs();
      form->AddTab(&account, "Коллективная пулька", "1012.5", "StatG_0");
      form->AddTab(&account, "Гусарик", "???", "StatG_1");
      form->TC->setCurrentIndex(args.Int("tab"));
      // Called directly so that the tab is filled even if the index asked for was already current
      // and setCurrentIndex changed nothing.
      form->TCChange(form->TC->currentIndex());
      return form;
    },
});

}  // namespace
