#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <map>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/StartupClock.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

// Same path, same clip, while it is alive; expired entries are replaced on the next load.
std::map<std::string, std::weak_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::weak_ptr<AudioClip>> cache;
    return cache;
}

}  // namespace

AudioClip::AudioClip(Private, Mix_Chunk* chunk, std::string name) : _chunk(chunk), _name(std::move(name)) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (_chunk && Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
        int bytesPerFrame = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
        if (bytesPerFrame > 0) _length = float(double(_chunk->alen) / bytesPerFrame / frequency);
    }
}

AudioClip::~AudioClip() {
    if (_chunk) Mix_FreeChunk(_chunk);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    if (!AudioSystem::IsOpen()) return nullptr;
    auto& cache = Cache();
    auto it = cache.find(resourcePath);
    if (it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    std::string file = Resources::ResolvePath(resourcePath, {".ogg", ".wav"});
    if (file.empty()) {
        Log::Error("Audio clip not found: " + resourcePath);
        return nullptr;
    }
    std::string name = std::filesystem::path(resourcePath).filename().string();
    auto clip = LoadFile(file, name);
    if (clip) cache[resourcePath] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& filePath, const std::string& name) {
    if (!AudioSystem::IsOpen()) return nullptr;
    StartupClock::Span span("sounds");
    SDL_RWops* rw = SDL_RWFromFile(filePath.c_str(), "rb");
    if (!rw) {
        Log::Error("Audio clip not found: " + filePath);
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
        Log::Error("Broken audio clip " + filePath + ": " + Mix_GetError());
        return nullptr;
    }
    return std::make_shared<AudioClip>(Private{}, chunk, name);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const uint8_t* data, size_t size, const std::string& name) {
    if (!AudioSystem::IsOpen() || !data || size == 0 || size > size_t(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
        Log::Error("Broken audio clip " + name + ": " + Mix_GetError());
        return nullptr;
    }
    return std::make_shared<AudioClip>(Private{}, chunk, name);
}

}  // namespace engine
