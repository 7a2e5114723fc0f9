/*
 * Reads and writes the desk's conventions as a section of an ini file and runs the tabbed dialog
 * that edits them. An entry point sets up the tabs, captures the present state, loads the controls
 * from the desk and runs the dialog; OK writes the controls back through ApplyToDesk. The desk may
 * already change while the dialog is open, by a style button, a loaded file, a save or a visit to
 * the price tab, so done restores the captured state on any result but OK. Changes to the desk's
 * settings go through ChangeDeskSettings, which pauses a thinking controller. The lock rules in
 * rGameStyleClick decide which conventions are fixed for the chosen style and number of players.
 */
#include "ui/znConv.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <limits>

#include "accounts/znLog.h"
#include "accounts/znRuleTexts.h"
#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "platform/pCodePage.h"
#include "platform/pFiles.h"
#include "platform/pIniFile.h"
#include "platform/pStrings.h"
#include "ui/Mlangua.h"
#include "ui/mCost.h"
#include "ui/znBid.h"
#include "ui/znCards.h"
#include "ui/znHelp.h"
#include "ui/znTable.h"
#include "ui/znUDesk.h"

namespace {

// Conventions files

bool ParseDecimal(std::string_view text, std::int64_t& value) {
  // The whole text must be one decimal number that fits 64 bits. "-5" passes, while "", "+5", "12
  // " and "12a" fail, since from_chars takes neither a plus sign nor spaces and the end must be
  // reached.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The published property of that name on the desk or its parts, of any ordinal kind.
const tPropInfo* SettingProperty(const tCardDesk& desk, std::string_view name) {
  // The desk is searched first, then its referee and its recorder, and the first ordinal property
  // wins. A property of that name but of another kind does not end the search. A part that is
  // absent is passed over.
  for (const tObject* part :
       {static_cast<const tObject*>(&desk), static_cast<const tObject*>(desk.Referee.get()),
        static_cast<const tObject*>(desk.Recorder.get())})
    if (part)
      if (const tPropInfo* prop = part->ClassInfo().FindProp(name); prop && (OrdinalKinds >> prop->Kind & 1))
        return prop;
  return nullptr;
}

// Both ends belong to the range.
struct tRange {
  std::int64_t Low, High;
};

// What a setting takes: an enumeration its named values; the integers of the user interface's desk
// what their fields and their meanings hold.
tRange SettingRange(const tPropInfo& prop, const tSettingLimits& limits) {
  // An enumeration with five names takes 0 to 4. One without names goes on to the checks by
  // setting name below.
  if (prop.Kind == tkEnumeration && !prop.EnumNames.empty())
    return {0, static_cast<std::int64_t>(prop.EnumNames.size()) - 1};
  const std::string_view name = prop.Name;
  // A style is a position in a list of names: with 3 names the range is 0 to 2. When the count is
  // 0 the list is not known, and any value up to 255 is let through.
  auto styles = [](int count) { return tRange{0, count > 0 ? count - 1 : 255}; };
  if (EqualText(name, "GameLimit")) return {1, std::numeric_limits<std::int32_t>::max()};
  if (EqualText(name, "TableStyle")) return styles(limits.TableStyles);
  if (EqualText(name, "BidStyle")) return styles(limits.BidStyles);
  if (EqualText(name, "DeskDeskColor")) return {0, 15};
  if (EqualText(name, "DeskDelay") || EqualText(name, "CardsDeck")) return {0, 3};
  if (EqualText(name, "CardsPack")) return {0, 99};
  if (EqualText(name, "DeskFlags")) return {0, 0x3F};
  if (EqualText(name, "TableFlags")) return {0, 0x3FF};
  if (EqualText(name, "CardsSize") || EqualText(name, "LeftPType") || EqualText(name, "RightPType"))
    return {0, 255};
  // Other settings may hold any 32-bit integer, which matches LoadFromDesk, where values are
  // narrowed to int.
  return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
}

}  // namespace

// Whatever TableFlags entries the settings text holds are replaced by a single one at the end,
// read straight from the desk. The same list serves the conventions file, the snapshot of
// ChangeDeskSettings and the comparison in CancelEdits, so its content and order must depend on
// the desk alone.
std::vector<std::string> ConventionEntries(const tCardDesk& desk) {
  std::vector<std::string> entries = SplitCommaText(desk.GetSettingsText());
  std::erase_if(entries, [](const std::string& entry) { return EqualText(LineName(entry), "TableFlags"); });
  entries.push_back("TableFlags=" + std::to_string(GetSetting(desk, "TableFlags")));
  return entries;
}

std::string EntriesText(const std::vector<std::string>& entries) {
  return JoinCommaText(entries);
}

bool WriteConventionsFile(const tCardDesk& desk, const std::filesystem::path& path) {
  std::vector<std::string> entries = ConventionEntries(desk);
  // Sorting by the case-folded name makes the order of lines in the file independent of the order
  // in which the desk lists its settings.
  std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
    return FoldCase(LineName(a)) < FoldCase(LineName(b));
  });
  tIniFile file(path);
  // The section is emptied first, so that lines of settings the desk does not have do not survive
  // from an earlier file.
  file.EraseSection(ConventionsSection);
  for (const std::string& entry : entries)
    file.WriteString(ConventionsSection, LineName(entry), LineValue(entry));
  return file.UpdateFile();
}

// Reads without touching the desk; the caller applies SettingsText. Failure is filled when the
// bytes cannot be read, and HasSection tells a file without conventions from one with an empty
// section. Malformed and out-of-range lines are collected in Refused, while the valid lines around
// them are still taken.
tConventionsRead ReadConventionsFile(const std::filesystem::path& path, const tCardDesk& desk,
                                     const tSettingLimits& limits) {
  tConventionsRead read;
  std::string failure;
  const std::optional<std::string> bytes = ReadFileBytes(path, &failure);
  if (!bytes) {
    read.Failure = failure;
    return read;
  }
  // The bytes are brought to UTF-8 before parsing, as the names and the messages built from the
  // lines are handled as UTF-8 text.
  const tIniFile file = tIniFile::FromText(TextFileToUtf8(*bytes), path);
  read.HasSection = file.SectionExists(ConventionsSection);
  std::vector<std::string> taken;
  for (const std::string& raw : file.ReadSectionLines(ConventionsSection)) {
    std::string_view line = raw;
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.remove_suffix(1);
    while (!line.empty() && static_cast<unsigned char>(line.front()) <= ' ') line.remove_prefix(1);
    // Blank lines and comment lines are not errors and are therefore not reported.
    if (line.empty() || line.front() == ';') continue;
    // A line " GameLimit = 20 " is already trimmed at both ends; the name then loses its trailing
    // space and the value its leading one, giving "GameLimit" and "20". Without an equals sign the
    // value is empty and the line is refused below.
    const std::size_t eq = line.find('=');
    std::string_view name = line.substr(0, eq),
                     value = eq == line.npos ? std::string_view() : line.substr(eq + 1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    std::int64_t number = 0;
    if (eq == line.npos || name.empty() || !ParseDecimal(value, number)) {
      read.Refused.push_back(FormatMessageText({"% (нет имени и целого числа)", std::string(line)}));
      continue;
    }
    const tPropInfo* prop = SettingProperty(desk, name);
    if (!prop) continue;  // a setting of another program or version
    const tRange range = SettingRange(*prop, limits);
    // For example "GameLimit=0" is refused, since that range begins at 1.
    if (number < range.Low || number > range.High) {
      read.Refused.push_back(FormatMessageText({"% (значение вне допустимых пределов)", std::string(line)}));
      continue;
    }
    // The published spelling of the name and a freshly printed number are stored, so
    // "gamelimit=007" becomes "GameLimit=7".
    taken.push_back(std::string(prop->Name) + "=" + std::to_string(number));
  }
  read.SettingsText = EntriesText(taken);
  return read;
}

// Runs a change of settings with the controller stopped, and starts it again only if it was
// thinking before. If the change throws, the earlier settings are put back and the controller
// restarted before the exception goes on, so the caller finds the desk as it was.
void ChangeDeskSettings(tCardDesk& desk, const std::function<void()>& change) {
  const bool restart = IsControllerThinking(desk);
  if (restart) desk.StopController();
  // Taken after the controller has stopped and before the change, as this text is what a failure
  // restores.
  const std::string before = EntriesText(ConventionEntries(desk));
  try {
    change();
  } catch (...) {
    desk.SetSettingsText(before);
    if (restart) desk.StartController();
    throw;
  }
  if (restart) desk.StartController();
}

// One value for the whole run of the program, shared by every dialog of this class. It is returned
// by reference because TabChange assigns to it. The number is a tab position, so it depends on the
// order in which the constructor builds the pages.
int& RememberedConventionsTab() {
  static int tab = 0;
  return tab;
}

// TRadioGroup

namespace {
// The lambda runs once during static initialisation, for its effect of registering the two
// properties. The value itself carries no information.
const bool RadioGroupItemsTranslatable = [] {
  RegisterTranslatableProperty(TRadioGroup::staticMetaObject, "Caption");
  RegisterTranslatableProperty(TRadioGroup::staticMetaObject, "Items");
  return true;
}();
}  // namespace

TRadioGroup::TRadioGroup(const char* name, const char* caption, const QStringList& items, QWidget* parent)
    : QGroupBox(QString::fromUtf8(caption), parent) {
  (void)RadioGroupItemsTranslatable;
  setObjectName(name);
  // A layout created with a widget as its parent installs itself on that widget, which is why it
  // needs no variable here and SetItems can reach it through layout().
  new QVBoxLayout(this);
  layout()->setContentsMargins(6, 2, 6, 4);
  layout()->setSpacing(1);
  SetItems(items);
}

QStringList TRadioGroup::Items() const {
  QStringList items;
  for (const QRadioButton* button : Buttons) items << button->text();
  return items;
}

// With an unchanged number of items only the texts are replaced, so the buttons and the choice
// stay; a translation of the captions takes this path. With another number the buttons are rebuilt
// and the old position is chosen again. If that position no longer exists, nothing is checked.
void TRadioGroup::SetItems(const QStringList& items) {
  if (items.size() == static_cast<qsizetype>(Buttons.size())) {
    for (std::size_t i = 0; i < Buttons.size(); ++i) Buttons[i]->setText(items[static_cast<qsizetype>(i)]);
    return;
  }
  const int kept = ItemIndex();
  for (QRadioButton* button : Buttons) delete button;
  Buttons.clear();
  for (const QString& item : items) {
    auto* button = new QRadioButton(item, this);
    MarkControlPart(*button);
    layout()->addWidget(button);
    // OnClick is looked up at the moment of the click, so it may be assigned after construction,
    // as RuleGroup does. Setting the choice from code does not emit clicked and thus does not call
    // it.
    connect(button, &QRadioButton::clicked, this, [this] {
      if (OnClick) OnClick(*this);
    });
    Buttons.push_back(button);
  }
  SetItemIndex(kept);
}

// Returns -1 when no button is checked.
int TRadioGroup::ItemIndex() const {
  for (std::size_t i = 0; i < Buttons.size(); ++i)
    if (Buttons[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

// An index outside the items, such as -1, leaves every button unchecked.
void TRadioGroup::SetItemIndex(int index) {
  for (std::size_t i = 0; i < Buttons.size(); ++i) {
    // Unchecking needs the group's exclusivity off for a moment.
    Buttons[i]->setAutoExclusive(false);
    Buttons[i]->setChecked(static_cast<int>(i) == index);
    Buttons[i]->setAutoExclusive(true);
  }
}

// The dialog
//
// A control binds to the desk's setting by its object name alone: "r" or "c" followed by the
// setting's name ("rStalingrad" to Stalingrad, "cGameLimit" to GameLimit), on a radio group, a combo
// box, a check box, a line edit or a colour cell (BoundControls). Loading sets it from the setting
// and disables it where the desk has none, OK writes it back; a combo box's position is the value
// only under "c" (the "r" combos list partners, written apart). Any other name is loaded and
// written by hand.

namespace {

// Lock masks by variant (plain, mixed, two players, two players mixed) and style.
constexpr std::uint32_t LockMasks[4][3] = {
    {0x8087, 0xA082, 0x70186},
    {0, 0, 0},
    {0xC0AF, 0xE0AF, 0x741AF},
    {0x40A9, 0x40A9, 0x40A9},
};
// The penalty has its own lock bit and is treated in rGameStyleClick, apart from LockedGroups,
// because its value is spread over several controls. In the plain variant the masks 0x8087 and
// 0xA082 contain it, while 0x70186 leaves the penalty free.
constexpr std::uint32_t PenaltyLock = 0x8000;
constexpr int RulesPenaltyAt = 20;  // the byte of Penalty in the rules record

// TableFlags: spaces, fixed, red-black, increasing, gradient.
constexpr int TableFlagBits[] = {0x02, 0x20, 0x04, 0x200, 0x100};
// Beside DeskFlagMixed and DeskFlagTwoPlayers.
constexpr int DeskFlagDoubleClick = 0x02, DeskFlagHideHistory = 0x04, DeskFlagNoPool = 0x10,
              DeskFlagSpline = 0x20;

QString Utf(const char* text) {
  return QString::fromUtf8(text);
}

QStringList RuleItems(const tRuleTexts& texts) {
  QStringList items;
  for (const char* item : texts.Items) items << Utf(item);
  return items;
}

QWidget* Page(QTabWidget* tabs, const char* name, const char* caption) {
  auto* page = new QWidget(tabs);
  page->setObjectName(name);
  tabs->addTab(page, Utf(caption));
  return page;
}

// The panel that fills a tab and that is enabled and disabled as a whole.
QGridLayout* RulePanel(QWidget* page, const char* name) {
  // The page receives exactly one direct child widget, the panel. PanelOf relies on that, so other
  // controls belong inside the panel.
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(4, 4, 4, 4);
  auto* panel = new QWidget(page);
  panel->setObjectName(name);
  outer->addWidget(panel);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(4);
  return grid;
}

// Finds the panel made by RulePanel as the first direct child of the page. It is meant for pages
// built that way; the price page holds its cost form directly.
QWidget* PanelOf(QWidget* page) {
  return page->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

QCheckBox* Check(const char* name, const char* caption, QWidget* parent) {
  auto* box = new QCheckBox(Utf(caption), parent);
  box->setObjectName(name);
  return box;
}

QLabel* Label(const char* name, const char* caption, QWidget* parent) {
  auto* label = new QLabel(Utf(caption), parent);
  label->setObjectName(name);
  return label;
}

QComboBox* Combo(const char* name, QWidget* parent, const QStringList& items = {}) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->addItems(items);
  // The lists are filled or refilled later, and with this policy the width follows their contents.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return combo;
}

// A combo on a grid's row, its caption before it in the first column.
QComboBox* GridCombo(QGridLayout* grid, int row, const char* labelName, const char* caption, const char* name,
                     QWidget* parent) {
  grid->addWidget(Label(labelName, caption, parent), row, 0);
  QComboBox* combo = Combo(name, parent);
  grid->addWidget(combo, row, 1);
  return combo;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(Utf(caption), parent);
  button->setObjectName(name);
  return button;
}

// The suit order of a hand as a picture: spades, hearts, clubs, diamonds or spades, clubs, diamonds,
// hearts.
QIcon SuitOrderIcon(bool redBlack) {
  // Four cells of 13 by 13 pixels side by side. The pixmap is filled first because a new one has
  // undefined contents.
  QPixmap picture(4 * 13, 13);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  // Row 1, the red-black one, alternates the colours: 0, 3, 1, 2 are spades, hearts, clubs,
  // diamonds. Row 0 puts the two black suits before the two red ones.
  const int order[2][4] = {{0, 1, 2, 3}, {0, 3, 1, 2}};
  for (int i = 0; i < 4; ++i) DrawSuitSymbol(painter, 13 * i, 0, order[redBlack][i]);
  return QIcon(picture);
}

// The names serve both as object names and as the names under which ApplyToDesk and CancelEdits
// store the fonts. Position n here belongs to font setting n + 1.
const char* const FontPanelNames[4] = {"Font1", "Font2", "Font3", "Font4"};
const char* const FontPanelCaptions[4] = {"Надписи", "Пуля", "Диалоги", "Принтер"};

// The byte of a locked group's field in the rules record.
struct tLockedGroup {
  // A pointer to the dialog's member, so that the table can be constant and shared while the
  // groups belong to each dialog.
  TRadioGroup* TZentavelConventions::*Group;
  // The bit in the lock mask that fixes this group.
  std::uint32_t Bit;
  // Where the group's default stands in the record returned by DefaultRulesRecord.
  int RulesAt;
  int LastAllowed;  // -1: every item
};
// Mask 0xA082, the plain variant of style 1, is 0x8000 + 0x2000 + 0x80 + 0x2: it fixes the
// penalty, rMisereStop, rFaceUpWidow and rResponsibleWhist. The bit of rGoraDivider occurs in none
// of the masks; that row serves to limit the group to its first three items.
constexpr tLockedGroup LockedGroups[] = {
    {&TZentavelConventions::rGentlmanWhist, 0x1, 4, -1},
    {&TZentavelConventions::rResponsibleWhist, 0x2, 5, -1},
    {&TZentavelConventions::rStalingrad, 0x4, 6, -1},
    {&TZentavelConventions::rCollectiveResponce, 0x20, 9, -1},
    {&TZentavelConventions::rFaceUpWidow, 0x80, 11, -1},
    {&TZentavelConventions::rRemiseExitAllowed, 0x100, 12, -1},
    {&TZentavelConventions::rFirstTurnDown, 0x4000, 18, -1},
    {&TZentavelConventions::rMisereStop, 0x2000, 17, -1},
    {&TZentavelConventions::rRaspasExit, 0x40000, 24, -1},
    {&TZentavelConventions::rRaspasSliding, 0x20000, 23, -1},
    {&TZentavelConventions::rProgression, 0x10000, 22, -1},
    {&TZentavelConventions::rGoraDivider, 0x200000, 27, 2},
};

}  // namespace

TZentavelConventions::TZentavelConventions(QWidget* parent) : tZenForm(parent) {
  setObjectName("ZentavelConventions");
  SetWindowKind(*this, bkDialog);
  setWindowTitle("Конвенции");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  P = new QTabWidget(this);
  P->setObjectName("P");
  layout->addWidget(P, 1);
  // The pages are built in tab order. The interface page must precede the deck page, which
  // attaches a handler to its colour cell. The signal for a changed tab is connected after them
  // all, since adding the first tab already emits it.
  BuildGeneralPage();
  BuildWhistPage();
  BuildRaspasPage();
  BuildOtherPage();
  BuildTuningPage();
  BuildInterfacePage();
  BuildDeckPage();
  BuildPricesPage();
  BuildButtons(layout);
  connect(P, &QTabWidget::currentChanged, this, [this] { RunPersonAction([&] { TabChange(!SettingTab); }); });

  FillPackList();
  TableStyles = TableStyleNames();
  BidStyles = BidStyleNames();
  resize(640, 470);
  Languager = new TLanguager(this, "ZentavelConventions", {});
}

TRadioGroup* TZentavelConventions::RuleGroup(const char* name, const char* caption, const QStringList& items,
                                             QWidget* parent) {
  // A click goes to RuleGroupClick, which undoes the change if the rule is locked. The group's
  // object name also decides which setting it is bound to.
  auto* group = new TRadioGroup(name, caption, items, parent);
  group->OnClick = [this](TRadioGroup& clicked) { RunPersonAction([&] { RuleGroupClick(clicked); }); };
  return group;
}

// A rule that the game log and the deal protocol write: its texts come from their table.
TRadioGroup* TZentavelConventions::LoggedRuleGroup(const char* name, QWidget* parent) {
  // The one name is both the key to the texts and the object name, so it has to match the rule
  // table and the setting.
  const tRuleTexts& texts = RuleTexts(name);
  return RuleGroup(name, texts.Caption, RuleItems(texts), parent);
}

// The partners of three players or of two, and the warning under them.
QGroupBox* TZentavelConventions::BuildPartnersBox(QWidget* parent) {
  auto* partners = new QGroupBox(Utf("Партнеры"), parent);
  partners->setObjectName("gbPartners");
  auto* partnerColumn = new QVBoxLayout(partners);
  PartnerPages = new QStackedWidget(partners);
  PartnerPages->setObjectName("PartnerPages");
  auto* three = new QWidget(PartnerPages);
  three->setObjectName("pgThree");
  auto* threeGrid = new QGridLayout(three);
  threeGrid->setContentsMargins(0, 0, 0, 0);
  rLeftPType = GridCombo(threeGrid, 0, "lLeftPType", "Слева", "rLeftPType", three);
  rRightPType = GridCombo(threeGrid, 1, "lRightPType", "Справа", "rRightPType", three);
  QPushButton* swap = Button("btSwap", "<->", three);
  swap->setMaximumWidth(40);
  threeGrid->addWidget(swap, 0, 2, 2, 1);
  threeGrid->setColumnStretch(1, 1);
  // Page 0 is for three players and page 1 for two; PlayerCountClick selects them by these
  // positions.
  PartnerPages->addWidget(three);
  auto* two = new QWidget(PartnerPages);
  two->setObjectName("pgTwo");
  auto* twoRow = new QHBoxLayout(two);
  twoRow->setContentsMargins(0, 0, 0, 0);
  twoRow->addWidget(Label("lTopPType", "Партнер", two));
  // The leading "x" keeps this combo out of BoundControls. It has no value of its own to save:
  // PartnerClick keeps it at the same position as rLeftPType.
  xTopPType = Combo("xTopPType", two);
  twoRow->addWidget(xTopPType, 1);
  PartnerPages->addWidget(two);
  partnerColumn->addWidget(PartnerPages);
  Atten = Label("Atten", "", partners);
  QPalette red = Atten->palette();
  red.setColor(QPalette::WindowText, StoredColor(clRed));
  Atten->setPalette(red);
  Atten->setWordWrap(true);
  partnerColumn->addWidget(Atten);
  for (QComboBox* combo : {rLeftPType, rRightPType, xTopPType})
    connect(combo, &QComboBox::activated, this,
            [this, combo] { RunPersonAction([&] { PartnerClick(combo); }); });
  connect(swap, &QPushButton::clicked, this, [this] { RunPersonAction([&] { SwapPartners(); }); });
  return partners;
}

// "Общие"
void TZentavelConventions::BuildGeneralPage() {
  pgGeneral = Page(P, "pgGeneral", "Общие");
  QGridLayout* general = RulePanel(pgGeneral, "pnGeneral");
  QWidget* generalPanel = PanelOf(pgGeneral);
  auto* styles = new QGroupBox(Utf(RuleTexts("GroupBox7").Caption), generalPanel);
  styles->setObjectName("gbStyle");
  auto* styleColumn = new QVBoxLayout(styles);
  const char* const styleNames[3] = {"Ленинград", "Сочи", "Ростов"};
  for (int style = 0; style < 3; ++style) {
    gy[style] = new QRadioButton(Utf(styleNames[style]), styles);
    gy[style]->setObjectName(QString("gy%1").arg(style));
    // rGameStyleClick reads the style number from this property of its sender.
    gy[style]->setProperty("Tag", style);
    styleColumn->addWidget(gy[style]);
    connect(gy[style], &QRadioButton::clicked, this,
            [this, style] { RunPersonAction([&] { rGameStyleClick(gy[style]); }); });
  }
  oMMixedConv = Check("oMMixedConv", "Гибридные конвенции", styles);
  styleColumn->addWidget(oMMixedConv);
  connect(oMMixedConv, &QCheckBox::clicked, this,
          [this] { RunPersonAction([&] { rGameStyleClick(oMMixedConv); }); });
  general->addWidget(styles, 0, 0);
  // Made directly and not through RuleGroup, because the number of players is no lockable rule: it
  // selects the variant and thereby the locks of the other groups.
  oMGusarik =
      new TRadioGroup("oMGusarik", "Число игроков", {"3 (коллективная)  ", "2 (гусарик)"}, generalPanel);
  oMGusarik->OnClick = [this](TRadioGroup& group) { RunPersonAction([&] { PlayerCountClick(&group); }); };
  general->addWidget(oMGusarik, 0, 1);
  auto* limit = new QWidget(generalPanel);
  auto* limitRow = new QHBoxLayout(limit);
  limitRow->setContentsMargins(0, 0, 0, 0);
  lGameLimit = Label("lGameLimit", RuleTexts("PoolLabel").Caption, limit);
  cGameLimit = new QLineEdit(limit);
  cGameLimit->setObjectName("cGameLimit");
  cGameLimit->setMaximumWidth(70);
  limitRow->addWidget(lGameLimit);
  limitRow->addWidget(cGameLimit);
  limitRow->addStretch(1);
  // textChanged also reports text set by the program, so loading a desk refreshes the OK button as
  // well. The handler uses btOk, which BuildButtons creates later, so the field must stay
  // untouched while the pages are being built.
  connect(cGameLimit, &QLineEdit::textChanged, this, [this] { GameLimitChanged(); });
  rGoraDivider = LoggedRuleGroup("rGoraDivider", generalPanel);
  auto* right = new QVBoxLayout;
  right->addWidget(limit);
  right->addWidget(rGoraDivider);
  right->addStretch(1);
  general->addLayout(right, 1, 1);
  general->addWidget(BuildPartnersBox(generalPanel), 1, 0);
  general->setRowStretch(2, 1);
}

// "Вист"
void TZentavelConventions::BuildWhistPage() {
  pgWhist = Page(P, "pgWhist", RuleTexts("WhistSheet").Caption);
  QGridLayout* whist = RulePanel(pgWhist, "pnWhist");
  QWidget* whistPanel = PanelOf(pgWhist);
  rGentlmanWhist = LoggedRuleGroup("rGentlmanWhist", whistPanel);
  rResponsibleWhist = LoggedRuleGroup("rResponsibleWhist", whistPanel);
  rStalingrad = LoggedRuleGroup("rStalingrad", whistPanel);
  rWhistPassHalfAllowed = LoggedRuleGroup("rWhistPassHalfAllowed", whistPanel);
  rCheckedOnly10 = LoggedRuleGroup("rCheckedOnly10", whistPanel);
  rCollectiveResponce = LoggedRuleGroup("rCollectiveResponce", whistPanel);
  rAbandon3Allowed = LoggedRuleGroup("rAbandon3Allowed", whistPanel);
  TRadioGroup* whistGroups[] = {rGentlmanWhist, rResponsibleWhist,   rStalingrad,     rWhistPassHalfAllowed,
                                rCheckedOnly10, rCollectiveResponce, rAbandon3Allowed};
  const int count = int(std::size(whistGroups));
  // Two columns, filled row by row: the seventh group, i = 6, lands in row 3, column 0. The
  // stretch then goes to row (7 + 1) / 2 = 4, the first one below the groups.
  for (int i = 0; i < count; ++i) whist->addWidget(whistGroups[i], i / 2, i % 2);
  whist->setRowStretch((count + 1) / 2, 1);
}

// "Распасы"
void TZentavelConventions::BuildRaspasPage() {
  pgRaspas = Page(P, "pgRaspas", RuleTexts("RaspasSheet").Caption);
  QGridLayout* raspas = RulePanel(pgRaspas, "pnRaspas");
  QWidget* raspasPanel = PanelOf(pgRaspas);
  rProgression = LoggedRuleGroup("rProgression", raspasPanel);
  rRaspasExit = LoggedRuleGroup("rRaspasExit", raspasPanel);
  rRaspasSliding = LoggedRuleGroup("rRaspasSliding", raspasPanel);
  rFaceUpWidow = LoggedRuleGroup("rFaceUpWidow", raspasPanel);
  rRemiseExitAllowed = LoggedRuleGroup("rRemiseExitAllowed", raspasPanel);
  auto* penalty = new QGroupBox(Utf(RuleTexts("gPenalty").Caption), raspasPanel);
  penalty->setObjectName("gbPenalty");
  auto* penaltyColumn = new QVBoxLayout(penalty);
  PenaltyPages = new QStackedWidget(penalty);
  PenaltyPages->setObjectName("PenaltyPages");
  // cPenalty holds the penalty itself and is the control bound to the setting, even while another
  // page is shown. The two "o" groups offer parts of its list: positions 0 and 1 in oPenaltyG, 2
  // to 4 in oPenaltyW.
  cPenalty = Combo("cPenalty", PenaltyPages, RuleItems(RuleTexts("cPenalty")));
  oPenaltyG = RuleGroup("oPenaltyG", "", {"1 очко", "2 очка"}, PenaltyPages);
  oPenaltyW = RuleGroup("oPenaltyW", "", {"3 виста", "4 виста", "5 вистов"}, PenaltyPages);
  oPenaltyG->setFlat(true);
  oPenaltyW->setFlat(true);
  for (QWidget* page : {static_cast<QWidget*>(cPenalty), static_cast<QWidget*>(oPenaltyG),
                        static_cast<QWidget*>(oPenaltyW)}) {
    // A stacked widget stretches its page over the whole area. The holder with its stretch keeps
    // the control at the top at its natural height. The order of these pages is the one
    // rGameStyleClick selects by.
    auto* holder = new QWidget(PenaltyPages);
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    page->setParent(holder);
    holderColumn->addWidget(page);
    holderColumn->addStretch(1);
    PenaltyPages->addWidget(holder);
  }
  penaltyColumn->addWidget(PenaltyPages);
  raspas->addWidget(rProgression, 0, 0);
  raspas->addWidget(rRaspasExit, 1, 0);
  raspas->addWidget(rRaspasSliding, 2, 0);
  raspas->addWidget(rFaceUpWidow, 0, 1);
  raspas->addWidget(rRemiseExitAllowed, 1, 1);
  raspas->addWidget(penalty, 2, 1);
  raspas->setRowStretch(3, 1);
}

// "Прочие"
void TZentavelConventions::BuildOtherPage() {
  pgOther = Page(P, "pgOther", RuleTexts("OtherSheet").Caption);
  QGridLayout* other = RulePanel(pgOther, "pnOther");
  QWidget* otherPanel = PanelOf(pgOther);
  rMisereStop = LoggedRuleGroup("rMisereStop", otherPanel);
  rFirstTurnDown = LoggedRuleGroup("rFirstTurnDown", otherPanel);
  rConsolation = LoggedRuleGroup("rConsolation", otherPanel);
  rWidowTrickPrice = LoggedRuleGroup("rWidowTrickPrice", otherPanel);
  auto* tricks = new QGroupBox(Utf(RuleTexts("TrickGroup").Caption), otherPanel);
  tricks->setObjectName("gbWidowTricks");
  auto* tricksColumn = new QVBoxLayout(tricks);
  const char* const trickNames[4] = {"rAceTrick", "rZentavelTrick", "rAceKingTrick", "rTwoAceTrick"};
  // Because the names begin with "r", these boxes are loaded and saved as settings by
  // BoundControls. Whether they can be clicked is decided afterwards by WidowTrickHandling.
  for (int i = 0; i < 4; ++i) {
    WidowTricks[i] = Check(trickNames[i], RuleTexts(trickNames[i]).Caption, tricks);
    tricksColumn->addWidget(WidowTricks[i]);
  }
  other->addWidget(rMisereStop, 0, 0);
  other->addWidget(rFirstTurnDown, 1, 0);
  other->addWidget(rConsolation, 2, 0);
  other->addWidget(rWidowTrickPrice, 0, 1);
  other->addWidget(tricks, 1, 1, 2, 1);
  other->setRowStretch(3, 1);
}

// "Настройка"
void TZentavelConventions::BuildTuningPage() {
  pgTuning = Page(P, "pgTuning", "Настройка");
  QGridLayout* tuning = RulePanel(pgTuning, "pnTuning");
  QWidget* tuningPanel = PanelOf(pgTuning);
  // The groups of this page need no loading or saving code of their own: "rSharpness" is bound to
  // Sharpness, "rDeskDelay" to DeskDelay, and the item position is the value.
  rSharpness = RuleGroup(
      "rSharpness", "Расклады",
      {"Равномерные", "Строго случайные", "Умеренные", "Косые", "Перекошенные", "Смешанные"}, tuningPanel);
  rJumpBid = RuleGroup("rJumpBid", "Прыжки в торговле", {"Разрешено", "Запрещено", "Запрещено компьютеру"},
                       tuningPanel);
  rAllowBelieving = RuleGroup("rAllowBelieving", "Предложения", {"выключен", "включен"}, tuningPanel);
  rAutoWhistControl = RuleGroup("rAutoWhistControl", "Контроль виста",
                                {"не доверяю компьютеру", "доверяю компьютеру"}, tuningPanel);
  rDeskDelay =
      RuleGroup("rDeskDelay", "Пауза", {"бесконечность", "2 секунды", "5 секунд", "10 секунд"}, tuningPanel);
  rAllowBeep = RuleGroup("rAllowBeep", "Звук", {"выключен", "включен"}, tuningPanel);
  rGameHistory = RuleGroup("rGameHistory", "Протокол", {"выключен", "по требованию", "включен"}, tuningPanel);
  auto* logFile = new QWidget(tuningPanel);
  auto* logRow = new QHBoxLayout(logFile);
  logRow->setContentsMargins(0, 0, 0, 0);
  QPushButton* logButton = Button("btLogFile", "Файл протокола...", logFile);
  // Shows just the file name; the full path is kept in LogFileName.
  LogName = Label("LogName", "", logFile);
  logRow->addWidget(logButton);
  logRow->addWidget(LogName, 1);
  connect(logButton, &QPushButton::clicked, this, [this] { RunPersonAction([&] { LogFileClick(); }); });
  tuning->addWidget(rSharpness, 0, 0, 2, 1);
  tuning->addWidget(rJumpBid, 2, 0);
  tuning->addWidget(rAllowBelieving, 0, 1);
  tuning->addWidget(rAutoWhistControl, 1, 1);
  tuning->addWidget(rDeskDelay, 2, 1);
  tuning->addWidget(rAllowBeep, 0, 2);
  tuning->addWidget(rGameHistory, 1, 2);
  tuning->addWidget(logFile, 3, 0, 1, 3);
  tuning->setRowStretch(4, 1);
}

// A sample and a button for each font setting.
QGroupBox* TZentavelConventions::BuildFontsBox(QWidget* parent) {
  auto* fonts = new QGroupBox(Utf("Шрифты"), parent);
  fonts->setObjectName("gbFonts");
  auto* fontsRow = new QHBoxLayout(fonts);
  for (int n = 0; n < 4; ++n) {
    tFontPanel& panel = FontPanels[n];
    auto* frame = new QFrame(fonts);
    frame->setObjectName(FontPanelNames[n]);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(4, 2, 4, 2);
    panel.Sample = Label((std::string("l") + FontPanelNames[n]).c_str(), FontPanelCaptions[n], frame);
    panel.Sample->setAlignment(Qt::AlignCenter);
    panel.Sample->setMinimumHeight(28);
    panel.Button = Button((std::string("bt") + FontPanelNames[n]).c_str(), "Шрифт...", frame);
    column->addWidget(panel.Sample);
    column->addWidget(panel.Button);
    // A size other than 0 replaces the one picked in FontClick. The first font thus stays at 11
    // and the third, that of the dialogs, at 8, while the other two take the chosen size.
    panel.KeptSize = n == 0 ? 11 : n == 2 ? 8 : 0;
    connect(panel.Button, &QPushButton::clicked, this, [this, n] { RunPersonAction([&] { FontClick(n); }); });
    fontsRow->addWidget(frame);
  }
  return fonts;
}

// "Интерфейс"
void TZentavelConventions::BuildInterfacePage() {
  pgInterface = Page(P, "pgInterface", "Интерфейс");
  QGridLayout* face = RulePanel(pgInterface, "pnInterface");
  QWidget* facePanel = PanelOf(pgInterface);
  auto* views = new QGroupBox(Utf("Окна"), facePanel);
  views->setObjectName("gbViews");
  auto* viewsGrid = new QGridLayout(views);
  cTableStyle = GridCombo(viewsGrid, 0, "lTableStyle", "Стол", "cTableStyle", views);
  cBidStyle = GridCombo(viewsGrid, 1, "lBidStyle", "Торговля", "cBidStyle", views);
  viewsGrid->setColumnStretch(1, 1);
  face->addWidget(views, 0, 0);
  auto* hand = new QGroupBox(Utf("Карты в руке"), facePanel);
  hand->setObjectName("gbHand");
  auto* handGrid = new QGridLayout(hand);
  oTSpaces = Check("oTSpaces", "с промежутками", hand);
  oTFixed = Check("oTFixed", "на местах", hand);
  // Radio buttons with the same parent exclude one another. The two button groups split the four
  // into independent pairs, one for the order of suits and one for the order of ranks.
  auto* suitOrder = new QButtonGroup(hand);
  oRBRB = new QRadioButton(hand);
  oRBRB->setObjectName("oRBRB");
  oRBRB->setIcon(SuitOrderIcon(true));
  oRBRB->setIconSize(QSize(52, 13));
  oBBRR = new QRadioButton(hand);
  oBBRR->setObjectName("oBBRR");
  oBBRR->setIcon(SuitOrderIcon(false));
  oBBRR->setIconSize(QSize(52, 13));
  suitOrder->addButton(oRBRB);
  suitOrder->addButton(oBBRR);
  auto* rankOrder = new QButtonGroup(hand);
  oIncr = new QRadioButton(Utf("по возрастанию"), hand);
  oIncr->setObjectName("oIncr");
  oDecr = new QRadioButton(Utf("по убыванию"), hand);
  oDecr->setObjectName("oDecr");
  rankOrder->addButton(oIncr);
  rankOrder->addButton(oDecr);
  handGrid->addWidget(oTSpaces, 0, 0);
  handGrid->addWidget(oTFixed, 1, 0);
  handGrid->addWidget(oRBRB, 0, 1);
  handGrid->addWidget(oBBRR, 1, 1);
  handGrid->addWidget(oIncr, 0, 2);
  handGrid->addWidget(oDecr, 1, 2);
  face->addWidget(hand, 1, 0, 1, 2);
  auto* table = new QGroupBox(Utf("Игровой стол"), facePanel);
  table->setObjectName("gbTable");
  auto* tableGrid = new QGridLayout(table);
  rDeskDeskColor = new TColorCell(table);
  rDeskDeskColor->setObjectName("rDeskDeskColor");
  rDeskDeskColor->setFixedSize(160, 40);
  oMGradient = Check("oMGradient", "градиент", table);
  // The colour cell shows the gradient at once, while the setting itself is written by ApplyToDesk
  // as a bit of TableFlags.
  connect(oMGradient, &QCheckBox::clicked, this,
          [this] { rDeskDeskColor->SetGradientFill(oMGradient->isChecked()); });
  oMDoubleClick = Check("oMDoubleClick", "подтверждение хода", table);
  oMHideHistory = Check("oMHideHistory", "не показывать историю ", table);
  oMNoShowPool = Check("oMNoShowPool", "не рисовать пулю на игровом столе", table);
  tableGrid->addWidget(rDeskDeskColor, 0, 0, 2, 1);
  tableGrid->addWidget(oMGradient, 0, 1);
  tableGrid->addWidget(oMDoubleClick, 2, 0, 1, 2);
  tableGrid->addWidget(oMHideHistory, 3, 0, 1, 2);
  tableGrid->addWidget(oMNoShowPool, 4, 0, 1, 2);
  face->addWidget(table, 0, 1);
  face->addWidget(BuildFontsBox(facePanel), 2, 0, 1, 2);
  face->setRowStretch(3, 1);
}

// "Колода"
void TZentavelConventions::BuildDeckPage() {
  pgDeck = Page(P, "pgDeck", "Колода");
  QGridLayout* deck = RulePanel(pgDeck, "pnDeck");
  QWidget* deckPanel = PanelOf(pgDeck);
  auto* choice = new QWidget(deckPanel);
  auto* choiceGrid = new QGridLayout(choice);
  choiceGrid->setContentsMargins(0, 0, 0, 0);
  // The "b" keeps this combo out of BoundControls, since its position is not the pack's number;
  // the number travels as item data. cCardsSize, on the other hand, is bound by its position.
  bCardsPack = GridCombo(choiceGrid, 0, "lCardsPack", "Колода", "bCardsPack", choice);
  cCardsSize = GridCombo(choiceGrid, 1, "lCardsSize", "Размер", "cCardsSize", choice);
  oSpline = Check("oSpline", "Сглаживание", choice);
  choiceGrid->addWidget(oSpline, 2, 1);
  choiceGrid->setRowStretch(3, 1);
  deck->addWidget(choice, 0, 0);
  // The preview takes the page's whole height beside the choices and the backs, so that the
  // largest offered card (240 x 290) shows whole.
  PB = new TPaintBox(deckPanel, [this](TPaintBox&, QPainter& painter) { PaintPreview(painter); });
  PB->setObjectName("PB");
  PB->setMinimumSize(250, 300);
  deck->addWidget(PB, 0, 1, 3, 1);
  Backs = new QGroupBox(Utf("Рубашка"), deckPanel);
  Backs->setObjectName("Backs");
  Backs->setAutoFillBackground(true);
  auto* backsGrid = new QGridLayout(Backs);
  for (int back = 0; back < 4; ++back) {
    // Each box captures its own number, once for painting and once for the click that chooses this
    // back.
    DB[back] = new TPaintBox(
        Backs, [this, back](TPaintBox&, QPainter& painter) { PaintBack(painter, back); },
        [this, back] { RunPersonAction([&] { BackClick(back); }); });
    DB[back]->setObjectName(QString("DB%1").arg(back));
    DB[back]->setFixedSize(75, 100);
    backsGrid->addWidget(DB[back], back / 2, back % 2);
  }
  deck->addWidget(Backs, 1, 0);
  deck->setColumnStretch(1, 1);
  deck->setRowStretch(2, 1);
  connect(bCardsPack, &QComboBox::activated, this,
          [this] { RunPersonAction([&] { PackClick(bCardsPack); }); });
  connect(oSpline, &QCheckBox::clicked, this, [this] { RunPersonAction([&] { SplineClick(oSpline); }); });
  connect(cCardsSize, &QComboBox::activated, this, [this] { PB->update(); });
  // The colour cell stands on the interface page, but the preview and the backs are painted on its
  // colour and must follow it.
  rDeskDeskColor->OnChange = [this](TColorCell&) { TableColourChanged(); };
}

// "Стоимости"
void TZentavelConventions::BuildPricesPage() {
  pgPrices = Page(P, "pgPrices", "Стоимости");
  // There is no inner panel here, so EnableRulePanels leaves this page out.
  auto* prices = new QVBoxLayout(pgPrices);
  prices->setContentsMargins(2, 2, 2, 2);
  CostForm = new TCostForm(pgPrices);
  prices->addWidget(CostForm);
}

// Builds two rows of buttons, one for editing and one for viewing. The entry points choose between
// them, so each action that both rows offer has two buttons and is connected twice.
void TZentavelConventions::BuildButtons(QVBoxLayout* column) {
  ButtonPages = new QStackedWidget(this);
  ButtonPages->setObjectName("ButtonPages");
  DefaultButtons = new QWidget(ButtonPages);
  DefaultButtons->setObjectName("Default");
  auto* defaultRow = new QHBoxLayout(DefaultButtons);
  defaultRow->setContentsMargins(0, 0, 0, 0);
  btLoad = Button("btLoad", "Загрузить", DefaultButtons);
  btSave = Button("btSave", "Сохранить", DefaultButtons);
  BitBtn4 = Button("BitBtn4", "Справка", DefaultButtons);
  btOk = Button("btOk", "OK", DefaultButtons);
  BitBtn2 = Button("BitBtn2", "Отмена", DefaultButtons);
  defaultRow->addWidget(btLoad);
  defaultRow->addWidget(btSave);
  defaultRow->addStretch(1);
  defaultRow->addWidget(BitBtn4);
  defaultRow->addWidget(btOk);
  defaultRow->addWidget(BitBtn2);
  ButtonPages->addWidget(DefaultButtons);
  ShowButtons = new QWidget(ButtonPages);
  ShowButtons->setObjectName("Show");
  auto* showRow = new QHBoxLayout(ShowButtons);
  showRow->setContentsMargins(0, 0, 0, 0);
  btSave1 = Button("btSave1", "Сохранить", ShowButtons);
  BitBtn5 = Button("BitBtn5", "Справка", ShowButtons);
  BitBtn3 = Button("BitBtn3", "Закрыть", ShowButtons);
  showRow->addWidget(btSave1);
  showRow->addStretch(1);
  showRow->addWidget(BitBtn5);
  showRow->addWidget(BitBtn3);
  ButtonPages->addWidget(ShowButtons);
  ButtonPages->setFixedHeight(btOk->sizeHint().height());
  column->addWidget(ButtonPages);
  connect(btOk, &QPushButton::clicked, this, [this] {
    RunPersonAction([&] {
      // The dialog is accepted only if ApplyToDesk returns. An invalid number raised there leaves
      // it open.
      ApplyToDesk();
      accept();
    });
  });
  // No restoring is needed here, because done does it for every result but OK.
  connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
  // Closing the view counts as OK, so done does not run CancelEdits.
  connect(BitBtn3, &QPushButton::clicked, this, [this] { accept(); });
  for (QPushButton* save : {btSave, btSave1})
    connect(save, &QPushButton::clicked, this, [this] { RunPersonAction([&] { SaveConventions(); }); });
  connect(btLoad, &QPushButton::clicked, this, [this] { RunPersonAction([&] { LoadConventions(); }); });
  for (QPushButton* help : {BitBtn4, BitBtn5})
    connect(help, &QPushButton::clicked, this, [this] { HelpClick(); });
}

TZentavelConventions::~TZentavelConventions() = default;

// Entry points

void TZentavelConventions::Capture(tCardDesk& desk) {
  // Keeps what CancelEdits puts back: the settings, the four fonts and the log file. It has to run
  // before the controls are used, since even opening the price tab writes to the desk.
  Captured.Entries = ConventionEntries(desk);
  for (int n = 0; n < 4; ++n) Captured.Fonts[n] = FontSetting(n + 1);
  Captured.LogFile = CurrentLogFile;
}

// The order matters: first the snapshot, then the controls from the desk, then the price tab from
// the controls.
int TZentavelConventions::ShowModalFor(tCardDesk& desk) {
  Capture(desk);
  LoadFromDesk(desk);
  TabChange(false);
  return Person().RunModal(*this);
}

bool TZentavelConventions::EditConventions(tCardDesk& desk, TZenUser* account) {
  ButtonPages->setCurrentWidget(DefaultButtons);
  // SettingTab marks a change of tab made by the program, so that the current-tab handler does not
  // store it as the person's choice.
  SettingTab = true;
  P->setCurrentWidget(pgGeneral);
  SettingTab = false;
  EnableRulePanels(true);
  ShowRuleTabs(true);
  Backs->setVisible(true);
  // Set again on each call, as ShowConventions may have put the caption for a number of deals on
  // this label.
  lGameLimit->setText(QString::fromStdString(Languager->Translate(RuleTexts("PoolLabel").Caption)));
  // The account is held only while the dialog runs. With it, a style button loads that account's
  // rules for the style; with null it loads the defaults.
  Account = account;
  const int result = ShowModalFor(desk);
  Account = nullptr;
  return result == mrOk;
}

bool TZentavelConventions::ShowConventions(tCardDesk& desk) {
  ButtonPages->setCurrentWidget(ShowButtons);
  SettingTab = true;
  P->setCurrentWidget(pgGeneral);
  SettingTab = false;
  EnableRulePanels(false);
  ShowRuleTabs(true);
  // Must follow ShowRuleTabs, which makes these three tabs visible.
  for (QWidget* page : {pgTuning, pgInterface, pgDeck}) P->setTabVisible(P->indexOf(page), false);
  // In a tournament the same field is captioned as the number of deals instead of the length of
  // the pool.
  const bool tournament = desk.GameKind == gkTournamentFixed || desk.GameKind == gkTournamentGenerated;
  lGameLimit->setText(QString::fromStdString(
      Languager->Translate(tournament ? "Число сдач" : RuleTexts("PoolLabel").Caption)));
  return ShowModalFor(desk) == mrOk;
}

// Edits just the tuning, interface and deck pages. It does not go through ShowModalFor, because
// the tournament limits have to be applied between loading and running.
bool TZentavelConventions::EditSettings(tCardDesk& desk) {
  ButtonPages->setCurrentWidget(DefaultButtons);
  EnableRulePanels(false);
  ShowRuleTabs(false);
  SettingTab = true;
  P->setCurrentWidget(pgTuning);
  SettingTab = false;
  Capture(desk);
  LoadFromDesk(desk);
  const bool free = desk.GameKind != gkTournamentFixed && desk.GameKind != gkTournamentGenerated;
  // Loading has enabled each group according to whether the desk has its setting. A tournament can
  // only take that away, so a group without a setting stays disabled in free play too.
  for (TRadioGroup* group : {rSharpness, rJumpBid, rAllowBelieving, rAutoWhistControl})
    group->setEnabled(free && group->isEnabled());
  Backs->setVisible(free);
  TabChange(false);
  return Person().RunModal(*this) == mrOk;
}

// The rule pages follow the argument, while the three pages of personal settings are enabled in
// every mode. Loading and saving files goes with the right to edit the rules.
void TZentavelConventions::EnableRulePanels(bool on) {
  for (QWidget* page : {pgGeneral, pgWhist, pgRaspas, pgOther}) PanelOf(page)->setEnabled(on);
  for (QWidget* page : {pgTuning, pgInterface, pgDeck}) PanelOf(page)->setEnabled(true);
  btLoad->setVisible(on);
  btSave->setVisible(on);
}

// Hides or shows the rule and price tabs, and makes the settings tabs visible in either case.
void TZentavelConventions::ShowRuleTabs(bool on) {
  for (QWidget* page : {pgGeneral, pgWhist, pgRaspas, pgOther, pgPrices})
    P->setTabVisible(P->indexOf(page), on);
  for (QWidget* page : {pgTuning, pgInterface, pgDeck}) P->setTabVisible(P->indexOf(page), true);
}

void TZentavelConventions::showEvent(QShowEvent* event) {
  tZenForm::showEvent(event);
  const int remembered = RememberedConventionsTab();
  // The remembered tab may be hidden in the present mode, for instance a rule page when
  // EditSettings is running. Then the tab chosen by the entry point stays.
  if (remembered >= 0 && remembered < P->count() && P->isTabVisible(remembered)) {
    SettingTab = true;
    P->setCurrentIndex(remembered);
    SettingTab = false;
  }
  // Called even when the tab did not change, so that the price page is filled if it is the one on
  // view.
  RunPersonAction([&] { TabChange(false); });
}

void TZentavelConventions::done(int result) {
  // Whatever ends the dialog otherwise than by OK leaves the desk as it was found.
  if (result != mrOk && Desk) RunPersonAction([&] { CancelEdits(); });
  tZenForm::done(result);
}

// Loading

std::vector<TZentavelConventions::tBound> TZentavelConventions::BoundControls() const {
  std::vector<tBound> bound;
  // Searches all levels below the dialog, so a new control is bound just by its name. "cGameLimit"
  // gives GameLimit and "rStalingrad" gives Stalingrad; a name of one letter is skipped, as
  // nothing would remain for the setting.
  for (QWidget* control : findChildren<QWidget*>()) {
    const QString name = control->objectName();
    if (name.size() < 2 || (name[0] != 'c' && name[0] != 'r')) continue;
    if (!qobject_cast<TRadioGroup*>(control) && !qobject_cast<QComboBox*>(control) &&
        !qobject_cast<QCheckBox*>(control) && !qobject_cast<QLineEdit*>(control) &&
        !qobject_cast<TColorCell*>(control))
      continue;
    // The "r" combos list partners, whose kinds are written apart.
    bound.push_back({control, name.mid(1).toStdString(), name[0] == 'c'});
  }
  return bound;
}

// Fills all controls from the desk. The lists come first, because a position can be chosen only
// once its item exists; then the bound controls by name, then those written by hand, and last the
// style, whose locks read the controls set before. Besides opening the dialog, it also runs after
// a style button and after a file has been loaded.
void TZentavelConventions::LoadFromDesk(tCardDesk& desk) {
  // While this is set, rGameStyleClick does not load a style's rules into the desk, and
  // RuleGroupClick does nothing.
  Loading = true;
  // The choices set aside under a lock belong to the values shown before and must not return over
  // the newly loaded ones.
  KeptChoices.clear();
  KeptPenalty.reset();
  // The destructor clears Loading on every way out, an exception included; otherwise the dialog
  // would go on ignoring clicks.
  struct tLoaded {
    bool& Flag;
    ~tLoaded() { Flag = false; }
  } loaded{Loading};
  auto fill = [this](QComboBox& combo, const std::vector<std::string>& names) {
    combo.clear();
    for (const std::string& name : names) combo.addItem(QString::fromStdString(Languager->Translate(name)));
  };
  fill(*cTableStyle, TableStyles);
  fill(*cBidStyle, BidStyles);
  // The installed packs' names are kept in both languages: the list follows the one now in use.
  FillPackList();
  bCardsPack->setItemText(0, QString::fromStdString(Languager->Translate("Стандартная Американская")));
  SetFontString(FontSetting(ftDialogs));
  for (int n = 0; n < 4; ++n) {
    StringToFont(FontSetting(n + 1), FontPanels[n].Font);
    FontPanels[n].Sample->setFont(FontPanels[n].Font.ToQFont());
  }
  for (QRadioButton* button : gy) button->setEnabled(true);

  Desk = &desk;
  FillPlayerCombo(*rLeftPType, static_cast<int>(GetSetting(desk, "LeftPType")), 0);
  FillPlayerCombo(*rRightPType, static_cast<int>(GetSetting(desk, "RightPType")), 0);
  // The combo for two players shows the left partner too, but with another rating beside the
  // names.
  FillPlayerCombo(*xTopPType, static_cast<int>(GetSetting(desk, "LeftPType")), 1);
  PartnerClick(nullptr);

  // A pack that is not in the list gives -1, and the first entry is taken instead.
  const int pack = bCardsPack->findData(static_cast<int>(GetSetting(desk, "CardsPack")));
  bCardsPack->setCurrentIndex(std::max(pack, 0));
  ChosenBack = static_cast<int>(GetSetting(desk, "CardsDeck"));
  // A null sender keeps the back just read from the desk. This call also fills the list of sizes,
  // so it has to come before the loop that sets cCardsSize.
  PackClick(nullptr);

  for (const tBound& bound : BoundControls()) {
    const bool has = desk.HasSetting(bound.Setting);
    bound.Control->setEnabled(has);
    if (!has) continue;
    const int value = static_cast<int>(GetSetting(desk, bound.Setting));
    if (auto* group = qobject_cast<TRadioGroup*>(bound.Control)) {
      group->SetItemIndex(value);
      // Tag remembers the value that RuleGroupClick puts back when a locked group is clicked.
      group->Tag = value;
    } else if (auto* combo = qobject_cast<QComboBox*>(bound.Control)) {
      if (bound.Positional) combo->setCurrentIndex(value);
    } else if (auto* box = qobject_cast<QCheckBox*>(bound.Control)) {
      box->setChecked(value == 1);
    } else if (auto* edit = qobject_cast<QLineEdit*>(bound.Control)) {
      edit->setText(QString::number(value));
    } else if (auto* colours = qobject_cast<TColorCell*>(bound.Control)) {
      colours->SetCellColor(static_cast<tStoredColor>(PaletteColor(value)));
    }
  }

  // Position 4 of cPenalty is item 2 of oPenaltyW, and position 1 is item 1 of oPenaltyG.
  if (cPenalty->currentIndex() > 1)
    oPenaltyW->SetItemIndex(cPenalty->currentIndex() - 2);
  else
    oPenaltyG->SetItemIndex(cPenalty->currentIndex());
  SetTableFlagsBoxes(static_cast<int>(GetSetting(desk, "TableFlags")),
                     static_cast<int>(GetSetting(desk, "DeskFlags")));

  // Null means that nobody clicked: the partner page and the visible groups are updated without
  // going through the locks, which the style call below applies.
  PlayerCountClick(nullptr);
  // The clamp keeps the index within the three style buttons.
  QRadioButton* style = gy[std::clamp(static_cast<int>(desk.GameStyle), 0, 2)];
  style->setChecked(true);
  rGameStyleClick(style);

  TableColourChanged();
  LogFileName = CurrentLogFile;
  LogName->setText(QString::fromStdString(std::filesystem::path(LogFileName).filename().string()));
}

void TZentavelConventions::SetTableFlagsBoxes(int tableFlags, int deskFlags) {
  // Flags 0x22, for example, check the spaces and the fixed places, choose oBBRR and oDecr and
  // leave the gradient off. Each pair of radio buttons is set by checking one of them, since its
  // clear bit means the other.
  oTSpaces->setChecked(tableFlags & TableFlagBits[0]);
  oTFixed->setChecked(tableFlags & TableFlagBits[1]);
  (tableFlags & TableFlagBits[2] ? oRBRB : oBBRR)->setChecked(true);
  (tableFlags & TableFlagBits[3] ? oIncr : oDecr)->setChecked(true);
  oMGradient->setChecked(tableFlags & TableFlagBits[4]);
  rDeskDeskColor->SetGradientFill(oMGradient->isChecked());
  // Checking a box from code emits no click, so the locks are not recomputed here; LoadFromDesk
  // does that once all flags are in place.
  oMMixedConv->setChecked(deskFlags & DeskFlagMixed);
  oMDoubleClick->setChecked(deskFlags & DeskFlagDoubleClick);
  oMHideHistory->setChecked(deskFlags & DeskFlagHideHistory);
  oMNoShowPool->setChecked(deskFlags & DeskFlagNoPool);
  oMGusarik->SetItemIndex(deskFlags & DeskFlagTwoPlayers ? 1 : 0);
  oSpline->setChecked(deskFlags & DeskFlagSpline);
}

// Styles, variants and locks

void TZentavelConventions::rGameStyleClick(QObject* sender) {
  // Recomputes the locks, the penalty page and the title for the style and variant. The sender
  // tells the cause: a style button also loads that style's rules, while oMMixedConv, which
  // PlayerCountClick passes too, keeps the current rules and takes the style from the checked
  // button.
  if (sender == oMMixedConv && Loading) return;
  const int variant = ConventionsVariant((oMMixedConv->isChecked() ? DeskFlagMixed : 0) |
                                         (oMGusarik->ItemIndex() == 1 ? DeskFlagTwoPlayers : 0));
  int style = 1;
  if (sender == oMMixedConv) {
    for (int s = 0; s < 3; ++s)
      if (gy[s]->isChecked()) style = s;
  } else if (sender) {
    style = sender->property("Tag").toInt();
  }
  const bool styleButton = sender && sender != oMMixedConv;
  if (styleButton && !Loading && Desk) {
    // These three choices are made independently of the style. They are saved here because
    // LoadFromDesk replaces them with the desk's values.
    const QString limit = cGameLimit->text();
    const bool mixed = oMMixedConv->isChecked();
    const int players = oMGusarik->ItemIndex();
    ChangeDeskSettings(*Desk, [&] {
      if (Account)
        Account->LoadRules(*Desk, static_cast<iGameStyle>(style), true);
      else
        UnpackRules(*Desk, DefaultRulesRecord(variant, static_cast<iGameStyle>(style)),
                    DefaultSettingsRecord(), true);
      // Set after the rules are unpacked, and inside the same change, so that a failure restores
      // everything together.
      Desk->GameStyle = static_cast<iGameStyle>(style);
    });
    // This calls the present method again, but with Loading set, so the rules are not loaded a
    // second time. The choices restored below do not recompute anything themselves; the rest of
    // this method does it for the variant determined at the top.
    LoadFromDesk(*Desk);
    oMMixedConv->setChecked(mixed);
    oMGusarik->SetItemIndex(players);
    cGameLimit->setText(limit);
    TabChange(false);
  }
  LockMask = LockMasks[variant][style];
  const RulesRecord defaults = DefaultRulesRecord(variant, static_cast<iGameStyle>(style));
  const int penalty = defaults[RulesPenaltyAt];
  // The penalty is cPenalty's position; the page shown offers a part of it, which a lock may fix.
  const bool mixed = oMMixedConv->isChecked();
  if (!mixed && (LockMask & PenaltyLock)) {
    // Stored just once per lock, so that a further call under the same lock does not replace the
    // person's choice with the locked value.
    if (!KeptPenalty) KeptPenalty = cPenalty->currentIndex();
  } else if (KeptPenalty) {
    cPenalty->setCurrentIndex(*KeptPenalty);
    KeptPenalty.reset();
  }
  const auto showPenalty = [&](TRadioGroup& group, int first, int last) {
    // On the page of oPenaltyW first is 2: position 4 becomes item 2, while position 0 would be -2
    // and gives way to the default. The result is written back, so cPenalty agrees with what is
    // shown. The group keeps no choice of its own, because KeptPenalty already does.
    const int position = cPenalty->currentIndex() - first;
    group.SetItemIndex(position >= 0 && position <= last ? position : penalty - first);
    ApplyConventionLocks(group, PenaltyLock, penalty - first, last, false);
    cPenalty->setCurrentIndex(group.ItemIndex() + first);
  };
  // Mixed conventions offer the whole list of penalties, and no lock applies to it.
  if (mixed) {
    PenaltyPages->setCurrentIndex(0);
  } else if (style == gyRostov) {
    PenaltyPages->setCurrentIndex(2);
    showPenalty(*oPenaltyW, 2, 2);
  } else {
    PenaltyPages->setCurrentIndex(1);
    showPenalty(*oPenaltyG, 0, 1);
  }
  // This rule is shown for style gyRostov alone; when hidden, it still keeps its value.
  rConsolation->setVisible(style == gyRostov);
  for (const tLockedGroup& locked : LockedGroups)
    ApplyConventionLocks(*(this->*locked.Group), locked.Bit, defaults[locked.RulesAt], locked.LastAllowed);
  std::string caption = TranslateText("ЗЕНТАВЕЛЬ для Windows") + ": " + TranslateText("Конвенции") + " " +
                        TermText(tmStyle, style);
  if (oMGusarik->ItemIndex() == 1) caption += " " + TranslateText("Гусарик");
  setWindowTitle(QString::fromStdString(caption));
  // Other rules may have been loaded above, so the boxes of the widow tricks are enabled anew.
  WidowTrickHandling();
}

void TZentavelConventions::ApplyConventionLocks(TRadioGroup& group, std::uint32_t bit, int deflt,
                                                int lastAllowed, bool keepChoice) {
  // A non-empty tool tip is the mark of a locked group, which RuleGroupClick tests. It is cleared
  // here and set again only under a lock.
  group.setToolTip("");
  const bool locked = LockMask & bit;
  const auto kept = KeptChoices.find(&group);
  if (locked) {
    // The person's choice is set aside on the first lock only; on later calls the group already
    // shows the default, which must not overwrite it. The choice returns when the lock is lifted.
    if (keepChoice && kept == KeptChoices.end() && group.ItemIndex() >= 0)
      KeptChoices[&group] = group.ItemIndex();
    group.SetItemIndex(deflt);
    group.Tag = deflt;
    group.setToolTip("*");
  } else {
    if (kept != KeptChoices.end()) {
      group.SetItemIndex(kept->second);
      group.Tag = kept->second;
      KeptChoices.erase(kept);
    }
    // A negative limit allows all the items. With a limit of 2, a group standing at item 3 falls
    // back to the default.
    const int last = lastAllowed < 0 ? static_cast<int>(group.Items().size()) - 1 : lastAllowed;
    if (group.ItemIndex() < 0 || group.ItemIndex() > last) group.SetItemIndex(deflt);
  }
  QPalette colours = group.palette();
  // A locked group is drawn grey but stays enabled, so that a click on it can still be answered
  // with the reason. The colours of the disabled state are left as they are.
  for (QPalette::ColorGroup state : {QPalette::Active, QPalette::Inactive})
    colours.setColor(state, QPalette::WindowText, locked ? QColor(128, 128, 128) : Font.TextColor());
  group.setPalette(colours);
}

void TZentavelConventions::RuleGroupClick(TRadioGroup& group) {
  if (Loading) return;
  // The button has already changed when this runs, so the locked value is taken back from Tag. A
  // click on the item that is already chosen gives no message.
  if (group.ItemIndex() != group.Tag && !group.toolTip().isEmpty()) {
    group.SetItemIndex(group.Tag);
    // With mixed conventions and three players the lock mask is 0, so a lock met in that mode
    // comes from the game of two.
    const char* why = oMMixedConv->isChecked()
                          ? "При игре в \"ГУСАРИКА\" эту конвенцию изменять нельзя"
                          : "Эту конвенцию можно изменять только в режиме \"ГИБРИДНЫЕ КОНВЕНЦИИ\"";
    ShowMessageBox(group.title().toStdString() + "\n" + TranslateText(why), mbOk | mbIconInformation);
    return;
  }
  // oPenaltyG covers the first two positions of cPenalty, and oPenaltyW begins at the third, hence
  // the 2.
  if (&group == oPenaltyG) cPenalty->setCurrentIndex(group.ItemIndex());
  if (&group == oPenaltyW) cPenalty->setCurrentIndex(group.ItemIndex() + 2);
  if (&group == rWidowTrickPrice) WidowTrickHandling();
}

// The widow tricks can be chosen only when their price is not the first item and the desk has the
// setting, whose name is the box's name without its first letter.
void TZentavelConventions::WidowTrickHandling() {
  for (QCheckBox* box : WidowTricks)
    box->setEnabled(rWidowTrickPrice->ItemIndex() > 0 && Desk &&
                    Desk->HasSetting(box->objectName().mid(1).toStdString()));
}

void TZentavelConventions::PlayerCountClick(QObject* sender) {
  // Passing oMMixedConv recomputes the locks for the new variant without loading any rules into
  // the desk.
  if (sender) rGameStyleClick(oMMixedConv);
  const bool three = oMGusarik->ItemIndex() != 1;
  PartnerPages->setCurrentIndex(three ? 0 : 1);
  // The groups of three players alone are those the log leaves out of "Гусарик".
  for (const tRulePage& page : RulePages)
    for (const tRuleLine& line : page.Lines)
      if (line.Shown == shNotGusarik)
        if (auto* group =
                findChild<TRadioGroup*>(QString::fromLatin1(line.Group.data(), qsizetype(line.Group.size()))))
          group->setVisible(three);
  // Whether the right partner is in the game has changed, and with it the warning.
  PartnerClick(nullptr);
}

// Partners

int TZentavelConventions::FillPlayerCombo(QComboBox& combo, int kind, int ratingKind) {
  // Lists the computer players by falling rating and selects the one of the given kind. The order
  // uses rating 0 whatever ratingKind says; that only picks the number shown. Lists filled with
  // different ratings thus have equal positions, on which PartnerClick depends.
  combo.clear();
  std::vector<TZenUser*> ordered;
  for (const std::unique_ptr<TZenUser>& account : AccountList()) {
    if (account->IsHuman()) continue;
    const float rating = account->GetRating(0);
    // Inserting before the first lower rating keeps accounts of equal rating in the order of the
    // account list.
    auto before = std::find_if(ordered.begin(), ordered.end(),
                               [&](const TZenUser* other) { return other->GetRating(0) < rating; });
    ordered.insert(before, account.get());
  }
  int chosen = -1;
  for (TZenUser* account : ordered) {
    // Each item carries a pointer to its account, which the list does not own. The account has to
    // outlive the item.
    combo.addItem(QString::fromStdString(TranslateText(account->RealName) + " (" +
                                         FloatText(account->GetRating(ratingKind)) + ")"),
                  QVariant::fromValue(static_cast<void*>(account)));
    if (account->PlayerKindIndex() == kind) chosen = combo.count() - 1;
  }
  // If no account has that kind, the last one, with the lowest rating, is selected. The kind
  // actually selected is returned, or the requested one when the list is empty.
  combo.setCurrentIndex(chosen >= 0 ? chosen : combo.count() - 1);
  const auto* account = static_cast<const TZenUser*>(combo.currentData().value<void*>());
  return account ? account->PlayerKindIndex() : kind;
}

// Keeps the combo for two players and the left one at the same position, in whichever of them the
// choice was made. Setting a position from code does not emit activated, so the two do not call
// each other endlessly. The right partner is checked only when three play.
void TZentavelConventions::PartnerClick(QObject* sender) {
  Atten->clear();
  if (sender == xTopPType) rLeftPType->setCurrentIndex(xTopPType->currentIndex());
  xTopPType->setCurrentIndex(rLeftPType->currentIndex());
  XRayWarning(*rLeftPType);
  if (oMGusarik->ItemIndex() != 1) XRayWarning(*rRightPType);
}

void TZentavelConventions::XRayWarning(const QComboBox& combo) {
  const auto* account =
      dynamic_cast<const TZenPlayer*>(static_cast<TZenUser*>(combo.currentData().value<void*>()));
  if (account && EqualText(account->KindKeyName(), "XRay"))
    Atten->setText(QString::fromStdString(
        FormatMessageText({"ВНИМАНИЕ! % видит все карты насквозь!", TranslateText(account->RealName)})));
}

void TZentavelConventions::SwapPartners() {
  auto kindOf = [](const QComboBox& combo) {
    const auto* account = static_cast<const TZenUser*>(combo.currentData().value<void*>());
    return account ? account->PlayerKindIndex() : 255;
  };
  // Both kinds are read before either list is refilled, as refilling changes the selection. A
  // combo without an account gives 255.
  const int left = kindOf(*rLeftPType), right = kindOf(*rRightPType);
  FillPlayerCombo(*rLeftPType, right, 0);
  FillPlayerCombo(*rRightPType, left, 0);
  PartnerClick(nullptr);
}

// Packs, backs and previews

void TZentavelConventions::FillPackList() {
  // The first entry stands for pack 0 and gets its name in LoadFromDesk. The others are those
  // numbers from 0 to 99 that have a registered pack, so a position differs from a pack's number
  // and the number is stored as data. Clearing the list loses the selection, which the caller has
  // to set again.
  bCardsPack->clear();
  bCardsPack->addItem("?", 0);
  // Each pack is registered under two names, and the language in use decides which is read.
  const bool russian = Dictionary().GetName() == "Русский";
  for (int pack = 0; pack <= 99; ++pack) {
    const std::string number = std::to_string(pack);
    if (!CipherReg().HasValue("Pack", "Pack" + number)) continue;
    bCardsPack->addItem(
        QString::fromStdString(CipherReg().ReadText("Pack", (russian ? "Cir" : "Comm") + number, "?")), pack);
  }
}

// With nothing selected the answer is pack 0.
int TZentavelConventions::ChosenPack() const {
  return bCardsPack->currentIndex() >= 0 ? bCardsPack->currentData().toInt() : 0;
}

// Loads the chosen pack and offers its sizes anew, since they may differ from pack to pack. The
// size with scale index 4 is preselected, or else the first one. A click also returns to the first
// back, while the null sender of LoadFromDesk keeps the one read from the desk.
void TZentavelConventions::PackClick(QObject* sender) {
  if (bCardsPack->currentIndex() >= 0) LoadPack(ChosenPack(), oSpline->isChecked());
  cCardsSize->clear();
  int chosen = 0;
  for (int size = 0; size < OfferedSizeCount(); ++size) {
    cCardsSize->addItem(QString::fromStdString(CardSizeText(size)));
    if (OfferedSize(size).ScaleIndex == 4) chosen = size;
  }
  cCardsSize->setCurrentIndex(chosen);
  if (sender) ChosenBack = 0;
  PB->update();
  for (QWidget* box : DB) box->update();
}

// Smoothing is an argument of loading, so the pack is loaded again, but the list of sizes and the
// chosen size stay.
void TZentavelConventions::SplineClick(QObject* sender) {
  LoadPack(ChosenPack(), oSpline->isChecked());
  if (sender) ChosenBack = 0;
  PB->update();
}

void TZentavelConventions::BackClick(int back) {
  // All four boxes are repainted, because the mark leaves one of them and appears on another.
  ChosenBack = back;
  for (QWidget* box : DB) box->update();
}

void TZentavelConventions::PaintPreview(QPainter& painter) {
  painter.fillRect(PB->rect(), StoredColor(rDeskDeskColor->CellColor()));
  const int index = cCardsSize->currentIndex();
  // No size is selected while the list is empty; then just the table colour is painted.
  if (index < 0 || index >= OfferedSizeCount()) return;
  const tOfferedSize size = OfferedSize(index);
  // Centres the card: one of 240 by 290 in a box of 250 by 300 starts at 5, 5.
  const QRect card((PB->width() - size.Width) / 2, (PB->height() - size.Height) / 2, size.Width, size.Height);
  DrawPackCell(painter, 0, 5, card, oSpline->isChecked());
}

// Called after loading and on each change of the colour cell, so that the backs and the preview
// lie on the table's real colour.
void TZentavelConventions::TableColourChanged() {
  QPalette around = Backs->palette();
  const QColor table = StoredColor(rDeskDeskColor->CellColor());
  around.setColor(QPalette::Window, table);
  // The caption stays legible on a dark table.
  around.setColor(QPalette::WindowText, table.lightness() < 128 ? Qt::white : Qt::black);
  Backs->setPalette(around);
  PB->update();
  for (QWidget* box : DB) box->update();
}

void TZentavelConventions::PaintBack(QPainter& painter, int back) {
  // Converted to a plain colour value first, so that the comparison with clRed below works for a
  // stored palette colour too.
  const tStoredColor table = ColorToRgb(rDeskDeskColor->CellColor());
  tStoredColor fill = table;
  // The chosen back gets a red frame, or a blue one on a red table, where red would not show. The
  // card takes 71 by 96 of the 75 by 100 box, which leaves the fill visible as a border of 2
  // pixels.
  if (back == ChosenBack) fill = table == clRed ? clBlue : clRed;
  painter.fillRect(DB[back]->rect(), StoredColor(fill));
  DrawPackCell(painter, back, 8, QRect(2, 2, 71, 96), oSpline->isChecked());
}

// Fonts, log file, help, pool length

void TZentavelConventions::FontClick(int panel) {
  tFontPanel& chosen = FontPanels[panel];
  tZenFont font = chosen.Font;
  if (!Person().ChooseFont(font, panel != 2)) return;  // any face for the dialogs' font
  if (chosen.KeptSize) font.Size = chosen.KeptSize;
  // Just the panel's copy changes here; the stored setting follows in ApplyToDesk. The dialogs'
  // font is an exception in that this window shows it at once.
  chosen.Font = font;
  chosen.Sample->setFont(font.ToQFont());
  if (panel == 2) SetFontString(FontToString(font));
}

void TZentavelConventions::SetFontString(const std::string& text) {
  // The base class applies the font to the form, after which the samples of the three other fonts
  // are set again to show their own.
  tZenForm::SetFontString(text);
  for (int n : {0, 1, 3}) FontPanels[n].Sample->setFont(FontPanels[n].Font.ToQFont());
}

void TZentavelConventions::LogFileClick() {
  // The chosen name stays in LogFileName until ApplyToDesk makes it the current log file.
  tFileChoice choice{TranslateText("Выберите файл для протокола"), "RTF files|*.rtf", "RTF", {}, LogFileName};
  StartInLogFolder(choice);
  if (!Person().ChooseFile(fcOpenOrNew, choice)) return;
  LogFileName = choice.FileName;
  LogName->setText(QString::fromStdString(std::filesystem::path(LogFileName).filename().string()));
  // Choosing a file also switches the log on, item 2 of the group.
  rGameHistory->SetItemIndex(2);
}

void TZentavelConventions::HelpClick() {
  const QWidget* page = P->currentWidget();
  if (page == pgTuning || page == pgInterface || page == pgDeck)
    ShowHelpTopic("zentavel.hlp", "tuning");
  else
    ShowHelpTopic("rules.hlp", "Conventions");
}

// OK is available only for a whole number above 0: "", "0" and "12a" all disable it.
void TZentavelConventions::GameLimitChanged() {
  std::int64_t limit = 0;
  btOk->setEnabled(ParseDecimal(cGameLimit->text().toStdString(), limit) && limit > 0);
}

// Tabs

void TZentavelConventions::TabChange(bool byUser) {
  // Only a tab chosen by the person is remembered for the next opening.
  if (byUser) RememberedConventionsTab() = P->currentIndex();
  if (P->currentWidget() == pgPrices && Desk) {
    // The price page computes from the desk and not from the controls, so the pending choices are
    // written there first. This is one of the changes that CancelEdits has to take back.
    ApplyToDesk();
    CostForm->ShowDesk(*Desk);
  }
}

// Apply, cancel, files

void TZentavelConventions::ApplyToDesk() {
  // Collects the values of all controls before writing any of them, so that an invalid number
  // raises its message while the desk, the fonts and the log file are still unchanged. Besides OK,
  // the price tab and SaveConventions call this too.
  std::vector<std::pair<std::string, std::int64_t>> settings;
  if (Desk) {
    for (const tBound& bound : BoundControls()) {
      // Controls without a setting on this desk are disabled, and their contents mean nothing to
      // it.
      if (!Desk->HasSetting(bound.Setting)) continue;
      const std::string& setting = bound.Setting;
      if (auto* group = qobject_cast<TRadioGroup*>(bound.Control)) {
        settings.emplace_back(setting, group->ItemIndex());
      } else if (auto* combo = qobject_cast<QComboBox*>(bound.Control)) {
        // Other combos hold partners, whose position is no value; their kinds are added below.
        if (bound.Positional) settings.emplace_back(setting, combo->currentIndex());
      } else if (auto* box = qobject_cast<QCheckBox*>(bound.Control)) {
        settings.emplace_back(setting, box->isChecked() ? 1 : 0);
      } else if (auto* edit = qobject_cast<QLineEdit*>(bound.Control)) {
        std::int64_t number = 0;
        if (!ParseDecimal(edit->text().toStdString(), number))
          RaiseMessage({"'%' is not a valid integer value", edit->text().toStdString()});
        settings.emplace_back(setting, number);
      } else if (auto* colours = qobject_cast<TColorCell*>(bound.Control)) {
        settings.emplace_back(setting, PaletteIndex(static_cast<std::uint32_t>(colours->CellColor())));
      }
    }
    // Stands for no partner with 255 when the combo is empty.
    auto kindOf = [](const QComboBox& combo) {
      const auto* account = static_cast<const TZenUser*>(combo.currentData().value<void*>());
      return account ? account->PlayerKindIndex() : 255;
    };
    settings.emplace_back("LeftPType", kindOf(*rLeftPType));
    settings.emplace_back("RightPType", kindOf(*rRightPType));
    int style = 0;
    for (int s = 0; s < 3; ++s)
      if (gy[s]->isChecked()) style = s;
    settings.emplace_back("GameStyle", style);
    settings.emplace_back("CardsPack", ChosenPack());
    settings.emplace_back("CardsDeck", ChosenBack);
    const bool tableBoxes[] = {oTSpaces->isChecked(), oTFixed->isChecked(), oRBRB->isChecked(),
                               oIncr->isChecked(), oMGradient->isChecked()};
    // Built from nothing, so a bit that belongs to none of these controls is not carried over.
    // Spaces, red-black order and gradient together give 0x02 + 0x04 + 0x100 = 0x106.
    int tableFlags = 0;
    for (int i = 0; i < 5; ++i) tableFlags |= tableBoxes[i] ? TableFlagBits[i] : 0;
    settings.emplace_back("TableFlags", tableFlags);
    settings.emplace_back("DeskFlags", (oMMixedConv->isChecked() ? DeskFlagMixed : 0) |
                                           (oMDoubleClick->isChecked() ? DeskFlagDoubleClick : 0) |
                                           (oMHideHistory->isChecked() ? DeskFlagHideHistory : 0) |
                                           (oMGusarik->ItemIndex() == 1 ? DeskFlagTwoPlayers : 0) |
                                           (oMNoShowPool->isChecked() ? DeskFlagNoPool : 0) |
                                           (oSpline->isChecked() ? DeskFlagSpline : 0));
  }
  // Fonts do not belong to a desk and are stored even when there is none.
  for (int n = 0; n < 4; ++n) {
    const std::string font = FontToString(FontPanels[n].Font);
    CipherReg().WriteText("", FontPanelNames[n], font);
    FontSetting(n + 1) = font;
  }
  // Without a difference the desk is left alone, which spares a thinking controller from being
  // stopped and started. With no desk the list is empty, so the null pointer is not used.
  const bool changes = std::any_of(settings.begin(), settings.end(), [&](const auto& setting) {
    return GetSetting(*Desk, setting.first) != setting.second;
  });
  if (changes)
    ChangeDeskSettings(*Desk, [&] {
      for (const auto& [name, value] : settings) Desk->SetSetting(name, value);
    });
  CurrentLogFile = LogFileName;
}

// Restores what Capture kept. Fonts are written only where they differ, and the desk is changed
// only if its entries do, so an untouched dialog closes without disturbing the game. The caller
// must have made sure that Desk is set.
void TZentavelConventions::CancelEdits() {
  for (int n = 0; n < 4; ++n) {
    if (FontSetting(n + 1) == Captured.Fonts[n]) continue;
    FontSetting(n + 1) = Captured.Fonts[n];
    CipherReg().WriteText("", FontPanelNames[n], Captured.Fonts[n]);
  }
  CurrentLogFile = Captured.LogFile;
  if (ConventionEntries(*Desk) != Captured.Entries)
    ChangeDeskSettings(*Desk, [&] { Desk->SetSettingsText(EntriesText(Captured.Entries)); });
}

namespace {
tFileChoice ConventionsFileChoice() {
  return {"", TranslateText("Файл конвенций") + "|*.cnv", "cnv", {}, {}};
}
}  // namespace

void TZentavelConventions::SaveConventions() {
  tFileChoice choice = ConventionsFileChoice();
  if (!Person().ChooseFile(fcSave, choice)) return;
  // The file is written from the desk, so the choices on the controls go there first. They stay in
  // the desk after saving, until OK confirms them or CancelEdits takes them back.
  ApplyToDesk();
  if (!Desk) return;
  if (!WriteConventionsFile(*Desk, choice.FileName)) {
    ShowError({"Не удалось записать файл конвенций %.", choice.FileName});
    return;
  }
  ShowInfo({"Конвенции сохранены."});
}

void TZentavelConventions::LoadConventions() {
  tFileChoice choice = ConventionsFileChoice();
  if (!Desk || !Person().ChooseFile(fcOpen, choice)) return;
  // The lengths of the two style lists are the limits for TableStyle and BidStyle, so the file
  // cannot select a style that the combos do not offer.
  const tConventionsRead read = ReadConventionsFile(
      choice.FileName, *Desk, {static_cast<int>(TableStyles.size()), static_cast<int>(BidStyles.size())});
  if (!read.Failure.empty()) {
    ShowError({"Не удалось прочитать файл конвенций %: %.", choice.FileName, TranslateText(read.Failure)});
    return;
  }
  if (!read.HasSection) {
    ShowError({"В файле % нет конвенций.", choice.FileName});
    return;
  }
  // The settings take effect on the desk at once, and the controls are loaded from it again.
  // Leaving the dialog without OK still returns to the captured state.
  ChangeDeskSettings(*Desk, [&] { Desk->SetSettingsText(read.SettingsText); });
  LoadFromDesk(*Desk);
  if (!read.Refused.empty()) {
    // The valid lines have already been applied; this message adds the refused ones, each with its
    // reason, behind the name of the file.
    tMessageArgs told = {"В файле конвенций % пропущены строки:", choice.FileName};
    for (const std::string& line : read.Refused) told.emplace_back(line);
    ShowError(told);
  }
}
