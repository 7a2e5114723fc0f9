#pragma once
// The game that `zenprobe play` plays, for the commands that watch one: deals N, N + 5, N + 10, …
// played out by the default players in demonstration mode.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/mDesk.h"

struct tProbeGame {
  std::int64_t First = 0;
  int Count = 0;
  // leningrad, sochi, rostov or gusarik (the two-player form, Sochi rules).
  std::string Style = "sochi";
  std::function<void(tCardDesk&)> Prepare;    // once the game is new, before its first deal
  std::function<void(tCardDesk&)> DealEnded;  // at the end of every deal, on the main thread
  // The line of a deal that has ended, without its line end; empty for the line below.
  std::function<std::string(tCardDesk&)> DealLine;
  // An answer the referee refused, with its text.
  std::function<void(tCardDesk&, const std::string&)> Refused;
};

// Takes N and COUNT of the command line: every one of the COUNT numbers must be a deal number.
// False, with the text in error, when they are not.
bool ReadProbeDeals(const std::string& first, const std::string& count, tProbeGame& game, std::string& error);

// Plays the game to its end. Each deal adds a line to lines: its number, contract, declarer, then the
// tricks of N E S W ("-" where a seat does not play), unless the game gives its own DealLine. False, with the
// text in error, when the game could not be played.
bool PlayProbeGame(const tProbeGame& game, std::string& lines, std::string& error);

// Plays the game and prints its lines, then the time it took in milliseconds; the exit status.
int PrintProbeGame(const tProbeGame& game);
