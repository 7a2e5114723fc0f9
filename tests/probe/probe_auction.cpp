// zenprobe auction N COUNT [STYLE] [rules=default] [series=K] seats=A,B,C: the game of zenprobe play
// with the roster's players A, B, C (roster indices) at E, S, W, with play's rules and series. One line per
// deal: its number, the bids in the order made,
// "|", the discard (two cards, the lower first, or "-") and the contract, "|", the answers of the
// first and the second whister ("-" where none was given). Last line: the time in milliseconds.
// An answer the referee refuses is told on standard error.
#include <iostream>
#include <sstream>

#include "engine/mRecord.h"
#include "probe.h"
#include "probe_game.h"

namespace {

std::string AuctionLine(tCardDesk& desk) {
  auto& recorder = dynamic_cast<mRecord::tRecorder&>(*desk.Recorder);
  std::ostringstream line;
  line << desk.GetDealNumber();
  for (int i = 1; i < recorder.Count; ++i)
    if (const tRecordEntry entry = recorder.GetEntry(i); entry.Stage == dsAuction)
      line << " " << entry.Code();
  line << " |";
  if (const tCardSet discard = recorder.LoggedDiscard())
    line << " " << CardName(LowestCard(discard)) << " " << CardName(HighestCard(discard));
  else
    line << " -";
  line << " " << int(desk.Contract()) << " |";
  const tPlayer& declarer = desk.Declarer();
  for (const tPlayer* whister : {&declarer.NextPlayer(), &declarer.PrevPlayer()}) {
    const tWhistAnswer answer = declarer.Number ? recorder.WhistAnswerOf(whister->Number) : 0;
    line << " " << (answer ? std::to_string(answer) : "-");
  }
  return line.str();
}

int Auction(const tProbeArgs& args) {
  constexpr const char* usage = "usage: zenprobe auction N COUNT [STYLE] seats=A,B,C";
  tProbeGame game;
  std::string error;
  tProbeArgs rest;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (const tGameOption option = i < 2 ? tGameOption::None : ReadProbeGameOption(args[i], game, error);
        option == tGameOption::Bad)
      return ProbeFail(error);
    else if (option == tGameOption::None)
      rest.push_back(args[i]);
  if (rest.size() < 3 || rest.size() > 4 || !rest.back().starts_with("seats=")) return ProbeFail(usage);
  if (!ReadProbeDeals(rest[0], rest[1], game, error)) return ProbeFail(error);
  if (rest.size() == 4) game.Style = rest[2];
  if (!ReadProbeSeats(rest.back(), game, error)) return ProbeFail(error);
  game.DealLine = AuctionLine;
  game.Refused = [](tCardDesk& desk, const std::string& text) {
    std::cerr << "refused in deal " << desk.GetDealNumber() << ": " << text << "\n";
  };
  return PrintProbeGame(game);
}

const tProbeCommand command("auction", "N COUNT [STYLE] [rules=default] [series=K] seats=A,B,C", Auction);

}  // namespace
