#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/StartupClock.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

// Same path, same clip, while it is alive; expired entries are replaced on the next load.
std::map<std::string, std::weak_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::weak_ptr<AudioClip>> cache;
    return cache;
}

// The clip loaded under the key while it is still in use, or nothing.
std::shared_ptr<AudioClip> Cached(const std::string& key) {
    auto it = Cache().find(key);
    return it != Cache().end() ? it->second.lock() : nullptr;
}

// The file of a sound resource; empty, and said in the log, when there is none.
std::string ClipFile(const std::string& resourcePath) {
    std::string file = Resources::ResolvePath(resourcePath, {".ogg", ".wav"});
    if (file.empty()) Log::Error("Audio clip not found: " + resourcePath);
    return file;
}

// The streamed clips alive, whose decoders must go before the mixer closes. Main thread only.
std::vector<AudioClip*>& Streams() {
    static std::vector<AudioClip*> streams;
    return streams;
}

// Decodes a file into the mixer's format; the error text when it cannot.
Mix_Chunk* DecodeFile(const std::string& file, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        error = "Audio clip not found: " + file;
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) error = "Broken audio clip " + file + ": " + Mix_GetError();
    return chunk;
}

std::string FileName(const std::string& resourcePath) {
    return std::filesystem::path(resourcePath).filename().string();
}

}  // namespace

// Decodes the clips loaded in the background, one after the other, on one thread that lives while there
// is work. A clip that is wanted before its turn is decoded by whoever wants it.
class ClipLoader {
public:
    static ClipLoader& Get() {
        static ClipLoader loader;
        return loader;
    }
    ~ClipLoader() { Stop(); }

    void Enqueue(const std::shared_ptr<AudioClip>& clip) {
        std::lock_guard lock(_mutex);
        _queue.push_back(clip);
        if (_running) return;
        if (_worker.joinable()) _worker.join();
        _running = true;
        _worker = std::thread([this] { Run(); });
    }

    // The clip decoded: at once when it is ready, here when its turn has not come, else once the loader
    // has finished it.
    void Finish(AudioClip& clip) {
        std::unique_lock lock(_mutex);
        if (clip._state == AudioClip::State::Ready) return;
        if (clip._state == AudioClip::State::Pending) {
            clip._state = AudioClip::State::Loading;
            lock.unlock();
            std::string error;
            Mix_Chunk* chunk = AudioSystem::IsOpen() ? DecodeFile(clip._file, error) : nullptr;
            lock.lock();
            clip._chunk = chunk;
            clip._loadError = std::move(error);
            clip._state = AudioClip::State::Ready;
            _changed.notify_all();
            return;
        }
        _changed.wait(lock, [&] { return clip._state == AudioClip::State::Ready; });
    }

    void Stop() {
        {
            std::unique_lock lock(_mutex);
            _queue.clear();
            _changed.wait(lock, [&] { return !_running; });
        }
        if (_worker.joinable()) _worker.join();
    }

private:
    void Run() {
        while (true) {
            std::shared_ptr<AudioClip> clip;
            {
                std::lock_guard lock(_mutex);
                while (!_queue.empty() && !clip) {
                    clip = _queue.front().lock();
                    _queue.pop_front();
                    if (clip && clip->_state != AudioClip::State::Pending) clip = nullptr;
                }
                if (!clip) {
                    _running = false;
                    _changed.notify_all();
                    return;
                }
                clip->_state = AudioClip::State::Loading;
            }
            std::string error;
            Mix_Chunk* chunk = DecodeFile(clip->_file, error);
            std::lock_guard lock(_mutex);
            clip->_chunk = chunk;
            clip->_loadError = std::move(error);
            clip->_state = AudioClip::State::Ready;
            _changed.notify_all();
            // The last holder may let the clip go here; freeing a chunk is safe on this thread.
        }
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::weak_ptr<AudioClip>> _queue;
    std::thread _worker;
    bool _running = false;
};

AudioClip::AudioClip(Private, std::string name) : _name(std::move(name)) {}

// A clip still waiting for the loader has nothing to free: the loader holds only a weak reference to it.
AudioClip::~AudioClip() {
    if (_chunk) Mix_FreeChunk(_chunk);
    if (!IsStream()) return;
    if (_music && AudioSystem::IsOpen()) Mix_FreeMusic(_music);
    std::erase(Streams(), this);
}

Mix_Chunk* AudioClip::Chunk() {
    if (_state != State::Ready) {
        StartupClock::Span span("sounds");
        ClipLoader::Get().Finish(*this);
    }
    if (!_loadError.empty()) {
        Log::Error(_loadError);
        _loadError.clear();
    }
    return _chunk;
}

_Mix_Music* AudioClip::Music() {
    if (_encoded.empty() || !AudioSystem::IsOpen()) return nullptr;
    if (_music && _musicGeneration == AudioSystem::Generation()) return _music;
    if (_music) Mix_FreeMusic(_music);
    _music = nullptr;
    if (SDL_RWops* rw = SDL_RWFromConstMem(_encoded.data(), int(_encoded.size()))) {
        _music = Mix_LoadMUS_RW(rw, 1);
        _musicGeneration = AudioSystem::Generation();
    }
    return _music;
}

void AudioClip::ReleaseAllMusic() {
    for (AudioClip* clip : Streams()) {
        if (clip->_music) Mix_FreeMusic(clip->_music);
        clip->_music = nullptr;
    }
}

float AudioClip::Length() {
    if (_length >= 0) return _length;
    _length = 0;
    if (IsStream()) {
        if (_Mix_Music* music = Music()) _length = float(std::max(0.0, Mix_MusicDuration(music)));
        return _length;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Chunk() && Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
        int bytesPerFrame = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
        if (bytesPerFrame > 0) _length = float(double(_chunk->alen) / bytesPerFrame / frequency);
    }
    return _length;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    if (!AudioSystem::IsOpen()) return nullptr;
    if (auto alive = Cached(resourcePath)) return alive;
    std::string file = ClipFile(resourcePath);
    if (file.empty()) return nullptr;
    auto clip = LoadFile(file, FileName(resourcePath));
    if (clip) Cache()[resourcePath] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& filePath, const std::string& name) {
    if (!AudioSystem::IsOpen()) return nullptr;
    StartupClock::Span span("sounds");
    std::string error;
    Mix_Chunk* chunk = DecodeFile(filePath, error);
    if (!chunk) {
        Log::Error(error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(Private{}, name);
    clip->_chunk = chunk;
    return clip;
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
    auto clip = std::make_shared<AudioClip>(Private{}, name);
    clip->_chunk = chunk;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadInBackground(const std::string& resourcePath) {
    if (!AudioSystem::IsOpen()) return nullptr;
    if (auto alive = Cached(resourcePath)) return alive;
    std::string file = ClipFile(resourcePath);
    if (file.empty()) return nullptr;
    auto clip = std::make_shared<AudioClip>(Private{}, FileName(resourcePath));
    clip->_file = std::move(file);
    clip->_state = State::Pending;
    Cache()[resourcePath] = clip;
    ClipLoader::Get().Enqueue(clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadStream(const std::string& resourcePath) {
    if (!AudioSystem::IsOpen()) return nullptr;
    StartupClock::Span span("music");
    const std::string cacheKey = "stream:" + resourcePath;
    if (auto alive = Cached(cacheKey)) return alive;
    std::string file = ClipFile(resourcePath);
    if (file.empty()) return nullptr;
    auto bytes = Files::ReadFile(file);
    if (!bytes || bytes->empty() || bytes->size() > size_t(INT32_MAX)) {
        Log::Error("Audio clip not found: " + file);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(Private{}, FileName(resourcePath));
    clip->_encoded = std::move(*bytes);
    Streams().push_back(clip.get());
    if (!clip->Music()) {
        Log::Error("Broken audio clip " + file + ": " + Mix_GetError());
        return nullptr;
    }
    Cache()[cacheKey] = clip;
    return clip;
}

void AudioClip::StopLoading() {
    ClipLoader::Get().Stop();
}

}  // namespace engine
