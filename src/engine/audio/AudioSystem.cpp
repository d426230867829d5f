#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int Frequency = 44100;
constexpr int OutputChannels = 2;
constexpr int ChunkSize = 1024;

struct State {
    bool open = false;
    bool silent = false;
    bool startedAudioSubsystem = false;
    int generation = 0;
    std::vector<bool> channelUsed;
    // Channels the mixer has; never fewer than RoomyChannels, so a sound played in a level does not
    // make it reallocate them.
    int mixerChannels = 0;
    std::vector<AudioSource*> sources;
    AudioSource* streamOwner = nullptr;
};

State& S() {
    static State state;
    return state;
}

constexpr int RoomyChannels = 32;

// Gives the open mixer a channel for every one in use, in steps of RoomyChannels.
void AllocateMixerChannels(State& s, bool reopened) {
    const int used = int(s.channelUsed.size());
    if (!reopened && used <= s.mixerChannels) return;
    s.mixerChannels = (used / RoomyChannels + 1) * RoomyChannels;
    Mix_AllocateChannels(s.mixerChannels);
    s.channelUsed.reserve(size_t(s.mixerChannels));
}

bool OpenMixer() {
    if (Mix_OpenAudioDevice(Frequency, AUDIO_S16SYS, OutputChannels, ChunkSize, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0)
        return false;
    // The Ogg decoder opens here, on this thread, once the mixer is open. Left to the first load, it would
    // open from whichever thread loads first, the effects' loader and the music at once, and the mixer's
    // list of decoders is not safe to grow from two threads: it overran its block.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(std::string("No Ogg decoder; sounds and music stay silent: ") + Mix_GetError());
    // SDL picks its sample converters the first time any conversion is planned, without a lock: a second
    // thread planning meanwhile (the effects' loader beside the music) can find them half picked and fail
    // ("No conversion from source format to float available"). Planned here first, on this thread.
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 2, 48000);
    return true;
}

// Before the mixer closes: no clip may be decoding for it, and no music decoder may outlive it.
void LetGoOfTheMixer() {
    AudioClip::StopLoading();
    Mix_HaltMusic();
    AudioClip::ReleaseAllMusic();
    S().streamOwner = nullptr;
}

// The dummy driver consumes sound at the real rate without a device, so sources behave as with one.
// It overrides a driver named in the environment: that one has just failed.
bool OpenOnDummyDriver() {
    LetGoOfTheMixer();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    return OpenMixer();
}

}  // namespace

bool AudioSystem::Open() {
    State& s = S();
    if (s.open) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) s.startedAudioSubsystem = true;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    bool ok = SDL_WasInit(SDL_INIT_AUDIO) && OpenMixer();
    s.silent = driver && std::string(driver) == "dummy";
    if (!ok) {
        Log::Warning(std::string("No audio device; the game goes on silent: ") + Mix_GetError());
        ok = OpenOnDummyDriver();
        if (ok) s.startedAudioSubsystem = true;
        s.silent = true;
    }
    if (!ok) {
        Log::Error(std::string("Could not start the audio mixer: ") + Mix_GetError());
        return false;
    }
    s.open = true;
    ++s.generation;
    AllocateMixerChannels(s, true);
    return true;
}

void AudioSystem::Close() {
    State& s = S();
    if (!s.open) return;
    Mix_HaltChannel(-1);
    LetGoOfTheMixer();
    Mix_CloseAudio();
    s.open = false;
    ++s.generation;
    if (s.startedAudioSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.startedAudioSubsystem = false;
    }
}

bool AudioSystem::IsOpen() {
    return S().open;
}
bool AudioSystem::Silent() {
    return S().silent;
}
int AudioSystem::Generation() {
    return S().generation;
}

void AudioSystem::Update() {
    State& s = S();
    if (!s.open) return;
    for (AudioSource* source : s.sources) source->ApplyVolume();
}

void AudioSystem::HandleEvent(const void* sdlEvent) {
    if (!sdlEvent) return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    State& s = S();
    if (e.type != SDL_AUDIODEVICEREMOVED || e.adevice.iscapture || !s.open) return;
    Log::Warning("The audio device was lost; the game goes on silent");
    s.open = false;
    if (!OpenOnDummyDriver()) {
        Log::Error(std::string("Could not restart the audio mixer: ") + Mix_GetError());
        return;
    }
    s.startedAudioSubsystem = true;
    s.open = true;
    s.silent = true;
    ++s.generation;
    AllocateMixerChannels(s, true);
    for (AudioSource* source : s.sources) source->DeviceReplaced();
}

int AudioSystem::AcquireChannel() {
    State& s = S();
    for (size_t i = 0; i < s.channelUsed.size(); ++i)
        if (!s.channelUsed[i]) {
            s.channelUsed[i] = true;
            return int(i);
        }
    s.channelUsed.push_back(true);
    if (s.open) AllocateMixerChannels(s, false);
    return int(s.channelUsed.size()) - 1;
}

void AudioSystem::ReleaseChannel(int channel) {
    State& s = S();
    if (channel < 0 || channel >= int(s.channelUsed.size())) return;
    if (s.open) Mix_HaltChannel(channel);
    s.channelUsed[size_t(channel)] = false;
}

void AudioSystem::Register(AudioSource* source) {
    S().sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    auto& v = S().sources;
    std::erase(v, source);
    if (S().streamOwner == source) S().streamOwner = nullptr;
}

AudioSource* AudioSystem::StreamOwner() {
    return S().streamOwner;
}

void AudioSystem::SetStreamOwner(AudioSource* source) {
    S().streamOwner = source;
}

}  // namespace engine
