#pragma once
// The run-time library's random generator: a 32-bit state stepped as state × 0x08088405 + 1.
// Stored scrambled bytes depend on this exact sequence.
#include <cstdint>

class tRtlRandom {
 public:
  explicit tRtlRandom(std::uint32_t seed = 0) : Seed(seed) {}

  std::uint32_t Seed;

  // A number below range, taken from the top bits of the new state: (state × range) >> 32.
  std::uint32_t Next(std::uint32_t range) {
    Seed = Seed * 0x08088405u + 1u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Seed) * range) >> 32);
  }
};

// The program-wide generator of the calling thread; each thread has its own, so no caller sees
// another thread's draws.
tRtlRandom& RtlRandom();
// Seeds the calling thread's generator from the clock.
void Randomize();
