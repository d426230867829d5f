#pragma once
// The game's sound effects, each a short sound designed in code and chosen by its kind ("click",
// "blocked", "star1", ...); the recipes name the kind for every effect.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// Mono samples at SampleRate, peak below full scale; false for an unknown kind.
bool RenderEffect(const std::string& kind, uint32_t seed, std::vector<float>& mono);

}  // namespace synth
