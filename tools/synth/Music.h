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
    int Key = 60;                // MIDI note of the tonic
    std::string Mode = "major";  // major, minor, dorian, lydian, mixolydian
    double Bpm = 80;
    int Bars = 16;
    std::vector<int> Progression{1, 5, 6, 4};  // scale degrees, one chord per bar, repeated
    std::string Lead = "bell";                 // bell, string, flute
    std::string Arpeggio = "string";           // string, bell
    bool Drums = true;
    uint32_t Seed = 1;
};

// Fills interleaved stereo samples; false with a message for a bad recipe.
bool RenderMusic(const MusicRecipe& recipe, std::vector<float>& stereo, std::string& error);

}  // namespace synth
