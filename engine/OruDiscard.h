#pragma once
// The discard of a declarer who sees every hand, for a contract in a suit or without trumps: the
// best of the ten standard discards by a score built from a one-suit analysis of every suit.
#include <array>
#include <cstdint>

#include "engine/mGlobal.h"

// One suit led by the declarer again and again: Won[i] = 1 when it wins the (i + 1)-th trick.
struct tTrickRecord {
  std::array<std::uint8_t, 8> Won{};

  // Over the first n tricks: the tricks won; the 1-based number of the first trick lost (n + 1
  // when none); the 1-based number of the first trick won (0 when none).
  int WonIn(int n) const;
  int FirstLoss(int n) const;
  int FirstWin(int n) const;
};

// Suit bytes: bit r = rank r. own leads every trick; first and second play after it in turn.
tTrickRecord LeadTricks(std::uint8_t own, std::uint8_t first, std::uint8_t second);

// How much a ruff by each opponent is feared in a trump contract (all zero without trumps).
struct tRuffWeights {
  int Next = 0, Prev = 0;
  bool DeepNext = false, DeepPrev = false;
};
tRuffWeights RuffWeights(tCardSet own, tCardSet next, tCardSet prev, int trump);

// The two cards to put away from the twelve; empty when the trump suit (0..3) has fewer than 3
// cards among them. Never a trump. trump = NoTrump for a game without trumps.
tCardSet ChooseDiscard(tCardSet twelve, tCardSet next, tCardSet prev, int trump);
