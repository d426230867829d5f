#pragma once
// A decoded sound (OGG or WAV) ready for the mixer. Loaded from packaged resources by path without
// extension ("Audio/ButtonClick" → <dataPath>/Resources/Audio/ButtonClick.ogg or .wav). Shared by the
// sources that play it; the same path gives the same clip while anyone still holds it, so "is this the
// clip that is playing" is a pointer comparison.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // nullptr and a logged error when the resource is missing or cannot be decoded; nullptr without a
    // message when the mixer is not open at all.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    static std::shared_ptr<AudioClip> LoadFile(const std::string& filePath, const std::string& name);
    static std::shared_ptr<AudioClip> FromBytes(const uint8_t* data, size_t size, const std::string& name);

    struct Private {};
    AudioClip(Private, Mix_Chunk* chunk, std::string name);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Seconds at the mixer's rate.
    float Length() const { return _length; }
    const std::string& Name() const { return _name; }
    Mix_Chunk* Chunk() const { return _chunk; }

private:
    Mix_Chunk* _chunk;
    std::string _name;
    float _length = 0;
};

}  // namespace engine
