/*
 * Supplies the program's shared services: message texts and boxes, access to published properties
 * by name, posted calls, small text and colour helpers, and the language dictionary. A message
 * goes from its arguments through FormatMessageText, which translates the template by the "Common"
 * page, to a hook in UiHooks or into an exception. Property access by name runs through
 * FindPublishedProp, which leaves its result in a variable shared by the whole process. Dictionary
 * pages fill themselves from the dictionary file at the first lookup, and pages and dictionary
 * share one lock, which the same thread takes again in nested calls, so it must stay recursive.
 */
#include "engine/mSystem.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>

#include "platform/pCodePage.h"
#include "platform/pDispatcher.h"
#include "platform/pFiles.h"
#include "platform/pIniFile.h"
#include "platform/pResources.h"
#include "platform/pStrings.h"

namespace {

// The sixteen values are all different, so PaletteIndex(PaletteColor(i)) gives back i for 0..15.
constexpr std::array<std::uint32_t, 16> Palette = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                                   0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                                   0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// Latin texts of the lower-case Cyrillic letters а..я; the upper-case ones map to the same texts.
constexpr std::array<std::string_view, 32> Latin = {
    "a", "b", "v", "g", "d", "e", "ZH", "z",  "i",  "j",   "k", "l", "m", "n",  "o",  "p",
    "r", "s", "t", "u", "f", "h", "TS", "CH", "SH", "SCH", "^", "y", "-", "AE", "YU", "YA"};

// Written by AskYesNoCancel and shared by all threads: being atomic prevents a data race, but a
// later question still overwrites the answer.
std::atomic<bool> LastCancelled{false};
std::atomic<const tPropInfo*> LastFoundProperty{nullptr};

// Turns the exponent of a C "%g" text into the stored form: "1e+20" → "1E20", "1.5e-05" → "1.5E-5".
std::string ExponentToStored(std::string text) {
  // For "1.5e-05" the exponent is "-05": the sign is noted, the search skips "-0" and stops at
  // index 2, and "5" is left. An exponent of zeros alone becomes "0". "NAN" and "-INF" hold no
  // small 'e' and pass unchanged.
  std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  std::string exponent = text.substr(e + 1);
  bool negative = !exponent.empty() && exponent[0] == '-';
  std::size_t digits = exponent.find_first_not_of("+-0");
  return mantissa + "E" + (negative ? "-" : "") +
         (digits == std::string::npos ? "0" : exponent.substr(digits));
}

// Uses to_chars because its decimal point doesn't depend on the locale. The 64 bytes are ample for
// the 6 and 15 digits asked for here; a much larger precision would need a larger buffer.
template <typename Real>
std::string GeneralText(Real x, int precision) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, precision);
  return std::string(buffer, result.ptr);
}

constexpr std::string_view KeyEquals = "\u2026";  // "…", byte 0x85 in the stored code page

// True for ASCII controls, blanks, digits and punctuation except '@'. Bytes from 128 up are never
// affixes, so cutting a UTF-8 text at an affix can't split a Cyrillic letter.
bool IsAffix(unsigned char c) {
  return c <= 63 || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

// An empty text also gives true, so Translate returns it at once.
bool OnlyDigitsAndBlanks(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '0' && c <= '9'); });
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Has the side effect of FindPublishedProp: each access by name below replaces what FoundProperty
// returns, with null when nothing fits.
const tPropInfo* FindProp(const tObject& object, std::string_view name, tTypeKinds kinds) {
  return FindPublishedProp(&object.ClassInfo(), name, kinds) ? FoundProperty() : nullptr;
}

// Accepts a null prop, so callers can pass a lookup's result unchecked. Null also comes back when
// the object held is absent or isn't a string list.
tStringList* StringsOf(const tObject& object, const tPropInfo* prop) {
  if (!prop || prop->Kind != tkClass || !prop->GetObj) return nullptr;
  return dynamic_cast<tStringList*>(prop->GetObj(object));
}

}  // namespace

// Messages

tMessageArg tMessageArg::Variant(std::string text) {
  tMessageArg arg(std::string_view{});
  arg.Kind = maVariant;
  arg.Text = std::move(text);
  return arg;
}

// Carries only the tag. One that MessageArgText has no case for prints as " ?" and its number.
tMessageArg tMessageArg::OfKind(std::uint8_t tag) {
  tMessageArg arg(0);
  arg.Kind = static_cast<tMessageArgKind>(tag);
  return arg;
}

// Fifteen significant digits with the short exponent: 1e20 gives "1E20".
std::string ExtendedText(long double x) {
  return ExponentToStored(GeneralText(x, 15));
}

// Six significant digits, and the exponent keeps its C form: 1234567 gives "1.23457e+06".
std::string FloatText(double x) {
  return GeneralText(x, 6);
}

std::string MessageArgText(const tMessageArg& arg) {
  switch (arg.Kind) {
    case maInteger:
      return std::to_string(arg.Int);
    case maBoolean:
      return arg.Int ? "True" : "False";
    case maChar:
      return "\"" + arg.Text + "\"";
    case maExtended:
      return ExtendedText(arg.Real);
    case maShortString:
    case maPChar:
    case maString:
    case maVariant:
      return arg.Text;
    case maPointer: {
      if (!arg.Pointer) return "nil";
      char buffer[32];
      // The width is two hex digits for each byte of a pointer, so addresses are padded with zeros
      // to 16 digits on a 64-bit build.
      std::snprintf(buffer, sizeof buffer, "%0*llX", static_cast<int>(2 * sizeof(void*)),
                    static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(arg.Pointer)));
      return buffer;
    }
    case maObject: {
      if (!arg.Object) return "nil";
      std::string text(arg.Object->ClassName());
      if (auto* component = dynamic_cast<const tComponent*>(arg.Object)) text += "(" + component->Name + ")";
      return text;
    }
    case maClass:
      return arg.Class ? std::string(arg.Class->Name) : "nil";
  }
  // Reached only by a kind without a case above; the number in the text shows which one it was.
  return " ?" + std::to_string(static_cast<int>(arg.Kind));
}

std::string FormatMessageText(const tMessageArgs& args) {
  if (args.empty()) return {};
  // Only the template is translated; the arguments go in as they are. Bars become line breaks
  // before the arguments are inserted, so a '|' inside an argument stays.
  std::string text = CommonPage().Translate(MessageArgText(args[0]));
  while (ReplaceFirstChar('|', text, "\r\n")) {
  }
  // The index outlives the loop: break leaves it on the first argument that found no '%', and the
  // next loop puts that one and the rest on lines of their own. "a % b" with "1" and "2" gives "a
  // 1 b", then "2" on a new line.
  std::size_t i = 1;
  for (; i < args.size(); ++i)
    if (!ReplaceFirstChar('%', text, MessageArgText(args[i]))) break;
  for (; i < args.size(); ++i) text += "\r\n" + MessageArgText(args[i]);
  return text;
}

std::string_view CountForm(long long count, std::string_view one, std::string_view few,
                           std::string_view many) {
  // Negating in unsigned arithmetic keeps the most negative count defined, where a signed negation
  // would overflow.
  const unsigned long long n = count < 0 ? 0ULL - static_cast<unsigned long long>(count) : count;
  const std::string language = Dictionary().GetName();
  // An empty dictionary name stands for the Russian source texts. Any other language uses just two
  // forms, and few is ignored.
  if (!language.empty() && !EqualText(language, "Русский")) return n == 1 ? one : many;
  // Must come before the last-digit tests: 11 and 112 take many, although they end in 1 and 2,
  // while 21 takes one and 22 takes few.
  if (n % 100 >= 11 && n % 100 <= 14) return many;
  if (n % 10 == 1) return one;
  if (n % 10 >= 2 && n % 10 <= 4) return few;
  return many;
}

void RaiseMessage(const tMessageArgs& args) {
  // The text is translated here, at the throw, so a later change of language doesn't alter it.
  throw tMessageError(FormatMessageText(args));
}

tUiHooks& UiHooks() {
  // Built at the first call, so hooks can be installed even while other static objects are being
  // initialised.
  static tUiHooks hooks;
  return hooks;
}

int ShowMessageBox(const std::string& text, int flags) {
  auto& box = UiHooks().MessageBox;
  return box ? box(text, flags) : 0;
}

void ShowInfo(const tMessageArgs& args) {
  ShowMessageBox(FormatMessageText(args), mbIconInformation);
}

void ShowError(const tMessageArgs& args) {
  ShowMessageBox(FormatMessageText(args), mbIconStop);
}

bool AskYesNo(const tMessageArgs& args) {
  // The " ?" is added after formatting, so templates come without a question mark, and arguments
  // left over without a '%' stand before it.
  return ShowMessageBox(FormatMessageText(args) + " ?", mbYesNo | mbIconQuestion) == idYes;
}

bool AskYesNoCancel(const tMessageArgs& args) {
  // Cleared before the box opens, so an earlier cancel can't leak into this answer. No and cancel
  // both return false; a caller that must tell them apart asks LastAnswerCancelled before the next
  // such question.
  LastCancelled = false;
  int answer = ShowMessageBox(FormatMessageText(args) + " ?", mbYesNoCancel | mbIconQuestion);
  // Any result other than yes or no counts as a cancel, including the 0 that ShowMessageBox gives
  // without a hook.
  if (answer != idYes && answer != idNo) LastCancelled = true;
  return answer == idYes;
}

bool LastAnswerCancelled() {
  return LastCancelled;
}

std::string CurrentExceptionText() {
  // Works only while an exception is being handled; elsewhere the pointer is null and the text
  // empty. Rethrowing is how the type of the held exception can be examined.
  std::exception_ptr current = std::current_exception();
  if (!current) return {};
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return {};  // not one of ours: it carries no text
  }
}

void ShowCurrentException() {
  // Called outside a handler, there is nothing to show, so it only beeps.
  if (!std::current_exception()) return SignalBeep();
  std::string text = CurrentExceptionText();
  if (auto& box = UiHooks().ExceptionBox)
    box(text);
  else
    std::cerr << text << "\n";
}

void SignalBeep() {
  if (auto& beep = UiHooks().Beep) beep();
}

// Published settings

const tPropInfo* FoundProperty() {
  return LastFoundProperty;
}

bool FindPublishedProp(const tClassInfo* cls, std::string_view name, tTypeKinds kinds) {
  const tPropInfo* prop = cls ? cls->FindProp(name) : nullptr;
  // kinds is a bit mask with bit number Kind set for each accepted kind. A property of the right
  // name but the wrong kind counts as not found.
  if (prop && !(kinds & (1u << prop->Kind))) prop = nullptr;
  // Stored on failure too, so FoundProperty can't return a property from an earlier successful
  // search.
  LastFoundProperty = prop;
  return prop != nullptr;
}

std::int64_t GetOrdPropByName(const tObject& object, std::string_view name, std::int64_t deflt) {
  const tPropInfo* prop = FindProp(object, name, OrdinalKinds);
  return prop && prop->GetOrd ? prop->GetOrd(object) : deflt;
}

bool SetOrdPropByName(tObject& object, std::string_view name, std::int64_t value) {
  const tPropInfo* prop = FindProp(object, name, OrdinalKinds);
  // A property without a setter is refused like a missing one. The value is passed on without a
  // range check.
  if (!prop || !prop->SetOrd) return false;
  prop->SetOrd(object, value);
  return true;
}

tObject* GetObjectPropByName(const tObject& object, std::string_view name, tObject* deflt) {
  const tPropInfo* prop = FindProp(object, name, KindSet({tkClass}));
  // deflt replaces a missing property or getter only; a property that holds no object returns
  // null.
  return prop && prop->GetObj ? prop->GetObj(object) : deflt;
}

bool IsStringsProperty(const tObject& component, std::string_view name) {
  return StringsOf(component, FindProp(component, name, KindSet({tkClass}))) != nullptr;
}

std::string ReadTextProperty(const tObject& component, std::string_view name, std::string_view deflt) {
  const tPropInfo* prop = FindProp(component, name, KindSet({tkString, tkClass}));
  if (prop && prop->Kind == tkString && prop->GetStr) return prop->GetStr(component);
  // A string list is returned as one line of comma text, the form WriteTextProperty takes back.
  if (tStringList* list = StringsOf(component, prop)) return list->CommaText();
  return std::string(deflt);
}

bool WriteTextProperty(tObject& object, std::string_view name, std::string_view text) {
  const tPropInfo* prop = FindProp(object, name, KindSet({tkString, tkClass}));
  if (prop && prop->Kind == tkString && prop->SetStr) {
    prop->SetStr(object, std::string(text));
    return true;
  }
  // The existing list object is filled in place, so this path needs the property's getter and no
  // setter.
  if (tStringList* list = StringsOf(object, prop)) {
    list->SetCommaText(text);
    return true;
  }
  return false;
}

// Posting

void PostProcedure(std::function<void()> procedure) {
  MainDispatcher().Post(std::move(procedure));
}

void PostNotifyEvent(tObject* sender, tNotifyEvent handler) {
  // sender is kept as a bare pointer and must live until the dispatcher has run the handler.
  MainDispatcher().Post([sender, handler = std::move(handler)] { handler(sender); });
}

void PostEvent(tNotifyEvent handler) {
  PostNotifyEvent(nullptr, std::move(handler));
}

void ProcessPendingMessages() {
  MainDispatcher().ProcessPending();
}

// Utilities

bool ReplaceFirstChar(char ch, std::string& text, std::string_view replacement) {
  std::size_t at = text.find(ch);
  if (at == std::string::npos) return false;
  text.replace(at, 1, replacement);
  return true;
}

std::string CutToken(std::string& text, std::string_view delimiter) {
  // "a,b" with "," returns "a" and leaves "b". Without a match, or with an empty delimiter, the
  // whole text is taken and the source left empty, which ends a loop that runs until the text is
  // empty; the empty piece after a final delimiter is then never seen.
  std::size_t at = delimiter.empty() ? std::string::npos : text.find(delimiter);
  std::string token;
  if (at == std::string::npos) {
    token.swap(text);
  } else {
    token = text.substr(0, at);
    text.erase(0, at + delimiter.size());
  }
  return token;
}

std::string ValueOfPair(std::string_view line) {
  // Splits at the first '=', so "a=b=c" gives "b=c"; a line without one is returned whole.
  std::size_t eq = line.find('=');
  return std::string(eq == std::string_view::npos ? line : line.substr(eq + 1));
}

std::uint32_t PaletteColor(int index) {
  return index >= 0 && index < 16 ? Palette[index] : 0;
}

int PaletteIndex(std::uint32_t colour) {
  for (int i = 0; i < 16; ++i)
    if (Palette[i] == colour) return i;
  // An unknown colour gives the same index as black.
  return 0;
}

std::string Transliterate(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t start = pos;
    // NextCodePoint moves pos past the character, so start..pos are its bytes, copied unchanged
    // when it isn't Russian. The case of Russian letters is lost: "Жук" gives "ZHuk". Ё and ё lie
    // outside the two ranges and need their own branch.
    char32_t cp = NextCodePoint(text, pos);
    if (cp >= 0x0410 && cp <= 0x042F)
      out += Latin[cp - 0x0410];
    else if (cp >= 0x0430 && cp <= 0x044F)
      out += Latin[cp - 0x0430];
    else if (cp == 0x0401 || cp == 0x0451)
      out += "YO";
    else
      out.append(text.substr(start, pos - start));
  }
  return out;
}

bool ActivatePreviousInstance(const std::string& className) {
  auto& activate = UiHooks().ActivatePreviousInstance;
  return activate && activate(className);
}

int ChangeFileAttr(const std::string& fileName, int attributes) {
  namespace fs = std::filesystem;
  // Setting read-only takes the write right from owner, group and others, but clearing it gives it
  // back to the owner alone. Other attribute bits are ignored; the result is 0 on success, else
  // the system's error code.
  constexpr auto writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  std::error_code ec;
  if (attributes & faReadOnly)
    fs::permissions(fileName, writeBits, fs::perm_options::remove, ec);
  else
    fs::permissions(fileName, fs::perms::owner_write, fs::perm_options::add, ec);
  return ec.value();
}

// The language dictionary

std::string EncodeDictKey(std::string_view text) {
  // A plain '=' inside the key would be taken for the one that separates key and translation in a
  // line.
  std::string key;
  key.reserve(text.size());
  for (char c : text) {
    if (c == '=')
      key += KeyEquals;
    else
      key += c;
  }
  return key;
}

// Fills parts in either case: "Файл: " gives the core "Файл" and the suffix ": ". A text of affix
// characters alone goes wholly into Prefix, and the result is false.
bool SplitAffixes(std::string_view text, tAffixes& parts) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsAffix(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && IsAffix(static_cast<unsigned char>(text[end - 1]))) --end;
  parts.Prefix = std::string(text.substr(0, begin));
  parts.Core = std::string(text.substr(begin, end - begin));
  parts.Suffix = std::string(text.substr(end));
  return !parts.Core.empty();
}

// Pages

bool TDictPage::IsLoaded() const {
  std::lock_guard guard(Owner.Lock);
  return Loaded;
}

std::vector<std::string> TDictPage::Lines() const {
  std::lock_guard guard(Owner.Lock);
  return PageLines;
}

// The caller holds the lock. FirstLine holds indexes into PageLines, so the two are replaced
// together; try_emplace keeps the first of several lines with the same folded name. The page
// counts as loaded even with no lines.
void TDictPage::SetLinesLocked(std::vector<std::string> lines) {
  PageLines = std::move(lines);
  FirstLine.clear();
  for (std::size_t i = 0; i < PageLines.size(); ++i)
    FirstLine.try_emplace(FoldCase(LineName(PageLines[i])), static_cast<int>(i));
  Loaded = true;
}

int TDictPage::FindLineLocked(std::string_view key) const {
  auto it = FirstLine.find(FoldCase(key));
  return it == FirstLine.end() ? -1 : it->second;
}

void TDictPage::EnsureLoadedLocked() {
  if (!Loaded) Owner.LoadPageFromFile(*this);
}

void TDictPage::EnsureLoaded() {
  std::lock_guard guard(Owner.Lock);
  EnsureLoadedLocked();
}

void TDictPage::Unload() {
  std::lock_guard guard(Owner.Lock);
  // The next lookup loads the page again, from the dictionary named at that time.
  PageLines.clear();
  FirstLine.clear();
  Loaded = false;
}

bool TDictPage::Lookup(std::string_view text, std::string& translation) {
  std::string key = EncodeDictKey(text);
  std::lock_guard guard(Owner.Lock);
  EnsureLoadedLocked();
  // The whole text goes first, so an entry for "Файл:" wins over one for "Файл".
  if (int line = FindLineLocked(key); line >= 0) {
    std::string_view value = LineValue(PageLines[line]);
    // An empty translation means the source stands as it is, never an empty text.
    translation = value.empty() ? std::string(text) : std::string(value);
    return true;
  }
  tAffixes parts;
  // With just "Файл=File" on the page, "Файл:" becomes "File:". False is returned only when the
  // core has no line either; a text without a core counts as translated and comes back unchanged.
  if (SplitAffixes(key, parts)) {
    int line = FindLineLocked(parts.Core);
    if (line < 0) return false;
    std::string_view value = LineValue(PageLines[line]);
    translation = parts.Prefix + (value.empty() ? parts.Core : std::string(value)) + parts.Suffix;
    return true;
  }
  translation = std::string(text);
  return true;
}

std::string TDictPage::Translate(std::string_view text) {
  if (OnlyDigitsAndBlanks(text)) return std::string(text);
  std::string translation;
  return Lookup(text, translation) ? translation : std::string(text);
}

void TDictPage::Learn(std::string_view source, std::string_view translation) {
  tAffixes src, dst;
  // A source without a core isn't learned. The split of the translation may fail, since its parts
  // are filled anyway.
  if (!SplitAffixes(source, src)) return;
  SplitAffixes(translation, dst);
  std::string from = src.Core, to = dst.Core;
  // With equal affixes only the cores are stored, so one entry serves the text under other affixes
  // too; "Файл:" and "File:" give "Файл=File". With different affixes the whole texts are stored.
  if (src.Prefix != dst.Prefix || src.Suffix != dst.Suffix) {
    from = std::string(source);
    to = std::string(translation);
  }
  // A translation equal to its source is stored empty, which Lookup reads as the source itself.
  if (to == from) to.clear();
  std::string key = EncodeDictKey(from);

  std::lock_guard guard(Owner.Lock);
  EnsureLoadedLocked();
  int line = FindLineLocked(key);
  // A known translation ends here, without rewriting the file.
  if (line >= 0 && LineValue(PageLines[line]) == to) return;
  std::vector<std::string> lines = PageLines;
  if (line >= 0)
    lines[line] = key + "=" + to;
  else
    lines.push_back(key + "=" + to);
  SetLinesLocked(std::move(lines));
  tIniFile ini(Owner.FilePath());
  // The page in memory keeps an empty translation as empty, while the file gets a single blank for
  // it.
  ini.WriteString(PageName, key, to.empty() ? " " : to);
  ini.UpdateFile();
}

// The dictionary

TDictPage& TDictionary::GetPage(std::string_view name) {
  std::lock_guard guard(Lock);
  for (auto& page : Pages)
    if (EqualText(page->Name(), name)) return *page;
  // A new page starts without lines and loads later. Pages are held by pointer, so the returned
  // reference stays good when the vector grows; CommonPage keeps one for the whole run.
  Pages.push_back(std::make_unique<TDictPage>(*this, std::string(name)));
  return *Pages.back();
}

std::string TDictionary::GetName() const {
  std::lock_guard guard(Lock);
  return DictName;
}

void TDictionary::SetName(std::string_view name) {
  std::lock_guard guard(Lock);
  if (EqualText(name, DictName)) return;
  // A change from one name to another drops the loaded pages. The first naming leaves them, so
  // lines set before it remain.
  if (!DictName.empty())
    for (auto& page : Pages) page->Unload();
  DictName = std::string(name);
  FileFailureReported = false;
}

void TDictionary::SetPageLines(std::string_view pageName, const std::vector<std::string>* lines) {
  std::lock_guard guard(Lock);
  // Null lines give an empty page that still counts as loaded, so lookups won't read the file for
  // it.
  GetPage(pageName).SetLinesLocked(lines ? *lines : std::vector<std::string>{});
}

std::vector<std::string> TDictionary::LoadText(std::string_view text) {
  std::vector<std::string> order;
  std::vector<std::vector<std::string>> contents;
  std::size_t current = std::string::npos;
  // Makes the named page current. A section that appears twice goes on filling the same page,
  // where SetPageLines would otherwise replace the first part with the second.
  auto openPage = [&](std::string name) {
    for (std::size_t i = 0; i < order.size(); ++i)
      if (EqualText(order[i], name)) return current = i;
    order.push_back(std::move(name));
    contents.emplace_back();
    return current = order.size() - 1;
  };
  for (std::string_view raw : SplitLines(text)) {
    std::string_view line = TrimBlanks(raw);
    if (!line.empty() && line.front() == '[') {
      std::size_t close = line.find(']');
      // For "[Common]" the bracket is at 7, so six characters are taken from index 1. Without a
      // closing bracket the rest of the line is the name.
      openPage(std::string(line.substr(1, close == std::string_view::npos ? line.npos : close - 1)));
    } else if (line.find('=') != std::string_view::npos) {
      // Entries before the first section header go to a page with an empty name. Lines without '='
      // are dropped.
      if (current == std::string::npos) openPage("");
      contents[current].emplace_back(line);
    }
  }
  // Held over the whole loop, so another thread sees either none or all of the new pages.
  std::lock_guard guard(Lock);
  for (std::size_t i = 0; i < order.size(); ++i) SetPageLines(order[i], &contents[i]);
  return order;
}

std::vector<std::string> TDictionary::PageNames() const {
  std::lock_guard guard(Lock);
  std::vector<std::string> names;
  for (auto& page : Pages) names.push_back(page->Name());
  return names;
}

std::string TDictionary::FilePath() const {
  std::lock_guard guard(Lock);
  // A name with a slash is used as a path; a plain one is looked for in the program's folder.
  if (DictName.find('/') != std::string::npos) return DictName;
  return (ProgramFolder() / DictName).string();
}

void TDictionary::LoadPageFromFile(TDictPage& page) {
  std::vector<std::string> lines;
  if (!DictName.empty()) {
    tIniFile ini(FilePath());
    lines = ini.ReadSectionValues(page.Name());
    // Every page reads the same file: one report for all of them.
    if (!ini.ReadFailure().empty() && !FileFailureReported) {
      FileFailures.push_back({ini.Path().string(), ini.ReadFailure()});
      FileFailureReported = true;
    }
  }
  // Done after a failed read and for an unnamed dictionary too: the page then counts as loaded,
  // and the file isn't tried again at every lookup.
  page.SetLinesLocked(std::move(lines));
}

std::vector<std::string> TDictionary::TakeProblems() {
  std::vector<std::pair<std::string, std::string>> failures;
  {
    std::lock_guard guard(Lock);
    // The swap empties the list, so each failure is handed out once.
    failures.swap(FileFailures);
  }
  // Formatted outside the lock: the template is translated through a dictionary page.
  std::vector<std::string> texts;
  for (const auto& [file, reason] : failures)
    texts.push_back(
        FormatMessageText({"Не удалось прочитать файл словаря % (%).", file, TranslateText(reason)}));
  return texts;
}

TDictionary& Dictionary() {
  static TDictionary dictionary;
  // Runs once, after the dictionary is built, so "Common" is the first page in PageNames.
  static const bool withCommon = (dictionary.GetPage("Common"), true);
  (void)withCommon;
  return dictionary;
}

TDictPage& CommonPage() {
  static TDictPage& page = Dictionary().GetPage("Common");
  return page;
}

std::string TranslateText(std::string_view text) {
  return CommonPage().Translate(text);
}

std::string EnglishText(std::string_view text) {
  // A dictionary of its own, so English texts are available whatever language the user has chosen.
  // It is filled once from the program's resource; without that resource, the page is looked for
  // in the file "English" in the program's folder, and a text not found comes back as it was.
  static TDictionary& english = []() -> TDictionary& {
    static TDictionary dictionary;
    dictionary.SetName("English");
    if (std::optional<std::string_view> resource = ProgramResources().Find("DIC", "English"))
      dictionary.LoadText(Cp1251ToUtf8(*resource));
    return dictionary;
  }();
  return english.GetPage("Common").Translate(text);
}
