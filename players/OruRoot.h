#pragma once
// The root of the computer players: the player class that adds the option set, the base of the
// short-lived decision objects (fragments) with the routines they share, the suit-holding bit
// tables, the four ways of counting seats, and the one door to cards a player may not see.
#include <cstdint>
#include <functional>

#include "engine/mDesk.h"
#include "players/OruTrace.h"

// Seats. Besides the player number (tPlayerNumber), three counts of seats; each is its own type,
// so that one is never taken for another.

// 0 the declarer, 1 the player after him, 2 the one after that; in all-pass player 1 stands in the
// declarer's seat. The open-hand searches count their seats so.
enum class tSeatFromDeclarer : std::uint8_t { sdDeclarer, sdNext, sdAfterNext };
// The play decisions' seat: 0 the declarer, 1 the defender seated before the declarer, 2 the
// defender right after the declarer.
enum class tDefenderSeat : std::uint8_t { fsDeclarer, fsBeforeDeclarer, fsAfterDeclarer };
// Counted from one player: 0 itself, 1 its next player, 2 its previous player.
enum class tRelativeSeat : std::uint8_t { rlSelf, rlNext, rlPrevious };

tSeatFromDeclarer SeatFromDeclarerOf(const tPlayer& player);
// The defender before the declarer is the declarer's previous player: seat 2 from the declarer.
constexpr tDefenderSeat DefenderSeatOf(tSeatFromDeclarer seat) {
  return static_cast<tDefenderSeat>((3 - static_cast<int>(seat)) % 3);
}
tRelativeSeat RelativeSeatOf(const tPlayer& self, const tPlayer& other);
// The seat argument of the open-hand searches.
constexpr int LookSeat(tSeatFromDeclarer seat) {
  return static_cast<int>(seat);
}

// Suit holdings: bit r = rank r. The highest and the lowest rank 0..7 held; NoBit for an empty
// holding.
constexpr std::uint8_t NoBit = 255;
std::uint8_t HighestBit(std::uint8_t holding);
std::uint8_t LowestBit(std::uint8_t holding);

constexpr int NoSuit = 255;

// Ranks as the decisions name them.
constexpr int Seven = 0, Eight = 1, Nine = 2, Ten = 3, Jack = 4, Queen = 5, King = 6, Ace = 7;
// The cards of one rank in every suit.
constexpr tCardSet RankMask(int rank) {
  return 0x01010101u << rank;
}

// The holding of one suit of a set: bit r = rank r.
constexpr std::uint8_t SuitByte(tCardSet set, int suit) {
  return static_cast<std::uint8_t>(set >> (8 * suit));
}

// Cards of one suit of a set; NoCard where the suit has no such card. The count of a suit and its
// highest card are the card model's SuitLength and HighestInSuit.
iCard LowestInSuit(tCardSet set, int suit);
// Above or below the rank of card; NoCard as card gives NoCard.
iCard LowestAbove(tCardSet set, int suit, iCard card);
iCard HighestBelow(tCardSet set, int suit, iCard card);

// The one door to the cards that the other players still hold. Everything a computer player reads
// of another hand beyond what it may see (VisibleCardsOf) passes here: the checks of a claim, the
// all-seeing player. Reading its own hand is no such read and is not reported.
enum tHiddenRead : std::uint8_t { hrClaimOffer, hrClaimAnswer, hrAllSeeing };
tCardSet ReadHiddenHand(const tPlayer& reader, const tPlayer& owner, tHiddenRead why);
// Sees every read of another player's hand; empty for none. Set it only while no controller runs.
using tHiddenReadWatcher = std::function<void(const tPlayer& reader, const tPlayer& owner, tHiddenRead why)>;
void WatchHiddenReads(tHiddenReadWatcher watcher);

// Bit k: member k (0..3) of a player's option set, which switches parts of its auction decision.
using tOptionSet = std::uint8_t;

class tOruRootPlayer : public tPlayer {
 public:
  using tPlayer::tPlayer;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  // Where the decisions note what they weighed; none by default.
  tDecisionTrace* Trace = nullptr;
  template <typename tAnswer>
  tAnswer Decided(tDecisionKind kind, tAnswer answer) {
    if (Trace) Trace->Decide(kind, *this, answer);
    return answer;
  }

  // The members of the option set, each a refinement of the bidding and the contract stage.
  enum tOption : int {
    ooHandOnlyValues = 0,  // the hand's values without the widow before deciding
    ooCheckLongSuits = 1,  // the chosen trump contract tested open-handed on a model layout
    ooRuffRefinement = 2,  // a candidate trump suit's tricks refined by its ruffs
    ooHandOnlyLimit = 3,   // the limit judged again on the hand without the widow
  };
  // By Level: 2 or 3 {ooCheckLongSuits}; 4 {ooCheckLongSuits, ooRuffRefinement, ooHandOnlyLimit}; any
  // other {}.
  virtual tOptionSet Options() const;
  bool HasOption(tOption member) const { return (Options() >> member & 1) != 0; }

 protected:
  // The rating of a statistics class (0 or 1): the base {1000, 2000} less the class's deduction;
  // the base player's 0 for any other index.
  static double RatingLess(int index, float deduction0, float deduction1);
};

// The base of every decision object: what one question of the player reads.
class tOruFragment {
 public:
  explicit tOruFragment(tOruRootPlayer& player);
  virtual ~tOruFragment() = default;
  tOruFragment(const tOruFragment&) = delete;
  tOruFragment& operator=(const tOruFragment&) = delete;

  tCardDesk& Desk;
  tOruRootPlayer& Player;
  tPlayerNumber Seat;
  tCardSet Hand;  // the player's cards when the fragment is made; the bid questions set it anew

  // The desk's, read at each use: a referee replaced between games is never held stale.
  tReferee& Referee() const { return *Desk.Referee; }

  // Every random choice of the computer players draws from the desk's play randomizer, which the
  // player seeds with its own cards, so that a decision is reproducible.
  std::uint32_t RandomBelow(std::uint32_t n) { return Desk.PlayRandomizer.Random(n); }
  double RandomReal() { return Desk.PlayRandomizer.RandomFloat(); }

  // The auction level 6..8 from which a bid leaves the all-pass series.
  int RaspasExitLevel() const;
  // The suit the other defender showed in the auction; NoSuit when none.
  int PartnerSuit() const;
  // The suit a defender in seat 1 or 2 should lead, knowing the cards known besides its own;
  // NoSuit when none.
  int ChooseLeadSuit(tCardSet hand, tCardSet known, tDefenderSeat seat) const;
};
