#pragma once
// The game's music: a seamless loop generated from a few parameters (key, mode, tempo, chords, lead
// instrument, seed). Chords on a pad and an arpeggio, a bass line, a melody built from repeated and
// varied motifs, and light percussion. Everything that rings past the loop's end is folded back onto its
// start, so the loop plays round without a seam.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace synth {

struct MusicRecipe {
    int key = 60;                // MIDI note of the tonic
    std::string mode = "major";  // major, minor, dorian, lydian, mixolydian
    double bpm = 80;
    int bars = 16;
    std::vector<int> progression{1, 5, 6, 4};  // scale degrees, one chord per bar, repeated
    std::string lead = "bell";                 // bell, string, flute
    std::string arpeggio = "string";           // string, bell
    bool drums = true;
    uint32_t seed = 1;
};

// Fills interleaved stereo samples; false with a message for a bad recipe.
bool RenderMusic(const MusicRecipe& recipe, std::vector<float>& stereo, std::string& error);

}  // namespace synth
