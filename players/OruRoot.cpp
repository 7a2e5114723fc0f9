/*
 * Supplies what the player's parts stand on: seat arithmetic, lookups in the byte of one suit, a
 * reported way to read another player's hand, settings by level, and the choice of a suit to lead.
 * The lookups feed that choice: ChooseLeadSuit describes the head of each suit, turns it into a
 * penalty according to the defender's seat, may lower it for the suit PartnerSuit reads from the
 * bids, and keeps the best score. Empty results travel as NoBit, NoCard and NoSuit, which callers
 * have to expect.
 */
#include "players/OruRoot.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <climits>

// Seats

tSeatFromDeclarer SeatFromDeclarerOf(const tPlayer& player) {
  assert(player.Number >= 1);
  return static_cast<tSeatFromDeclarer>(player.SeatFromDeclarer());
}

tRelativeSeat RelativeSeatOf(const tPlayer& self, const tPlayer& other) {
  assert(self.Number >= 1 && other.Number >= 1);
  // Adding 3 keeps the remainder from going negative: from player 3 to player 1 it gives 1.
  return static_cast<tRelativeSeat>((other.Number - self.Number + 3) % 3);
}

// Bit tables

namespace {

// For the holdings 1..255, stored at index holding - 1; the empty holding has no entry.
constexpr std::array<std::uint8_t, 255> BuildBitTable(bool highest) {
  std::array<std::uint8_t, 255> table{};
  // The counter is wider than a byte because it has to reach 256 to stop. Holding 40 has bits 3
  // and 5, so index 39 reads 5 in one table and 3 in the other.
  for (unsigned holding = 1; holding < 256; ++holding)
    table[holding - 1] =
        static_cast<std::uint8_t>(highest ? std::bit_width(holding) - 1 : std::countr_zero(holding));
  return table;
}
constexpr std::array<std::uint8_t, 255> HighestBitTable = BuildBitTable(true);
constexpr std::array<std::uint8_t, 255> LowestBitTable = BuildBitTable(false);

iCard CardOfBit(int suit, std::uint8_t bit) {
  return bit == NoBit ? NoCard : MakeCard(suit, bit);
}

}  // namespace

std::uint8_t HighestBit(std::uint8_t holding) {
  return holding ? HighestBitTable[holding - 1] : NoBit;
}

std::uint8_t LowestBit(std::uint8_t holding) {
  return holding ? LowestBitTable[holding - 1] : NoBit;
}

iCard LowestInSuit(tCardSet set, int suit) {
  return CardOfBit(suit, LowestBit(SuitByte(set, suit)));
}

iCard LowestAbove(tCardSet set, int suit, iCard card) {
  if (card == NoCard) return NoCard;
  // For rank 7 the mask moves past the byte and the answer is NoCard.
  const unsigned above = 0xFFu << (CardRank(card) + 1);
  return CardOfBit(suit, LowestBit(static_cast<std::uint8_t>(SuitByte(set, suit) & above)));
}

iCard HighestBelow(tCardSet set, int suit, iCard card) {
  // Passing NoCard through allows chains: ChooseLeadSuit asks for the third card without testing
  // the second.
  if (card == NoCard) return NoCard;
  const unsigned below = (1u << CardRank(card)) - 1;
  return CardOfBit(suit, HighestBit(static_cast<std::uint8_t>(SuitByte(set, suit) & below)));
}

// The door to the hidden hands

namespace {

tHiddenReadWatcher& Watcher() {
  // Built on the first call, so it can be used while other globals are still being set up,
  // whatever their order.
  static tHiddenReadWatcher watcher;
  return watcher;
}

}  // namespace

tCardSet ReadHiddenHand(const tPlayer& reader, const tPlayer& owner, tHiddenRead why) {
  // A player reading his own hand is not reported, and without a watcher nothing is; the hand
  // returned is the same either way.
  if (&owner != &reader && Watcher()) Watcher()(reader, owner, why);
  return owner.Hand();
}

void WatchHiddenReads(tHiddenReadWatcher watcher) {
  Watcher() = std::move(watcher);
}

// The root player

const tClassInfo tOruRootPlayer::ClassInfoOf{"tOruRootPlayer", &tPlayer::ClassInfoOf};

tOptionSet tOruRootPlayer::Options() const {
  switch (Level()) {
    case 2:
    case 3:
      return 1 << ooCheckLongSuits;
    case 4:
      return 1 << ooCheckLongSuits | 1 << ooRuffRefinement | 1 << ooHandOnlyLimit;
    default:
      return 0;
  }
}

// Each index has its own base and deduction: index 1 with a deduction1 of 30 gives 1970, and
// deduction0 plays no part.
double tOruRootPlayer::RatingLess(int index, float deduction0, float deduction1) {
  switch (index) {
    case 0:
      return 1000.0f - deduction0;
    case 1:
      return 2000.0f - deduction1;
    default:
      return 0.0;
  }
}

// The fragment base

tOruFragment::tOruFragment(tOruRootPlayer& player)
    : Desk(player.Desk), Player(player), Seat(player.Number), Hand(player.CardSet) {}

// For counts 0, 1, 2 and 3, reHard gives 6, 7, 7, 7, reStrong 6, 7, 8, 8 and reSpec 6, 7, 8, 6.
int tOruFragment::RaspasExitLevel() const {
  const int count = Desk.RaspasCount;
  switch (Desk.RaspasExit) {
    case reHard:
      return std::min(7, count + 6);
    case reStrong:
      return std::min(8, count + 6);
    case reSpec:
      return count % 3 + 6;
    default:
      return 6;
  }
}

namespace {

// A bid of a level 6..10 in a suit or no trump, with or without the widow: one that shows a suit.
bool ShowsDenomination(tBidCode code) {
  const int level = BidLevel(code), denomination = BidDenomination(code);
  return level >= LowestLevel && level <= HighestLevel && denomination >= 1 &&
         denomination <= NoTrumpDenomination;
}

}  // namespace

int tOruFragment::PartnerSuit() const {
  const tBidCode declared = Desk.Declarer().LastNonPassBid();
  const tBidCode partner = Player.Partner().LastNonPassBid();
  // A misère or "Без 3" shows no suit.
  if (!ShowsDenomination(declared) || !ShowsDenomination(partner)) return NoSuit;
  if (partner <= SpadeBid(RaspasExitLevel()) || BidLevel(partner) != BidLevel(declared)) return NoSuit;
  const int trump = Desk.Trump(), d = BidDenomination(declared) - 1, p = BidDenomination(partner) - 1;
  if (d == NoTrump) return NoSuit;
  int suit = NoSuit;
  if (d == p) {
    suit = p;
  } else if (d == p + 1) {
    suit = p;
    // If d is not the trump and the hand has fewer than five of it, d takes the place of p,
    // provided p is the trump or at least five long in the hand. With d 2, p 1, trump 3 and three
    // and two cards held in them, the answer is NoSuit.
    if (d != trump && SuitLength(Hand, d) < 5) suit = p == trump || SuitLength(Hand, p) >= 5 ? d : NoSuit;
  }
  return suit == trump ? NoSuit : suit;
}

namespace {

constexpr int NoPenalty = INT_MAX;  // the suit is not led

// The head of one suit of a defender's hand, as the lead choice weighs it.
struct tSuitHead {
  int Length = 0;
  int Rank = 0;            // of the highest card
  bool Touching2 = false;  // the second card lies right below the highest
  bool Touching3 = false;  // and the third right below that
  bool AceKnown = false;   // the ace of the suit is among the known cards
  bool KingKnown = false;
  bool QueenKnown = false;

  int AcePair(int a, int b) const { return AceKnown ? b : a; }
  int KingAcePair(int penalty, int a, int b) const { return KingKnown ? penalty : AcePair(a, b); }
};

// The defender right after the declarer leads only side suits headed by the queen or higher.
int PenaltyAfterDeclarer(const tSuitHead& h, bool isTrump, int needed) {
  if (isTrump) return NoPenalty;
  switch (h.Rank) {
    case Queen:
      if (h.Touching3 || h.Length == 5) return h.KingAcePair(NoPenalty, 90, 110);
      if (h.Touching2 && h.Length >= 3) return h.KingAcePair(NoPenalty, 100, 120);
      return NoPenalty;
    case King:
      if (h.Touching3) return h.AcePair(30, 60);
      if (h.Touching2) return h.AcePair(50, 80);
      return NoPenalty;
    case Ace:
      if (h.Touching3) return 10;
      if (h.Touching2) return 20;
      return needed >= 8 ? 85 : NoPenalty;
    default:
      return NoPenalty;
  }
}

// A known ace moves every penalty split by AcePair to 540 or more, behind all the others, which
// are 140 at most.
int PenaltyBeforeDeclarer(const tSuitHead& h, bool isTrump, bool shortWeakTrumps, int needed) {
  if (isTrump) {
    if (h.Rank > Jack) return NoPenalty;
    if (h.Length == 1) return h.AcePair(110, 610);
    return h.Length == 2 ? h.AcePair(140, 640) : NoPenalty;
  }
  if (h.Rank <= Jack) {
    if (h.Length == 1) return shortWeakTrumps ? h.AcePair(25, 590) : h.AcePair(90, 590);
    if (h.Length == 2) return h.AcePair(80, 580);
    return h.Length == 3 ? h.AcePair(100, 600) : h.AcePair(130, 630);
  }
  switch (h.Rank) {
    case Queen:
      if (h.Length == 1) return h.AcePair(90, 590);
      if (h.Touching3 || h.Length == 5) return h.AcePair(50, 550);
      return h.Touching2 ? h.AcePair(70, 570) : h.AcePair(120, 620);
    case King:
      if (h.Touching3) return h.AcePair(40, 540);
      return h.Touching2 ? h.AcePair(60, 560) : NoPenalty;
    default:
      if (h.Touching3) return 10;
      if (h.Touching2) return 20;
      return needed >= 8 ? 105 : NoPenalty;
  }
}

}  // namespace

int tOruFragment::ChooseLeadSuit(tCardSet hand, tCardSet known, tDefenderSeat seat) const {
  const int trump = Desk.Trump();
  const int needed = TricksNeeded(Desk.Contract());
  const int partnerSuit = PartnerSuit();
  const bool afterDeclarer = seat == tDefenderSeat::fsAfterDeclarer;
  // One trump below the ace, two headed by the queen or lower, three headed by the jack or lower.
  bool shortWeakTrumps = false;
  if (trump != NoTrump) {
    const int count = SuitLength(hand, trump);
    const int top = count ? CardRank(HighestInSuit(hand, trump)) : -1;
    shortWeakTrumps =
        (count == 1 && top < Ace) || (count == 2 && top <= Queen) || (count == 3 && top <= Jack);
  }

  int best = NoSuit, bestScore = INT_MIN;
  for (int suit = 0; suit < 4; ++suit) {
    tSuitHead h;
    h.Length = SuitLength(hand, suit);
    if (h.Length == 0) continue;
    const iCard top = HighestInSuit(hand, suit);
    const iCard second = HighestBelow(hand, suit, top), third = HighestBelow(hand, suit, second);
    h.Rank = CardRank(top);
    h.Touching2 = second != NoCard && top - second == 1;
    h.Touching3 = third != NoCard && top - third == 2;
    h.AceKnown = HoldsCard(known, suit, Ace);
    h.KingKnown = HoldsCard(known, suit, King);
    h.QueenKnown = HoldsCard(known, suit, Queen);

    const bool isTrump = suit == trump;
    int penalty = afterDeclarer ? PenaltyAfterDeclarer(h, isTrump, needed)
                                : PenaltyBeforeDeclarer(h, isTrump, shortWeakTrumps, needed);
    // The suit the partner showed is led more readily.
    if (suit == partnerSuit) {
      // The minimum can bring back a suit that was ruled out: NoPenalty against 40 gives 40. A
      // known king passes the penalty back unchanged. PartnerSuit never names the trump, so the
      // trump's penalty is not touched here.
      if (afterDeclarer && !(h.AceKnown && h.QueenKnown))
        penalty = std::min(penalty, h.KingAcePair(penalty, 40, 70));
      else if (!afterDeclarer && !(h.Rank == Ace && h.KingKnown))
        penalty = std::min(penalty, h.AcePair(30, 530));
    }
    // Has to be skipped before the score is formed, since 1000 minus INT_MAX, times 100, would
    // overflow.
    if (penalty == NoPenalty) continue;
    // A suit has at most 8 cards, so length only breaks ties: penalty 40 with 2 cards gives 96002,
    // penalty 50 with 4 gives 95004. On equal scores the lower suit number stays.
    const int score = (1000 - penalty) * 100 + h.Length;
    if (score > bestScore) {
      bestScore = score;
      best = suit;
    }
  }
  return best;
}
