/*
 * Plays a clip either as a decoded chunk on the source's own channel or as the mixer's single
 * music stream; Start chooses by the kind of clip. Play copies Clip into _playing, which Start
 * reads. The audio system's stream owner decides where volume goes, and its generation tells
 * whether a started sound outlived a device change.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::AudioSource() {
    AudioSystem::Register(this);
}

AudioSource::~AudioSource() {
    // Harmless after an earlier OnDestroy: the channel is -1 by then and the stream has no claim
    // by this source.
    OnDestroy();
    AudioSystem::Unregister(this);
}

void AudioSource::OnDestroy() {
    StopStream();
    if (_channel >= 0) AudioSystem::ReleaseChannel(_channel);
    _channel = -1;
    _playing = nullptr;
    _loopingWanted = false;
}

float AudioSource::EffectiveVolume() const {
    return Mute ? 0.0f : std::clamp(Volume, 0.0f, 1.0f);
}

void AudioSource::ApplyVolume() {
    if (!AudioSystem::IsOpen()) return;
    // Rounds to the nearest mixer step: 0.3 * 128 + 0.5 = 38.9 gives 38.
    const int volume = int(EffectiveVolume() * MIX_MAX_VOLUME + 0.5f);
    if (AudioSystem::StreamOwner() == this)
        Mix_VolumeMusic(volume);
    else if (_channel >= 0)
        Mix_Volume(_channel, volume);
}

void AudioSource::StopStream() {
    if (AudioSystem::StreamOwner() != this) return;
    if (AudioSystem::IsOpen()) Mix_HaltMusic();
    AudioSystem::SetStreamOwner(nullptr);
}

bool AudioSource::Start(bool loop) {
    if (_playing->IsStream()) {
        if (_channel >= 0) Mix_HaltChannel(_channel);
        _Mix_Music* music = _playing->Music();
        if (!music) return false;
        // Ownership comes before ApplyVolume, which otherwise would not send this source's volume
        // to the music stream.
        AudioSystem::SetStreamOwner(this);
        ApplyVolume();
        if (Mix_PlayMusic(music, loop ? -1 : 0) == 0) return true;
        AudioSystem::SetStreamOwner(nullptr);
        return false;
    }
    Mix_Chunk* chunk = _playing->Chunk();
    if (!chunk) return false;
    StopStream();
    // Taken on the first effect and kept until OnDestroy, so a replay cuts off the source's own
    // previous sound.
    if (_channel < 0) _channel = AudioSystem::AcquireChannel();
    ApplyVolume();
    return Mix_PlayChannel(_channel, chunk, loop ? -1 : 0) >= 0;
}

void AudioSource::Play() {
    _playing = nullptr;
    _loopingWanted = false;
    if (!Clip || !AudioSystem::IsOpen()) {
        StopStream();
        return;
    }
    _playing = Clip;
    if (!Start(Loop)) {
        _playing = nullptr;
        return;
    }
    _loopingWanted = Loop;
    _generation = AudioSystem::Generation();
}

void AudioSource::Stop() {
    if (_channel >= 0 && AudioSystem::IsOpen() && _generation == AudioSystem::Generation())
        Mix_HaltChannel(_channel);
    StopStream();
    _playing = nullptr;
    _loopingWanted = false;
}

bool AudioSource::IsPlaying() const {
    if (!_playing || !AudioSystem::IsOpen() || _generation != AudioSystem::Generation()) return false;
    if (_playing->IsStream()) return AudioSystem::StreamOwner() == this && Mix_PlayingMusic();
    // Mix_GetChunk still returns the last chunk after a channel finishes, so Mix_Playing is needed
    // too.
    return _channel >= 0 && Mix_Playing(_channel) && Mix_GetChunk(_channel) == _playing->Chunk();
}

// Effects that were cut by the device change are over; music carries on on the new device.
void AudioSource::DeviceReplaced() {
    std::shared_ptr<AudioClip> playing = std::move(_playing);
    // The loop setting as it was at Play, whatever Loop says now; a looping clip restarts from its
    // beginning.
    bool looping = _loopingWanted;
    _playing = nullptr;
    _loopingWanted = false;
    if (AudioSystem::StreamOwner() == this) AudioSystem::SetStreamOwner(nullptr);
    if (!looping || !playing) return;
    _playing = std::move(playing);
    if (!Start(true)) {
        _playing = nullptr;
        return;
    }
    _loopingWanted = true;
    _generation = AudioSystem::Generation();
}

}  // namespace engine
