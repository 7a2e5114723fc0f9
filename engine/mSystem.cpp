#include "engine/mSystem.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>

#include "engine/mGlobal.h"
#include "platform/pCodePage.h"
#include "platform/pDispatcher.h"
#include "platform/pStrings.h"

namespace {

constexpr std::array<std::uint32_t, 16> Palette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// Latin texts of the lower-case Cyrillic letters а..я; the upper-case ones map to the same texts.
constexpr std::array<std::string_view, 32> Latin = {
    "a", "b", "v", "g", "d", "e",  "ZH", "z", "i", "j", "k",  "l", "m",  "n",  "o",  "p",
    "r", "s", "t", "u", "f", "h", "TS", "CH", "SH", "SCH", "^", "y", "-", "AE", "YU", "YA"};

std::atomic<bool> LastCancelled{false};
std::atomic<const tPropInfo*> LastFoundProperty{nullptr};

// Turns the exponent of a C "%g" text into the stored form: "1e+20" → "1E20", "1.5e-05" → "1.5E-5".
std::string ExponentToStored(std::string text) {
  std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  std::string exponent = text.substr(e + 1);
  bool negative = !exponent.empty() && exponent[0] == '-';
  std::size_t digits = exponent.find_first_not_of("+-0");
  return mantissa + "E" + (negative ? "-" : "") + (digits == std::string::npos ? "0" : exponent.substr(digits));
}

template <typename Real>
std::string GeneralText(Real x, int precision) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, precision);
  return std::string(buffer, result.ptr);
}

const tPropInfo* FindProp(const tObject& object, std::string_view name, tTypeKinds kinds) {
  return FindPublishedProp(&object.ClassInfo(), name, kinds) ? FoundProperty() : nullptr;
}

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

tMessageArg tMessageArg::OfKind(std::uint8_t tag) {
  tMessageArg arg(0);
  arg.Kind = static_cast<tMessageArgKind>(tag);
  return arg;
}

std::string ExtendedText(long double x) { return ExponentToStored(GeneralText(x, 15)); }

std::string FloatText(double x) { return GeneralText(x, 6); }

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
  return " ?" + std::to_string(static_cast<int>(arg.Kind));
}

std::string FormatMessageText(const tMessageArgs& args) {
  if (args.empty()) return {};
  std::string text = CommonPage().Translate(MessageArgText(args[0]));
  while (ReplaceFirstChar('|', text, "\r\n")) {
  }
  std::size_t i = 1;
  for (; i < args.size(); ++i)
    if (!ReplaceFirstChar('%', text, MessageArgText(args[i]))) break;
  for (; i < args.size(); ++i) text += "\r\n" + MessageArgText(args[i]);
  return text;
}

void RaiseMessage(const tMessageArgs& args) { throw tMessageError(FormatMessageText(args)); }

tUiHooks& UiHooks() {
  static tUiHooks hooks;
  return hooks;
}

int ShowMessageBox(const std::string& text, int flags) {
  auto& box = UiHooks().MessageBox;
  return box ? box(text, flags) : 0;
}

void ShowInfo(const tMessageArgs& args) { ShowMessageBox(FormatMessageText(args), mbIconInformation); }

void ShowError(const tMessageArgs& args) { ShowMessageBox(FormatMessageText(args), mbIconStop); }

bool AskYesNo(const tMessageArgs& args) {
  return ShowMessageBox(FormatMessageText(args) + " ?", mbYesNo | mbIconQuestion) == idYes;
}

bool AskYesNoCancel(const tMessageArgs& args) {
  LastCancelled = false;
  int answer = ShowMessageBox(FormatMessageText(args) + " ?", mbYesNoCancel | mbIconQuestion);
  if (answer != idYes && answer != idNo) LastCancelled = true;
  return answer == idYes;
}

bool LastAnswerCancelled() { return LastCancelled; }

std::string CurrentExceptionText() {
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

const tPropInfo* FoundProperty() { return LastFoundProperty; }

bool FindPublishedProp(const tClassInfo* cls, std::string_view name, tTypeKinds kinds) {
  const tPropInfo* prop = cls ? cls->FindProp(name) : nullptr;
  if (prop && !(kinds & (1u << prop->Kind))) prop = nullptr;
  LastFoundProperty = prop;
  return prop != nullptr;
}

std::int64_t GetOrdPropByName(const tObject& object, std::string_view name, std::int64_t deflt) {
  const tPropInfo* prop = FindProp(object, name, OrdinalKinds);
  return prop && prop->GetOrd ? prop->GetOrd(object) : deflt;
}

bool SetOrdPropByName(tObject& object, std::string_view name, std::int64_t value) {
  const tPropInfo* prop = FindProp(object, name, OrdinalKinds);
  if (!prop || !prop->SetOrd) return false;
  prop->SetOrd(object, value);
  return true;
}

tObject* GetObjectPropByName(const tObject& object, std::string_view name, tObject* deflt) {
  const tPropInfo* prop = FindProp(object, name, KindSet({tkClass}));
  return prop && prop->GetObj ? prop->GetObj(object) : deflt;
}

bool IsStringsProperty(const tObject& component, std::string_view name) {
  return StringsOf(component, FindProp(component, name, KindSet({tkClass}))) != nullptr;
}

std::string ReadTextProperty(const tObject& component, std::string_view name, std::string_view deflt) {
  const tPropInfo* prop = FindProp(component, name, KindSet({tkString, tkClass}));
  if (prop && prop->Kind == tkString && prop->GetStr) return prop->GetStr(component);
  if (tStringList* list = StringsOf(component, prop)) return list->CommaText();
  return std::string(deflt);
}

bool WriteTextProperty(tObject& object, std::string_view name, std::string_view text) {
  const tPropInfo* prop = FindProp(object, name, KindSet({tkString, tkClass}));
  if (prop && prop->Kind == tkString && prop->SetStr) {
    prop->SetStr(object, std::string(text));
    return true;
  }
  if (tStringList* list = StringsOf(object, prop)) {
    list->SetCommaText(text);
    return true;
  }
  return false;
}

// Posting

void PostProcedure(std::function<void()> procedure) { MainDispatcher().Post(std::move(procedure)); }

void PostNotifyEvent(tObject* sender, tNotifyEvent handler) {
  MainDispatcher().Post([sender, handler = std::move(handler)] { handler(sender); });
}

void PostEvent(tNotifyEvent handler) { PostNotifyEvent(nullptr, std::move(handler)); }

void ProcessPendingMessages() { MainDispatcher().ProcessPending(); }

// Utilities

bool ReplaceFirstChar(char ch, std::string& text, std::string_view replacement) {
  std::size_t at = text.find(ch);
  if (at == std::string::npos) return false;
  text.replace(at, 1, replacement);
  return true;
}

std::string CutToken(std::string& text, std::string_view delimiter) {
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
  std::size_t eq = line.find('=');
  return std::string(eq == std::string_view::npos ? line : line.substr(eq + 1));
}

std::uint32_t PaletteColor(int index) { return index >= 0 && index < 16 ? Palette[index] : 0; }

int PaletteIndex(std::uint32_t colour) {
  for (int i = 0; i < 16; ++i)
    if (Palette[i] == colour) return i;
  return 0;
}

std::string Transliterate(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t start = pos;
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
  constexpr auto writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  std::error_code ec;
  if (attributes & faReadOnly)
    fs::permissions(fileName, writeBits, fs::perm_options::remove, ec);
  else
    fs::permissions(fileName, fs::perms::owner_write, fs::perm_options::add, ec);
  return ec.value();
}
