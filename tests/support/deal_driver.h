#pragma once
// Driving a desk by hand through a deal, as the deal controller would, for tests of the rules.
#include <gtest/gtest.h>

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

// What the controller does after every card.
inline void AfterTurn(tCardDesk& desk) {
  if (desk.IsTrickComplete()) desk.Recorder->LogMove(0);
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
