/*
 * Exercises message formatting, message boxes, settings reached by name, posted calls and small
 * text, colour and file helpers. The dictionary, the UiHooks callbacks and the dispatcher are
 * shared by the whole process, so a test that changes one resets it before it ends. Two small
 * guard classes do that in their destructors, while the other tests do it by hand. tPublisher
 * supplies a class description of its own, through which the by-name functions find, read and
 * write its members.
 */
#include "engine/mSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/pCodePage.h"
#include "platform/pDispatcher.h"
#include "platform/pStrings.h"

namespace {

// Puts translations into the "Common" page for one test and empties it after.
class CommonTranslations {
 public:
  explicit CommonTranslations(std::vector<std::string> lines) { Dictionary().SetPageLines("Common", &lines); }
  // The page is emptied, not put back to its earlier lines, so two of these objects should not be
  // alive at once.
  ~CommonTranslations() { Dictionary().SetPageLines("Common", nullptr); }
};

// A message-box hook that records what it was shown and answers as told.
class RecordingBoxes {
 public:
  explicit RecordingBoxes(int answer) : Answer(answer) {
    // The hook captures this, so the object must stay where it was built for as long as the hook
    // is installed.
    UiHooks().MessageBox = [this](const std::string& text, int flags) {
      Texts.push_back(text);
      Flags.push_back(flags);
      return Answer;
    };
  }
  // Without this the hook would go on pointing at a destroyed object and the next box would write
  // into it.
  ~RecordingBoxes() { UiHooks().MessageBox = nullptr; }
  // Read at each call, so a test can change it between two boxes without installing a new hook.
  int Answer;
  std::vector<std::string> Texts;
  std::vector<int> Flags;
};

struct tFormatCase {
  const char* Name;
  tMessageArgs Args;
  std::string Expected;
};

class FormatMessage : public testing::TestWithParam<tFormatCase> {};

TEST_P(FormatMessage, BuildsTheText) {
  EXPECT_EQ(FormatMessageText(GetParam().Args), GetParam().Expected);
}

// Each value replaces the first % then in the text, even one that an earlier value brought in: "%
// and %" with "50%" becomes "50% and %", and 7 then gives "507 and %". A bar turns into a line
// break in the template but not in a value. Values left over go on lines of their own, and marks
// left over stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatMessage,
    testing::Values(tFormatCase{"ValuesInOrder",
                                {"Stage=%, Point=%, Wait=%", "Торговля", 3, "wBid"},
                                "Stage=Торговля, Point=3, Wait=wBid"},
                    tFormatCase{"SurplusOnNewLines", {"Ошибка", 1, "два"}, "Ошибка\r\n1\r\nдва"},
                    tFormatCase{"BarInTemplateOnly", {"a|b|%", "x|y"}, "a\r\nb\r\nx|y"},
                    tFormatCase{"PercentInValueTakesNext", {"% and %", "50%", 7}, "507 and %"},
                    tFormatCase{"FewerValuesLeaveMarks", {"% of %", 1}, "1 of %"},
                    tFormatCase{"NoValues", {"plain"}, "plain"}),
    [](const auto& info) { return info.param.Name; });

TEST(FormatMessageText, TranslatesTheTemplateButNotTheValues) {
  // "Пас" has a translation too, yet it stays Russian below when passed as a value. As the
  // template "1. Пас!" it is found without its number and its exclamation mark, which are kept
  // around the translation.
  CommonTranslations words({"Ход %=Move %", "Пас=Pass"});
  EXPECT_EQ(FormatMessageText({"Ход %", "Пас"}), "Move Пас");
  EXPECT_EQ(FormatMessageText({"1. Пас!"}), "1. Pass!");
}

// In Russian the last digit chooses the noun, except that 11 to 14 take the many form: 21 gives
// "взятка", while 11 and 111 give "взяток". The sign plays no part, so -3 goes like 3. In English
// only 1 is singular, hence "21 tricks".
TEST(CountForm, TheNounAgreesWithTheCount) {
  struct {
    const char* language;
    long long count;
    const char* text;
  } cases[] = {
      {"", 0, "0 взяток"},          {"", 1, "1 взятка"},          {"", 2, "2 взятки"},
      {"", 4, "4 взятки"},          {"", 5, "5 взяток"},          {"", 10, "10 взяток"},
      {"", 11, "11 взяток"},        {"", 12, "12 взяток"},        {"", 14, "14 взяток"},
      {"", 21, "21 взятка"},        {"", 22, "22 взятки"},        {"", 25, "25 взяток"},
      {"", 101, "101 взятка"},      {"", 111, "111 взяток"},      {"", 112, "112 взяток"},
      {"", -1, "-1 взятка"},        {"", -3, "-3 взятки"},        {"Русский", 3, "3 взятки"},
      {"English", 1, "1 trick"},    {"English", 2, "2 tricks"},   {"English", 0, "0 tricks"},
      {"English", 21, "21 tricks"}, {"english", 11, "11 tricks"},
  };
  // The name is process-wide, so it is kept here and restored after the loop. The checks inside
  // are EXPECTs, which do not leave the function, so a failed case still reaches the restoring
  // line.
  const std::string before = Dictionary().GetName();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.count));
    Dictionary().SetName(c.language);
    // The English forms as the dictionary gives them; Russian needs none.
    const bool english = EqualText(c.language, "English");
    // Built anew for each case, so the English forms are gone before a Russian case runs.
    CommonTranslations words(
        english ? std::vector<std::string>{"% взятка=% trick", "% взятки=% tricks", "% взяток=% tricks"}
                : std::vector<std::string>{});
    // CountForm only picks the form, with its % still in it. FormatMessageText then translates
    // that form as a template and fills in the number, so the dictionary needs one entry per form
    // and not one per number.
    EXPECT_EQ(
        FormatMessageText({std::string(CountForm(c.count, "% взятка", "% взятки", "% взяток")), c.count}),
        c.text);
  }
  Dictionary().SetName(before);
}

TEST(MessageArgText, EveryKind) {
  tComponent desk;
  desk.Name = "Desk1";
  tObject plain;
  EXPECT_EQ(MessageArgText(-42), "-42");
  EXPECT_EQ(MessageArgText(true), "True");
  EXPECT_EQ(MessageArgText(false), "False");
  EXPECT_EQ(MessageArgText('x'), "\"x\"");
  EXPECT_EQ(MessageArgText(1.5), "1.5");
  EXPECT_EQ(MessageArgText(0.1L), "0.1");
  EXPECT_EQ(MessageArgText(1e20), "1E20");
  EXPECT_EQ(MessageArgText(-1.5e-7), "-1.5E-7");
  EXPECT_EQ(MessageArgText(123456789012345.0), "123456789012345");
  EXPECT_EQ(MessageArgText("text"), "text");
  EXPECT_EQ(MessageArgText(static_cast<const void*>(nullptr)), "nil");
  // Only the length is checked: two hex digits for each byte of a pointer. 0xABCDEF needs just six
  // digits, so on a 64-bit build the text must be padded to 16.
  EXPECT_EQ(MessageArgText(reinterpret_cast<const void*>(0xABCDEF)).size(), 2 * sizeof(void*));
  EXPECT_EQ(MessageArgText(&desk), "TComponent(Desk1)");
  EXPECT_EQ(MessageArgText(&plain), "TObject");
  // The cast gives the null its object type, so that the object overload is tested and not the
  // plain pointer one above.
  EXPECT_EQ(MessageArgText(static_cast<const tObject*>(nullptr)), "nil");
  EXPECT_EQ(MessageArgText(&tComponent::ClassInfoOf), "TComponent");
  EXPECT_EQ(MessageArgText(tMessageArg::Variant("42")), "42");
  EXPECT_EQ(MessageArgText(tMessageArg::OfKind(17)), " ?17");
}

TEST(FloatText, SixSignificantDigits) {
  EXPECT_EQ(FloatText(2.0 / 3.0), "0.666667");
  EXPECT_EQ(FloatText(1.5), "1.5");
}

TEST(RaiseMessage, ThrowsTheFormattedText) {
  try {
    RaiseMessage({"File read Error: %", "truncated"});
    FAIL();
  } catch (const tMessageError& e) {
    EXPECT_STREQ(e.what(), "File read Error: truncated");
    // The text exists only while an exception is being handled. Inside this catch block it is the
    // message, and after the block it is empty.
    EXPECT_EQ(CurrentExceptionText(), "File read Error: truncated");
  }
  EXPECT_EQ(CurrentExceptionText(), "");
}

TEST(MessageBoxes, FlagsAndQuestionMark) {
  RecordingBoxes boxes(idOk);
  ShowInfo({"Сдача %", 3});
  ShowError({"Ошибка"});
  EXPECT_EQ(boxes.Texts, (std::vector<std::string>{"Сдача 3", "Ошибка"}));
  EXPECT_EQ(boxes.Flags, (std::vector<int>{64, 16}));
  boxes.Answer = idYes;
  EXPECT_TRUE(AskYesNo({"Закончить игру"}));
  // AskYesNo adds the " ?" itself, so callers pass the question without it.
  EXPECT_EQ(boxes.Texts.back(), "Закончить игру ?");
  EXPECT_EQ(boxes.Flags.back(), 36);
  boxes.Answer = idNo;
  EXPECT_FALSE(AskYesNo({"Закончить игру"}));
}

TEST(MessageBoxes, YesNoCancelRemembersACancel) {
  struct tCase {
    int Answer;
    bool Result, Cancelled;
  };
  // No and Cancel both return false, and LastAnswerCancelled is what tells them apart. An answer
  // of 0, which is none of the three buttons, counts as a cancel.
  for (tCase c : {tCase{idYes, true, false}, tCase{idNo, false, false}, tCase{idCancel, false, true},
                  tCase{0, false, true}}) {
    RecordingBoxes boxes(c.Answer);
    EXPECT_EQ(AskYesNoCancel({"Сохранить"}), c.Result) << c.Answer;
    EXPECT_EQ(LastAnswerCancelled(), c.Cancelled) << c.Answer;
    EXPECT_EQ(boxes.Flags.back(), 35);
  }
}

TEST(MessageBoxes, ExceptionBoxOrBeep) {
  std::vector<std::string> shown;
  int beeps = 0;
  UiHooks().ExceptionBox = [&](const std::string& text) { shown.push_back(text); };
  UiHooks().Beep = [&] { ++beeps; };
  // With no exception to show, this call must beep and leave the box hook alone, which accounts
  // for the single beep expected below.
  ShowCurrentException();  // nothing being handled
  try {
    RaiseMessage({"Internal error %", 1});
  } catch (...) {
    ShowCurrentException();
  }
  // Both hooks capture local variables by reference, so they must be cleared before the test
  // returns.
  UiHooks().ExceptionBox = nullptr;
  UiHooks().Beep = nullptr;
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"Internal error 1"}));
}

// A class that publishes one setting of every kind the by-name operations serve.
enum tLevel : std::uint8_t { lvLow, lvHigh };
class tPublisher : public tComponent {
 public:
  int GameLimit = 10;
  tLevel Level = lvLow;
  bool Flag = false;
  std::string Caption = "Пуля";
  tStringList Items;
  // Left null so that the tests have an object setting which is no string list.
  tObject* Plain = nullptr;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }
};
// Describes an object setting by its getter alone. Writing text to such a setting therefore
// changes the object the getter returns and does not replace it.
tPropInfo ObjectProp(std::string_view name, tObject* (*get)(const tObject&)) {
  tPropInfo p;
  p.Name = name;
  p.Kind = tkClass;
  p.GetObj = get;
  return p;
}
// Stands after the class, whose member pointers it needs, and before ClassInfoOf, which is built
// from it.
const tPropInfo PublisherProps[] = {
    OrdMember<&tPublisher::GameLimit>("GameLimit", tkInteger),
    OrdMember<&tPublisher::Level>("Level", tkEnumeration),
    OrdMember<&tPublisher::Flag>("Flag", tkEnumeration),
    StrMember<&tPublisher::Caption>("Caption"),
    ObjectProp("Items",
               [](const tObject& o) -> tObject* {
                 // The getter receives a const object but must hand out a list that can be
                 // changed, as WriteTextProperty fills this very list.
                 return &const_cast<tPublisher&>(static_cast<const tPublisher&>(o)).Items;
               }),
    ObjectProp("Plain", [](const tObject& o) { return static_cast<const tPublisher&>(o).Plain; }),
};
const tClassInfo tPublisher::ClassInfoOf{"tPublisher", &tComponent::ClassInfoOf, PublisherProps};

TEST(PublishedSettings, OrdinalsByName) {
  tPublisher p;
  // Names match whatever their case. The last argument is what comes back when no ordinal setting
  // fits, as for "Caption" below.
  EXPECT_EQ(GetOrdPropByName(p, "gamelimit", -1), 10);
  EXPECT_TRUE(SetOrdPropByName(p, "Level", lvHigh));
  EXPECT_EQ(p.Level, lvHigh);
  EXPECT_TRUE(SetOrdPropByName(p, "Flag", 1));
  EXPECT_TRUE(p.Flag);
  EXPECT_EQ(GetOrdPropByName(p, "Caption", -1), -1);  // text is no ordinal
  EXPECT_FALSE(SetOrdPropByName(p, "Missing", 1));
  EXPECT_TRUE(FindPublishedProp(&p.ClassInfo(), "LEVEL", KindSet({tkEnumeration})));
  // FoundProperty reports the result of the search just made, so it is read before the next
  // search.
  EXPECT_EQ(FoundProperty()->Name, "Level");
  EXPECT_FALSE(FindPublishedProp(&p.ClassInfo(), "Level", KindSet({tkInteger})));
  EXPECT_FALSE(FindPublishedProp(nullptr, "Level", OrdinalKinds));
}

TEST(PublishedSettings, TextsAndLists) {
  tPublisher p;
  p.Items.Lines = {"Пас", "Вист пол"};
  EXPECT_EQ(ReadTextProperty(p, "Caption", "-"), "Пуля");
  // A list is read as one comma-separated text in which an item holding a space is quoted. Writing
  // parses the same form back, so a,"b c" becomes two items.
  EXPECT_EQ(ReadTextProperty(p, "Items", "-"), "Пас,\"Вист пол\"");
  EXPECT_EQ(ReadTextProperty(p, "GameLimit", "-"), "-");
  EXPECT_EQ(ReadTextProperty(p, "Plain", "-"), "-");
  EXPECT_TRUE(IsStringsProperty(p, "items"));
  EXPECT_FALSE(IsStringsProperty(p, "Plain"));
  EXPECT_TRUE(WriteTextProperty(p, "Items", "a,\"b c\""));
  EXPECT_EQ(p.Items.Lines, (std::vector<std::string>{"a", "b c"}));
  EXPECT_TRUE(WriteTextProperty(p, "caption", "Гора"));
  EXPECT_EQ(p.Caption, "Гора");
  EXPECT_FALSE(WriteTextProperty(p, "Plain", "x"));      // its object is no string list
  EXPECT_FALSE(WriteTextProperty(p, "GameLimit", "x"));  // not text
  EXPECT_FALSE(WriteTextProperty(p, "Missing", "x"));
  EXPECT_EQ(GetObjectPropByName(p, "Items", nullptr), &p.Items);
  // "Caption" is text and not an object, so the default comes back. Passing &p makes that visible,
  // as a null would not.
  EXPECT_EQ(GetObjectPropByName(p, "Caption", &p), &p);
}

TEST(Posting, CallsRunOnTheMainThreadWhenItGetsThere) {
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  tComponent sender;
  std::vector<std::string> seen;
  std::thread worker([&] {
    PostProcedure([&] { seen.push_back("procedure"); });
    PostNotifyEvent(&sender, [&](tObject* s) { seen.push_back(s == &sender ? "sender" : "other"); });
    PostEvent([&](tObject* s) { seen.push_back(s ? "other" : "none"); });
  });
  // Joining first means all three calls are queued before anything is checked, and that the worker
  // is finished when this thread reads seen, which has no lock.
  worker.join();
  EXPECT_TRUE(seen.empty());
  // Runs the queued calls on this thread in the order they were posted. The dispatcher is then
  // removed, because queue is a local.
  ProcessPendingMessages();
  InstallDispatcher(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"procedure", "sender", "none"}));
}

TEST(StringUtilities, CutTokenReplaceFirstValueOfPair) {
  std::string text = "Пуля,Гора,Висты";
  EXPECT_EQ(CutToken(text, ","), "Пуля");
  EXPECT_EQ(text, "Гора,Висты");
  std::string one = "no delimiter";
  EXPECT_EQ(CutToken(one, ";"), "no delimiter");
  EXPECT_EQ(one, "");
  std::string longText(100000, 'x');
  longText += "|tail";
  EXPECT_EQ(CutToken(longText, "|").size(), 100000u);
  EXPECT_EQ(longText, "tail");

  std::string s = "a%b%";
  EXPECT_TRUE(ReplaceFirstChar('%', s, "12"));
  EXPECT_EQ(s, "a12b%");
  EXPECT_FALSE(ReplaceFirstChar('#', s, "x"));

  // The pair is split at its first equals sign, so the value may hold others. Text without one
  // comes back whole.
  EXPECT_EQ(ValueOfPair("Пас=Pass=x"), "Pass=x");
  EXPECT_EQ(ValueOfPair("no pair"), "no pair");

  tComponent* owned = new tComponent;
  FreeAndClear(owned);
  EXPECT_EQ(owned, nullptr);
  FreeAndClear(owned);  // a second call with nothing held is harmless
}

TEST(Palette, ColoursAndIndexes) {
  EXPECT_EQ(PaletteColor(0), 0x000000u);
  EXPECT_EQ(PaletteColor(9), 0x0000FFu);
  EXPECT_EQ(PaletteColor(15), 0xFFFFFFu);
  EXPECT_EQ(PaletteColor(16), 0u);
  EXPECT_EQ(PaletteColor(-1), 0u);
  // The round trip can hold only if all 16 colours differ. An unknown colour gives index 0, the
  // same answer as for colour 0, so 0 alone does not prove a match.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(PaletteIndex(PaletteColor(i)), i);
  EXPECT_EQ(PaletteIndex(0x123456), 0);
}

TEST(Transliterate, TableEntries) {
  // A letter that becomes several Latin ones gives capitals even when it was small: ж is ZH and ю
  // is YU, while р and и stay small. Characters outside the table, such as №, pass through.
  EXPECT_EQ(Transliterate("жюри"), "ZHYUri");
  EXPECT_EQ(Transliterate("Ёлка"), "YOlka");
  EXPECT_EQ(Transliterate("Щука-ёж"), "SCHuka-YOZH");
  EXPECT_EQ(Transliterate("Ъ ь Ы э"), "^ - y AE");
  EXPECT_EQ(Transliterate("User1 №"), "User1 №");
}

TEST(ChangeFileAttr, ReadOnlyAndBack) {
  // The process id keeps test runs going on at the same time from sharing a file.
  auto path = std::filesystem::temp_directory_path() / ("zen-attr-" + std::to_string(::getpid()));
  // The unnamed stream is closed at the end of this statement, so the text is written before the
  // file becomes read-only.
  std::ofstream(path) << "log";
  EXPECT_EQ(ChangeFileAttr(path.string(), faReadOnly), 0);
  auto perms = std::filesystem::status(path).permissions();
  EXPECT_EQ(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
  EXPECT_EQ(ChangeFileAttr(path.string(), 0), 0);
  perms = std::filesystem::status(path).permissions();
  EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
  std::filesystem::remove(path);
  // The file is gone by now, so the call must report an error by a result other than 0.
  EXPECT_NE(ChangeFileAttr(path.string(), 0), 0);
}

TEST(ActivatePreviousInstance, AsksTheInterface) {
  // With no hook installed the answer is false, so this check has to come before the hook is set.
  EXPECT_FALSE(ActivatePreviousInstance("TZentavelMain"));
  std::string asked;
  UiHooks().ActivatePreviousInstance = [&](const std::string& name) {
    asked = name;
    return true;
  };
  EXPECT_TRUE(ActivatePreviousInstance("TZentavelMain"));
  UiHooks().ActivatePreviousInstance = nullptr;
  EXPECT_EQ(asked, "TZentavelMain");
}

}  // namespace
