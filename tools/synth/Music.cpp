#include "Music.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "Dsp.h"

namespace synth {

namespace {

const std::map<std::string, std::vector<int>> Modes = {
    {"major", {0, 2, 4, 5, 7, 9, 11}},      {"minor", {0, 2, 3, 5, 7, 8, 10}},
    {"dorian", {0, 2, 3, 5, 7, 9, 10}},     {"lydian", {0, 2, 4, 6, 7, 9, 11}},
    {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
};

struct Scale {
    int key;
    const std::vector<int>* steps;
    // MIDI note of a scale degree counted from 0 at the tonic; negative and high degrees wrap octaves.
    int Note(int degree) const {
        int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
        int index = degree - octave * 7;
        return key + 12 * octave + (*steps)[size_t(index)];
    }
};

// A stereo bus built by adding notes at sample positions.
struct Bus {
    Buffer left, right;
    explicit Bus(size_t n) : left(n, 0.0), right(n, 0.0) {}
    void Add(size_t at, const Buffer& note, double gain, double pan) {  // pan 0 left .. 1 right
        double l = gain * std::cos(pan * Pi / 2), r = gain * std::sin(pan * Pi / 2);
        for (size_t i = 0; i < note.size() && at + i < left.size(); ++i) {
            left[at + i] += note[i] * l;
            right[at + i] += note[i] * r;
        }
    }
    // What rings past the loop's end continues at its start.
    void Fold(size_t period) {
        for (size_t i = period; i < left.size(); ++i) {
            left[i % period] += left[i];
            right[i % period] += right[i];
        }
        left.resize(period);
        right.resize(period);
    }
};

// Notes repeat a lot in a loop; each distinct one is rendered once.
class NoteCache {
public:
    const Buffer& Get(const std::string& instrument, int note, double seconds, uint32_t seed) {
        auto key = std::make_tuple(instrument, note, int(seconds * 1000), seed);
        auto it = _notes.find(key);
        if (it != _notes.end()) return it->second;
        double hz = MidiToHz(note);
        Buffer b;
        if (instrument == "pad")
            b = Pad(hz, seconds, 0.5, 1.6, 4);
        else if (instrument == "bass")
            b = Bass(hz, seconds);
        else if (instrument == "string")
            b = String(hz, seconds + 1.2, seed, 0.35);
        else if (instrument == "flute")
            b = Flute(hz, seconds, seed);
        else
            b = Bell(hz, seconds + 1.0, 1.0, 1.1, 0.55);  // a warm electric-piano tone, not a bright bell
        return _notes.emplace(key, std::move(b)).first->second;
    }

private:
    std::map<std::tuple<std::string, int, int, uint32_t>, Buffer> _notes;
};

struct MotifNote {
    int slot;    // eighth of the bar
    int length;  // in eighths
    int degree;  // scale degree above the chord's root
};

// A one-bar motif: onsets likelier on the beat, pitches moving by step and landing on chord tones.
std::vector<MotifNote> MakeMotif(Noise& noise, double density) {
    std::vector<MotifNote> notes;
    int degree = noise.Range(0, 3) * 2;  // start on a chord tone
    for (int slot = 0; slot < 8; ++slot) {
        double chance = slot == 0 ? 0.85 : (slot % 2 == 0 ? 0.55 : 0.3);
        if (noise.Uniform() >= chance * density) continue;
        if (!notes.empty()) {
            int step = noise.Range(-2, 3);
            degree = std::clamp(degree + (step == 0 ? 1 : step), -2, 7);
            if (slot % 4 == 0 && degree % 2 != 0) degree += (noise.Uniform() < 0.5 ? -1 : 1);
        }
        notes.push_back({slot, 1, degree});
    }
    for (size_t i = 0; i < notes.size(); ++i)
        notes[i].length = (i + 1 < notes.size() ? notes[i + 1].slot : 8) - notes[i].slot;
    return notes;
}

}  // namespace

bool RenderMusic(const MusicRecipe& recipe, std::vector<float>& stereo, std::string& error) {
    auto mode = Modes.find(recipe.Mode);
    if (mode == Modes.end()) {
        error = "unknown mode \"" + recipe.Mode + "\"";
        return false;
    }
    if (recipe.Bpm < 30 || recipe.Bpm > 200 || recipe.Bars < 4 || recipe.Bars > 64 ||
        recipe.Progression.empty()) {
        error = "tempo, bars or chords out of range";
        return false;
    }
    Scale scale{recipe.Key, &mode->second};
    const double beat = 60.0 / recipe.Bpm, bar = 4 * beat, eighth = beat / 2;
    const size_t period = size_t(std::llround(recipe.Bars * bar * SampleRate));
    const size_t tail = size_t(6 * SampleRate);
    auto at = [&](double seconds) { return size_t(std::llround(seconds * SampleRate)); };

    Noise noise(recipe.Seed);
    NoteCache cache;
    Bus dry(period + tail), send(period + tail);

    std::vector<std::vector<MotifNote>> motifs;
    for (int i = 0; i < 4; ++i) motifs.push_back(MakeMotif(noise, i == 3 ? 0.6 : 1.0));
    // Phrases of four bars: A B A C, then A B' A D with the second half varied.
    const int plan[8] = {0, 1, 0, 2, 0, 1, 0, 3};

    for (int b = 0; b < recipe.Bars; ++b) {
        double t0 = b * bar;
        int degree = recipe.Progression[size_t(b) % recipe.Progression.size()] - 1;
        // chord tones as scale degrees above the root: root, third, fifth, and a seventh for colour
        int chord[4] = {degree, degree + 2, degree + 4, degree + 6};

        // pad: the chord, low and wide
        for (int i = 0; i < 3; ++i) {
            int note = scale.Note(chord[i]) - 12;
            send.Add(at(t0), cache.Get("pad", note, bar, 0), 0.10, i == 0 ? 0.3 : i == 1 ? 0.7 : 0.5);
        }
        // bass: root on one, fifth on three
        dry.Add(at(t0), cache.Get("bass", scale.Note(degree) - 24, beat * 1.8, 0), 0.24, 0.5);
        dry.Add(at(t0 + 2 * beat), cache.Get("bass", scale.Note(degree + 4) - 24, beat * 1.6, 0), 0.17, 0.5);

        // arpeggio: chord tones in eighths, swaying left and right
        const int pattern[8] = {0, 1, 2, 1, 3, 2, 1, 2};
        bool sparse = (b % 8) == 7;  // phrase ends breathe
        for (int s = 0; s < 8; ++s) {
            if (sparse && s % 2 == 1) continue;
            int note = scale.Note(chord[pattern[s]]);
            double gain = (s % 2 == 0 ? 0.13 : 0.09) * (recipe.Arpeggio == "bell" ? 0.8 : 1.0);
            send.Add(at(t0 + s * eighth), cache.Get(recipe.Arpeggio, note, eighth * 2, uint32_t(note)), gain,
                     s % 2 == 0 ? 0.35 : 0.65);
        }

        // melody: rests at the end of each eight-bar phrase
        if ((b % 8) != 7) {
            const auto& motif = motifs[size_t(plan[b % 8])];
            int lift = (b / 8) % 2 == 1 && plan[b % 8] == 0 ? 2 : 0;  // the second time round sits higher
            for (const MotifNote& n : motif) {
                int note = scale.Note(degree + n.degree + lift) + 12;
                while (note > recipe.Key + 26) note -= 12;
                while (note < recipe.Key + 7) note += 12;
                double length = n.length * eighth;
                double gain = recipe.Lead == "flute" ? 0.26 : recipe.Lead == "string" ? 0.24 : 0.17;
                const Buffer& sound = cache.Get(recipe.Lead, note, length, uint32_t(note * 7));
                dry.Add(at(t0 + n.slot * eighth), sound, gain * 0.7, 0.55);
                send.Add(at(t0 + n.slot * eighth), sound, gain * 0.5, 0.55);
            }
        }

        // light percussion: a soft kick on one and three, a shaker on the eighths
        if (recipe.Drums) {
            for (int k : {0, 2}) dry.Add(at(t0 + k * beat), Kick(), 0.22, 0.5);
            for (int s = 0; s < 8; ++s)
                dry.Add(at(t0 + s * eighth), Shaker(recipe.Seed * 31 + uint32_t(b * 8 + s)),
                        s % 2 ? 0.035 : 0.055, 0.62);
        }
    }

    dry.Fold(period);
    send.Fold(period);

    // The room runs over the loop twice and the second pass is kept: its tail from the loop's end is
    // already in its start, so the loop is seamless with reverb too.
    Reverb roomLeft(1.0, 0.35, 0), roomRight(1.0, 0.35, 23);
    Buffer wetLeft(period), wetRight(period);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < period; ++i) {
            double l = roomLeft.Process(send.left[i]), r = roomRight.Process(send.right[i]);
            if (pass == 1) {
                wetLeft[i] = l;
                wetRight[i] = r;
            }
        }

    stereo.resize(period * 2);
    double peak = 0;
    Buffer mixLeft(period), mixRight(period);
    for (size_t i = 0; i < period; ++i) {
        mixLeft[i] = dry.left[i] + send.left[i] * 0.8 + wetLeft[i] * 0.9;
        mixRight[i] = dry.right[i] + send.right[i] * 0.8 + wetRight[i] * 0.9;
        peak = std::max({peak, std::fabs(mixLeft[i]), std::fabs(mixRight[i])});
    }
    double gain = peak > 0 ? 0.6 / peak : 1.0;
    for (size_t i = 0; i < period; ++i) {
        stereo[2 * i] = float(mixLeft[i] * gain);
        stereo[2 * i + 1] = float(mixRight[i] * gain);
    }
    return true;
}

}  // namespace synth
