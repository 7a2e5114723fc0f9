/*
 * Translates the texts of a form's objects in place and can put the native ones back. A registry
 * of property names per class says what to read; each TLanguager collects entries of component,
 * property and native text, looks the native up in its own page and then in the common one, and
 * writes the result to the object. Natives are read only while the form is untranslated, so
 * collecting has to come before applying. SetLanguage changes the shared dictionary and then tells
 * the live languagers, while Mode can overrule the state of each of them.
 */
#include "ui/Mlangua.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMetaProperty>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTranslator>
#include <algorithm>
#include <map>

#include "engine/mSystem.h"
#include "platform/pCodePage.h"
#include "platform/pFiles.h"
#include "platform/pResources.h"
#include "platform/pStrings.h"

namespace {

// The translatable-property registry

struct tRow {
  // Compared by address: one row for each meta-object.
  const QMetaObject* Class;
  std::string Names;  // upper-case names, each followed by a comma
};

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return out;
}

// The copy is taken once: names added to an ancestor later do not reach a row that exists already.
// The returned reference holds only until the next row is added, as the vector may move.
tRow& FindOrCreateRow(std::vector<tRow>& rows, const QMetaObject& cls) {
  for (tRow& row : rows)
    if (row.Class == &cls) return row;
  // A new row starts as a copy of the nearest earlier row of an ancestor.
  std::string inherited;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    if (cls.inherits(it->Class)) {
      inherited = it->Names;
      break;
    }
  rows.push_back({&cls, inherited});
  return rows.back();
}

void AddName(std::vector<tRow>& rows, const QMetaObject& cls, std::string_view name) {
  tRow& row = FindOrCreateRow(rows, cls);
  const std::string item = UpperAscii(name) + ",";
  // The commas on both sides make the search match whole names: "HINT" is not found inside a
  // longer name that ends in it.
  if (("," + row.Names).find("," + item) == std::string::npos) row.Names += item;
}

// A class without a row gets one first, so the name goes from this class and keeps its place in
// the ancestor's row.
void RemoveName(std::vector<tRow>& rows, const QMetaObject& cls, std::string_view name) {
  tRow& row = FindOrCreateRow(rows, cls);
  const std::string item = UpperAscii(name) + ",";
  const std::string padded = "," + row.Names;
  // The comma put in front shifts the text by one, so the position of ",HINT," in padded is that
  // of "HINT," in Names: 14 in "TITLE,CAPTION,HINT,", which becomes "TITLE,CAPTION,".
  if (std::size_t at = padded.find("," + item); at != std::string::npos) row.Names.erase(at, item.size());
}

std::vector<tRow>& Rows() {
  static std::vector<tRow> rows = [] {
    // Ancestors come before their descendants, because a new row copies what is there. QWidget
    // ends with "TITLE,CAPTION,HINT,", QGroupBox with "TITLE,CAPTION,ITEMS,".
    std::vector<tRow> made;
    AddName(made, QObject::staticMetaObject, "Title");
    AddName(made, QWidget::staticMetaObject, "Caption");
    AddName(made, QWidget::staticMetaObject, "Hint");
    AddName(made, QAction::staticMetaObject, "Caption");
    AddName(made, QAction::staticMetaObject, "Hint");
    // Group boxes never translate their hint: the conventions dialog marks locked groups with "*".
    RemoveName(made, QGroupBox::staticMetaObject, "Hint");
    AddName(made, QGroupBox::staticMetaObject, "Items");
    AddName(made, QComboBox::staticMetaObject, "Items");
    return made;
  }();
  return rows;
}

// Text properties on Qt objects

// The program's own Qt property of that name (any case, capital first letter), static or dynamic.
QByteArray OwnPropertyName(const QObject& object, std::string_view upperName) {
  // Qt's properties begin with a small letter, so the "title" of a QGroupBox does not pass for an
  // own "Title". The name sought must already be in upper case.
  auto matches = [&](const char* candidate) {
    if (!candidate || candidate[0] < 'A' || candidate[0] > 'Z') return false;
    return UpperAscii(candidate) == upperName;
  };
  const QMetaObject* meta = object.metaObject();
  for (int i = 0; i < meta->propertyCount(); ++i)
    if (matches(meta->property(i).name())) return meta->property(i).name();
  for (const QByteArray& dynamic : object.dynamicPropertyNames())
    if (matches(dynamic.constData())) return dynamic;
  return {};
}

QTabWidget* TabsOfPage(const QWidget& page, int& index) {
  // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
  // grandparent.
  auto* stack = qobject_cast<QStackedWidget*>(page.parentWidget());
  auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
  index = tabs ? tabs->indexOf(const_cast<QWidget*>(&page)) : -1;
  return index >= 0 ? tabs : nullptr;
}

std::vector<std::string> ToLines(const QStringList& list) {
  std::vector<std::string> lines;
  for (const QString& item : list) lines.push_back(item.toStdString());
  return lines;
}

QStringList ToList(std::string_view commaText) {
  QStringList list;
  for (const std::string& item : SplitCommaText(commaText)) list << QString::fromStdString(item);
  return list;
}

// How one property is reached on one object.
struct tAccess {
  enum tKind : std::uint8_t {
    akNone,
    akOwn,
    akActionText,
    akActionStatusTip,
    akMenuTitle,
    akGroupTitle,
    akButtonText,
    akLabelText,
    akTabText,
    akWindowTitle,
    akToolTip,
    akComboItems,
  } Kind = akNone;
  // The name as the object spells it, filled for akOwn only.
  QByteArray Own;
};

// An own property goes before Qt's counterpart. The order of the caption tests matters: menus,
// group boxes, buttons and labels are widgets too, so the tab text and the window title come last.
// Readers and writers cast by the kind returned here, so a new kind needs its class test in this
// place.
tAccess AccessOf(const QObject& object, std::string_view upperName) {
  if (QByteArray own = OwnPropertyName(object, upperName); !own.isEmpty()) return {tAccess::akOwn, own};
  const auto* widget = qobject_cast<const QWidget*>(&object);
  if (upperName == "CAPTION") {
    if (qobject_cast<const QAction*>(&object)) return {tAccess::akActionText, {}};
    if (qobject_cast<const QMenu*>(&object)) return {tAccess::akMenuTitle, {}};
    if (qobject_cast<const QGroupBox*>(&object)) return {tAccess::akGroupTitle, {}};
    if (qobject_cast<const QAbstractButton*>(&object)) return {tAccess::akButtonText, {}};
    if (qobject_cast<const QLabel*>(&object)) return {tAccess::akLabelText, {}};
    int index = 0;
    if (widget && TabsOfPage(*widget, index)) return {tAccess::akTabText, {}};
    if (widget) return {tAccess::akWindowTitle, {}};
  } else if (upperName == "HINT") {
    if (qobject_cast<const QAction*>(&object)) return {tAccess::akActionStatusTip, {}};
    if (widget) return {tAccess::akToolTip, {}};
  } else if (upperName == "ITEMS") {
    if (qobject_cast<const QComboBox*>(&object)) return {tAccess::akComboItems, {}};
  }
  return {};
}

// Such a value travels as one comma text but is translated item by item.
bool IsListAccess(const QObject& object, const tAccess& access) {
  if (access.Kind == tAccess::akComboItems) return true;
  return access.Kind == tAccess::akOwn &&
         object.property(access.Own.constData()).typeId() == QMetaType::QStringList;
}

// The languager's live components, in creation order, and the language mode.
std::vector<TLanguager*>& LiveLanguagers() {
  static std::vector<TLanguager*> live;
  return live;
}
// 0 leaves the choice to each languager, 1 holds all of them at their native texts, 2 holds all of
// them translated. SetLanguageMode sets 1 or 2, never 0 again.
int Mode = 0;

constexpr const char* PartMark = "zenControlPart";

// An object without the mark returns an invalid QVariant, which reads as false.
bool IsPart(const QObject& object) {
  return object.property(PartMark).toBool();
}

// Qt's own inner objects carry names beginning with "qt_"; they are not the form's components, and
// neither is the action through which a menu stands in its parent menu (the menu has the caption).
bool IsQtInner(const QObject& object) {
  if (const auto* menu = qobject_cast<const QMenu*>(object.parent()); menu && menu->menuAction() == &object)
    return true;
  return object.objectName().startsWith("qt_");
}

bool IsForm(const QWidget& widget) {
  // Dialogs and main windows count even when embedded in another widget. Popups do not count, so
  // the menus of a form are collected with it.
  return qobject_cast<const QDialog*>(&widget) || qobject_cast<const QMainWindow*>(&widget) ||
         (widget.isWindow() && widget.windowType() != Qt::Popup);
}

void Warn(const std::vector<std::string>& warnings) {
  // The text goes through "%s" because it can quote a line of a language file, where a percent
  // sign would be read as a format.
  for (const std::string& warning : warnings) qWarning("%s", warning.c_str());
}

// Also drops the "\r" of Windows line ends. The cast keeps UTF-8 bytes above 127, which would be
// negative as signed char and pass for blanks.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Calls line(number, trimmed text) for every line.
template <typename F>
void ForEachLine(std::string_view text, F line) {
  // A newline at the very end does not produce one more empty line.
  for (int number = 1; !text.empty(); ++number) {
    const std::size_t end = text.find('\n');
    line(number, Trim(text.substr(0, end)));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
}

std::string Where(std::string_view sourceName, int number) {
  return std::string(sourceName) + ", line " + std::to_string(number) + ": ";
}

}  // namespace

void RegisterTranslatableProperty(const QMetaObject& cls, std::string_view name) {
  AddName(Rows(), cls, name);
}

// Only later scans are affected: an entry already collected stays and goes on being applied.
void UnregisterTranslatableProperty(const QMetaObject& cls, std::string_view name) {
  RemoveName(Rows(), cls, name);
}

std::string TranslatableProperties(const QObject& object) {
  const std::vector<tRow>& rows = Rows();
  // The latest fitting row decides alone, rows are not merged. A class must therefore be
  // registered after its ancestors, or their later row would be met first and hide its own.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    if (object.metaObject()->inherits(it->Class)) return it->Names;
  return {};
}

// Gives an empty text both for an empty property and for one that the object lacks or that holds
// no text; ScanComponent makes no entry in either case. Lists come back as one comma text, the
// form that WriteTextProperty takes.
std::string ReadTextProperty(const QObject& object, std::string_view name) {
  const tAccess access = AccessOf(object, UpperAscii(name));
  const auto* widget = qobject_cast<const QWidget*>(&object);
  QString text;
  switch (access.Kind) {
    case tAccess::akNone:
      return {};
    case tAccess::akOwn: {
      const QVariant value = object.property(access.Own.constData());
      if (value.typeId() == QMetaType::QStringList) return JoinCommaText(ToLines(value.toStringList()));
      if (value.typeId() != QMetaType::QString) return {};
      text = value.toString();
      break;
    }
    case tAccess::akActionText:
      text = static_cast<const QAction&>(object).text();
      break;
    case tAccess::akActionStatusTip:
      text = static_cast<const QAction&>(object).statusTip();
      break;
    case tAccess::akMenuTitle:
      text = static_cast<const QMenu&>(object).title();
      break;
    case tAccess::akGroupTitle:
      text = static_cast<const QGroupBox&>(object).title();
      break;
    case tAccess::akButtonText:
      text = static_cast<const QAbstractButton&>(object).text();
      break;
    case tAccess::akLabelText:
      text = static_cast<const QLabel&>(object).text();
      break;
    case tAccess::akTabText: {
      int index = 0;
      // The pointer is not tested: AccessOf chose this kind only after finding the tab widget.
      text = TabsOfPage(*widget, index)->tabText(index);
      break;
    }
    case tAccess::akWindowTitle:
      text = widget->windowTitle();
      break;
    case tAccess::akToolTip:
      text = widget->toolTip();
      break;
    case tAccess::akComboItems: {
      const auto& box = static_cast<const QComboBox&>(object);
      QStringList items;
      for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
      return JoinCommaText(ToLines(items));
    }
  }
  return text.toStdString();
}

bool WriteTextProperty(QObject& object, std::string_view name, std::string_view text) {
  const tAccess access = AccessOf(object, UpperAscii(name));
  auto* widget = qobject_cast<QWidget*>(&object);
  const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  switch (access.Kind) {
    case tAccess::akNone:
      return false;
    case tAccess::akOwn:
      if (IsListAccess(object, access)) return object.setProperty(access.Own.constData(), ToList(text));
      if (object.property(access.Own.constData()).typeId() != QMetaType::QString) return false;
      object.setProperty(access.Own.constData(), value);
      return true;
    case tAccess::akActionText:
      static_cast<QAction&>(object).setText(value);
      return true;
    case tAccess::akActionStatusTip:
      static_cast<QAction&>(object).setStatusTip(value);
      return true;
    case tAccess::akMenuTitle:
      static_cast<QMenu&>(object).setTitle(value);
      return true;
    case tAccess::akGroupTitle:
      static_cast<QGroupBox&>(object).setTitle(value);
      return true;
    case tAccess::akButtonText:
      static_cast<QAbstractButton&>(object).setText(value);
      return true;
    case tAccess::akLabelText:
      static_cast<QLabel&>(object).setText(value);
      return true;
    case tAccess::akTabText: {
      int index = 0;
      TabsOfPage(*widget, index)->setTabText(index, value);
      return true;
    }
    case tAccess::akWindowTitle:
      widget->setWindowTitle(value);
      return true;
    case tAccess::akToolTip:
      widget->setToolTip(value);
      return true;
    case tAccess::akComboItems: {
      // Item by item, so the selection and the items' data stay.
      auto& box = static_cast<QComboBox&>(object);
      // Three texts written over five items rename the first three and remove the last two; five
      // over three rename three and add two.
      const QStringList items = ToList(text);
      for (int i = 0; i < items.size(); ++i)
        if (i < box.count())
          box.setItemText(i, items[i]);
        else
          box.addItem(items[i]);
      while (box.count() > items.size()) box.removeItem(box.count() - 1);
      return true;
    }
  }
  return false;
}

bool IsStringsProperty(const QObject& object, std::string_view name) {
  return IsListAccess(object, AccessOf(object, UpperAscii(name)));
}

// Excludes the object and everything below it from collecting, so it must be called before the
// form's texts are first collected.
void MarkControlPart(QObject& part) {
  part.setProperty(PartMark, true);
}

// Lines gather until the next "[" line or the end of the text shows that their page is complete.
// With "[A]", "x=1", "[B]", "y=2", the "[B]" line stores x=1 under A and the final store() puts
// y=2 under B. A page that appears twice keeps the lines of its last appearance only.
tDictionaryText ParseDictionaryText(std::string_view utf8, std::string_view sourceName) {
  tDictionaryText result;
  std::vector<std::string> gathered;
  std::string pageName;
  // Lines gathered under a page without a name carry on to the next named page.
  auto store = [&] {
    if (pageName.empty()) return;
    auto same =
        std::find_if(result.Pages.begin(), result.Pages.end(),
                     [&](const tDictionaryText::tPage& page) { return EqualText(page.Name, pageName); });
    if (same == result.Pages.end())
      result.Pages.push_back({pageName, std::move(gathered)});
    else
      same->Lines = std::move(gathered);
    // A moved-from vector has no guaranteed content; clearing it gives the next page an empty
    // start.
    gathered.clear();
  };
  ForEachLine(utf8, [&](int number, std::string_view line) {
    if (line.empty() || line.front() == ';') return;
    if (line.front() == '[') {
      // Has to run before pageName changes, since the gathered lines belong to the page above.
      store();
      const std::size_t close = line.find(']');
      if (close == std::string_view::npos)
        result.Warnings.push_back(Where(sourceName, number) + "no \"]\": the page has no name");
      pageName = close == std::string_view::npos ? std::string() : std::string(line.substr(1, close - 1));
    } else if (line.front() == '=') {
      result.Warnings.push_back(Where(sourceName, number) + "no source text before \"=\", skipped");
    } else if (line.find('=') != std::string_view::npos) {
      gathered.emplace_back(line);
    } else {
      result.Warnings.push_back(Where(sourceName, number) + "no \"=\", skipped: " + std::string(line));
    }
  });
  store();
  // Lines can be left here only when the last page has no name, as store() then returns early.
  if (!gathered.empty())
    result.Warnings.push_back(std::string(sourceName) + ": the lines after the last \"[\" line have no page");
  return result;
}

// Checks the lines without keeping pages, for a file whose pages are loaded elsewhere.
std::vector<std::string> CheckLanguageFile(std::string_view utf8, std::string_view sourceName) {
  std::vector<std::string> warnings;
  ForEachLine(utf8, [&](int number, std::string_view line) {
    if (line.empty() || line.front() == ';') return;
    if (line.front() == '[' ? line.find(']') == std::string_view::npos
                            : line.find('=') == std::string_view::npos)
      warnings.push_back(Where(sourceName, number) +
                         "neither a page nor \"source=translation\", skipped: " + std::string(line));
  });
  return warnings;
}

// TLanguager

TLanguager::TLanguager(QWidget* owner) : QObject(owner) {
  LiveLanguagers().push_back(this);
  // The page follows the owner's class: an owner of class "tMain" uses "tMain_Dict".
  if (owner) Page = &::Dictionary().GetPage(std::string(owner->metaObject()->className()) + "_Dict");
  // SetActive collects before it applies, so both branches read the natives. Components added to
  // the owner afterwards are met at the next CollectTexts.
  if (Mode == 2)
    SetActive(true);
  else
    CollectTexts();
}

TLanguager::TLanguager(QWidget* owner, std::string_view localPage, const std::vector<std::string>& strings)
    : QObject(owner), Loading(true) {
  LiveLanguagers().push_back(this);
  if (owner) Page = &::Dictionary().GetPage(std::string(owner->metaObject()->className()) + "_Dict");
  // Only the flag is set here; Loaded does the collecting and writing once the stored entries are
  // in.
  if (Mode == 2) IsActive = true;
  if (!localPage.empty()) Page = &::Dictionary().GetPage(localPage);
  Loaded(strings);
}

TLanguager::~TLanguager() {
  auto& live = LiveLanguagers();
  // SetLanguage looks in this list before it calls a languager, so a destroyed one must be gone
  // from it.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

QWidget* TLanguager::Form() const {
  return qobject_cast<QWidget*>(parent());
}

std::string TLanguager::Translate(std::string_view text) const {
  std::string translation;
  // The form's own page wins, so a word can be translated differently there than in the common
  // page.
  if (Page && Page->Lookup(text, translation)) return translation;
  return CommonPage().Translate(text);
}

QString TLanguager::Translate(const QString& text) const {
  // The temporary string lives to the end of the full expression, long enough for the view on it.
  return QString::fromStdString(Translate(std::string_view(text.toStdString())));
}

// A set Mode overrules the argument. Collecting runs while IsActive still has its old value: on
// switching on, the natives are read just before they are replaced; on switching off, the
// translations on screen are not mistaken for natives.
void TLanguager::SetActive(bool value) {
  if (Mode == 1) value = false;
  if (Mode == 2) value = true;
  if (!Loading) {
    CollectTexts();
    ApplyTexts(value);
  }
  // Needed for the loading case, where the state is only noted for Loaded to act on.
  IsActive = value;
}

std::string TLanguager::LocalPage() const {
  return Page ? Page->Name() : std::string();
}

void TLanguager::SetLocalPage(std::string_view name) {
  if (Page && EqualText(name, Page->Name())) return;
  if (!Loading) CollectTexts();
  // An empty name keeps the present page.
  if (!name.empty()) Page = &::Dictionary().GetPage(name);
  if (!Loading && IsActive) ApplyTexts(true);
}

std::string TLanguager::Dictionary() const {
  return ::Dictionary().GetName();
}

std::vector<std::string> TLanguager::Strings() const {
  std::vector<std::string> strings;
  for (const tEntry& entry : Entries)
    if (entry.Component && !entry.Component->objectName().isEmpty())
      strings.push_back(entry.Component->objectName().toStdString() + "." + entry.Property + "=" +
                        entry.Native);
  return strings;
}

void TLanguager::Loaded(const std::vector<std::string>& strings) {
  QWidget* form = Form();
  for (const std::string& stored : strings) {
    const std::size_t dot = stored.find('.');
    // The search for "=" starts at the dot and stops at the first one, so a native text may
    // contain further "=" signs: "btOk.CAPTION=a=b" gives "a=b".
    const std::size_t eq = stored.find('=', dot == std::string::npos ? 0 : dot);
    if (!form || dot == std::string::npos || eq == std::string::npos) continue;
    const QString name = QString::fromStdString(stored.substr(0, dot));
    QObject* component = name == form->objectName() ? form : form->findChild<QObject*>(name);
    // A stored entry whose component is no longer on the form is dropped.
    if (!component) continue;
    tEntry entry{UpperAscii(stored.substr(dot + 1, eq - dot - 1)), stored.substr(eq + 1), component};
    if (IsStringsProperty(*component, entry.Property)) {
      // List entries form the front of Entries, from 0 to ListEntryCount - 1, and ApplyTexts tells
      // them by position alone. Inserting at the end of that block keeps the stored order.
      Entries.insert(Entries.begin() + static_cast<std::ptrdiff_t>(ListEntryCount), std::move(entry));
      ++ListEntryCount;
    } else {
      Entries.push_back(std::move(entry));
    }
  }
  Loading = false;
  if (IsActive) {
    ApplyTexts(false);  // the stored natives, whatever the layout showed
    // ApplyTexts(false) has cleared IsActive, so this scan takes natives, also for components that
    // had no stored entry.
    CollectTexts();
    ApplyTexts(true);
  } else {
    // The scan also replaces the stored natives by what the form shows now.
    CollectTexts();
  }
}

void TLanguager::CollectTexts() {
  QWidget* form = Form();
  if (!form) return;
  ScanComponent(*form);
  // The form's components in order, but neither other forms nor the inner parts of controls.
  std::function<void(QObject&)> walk = [&](QObject& node) {
    for (QObject* child : node.children()) {
      // Skipping a part skips its whole subtree, as walk is not called for it.
      if (child == this || IsPart(*child)) continue;
      if (auto* widget = qobject_cast<QWidget*>(child); widget && IsForm(*widget)) continue;
      // A part with a translating component of its own (the price page inside the conventions
      // dialog) reads its own page; read here as well, the form's page would write its natives back.
      if (child->findChild<TLanguager*>(QString(), Qt::FindDirectChildrenOnly)) continue;
      // An inner object is not read itself, but its children are: the pages of a tab widget hang
      // below such an inner stack.
      if (!IsQtInner(*child)) ScanComponent(*child);
      walk(*child);
    }
  };
  walk(*form);
}

void TLanguager::ScanComponent(QObject& component) {
  std::string names = TranslatableProperties(component);
  while (!names.empty()) {
    const std::string name = CutToken(names, ",");
    auto found = std::find_if(Entries.rbegin(), Entries.rend(), [&](const tEntry& entry) {
      return entry.Component == &component && entry.Property == name;
    });
    // An index and not a reference, because adding to Entries can move its elements.
    std::size_t index;
    if (found != Entries.rend()) {
      // Turns the reverse position into a forward one: for the last of five entries the difference
      // is 5 and the index 4.
      index = static_cast<std::size_t>(Entries.rend() - found - 1);
    } else {
      const std::string text = ReadTextProperty(component, name);
      // A property that is empty now gets its entry at a later scan, once it has a text.
      if (text.empty()) continue;
      // While active the text shown may already be a translation.
      tEntry entry{name, IsActive ? std::string() : text, &component};
      if (IsStringsProperty(component, name)) {
        // The front is always within the list block, so the block stays whole once ListEntryCount
        // has grown.
        Entries.insert(Entries.begin(), std::move(entry));
        index = 0;
        ++ListEntryCount;
      } else {
        Entries.push_back(std::move(entry));
        index = Entries.size() - 1;
      }
    }
    ProcessEntry(Entries[index], component);
  }
}

void TLanguager::ProcessEntry(tEntry& entry, QObject& component) {
  QWidget* form = Form();
  // Strings() saves entries by object name and leaves out nameless ones, so a nameless component
  // gets the first free name of "N", "N1", "N2" and so on.
  if (component.objectName().isEmpty() && form) {
    auto taken = [&](const QString& name) {
      return form->objectName() == name || form->findChild<QObject*>(name);
    };
    QString name = "N";
    for (int n = 1; taken(name); ++n) name = "N" + QString::number(n);
    component.setObjectName(name);
  }
  // While translated, a text that the program sets itself is not taken as native, and the next
  // ApplyTexts writes over it if the entry has a native text.
  if (!IsActive) entry.Native = ReadTextProperty(component, entry.Property);
}

std::string TLanguager::TranslateValue(const std::string& native, bool isList) const {
  if (!isList) return Translate(native);
  std::vector<std::string> items = SplitCommaText(native);
  // Each item is looked up by itself, so the dictionary needs the single items and not the whole
  // list.
  for (std::string& item : items) item = Translate(item);
  return JoinCommaText(items);
}

// Starts from the native text each time, never from the one shown, so going from one language to
// another does not translate a translation.
void TLanguager::ApplyTexts(bool value) {
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    const tEntry& entry = Entries[i];
    // An entry without a native text (first met while translated) is never blanked.
    if (!entry.Component || entry.Native.empty()) continue;
    WriteTextProperty(*entry.Component, entry.Property,
                      value ? TranslateValue(entry.Native, i < ListEntryCount) : entry.Native);
  }
  IsActive = value;
}

namespace {

// Qt's own windows (file and font choosers, the buttons of a question) speak the interface's
// language: their texts come from Qt's catalogue of it and, for the few that it lacks, from ours
// (the program's resource "QTTEXTS" of the catalogue's language); their dates and sizes follow the
// language's locale. English is Qt's own; a language of a dictionary file shows Russian there, as
// it does wherever its dictionary has no word.
class tQtCatalogue final : public QTranslator {
 public:
  // False when neither Qt's catalogue nor ours has a text of the language.
  bool Load(const std::string& language) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Without Qt's catalogue its windows speak English but for ours; nothing else is lost.
    (void)Qt.load(QLocale(QString::fromStdString(language)), "qtbase", "_", folder);
    if (std::optional<std::string_view> own = ProgramResources().Find("QTTEXTS", language))
      for (std::string_view line : SplitLines(*own))
        if (!line.empty() && line.front() != '#')
          Own[std::string(LineName(line))] = QString::fromUtf8(LineValue(line));
    return !isEmpty();
  }

  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    QString text = Qt.translate(context, source, disambiguation, n);
    // The test for null comes before the key is built, as std::string cannot be made from a null
    // pointer.
    if (!text.isEmpty() || !context || !source) return text;
    const auto own =
        Own.find(std::string(context) + "|" + source + "|" + (disambiguation ? disambiguation : ""));
    // A null QString tells Qt that there is no translation, and it goes on to the next translator
    // or to the source text.
    return own == Own.end() ? QString() : own->second;
  }

  // The base object has loaded nothing and would call itself empty; both Load and the installation
  // depend on this answer.
  bool isEmpty() const override { return Qt.isEmpty() && Own.empty(); }

 private:
  QTranslator Qt;
  std::map<std::string, QString> Own;  // "context|source|disambiguation" → text
};

struct tQtLanguage {
  // The application owns the catalogue as its child; when it goes, this pointer turns null instead
  // of dangling.
  QPointer<tQtCatalogue> Installed;
  std::string Language;  // of the installed catalogue; empty for Qt's own English
};

tQtLanguage& QtLanguage() {
  static tQtLanguage language;
  return language;
}

std::string QtCatalogueLanguage(std::string_view language) {
  // Each name but English, in any case, gives "ru".
  return EqualText(language, "English") ? std::string() : std::string("ru");
}

}  // namespace

void UseQtLanguage(std::string_view language) {
  // Translators are installed on the application object, so there is nothing to do before it
  // exists.
  if (!QCoreApplication::instance()) return;
  const std::string wanted = QtCatalogueLanguage(language);
  // Only Qt's own windows read the default locale: the program's numbers are written without one.
  QLocale::setDefault(wanted.empty() ? QLocale(QLocale::English, QLocale::UnitedStates)
                                     : QLocale(QLocale::Russian, QLocale::Russia));
  tQtLanguage& current = QtLanguage();
  // The same language is loaded again if its catalogue has gone, for instance along with an
  // earlier application object.
  if (current.Language == wanted && (wanted.empty() || current.Installed)) return;
  if (current.Installed) {
    QCoreApplication::removeTranslator(current.Installed);
    delete current.Installed.data();
  }
  // Cleared before the attempt, so that after a failed load the next call tries again.
  current.Language.clear();
  if (wanted.empty()) return;
  auto* catalogue = new tQtCatalogue;
  catalogue->setParent(QCoreApplication::instance());
  if (!catalogue->Load(wanted) || !QCoreApplication::installTranslator(catalogue)) {
    delete catalogue;
    return;
  }
  current.Installed = catalogue;
  current.Language = wanted;
}

void TLanguager::LanguageChanged() {
  if (IsActive) ApplyTexts(true);
  // Called even when nothing is translated here, and called last: the handler may close the form
  // and destroy this object with it.
  if (OnChangeLanguage) OnChangeLanguage(*this);
}

void TLanguager::SetLanguage(std::string_view name) {
  // Comes before the early return, so that Qt's texts are set up even when the dictionary already
  // has this name.
  UseQtLanguage(name);
  if (EqualText(name, ::Dictionary().GetName())) return;
  ::Dictionary().SetName(name);
  // A dictionary among the program's resources goes before a file and fills its pages at once.
  if (std::optional<std::string_view> resource = ProgramResources().Find("DIC", name)) {
    tDictionaryText parsed = ParseDictionaryText(Cp1251ToUtf8(*resource), name);
    for (const tDictionaryText::tPage& page : parsed.Pages)
      ::Dictionary().SetPageLines(page.Name, &page.Lines);
    Warn(parsed.Warnings);
  } else if (std::optional<std::string> file = ReadFileBytes(::Dictionary().FilePath())) {
    // The pages are read from the file when first used; its bad lines are told now.
    Warn(CheckLanguageFile(TextFileToUtf8(*file), ::Dictionary().FilePath()));
  }
  // A handler may open or close forms: each languager still alive is told once, in creation order.
  const std::vector<TLanguager*> live = LiveLanguagers();
  // The copy keeps the loop valid while handlers change the list. A languager created by a handler
  // is not in it and needs no call, as it starts with the new dictionary.
  for (TLanguager* languager : live)
    if (std::find(LiveLanguagers().begin(), LiveLanguagers().end(), languager) != LiveLanguagers().end())
      languager->LanguageChanged();
}

void TLanguager::SetLanguageMode(bool translate) {
  Mode = translate ? 2 : 1;
  // Mode is set first because SetActive follows it. OnChangeLanguage is not called here, as the
  // language stays the same.
  for (TLanguager* languager : LiveLanguagers()) languager->SetActive(Mode == 2);
}

int TLanguager::LanguageMode() {
  return Mode;
}
