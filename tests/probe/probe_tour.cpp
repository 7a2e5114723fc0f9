// zenprobe tour FILE [key=HEX]            loads a tournament file whole, with the build's key or the
//                                          given one, and prints one "field: value" a line: name, title,
//                                          version, web, opponents (the two names, ", " between),
//                                          banners (lines), kind (generated or fixed), deals, rules
//                                          (lower-case hex), slots (kind:size of slots 0..11) and
//                                          conditions (bytes); a bad file prints the error, exit 1
// zenprobe tour progress ROUNDS [DEAL:SEAT...]
//                                          a fresh progress bitmap of ROUNDS rounds with the deals
//                                          (0-based) marked played from the seats (E, S or W), in hex
// zenprobe tourgen SEAT COUNT [seed=S]     runs the generator of a generated tournament under the
//                                          default rules and hands out COUNT deals for SEAT (E, S or W):
//                                          one line a deal, its number and its ident. The generator is
//                                          let fill all six slots before each hand-out, so that a seed
//                                          gives the same lines.
#include <charconv>
#include <chrono>
#include <iostream>

#include "accounts/mTour.h"
#include "engine/mSystem.h"
#include "platform/pDispatcher.h"
#include "probe.h"
#include "support/hex.h"

namespace {

int SeatOf(std::string_view letter) {
  for (int seat = 1; seat <= 3; ++seat)
    if (letter == SeatLetter(seat)) return seat;
  return 0;
}

bool ParseHex32(std::string_view text, std::uint32_t& value) {
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

int Progress(const tProbeArgs& args) {
  const char* usage = "usage: zenprobe tour progress ROUNDS [DEAL:SEAT...]";
  int rounds = 0;
  if (args.size() < 2 || !ParseInt(args[1], rounds) || rounds < 0) return ProbeFail(usage);
  tTourProgress progress(rounds);
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& mark = args[i];
    const std::size_t colon = mark.find(':');
    int deal = 0;
    const int seat = colon == std::string::npos ? 0 : SeatOf(std::string_view(mark).substr(colon + 1));
    if (!seat || !ParseInt(std::string_view(mark).substr(0, colon), deal) || deal < 0 || deal >= rounds)
      return ProbeFail("bad " + mark + "\n" + usage);
    progress.MarkPlayed(deal, seat);
  }
  std::cout << HexOf(std::string_view(reinterpret_cast<const char*>(progress.Bytes.data()),
                                      progress.Bytes.size()))
            << "\n";
  return 0;
}

int Tour(const tProbeArgs& args) {
  if (!args.empty() && args[0] == "progress") return Progress(args);
  const char* usage = "usage: zenprobe tour FILE [key=HEX] | progress ROUNDS [DEAL:SEAT...]";
  if (args.empty() || args.size() > 2) return ProbeFail(usage);
  TTournament tournament;
  if (args.size() == 2) {
    std::uint32_t key = 0;
    if (!args[1].starts_with("key=") || !ParseHex32(std::string_view(args[1]).substr(4), key))
      return ProbeFail(usage);
    tournament.FileKey = static_cast<std::int32_t>(key);
  }
  if (!tournament.LoadTournamentFile(args[0], true)) return ProbeFail(tournament.LoadError);
  std::string slots;
  for (const tTourPicture& picture : tournament.Pictures)
    slots += (slots.empty() ? "" : " ") + std::to_string(picture.Kind) + ":" +
             std::to_string(picture.Bytes.size());
  const RulesRecord& rules = tournament.Rules;
  std::cout << "name: " << tournament.Name << "\n"
            << "title: " << tournament.Title << "\n"
            << "version: " << tournament.Version << "\n"
            << "web: " << tournament.WebAddress << "\n"
            << "opponents: " << tournament.OpponentName[0] << ", " << tournament.OpponentName[1] << "\n"
            << "banners: " << tournament.RunText.size() << "\n"
            << "kind: " << (tournament.Generated ? "generated" : "fixed") << "\n"
            << "deals: " << tournament.DealCount() << "\n"
            << "rules: " << HexOf(std::string_view(reinterpret_cast<const char*>(rules.data()), rules.size()))
            << "\n"
            << "slots: " << slots << "\n"
            << "conditions: " << (tournament.Conditions ? tournament.Conditions->size() : 0) << "\n";
  return 0;
}

// The default rules of an account, with the style, the opponents and the jump bids of its default
// settings in the bytes where a tournament keeps them.
RulesRecord DefaultTournamentRules() {
  constexpr int settingsJumpBid = 5, settingsStyle = 8, settingsLeft = 9, settingsRight = 10;
  const SettingsRecord settings = DefaultSettingsRecord();
  RulesRecord rules = DefaultRulesRecord(0, static_cast<iGameStyle>(settings[settingsStyle]));
  rules[0] = settings[settingsStyle];
  rules[1] = settings[settingsLeft];
  rules[2] = settings[settingsRight];
  rules[3] = settings[settingsJumpBid];
  return rules;
}

// The generator's run, its posts going to the queue of this thread.
int HandOut(int seat, int count, std::optional<std::uint32_t> seed) {
  tJustTournament tournament;
  tournament.GeneratorSeed = seed;
  tTournamentImage image;
  image.Generated = true;
  image.GeneratedDealCount = count;
  image.Rules = DefaultTournamentRules();
  tournament.Assign(std::move(image), true);

  tCardDesk desk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); });
  UnpackRules(desk, DefaultRulesRecord(0, desk.GameStyle), DefaultSettingsRecord(), false);
  desk.GameStyle = static_cast<iGameStyle>(tournament.Rules[0]);
  tournament.StartGenerator(&desk);
  constexpr auto bound = std::chrono::seconds(60);
  for (int n = 0; n < count; ++n) {
    if (!tournament.Generator->WaitUntilFull(bound))
      return ProbeFail("the generator prepared no deals in time");
    ProcessPendingMessages();
    std::array<GeneratorSlot, GeneratorSlotCount> slots;
    for (int i = 0; i < GeneratorSlotCount; ++i) slots[i] = tournament.Generator->Slot(i);
    std::string ident;
    std::array<tCardSet, 3> hands{};
    if (!tournament.NextTournamentDeal(&desk, seat, ident, hands)) return ProbeFail("no deal handed out");
    // The number of the deal handed out: that of the slot whose deal it is.
    tDealNumber number = 0;
    for (const GeneratorSlot& slot : slots)
      if (slot.Seat == seat && tCustomRandomizer().DealByNumber(slot.DealNumber) == hands)
        number = slot.DealNumber;
    std::cout << number << " " << ident << "\n";
  }
  return 0;
}

int TourGen(const tProbeArgs& args) {
  const char* usage = "usage: zenprobe tourgen E|S|W COUNT [seed=S]";
  int count = 0;
  const int seat = args.size() >= 2 ? SeatOf(args[0]) : 0;
  if (args.size() < 2 || args.size() > 3 || !seat || !ParseInt(args[1], count) || count < 0)
    return ProbeFail(usage);
  std::optional<std::uint32_t> seed;
  if (args.size() == 3) {
    std::int64_t value = 0;
    if (!args[2].starts_with("seed=") || !ParseProbeNumber(args[2].substr(5), value)) return ProbeFail(usage);
    seed = static_cast<std::uint32_t>(value);
  }
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  const int status = HandOut(seat, count, seed);
  InstallDispatcher(nullptr);
  return status;
}

const tProbeCommand tour("tour", "FILE [key=HEX] | progress ROUNDS [DEAL:SEAT...]", Tour);
const tProbeCommand tourgen("tourgen", "E|S|W COUNT [seed=S]", TourGen);

}  // namespace
