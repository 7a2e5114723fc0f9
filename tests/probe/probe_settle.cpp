// zenprobe settle KEY=VALUE...: settles one finished deal and prints, for seats 1, 2, 3, the pool,
// mountain, whists on the next and on the previous seat, widow bonus, result and result value, then
// the deal's signature.
#include <charconv>
#include <iostream>
#include <map>
#include <string_view>

#include "engine/mReferee.h"
#include "engine/mSystem.h"
#include "platform/pCodePage.h"
#include "platform/pDispatcher.h"
#include "probe.h"
#include "support/finished_deal.h"

namespace {

// A published setting of the desk by its value name ("pnWhist3", "True") or in decimal.
bool SettingValue(const tCardDesk& desk, std::string_view name, std::string_view text, std::int64_t& value) {
  // The key on the command line is the property's own name. Only integer and enumeration
  // properties that have a setter are accepted.
  const tPropInfo* prop = desk.ClassInfo().FindProp(name);
  if (!prop || (prop->Kind != tkInteger && prop->Kind != tkEnumeration) || !prop->SetOrd) return false;
  // Names are tried before numbers and without regard to case; the position in EnumNames becomes
  // the value.
  for (std::size_t i = 0; i < prop->EnumNames.size(); ++i)
    if (FoldCase(prop->EnumNames[i]) == FoldCase(text)) {
      value = static_cast<std::int64_t>(i);
      return true;
    }
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number, so "3x" is refused.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  // An enumeration may be given by number too, but within its names: with three names, 0 to 2
  // pass. A plain integer has no names and no limit here. A refused number may already have been
  // stored in value.
  return prop->EnumNames.empty() || (value >= 0 && value < std::int64_t(prop->EnumNames.size()));
}

// Style and settings act on the desk as they are read, in the order given; the deal's own fields
// are collected first and laid only after the loop.
int Settle(const tProbeArgs& args) {
  const char* usage =
      "usage: zenprobe settle style=S contract=C answers=A2,A3 tricks=T1,T2,T3 [widow=C1,C2] "
      "[raspas=N] [seed=N] [SETTING=VALUE...]";
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  // Declared after the queue and before the desk, so on every return the desk goes first, then the
  // dispatcher is uninstalled, then the queue goes.
  struct tUninstall {
    ~tUninstall() { InstallDispatcher(nullptr); }
  } uninstall;
  tCardDesk desk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); });
  desk.NewGame();
  tFinishedDeal deal;
  std::uint32_t seed = 0;
  // Zero is a valid contract, answer and number of tricks, so flags record what was given. The
  // other arguments may be left out.
  bool haveContract = false, haveAnswers = false, haveTricks = false;
  for (const std::string& arg : args) {
    const std::size_t equals = arg.find('=');
    if (equals == std::string::npos) return ProbeFail(usage);
    const std::string key = arg.substr(0, equals), text = arg.substr(equals + 1);
    std::vector<int> values;
    int number = 0;
    if (key == "style") {
      // "gusarik": the two-player form under Sochi rules; player 1 there is the dummy, so the
      // declarer (or the first to play an all-pass) is player 2.
      static const std::map<std::string, iGameStyle> styles = {
          {"leningrad", gyLeningrad}, {"sochi", gySochi}, {"rostov", gyRostov}, {"gusarik", gySochi}};
      auto it = styles.find(text);
      if (it == styles.end()) return ProbeFail("unknown style: " + text);
      desk.GameStyle = it->second;
      desk.SetGusarik(text == "gusarik");
      // Set for each style, so a later style argument also puts the declarer back to 1.
      deal.Declarer = text == "gusarik" ? 2 : 1;
    } else if (key == "contract") {
      // The range is checked on the int, before the cast to tBidCode could change the number.
      if (!ParseInt(text, number) || number < 0 || number > 255) return ProbeFail("bad contract: " + text);
      deal.Contract = static_cast<tBidCode>(number);
      haveContract = true;
    } else if (key == "answers") {
      if (!ParseInts(text, 2, values)) return ProbeFail("bad answers: " + text);
      for (int i = 0; i < 2; ++i) {
        if (values[i] < 0 || values[i] > 255) return ProbeFail("bad answers: " + text);
        deal.Answers[i] = static_cast<tWhistAnswer>(values[i]);
      }
      haveAnswers = true;
    } else if (key == "tricks") {
      if (!ParseInts(text, 3, values)) return ProbeFail("bad tricks: " + text);
      for (int i = 0; i < 3; ++i) {
        // Only the first number may be negative: -3,5,5 passes, while 5,-1,6 is refused.
        if (values[i] < (i == 0 ? -3 : 0) || values[i] > 10) return ProbeFail("bad tricks: " + text);
        deal.Tricks[i] = values[i];
      }
      haveTricks = true;
    } else if (key == "widow") {
      // Cuts at the first comma or space. Without either, the second card is NoCard and the widow
      // is refused below.
      const std::size_t cut = text.find_first_of(", ");
      const iCard first = CardByName(text.substr(0, cut));
      const iCard second = cut == std::string::npos ? NoCard : CardByName(text.substr(cut + 1));
      // Two equal cards would merge into one bit and leave a widow of one card.
      if (first == NoCard || second == NoCard || first == second) return ProbeFail("bad widow: " + text);
      deal.Widow = CardBit(first) | CardBit(second);
    } else if (key == "raspas") {
      if (!ParseInt(text, number) || number < 0 || number > 100) return ProbeFail("bad raspas: " + text);
      deal.RaspasCount = number;
    } else if (key == "seed") {
      // The seed is unsigned, so from_chars refuses a minus sign as well as numbers beyond 32
      // bits.
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return ProbeFail("bad seed: " + text);
    } else {
      // Any key not matched above is taken as a setting, so a misspelt key is reported here as
      // unknown.
      std::int64_t value = 0;
      if (!SettingValue(desk, key, text, value) || !desk.SetSetting(key, value))
        return ProbeFail("unknown setting or value: " + arg);
    }
  }
  if (!haveContract || !haveAnswers || !haveTricks) return ProbeFail(usage);

  // DealRecords and Message, read below, are reached through the concrete referee type.
  auto* referee = dynamic_cast<mReferee::tReferee*>(desk.Referee.get());
  if (!referee) return ProbeFail("the desk has no standard referee");
  try {
    LayFinishedDeal(desk, deal);
    // Set after the deal is laid, so that settling starts from this seed whatever the laying did
    // to the randomizer.
    desk.PlayRandomizer.Seed = seed;
    referee->Settle();
  } catch (const tMessageError& error) {
    return ProbeFail(error.what());
  }
  for (int seat = 1; seat <= 3; ++seat) {
    // Lines follow the deal's seats, while records are kept by place: the seat leads to its
    // player, the player to a place, and place 1 is record 0.
    const ScoreRecord& r = referee->DealRecords[desk.Player(SeatPlayer(deal, seat)).Place->Index - 1];
    std::cout << r.Pool << " " << r.Mountain << " " << r.WhistsOnNext << " " << r.WhistsOnPrev << " "
              << r.WidowBonus << " " << r.Result << " " << Fixed2(r.ResultValue) << "\n";
  }
  std::cout << referee->Message << "\n";
  return 0;
}

const tProbeCommand command("settle", "style=S contract=C answers=A2,A3 tricks=T1,T2,T3 [KEY=VALUE...]",
                            Settle);

}  // namespace
