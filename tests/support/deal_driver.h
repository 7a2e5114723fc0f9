#pragma once
// Driving a desk by hand through a deal, as the deal controller would, for tests of the rules.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <string>
#include <string_view>

#include "engine/mDesk.h"

// Cards by name, separated by blanks: "sA sK c7".
inline tCardSet Hand(std::string_view names) {
  tCardSet set = 0;
  while (!names.empty()) {
    std::size_t blank = names.find(' ');
    std::string_view name = names.substr(0, blank);
    if (!name.empty()) {
      iCard card = CardByName(name);
      EXPECT_NE(card, NoCard) << name;
      if (card != NoCard) set |= CardBit(card);
    }
    names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
  }
  return set;
}

inline tBidSet Codes(std::initializer_list<int> codes) {
  tBidSet set;
  for (int code : codes) set.set(code);
  return set;
}

inline std::string CodeList(const tBidSet& set) {
  std::string text;
  for (std::size_t code = 0; code < set.size(); ++code)
    if (set[code]) text += (text.empty() ? "" : " ") + std::to_string(code);
  return "{" + text + "}";
}

// A desk with the working referee and recorder and cards that draw nothing.
class tPlainDesk : public tCardDesk {
 public:
  explicit tPlainDesk(bool gusarik = false)
      : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }) {
    if (gusarik) SetGusarik(true);
  }
};

// Seats the plain player everywhere, whatever kinds the program's roster holds; the person at S.
inline void SeatPlainPlayers(tCardDesk& desk) {
  for (int place = piNorth; place <= piWest; ++place) {
    auto player = std::make_unique<tPlayer>(desk);
    player->Interactive = place == piSouth;
    desk.GetPlace(place).SetPlayer(std::move(player));
  }
}

// What the controller does after every card.
inline void AfterTurn(tCardDesk& desk) {
  if (desk.IsTrickComplete()) desk.Recorder->LogMove(tRecorder::TrickEndCode);
  desk.Referee->TrickDone();
  desk.UpdateFaceDown();
}

inline bool PlayNamed(tCardDesk& desk, const char* name) {
  if (!desk.PlayCard(CardByName(name))) return false;
  AfterTurn(desk);
  return true;
}

// Plays the deal to its end with each player's own choice of card.
inline void PlayOut(tCardDesk& desk) {
  for (int cards = 0; desk.Stage == dsPlay && cards < 40; ++cards) {
    ASSERT_TRUE(desk.PlayCard(desk.PointPlayer().Turn()));
    AfterTurn(desk);
  }
  ASSERT_EQ(desk.Stage, dsEndOfDeal);
}

// A player that chooses at random among the answers the referee allows.
class tRandomPlayer : public tPlayer {
 public:
  struct tHabits {
    unsigned PassesOutOfFive = 3;  // how often it passes in the auction whatever it holds
    bool MayReturn = true;         // now and then takes the widow back once with "Вернуть"
    bool OwnCards = false;         // picks its cards from its own generator, not the desk's
  };
  tRandomPlayer(tCardDesk& desk, std::uint32_t seed) : tRandomPlayer(desk, seed, tHabits{}) {}
  tRandomPlayer(tCardDesk& desk, std::uint32_t seed, tHabits habits)
      : tPlayer(desk), Random(seed), Habits(habits) {}

  void BiddingStarted() override { Returned = false; }
  tBidCode Bid() override {
    if (Random() % 5 < Habits.PassesOutOfFive) return bcPass;
    return Pick(Desk.Referee->GetAllowedBids());
  }
  tBidCode Contract() override {
    tBidSet allowed = Desk.Referee->GetContractSet();
    if (Habits.MayReturn && !Returned && allowed[bcReturn] && Random() % 6 == 0) {
      Returned = true;
      return bcReturn;
    }
    allowed.reset(bcReturn);
    return Pick(allowed);
  }
  tWhistAnswer Whist() override { return Pick(Desk.Referee->GetAllowedWhists()); }
  // Any two of its twelve cards. (The desk's own choice is asked while the open widow still lies
  // on the table.)
  tCardSet Discard() override {
    iCard first = RandomCardOf(CardSet);
    return CardBit(first) | CardBit(RandomCardOf(CardSet & ~CardBit(first)));
  }
  iCard Turn() override { return Habits.OwnCards ? RandomCardOf(LegalCards()) : tPlayer::Turn(); }

 private:
  iCard RandomCardOf(tCardSet set) { return NthHighestCard(set, int(Random() % ::CardCount(set))); }
  tBidCode Pick(const tBidSet& set) {
    std::vector<tBidCode> codes;
    for (std::size_t code = 0; code < set.size(); ++code)
      if (set[code]) codes.push_back(tBidCode(code));
    EXPECT_FALSE(codes.empty());
    return codes.empty() ? bcPass : codes[Random() % codes.size()];
  }
  std::mt19937 Random;
  tHabits Habits;
  bool Returned = false;
};
