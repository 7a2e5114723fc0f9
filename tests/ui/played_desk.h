#pragma once
// A desk dealt by deal number and moved on by its own players, as the deal controller moves it, on
// the calling thread: for the pictures of zenshot and the window tests.
#include <string>

#include "engine/mDesk.h"
#include "support/numbered_deal.h"

// Starts the game's next deal with the hands of E, S and W.
inline void StartDeal(tCardDesk& desk, tCardSet east, tCardSet south, tCardSet west,
                      const std::string& ident = {}) {
  if (desk.Stage != dsDeal) desk.SetStage(dsDeal);
  desk.Recorder->Clear();
  desk.Recorder->PreparedHands = {east, south, west};
  desk.Recorder->Ident = ident;
  desk.NextDeal();
}

// The same with the hands of that number.
inline void StartNumberedDeal(tCardDesk& desk, tDealNumber number) {
  tCardSet east = 0, south = 0, west = 0;
  std::string ident;
  DealNumbered(desk, number, east, south, west, ident);
  StartDeal(desk, east, south, west, ident);
}

// One answer or card of the acting player, taken and applied as the controller does; an answer the
// rules refuse gives way to the lowest legal one. False when the desk does not move on.
inline bool PlayStep(tCardDesk& desk) {
  const tDeskStage stage = desk.Stage;
  const int position = desk.Recorder->Position;
  switch (stage) {
    case dsAuction:
    case dsContract:
    case dsWhisting: {
      if (desk.MakeBid(desk.ComputerMove()) || desk.Stage != stage) return true;
      desk.MakeBid(desk.LowestLegalMove());
      break;
    }
    case dsDiscard: {
      // The choice is asked while the open widow still lies on the table.
      const tCardSet discard = desk.ComputerDiscard();
      desk.Declarer().Place->TakeCards(desk.GetPlace(piDeskTop).CardSet);
      if (!desk.ApplyDiscard(discard)) desk.ApplyDiscard(desk.LowestLegalDiscard());
      break;
    }
    case dsPlay: {
      const tCardSet legal = desk.PointPlayer().LegalCards();
      int card = desk.ComputerMove();
      if (card < 0 || card >= 32 || !(legal & CardBit(static_cast<iCard>(card)))) card = HighestCard(legal);
      if (!desk.PlayCard(static_cast<iCard>(card))) return false;
      if (desk.IsTrickComplete()) desk.Recorder->LogMove(tRecorder::TrickEndCode);
      desk.Referee->TrickDone();
      desk.UpdateFaceDown();
      return true;
    }
    default:
      return false;
  }
  return desk.Stage != stage || desk.Recorder->Position != position;
}

// Moves the deal on until it reaches the stage or passes it (an all-pass has no discard).
inline bool PlayUntil(tCardDesk& desk, tDeskStage stage) {
  for (int steps = 0; desk.Stage < stage; ++steps)
    if (steps > 100 || !PlayStep(desk)) return false;
  return true;
}

// The deals first, first + 1, … each played to its end and settled into the sheet.
inline bool PlayDeals(tCardDesk& desk, tDealNumber first, int count) {
  for (int deal = 0; deal < count; ++deal) {
    StartNumberedDeal(desk, first + deal);
    if (!PlayUntil(desk, dsEndOfDeal)) return false;
  }
  return true;
}
