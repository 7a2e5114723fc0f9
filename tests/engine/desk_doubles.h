/*
 * tTestDesk builds a real desk and then swaps in a referee that accepts nearly everything and a
 * recorder that keeps moves in a plain vector. A test sets the stage and the point, logs a move,
 * and the recorder answers the desk's later questions by searching that vector from its end. The
 * desk's own notifications are collected in two lists for the test to compare.
 */
#pragma once
// Small stand-ins for a desk's referee and recorder, for tests of the desk itself.
#include <vector>

#include "engine/mDesk.h"

// Remembers the moves it is given and answers the queries the desk asks from them.
class tListRecorder : public tRecorder {
 public:
  using tRecorder::tRecorder;
  // Stage and player are those at the moment of logging, so a test must set the stage and the
  // point before it logs.
  struct tMove {
    tDeskStage Stage;
    tPlayerNumber Player;
    int Code;
  };
  std::vector<tMove> Moves;
  // Indexed by place - 1 for places 1 to 3. While it is empty, WidowSet is the whole deck.
  std::array<tCardSet, 3> Dealt{};

  // Moves the index alone; the cards and the stage on the desk stay as they are.
  void GoTo(int position) override { Position = position; }
  std::string EntryText(int) override { return {}; }
  tCardSet LoggedDiscard() override { return 0; }
  tCardSet WidowSet() override { return ~(Dealt[0] | Dealt[1] | Dealt[2]); }
  tCardSet DealtHand(int place) override { return place >= 1 && place <= 3 ? Dealt[place - 1] : 0; }
  void Clear() override {
    Moves.clear();
    Count = Position = 0;
  }
  // Position ends on the newest move. After one move it is 0 and CanUndo says no; after two it is
  // 1 and CanUndo says yes.
  void LogMove(int code) override {
    if (Desk.Replaying) return;
    Moves.push_back({Desk.Stage, Desk.PointPlayer().Number, code});
    Count = static_cast<int>(Moves.size());
    Position = Count - 1;
  }
  int CountLastStage(tDeskStage) override { return 0; }
  // The newest matching answer wins. Moves of the contract stage count only for group 0, and with
  // skipPasses the search goes on past passes. 0 means that no answer was found.
  tBidCode LastAnswer(tPlayerNumber player, bool skipPasses, int group) override {
    for (auto it = Moves.rbegin(); it != Moves.rend(); ++it)
      if (it->Player == player && (it->Stage == dsAuction || (group == 0 && it->Stage == dsContract)) &&
          !(skipPasses && it->Code == bcPass))
        return static_cast<tBidCode>(it->Code);
    return 0;
  }
  tWhistAnswer WhistAnswerOf(tPlayerNumber player) override {
    for (auto it = Moves.rbegin(); it != Moves.rend(); ++it)
      if (it->Player == player && it->Stage == dsWhisting) return static_cast<tWhistAnswer>(it->Code);
    return 0;
  }
  // Looks at all players together. A contract named after the auction is newer, so it takes
  // precedence over the winning bid; passes and bcWithout3 are stepped over.
  tBidCode LastBid() override {
    for (auto it = Moves.rbegin(); it != Moves.rend(); ++it)
      if ((it->Stage == dsAuction || it->Stage == dsContract) && it->Code != bcPass && it->Code != bcWithout3)
        return static_cast<tBidCode>(it->Code);
    return 0;
  }
  // Considers the auction alone, so naming the contract later does not change who the declarer is.
  // 0 means that nobody has bid.
  tPlayerNumber HighBidder() override {
    for (auto it = Moves.rbegin(); it != Moves.rend(); ++it)
      if (it->Stage == dsAuction && it->Code > bcPass && it->Code < bcWithout3) return it->Player;
    return 0;
  }
  int PlayedCardCount() override { return 0; }
  bool IsOpenWhist() override { return false; }
  bool GetTrick(int, tPackedTrick&) override { return false; }
  tCardSet TrickCardSet(int) override { return 0; }
  int NextLoggedCode() override { return 0; }
  tCardSet NextLoggedDiscard() override { return 0; }
  void SaveToStream(std::string&) override {}
  bool LoadFromStream(std::string_view) override { return false; }
  bool CanUndo() override { return Position > 0; }
  void TakeBack() override {}
  void RestartPlay() override {}
};

// Allows every move and passes the point round the three players.
class tOpenReferee : public tReferee {
 public:
  using tReferee::tReferee;
  // The place that LeaderPlace reports; tests set it to decide who leads a trick.
  int Leader = piEast;
  // Holds the desk's stage as it was when the hook ran, one entry for each stage passed through.
  std::vector<tDeskStage> Entered;

  bool ValidateStage(tDeskStage) override { return true; }
  void EnterStage() override { Entered.push_back(Desk.Stage); }
  // A code outside the range from bcPass to bcWithout3 is refused, 0 among them; the test of
  // replayed decisions relies on that.
  bool IsBidAllowed(tBidCode code) override {
    return code == bcPass || (code > bcPass && code <= bcWithout3);
  }
  tBidSet GetAllowedBids() override { return tBidSet().set(); }
  void NextBidder() override { Desk.SetPoint(Desk.NextPlace(Desk.Point)); }
  tBidSet GetContractSet() override { return tBidSet().set(); }
  void AfterContract() override {}
  tBidSet GetAllowedWhists() override { return tBidSet().set(); }
  bool IsWhistAllowed(tWhistAnswer) override { return true; }
  // Leaves the point where the test put it.
  void NextWhister() override {}
  bool IsTurnAllowed(iCard) override { return true; }
  void TrickDone() override {}
  void EndOfDeal() override {}
  int LeaderPlace() override { return Leader; }
  void Score(tBidCode, tWhistAnswer, tWhistAnswer, int, int, int, int, tScoreRecords&) override {}
  double ScoreValue(int, int) override { return 0; }
  std::string ScoreText(int, int) override { return {}; }
  float AveragePrice() override { return 1; }
};

// A desk made with the stand-ins above in place of the working referee and recorder.
class tTestDesk : public tCardDesk {
 public:
  // The replacements are made in the body because they need a finished tCardDesk to refer to.
  // While the base constructor runs, the overrides below are not yet in effect, so nothing reaches
  // Reports from there.
  tTestDesk()
      : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }) {
    ReplaceReferee(std::make_unique<tOpenReferee>(*this));
    ReplaceRecorder(std::make_unique<tListRecorder>(*this));
  }
  // These casts hold as long as a test that replaces the referee or the recorder uses a class
  // derived from the ones above.
  tOpenReferee& TestReferee() { return static_cast<tOpenReferee&>(*Referee); }
  tListRecorder& TestRecorder() { return static_cast<tListRecorder&>(*Recorder); }

  std::vector<std::string> Reports;  // the idents of the parts reported changed, in order
  // Holds the argument of the hook, which is the target of the move, whereas the referee's Entered
  // holds the stage reached at each step.
  std::vector<tDeskStage> StagesEntered;
  void ComponentChanged(tDeskComponent& part) override { Reports.push_back(part.GetIdent()); }
  void StageEntered(tDeskStage stage) override { StagesEntered.push_back(stage); }
};
