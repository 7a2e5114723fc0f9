#pragma once
// One suit played alone, solved exactly: the declarer (seat 0) against two defenders (seats 1 and
// 2, playing in the order 0, 1, 2), every seat seeing every card. Holdings are suit bytes (bit r =
// rank r); a seat without a card of the suit throws another suit, which never wins.
#include <cstdint>
#include <vector>

enum tSuitGame : std::uint8_t {
  sgDeclarerLeads,  // the declarer leads every round and takes as many tricks as he can
  sgSureRun,        // the same, counting only the rounds won before the first loss
  sgStops,          // the defenders lead while they hold the suit: the declarer's tricks until then
  sgGivenAway,      // the defenders' tricks while they lead the suit
  sgMisere,         // the defenders lead while they hold the suit; the declarer takes as few as he can
  sgNoTrump,        // no trump: a suit with a sure trick is cashed from the top as in sgSureRun, its
                    // last cards counted once the defenders have none; any other suit wins only while
                    // the defenders attack it, as in sgStops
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

// The cards of the suit known to be out of the defenders' hands besides the holding. A standard
// discard takes a suit's lowest cards, the misère discard its highest, so they are k cards below the
// holding's lowest one (above its highest one for misère), each choice once; when fewer lie there,
// those and then the nearest cards on the other side (Standard false: no standard discard leaves
// such a holding).
struct tKnownOut {
  std::uint8_t Cards;
  bool Standard;
};
std::vector<tKnownOut> KnownOutCards(std::uint8_t holding, int k, bool misere);
