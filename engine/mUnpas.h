#pragma once
// The open-hand search of a played contract in a suit or without trumps (tPlayLook): seat 0 the
// declarer, seats 1 and 2 the defenders; and of misère (tMisereLook), where the declarer takes as
// few tricks as he can.
#include "engine/mLook.h"

class tPlayLook : public tLookOver {
 public:
  explicit tPlayLook(tComponent* owner = nullptr);
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  // Bytes 0..2: the tricks of seats 0..2 from the current trick on.
  tLookValue Evaluate(int leader, tCardSet table, tCardSet restriction, tCardSet hands) override;

 protected:
  // Byte 0 read as the declarer's tricks times the trick increment (+1, or -1 in misère): seat 0
  // maximises it and the defenders minimise it. A choice starts from its side's start value; the
  // defenders stop leading once they reach their cut-off bound.
  struct tPlayConstants {
    int TrickIncrement, MinStart, MaxStart, MinCut;
  };
  static constexpr tPlayConstants ContractConstants{+1, 13, -1, 0};
  static constexpr tPlayConstants MisereConstants{-1, 1, -13, -6};
  // Misère asked only whether the declarer is caught: every choice of his starts as caught, so the
  // defenders stop at his first trick, and he stops at a line that takes none.
  static constexpr tPlayConstants CatchConstants{-1, 1, -1, -1};
  tPlayConstants Constants = ContractConstants;
  enum : int { ContractKind, MisereKind, CatchKind };

 private:
  // key: the memo key of the position. LastTrickNext: the position is balanced and of two tricks,
  // its children one-trick endings (a form of its own, so that no child tests it).
  template <int Leader, int Kind, bool Root, bool LastTrickNext = false>
  tLookValue Count(tCardSet position, std::uint32_t key, int cards);
  template <int Kind>
  [[gnu::noinline]] tLookValue Expand(tLookNode* node, int winner, tCardSet position, std::uint32_t key,
                                      int cards);
  template <int Kind>
  tLookValue Dispatch(int leader, tCardSet position, std::uint32_t key, int cards);
  // Following suit, else trumping, else any discard; equivalent: the holding's EquivalentMoves.
  [[gnu::always_inline]] tCardSet Replies(tCardSet holding, tCardSet equivalent, int suit) const;
};

class tMisereLook : public tPlayLook {
 public:
  explicit tMisereLook(tComponent* owner = nullptr);
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }
};

// Whether the misère declarer is caught: his tricks are 0 exactly when he takes none with best play
// and some trick otherwise (not his most). A deal searched so, memo and all, keeps to that question.
class tMisereCatchLook : public tMisereLook {
 public:
  explicit tMisereCatchLook(tComponent* owner = nullptr);
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }
};
