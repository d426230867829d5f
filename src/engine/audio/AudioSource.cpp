#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::AudioSource() {
    AudioSystem::Register(this);
}

AudioSource::~AudioSource() {
    OnDestroy();
    AudioSystem::Unregister(this);
}

void AudioSource::OnDestroy() {
    if (_channel >= 0) AudioSystem::ReleaseChannel(_channel);
    _channel = -1;
    _playing = nullptr;
    _loopingWanted = false;
}

float AudioSource::EffectiveVolume() const {
    return Mute ? 0.0f : std::clamp(Volume, 0.0f, 1.0f);
}

void AudioSource::ApplyVolume() {
    if (_channel >= 0 && AudioSystem::IsOpen())
        Mix_Volume(_channel, int(EffectiveVolume() * MIX_MAX_VOLUME + 0.5f));
}

void AudioSource::Play() {
    _playing = nullptr;
    _loopingWanted = false;
    if (!Clip || !Clip->Chunk() || !AudioSystem::IsOpen()) return;
    if (_channel < 0) _channel = AudioSystem::AcquireChannel();
    ApplyVolume();
    if (Mix_PlayChannel(_channel, Clip->Chunk(), Loop ? -1 : 0) < 0) return;
    _playing = Clip;
    _loopingWanted = Loop;
    _generation = AudioSystem::Generation();
}

void AudioSource::Stop() {
    if (_channel >= 0 && AudioSystem::IsOpen() && _generation == AudioSystem::Generation())
        Mix_HaltChannel(_channel);
    _playing = nullptr;
    _loopingWanted = false;
}

bool AudioSource::IsPlaying() const {
    if (!_playing || _channel < 0 || !AudioSystem::IsOpen() || _generation != AudioSystem::Generation())
        return false;
    return Mix_Playing(_channel) && Mix_GetChunk(_channel) == _playing->Chunk();
}

// Effects that were cut by the device change are over; music carries on on the new device.
void AudioSource::DeviceReplaced() {
    std::shared_ptr<AudioClip> playing = std::move(_playing);
    bool looping = _loopingWanted;
    _playing = nullptr;
    _loopingWanted = false;
    if (!looping || !playing || _channel < 0) return;
    ApplyVolume();
    if (Mix_PlayChannel(_channel, playing->Chunk(), -1) < 0) return;
    _playing = std::move(playing);
    _loopingWanted = true;
    _generation = AudioSystem::Generation();
}

}  // namespace engine
