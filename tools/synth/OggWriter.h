#pragma once
// Encodes samples as Ogg Vorbis (libvorbisenc). The stream serial number is given, and nothing else
// varies, so the same samples always give the same file.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// interleaved: channels samples per frame, in -1..1. False with a message on failure.
bool EncodeOgg(const std::vector<float>& interleaved, int channels, float quality, uint32_t serial,
               std::vector<uint8_t>& out, std::string& error);

}  // namespace synth
