#pragma once
// Foundation services: message texts from a template and typed values, raising and showing them,
// question boxes, published settings by name, calls posted to the main thread, string utilities,
// the palette and transliteration; and the language dictionary that translates the texts: pages of
// "source=translation" lines, loaded lazily from the INI file that bears the language's name, or
// filled from a dictionary resource by the language switch.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/pObject.h"

// One typed value of a message. The tags keep the numbers that stored texts and " ?" fallbacks show.
enum tMessageArgKind : std::uint8_t {
  maInteger = 0,
  maBoolean = 1,
  maChar = 2,
  maExtended = 3,
  maShortString = 4,
  maPointer = 5,
  maPChar = 6,
  maObject = 7,
  maClass = 8,
  maString = 11,
  maVariant = 13,
};

struct tMessageArg {
  tMessageArgKind Kind = maInteger;
  std::int64_t Int = 0;
  long double Real = 0;
  std::string Text;
  const void* Pointer = nullptr;
  const tObject* Object = nullptr;
  const tClassInfo* Class = nullptr;

  tMessageArg(int v) : Kind(maInteger), Int(v) {}
  tMessageArg(unsigned v) : Kind(maInteger), Int(v) {}
  tMessageArg(long v) : Kind(maInteger), Int(v) {}
  tMessageArg(long long v) : Kind(maInteger), Int(v) {}
  tMessageArg(unsigned long v) : Kind(maInteger), Int(static_cast<std::int64_t>(v)) {}
  tMessageArg(bool v) : Kind(maBoolean), Int(v) {}
  tMessageArg(char v) : Kind(maChar), Text(1, v) {}
  tMessageArg(double v) : Kind(maExtended), Real(v) {}
  tMessageArg(long double v) : Kind(maExtended), Real(v) {}
  tMessageArg(const char* v) : Kind(maPChar), Text(v ? v : "") {}
  tMessageArg(std::string_view v) : Kind(maString), Text(v) {}
  tMessageArg(const std::string& v) : Kind(maString), Text(v) {}
  tMessageArg(const void* v) : Kind(maPointer), Pointer(v) {}
  tMessageArg(const tObject* v) : Kind(maObject), Object(v) {}
  tMessageArg(const tClassInfo* v) : Kind(maClass), Class(v) {}
  static tMessageArg Variant(std::string text);
  static tMessageArg OfKind(std::uint8_t tag);  // a value of a tag the texts do not know
};

// Element 0 is the template, the rest the values for its "%" placeholders.
using tMessageArgs = std::vector<tMessageArg>;

std::string MessageArgText(const tMessageArg& arg);
std::string FormatMessageText(const tMessageArgs& args);
// Of a text's three Russian forms, the one whose noun agrees with the count: one for 1, 21, 101, …
// but not 11; few for 2 to 4, 22 to 24, … but not 12 to 14; many for the rest ("% взятка",
// "% взятки", "% взяток"). While the program speaks another language, whose forms the dictionary
// gives, one stands for 1 alone and many for every other count, as in English.
std::string_view CountForm(long long count, std::string_view one, std::string_view few,
                           std::string_view many);

// The system's exception for faults and damaged data; its text is a formatted message.
class tMessageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
[[noreturn]] void RaiseMessage(const tMessageArgs& args);
// A silent exception: it ends what is being done and is never shown.
class tAbortError : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

// Message-box flags and answers, as the boxes take and return them.
constexpr int mbOk = 0x00, mbYesNoCancel = 0x03, mbYesNo = 0x04;
constexpr int mbIconStop = 0x10, mbIconQuestion = 0x20, mbIconInformation = 0x40;
constexpr int idOk = 1, idCancel = 2, idYes = 6, idNo = 7;

// What the user interface provides; headless runs keep the defaults (a box answers 0, nothing shows).
struct tUiHooks {
  std::function<int(const std::string& text, int flags)> MessageBox;
  std::function<void(const std::string& text)> ExceptionBox;
  std::function<void()> Beep;
  std::function<bool(const std::string& className)> ActivatePreviousInstance;
};
tUiHooks& UiHooks();

int ShowMessageBox(const std::string& text, int flags);
void ShowInfo(const tMessageArgs& args);
void ShowError(const tMessageArgs& args);
bool AskYesNo(const tMessageArgs& args);
bool AskYesNoCancel(const tMessageArgs& args);
bool LastAnswerCancelled();
// The message of the exception being handled; empty outside a handler.
std::string CurrentExceptionText();
void ShowCurrentException();
void SignalBeep();

// Published settings by name.
const tPropInfo* FoundProperty();
bool FindPublishedProp(const tClassInfo* cls, std::string_view name, tTypeKinds kinds);
std::int64_t GetOrdPropByName(const tObject& object, std::string_view name, std::int64_t deflt);
bool SetOrdPropByName(tObject& object, std::string_view name, std::int64_t value);
tObject* GetObjectPropByName(const tObject& object, std::string_view name, tObject* deflt);
bool IsStringsProperty(const tObject& component, std::string_view name);
std::string ReadTextProperty(const tObject& component, std::string_view name, std::string_view deflt);
bool WriteTextProperty(tObject& object, std::string_view name, std::string_view text);

// Posting to the main thread.
void PostProcedure(std::function<void()> procedure);
using tNotifyEvent = std::function<void(tObject* sender)>;
void PostNotifyEvent(tObject* sender, tNotifyEvent handler);
void PostEvent(tNotifyEvent handler);
void ProcessPendingMessages();

// Utilities.
template <typename T>
void FreeAndClear(T*& variable) {
  T* held = variable;
  variable = nullptr;
  delete held;
}
bool ReplaceFirstChar(char ch, std::string& text, std::string_view replacement);
std::string CutToken(std::string& text, std::string_view delimiter);
std::string ValueOfPair(std::string_view line);
std::string FloatText(double x);
// The platform's default conversion of an extended real: 15 significant digits, "E" exponents.
std::string ExtendedText(long double x);
std::uint32_t PaletteColor(int index);
int PaletteIndex(std::uint32_t colour);
std::string Transliterate(std::string_view text);
bool ActivatePreviousInstance(const std::string& className);
// Attribute bits as stored: 0x01 read-only; 0 on success, else the system's error number.
constexpr int faReadOnly = 0x01;
int ChangeFileAttr(const std::string& fileName, int attributes);

// The language dictionary

class TDictionary;

class TDictPage {
 public:
  TDictPage(TDictionary& owner, std::string pageName) : Owner(owner), PageName(std::move(pageName)) {}

  TDictionary& Dictionary() const { return Owner; }
  const std::string& Name() const { return PageName; }
  bool IsLoaded() const;
  std::vector<std::string> Lines() const;

  void EnsureLoaded();
  void Unload();
  // Found: the translation; else nothing.
  bool Lookup(std::string_view text, std::string& translation);
  // The translation, or the text itself when there is none.
  std::string Translate(std::string_view text);
  // Records a pair while forms are prepared for translation, and writes it to the INI file.
  void Learn(std::string_view source, std::string_view translation);

 private:
  friend class TDictionary;
  void SetLinesLocked(std::vector<std::string> lines);
  void EnsureLoadedLocked();
  int FindLineLocked(std::string_view key) const;  // -1 when no line has that name

  TDictionary& Owner;
  std::string PageName;
  std::vector<std::string> PageLines;
  std::unordered_map<std::string, int> FirstLine;  // case-folded name → index of its first line
  bool Loaded = false;
};

class TDictionary {
 public:
  TDictionary() = default;
  TDictionary(const TDictionary&) = delete;
  TDictionary& operator=(const TDictionary&) = delete;

  // The page of that name (case ignored), created when missing.
  TDictPage& GetPage(std::string_view name);
  std::string GetName() const;
  // A new name (other than the old one but for case) unloads every page.
  void SetName(std::string_view name);
  // The page takes a copy of the lines and counts as loaded; no lines empties it.
  void SetPageLines(std::string_view pageName, const std::vector<std::string>* lines);
  // Fills pages from a text in the dictionary format (UTF-8); returns the names of the pages it held.
  std::vector<std::string> LoadText(std::string_view text);
  std::vector<std::string> PageNames() const;

  // The INI file of the dictionary: its name as a path, or beside the program for a bare name.
  std::string FilePath() const;
  // The INI file's read failures since the last call (it is there but is a folder, or may not be
  // read), as message texts for the person; its pages then stay empty, as for a missing file.
  std::vector<std::string> TakeProblems();

 private:
  friend class TDictPage;
  void LoadPageFromFile(TDictPage& page);

  // Translation runs on the main thread and on controller threads; one lock keeps page
  // loading and language switches from tearing a page that another thread reads.
  mutable std::recursive_mutex Lock;
  std::string DictName;
  std::vector<std::unique_ptr<TDictPage>> Pages;
  std::vector<std::pair<std::string, std::string>> FileFailures;  // file, reason
  bool FileFailureReported = false;                               // for the current name
};

// The program's dictionary, created with its page "Common".
TDictionary& Dictionary();
TDictPage& CommonPage();
// Translation of a text that the code builds, through the "Common" page.
std::string TranslateText(std::string_view text);
// The text in English through the program's own English dictionary, whatever language is chosen:
// for the installation tools, which speak English alone, and tell the reasons of the layers below
// them, Russian source texts as every text of the program is.
std::string EnglishText(std::string_view text);

// "=" in a source text is stored as "…" (byte 0x85), so the first "=" of a line ends the key.
std::string EncodeDictKey(std::string_view text);
struct tAffixes {
  std::string Prefix, Core, Suffix;
};
// Splits off the leading and trailing affix characters (controls, blank, digits, ASCII punctuation).
// False when the core is empty.
bool SplitAffixes(std::string_view text, tAffixes& parts);
