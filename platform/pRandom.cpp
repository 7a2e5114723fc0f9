/*
 * Gives each thread its own generator, which starts from seed 0 until Randomize sets the clock's
 * milliseconds.
 */
#include "platform/pRandom.h"

#include <chrono>

tRtlRandom& RtlRandom() {
  thread_local tRtlRandom generator;
  return generator;
}

void Randomize() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  RtlRandom().Seed =
      static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
