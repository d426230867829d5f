#pragma once
// The synthesiser's building blocks: a seeded noise source, envelopes, filters, a small reverb and the
// instruments the effects and the music are played on. Everything is deterministic: the same recipe
// always renders the same samples.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int SampleRate = 44100;
constexpr double Pi = 3.14159265358979323846;

// xorshift: fast, seeded, the same on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed ? seed : 0x9e3779b9u) {}
    uint32_t Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }
    double Uniform() { return Next() / 4294967296.0; }                     // [0, 1)
    double Signed() { return Uniform() * 2.0 - 1.0; }                      // [-1, 1)
    int Range(int lo, int hi) { return lo + int(Uniform() * (hi - lo)); }  // [lo, hi)

private:
    uint32_t _state;
};

inline double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Attack, then exponential decay with the given time constant.
inline double Pluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Attack, hold at 1, release; all in seconds; smooth (raised cosine) edges.
inline double Swell(double t, double attack, double length, double release) {
    if (t < 0 || t > length + release) return 0;
    if (t < attack) return 0.5 - 0.5 * std::cos(Pi * t / attack);
    if (t < length) return 1;
    return 0.5 + 0.5 * std::cos(Pi * (t - length) / release);
}

struct OnePoleLowPass {
    double A = 0, Y = 0;
    void SetCutoff(double hz) { A = 1.0 - std::exp(-2.0 * Pi * hz / SampleRate); }
    double Process(double x) { return Y += A * (x - Y); }
};

// Chamberlin state-variable filter: low, band and high pass from one structure, cutoff may move per sample.
struct StateVariable {
    double Low = 0, Band = 0;
    double Process(double x, double cutoffHz, double q, double* highOut = nullptr) {
        double f = 2.0 * std::sin(Pi * std::fmin(cutoffHz, SampleRate / 6.0) / SampleRate);
        Low += f * Band;
        double high = x - Low - Band / q;
        Band += f * high;
        if (highOut) *highOut = high;
        return Band;
    }
};

// A small room: four damped combs and two all-passes (Schroeder), per channel.
class Reverb {
public:
    Reverb(double size, double damping, int channelOffset) {
        const int combs[4] = {1557, 1617, 1491, 1422};
        const int passes[2] = {556, 441};
        for (int i = 0; i < 4; ++i) _combs[i].buffer.assign(size_t((combs[i] + channelOffset) * size), 0.0);
        for (int i = 0; i < 2; ++i) _passes[i].buffer.assign(size_t(passes[i] + channelOffset), 0.0);
        _damping = damping;
    }
    double Process(double x) {
        double out = 0;
        for (auto& c : _combs) {
            double y = c.buffer[c.index];
            c.filter = y * (1 - _damping) + c.filter * _damping;
            c.buffer[c.index] = x + c.filter * 0.84;
            c.index = (c.index + 1) % c.buffer.size();
            out += y;
        }
        for (auto& p : _passes) {
            double b = p.buffer[p.index];
            double y = -out + b;
            p.buffer[p.index] = out + b * 0.5;
            p.index = (p.index + 1) % p.buffer.size();
            out = y;
        }
        return out * 0.25;
    }

private:
    struct Line {
        std::vector<double> buffer;
        size_t index = 0;
        double filter = 0;
    };
    Line _combs[4], _passes[2];
    double _damping;
};

// Adds an instrument note into a buffer (mono), starting at a sample.
using Buffer = std::vector<double>;

// Every note ends at silence: a raised-cosine fade over its last moments, so cutting the buffer where it
// ends never clicks.
inline void FadeTail(Buffer& b, double seconds) {
    size_t n = std::min(b.size(), size_t(seconds * SampleRate));
    for (size_t i = 0; i < n; ++i) b[b.size() - n + i] *= 0.5 + 0.5 * std::cos(Pi * double(i) / double(n));
}

inline void Add(Buffer& out, size_t at, const Buffer& note, double gain) {
    for (size_t i = 0; i < note.size(); ++i) {
        size_t j = at + i;
        if (j >= out.size()) out.resize(j + 1, 0.0);
        out[j] += note[i] * gain;
    }
}

// A warm bell or marimba: two-operator FM whose brightness fades faster than its loudness.
inline Buffer Bell(double hz, double seconds, double ratio = 3.5, double index = 2.0, double decay = 0.6) {
    Buffer b(size_t(seconds * SampleRate));
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / SampleRate;
        double env = Pluck(t, 0.004, decay);
        double mod = std::sin(2 * Pi * hz * ratio * t) * index * std::exp(-t / (decay * 0.35));
        b[i] = env * std::sin(2 * Pi * hz * t + mod);
    }
    FadeTail(b, std::fmin(0.3, seconds * 0.25));
    return b;
}

// A plucked string (Karplus-Strong), softened by a gentle low-pass in the loop.
inline Buffer String(double hz, double seconds, uint32_t seed, double brightness = 0.5) {
    Noise noise(seed);
    size_t period = size_t(std::fmax(2.0, SampleRate / hz));
    std::vector<double> line(period);
    OnePoleLowPass excite;
    excite.SetCutoff(800 + 4000 * brightness);
    for (auto& v : line) v = excite.Process(noise.Signed());
    Buffer b(size_t(seconds * SampleRate));
    size_t index = 0;
    double damping = 0.4995 - 0.002 * (1 - brightness);
    for (size_t i = 0; i < b.size(); ++i) {
        size_t next = (index + 1) % period;
        double v = line[index];
        line[index] = (v + line[next]) * damping;
        b[i] = v;
        index = next;
    }
    for (size_t i = 0; i < std::min<size_t>(b.size(), 64); ++i)
        b[i] *= double(i) / 64;  // no click at the onset
    return b;
}

// A soft pad: a few detuned harmonics with a slow swell.
inline Buffer Pad(double hz, double seconds, double attack, double release, int harmonics = 6) {
    Buffer b(size_t((seconds + release) * SampleRate));
    const double detune[3] = {-0.004, 0.0, 0.0045};
    OnePoleLowPass lp;
    lp.SetCutoff(hz * 3.2);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / SampleRate;
        double v = 0;
        for (double d : detune)
            for (int h = 1; h <= harmonics; ++h)
                v += std::sin(2 * Pi * hz * (1 + d) * h * t + h * 0.7) / (h * h * 0.6 + 0.4);
        b[i] = lp.Process(v * 0.22) * Swell(t, attack, seconds, release);
    }
    return b;
}

// A breathy flute: sine with a touch of second harmonic, slow vibrato and air noise.
inline Buffer Flute(double hz, double seconds, uint32_t seed) {
    Noise noise(seed);
    OnePoleLowPass air;
    air.SetCutoff(hz * 2);
    Buffer b(size_t((seconds + 0.15) * SampleRate));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / SampleRate;
        double vibrato = 1 + 0.004 * std::sin(2 * Pi * 5.2 * t) * std::fmin(1.0, t / 0.3);
        phase += 2 * Pi * hz * vibrato / SampleRate;
        double v = std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.12 * air.Process(noise.Signed());
        b[i] = v * Swell(t, 0.06, seconds, 0.15);
    }
    return b;
}

// A round bass: sine and a little octave, plucked.
inline Buffer Bass(double hz, double seconds) {
    Buffer b(size_t(seconds * SampleRate));
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / SampleRate;
        double env = Pluck(t, 0.01, seconds * 0.5) * Swell(t, 0.001, seconds - 0.06, 0.06);
        b[i] = env * (std::sin(2 * Pi * hz * t) + 0.25 * std::sin(4 * Pi * hz * t));
    }
    return b;
}

// A soft kick: a sine falling in pitch.
inline Buffer Kick(double seconds = 0.35) {
    Buffer b(size_t(seconds * SampleRate));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / SampleRate;
        phase += 2 * Pi * (48 + 70 * std::exp(-t / 0.03)) / SampleRate;
        b[i] = std::sin(phase) * Pluck(t, 0.002, 0.09);
    }
    FadeTail(b, 0.05);
    return b;
}

// A shaker: high-passed noise in a short burst.
inline Buffer Shaker(uint32_t seed, double seconds = 0.08) {
    Noise noise(seed);
    StateVariable f;
    Buffer b(size_t(seconds * SampleRate));
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / SampleRate;
        double high;
        f.Process(noise.Signed(), 6000, 0.7, &high);
        b[i] = high * Pluck(t, 0.006, 0.02);
    }
    FadeTail(b, 0.02);
    return b;
}

}  // namespace synth
