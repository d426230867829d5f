#pragma once
// A quiet square-wave tone as the bytes of a mono 16-bit WAV file at 44.1 kHz, for tests that need a
// sound the audio system really decodes.
#include <cstdint>
#include <vector>

inline std::vector<uint8_t> ToneWav(uint32_t samples, uint16_t amplitude) {
    std::vector<uint8_t> wav;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(uint8_t(v >> (8 * i)));
    };
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    put(36 + samples * 2, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4), put(1, 2), put(1, 2), put(44100, 4), put(88200, 4), put(2, 2), put(16, 2);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) put(i / 50 % 2 ? amplitude : uint16_t(-amplitude), 2);
    return wav;
}
