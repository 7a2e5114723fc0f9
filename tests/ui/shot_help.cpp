// zenshot help: the help window at a topic of one of the program's help documents.
#include <stdexcept>

#include "engine/znCipher.h"
#include "ui/znHelp.h"
#include "ui/znUnstl.h"
#include "ui_fixtures.h"
#include "zenshot.h"

namespace {

const tShotRegistrar Help({
    "help",
    "the help window showing a help document at a topic",
    {{"file", "zentavel", "the help file by its name: zentavel, rules, vovav"},
     {"topic", "zentavel_Main", "the topic (an anchor of the document); empty: its beginning"},
     {"language", "Русский", "the language whose help is shown: Русский or English"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      HelpHome() = ZEN_HELP_DIR;  // the documents of the source tree
      UseLanguage(args.Text("language"));
      ApplyLanguage(args.Text("language"));
      const bool shown = ShowHelpTopic(args.Text("file") + ".hlp", args.Text("topic"));
      if (!HelpWindow()) throw std::invalid_argument("file=" + args.Text("file") + ": no such help document");
      if (!shown) throw std::invalid_argument("topic=" + args.Text("topic") + ": not in the document");
      return std::unique_ptr<QWidget>(HelpWindow());
    },
});

}  // namespace
