#include <gtest/gtest.h>

#include "engine/mReferee.h"
#include "engine/mSystem.h"
#include "support/deal_driver.h"

namespace {

// The standard rules, but the auction's end can be made to fail, as a damaged record's replay would.
class tFailingReferee : public mReferee::tReferee {
 public:
  using mReferee::tReferee::tReferee;
  bool Fail = false;  // once
  void NextBidder() override {
    if (Fail) {
      Fail = false;
      RaiseMessage({"broken replay"});
    }
    mReferee::tReferee::NextBidder();
  }
};

struct tDeskState {
  std::array<tCardSet, PlaceCount> Places{};
  tDeskStage Stage;
  int Point, Count, Position;
  std::string Ident;
  bool operator==(const tDeskState&) const = default;
};

tDeskState StateOf(const tCardDesk& desk) {
  tDeskState state{
      {}, desk.Stage, desk.Point, desk.Recorder->Count, desk.Recorder->Position, desk.Recorder->Ident};
  for (int p = 0; p < PlaceCount; ++p) state.Places[p] = desk.GetPlace(p).CardSet;
  return state;
}

TEST(LoadRollback, AReplayThatFailsLeavesTheDeskAsItWas) {
  tPlainDesk desk;
  desk.ReplaceReferee(std::make_unique<tFailingReferee>(desk));
  auto& referee = static_cast<tFailingReferee&>(*desk.Referee);
  desk.NewGame();
  auto hands = tCustomRandomizer().DealByNumber(4242);
  desk.Recorder->PreparedHands = {hands[0], hands[1], hands[2]};
  desk.NextDeal();
  ASSERT_TRUE(desk.MakeBid(bcPass));
  ASSERT_TRUE(desk.MakeBid(bcSixSpades));
  std::string saved;
  desk.Recorder->SaveToStream(saved);
  ASSERT_TRUE(desk.MakeBid(0x12));  // the desk moves on past the saved position
  const tDeskState before = StateOf(desk);

  referee.Fail = true;
  try {
    desk.Recorder->LoadFromStream(saved);
    FAIL() << "the load should have failed";
  } catch (const tMessageError& error) {
    EXPECT_STREQ(error.what(), "Ошибка чтения файла: broken replay");
  }
  EXPECT_EQ(StateOf(desk), before);
  EXPECT_TRUE(desk.Recorder->LoadFromStream(saved));  // and the same stream loads once the rules work
  EXPECT_EQ(desk.Recorder->Position, 2);
}

}  // namespace
