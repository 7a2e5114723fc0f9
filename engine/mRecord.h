#pragma once
// The deal recorder: the move log of the current deal, the questions the players and the referee
// ask about it, replay to any logged position, taking moves back, and the "DVQ6" deal record stream
// that saved games, saved deals and the analysis snapshot hold.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mDesk.h"

// One move of the log: the stage of the move, then four bytes by stage.
//   0 header (always entry 0): first hand's place, RaspasCount (low byte), DealCount (16 bits, LE)
//   1 bid, 4 whisting answer:   player number, code, 0, 0
//   3 contract:                 player number, code, highest and lowest discarded card (255 none)
//   5 trick:                    the tPackedTrick in little-endian order: widow card or 255, then
//                               the cards from the leader
//   6 end of deal:              claiming player or 0, claimed tricks, 0, 0
//   2, 7:                       zeros
struct tRecordEntry {
  tDeskStage Stage = dsDeal;
  std::array<std::uint8_t, 4> Bytes{};

  tPlayerNumber Player() const { return Bytes[0]; }
  int Code() const { return Bytes[1]; }
  tPackedTrick Trick() const {
    return Bytes[0] | Bytes[1] << 8 | Bytes[2] << 16 | static_cast<tPackedTrick>(Bytes[3]) << 24;
  }
  bool operator==(const tRecordEntry&) const = default;
};
static_assert(sizeof(tRecordEntry) == 5);

namespace mRecord {

constexpr int LogCapacity = 100;
constexpr std::string_view DealRecordMagic = "DVQ6";

// What one "DVQ6" stream holds. ReadDealRecord gives it only when it is whole and in range.
struct tDealRecordImage {
  std::string Ident;
  std::int32_t Count = 0;     // entries in the log, 0..LogCapacity
  std::int32_t Position = 0;  // -1 .. Count - 1 (0 for an empty log)
  tDealNumber DealNumber = 0;
  double ElapsedTime = 0;  // of the game, in days
  std::int32_t TournamentPoints = 0;
  std::array<tCardSet, 3> Hands{};  // dealt to places 1, 2, 3
  // Count + 1 entries: the stream also carries the slot after the log.
  std::vector<tRecordEntry> Entries;
  tCardSet TableCards = 0;  // what lay on "DeskTop"
};

// The stream: a 4-byte length of the rest, then the magic, ident, count, position, deal number,
// elapsed time and tournament points as component-stream values, then the hands, the entries and
// the table cards as raw little-endian bytes.
std::string WriteDealRecord(const tDealRecordImage& image);
// False, the image untouched, when the stream starts with another magic. A short or damaged stream
// raises tMessageError "Ошибка чтения файла: %" with the first fault's text in the interface's language.
bool ReadDealRecord(std::string_view stream, tDealRecordImage& image);

class tRecorder : public ::tRecorder {
 public:
  explicit tRecorder(tCardDesk& desk) : ::tRecorder(desk) {}
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  std::array<tCardSet, 3> DealtHands{};  // of places 1, 2, 3 as the deal was laid out
  // Entries at and after Count are stale; the one at Count still goes into the stream.
  std::array<tRecordEntry, LogCapacity> Log{};
  std::string LogKey;  // registry subkey for the deal descriptions; empty for none

  void GoTo(int position) override;
  std::string EntryText(int index) override;
  tCardSet LoggedDiscard() override;
  tCardSet WidowSet() override;
  tCardSet DealtHand(int place) override;
  void Clear() override;
  void LogMove(int code) override;
  int CountLastStage(tDeskStage stage) override;
  tBidCode LastAnswer(tPlayerNumber player, bool skipPasses, int group) override;
  tWhistAnswer WhistAnswerOf(tPlayerNumber player) override;
  tBidCode LastBid() override;
  tPlayerNumber HighBidder() override;
  int PlayedCardCount() override;
  bool IsOpenWhist() override;
  bool GetTrick(int index, tPackedTrick& trick) override;
  tCardSet TrickCardSet(int index) override;
  int NextLoggedCode() override;
  tCardSet NextLoggedDiscard() override;
  void SaveToStream(std::string& stream) override;
  bool LoadFromStream(std::string_view stream) override;
  bool CanUndo() override { return Position > 0; }
  void TakeBack() override;
  void RestartPlay() override;

  tRecordEntry GetEntry(int index) const;
  // The registry name of the description of deal n of the game; empty when none is kept.
  std::string DealValueName(int n) const;
  std::string StoredDealDescription(int n) const;
  int LastFinishedDeal() const;

 private:
  tDealRecordImage Image() const;
  int LastIndex() const { return std::min(Position, Count - 1); }
  // Indexes of the tricks logged up to the position, the last one first.
  std::vector<int> TrickEntries() const;
  void ApplyImage(const tDealRecordImage& image);
  void ReplayEntry(const tRecordEntry& entry);
  void WriteDealDescription();
};

}  // namespace mRecord
