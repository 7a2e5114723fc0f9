/*
 * Keeps the log of one deal and rebuilds the desk from it, for taking back, replaying, describing,
 * saving and loading. LogMove writes entries at Position; those between Position and Count are
 * moves gone back over, which stay until a different move is made. The queries read the log
 * backwards from Position, so GoTo sets Position first, deals the recorded hands again and replays
 * a single entry, whose handler derives the earlier course of the deal from those queries. Saving
 * goes through an image of the log and the desk's counters; loading checks such an image in full
 * before it touches the desk.
 */
#include "engine/mRecord.h"

#include <cmath>
#include <exception>
#include <initializer_list>

#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "platform/pStream.h"

namespace {

// Levels 6..10 with the widow, misère, and the contracts without the widow.
constexpr bool IsRealBid(int code) {
  return (code >= 17 && code <= 21) || (code >= 33 && code <= 37) || (code >= 49 && code <= 53) ||
         (code >= 64 && code <= 69) || (code >= 72 && code <= 77) || (code >= 81 && code <= 85) ||
         (code >= 89 && code <= 93);
}
constexpr bool IsContractCode(int code) {
  return IsRealBid(code) || code == bcWithout3;
}
constexpr bool IsBidCode(int code) {
  return code == bcPass || IsContractCode(code);
}
constexpr bool IsWhistCode(int code) {
  return (code >= waHalf && code <= waBlind) || code == waPass;
}

constexpr std::uint8_t Byte(int value) {
  return static_cast<std::uint8_t>(value & 0xFF);
}

// Bytes of 32 and above are passed over, so the slots of a trick or discard that hold no card can
// be handed in as they are.
tCardSet CardsOf(std::initializer_list<std::uint8_t> bytes) {
  tCardSet cards = 0;
  for (std::uint8_t b : bytes)
    if (b < 32) cards |= CardBit(b);
  return cards;
}

// Holds the desk's update open, and its replay mark set, for the time of a replay.
class tReplayScope {
 public:
  // The mark makes LogMove return at once, so the referee steps run during a replay add nothing to
  // the log. The former value is kept because a replay may start while another one is open.
  explicit tReplayScope(tCardDesk& desk) : Desk(desk), WasReplaying(desk.Replaying) {
    Desk.BeginUpdate();
    Desk.Replaying = true;
  }
  ~tReplayScope() {
    // The mark goes back before the update closes, so whatever EndUpdate sets off already sees the
    // former state.
    Desk.Replaying = WasReplaying;
    Desk.EndUpdate();
  }
  tReplayScope(const tReplayScope&) = delete;
  tReplayScope& operator=(const tReplayScope&) = delete;

 private:
  tCardDesk& Desk;
  bool WasReplaying;
};

// Leaves the replay mark alone, unlike tReplayScope: ApplyImage has to log a trick that it
// completes while the update is open.
class tUpdateScope {
 public:
  explicit tUpdateScope(tCardDesk& desk) : Desk(desk) { Desk.BeginUpdate(); }
  ~tUpdateScope() { Desk.EndUpdate(); }
  tUpdateScope(const tUpdateScope&) = delete;
  tUpdateScope& operator=(const tUpdateScope&) = delete;

 private:
  tCardDesk& Desk;
};

// Player 1..3 of a deal whose first hand sits at the given place: places 1, 2, 3 in turn.
int PlaceOfPlayer(int firstHand, int player) {
  // With the first hand at place 3, player 1 gives 1 + 2 % 3 = 3, player 2 gives 1 + 3 % 3 = 1 and
  // player 3 gives 1 + 4 % 3 = 2.
  return 1 + (firstHand - 1 + player - 1) % 3;
}

[[noreturn]] void RaiseDamaged() {
  RaiseMessage({"Повреждена структура данных"});
}

// Whatever stopped a read, told in the interface's language: the stream's own faults carry their
// source text, the program's messages come translated already.
[[noreturn]] void RaiseReadError(const std::exception& fault) {
  const bool ofTheStream = dynamic_cast<const tStreamError*>(&fault) != nullptr;
  RaiseMessage(
      {"Ошибка чтения файла: %", ofTheStream ? TranslateText(fault.what()) : std::string(fault.what())});
}

// Every entry must be a move that the recorder could have logged, in the order of a deal, so that
// a replay of the record meets nothing the desk cannot lay out.
void CheckEntries(const mRecord::tDealRecordImage& image) {
  const auto& entries = image.Entries;
  // Entry 0 is there even when Count is 0, because the reader takes Count + 1 entries.
  const tRecordEntry& header = entries[0];
  if (header.Stage != dsDeal || header.Bytes[0] < piEast || header.Bytes[0] > piWest) RaiseDamaged();
  const int firstHand = header.Bytes[0];
  // ReadDealRecord has already made sure of 30 different cards in the hands, so the complement is
  // the two widow cards.
  const tCardSet widow = ~(image.Hands[0] | image.Hands[1] | image.Hands[2]);
  // An empty log gives -1 here. Entries after the position are checked like the others, but their
  // cards do not count as gone, since those moves have been taken back and such a card may lie on
  // the table again.
  const int last = std::min(image.Position, image.Count - 1);
  tCardSet discard = 0, played = 0;
  tCardSet gone = 0;  // discarded or played up to the position: not on the table any more
  tPlayerNumber highBidder = 0;
  int tricks = 0;
  tDeskStage previous = dsAuction;
  auto isPlayer = [](int b) { return b >= 1 && b <= 3; };
  for (int i = 1; i < image.Count; ++i) {
    const tRecordEntry& e = entries[i];
    const auto& b = e.Bytes;
    // A stage may repeat or be skipped, but the log must not step back to an earlier one.
    if (e.Stage < previous || e.Stage > dsEndOfGame) RaiseDamaged();
    previous = e.Stage;
    switch (e.Stage) {
      case dsAuction:
        if (!isPlayer(b[0]) || !IsBidCode(b[1])) RaiseDamaged();
        // The last real bid stands, which is also how HighBidder finds the declarer during a
        // replay.
        if (IsRealBid(b[1])) highBidder = b[0];
        break;
      case dsContract: {
        if (!isPlayer(b[0]) || !IsContractCode(b[1])) RaiseDamaged();
        // A contract entry without a discard carries two empty slots and has nothing more to
        // check.
        if (b[2] == NoCard && b[3] == NoCard) break;
        // LogMove stores the higher card first, so the strict order also refuses the same card
        // twice. Without a high bidder there is no hand to check the discard against.
        if (b[2] >= 32 || b[3] >= 32 || b[2] <= b[3] || highBidder == 0) RaiseDamaged();
        const tCardSet cards = CardBit(b[2]) | CardBit(b[3]);
        // The declarer discards from twelve cards: the ten dealt to him and the two of the widow.
        const tCardSet declarerCards = image.Hands[PlaceOfPlayer(firstHand, highBidder) - 1] | widow;
        if (cards & ~declarerCards) RaiseDamaged();
        discard |= cards;
        if (i <= last) gone |= cards;
        break;
      }
      case dsWhisting:
        if (!isPlayer(b[0]) || !IsWhistCode(b[1])) RaiseDamaged();
        break;
      case dsPlay: {
        if (++tricks > 10) RaiseDamaged();
        // Byte 0 is the widow card that was turned for the trick, so it must come from the widow
        // and not from a hand.
        if (b[0] != NoCard && (b[0] >= 32 || !(CardBit(b[0]) & widow))) RaiseDamaged();
        // The leader's card always; of the two after it one slot may be empty: the "Гусарик" dummy
        // does not play an all-pass, and its slot is the second or the third by where it sits.
        auto cardOrEmpty = [](std::uint8_t card) { return card < 32 || card == NoCard; };
        if (b[1] >= 32 || !cardOrEmpty(b[2]) || !cardOrEmpty(b[3]) || (b[2] == NoCard && b[3] == NoCard))
          RaiseDamaged();
        tCardSet cards = 0;
        for (std::uint8_t card : b) {
          if (card == NoCard) continue;
          if (cards & CardBit(card)) RaiseDamaged();
          cards |= CardBit(card);
        }
        // A card leaves the deal once: it can be neither in two tricks nor in both a trick and the
        // discard.
        if (cards & (played | discard)) RaiseDamaged();
        played |= cards;
        if (i <= last) gone |= cards;
        break;
      }
      case dsEndOfDeal:
        // Player 0 stands for a deal that ended without a claim; only a claim has a number of
        // tricks to check.
        if (b[0] > 3 || (b[0] != 0 && b[1] > 10)) RaiseDamaged();
        break;
      default:
        break;
    }
  }
  // Three played cards and a turned widow card are the most that a trick in progress can show, and
  // none of them may belong to an earlier trick or the discard.
  if (CardCount(image.TableCards) > 4 || (image.TableCards & gone)) RaiseDamaged();
}

}  // namespace

namespace mRecord {

// The stream

std::string WriteDealRecord(const tDealRecordImage& image) {
  // The order of the fields is the format: ReadDealRecord takes them in the same sequence, so a
  // change here needs the same change there.
  tStreamWriter writer;
  writer.WriteString(DealRecordMagic);
  writer.WriteString(image.Ident);
  writer.WriteInteger(image.Count);
  writer.WriteInteger(image.Position);
  writer.WriteInteger(image.DealNumber);
  writer.WriteFloat(image.ElapsedTime);
  writer.WriteInteger(image.TournamentPoints);
  for (tCardSet hand : image.Hands) writer.WriteRawUInt32(hand);
  for (const tRecordEntry& entry : image.Entries) {
    // The stage byte and the four data bytes must add up to sizeof(tRecordEntry), the step by
    // which the reader walks through the entries.
    std::string bytes(1, static_cast<char>(entry.Stage));
    for (std::uint8_t b : entry.Bytes) bytes += static_cast<char>(b);
    writer.WriteRaw(bytes);
  }
  writer.WriteRawUInt32(image.TableCards);
  const std::string block = writer.TakeBytes();
  // The length in front counts the block alone and not its own four bytes.
  tStreamWriter length;
  length.WriteRawUInt32(static_cast<std::uint32_t>(block.size()));
  return length.TakeBytes() + block;
}

bool ReadDealRecord(std::string_view stream, tDealRecordImage& image) {
  // Returns false only when the magic differs; every other failure is raised as a read error. The
  // caller's image is assigned after the last check, so it stays as it was on either failure.
  try {
    tStreamReader head(stream);
    const std::uint32_t length = head.ReadRawUInt32();
    // A block that is too short is cut to what is there and refused further down, so that data
    // with another magic is reported as such and not as damaged.
    const std::string_view block = stream.substr(4, std::min<std::size_t>(length, stream.size() - 4));
    tStreamReader reader(block);
    if (reader.ReadString() != DealRecordMagic) return false;
    tDealRecordImage read;
    read.Ident = reader.ReadString();
    read.Count = reader.ReadInteger();
    read.Position = reader.ReadInteger();
    // With 5 entries the position may be -1 (before the deal) to 4; an empty log allows -1 and 0.
    // Count must be checked here, before it sets how many bytes are read for the entries.
    if (read.Count < 0 || read.Count > LogCapacity || read.Position < -1 ||
        read.Position >= std::max(read.Count, 1))
      RaiseDamaged();
    read.DealNumber = reader.ReadInteger();
    read.ElapsedTime = reader.ReadFloat();
    // The text or bytes of a float can also yield an infinity or a NaN, which the desk's clock
    // could not continue from.
    if (!std::isfinite(read.ElapsedTime)) RaiseDamaged();
    read.TournamentPoints = reader.ReadInteger();
    for (tCardSet& hand : read.Hands) hand = reader.ReadRawUInt32();
    const tCardSet& e = read.Hands[0];
    const tCardSet& s = read.Hands[1];
    const tCardSet& w = read.Hands[2];
    // Three hands of ten whose union has thirty cards cannot share a card.
    if (CardCount(e) != 10 || CardCount(s) != 10 || CardCount(w) != 10 || CardCount(e | s | w) != 30)
      RaiseDamaged();
    // One entry more than Count is stored, the slot after the log: 3 moves take 4 entries.
    const std::string_view entries = reader.ReadRaw(std::size_t(read.Count + 1) * sizeof(tRecordEntry));
    for (std::size_t at = 0; at < entries.size(); at += sizeof(tRecordEntry)) {
      tRecordEntry entry;
      entry.Stage = static_cast<tDeskStage>(static_cast<std::uint8_t>(entries[at]));
      for (int k = 0; k < 4; ++k) entry.Bytes[k] = static_cast<std::uint8_t>(entries[at + 1 + k]);
      read.Entries.push_back(entry);
    }
    read.TableCards = reader.ReadRawUInt32();
    // Refuses both a block shorter than its stated length and one with bytes left over after the
    // last field.
    if (block.size() != length || reader.Remaining() != 0) RaiseDamaged();
    CheckEntries(read);
    image = std::move(read);
    return true;
  } catch (const std::exception& fault) {
    RaiseReadError(fault);
  }
}

// The recorder

const tClassInfo tRecorder::ClassInfoOf{"tRecorder", &::tRecorder::ClassInfoOf};

tCardSet tRecorder::WidowSet() {
  return ~(DealtHands[0] | DealtHands[1] | DealtHands[2]);
}

tCardSet tRecorder::DealtHand(int place) {
  return place >= piEast && place <= piWest ? DealtHands[place - 1] : 0;
}

tRecordEntry tRecorder::GetEntry(int index) const {
  return index >= 0 && index < LogCapacity ? Log[index] : tRecordEntry{};
}

void tRecorder::Clear() {
  // The entries themselves stay in place; with Count at 0 the next move goes to slot 0.
  Count = 0;
  Position = 0;
  Invalidate();
  NotifyChanged();
}

void tRecorder::LogMove(int code) {
  // Replays run the same desk and referee steps as live play, and logging them would overwrite the
  // record being replayed.
  if (Desk.Replaying) return;
  const tDeskStage stage = Desk.Stage;
  // A new deal starts over at slot 0, and its header replaces the old one.
  if (stage == dsDeal) Position = 0;
  tRecordEntry entry;
  entry.Stage = stage;
  auto& b = entry.Bytes;
  switch (stage) {
    case dsDeal:
      // The deal count is split into a low and a high byte: 300 becomes 44 and 1, joined again as
      // 44 + 1 * 256.
      b = {Byte(Desk.GetFirstHand()), Byte(Desk.RaspasCount), Byte(Desk.DealCount),
           Byte(Desk.DealCount >> 8)};
      for (int place = piEast; place <= piWest; ++place) {
        const tPlayer* player = Desk.GetPlace(place).Player();
        // Hands are kept by place and not by player number; GoTo deals them back to the same
        // places.
        DealtHands[place - 1] = player ? player->CardSet : 0;
      }
      break;
    case dsAuction:
      b = {Desk.PointPlayer().Number, Byte(code), 0, 0};
      break;
    case dsContract: {
      // A code that is no contract leaves the log and the position unchanged.
      if (!IsContractCode(code)) return;
      const tCardSet discard = Desk.DiscardedCards();
      // Higher card first, the order that CheckEntries insists on.
      b = {Desk.PointPlayer().Number, Byte(code), HighestCard(discard), LowestCard(discard)};
      break;
    }
    case dsWhisting:
      if (!IsWhistCode(code)) return;
      b = {Desk.PointPlayer().Number, Byte(code), 0, 0};
      break;
    case dsPlay: {
      const tPackedTrick trick = Desk.CurrentTrick();
      // The lowest byte is the widow card of the trick; the three above it are the played cards,
      // beginning with the leader's.
      b = {Byte(trick), Byte(trick >> 8), Byte(trick >> 16), Byte(trick >> 24)};
      break;
    }
    case dsEndOfDeal:
      if (Desk.ClaimSettled) b = {Desk.ClaimPlayer, Byte(Desk.ClaimTricks), 0, 0};
      WriteDealDescription();
      break;
    default:
      break;
  }
  // The first move of an empty log and a deal header go to the position itself, all others one
  // past it. From position -1 in a log with entries this gives slot 0.
  int at = Count > 0 && stage != dsDeal ? Position + 1 : Position;
  if (at < 0) at = 0;
  if (at >= LogCapacity) return;  // a full log takes no more moves
  Position = at;
  // A replay that logs the move already there keeps the moves after it; another move drops them.
  if (Position < Count && Log[Position] != entry) Count = Position;
  Log[Position] = entry;
  // Going back to entry 2 of 8 and repeating the logged move leaves Count at 8 with Position 3; a
  // different move cuts Count to 3 above and makes it 4 here.
  Count = std::max(Count, Position + 1);
  Invalidate();
  NotifyChanged();
}

void tRecorder::WriteDealDescription() {
  if (LogKey.empty()) return;
  const std::string name = DealValueName(Desk.DealCount);
  if (name.empty()) return;
  CipherReg().WriteText(LogKey, name, Desk.GetDealDescription());
}

std::string tRecorder::DealValueName(int n) const {
  // Tournament deals each keep a value under their own number. Other games use ten values in turn:
  // at deal 25 the deals 16 to 25 have names, while 15 would share "d5" with 25 and therefore gets
  // none.
  if (n <= 0) return {};
  if (Desk.GameKind == gkTournamentFixed || Desk.GameKind == gkTournamentGenerated)
    return "t" + std::to_string(n);
  if (n > Desk.DealCount - 10) return "d" + std::to_string(n % 10);
  return {};
}

std::string tRecorder::StoredDealDescription(int n) const {
  const std::string name = DealValueName(n);
  if (name.empty() || LogKey.empty()) return {};
  return CipherReg().ReadText(LogKey, name, "");
}

int tRecorder::LastFinishedDeal() const {
  // The header holds the number of the deal in progress, so that deal counts as finished only
  // while the position stands on its closing entry.
  const int deals = Log[0].Bytes[2] | Log[0].Bytes[3] << 8;
  const bool ended = Position >= 0 && Position < LogCapacity && Log[Position].Stage == dsEndOfDeal;
  return ended ? deals : deals - 1;
}

// Queries: from the position backwards, entry 0 included.

int tRecorder::CountLastStage(tDeskStage stage) {
  // Passes over entries of later stages, counts the run of the wanted one and stops at the first
  // earlier stage.
  int count = 0;
  for (int i = LastIndex(); i >= 0; --i) {
    if (Log[i].Stage > stage) continue;
    if (Log[i].Stage < stage) break;
    ++count;
  }
  return count;
}

tBidCode tRecorder::LastAnswer(tPlayerNumber player, bool skipPasses, int group) {
  for (int i = LastIndex(); i >= 0; --i) {
    const tRecordEntry& e = Log[i];
    // Group 0 also takes the contract entry, which comes later and so outweighs the player's
    // auction bids; other groups see the auction alone. Finding nothing gives 0.
    const bool inGroup = e.Stage == dsAuction || (group == 0 && e.Stage == dsContract);
    if (inGroup && e.Player() == player && !(skipPasses && e.Code() == bcPass)) return Byte(e.Code());
  }
  return 0;
}

tWhistAnswer tRecorder::WhistAnswerOf(tPlayerNumber player) {
  for (int i = LastIndex(); i >= 0; --i)
    if (Log[i].Stage == dsWhisting && Log[i].Player() == player) return Byte(Log[i].Code());
  return 0;
}

bool tRecorder::IsOpenWhist() {
  for (int i = LastIndex(); i >= 0; --i)
    if (Log[i].Stage < dsPlay) return Log[i].Stage == dsWhisting && Log[i].Code() == waOpen;
  return false;
}

tBidCode tRecorder::LastBid() {
  for (int i = LastIndex(); i >= 0; --i) {
    const tRecordEntry& e = Log[i];
    // A contract entry is met before the auction's bids, so the contract finally named wins over
    // the bid that took the auction.
    if ((e.Stage == dsAuction || e.Stage == dsContract) && e.Code() != bcPass && e.Code() != bcWithout3)
      return Byte(e.Code());
  }
  return 0;
}

tPlayerNumber tRecorder::HighBidder() {
  for (int i = LastIndex(); i >= 0; --i)
    if (Log[i].Stage == dsAuction && IsRealBid(Log[i].Code())) return Log[i].Player();
  return 0;
}

int tRecorder::PlayedCardCount() {
  return CountLastStage(dsPlay);
}

bool tRecorder::GetTrick(int index, tPackedTrick& trick) {
  // The range check also keeps the negation below from overflowing on the smallest int.
  if (index < -LogCapacity || index >= LogCapacity) return false;
  // Indexes from 0 count from the first trick, negative ones from the last. After 5 tricks, index
  // 0 gives 5 back, index 4 gives 1 and index 5 gives 0, which is refused; -1 is the last trick.
  int back = index < 0 ? -index : PlayedCardCount() - index;  // 1 = the last trick
  if (back < 1) return false;
  for (int i = LastIndex(); i >= 0; --i) {
    if (Log[i].Stage > dsPlay) continue;
    if (Log[i].Stage < dsPlay) break;
    if (--back == 0) {
      trick = Log[i].Trick();
      return true;
    }
  }
  return false;
}

tCardSet tRecorder::TrickCardSet(int index) {
  tPackedTrick trick = 0;
  if (!GetTrick(index, trick)) return 0;
  // The widow card of the trick is part of the set, so a replay clears it from the widow together
  // with the played cards.
  return CardsOf({Byte(trick), Byte(trick >> 8), Byte(trick >> 16), Byte(trick >> 24)});
}

tCardSet tRecorder::LoggedDiscard() {
  // The first contract entry settles the answer. The search ends at the position, so a discard
  // that has been gone back over is not found.
  for (int i = 2; i <= LastIndex(); ++i) {
    const tRecordEntry& e = Log[i];
    if (e.Stage != dsContract) continue;
    return e.Bytes[2] == NoCard ? 0 : CardsOf({e.Bytes[2], e.Bytes[3]});
  }
  return 0;
}

int tRecorder::NextLoggedCode() {
  // Looks at the move just after the position, which exists only after going back; otherwise the
  // answer is 0.
  const int next = Position + 1;
  return next >= 0 && next < Count ? Log[next].Code() : 0;
}

tCardSet tRecorder::NextLoggedDiscard() {
  const int next = Position + 1;
  return next >= 0 && next < Count ? CardsOf({Log[next].Bytes[2], Log[next].Bytes[3]}) : 0;
}

std::string tRecorder::EntryText(int index) {
  if (index < 0 || index >= Count) return {};
  const tRecordEntry& e = Log[index];
  auto cardText = [](int card) { return card < 32 ? TermText(tmCard, card) : std::string(); };
  auto playerText = [this](int number) -> std::string {
    if (number < 0 || number >= SeatCount || !Desk.Players[number]) return {};
    const tPlayer& player = *Desk.Players[number];
    return (player.Place ? player.Place->Ident : std::string()) + "," + player.GetIdent();
  };
  std::string text = TermText(tmStage, e.Stage) + ": ";
  switch (e.Stage) {
    case dsDeal:
      text += " Round=" + std::to_string(e.Bytes[1]) + ", Hand1 is " +
              (e.Bytes[0] < PlaceCount ? PlaceNames[e.Bytes[0]] : "?");
      break;
    case dsAuction:
    case dsWhisting:
      text += " " + TermText(tmBid, e.Code()) + " - " + playerText(e.Player());
      break;
    case dsContract:
      text += TermText(tmBid, e.Code());
      if (e.Bytes[2] != NoCard) text += " [" + cardText(e.Bytes[2]) + "; " + cardText(e.Bytes[3]) + "]";
      text += " - " + playerText(e.Player());
      break;
    case dsPlay: {
      if (e.Bytes[0] != NoCard) text += cardText(e.Bytes[0]) + "; ";
      std::string cards;
      for (int k = 1; k < 4; ++k)
        if (e.Bytes[k] != NoCard) cards += (cards.empty() ? "" : "; ") + cardText(e.Bytes[k]);
      text += cards;
      // The entry does not hold the trump, so the winner is worked out with the trump the desk has
      // now.
      const iCard winner = ::TrickWinner(e.Trick(), Desk.Trump());
      if (winner < 32) text += " (" + playerText(Desk.Cards[winner]->Owner) + ")";
      break;
    }
    default:
      break;
  }
  return text;
}

// Replay

void tRecorder::GoTo(int position) {
  // A position past the log changes nothing; a negative one puts the desk before the deal.
  if (position >= Count) return;
  tReplayScope scope(Desk);
  Desk.SetSelectedCards(0);
  // Must precede ReplayEntry: the discard, the declarer and the played tricks are all looked up
  // backwards from Position.
  Position = position;
  // Returning all 32 cards to where they were dealt clears the table and the tricks, so the replay
  // does not depend on the state it starts from.
  for (int place = piEast; place <= piWest; ++place) Desk.GetPlace(place).TakeCards(DealtHands[place - 1]);
  Desk.GetPlace(piNorth).TakeCards(WidowSet());
  if (position < 0)
    Desk.SetDeskStageDirect(dsDeal);
  else
    ReplayEntry(Log[position]);
  Desk.InvalidateAll();
}

void tRecorder::ReplayEntry(const tRecordEntry& e) {
  Desk.SetFirstHand(Log[0].Bytes[0]);
  // Before its end the deal's own first hand and all-pass count are pending, as in live play; a
  // settled deal gone back to (a loaded one lies settled) has moved them on to the next deal's.
  if (e.Stage < dsEndOfDeal) {
    Desk.PendingFirstHand = Log[0].Bytes[0];
    Desk.PendingRaspasCount = Log[0].Bytes[1];
  }
  Desk.SetStage(e.Stage);
  // Lay out the discard as the discard step left it: the widow in the declarer's hand, the two
  // cards given to player 0 and put to the tricks.
  if (const tCardSet discard = LoggedDiscard()) {
    // The widow goes to the declarer first because the discard may include its cards; taken the
    // other way round, they would end up in his hand again.
    Desk.Declarer().Place->TakeCards(WidowSet());
    Desk.Player(0).TakeCards(discard);
    Desk.GetPlace(piTricks).TakeCards(discard);
  }
  auto pointAtPlayer = [&] {
    if (e.Player() >= 1 && e.Player() <= 3) Desk.SetPoint(Desk.Player(e.Player()).Place->Index);
  };
  switch (Desk.Stage) {
    case dsDeal:  // the header names the first hand's place, not a player
      Desk.SetPoint(Desk.GetFirstHand());
      break;
    case dsAuction:
      // An auction that ends in the contract stage (a game without the widow) leaves the widow
      // where the referee put it, as in live play; handing it to the declarer would give him 12.
      pointAtPlayer();
      // An entry without a code only turns the desk to its player; no answer has been given for
      // the referee to act on.
      if (e.Code()) Desk.Referee->NextBidder();
      break;
    case dsContract:
      pointAtPlayer();
      if (e.Code()) Desk.Referee->AfterContract();
      break;
    case dsWhisting:
      pointAtPlayer();
      if (e.Code()) Desk.Referee->NextWhister();
      break;
    case dsPlay: {
      // Every trick up to the position leaves the hands at once, so the hands are right without
      // playing the cards one by one.
      for (int index = 1; index <= PlayedCardCount(); ++index)
        Desk.GetPlace(piTricks).TakeCards(TrickCardSet(-index));
      const int leader = Desk.Referee->LeaderPlace();
      // The point is set before the check for an empty hand below, which asks the player at the
      // point.
      if (leader >= 0 && leader < SeatCount && Desk.GetPlace(leader).Player()) Desk.SetPoint(leader);
      const tPlace& widowPlace = *Desk.Player(0).Place;
      // In an all-pass the first trick's entry takes one widow card away with it; the one left is
      // turned up here for the second trick. After that trick no card is left and nothing is
      // turned.
      if (Desk.FaceUpWidow && Desk.Contract() == bcPass && widowPlace.CardCount() == 1)
        Desk.Cards[LowestCard(widowPlace.CardSet)]->MoveTo(piDeskTop);
      if (Desk.PointPlayer().Place->CardCount() == 0) Desk.SetStage(dsEndOfDeal);
      break;
    }
    case dsEndOfDeal:
      if (e.Player() != 0) Desk.Player(e.Player()).Claim(e.Code());
      break;
    default:
      break;
  }
}

void tRecorder::TakeBack() {
  if (!CanUndo()) return;
  // Read before any replay: once the position is back before the contract entry, LoggedDiscard
  // would give an empty set.
  const tCardSet discard = LoggedDiscard();
  Desk.UndoSettlement();
  if (Desk.Stage == dsContract) {
    Desk.MakeBid(bcReturn);
    return;
  }
  // Gives false when there is no card or the desk refuses it, and the caller then stops taking
  // back.
  auto playAgain = [this](iCard card) {
    if (card >= 32 || !Desk.PlayCard(card)) return false;
    Desk.Referee->TrickDone();
    return true;
  };
  // Each round takes a card back from the table or replays to an earlier entry, so the rounds end.
  do {
    const tPackedTrick onTable = Desk.CurrentTrick();
    iCard last = NoCard;
    // Looks from the highest byte down for the card played last. It stops short of byte 0, because
    // the widow card was not played by anyone.
    for (int shift = 24; shift >= 8 && last == NoCard; shift -= 8) last = Byte(onTable >> shift);
    if (last != NoCard) {
      tCard& card = *Desk.Cards[last];
      const int home = Desk.Player(card.Owner).Place->Index;
      card.MoveTo(static_cast<tPlaceIndex>(home));
      Desk.SetPoint(home);
      // In a do loop this goes on to the condition below, so the taking back ends here if the card
      // belonged to an interactive player.
      continue;
    }
    // Entry 0 is the deal itself and is not taken back.
    if (LastIndex() <= 0) break;
    // Read before GoTo, which moves the position and with it LastIndex.
    const tRecordEntry taken = Log[LastIndex()];
    GoTo(LastIndex() - 1);
    // The trick taken back is played again up to its last card, which is the one to take back.
    if (Desk.Stage == dsPlay && taken.Stage == dsPlay) {
      if (!playAgain(taken.Bytes[1])) break;
      // With three hands the first two cards are laid again and the third is left to its player.
      // In "Гусарик" a trick has two cards, so the leader's alone is laid.
      if (!Desk.GetGusarik() && !playAgain(taken.Bytes[2])) break;
    }
  } while (!Desk.PointPlayer().IsInteractive());
  if (Desk.Stage == dsDiscard && discard) {
    // Back at the discard step, the declarer picks up the table's cards before the discard he had
    // chosen is applied again.
    Desk.Declarer().Place->TakeCards(Desk.GetPlace(piDeskTop).CardSet);
    Desk.ApplyDiscard(discard);
  }
}

void tRecorder::RestartPlay() {
  // Finds the last entry before the play; tricks and the closing entry are skipped.
  int index = LastIndex();
  while (index >= 0 && Log[index].Stage >= dsPlay) --index;
  if (index < 0) return;
  Desk.PendingFirstHand = Desk.GetFirstHand();
  Desk.PendingRaspasCount = Desk.RaspasCount;
  GoTo(index);
  // If only the deal header precedes the play, the replay stops at the deal, so the auction is
  // opened by hand.
  if (Desk.Stage == dsDeal) Desk.SetStage(dsAuction);
  Desk.UndoSettlement();
}

// Saving and loading

tDealRecordImage tRecorder::Image() const {
  tDealRecordImage image;
  const int count = std::clamp(Count, 0, LogCapacity);
  image.Ident = Ident;
  image.Count = count;
  image.Position = std::min(Position, count);
  image.DealNumber = DealNumber;
  image.ElapsedTime = Desk.ElapsedTime();
  image.TournamentPoints = Desk.TournamentPoints;
  image.Hands = DealtHands;
  // The slot after a full log lies beyond it: it goes out empty.
  image.Entries.assign(Log.begin(), Log.begin() + std::min(count + 1, LogCapacity));
  // Changes something only for a full log, where LogCapacity entries were copied and one blank is
  // added to make Count + 1.
  image.Entries.resize(count + 1);
  // The log receives a trick only once it is complete, so the cards of an unfinished one have to
  // be saved on their own.
  image.TableCards = Desk.GetPlace(piDeskTop).CardSet;
  return image;
}

void tRecorder::SaveToStream(std::string& stream) {
  stream += WriteDealRecord(Image());
}

bool tRecorder::LoadFromStream(std::string_view stream) {
  tDealRecordImage image;
  if (!ReadDealRecord(stream, image)) {
    ShowError({"Неверная версия данных"});
    return false;
  }
  // The controller is stopped only after the record has been read and checked, so a refused record
  // leaves the running game as it was.
  Desk.StopController();
  // The deal as it stands, to lay out again should the new one fail in its replay.
  std::string before;
  SaveToStream(before);
  // ApplyImage switches to normal play, and the saved image has no play mode, so a failed load has
  // to put it back separately.
  const tPlayMode mode = Desk.PlayMode;
  try {
    ApplyImage(image);
  } catch (const std::exception& fault) {
    tDealRecordImage previous;
    try {
      if (ReadDealRecord(before, previous)) ApplyImage(previous);
    } catch (const std::exception&) {
      // The deal before does not lay out again either; the first fault is the one to report.
    }
    Desk.PlayMode = mode;
    RaiseReadError(fault);
  }
  return true;
}

void tRecorder::ApplyImage(const tDealRecordImage& image) {
  tUpdateScope update(Desk);
  Ident = image.Ident;
  Count = image.Count;
  Position = image.Position;
  DealNumber = image.DealNumber;
  Desk.PlayMode = pmNormal;
  Desk.SetElapsedTime(image.ElapsedTime);
  Desk.TournamentPoints = image.TournamentPoints;
  DealtHands = image.Hands;
  // Blanks the slots beyond the new record, so that no entry of the former deal remains there.
  Log.fill(tRecordEntry{});
  // The image of a full log has one entry more than the log can hold.
  std::copy_n(image.Entries.begin(), std::min<std::size_t>(image.Entries.size(), LogCapacity), Log.begin());

  const tRecordEntry& header = Log[0];
  Desk.PendingRaspasCount = header.Bytes[1];
  Desk.SetDealCount(header.Bytes[2] | header.Bytes[3] << 8);
  Desk.PendingFirstHand = header.Bytes[0];
  // An empty log at position 0 does not count as settled, whatever its slot 0 holds.
  Desk.SetSettled(Position >= 0 && Position < Count && Log[Position].Stage == dsEndOfDeal);
  Desk.SetFirstHand(Desk.PendingFirstHand);
  Desk.SetRaspasCount(Desk.PendingRaspasCount);

  // Lays out the bare deal first. For an empty log the second call returns at once, and this
  // layout is what remains.
  GoTo(-1);
  GoTo(image.Position);
  Position = image.Position;  // an empty log keeps the position that no replay reaches

  // The cards of the trick in progress are played again, each by its owner in turn.
  if (Desk.Stage == dsPlay) {
    // The log has no entry for the unfinished trick, so its cards are still in the hands after the
    // replay. The loop ends when the player at the point holds none of the saved cards; a widow
    // card among them is in no hand and is left out.
    tCardSet table = image.TableCards;
    for (int turn = 0; turn < 4 && Desk.Stage == dsPlay; ++turn) {
      const tCardSet held = Desk.PointPlayer().Hand() & table;
      if (!held) break;
      const iCard card = HighestCard(held);
      table &= ~CardBit(card);
      if (!Desk.PlayCard(card)) break;
      // The entry is taken from the trick on the desk, so it must be logged before the referee
      // finishes the trick.
      if (Desk.IsTrickComplete()) LogMove(TrickEndCode);
      Desk.Referee->TrickDone();
    }
  } else if (Desk.Stage == dsEndOfDeal) {
    Desk.Referee->EndOfDeal();
  }
  Desk.UpdateFaceDown();
}

}  // namespace mRecord

namespace {

// Initializing this constant enters the factory as the program starts, so desks can create the
// recorder without naming its class; the value itself is not read.
[[maybe_unused]] const bool RecorderEntered = [] {
  DeskClasses().Recorder = [](tCardDesk& desk) -> std::unique_ptr<tRecorder> {
    return std::make_unique<mRecord::tRecorder>(desk);
  };
  return true;
}();

}  // namespace
