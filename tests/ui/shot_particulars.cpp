// zenshot password, personal, results, about, splash, conditions, remove and notes.
#include <algorithm>
#include <stdexcept>

#include "engine/znCipher.h"
#include "played_desk.h"
#include "ui/Mlangua.h"
#include "ui/mNote.h"
#include "ui/znAbout.h"
#include "ui/znPass.h"
#include "ui/znTRes.h"
#include "ui/znUnstl.h"
#include "zenshot.h"

namespace {

// Language mode is switched on before the language is named. The shots call this before making
// their window, so that it is built in the chosen language.
void UseLanguage(const tShotArgs& args) {
  TLanguager::SetLanguageMode(true);
  TLanguager::SetLanguage(args.Text("language"));
}

// Shared by the shots below that take a language. Objects in one source file are initialized in
// order of definition, so it must stay above the registrars that copy it.
const tShotKey Language{"language", "Русский", "Русский or English"};

const tShotRegistrar Password({
    "password",
    "the password dialog",
    {{"mode", "login", "login, new (a new player), confirm (its second password) or change"}, Language},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      UseLanguage(args);
      auto form = std::make_unique<TZentavelPassword>();
      const std::string& mode = args.Text("mode");
      if (mode == "login") {
        form->ShowPage(form->tb0, "Введите пароль");
        form->PassWord->setText("secret");
      } else if (mode == "new" || mode == "confirm") {
        // Mode is set before the page is filled because the confirm shot clicks OK below, and the
        // dialog's handler then has to treat the entry as a new player.
        form->Mode = 1;
        form->ShowPage(form->tb1, "Новый игрок");
        form->UName->setText(QString::fromUtf8("Пётр"));
        form->UPass->setText("secret");
        // The only difference from the new shot: accepting the filled page takes the dialog on to
        // asking for the password again.
        if (mode == "confirm") form->btOK->click();
      } else if (mode == "change") {
        form->ShowPage(form->tb2, "Изменение пароля");
        form->NewPass->setText("new");
        // Shorter than the new password, so the picture shows the repetition while it is still
        // incomplete.
        form->NewPassC->setText("ne");
      } else {
        throw std::invalid_argument("mode=" + mode + ": login, new, confirm or change");
      }
      return form;
    },
});

// The first of each pair serves two purposes: it is the object name of a line edit on the personal
// card and the name of a value in the store's Reg_Info. Renaming one breaks the shot that uses it
// that way.
const std::pair<const char*, const char*> Particulars[] = {{"Name0", "Иванов"},
                                                           {"Name1", "Пётр"},
                                                           {"Name2", "Ильич"},
                                                           {"Date", "12.04.1961"},
                                                           {"Country", "Россия"},
                                                           {"Town", "Тверь"},
                                                           {"Phone", "+7 4822 55-12-12"},
                                                           {"EMail", "petr@example.org"},
                                                           {"Post", "170100, Тверь, ул. Советская, 5"},
                                                           {"Game", "Преферанс"}};

void FillParticulars(TZentavelUserReg& card) {
  // A name without a matching line edit gives a null pointer and is skipped silently.
  for (auto [name, value] : Particulars)
    if (auto* edit = card.findChild<QLineEdit*>(name)) edit->setText(QString::fromUtf8(value));
}

const tShotRegistrar Personal({
    "personal",
    "the personal card",
    {{"page", "0", "0 the card with its addresses, 1 the check before a tournament"},
     {"filled", "1", "1 the particulars filled in, 0 an empty card"},
     Language},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      UseLanguage(args);
      auto card = std::make_unique<TZentavelUserReg>();
      // Loaded before the sample particulars are filled in, so that loading cannot overwrite them.
      card->LoadCard("Users\\User1\\Reg_Info");
      if (args.Int("filled")) FillParticulars(*card);
      card->AdrNB->setCurrentIndex(args.Int("page") ? 1 : 0);
      return card;
    },
});

const tShotRegistrar Results({
    "results",
    "the tournament results card",
    {{"over", "1", "1 at the end of the game, 0 while it runs (12 of 60 deals)"}, Language},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      UseLanguage(args);
      auto card = std::make_unique<TZentavelTourResult>();
      // Fill receives only the account's key, not the particulars, so they are put into the store
      // under that key first.
      for (auto [name, value] : Particulars) CipherReg().WriteText("Users\\User1\\Reg_Info", name, value);
      // Only the flag follows the over argument. The deal counts stay at 12 of 60 in both cases,
      // so the two pictures differ by the state of the game alone.
      card->Fill({"Users\\User1", "Кубок Твери 2015", 123456789, args.Int("over") != 0, 12, 60, 143, 27,
                  "Ivanov_Petr_kubok"});
      card->Comment->setText(QString::fromUtf8("Играл с удовольствием"));
      return card;
    },
});

const tShotRegistrar About({
    "about",
    "the About box",
    {Language},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      UseLanguage(args);
      auto about = std::make_unique<TZentavelAbout>();
      // The window itself is not shown yet, so this only marks the button to appear with it. The
      // splash shot leaves the call out and so has no button.
      about->btOK->show();
      return about;
    },
});

const tShotRegistrar Splash({
    "splash",
    "the About box without its OK button, shown while a game is set up",
    {Language},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      UseLanguage(args);
      return std::make_unique<TZentavelAbout>();
    },
});

const tShotRegistrar Conditions({
    "conditions",
    "a tournament's conditions",
    {{"empty", "0", "1 for a tournament file without conditions"}, Language},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      UseLanguage(args);
      auto window = std::make_unique<TZentavelTourComm>();
      window->setWindowTitle(QString::fromUtf8("Кубок Твери 2015: Условия турнира..."));
      if (!args.Int("empty"))
        window->RComm->setPlainText(
            QString::fromUtf8("Турнир проводится по правилам сочинского преферанса.\n\n"
                              "Играются 20 сдач, каждая сдача разыгрывается со всех трёх мест.\n"
                              "Победитель определяется по сумме матч-пунктов.\n\n"
                              "Карточки результатов принимаются до 1 мая."));
      return window;
    },
});

}  // namespace

namespace {

const tShotRegistrar Remove({
    "remove",
    "the removal tool with installed packs and tournaments",
    {{"page", "0", "0 packs, 1 tournaments"}, {"ticked", "1", "1 ticks the first item"}},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      tCipherReg& reg = CipherReg();
      // The entries must be in the store before the tool is made, as it reads its lists on
      // construction. Only the first pair spells out its type; the others are converted to it.
      for (auto [n, name] : {std::pair{1, "American"}, {2, "Russian"}, {3, "Sport"}}) {
        reg.WriteText("Pack", "Pack" + std::to_string(n), std::string("/opt/packs/") + name + ".zpk");
        reg.WriteText("Pack", "Comm" + std::to_string(n), name);
      }
      // One path serves all three tournaments, since the list shows their names and nothing is
      // removed here.
      for (const char* tour : {"Кубок Твери 2015", "Зимний турнир", "Лига выходного дня"})
        reg.WriteText("Tournaments", tour, "/opt/tours/t.ztr");
      auto tool = std::make_unique<TZentavelUnstl>();
      tool->NB->setCurrentIndex(args.Int("page") ? 1 : 0);
      // Both lists are ticked, so the tick is there whichever page is open. Row 0 exists in each
      // because of the entries written above.
      if (args.Int("ticked"))
        for (QListWidget* list : {tool->LcP, tool->LcT}) list->item(0)->setCheckState(Qt::Checked);
      return tool;
    },
});

}  // namespace

namespace {

// The dialog with the protocol of a deal that the desk's own players have played up to the stage.
class tNotesShot : public TNoteForm {
 public:
  tNotesShot(tDealNumber deal, tDeskStage stage, bool hideHands)
      : Played(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }) {
    Played.NewGame();
    StartNumberedDeal(Played, deal);
    // Throwing from the constructor is enough to clean up: the desk is a member and is destroyed
    // along with the base form.
    if (!PlayUntil(Played, stage)) throw std::runtime_error("the deal cannot be played on");
    // Runs on only if the deal stopped in the play stage, until the recorder counts four entries
    // for it. PlayStep in the condition does the work, so the body is empty, and a step that fails
    // ends the loop.
    while (Played.Stage == dsPlay && Played.Recorder->CountLastStage(dsPlay) < 4 && PlayStep(Played)) {
    }
    // The base form reads the deal through this pointer, so it is set once the position is ready
    // and before the caller runs FormActivate.
    Desk = &Played;
    HideHands = hideHands;
  }

 private:
  // Held by value, so the desk needs no handler to free it, unlike one allocated separately.
  tCardDesk Played;
};

const tShotRegistrar NotesShot({
    "notes",
    "the notes dialog with a deal's protocol",
    {{"file", "0", "1 when a note file exists (\"Добавить\" enabled)"},
     {"deal", "7", "the deal number"},
     {"stage", "6", "the stage the deal is played up to: 1 auction, 5 play, 6 end of deal"},
     {"hidden", "0", "1 leaves the hand diagram out"},
     Language},
    [](const tShotArgs& args) -> std::unique_ptr<QWidget> {
      UseLanguage(args);
      // A stage outside 1 to 6 is moved to the nearest end and not refused: 0 becomes 1 and 9
      // becomes 6.
      auto form = std::make_unique<tNotesShot>(
          args.Int("deal"), tDeskStage(std::clamp(args.Int("stage"), 1, 6)), args.Int("hidden") != 0);
      // Any file that surely exists will do, and on Linux this one does for every running process.
      // It is set before FormActivate so that the dialog finds it on activation.
      if (args.Int("file")) form->OpenDialog.FileName = "/proc/self/status";
      form->FormActivate();
      // Inserted after activation, so that the remark joins the text the dialog has prepared.
      form->Memo->insertPlainText(QString::fromUtf8("Надо было играть в бубну."));
      return form;
    },
});

}  // namespace
