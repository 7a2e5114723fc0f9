/*
 * Lists the installed packs, tournaments and languages from the registry and removes the ones the
 * person ticks, together with their files; it also applies the language and font settings. For
 * each kind one function gathers the registered files, split into deletable and refused, and a
 * second one deletes them and clears the registry entries. The window calls the first to word its
 * question and the second after a yes, then fills its lists again. The gathering functions delete
 * nothing, and the removals gather anew instead of relying on what was shown.
 */
#include "ui/znUnstl.h"

#include <QApplication>
#include <algorithm>
#include <charconv>
#include <system_error>

#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "ui/Mlangua.h"
#include "ui/znAbout.h"
#include "ui/znHelp.h"

namespace fs = std::filesystem;

namespace {

// Display only: Button1Click trims it off to get the registry name back, so a name that itself
// begins or ends with blanks would not survive the round trip.
constexpr std::string_view ItemIndent = "     ";

// Pack 3 has its values under "Pack3", "Comm3" and "Cir3".
std::string PackValue(std::string_view kind, int number) {
  return std::string(kind) + std::to_string(number);
}

// Whether the path lies in the folder or below it, after following links.
bool Inside(const fs::path& file, const fs::path& folder) {
  std::error_code error;
  const fs::path a = fs::weakly_canonical(file, error), b = fs::weakly_canonical(folder, error);
  // An empty folder path would match as the beginning of any file's path.
  if (b.empty()) return false;
  // Compares whole path components, not characters: /a/bc is not inside /a/b. The folder counts as
  // inside itself.
  auto [stop, rest] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
  return stop == b.end();
}

// A registered file may go when it is a plain file outside the program's folder.
bool MayDelete(const fs::path& file) {
  std::error_code error;
  // The status is that of the link itself, so a symbolic link is not a regular file and is
  // refused, whatever it points to.
  if (file.empty() || !fs::is_regular_file(fs::symlink_status(file, error))) return false;
  const std::string program = CipherReg().ReadText("", "Zentavel", "");
  return program.empty() || !Inside(file, program);
}

// Puts one file into Files or Refused. An empty or vanished path goes into neither, so both lists
// empty means that there is nothing to delete; a dangling link still exists as a link and ends
// among the refused.
void Sort(tRemovalFiles& files, const fs::path& file) {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(file, error))) return;  // already gone
  (MayDelete(file) ? files.Files : files.Refused).push_back(file);
}

bool DeleteAll(const tRemovalFiles& files) {
  bool deleted = true;
  for (const fs::path& file : files.Files) {
    std::error_code error;
    // The removal stands before the && so that a failure does not keep the remaining files from
    // being tried. An empty list gives true; callers that need a file to have gone test for that
    // themselves.
    deleted = fs::remove(file, error) && deleted;
  }
  return deleted;
}

// The closing blank line parts the list from the question, whose text begins with the placeholder
// for it. With no files the question starts directly.
std::string FileListText(const tRemovalFiles& files) {
  std::string text;
  for (const fs::path& file : files.Files) text += file.string() + "\n";
  for (const fs::path& file : files.Refused) text += file.string() + TranslateText(" (оставлен)") + "\n";
  return text.empty() ? text : text + "\n";
}

}  // namespace

// One string for the whole program, set by ApplyLanguage; a reference to it shows the new path
// after a language switch.
std::string& ApplicationHelpFile() {
  static std::string file;
  return file;
}

// The help file is looked for beside the language's own file: /lang/en/en.txt leads to
// /lang/en/zentavel.hlp. Override cursors stack in Qt, so the set at the start needs the restore
// at the end.
void ApplyLanguage(const std::string& name) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const fs::path path = CipherReg().ReadText("Language", name, "");
  TLanguager::SetLanguage(name);
  // A language that the registry names no file for keeps its help where the program put it.
  ApplicationHelpFile() =
      ((path.empty() ? LanguageHelpFolder(name) : path.parent_path()) / "zentavel.hlp").string();
  QApplication::restoreOverrideCursor();
}

void LoadFontSettings() {
  for (int n = 1; n <= 4; ++n) {
    FontSetting(n) = CipherReg().ReadText("", "Font" + std::to_string(n), DefaultFontSetting(n));
    // A damaged value is told, and its default stands in for it.
    try {
      // This font is thrown away; parsing into it proves that the stored string can be read before
      // others use it.
      tZenFont font;
      StringToFont(FontSetting(n), font);
    } catch (const tMessageError&) {
      ShowCurrentException();
      FontSetting(n) = DefaultFontSetting(n);
    }
  }
}

// By names, the value names themselves are listed. Otherwise the values whose names begin with
// "Comm" are listed by their text, and the number after it goes into the item's user data for
// PackFiles and RemovePack. Clearing the box deletes its items, so pointers to them from before
// are dead.
void FillComponentList(std::string_view key, QListWidget& box, bool byNames) {
  box.clear();
  std::vector<std::string> names;
  CipherReg().ReadValueNames(key, names);
  std::sort(names.begin(), names.end());
  box.setVisible(!names.empty());
  for (const std::string& name : names) {
    std::string text = name;
    int number = 0;
    if (!byNames) {
      if (name.rfind("Comm", 0) != 0) continue;
      const char* digits = name.data() + 4;
      auto [end, error] = std::from_chars(digits, name.data() + name.size(), number);
      // "Comm3" gives 3, but "Comm3a" must not pass as pack 3 and gets 0.
      if (error != std::errc() || end != name.data() + name.size()) number = 0;
      text = CipherReg().ReadText(key, name, "");
      if (text.empty()) continue;
    }
    auto* item = new QListWidgetItem(QString::fromStdString(std::string(ItemIndent) + text), &box);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(Qt::UserRole, number);
  }
}

tRemovalFiles TournamentFiles(const std::string& name) {
  tRemovalFiles files;
  Sort(files, CipherReg().ReadText("Tournaments", name, ""));
  return files;
}

tRemovalFiles PackFiles(int number) {
  tRemovalFiles files;
  Sort(files, CipherReg().ReadText("Pack", PackValue("Pack", number), ""));
  return files;
}

tRemovalFiles LanguageFiles(const std::string& name) {
  tRemovalFiles files;
  const fs::path path = CipherReg().ReadText("Language", name, "");
  // Without this the help names below would be taken relative to the current folder.
  if (path.empty()) return files;
  Sort(files, path);
  // With the language's file go the help documents that the program opens in its folder.
  for (const char* help : {"zentavel.hlp", "rules.hlp", "vovav.hlp"})
    if (const fs::path document = HelpDocument(path.parent_path() / help); document != path)
      Sort(files, document);
  return files;
}

// The accounts' values for the tournament go first and whatever becomes of the file. The chain
// after them deletes the file before its entry, so after a failure the tournament is still listed
// and can be tried again.
bool RemoveTournament(const std::string& name) {
  tCipherReg& reg = CipherReg();
  std::vector<std::string> accounts;
  reg.ReadKeyNames("Users", accounts);
  for (const std::string& account : accounts) reg.RemoveValue("Users\\" + account + "\\Tournaments", name);
  const tRemovalFiles files = TournamentFiles(name);
  // A file already gone, or one that may not be deleted, keeps the entry.
  const bool removed = !files.Files.empty() && files.Refused.empty() && DeleteAll(files) &&
                       reg.RemoveValue("Tournaments", name);
  if (removed && reg.ReadText("", "Last Tour", "") == name) reg.RemoveValue("", "Last Tour");
  return removed;
}

// A refused file stops it before anything is changed. After that the three values are removed even
// if the deletion failed, and the result is true only if the file and the three values went.
bool RemovePack(int number) {
  tCipherReg& reg = CipherReg();
  if (!reg.HasKey("Pack")) return false;
  const tRemovalFiles files = PackFiles(number);
  if (!files.Refused.empty()) return false;
  const bool deleted = !files.Files.empty() && DeleteAll(files);
  bool removed = true;
  for (std::string_view kind : {"Pack", "Comm", "Cir"})
    removed = reg.RemoveValue("Pack", PackValue(kind, number)) && removed;
  return deleted && removed;
}

bool RemoveLanguage(const std::string& name) {
  tCipherReg& reg = CipherReg();
  if (!reg.HasKey("Language")) return true;
  // Read before the entry is removed, since the path could not be found afterwards.
  const fs::path folder = fs::path(reg.ReadText("Language", name, "")).parent_path();
  const tRemovalFiles files = LanguageFiles(name);
  // Unlike a tournament, a language whose files have already gone passes here, as deleting an
  // empty list succeeds, and so loses its entry.
  if (!files.Refused.empty() || !DeleteAll(files) || !reg.RemoveValue("Language", name)) return false;
  std::error_code error;
  if (!folder.empty() && fs::is_empty(folder, error))
    fs::remove(folder, error);  // only when nothing else is there
  if (reg.ReadText("", "Language", "") == name) reg.RemoveValue("", "Language");
  return true;
}

TZentavelUnstl::TZentavelUnstl() {
  setObjectName("ZentavelUnstl");
  setWindowTitle("ZENTAVEL : Remove component(s)");
  SetWindowKind(*this, bkDialog);
  setFixedSize(420, 330);
  SetColor(clGreen);
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  QImage logo;
  if (LoadPicture(DecorModule(), logo, "LABEL_TRADEMARK", false)) {
    Image1->setPixmap(QPixmap::fromImage(logo));
    Image1->setGeometry(8, 8, logo.width(), logo.height());
  }
  Label3 = new QLabel(QString::fromStdString("v " + std::string(ProgramVersion)), this);
  Label3->setObjectName("Label3");
  Label3->setGeometry(240, 52, 172, 18);
  Label3->setAlignment(Qt::AlignRight);
  Label1 = new QLabel("Mark \"ZENTAVEL\" component(s) to remove it", this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(8, 80, 404, 18);
  for (QLabel* label : {Label1, Label3}) label->setStyleSheet("color: white; font-weight: bold");
  NB = new QTabWidget(this);
  NB->setObjectName("NB");
  NB->setGeometry(8, 104, 404, 180);
  auto page = [this](const char* name, const char* caption) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    // The list is made without a parent; addTab gives it to the tab widget, which then owns it.
    NB->addTab(list, caption);
    return list;
  };
  LcP = page("LcP", "Packs");
  LcT = page("LcT", "Tournaments");
  LcL = page("LcL", "Languages");
  // Index 2 is the languages page, so the order of the three calls above matters. The hidden list
  // is still filled, and Button1Click still walks it.
  NB->setTabVisible(2, false);
  NB->setStyleSheet(QString("QTabBar::tab { width: %1px; }").arg((NB->width() - 4) / 3));
  Button1 = new QPushButton("Remove", this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(236, 294, 85, 25);
  Button2 = new QPushButton("Exit", this);
  Button2->setObjectName("Button2");
  Button2->setGeometry(327, 294, 85, 25);
  connect(Button1, &QPushButton::clicked, this, PersonAction([this] { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, [this] { done(mrOk); });
  // Made after the labels, tabs and buttons exist and before ApplyLanguage switches the language.
  new TLanguager(this);
  FillLists();
  ApplyLanguage(CipherReg().ReadText("", "Language", ""));
  LoadFontSettings();
  // Must follow LoadFontSettings, which fills the string used here.
  SetFontString(FontSetting(ftDialogs));
  SetBackground(fbGradient);
}

void TZentavelUnstl::FillLists() {
  // The flag says where the visible text comes from: tournaments and languages are known by their
  // value names, packs by their "Comm" texts.
  FillComponentList("Tournaments", *LcT, true);
  FillComponentList("Pack", *LcP, false);
  FillComponentList("Language", *LcL, true);
}

// Each ticked item gets its own question, and a no or a failed removal goes on to the next one.
// The lists stay untouched during the loop, even after a removal, so the row numbers hold; the
// refill at the end drops what has gone and clears the ticks.
void TZentavelUnstl::Button1Click() {
  struct tKind {
    QListWidget* List;
    const char* Question;
    std::function<tRemovalFiles(const QListWidgetItem&)> Files;
    std::function<bool(const QListWidgetItem&)> Remove;
  };
  // Tournaments and languages are found by the shown name, packs by the stored number, since a
  // pack's shown text is its description and not a registry name.
  auto name = [](const QListWidgetItem& item) { return item.text().trimmed().toStdString(); };
  auto pack = [](const QListWidgetItem& item) { return item.data(Qt::UserRole).toInt(); };
  const tKind kinds[] = {
      {LcT, "%Remove tournament \"%\"", [&](auto& item) { return TournamentFiles(name(item)); },
       [&](auto& item) { return RemoveTournament(name(item)); }},
      {LcP, "%Remove pack \"%\"", [&](auto& item) { return PackFiles(pack(item)); },
       [&](auto& item) { return RemovePack(pack(item)); }},
      {LcL, "%Remove language \"%\"", [&](auto& item) { return LanguageFiles(name(item)); },
       [&](auto& item) { return RemoveLanguage(name(item)); }},
  };
  for (const tKind& kind : kinds)
    for (int row = 0; row < kind.List->count(); ++row) {
      const QListWidgetItem& item = *kind.List->item(row);
      if (item.checkState() != Qt::Checked) continue;
      // The question lists the files that the removal deletes.
      if (!AskYesNo({kind.Question, FileListText(kind.Files(item)), name(item)})) continue;
      if (!kind.Remove(item)) ShowError({"Error due to removing \"%\"", name(item)});
    }
  FillLists();
}
