#include "Effects.h"

#include <algorithm>
#include <map>

#include "Dsp.h"

namespace synth {

namespace {

size_t At(double seconds) {
    return size_t(seconds * SampleRate);
}

// Band-passed noise whose centre glides from one frequency to another: a swish of paper or air.
Buffer Swish(double seconds, double fromHz, double toHz, double q, uint32_t seed) {
    Noise noise(seed);
    StateVariable f;
    Buffer b(size_t(seconds * SampleRate));
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / SampleRate, u = t / seconds;
        double hz = fromHz * std::pow(toHz / fromHz, u);
        b[i] = f.Process(noise.Signed(), hz, q) * std::sin(Pi * u) * 0.9;
    }
    return b;
}

// A tone gliding in pitch with a plucked envelope: pops, whistles, drops.
Buffer Glide(double fromHz, double toHz, double seconds, double decay, double harmonic = 0.2) {
    Buffer b(size_t(seconds * SampleRate));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / SampleRate, u = t / seconds;
        phase += 2 * Pi * fromHz * std::pow(toHz / fromHz, u) / SampleRate;
        b[i] = (std::sin(phase) + harmonic * std::sin(2 * phase)) * Pluck(t, 0.003, decay) *
               Swell(t, 0.001, seconds - 0.02, 0.02);
    }
    return b;
}

// A woodwind-like "uh-oh" tone: odd harmonics, soft attack.
Buffer Reed(double hz, double seconds) {
    Buffer b(size_t(seconds * SampleRate));
    OnePoleLowPass lp;
    lp.SetCutoff(hz * 4);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / SampleRate;
        double v =
            std::sin(2 * Pi * hz * t) + 0.3 * std::sin(6 * Pi * hz * t) + 0.12 * std::sin(10 * Pi * hz * t);
        b[i] = lp.Process(v) * Swell(t, 0.03, seconds - 0.12, 0.12);
    }
    return b;
}

Buffer WithRoom(const Buffer& dry, double wet, double size = 0.7) {
    Reverb room(size, 0.45, 0);
    Buffer out(dry.size() + At(0.6), 0.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double x = i < dry.size() ? dry[i] : 0;
        out[i] = x + wet * room.Process(x);
    }
    return out;
}

Buffer Render(const std::string& kind, uint32_t seed) {
    Buffer out;
    if (kind == "click") {
        // a wooden tick: a short high bell and a breath of noise
        Add(out, 0, Bell(1760, 0.07, 1.41, 1.2, 0.018), 0.55);
        Add(out, 0, Swish(0.025, 3000, 5000, 1.5, seed), 0.35);
    } else if (kind == "blocked") {
        // two dull knocks against something that will not move
        for (int i = 0; i < 2; ++i) {
            Add(out, At(0.09 * i), Glide(190, 120, 0.16, 0.05, 0.5), 0.7 - 0.2 * i);
            Add(out, At(0.09 * i), Swish(0.04, 400, 250, 1.2, seed + i), 0.3);
        }
    } else if (kind == "newtokens") {
        // bubbles rising: three quick soft plucks up a chord
        const double notes[4] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i)
            Add(out, At(0.055 * i), Glide(MidiToHz(notes[i]) * 0.8, MidiToHz(notes[i]), 0.18, 0.05, 0.1),
                0.4);
        out = WithRoom(out, 0.25);
    } else if (kind == "star1" || kind == "star2" || kind == "star3") {
        double note = kind == "star1" ? 84 : kind == "star2" ? 88 : 91;
        Add(out, 0, Bell(MidiToHz(note), 1.2, 3.0, 1.6, 0.45), 0.45);
        Add(out, 0, Bell(MidiToHz(note + 12), 0.8, 2.0, 0.8, 0.25), 0.12);
        if (kind == "star3")
            for (int i = 0; i < 5; ++i)
                Add(out, At(0.12 + 0.05 * i), Bell(MidiToHz(96 + 2 * i), 0.3, 2.0, 0.5, 0.08), 0.07);
        out = WithRoom(out, 0.35);
    } else if (kind == "scoretext") {
        // a warm major chord, strummed
        const double chord[4] = {60, 64, 67, 72};
        for (int i = 0; i < 4; ++i)
            Add(out, At(0.04 * i), String(MidiToHz(chord[i]), 1.2, seed + i, 0.45), 0.35);
        Add(out, 0, Pad(MidiToHz(48), 0.6, 0.05, 0.4, 4), 0.35);
        out = WithRoom(out, 0.3);
    } else if (kind == "drag") {
        Add(out, 0, Swish(0.16, 700, 1800, 1.8, seed), 0.5);
    } else if (kind == "eliminated1" || kind == "eliminated2") {
        // a bright pop and a falling-away chime
        bool second = kind == "eliminated2";
        double base = second ? 79 : 76;
        Add(out, 0, Glide(MidiToHz(base - 7), MidiToHz(base + 5), 0.09, 0.04, 0.3), 0.5);
        Add(out, At(0.05), Bell(MidiToHz(base + (second ? 8 : 7)), 0.45, 3.0, 1.0, 0.18), 0.3);
        Add(out, 0, Swish(0.05, 2500, 6000, 2.0, seed), 0.2);
        out = WithRoom(out, 0.25);
    } else if (kind == "eliminatedstar") {
        // a sparkling run up and a ringing top note
        const double run[6] = {79, 83, 86, 91, 95, 98};
        for (int i = 0; i < 6; ++i)
            Add(out, At(0.045 * i), Bell(MidiToHz(run[i]), 0.5, 3.0, 1.2, 0.16), 0.22);
        Add(out, At(0.27), Bell(MidiToHz(103), 1.0, 2.0, 0.6, 0.35), 0.2);
        out = WithRoom(out, 0.45);
    } else if (kind == "isolatedmark") {
        // "uh-oh": a falling semitone on a soft reed
        Add(out, 0, Reed(MidiToHz(62), 0.22), 0.4);
        Add(out, At(0.2), Reed(MidiToHz(61), 0.32), 0.4);
        out = WithRoom(out, 0.2);
    } else if (kind == "declared1" || kind == "declared2") {
        // a low drum and a falling tritone: it has been decided
        bool second = kind == "declared2";
        Add(out, 0, Kick(0.4), 0.55);
        double top = second ? 67 : 65;
        Add(out, At(0.03), Reed(MidiToHz(top), 0.2), 0.3);
        Add(out, At(0.2), Reed(MidiToHz(top - 6), 0.35), 0.3);
        out = WithRoom(out, 0.3);
    } else if (kind == "explosion") {
        // a muffled poof: low noise opening and closing, with a thump
        Noise noise(seed);
        StateVariable f;
        Buffer poof(At(0.7));
        for (size_t i = 0; i < poof.size(); ++i) {
            double t = double(i) / SampleRate;
            double cutoff = 300 + 2200 * std::exp(-t / 0.08);
            poof[i] = f.Process(noise.Signed(), cutoff, 0.8) * Pluck(t, 0.006, 0.16);
        }
        Add(out, 0, poof, 0.9);
        Add(out, 0, Kick(0.5), 0.6);
        out = WithRoom(out, 0.35);
    } else if (kind == "stardrop") {
        // a whistle falling away and a small plink where it lands
        Add(out, 0, Glide(MidiToHz(96), MidiToHz(79), 0.45, 0.5, 0.05), 0.3);
        Add(out, At(0.45), Bell(MidiToHz(79), 0.4, 3.5, 1.2, 0.12), 0.3);
        out = WithRoom(out, 0.3);
    } else if (kind == "gameover") {
        // a slow falling minor line on marimba over a low note
        const double line[4] = {76, 72, 69, 64};
        for (int i = 0; i < 4; ++i) Add(out, At(0.22 * i), Bell(MidiToHz(line[i]), 0.9, 4.0, 1.0, 0.3), 0.35);
        Add(out, At(0.66), Pad(MidiToHz(45), 0.6, 0.08, 0.6, 4), 0.4);
        out = WithRoom(out, 0.35);
    } else if (kind == "chatopen" || kind == "chatclose") {
        bool open = kind == "chatopen";
        Add(out, 0, Swish(0.22, open ? 500 : 2000, open ? 2000 : 500, 1.4, seed), 0.35);
        double a = open ? 79 : 84, b = open ? 84 : 79;
        Add(out, At(0.08), Bell(MidiToHz(a), 0.3, 3.0, 0.8, 0.1), 0.22);
        Add(out, At(0.16), Bell(MidiToHz(b), 0.4, 3.0, 0.8, 0.14), 0.22);
        out = WithRoom(out, 0.25);
    } else {
        return {};
    }
    // End exactly at silence: a short fade over the last few milliseconds.
    size_t fade = std::min<size_t>(out.size(), At(0.01));
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= double(i) / fade;
    return out;
}

}  // namespace

bool RenderEffect(const std::string& kind, uint32_t seed, std::vector<float>& mono) {
    Buffer b = Render(kind, seed);
    if (b.empty()) return false;
    // Soft: no effect reaches full scale, and the ones heard most often (clicks, drags, knocks) are quieter.
    static const std::map<std::string, double> loudest = {{"click", 0.42}, {"drag", 0.35}, {"blocked", 0.5}};
    auto level = loudest.find(kind);
    double target = level != loudest.end() ? level->second : 0.65;
    double peak = 0;
    for (double v : b) peak = std::max(peak, std::fabs(v));
    double gain = peak > target ? target / peak : 1.0;
    mono.resize(b.size());
    for (size_t i = 0; i < b.size(); ++i) mono[i] = float(b[i] * gain);
    return true;
}

}  // namespace synth
