/*
 * Plays numbered deals on a desk of its own and turns each ended deal into lines of text.
 * PlayProbeGame puts a queue dispatcher in place, cuts the count into series and hands each to
 * PlayGame, which builds and sets up a desk, starts it and pumps the queue until the desk stops.
 * The desk draws its cards from GetNextDeal and writes to Out when StageEntered reports a deal's
 * end. PlayGame adds that text to tProbePlayed only if the game reached its end. The Read
 * functions fill the tProbeGame beforehand, and it must outlive the desks, which hold a reference
 * to it.
 */
#include "probe_game.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>
#include <vector>

#include "engine/mReferee.h"
#include "platform/pDispatcher.h"
#include "players/OruRoot.h"
#include "probe.h"
#include "support/deal_driver.h"
#include "support/default_rules.h"
#include "support/numbered_deal.h"

namespace {

// Cards by name, lowest first.
std::string CardNames(tCardSet cards) {
  std::string text;
  // cards & (cards - 1) clears the lowest set bit, so each pass names the next higher card. Each
  // name brings its own leading space, and an empty set gives an empty string.
  for (; cards; cards &= cards - 1) text += " " + CardName(LowestCard(cards));
  return text;
}

// A desk that deals the given numbers in turn and reports each deal when it ends.
class tProbeDesk : public tCardDesk {
 public:
  // The deals first, first + 5, … of the game, count of them.
  tProbeDesk(const tProbeGame& game, std::int64_t first, int count)
      : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }),
        Game(game),
        Next(first),
        Left(count) {
    // Plain players are seated first; roster players then replace those at East, South and West
    // only.
    SeatPlainPlayers(*this);
    if (game.Seats) {
      const int places[3] = {piEast, piSouth, piWest};
      for (int i = 0; i < 3; ++i) {
        GetPlace(places[i]).SetPlayer(PlayerList().CreatePlayer((*game.Seats)[i], *this, false));
        // Only players derived from tOruRootPlayer can fill the trace; a roster player of another
        // type leaves no decision lines.
        if (auto* player = dynamic_cast<tOruRootPlayer*>(GetPlace(places[i]).Player()); player && game.Why)
          player->Trace = &Trace;
      }
    }
  }
  ~tProbeDesk() override { EndControllers(); }  // its overrides go first

  bool GetNextDeal(tCardSet& east, tCardSet& south, tCardSet& west, std::string& ident) override {
    // A count of 2 answers true twice, then false.
    if (Left-- <= 0) return false;
    DealNumbered(*this, static_cast<tDealNumber>(Next), east, south, west, ident);
    // After the last deal Next may pass MaxDealNumber. That does no harm to the 64-bit value, and
    // Left keeps it from being dealt.
    Next += DealKindCount;
    return true;
  }

  void StageEntered(tDeskStage stage) override {
    // Both the stage announced and the desk's current stage must be the end of the deal, otherwise
    // nothing is written.
    if (stage != dsEndOfDeal || Stage != dsEndOfDeal) return;
    if (Game.DealLine)
      Out << Game.DealLine(*this) << "\n";
    else
      WritePlayLines();
    // Empty unless Why is set, since only then does a player get the trace. Clearing it keeps one
    // deal's decisions out of the next deal's lines.
    for (const tDecisionNote& note : Trace.Notes) Out << DecisionLine(note) << "\n";
    Trace.Notes.clear();
    if (Game.DealEnded) Game.DealEnded(*this);
  }

  // A refusal answers a computer's move, in the controller's step; the forecast of an all-seeing
  // player comes posted, outside one.
  void ShowRefereeMessage(const std::string& text) override {
    if (!InControllerStep) return;
    ++Refused;
    if (Game.Refused) Game.Refused(*this, text);
  }

  std::ostringstream Out;
  int Refused = 0;

 private:
  void WritePlayLines() {
    tBidCode contract = Contract();
    tPlayer& declarer = Declarer();
    // The cast prints the contract as a number whatever type lies under tBidCode. A declarer whose
    // Number is 0 is shown as "-".
    Out << GetDealNumber() << " " << int(contract) << " "
        << (declarer.Number ? PlaceNames[declarer.Place->Index] : "-");
    for (int place = piNorth; place <= piWest; ++place) {
      tPlayer& player = *GetPlace(place).Player();
      // The widow holder never plays, nor does the Gusarik dummy in an all-pass.
      bool played = player.Number != 0 && !(player.Place->IsDummy && contract == bcPass);
      Out << " " << (played ? std::to_string(player.TricksCounted()) : std::string("-"));
    }
    if (Game.Seats) {
      // The deal's own settlement, whatever the sheet holds: the records of each place.
      const auto& records = dynamic_cast<mReferee::tReferee&>(*Referee).DealRecords;
      Out << " |";
      // Records count from place 1: East reads records[0], West records[2].
      for (int place : {piEast, piSouth, piWest}) Out << " " << Fixed2(records[place - 1].ResultValue);
    }
    Out << "\n";
    if (Game.Moves) {
      const tCardSet discard = DiscardedCards();
      // CardNames starts with a space but gives nothing for an empty set, hence the " -" with its
      // own space.
      Out << "  discard:" << (discard ? CardNames(discard) : " -") << "\n";
      Out << "  cards:";
      for (int index = 0; index < Recorder->PlayedCardCount(); ++index) {
        const tPackedTrick trick = GetTrick(index);
        // The cards lie in bytes 1 to 3 of the packed trick, so the shifts are 8, 16 and 24 bits.
        for (int k = 1; k <= 3; ++k)
          if (const iCard card = iCard(trick >> 8 * k); card != NoCard) Out << " " << CardName(card);
      }
      Out << "\n";
    }
  }

  const tProbeGame& Game;
  tDecisionTrace Trace;  // the seated players' decisions of the deal being played
  std::int64_t Next;
  int Left;
};

}  // namespace

bool ReadProbeDeals(const std::string& first, const std::string& count, tProbeGame& game,
                    std::string& error) {
  std::int64_t n = 0, c = 0;
  if (!ParseProbeNumber(first, n) || n < 0 || n > MaxDealNumber) {
    error = "bad deal number: " + first + " (0.." + std::to_string(MaxDealNumber) + ")";
    return false;
  }
  // The upper limit lets the count fit the int it is stored in and keeps the product below within
  // 64 bits.
  if (!ParseProbeNumber(count, c) || c < 1 || c > INT32_MAX) {
    error = "bad count: " + count;
    return false;
  }
  // Only the last number needs checking, as the numbers rise: from 10 with a count of 3 it is 10 +
  // 5 * 2 = 20.
  if (const std::int64_t last = n + DealKindCount * (c - 1); last > MaxDealNumber) {
    error =
        "the last deal number would be " + std::to_string(last) + ", beyond " + std::to_string(MaxDealNumber);
    return false;
  }
  game.First = n;
  game.Count = static_cast<int>(c);
  return true;
}

bool ReadProbeSeats(const std::string& arg, tProbeGame& game, std::string& error) {
  std::vector<int> entries;
  const int kinds = static_cast<int>(PlayerList().Entries().size());
  // The order matters: the prefix is checked before it is cut off, and the entries are looked at
  // only once three were read.
  if (!arg.starts_with("seats=") || !ParseInts(std::string_view(arg).substr(6), 3, entries) ||
      std::ranges::any_of(entries, [kinds](int entry) { return entry < 0 || entry >= kinds; })) {
    error = "bad seats: " + arg + " (roster indices 0.." + std::to_string(kinds - 1) + ")";
    return false;
  }
  game.Seats = std::array<int, 3>{entries[0], entries[1], entries[2]};
  return true;
}

tGameOption ReadProbeGameOption(const std::string& arg, tProbeGame& game, std::string& error) {
  if (arg.starts_with("rules=")) {
    // Testing the prefix first makes a wrong value Bad; as None it would pass for some other
    // argument.
    if (arg != "rules=default") {
      error = "bad rules: " + arg + " (default)";
      return tGameOption::Bad;
    }
    game.DefaultRules = true;
    return tGameOption::Taken;
  }
  if (arg.starts_with("series=")) {
    // A typed 0 is refused because 0 in the field means that all the deals form one game.
    if (!ParseInt(std::string_view(arg).substr(7), game.Series) || game.Series < 1) {
      error = "bad series: " + arg + " (deals a game, at least 1)";
      return tGameOption::Bad;
    }
    return tGameOption::Taken;
  }
  return tGameOption::None;
}

namespace {

// One game of count deals from first on; its lines and refusals are added to played.
bool PlayGame(const tProbeGame& game, std::int64_t first, int count, tProbePlayed& played, std::string& error,
              tQueueDispatcher& queue) {
  tProbeDesk desk(game, first, count);
  if (game.Style == "leningrad")
    desk.GameStyle = gyLeningrad;
  else if (game.Style == "sochi")
    desk.GameStyle = gySochi;
  else if (game.Style == "rostov")
    desk.GameStyle = gyRostov;
  else if (game.Style == "gusarik")
    desk.SetGusarik(true);
  else {
    error = "unknown style: " + game.Style;
    return false;
  }
  desk.NewGame();
  desk.PlayMode = pmDemonstration;
  desk.GameKind = gkDealCount;
  desk.GameLimit = count;
  if (game.DefaultRules) SetDefaultRules(desk);
  // Runs after the style, limit and rules are set, so the hook sees them and can change them.
  if (game.Prepare) game.Prepare(desk);
  desk.Continue();
  while (!desk.IsStopped()) queue.PumpFor(10);
  // Delivers what is still queued once the desk has stopped.
  queue.Pump();
  if (desk.Stage != dsEndOfGame) {
    error = "the game stopped before its end";
    return false;
  }
  played.Lines += desk.Out.str();
  played.Refused += desk.Refused;
  return true;
}

}  // namespace

bool PlayProbeGame(const tProbeGame& game, tProbePlayed& played, std::string& error) {
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  const int series = game.Series ? game.Series : game.Count;
  bool done = true;
  // With Count 7 and Series 3 the games start at dealt 0, 3 and 6 and have 3, 3 and 1 deals. The
  // first failure ends the loop.
  for (int dealt = 0; done && dealt < game.Count; dealt += series)
    done = PlayGame(game, game.First + std::int64_t(DealKindCount) * dealt,
                    std::min(series, game.Count - dealt), played, error, queue);
  // Reached after a failed game too, so the global dispatcher does not point at the local queue
  // after return.
  InstallDispatcher(nullptr);
  return done;
}

int PrintProbeGame(const tProbeGame& game) {
  tProbePlayed played;
  std::string error;
  const auto started = std::chrono::steady_clock::now();
  // On failure the lines of series already finished are not printed.
  if (!PlayProbeGame(game, played, error)) return ProbeFail(error);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  std::cout << played.Lines;
  if (game.CountRefused) std::cout << "refused: " << played.Refused << "\n";
  std::cout << ms.count() << "\n";
  return 0;
}
