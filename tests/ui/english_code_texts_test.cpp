// Every Russian text that the code hands to the dictionary has its English pair: the templates of the
// message calls and the texts given to the translating calls, read out of the program's sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mSystem.h"
#include "qt_app.h"
#include "ui/Mlangua.h"

namespace {

namespace fs = std::filesystem;

bool HasCyrillic(std::string_view text) {
  // Cyrillic letters are U+0400..U+04FF: lead bytes 0xD0..0xD3 in UTF-8.
  for (unsigned char byte : text)
    if (byte >= 0xD0 && byte <= 0xD3) return true;
  return false;
}

// Where a text was met, for the failure's message.
struct tPlace {
  std::string File;
  int Line = 0;
};

// One source file with its comments blanked out (line breaks kept, so offsets give line numbers) and
// its string literals found: a "//" inside a literal is no comment, a quote inside a comment no
// literal.
class tSource {
 public:
  tSource(std::string name, std::string text) : Name(std::move(name)), Code(std::move(text)) { Scan(); }

  const std::string Name;
  std::string Code;

  struct tLiteral {
    std::size_t Begin, End;  // the quotes included
    std::string Value;       // escapes resolved
  };
  std::vector<tLiteral> Literals;

  int LineAt(std::size_t at) const {
    return 1 + static_cast<int>(std::count(Code.begin(), Code.begin() + at, '\n'));
  }

  // The literal that begins at, if one does.
  const tLiteral* LiteralAt(std::size_t at) const {
    auto it = std::lower_bound(Literals.begin(), Literals.end(), at,
                               [](const tLiteral& l, std::size_t a) { return l.Begin < a; });
    return it != Literals.end() && it->Begin == at ? &*it : nullptr;
  }

  // The position of the bracket that closes the one at open, or npos.
  std::size_t Closing(std::size_t open) const {
    int depth = 0;
    for (std::size_t i = open; i < Code.size(); ++i) {
      if (const tLiteral* literal = LiteralAt(i)) {
        i = literal->End - 1;
        continue;
      }
      const char c = Code[i];
      if (c == '(' || c == '{' || c == '[') ++depth;
      if (c == ')' || c == '}' || c == ']')
        if (--depth == 0) return i;
    }
    return std::string::npos;
  }

  // The end of the element that begins at from inside a bracketed list: the first top-level ","
  // or the list's closing bracket.
  std::size_t ElementEnd(std::size_t from) const {
    for (std::size_t i = from; i < Code.size(); ++i) {
      if (const tLiteral* literal = LiteralAt(i)) {
        i = literal->End - 1;
        continue;
      }
      const char c = Code[i];
      if (c == '(' || c == '{' || c == '[') {
        i = Closing(i);
        if (i == std::string::npos) return Code.size();
        continue;
      }
      if (c == ',' || c == ')' || c == '}' || c == ']') return i;
    }
    return Code.size();
  }

  // The texts of the literals in [begin, end) that stand at its own level, not inside a call or a
  // list within it (those are the texts of that call); adjacent literals make one text, as the
  // compiler joins them.
  std::vector<std::pair<std::string, std::size_t>> TextsIn(std::size_t begin, std::size_t end) const {
    std::vector<std::pair<std::string, std::size_t>> texts;
    std::size_t joinedEnd = std::string::npos;
    for (std::size_t i = begin; i < end; ++i) {
      if (const tLiteral* literal = LiteralAt(i)) {
        const bool adjacent =
            joinedEnd != std::string::npos && Code.find_first_not_of(" \t\r\n", joinedEnd) == literal->Begin;
        if (adjacent)
          texts.back().first += literal->Value;
        else
          texts.emplace_back(literal->Value, literal->Begin);
        joinedEnd = literal->End;
        i = literal->End - 1;
      } else if (Code[i] == '(' || Code[i] == '{' || Code[i] == '[') {
        i = Closing(i);
        if (i == std::string::npos) break;
      }
    }
    return texts;
  }

 private:
  void Scan() {
    std::size_t i = 0;
    while (i < Code.size()) {
      const char c = Code[i];
      if (Code.compare(i, 2, "//") == 0) {
        const std::size_t end = std::min(Code.find('\n', i), Code.size());
        std::fill(Code.begin() + i, Code.begin() + end, ' ');
        i = end;
      } else if (Code.compare(i, 2, "/*") == 0) {
        const std::size_t close = Code.find("*/", i + 2);
        const std::size_t end = close == std::string::npos ? Code.size() : close + 2;
        for (std::size_t k = i; k < end; ++k)
          if (Code[k] != '\n') Code[k] = ' ';
        i = end;
      } else if (c == 'R' && i + 1 < Code.size() && Code[i + 1] == '"' &&
                 (i == 0 || !(std::isalnum(static_cast<unsigned char>(Code[i - 1])) || Code[i - 1] == '_'))) {
        // A raw literal: R"delimiter( … )delimiter".
        const std::size_t paren = Code.find('(', i + 2);
        const std::string close = ")" + Code.substr(i + 2, paren - i - 2) + "\"";
        const std::size_t end = Code.find(close, paren);
        const std::size_t stop = end == std::string::npos ? Code.size() : end + close.size();
        Literals.push_back({i + 1, stop, Code.substr(paren + 1, end - paren - 1)});
        i = stop;
      } else if (c == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(Code[i - 1]))) {
        ++i;  // a digit separator: 1'000
      } else if (c == '"' || c == '\'') {
        std::string value;
        std::size_t k = i + 1;
        for (; k < Code.size() && Code[k] != c && Code[k] != '\n'; ++k) {
          if (Code[k] != '\\' || k + 1 >= Code.size()) {
            value += Code[k];
            continue;
          }
          const char e = Code[++k];
          value += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
        }
        if (c == '"') Literals.push_back({i, k + 1, value});
        i = k + 1;
      } else {
        ++i;
      }
    }
  }
};

// A text found in the code as a template or a text to translate.
struct tCodeText {
  std::string Text;
  tPlace Where;
  bool ByForm = false;   // given to a form's Translate: its own page comes before "Common"
  std::string Receiver;  // the languager's name before "->Translate", if any
};

// The messages: the first element of every braced list given to a function that takes a message
// (a tMessageArgs parameter: ShowError, ShowInfo, AskYesNo, AskYesNoCancel, RaiseMessage,
// FormatMessageText and the sources' own helpers that pass one on) or that makes a tMessageArgs.
// The texts to translate: the first argument of TranslateText, EnglishText, a form's Translate and
// the claim window's Translated.
// Texts that reach these calls through a variable or a constant are not seen, nor are the lists that
// a function returning a message hands back; a text joined from pieces with "+" is checked piece by
// piece.
class tCodeTexts {
 public:
  explicit tCodeTexts(const fs::path& root) {
    for (const char* folder : {"engine", "players", "accounts", "ui", "platform"})
      for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Sources.emplace_back(fs::relative(entry.path(), root).generic_string(), text.str());
      }
    const std::regex takesMessage(R"((\w+)\s*\([^()]*\btMessageArgs\s*&)");
    for (const tSource& source : Sources) {
      std::istringstream lines(source.Code);
      for (std::string line; std::getline(lines, line);)
        if (line.find("tMessageArgs") != std::string::npos)
          for (std::sregex_iterator m(line.begin(), line.end(), takesMessage), end; m != end; ++m)
            MessageTakers.insert((*m)[1]);
    }
    for (const tSource& source : Sources) Collect(source);
  }

  std::vector<tSource> Sources;
  std::set<std::string> MessageTakers;
  std::vector<tCodeText> Texts;

 private:
  void Add(const tSource& source, std::size_t begin, std::size_t end, bool byForm,
           std::string receiver = {}) {
    for (auto& [text, at] : source.TextsIn(begin, end))
      if (HasCyrillic(text)) Texts.push_back({text, {source.Name, source.LineAt(at)}, byForm, receiver});
  }

  // "LG" of "Main.LG->Translate(".
  static std::string ReceiverBefore(const std::string& code, std::size_t word) {
    std::size_t end = word;
    if (end >= 2 && code.compare(end - 2, 2, "->") == 0)
      end -= 2;
    else if (end >= 1 && code[end - 1] == '.')
      end -= 1;
    else
      return {};
    std::size_t begin = end;
    while (begin > 0 && (std::isalnum(static_cast<unsigned char>(code[begin - 1])) || code[begin - 1] == '_'))
      --begin;
    return code.substr(begin, end - begin);
  }

  void Collect(const tSource& source) {
    const std::string& code = source.Code;
    const std::set<std::string> translators{"TranslateText", "EnglishText", "Translate", "Translated"};
    for (std::size_t i = 0; i < code.size();) {
      if (const tSource::tLiteral* literal = source.LiteralAt(i)) {
        i = literal->End;
        continue;
      }
      const auto isWord = [&](std::size_t k) {
        return k < code.size() && (std::isalnum(static_cast<unsigned char>(code[k])) || code[k] == '_');
      };
      if (!isWord(i) || (i > 0 && isWord(i - 1))) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (isWord(end)) ++end;
      const std::string word = code.substr(i, end - i);
      const std::size_t wordAt = i;
      std::size_t next = code.find_first_not_of(" \t\r\n", end);
      i = end;
      if (next == std::string::npos) break;
      if (word == "tMessageArgs") {
        // "tMessageArgs{…}", "tMessageArgs name = {…}", "tMessageArgs name{…}".
        std::size_t at = next;
        if (isWord(at)) {
          while (isWord(at)) ++at;
          at = code.find_first_not_of(" \t\r\n", at);
          if (at != std::string::npos && code[at] == '=') at = code.find_first_not_of(" \t\r\n", at + 1);
        }
        if (at != std::string::npos && code[at] == '{') Add(source, at + 1, source.ElementEnd(at + 1), false);
        continue;
      }
      if (code[next] != '(') continue;
      if (translators.contains(word)) {
        Add(source, next + 1, source.ElementEnd(next + 1), word == "Translate" || word == "Translated",
            ReceiverBefore(code, wordAt));
      } else if (MessageTakers.contains(word)) {
        const std::size_t close = source.Closing(next);
        for (std::size_t k = next + 1; k < close; ++k) {
          if (const tSource::tLiteral* literal = source.LiteralAt(k)) {
            k = literal->End - 1;
          } else if (code[k] == '{') {
            Add(source, k + 1, source.ElementEnd(k + 1), false);
          } else if (code[k] == '(' || code[k] == '[') {
            k = source.Closing(k);  // a call among the arguments is a call of its own
          }
        }
      }
    }
  }
};

// The pages that a file's Translate calls look at before "Common": the pages its forms name.
std::set<std::string> FormPagesOf(const tSource& source) {
  static const std::regex named(R"re((?:TLanguager\s*\(\s*\w+\s*,|SetLocalPage\s*\()\s*"(\w+)")re");
  std::set<std::string> pages;
  for (std::sregex_iterator m(source.Code.begin(), source.Code.end(), named), end; m != end; ++m)
    pages.insert((*m)[1]);
  return pages;
}

// The languagers that files other than their form's own translate through, by name.
const std::map<std::string, std::string> PageOfReceiver{
    {"LG", "ZentavelMain"},  // the main window's, which its menus and the UI desk use as well
};

// Texts meant to stay Russian in both languages, though they pass through the dictionary.
const std::map<std::string, std::string>& StaysRussian() {
  static const std::map<std::string, std::string> texts{
      // The font tool runs alone ("/fonts"), before any language is chosen, and says each of its
      // texts in both languages.
      {"Fonts tuning information is saved.|Информация по настройке шрифтов сохранена", "the font tool"},
  };
  return texts;
}

class EnglishCodeTexts : public testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    TLanguager::SetLanguageMode(true);
    TLanguager::SetLanguage("English");
  }
  void TearDown() override { TLanguager::SetLanguage("Русский"); }
};

// The scanner itself: it must see the known kinds of call, or a pass would mean nothing.
TEST_F(EnglishCodeTexts, TheScannerSeesEachKindOfCall) {
  const tCodeTexts found(ZEN_SOURCE_DIR);
  for (const char* taker : {"ShowError", "ShowInfo", "AskYesNo", "AskYesNoCancel", "RaiseMessage",
                            "FormatMessageText", "Damaged", "ReadItem", "TakeBytes"})
    EXPECT_TRUE(found.MessageTakers.contains(taker)) << taker;
  auto seen = [&](std::string_view text) {
    return std::any_of(found.Texts.begin(), found.Texts.end(),
                       [&](const tCodeText& t) { return t.Text == text; });
  };
  for (const char* text : {
           "Такой игрок уже есть.",                 // RaiseMessage({cond ? "…" : "…"})
           "Операция невозможна",                   // the other branch
           "Неверный файл турнира: %",              // a helper's own RaiseMessage
           "число раундов",                         // a list given to a helper that takes a message
           "картинка %",                            // "const tMessageArgs item = {…}"
           "Изменение имени игрока",                // TranslateText
           "Удалить",                               // LG->Translate inside a message list
           "отдаем всего",                          // the claim window's Translated
           "В файле справки % нет раздела \"%\".",  // an escaped quote
       })
    EXPECT_TRUE(seen(text)) << text;
  EXPECT_FALSE(seen("Розыгрыш"));  // a heading of the game log, written as it is
}

TEST_F(EnglishCodeTexts, EveryRussianTextOfTheCodeHasItsEnglishPair) {
  const tCodeTexts found(ZEN_SOURCE_DIR);
  std::map<std::string, std::set<std::string>> pagesOfFile;
  for (const tSource& source : found.Sources) pagesOfFile[source.Name] = FormPagesOf(source);
  std::set<std::pair<std::string, std::string>> told;  // file, text
  for (const tCodeText& text : found.Texts) {
    if (StaysRussian().contains(text.Text) || told.contains({text.Where.File, text.Text})) continue;
    std::string english = TranslateText(text.Text);
    if (text.ByForm) {
      std::set<std::string> pages = pagesOfFile[text.Where.File];
      if (auto known = PageOfReceiver.find(text.Receiver); known != PageOfReceiver.end())
        pages = {known->second};
      for (const std::string& page : pages)
        if (std::string translation; Dictionary().GetPage(page).Lookup(text.Text, translation))
          english = translation;
    }
    if (HasCyrillic(english)) {
      told.insert({text.Where.File, text.Text});
      ADD_FAILURE() << text.Where.File << ":" << text.Where.Line << ": no English for \"" << text.Text << "\""
                    << (english != text.Text ? " (it reads \"" + english + "\")" : "");
    }
  }
}

// The blanks and marks around a text are kept around its translation, the text itself looked up bare.
TEST_F(EnglishCodeTexts, TextsWithBlanksAndMarksAroundThemReadInEnglish) {
  const struct {
    const char* Russian;
    const char* English;
  } cases[] = {
      {"   Сдача N ", "   Deal No. "},  // the game log's deal title
      {"Расклад : ", "Layout : "},
      {"алгоритм ", "algorithm "},
      {" (оставлен)", " (kept)"},  // a file the removal tool left
      {"Такой игрок уже есть.", "A player of that name exists already."},
  };
  for (const auto& c : cases) EXPECT_EQ(TranslateText(c.Russian), c.English);
}

}  // namespace
