#pragma once

#include <cstdint>
#include <vector>

#include "tools/synth/score.hpp"

namespace torvund::synth {

// The score played into mono samples at its sample rate, -1..1 clipped, as 16-bit values.
// A one-shot sound lasts until the last note's release has faded; a looping one is exactly
// the score long, with tails that run past the end mixed into its start so the loop joins
// without a click. The same score always gives the same samples (the noise is seeded).
std::vector<std::int16_t> render(const Score& score);

// Number of samples render() makes for the score.
std::size_t rendered_length(const Score& score);

}  // namespace torvund::synth
