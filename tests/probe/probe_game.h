#pragma once
// The game that `zenprobe play` plays, for the commands that watch one: deals N, N + 5, N + 10, …
// played out in demonstration mode, by the default players or by players of the roster, as one game
// or as a new game every so many deals.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/mDesk.h"

struct tProbeGame {
  std::int64_t First = 0;
  int Count = 0;
  // leningrad, sochi, rostov or gusarik (the two-player form, Sochi rules).
  std::string Style = "sochi";
  // The roster entries seated at E, S and W; the default player everywhere when empty.
  std::optional<std::array<int, 3>> Seats;
  // The family's default conventions instead of those a new desk has.
  bool DefaultRules = false;
  // A new game every Series deals (so that an all-pass raises the next prices only within it); 0:
  // all the deals one game.
  int Series = 0;
  bool Moves = false;         // each deal line is followed by the discard and the cards in the order played
  bool CountRefused = false;  // a line "refused: K" before the time
  // Each deal line is followed by one line per decision of a seated roster player: what it weighed.
  bool Why = false;
  std::function<void(tCardDesk&)> Prepare;    // once the game is new, before its first deal
  std::function<void(tCardDesk&)> DealEnded;  // at the end of every deal, on the main thread
  // The line of a deal that has ended, without its line end; empty for the line below.
  std::function<std::string(tCardDesk&)> DealLine;
  // An answer the referee refused, with its text.
  std::function<void(tCardDesk&, const std::string&)> Refused;
};

struct tProbePlayed {
  std::string Lines;
  int Refused = 0;  // answers the referee refused
};

// Takes N and COUNT of the command line: every one of the COUNT numbers must be a deal number.
// False, with the text in error, when they are not.
bool ReadProbeDeals(const std::string& first, const std::string& count, tProbeGame& game, std::string& error);
// Takes the argument "seats=A,B,C": three roster entries. False, with the text in error, when it is not
// that.
bool ReadProbeSeats(const std::string& arg, tProbeGame& game, std::string& error);

// Takes an option every command of the game knows: "rules=default" or "series=N" (N at least 1).
// None when arg is neither; Bad, with the text in error, when it is one of them but not well formed.
enum class tGameOption { None, Taken, Bad };
tGameOption ReadProbeGameOption(const std::string& arg, tProbeGame& game, std::string& error);

// Plays the game to its end. Each deal adds a line: its number, contract, declarer, then the tricks
// of N E S W ("-" where a seat does not play); with seated roster players, " |" and each seat's
// result of that deal in whists, E S W; with Moves, the lines "  discard: X Y" (or "-") and
// "  cards: …"; unless the game gives its own DealLine; with Why, the lines of DecisionLine. In series each
// game has a desk of its own, so Prepare and DealEnded see each game's desk. False, with the text in error,
// when the game could not be played.
bool PlayProbeGame(const tProbeGame& game, tProbePlayed& played, std::string& error);

// Plays the game and prints its lines, the line "refused: K" when asked, then the time it took in
// milliseconds; the exit status.
int PrintProbeGame(const tProbeGame& game);
