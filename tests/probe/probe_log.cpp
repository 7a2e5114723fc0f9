// zenprobe log FILE N COUNT [STYLE] [seats=A,B,C] [date=DD.MM.YYYY] [rules=default] [series=K]:
// plays deals N, N+5, ... as zenprobe play does (with its rules and series) and appends each settled
// deal to the RTF log FILE, created when missing; each game starts with its conventions. seats
// of three roster indices seats those players at E, S and W, as play does, and the log names them;
// seats of other texts names the default players at W, E and S. date fixes the date the log shows
// (at midnight). Every question of the log is answered "no": an existing log is appended to, never
// started anew, and no other file is chosen, so a file changed by someone else prints the message,
// exits 1 and stays as it was.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <iostream>
#include <optional>

#include "accounts/znLog.h"
#include "engine/mSystem.h"
#include "platform/pClock.h"
#include "probe.h"
#include "probe_game.h"

namespace {

class tNoDialogs : public tLogDialogs {
 public:
  std::string ChooseLogFile(bool, const std::string&) override { return {}; }
  int AskExistingLog() override { return 0; }  // append: the file's content stays
};

// The date fixed; the ticks run on, so that the desk draws its seeds as ever.
class tDateClock : public tClock {
 public:
  tDateClock(const tClock& ticks, tDateTime date) : Ticks(ticks), Date(date) {}
  std::uint32_t TickCount() const override { return Ticks.TickCount(); }
  tDateTime Now() const override { return Date; }

 private:
  const tClock& Ticks;
  tDateTime Date;
};

std::optional<tDateTime> ParseDate(std::string_view text) {
  int day = 0, month = 0, year = 0;
  auto field = [&](std::size_t at, std::size_t length, int& value) {
    const char* end = text.data() + at + length;
    return std::from_chars(text.data() + at, end, value).ptr == end;
  };
  if (text.size() != 10 || text[2] != '.' || text[5] != '.' || !field(0, 2, day) || !field(3, 2, month) ||
      !field(6, 4, year))
    return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month(unsigned(month)),
                                         std::chrono::day(unsigned(day))};
  if (!date.ok()) return std::nullopt;
  return EncodeDateTime(year, month, day);
}

// A message box's text on standard error, its line breaks as LF.
void PrintMessage(const std::string& text) {
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text.compare(i, 2, "\r\n") != 0) lines += text[i];
  std::cerr << lines << "\n";
}

int Log(const tProbeArgs& args) {
  constexpr const char* usage = "usage: zenprobe log FILE N COUNT [STYLE] [seats=A,B,C] [date=DD.MM.YYYY]";
  if (args.size() < 3) return ProbeFail(usage);
  tProbeGame game;
  if (std::string error; !ReadProbeDeals(args[1], args[2], game, error)) return ProbeFail(error);
  std::vector<std::string> seats;
  std::optional<tDateTime> date;
  std::string error;
  for (std::size_t i = 3; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.starts_with("seats=")) {
      seats.clear();
      for (std::string_view rest = std::string_view(arg).substr(6);;) {
        const std::size_t comma = rest.find(',');
        seats.emplace_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
      }
      if (seats.size() != 3) return ProbeFail("bad seats: " + arg);
      // Numbers are the players' kinds; the players bring their own names.
      const auto isNumber = [](const std::string& seat) {
        return !seat.empty() && std::ranges::all_of(seat, [](char c) { return c >= '0' && c <= '9'; });
      };
      if (std::ranges::all_of(seats, isNumber)) {
        if (std::string error; !ReadProbeSeats(arg, game, error)) return ProbeFail(error);
        seats.clear();
      }
    } else if (const tGameOption option = ReadProbeGameOption(arg, game, error);
               option != tGameOption::None) {
      if (option == tGameOption::Bad) return ProbeFail(error);
    } else if (arg.starts_with("date=")) {
      date = ParseDate(std::string_view(arg).substr(5));
      if (!date) return ProbeFail("bad date: " + arg);
    } else if (i == 3 && arg.find('=') == std::string::npos) {
      game.Style = arg;
    } else {
      return ProbeFail(usage);
    }
  }

  // The file named here is the person's choice, wherever it lies.
  tPlainLogAccount account;
  account.File = std::filesystem::absolute(args[0]).string();
  account.Folder = std::filesystem::path(account.File).parent_path();
  tNoDialogs dialogs;
  tPlainConventionTexts conventions;
  tGameLog log(account, dialogs, conventions);
  tLogState state;
  game.Prepare = [&seats, &state](tCardDesk& desk) {
    state.ConvSaved = false;  // a new game's conventions head its deals
    if (seats.empty()) return;
    desk.WestPlayer().Ident = seats[0];
    desk.EastPlayer().Ident = seats[1];
    desk.SouthPlayer().Ident = seats[2];
  };
  game.DealEnded = [&](tCardDesk& desk) {
    if (state.GameHistory != ghNone) log.WriteDealLog(desk, false, state);
  };

  UiHooks().MessageBox = [](const std::string& text, int) {
    PrintMessage(text);
    return idNo;
  };
  UiHooks().ExceptionBox = PrintMessage;
  std::optional<tDateClock> clock;
  if (date) InstallClock(&clock.emplace(Clock(), *date));
  tProbePlayed played;
  const bool done = PlayProbeGame(game, played, error);
  InstallClock(nullptr);
  UiHooks().MessageBox = nullptr;
  UiHooks().ExceptionBox = nullptr;
  if (!done) return ProbeFail(error);
  std::cout << played.Lines;
  return state.GameHistory == ghNone ? 1 : 0;
}

const tProbeCommand command("log",
                            "FILE N COUNT [STYLE] [seats=A,B,C] [date=DD.MM.YYYY] [rules=default] [series=K]",
                            Log);

}  // namespace
