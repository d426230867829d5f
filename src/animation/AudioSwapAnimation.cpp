#include "animation/AudioSwapAnimation.h"

#include <cmath>

#include "engine/audio/AudioSource.h"

AudioSwapAnimation::AudioSwapAnimation(engine::AudioSource* audioSource, EasingFunc easingFunc,
                                       float duration)
    : AnimationJob(duration), _source(audioSource), _easingFunc(easingFunc) {}

void AudioSwapAnimation::OnBegin() {
    if (!_source || !_nextClip || _nextClip == _source->Clip) Cancel();
}

void AudioSwapAnimation::Step() {
    const float v = _easingFunc(_animationTime, 1, -1, _duration);
    if (v <= 0 && _nextClip) {
        _source->Clip = std::move(_nextClip);
        _nextClip = nullptr;
        _source->Play();
    }
    _source->Volume = std::fabs(v);
}

void AudioSwapAnimation::OnEnd() {
    if (!_source) return;
    _source->Volume = 1;
    if (_nextClip) {
        // A source given another clip no longer plays the old one; left playing, it would sound one
        // clip while holding another, and the owner could not tell that the new one is not started.
        _source->Stop();
        _source->Clip = std::move(_nextClip);
        _nextClip = nullptr;
    }
}
