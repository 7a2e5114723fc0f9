#pragma once
// A finished deal laid straight into a desk and its recorder, without playing it, so that the
// settlement prices exactly the contract, answers and trick counts given. For tests and the probe.
#include <array>

#include "engine/mRecord.h"

struct tFinishedDeal {
  tBidCode Contract = bcPass;             // player 1's bid and contract; 16 when all three pass
  std::array<tWhistAnswer, 2> Answers{};  // of players 2 and 3; 0 where nobody answered
  std::array<int, 3> Tricks{};            // of players 1, 2, 3; player 1's -3 is its "Без 3"
  tCardSet Widow = 0;                     // two cards; 0 for s7 s8
  int RaspasCount = 0;
};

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
  std::array<tCardSet, 3> hands{};  // by player number - 1
  int dealt = 0;
  for (tCardSet rest = AllCards & ~widow; rest && dealt < 30; rest &= rest - 1)
    hands[dealt++ / 10] |= CardBit(LowestCard(rest));
  for (int n = 1; n <= 3; ++n) recorder.PreparedHands[desk.Player(n).Place->Index - 1] = hands[n - 1];
  desk.NextDeal();  // logs the header

  auto log = [&](tDeskStage stage, int player, int code, int third = 0, int fourth = 0) {
    tRecordEntry& entry = recorder.Log[recorder.Count];
    entry.Stage = stage;
    entry.Bytes = {std::uint8_t(player), std::uint8_t(code), std::uint8_t(third), std::uint8_t(fourth)};
    recorder.Position = recorder.Count++;
  };
  const bool allPass = deal.Contract == bcPass;
  log(dsAuction, 1, deal.Contract);
  log(dsAuction, 2, bcPass);
  log(dsAuction, 3, bcPass);
  if (!allPass && deal.Contract != bcMisereBlind)
    log(dsContract, 1, deal.Tricks[0] < 0 ? bcWithout3 : deal.Contract, NoCard, NoCard);
  for (int n = 2; n <= 3; ++n)
    if (deal.Answers[n - 2]) log(dsWhisting, n, deal.Answers[n - 2]);
  for (int n = 1; n <= 3; ++n) {
    tCardSet cards = hands[n - 1];
    for (int t = 0; t < deal.Tricks[n - 1] && cards; ++t) {
      const iCard card = LowestCard(cards);
      cards &= ~CardBit(card);
      log(dsPlay, NoCard, card, NoCard, NoCard);  // bytes: no widow card, the card, nothing more
    }
  }
  desk.SetDeskStageDirect(dsEndOfDeal);
}
