#pragma once
// The translating component of a form: it remembers the native (Russian) texts of the form and of
// the controls on it, and writes their translations in their place while the program runs
// translated; a language switch rewrites every live form from the remembered natives.
//
// Which texts a control has is kept per class in the translatable-property registry. The names are
// the program's own ("Title", "Caption", "Hint", "Items", "RowTitle", "ColTitle"); on Qt objects
// they are: Caption = the text of a label or button, the title of a group box or menu, the text of
// an action, the tab text of a tab page, the window title of a window; Hint = the tool tip (the
// status tip of an action); Items = a combo box's items; any other name, and these on the
// program's own classes, a Qt property of that name with a capital first letter (a text, or a list
// of texts for list properties).
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QMetaObject;
class QWidget;
class TDictPage;

void RegisterTranslatableProperty(const QMetaObject& cls, std::string_view name);
void UnregisterTranslatableProperty(const QMetaObject& cls, std::string_view name);
// The names of the latest-registered class that the object descends from: "TITLE,CAPTION,HINT,".
std::string TranslatableProperties(const QObject& object);

// Text properties by those names; a property the object does not have reads as empty and takes no
// writes. A list property reads and writes its comma text.
std::string ReadTextProperty(const QObject& object, std::string_view name);
bool WriteTextProperty(QObject& object, std::string_view name, std::string_view text);
bool IsStringsProperty(const QObject& object, std::string_view name);

// A control's inner part (a radio button that a group makes from its items): not a component of
// the form, never scanned for texts of its own.
void MarkControlPart(QObject& part);

// The dictionary format: "[page]" lines open a page; "source=translation" lines are gathered for it;
// ";" lines are comments. Lines before the first named page go to the first named page, and a "["
// line without "]" opens a page without a name whose lines go to the next named one. A line that is
// none of these is skipped with a warning that names it.
struct tDictionaryText {
  struct tPage {
    std::string Name;
    std::vector<std::string> Lines;
  };
  std::vector<tPage> Pages;  // in order; a name met twice keeps its last lines, as the store does
  std::vector<std::string> Warnings;
};
tDictionaryText ParseDictionaryText(std::string_view utf8, std::string_view sourceName);
// The warnings that the INI file of a language would give, line by line.
std::vector<std::string> CheckLanguageFile(std::string_view utf8, std::string_view sourceName);

class TLanguager : public QObject {
  Q_OBJECT
 public:
  // Made in code on a finished form: collects the form's texts and, in translated mode, translates
  // them at once.
  explicit TLanguager(QWidget* owner);
  // Made as a form's stored layout is read: the stored page and "Strings" (each text
  // "component.PROPERTY=native"; the form's own carry the form's name). Loaded() follows at once.
  TLanguager(QWidget* owner, std::string_view localPage, const std::vector<std::string>& strings);
  ~TLanguager() override;

  // The form's page first, then "Common"; a text found on neither stays as it is.
  std::string Translate(std::string_view text) const;
  std::string Translate(const char* text) const { return Translate(std::string_view(text)); }
  QString Translate(const QString& text) const;

  bool Active() const { return IsActive; }
  void SetActive(bool value);
  std::string LocalPage() const;
  void SetLocalPage(std::string_view name);
  // The dictionary's name; it is global, so a form cannot set it.
  std::string Dictionary() const;
  // The stored "Strings" as a form's layout would keep them: every entry of a named component.
  std::vector<std::string> Strings() const;

  std::function<void(TLanguager&)> OnChangeLanguage;

  // Loads the dictionary of that language and rewrites every live form; the same name in any case
  // does nothing.
  static void SetLanguage(std::string_view name);
  // 2 (true) translates every form, 1 (false) shows the natives; set once at start-up.
  static void SetLanguageMode(bool translate);
  static int LanguageMode();

 private:
  struct tEntry {
    std::string Property;  // upper case
    std::string Native;
    QPointer<QObject> Component;
  };

  QWidget* Form() const;
  void Loaded(const std::vector<std::string>& strings);
  void CollectTexts();
  void ScanComponent(QObject& component);
  void ProcessEntry(tEntry& entry, QObject& component);
  void ApplyTexts(bool value);
  std::string TranslateValue(const std::string& native, bool isList) const;
  void LanguageChanged();

  std::vector<tEntry> Entries;
  std::size_t ListEntryCount = 0;  // the first entries, which belong to list properties
  bool IsActive = false;
  bool Loading = false;
  TDictPage* Page = nullptr;
};

// Qt's own windows in the interface's language in place of the one before: Russian texts (Qt's
// catalogue and ours for what it lacks) and the Russian locale, or Qt's own English and an English
// locale. SetLanguage calls it at every switch.
void UseQtLanguage(std::string_view language);
