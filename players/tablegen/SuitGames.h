#pragma once
// One suit played alone, solved exactly: the declarer (seat 0) against two defenders (seats 1 and
// 2, playing in the order 0, 1, 2), every seat seeing every card. Holdings are suit bytes (bit r =
// rank r); a seat without a card of the suit throws another suit, which never wins.
#include <cstdint>
#include <vector>

enum tSuitGame : std::uint8_t {
  sgDeclarerLeads,  // the declarer leads every round and takes as many tricks as he can
  sgSureRun,        // the same, counting only the rounds won before the first loss
  sgAttacked,       // the defenders lead while they hold the suit, the declarer's tricks, his
                    // last cards counted as winners
  sgStops,          // the same, counting only the rounds while the defenders still hold the suit
  sgGivenAway,      // the defenders' tricks while they lead the suit
  sgMisere,         // the defenders lead while they hold the suit; the declarer takes as few as he can
};

// The game's value for the three holdings (disjoint). One memo per game serves every call, so one
// thread at a time.
int SuitGameValue(tSuitGame game, std::uint8_t declarer, std::uint8_t next, std::uint8_t prev);

// A layout of the defenders' cards of the suit with its probability: the declarer's twelve cards
// (kept and put away) are known, and the defenders hold the other twenty, ten each.
struct tSuitLayout {
  std::uint8_t Next, Prev;
  double Probability;
};
// Every split of the outstanding cards between the defenders.
std::vector<tSuitLayout> SuitLayouts(std::uint8_t outstanding);

// The cards of the suit known to be out of the defenders' hands besides the holding: k cards below
// the holding's lowest one, each choice once, since a standard discard takes a suit's lowest cards;
// when fewer lie below, those and then the lowest cards above (FromBelow false).
struct tKnownOut {
  std::uint8_t Cards;
  bool FromBelow;
};
std::vector<tKnownOut> KnownOutCards(std::uint8_t holding, int k);
