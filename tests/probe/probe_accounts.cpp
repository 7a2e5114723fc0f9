// zenprobe rules default STYLE VARIANT   the default rules record of a style (leningrad, sochi,
//                                         rostov) and a variant 0..3, in lower-case hex
// zenprobe settings default               the default settings record, in lower-case hex
// zenprobe account new NAME | list | rename OLD NEW | delete NAME
//                                         the accounts of the store at ZENTAVEL_REGISTRY: new prints
//                                         the account's key, list "key<TAB>name<TAB>rating" lines in
//                                         the account list's order
// zenprobe stats KEY=VALUE...             one settled deal counted into a zeroed statistics record:
//                                         its non-zero words as "word=value", then "rating=HEX" (the
//                                         32-bit float, little-endian)
#include <charconv>
#include <iostream>
#include <map>

#include "accounts/znUser.h"
#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "probe.h"
#include "support/hex.h"

namespace {

template <std::size_t Size>
std::string Hex(const std::array<std::uint8_t, Size>& record) {
  // HexOf takes text, so the record's bytes are viewed as characters in place; Size is passed
  // because the bytes may include zeros.
  return HexOf(std::string_view(reinterpret_cast<const char*>(record.data()), Size));
}

int Rules(const tProbeArgs& args) {
  static const std::map<std::string, iGameStyle> styles = {
      {"leningrad", gyLeningrad}, {"sochi", gySochi}, {"rostov", gyRostov}};
  int variant = 0;
  // The order of the tests matters: the count comes first, so args[0] to args[2] exist when read,
  // and ParseInt fills variant before its range is tested. An unknown style stops here, so
  // styles.at below cannot throw.
  if (args.size() != 3 || args[0] != "default" || !styles.contains(args[1]) || !ParseInt(args[2], variant) ||
      variant < 0 || variant > 3)
    return ProbeFail("usage: zenprobe rules default leningrad|sochi|rostov 0..3");
  std::cout << Hex(DefaultRulesRecord(variant, styles.at(args[1]))) << "\n";
  return 0;
}

int Settings(const tProbeArgs& args) {
  if (args.size() != 1 || args[0] != "default") return ProbeFail("usage: zenprobe settings default");
  std::cout << Hex(DefaultSettingsRecord()) << "\n";
  return 0;
}

// Turns a missing account into an exception, which Accounts catches and reports with status 1. The
// reference is good only as long as the account itself exists.
TZenUser& Named(const std::string& name) {
  TZenUser* account = FindAccountByName(name);
  if (!account) throw std::runtime_error("no account named " + name);
  return *account;
}

int Accounts(const tProbeArgs& args) {
  const std::string verb = args.empty() ? "" : args[0];
  // The number of arguments with the verb itself counted, so "rename OLD NEW" wants 3. An unknown
  // or absent verb gives 0 and leads to the usage text.
  const std::size_t wanted = verb == "list"                      ? 1
                             : verb == "new" || verb == "delete" ? 2
                             : verb == "rename"                  ? 3
                                                                 : 0;
  if (!wanted || args.size() != wanted)
    return ProbeFail("usage: zenprobe account new NAME | list | rename OLD NEW | delete NAME");
  tCipherReg& reg = CipherReg();
  int status = 0;
  try {
    // Must come before the verbs, since they look accounts up by name or walk the account list.
    LoadAccounts();
    if (verb == "new") {
      std::cout << CreateAccount(args[1], "").AccountKey() << "\n";
    } else if (verb == "list") {
      for (const auto& account : AccountList())
        std::cout << account->AccountKey() << "\t" << account->RealName << "\t" << RatingText(*account, 0)
                  << "\n";
    } else if (verb == "rename") {
      // RenameAccount gets no new name as an argument; the input box hook supplies it, answering
      // args[2] whatever the prompt. It therefore has to be set before the call.
      AccountHooks().InputBox = [&](const std::string&, const std::string&) { return args[2]; };
      RenameAccount(Named(args[1]));
    } else {
      TZenUser& account = Named(args[1]);
      DeleteAccount(account);
      // Compares addresses, not names, so just this account's entry goes. It comes after
      // DeleteAccount, which still needs the reference.
      std::erase_if(AccountList(), [&](const auto& held) { return held.get() == &account; });
    }
  } catch (const std::exception& error) {
    // Only the status is kept here; control goes on to the flush below, so a failed verb still has
    // its pending writes and problem texts handled.
    status = ProbeFail(error.what());
  }
  reg.FlushAll();
  for (const std::string& text : reg.TakeProblemTexts()) std::cerr << text << "\n";
  // A store still dirty after the flush has unsaved changes, so the result is 1 even when the verb
  // itself succeeded.
  return reg.Store().IsDirty() ? 1 : status;
}

// Succeeds only when the whole text is used up: "1.5" passes, "1.5x" does not. from_chars ignores
// the locale and takes neither leading blanks nor a plus sign.
bool ParseFloat(std::string_view text, float& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Reads KEY=VALUE pairs in any order into one deal, a later pair replacing an earlier one with the
// same key. Five keys are required; the others keep the defaults of tSeatDeal when left out.
int Stats(const tProbeArgs& args) {
  const char* usage =
      "usage: zenprobe stats contract=C seat=1..3 declarer=0..3 tricks=T values=P,M,W,T [answer=A] "
      "[played=0|1] [class=0..3] [p=X] [re=X] [rw=X]";
  tSeatDeal deal;
  bool haveContract = false, haveSeat = false, haveDeclarer = false, haveTricks = false, haveValues = false;
  for (const std::string& arg : args) {
    // Splits at the first "=", so any further one belongs to the value.
    const std::size_t equals = arg.find('=');
    if (equals == std::string::npos) return ProbeFail(usage);
    const std::string key = arg.substr(0, equals), text = arg.substr(equals + 1);
    int number = 0;
    std::vector<int> values;
    // Leaves the parsed value in number for the caller and tests it against both bounds, which are
    // themselves allowed.
    auto integer = [&](int low, int high) {
      return ParseInt(text, number) && number >= low && number <= high;
    };
    bool ok = true;
    if (key == "contract") {
      // One result sets both flags. The field below is filled even from a bad number, but the test
      // of ok at the end of the loop body returns before the deal is used.
      ok = haveContract = integer(0, 255);
      deal.Contract = static_cast<tBidCode>(number);
    } else if (key == "seat") {
      ok = haveSeat = integer(1, 3);
      deal.Seat = number;
    } else if (key == "declarer") {
      ok = haveDeclarer = integer(0, 3);
      deal.DeclarerSeat = number;
    } else if (key == "tricks") {
      ok = haveTricks = integer(0, 10);
      deal.Tricks = number;
    } else if (key == "values") {
      ok = haveValues = ParseInts(text, 4, values);
      // Copied only after exactly four integers were read, so a short or long list never reaches
      // deal.Values.
      if (ok) std::copy(values.begin(), values.end(), deal.Values.begin());
    } else if (key == "answer") {
      ok = integer(0, 255);
      deal.DeclarerAnswer = static_cast<tBidCode>(number);
    } else if (key == "played") {
      ok = integer(0, 1);
      deal.PlayBegun = number == 1;
    } else if (key == "class") {
      ok = integer(0, 3);
      deal.StatisticsClass = number;
    } else if (key == "p") {
      ok = ParseFloat(text, deal.NormalizedResult);
    } else if (key == "re") {
      ok = ParseFloat(text, deal.RatingEast);
    } else if (key == "rw") {
      ok = ParseFloat(text, deal.RatingWest);
    } else {
      ok = false;
    }
    if (!ok) return ProbeFail("bad " + arg + "\n" + usage);
  }
  if (!haveContract || !haveSeat || !haveDeclarer || !haveTricks || !haveValues) return ProbeFail(usage);
  StatRecord record;
  AccumulateDealStatistics(record, deal);
  const auto words = StatWords(record);
  // Words print as signed numbers: a word of 0xFFFFFFFF shows as -1.
  for (int i = 0; i < StatWordCount; ++i)
    if (words[i]) std::cout << i << "=" << static_cast<std::int32_t>(words[i]) << "\n";
  constexpr int ratingWord = 5;
  // Word 5 starts at byte 4 * 5 = 20. Its raw bytes are shown so that no rounding hides a
  // difference; 1.0 prints as 0000803f.
  std::cout << "rating=" << HexOf(StatRecordBytes(record).substr(4 * ratingWord, 4)) << "\n";
  return 0;
}

// The usage text given on registration is separate from the one inside the function, so a change
// of arguments has to be made in both places.
const tProbeCommand rules("rules", "default leningrad|sochi|rostov 0..3", Rules);
const tProbeCommand settings("settings", "default", Settings);
const tProbeCommand accounts("account", "new NAME | list | rename OLD NEW | delete NAME", Accounts);
const tProbeCommand stats("stats",
                          "contract=C seat=S declarer=D tricks=T values=P,M,W,T [answer=A] [played=0|1] "
                          "[class=K] [p=X] [re=X] [rw=X]",
                          Stats);

}  // namespace
