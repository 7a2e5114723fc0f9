#pragma once
// A finished deal laid straight into a desk and its recorder, without playing it, so that the
// settlement prices exactly the contract, answers and trick counts given. For tests and the probe.
#include <array>

#include "engine/mRecord.h"

// Seats count from the declarer: seat 1 the declarer (in all-pass the first of them), seat 2 its next
// player, seat 3 its previous one.
struct tFinishedDeal {
  tPlayerNumber Declarer = 1;             // the player in seat 1
  tBidCode Contract = bcPass;             // the declarer's bid and contract; 16 when all three pass
  std::array<tWhistAnswer, 2> Answers{};  // of seats 2 and 3; 0 where nobody answered
  std::array<int, 3> Tricks{};            // of seats 1, 2, 3; seat 1's -3 is its "Без 3"
  tCardSet Widow = 0;                     // two cards; 0 for s7 s8
  int RaspasCount = 0;
};

// The player in a seat (1..3) of the deal.
inline tPlayerNumber SeatPlayer(const tFinishedDeal& deal, int seat) {
  return static_cast<tPlayerNumber>((deal.Declarer - 1 + seat - 1) % 3 + 1);
}

// Starts the next deal of the desk (its all-pass count is taken over), deals the thirty cards
// outside the widow to players 1, 2, 3 in card order, ten each, and logs the auction, the contract,
// the answers and one trick per trick taken: a single card of the winner. Leaves the desk at the
// end of the deal, not yet settled. The desk must have the working recorder.
inline void LayFinishedDeal(tCardDesk& desk, const tFinishedDeal& deal) {
  auto& recorder = dynamic_cast<mRecord::tRecorder&>(*desk.Recorder);
  desk.PendingRaspasCount = deal.RaspasCount;
  desk.SetStage(dsDeal);
  recorder.Clear();
  const tCardSet widow = deal.Widow ? deal.Widow : CardBit(CardByName("s7")) | CardBit(CardByName("s8"));
  std::array<tCardSet, 3> hands{};  // by seat - 1
  int dealt = 0;
  for (tCardSet rest = AllCards & ~widow; rest && dealt < 30; rest &= rest - 1)
    hands[dealt++ / 10] |= CardBit(LowestCard(rest));
  for (int seat = 1; seat <= 3; ++seat)
    recorder.PreparedHands[desk.Player(SeatPlayer(deal, seat)).Place->Index - 1] = hands[seat - 1];
  desk.NextDeal();  // logs the header

  auto log = [&](tDeskStage stage, int player, int code, int third = 0, int fourth = 0) {
    tRecordEntry& entry = recorder.Log[recorder.Count];
    entry.Stage = stage;
    entry.Bytes = {std::uint8_t(player), std::uint8_t(code), std::uint8_t(third), std::uint8_t(fourth)};
    recorder.Position = recorder.Count++;
  };
  const bool allPass = deal.Contract == bcPass;
  for (int n = 1; n <= 3; ++n) log(dsAuction, n, n == deal.Declarer ? deal.Contract : bcPass);
  if (!allPass && deal.Contract != bcMisereBlind)
    log(dsContract, deal.Declarer, deal.Tricks[0] < 0 ? bcWithout3 : deal.Contract, NoCard, NoCard);
  for (int seat = 2; seat <= 3; ++seat)
    if (deal.Answers[seat - 2]) log(dsWhisting, SeatPlayer(deal, seat), deal.Answers[seat - 2]);
  for (int seat = 1; seat <= 3; ++seat) {
    tCardSet cards = hands[seat - 1];
    for (int t = 0; t < deal.Tricks[seat - 1] && cards; ++t) {
      const iCard card = LowestCard(cards);
      cards &= ~CardBit(card);
      log(dsPlay, NoCard, card, NoCard, NoCard);  // bytes: no widow card, the card, nothing more
    }
  }
  desk.SetDeskStageDirect(dsEndOfDeal);
}
