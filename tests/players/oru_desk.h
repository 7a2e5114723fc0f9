#pragma once
// A desk of three computer players of the plain kind ("Магистр"), driven by hand through a deal.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/pDispatcher.h"
#include "players/OruMain.h"
#include "support/deal_driver.h"

// A packed trick from the leader's cards on: the cards on the table, or a trick played; "" leaves a
// place empty (NoCard), as the dummy's place of "Гусарик".
inline tPackedTrick PackedTrick(std::initializer_list<const char*> cards) {
  tPackedTrick trick = 0xFFFFFFFF;
  int k = 1;
  for (const char* card : cards) {
    if (*card) trick = (trick & ~(0xFFu << 8 * k)) | tPackedTrick(CardByName(card)) << 8 * k;
    ++k;
  }
  return trick;
}

// Keeps what the referee's message line would show.
class tMessageDesk : public tPlainDesk {
 public:
  void ShowRefereeMessage(const std::string& text) override { Messages.push_back(text); }
  std::vector<std::string> Messages;
};

class OruDesk : public testing::Test {
 protected:
  tQueueDispatcher Queue;  // takes the claim offers that the players post
  tMessageDesk D;

  void SetUp() override {
    InstallDispatcher(&Queue);
    SeatAll<tOru3>();
    D.NewGame();  // players 1, 2, 3 at E, S, W; the person at S
    D.GameLimit = 20;
  }
  // The same kind at every place, the person at S.
  template <typename tKind>
  void SeatAll() {
    for (int place = piNorth; place <= piWest; ++place) {
      auto player = std::make_unique<tKind>(D);
      player->Interactive = place == piSouth;
      D.GetPlace(place).SetPlayer(std::move(player));
    }
  }
  void TearDown() override {
    Queue.Pump();
    InstallDispatcher(nullptr);
  }

  tOruPlayer& Oru(tPlayerNumber number) { return dynamic_cast<tOruPlayer&>(D.Player(number)); }

  // Deals the hands of players 1, 2, 3; the widow is the rest.
  void Deal(tCardSet first, tCardSet second, tCardSet third) {
    D.Recorder->PreparedHands = {first, second, third};
    D.NextDeal();
  }
  void Bids(std::initializer_list<int> codes) {
    for (int code : codes) ASSERT_TRUE(D.MakeBid(code)) << code << ": " << D.Referee->Message;
  }
  // The declarer takes the widow and puts the same two cards away, then names the contract.
  void DiscardTheWidowAndName(int contract) {
    ASSERT_EQ(D.Stage, dsDiscard);
    D.Declarer().Place->TakeCards(D.GetPlace(piDeskTop).CardSet);
    ASSERT_TRUE(D.ApplyDiscard(D.Recorder->WidowSet()));
    Bids({contract});
  }
  // The player at the point plays the card its own decision chooses.
  void PlayTurn() {
    ASSERT_TRUE(D.PlayCard(D.PointPlayer().Turn()));
    AfterTurn(D);
  }
};
