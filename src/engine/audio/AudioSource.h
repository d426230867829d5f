#pragma once
// A component that plays one clip on its own mixer channel, or a streamed clip on the mixer's one music
// stream: the game's effects source and its looping music source. Volume and mute are read every frame, so
// fades and muting take effect while a clip plays; a muted source keeps playing silently. Owned by its scene
// object.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> Clip;
    float Volume = 1;
    bool Mute = false;
    bool Loop = false;

    AudioSource();
    ~AudioSource() override;

    // Starts the clip from its beginning (cutting off what this source was playing); nothing without a
    // clip or without a mixer.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnDestroy() override;

    // Engine internals: the mixer channel this source plays on (-1 before its first Play), the volume
    // it sends to the mixer, and what the audio system calls when the device was replaced.
    int Channel() const { return _channel; }
    float EffectiveVolume() const;
    void ApplyVolume();
    void DeviceReplaced();

private:
    // Starts _playing from its beginning; false when it cannot be played.
    bool Start(bool loop);
    void StopStream();

    int _channel = -1;
    // Held while it plays, so replacing `clip` never frees sound the mixer is still reading.
    std::shared_ptr<AudioClip> _playing;
    bool _loopingWanted = false;
    int _generation = 0;
};

}  // namespace engine
