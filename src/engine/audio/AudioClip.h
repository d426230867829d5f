#pragma once
// A sound ready for the mixer, loaded from packaged resources by path without extension
// ("Audio/ButtonClick" → <dataPath>/Resources/Audio/ButtonClick.ogg or .wav). Shared by the sources that
// play it; the same path gives the same clip while anyone still holds it, so "is this the clip that is
// playing" is a pointer comparison.
//
// Three ways to load one: decoded whole now (Load); decoded whole on the audio loader thread
// (LoadInBackground: the effects, so that start-up does not wait for them; a source that plays it
// before it is ready decodes it there and then, or waits for the loader to finish that one clip); or
// streamed (LoadStream: music, kept encoded and decoded as it plays, so a long track costs neither
// start-up time nor memory). The mixer streams one clip at a time: a streamed clip started on one
// source stops the streamed clip of another.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class AudioClip {
public:
    // nullptr and a logged error when the resource is missing or cannot be decoded; nullptr without a
    // message when the mixer is not open at all.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    static std::shared_ptr<AudioClip> LoadFile(const std::string& filePath, const std::string& name);
    static std::shared_ptr<AudioClip> FromBytes(const uint8_t* data, size_t size, const std::string& name);
    // nullptr and a logged error only when the resource is missing; a file that turns out not to decode
    // gives a clip without sound, logged when it is first played.
    static std::shared_ptr<AudioClip> LoadInBackground(const std::string& resourcePath);
    // nullptr and a logged error when the resource is missing or its start cannot be read; a file damaged
    // further in plays up to the damage.
    static std::shared_ptr<AudioClip> LoadStream(const std::string& resourcePath);
    // Waits for the clips still loading in the background and stops the loader (before the mixer
    // closes); clips not started yet are decoded when first played.
    static void StopLoading();

    struct Private {};
    AudioClip(Private, std::string name);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Seconds at the mixer's rate.
    float Length();
    const std::string& Name() const { return _name; }
    bool IsStream() const { return !_encoded.empty(); }
    // The decoded sound; a clip still loading in the background is finished first. nullptr for a
    // streamed clip and for one that did not decode.
    Mix_Chunk* Chunk();
    // The streamed clip's decoder on the open mixer, made again after the mixer was reopened.
    _Mix_Music* Music();
    // Engine internal: frees every streamed clip's decoder before the mixer closes.
    static void ReleaseAllMusic();

private:
    friend class ClipLoader;
    enum class State { Pending, Loading, Ready };

    Mix_Chunk* _chunk = nullptr;
    _Mix_Music* _music = nullptr;
    int _musicGeneration = 0;
    std::string _name;
    std::string _file;              // decoded from here when loaded in the background
    std::vector<uint8_t> _encoded;  // a streamed clip's file
    // Written by the loader under its lock, after the chunk and the error; read by the main thread without
    // it to see whether the clip is ready.
    std::atomic<State> _state = State::Ready;
    std::string _loadError;  // from the loader thread, logged on the main thread
    float _length = -1;
};

}  // namespace engine
