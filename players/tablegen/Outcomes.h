#pragma once
// Distributions of tricks, and the few outcomes of them that the tables keep.
#include <array>

#include "players/OruTables.h"

// A distribution of tricks 0..10.
using tSpread = std::array<double, 11>;

double SpreadMean(const tSpread& spread);

// At most `limit` outcomes (up to three), most tricks first, with the spread's mean: the likeliest
// tricks are kept and every other one is shared between its kept neighbours; one beyond the kept
// ones goes to the nearest, and as much weight moves from the kept tricks next to it to that end as
// brings the mean back. Probabilities in thousandths that add up to 1.
std::array<tTrickOutcome, 3> Compressed(const tSpread& spread, int limit);
