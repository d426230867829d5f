#pragma once
// Cross-fades one music source: the volume falls to silence, the pending clip is switched in and
// started, and the volume rises back (with Linear easing from 1 to -1, the volume is the eased value's
// magnitude). Built once on the music source by the audio manager.
#include <memory>

#include "animation/AnimationJob.h"
#include "animation/Easing.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class AudioSwapAnimation : public AnimationJob {
public:
    AudioSwapAnimation(engine::AudioSource* audioSource, EasingFunc easingFunc, float duration);

    void SetNextClip(std::shared_ptr<engine::AudioClip> clip) { _nextClip = std::move(clip); }
    const std::shared_ptr<engine::AudioClip>& NextClip() const { return _nextClip; }

    // Nothing to swap to (no clip pending, or the source has it already): ends at the next step.
    void OnBegin() override;
    void Step() override;
    // Volume 1; a clip still pending becomes the source's clip without being started (the old clip
    // stops).
    void OnEnd() override;
    bool HasEnded() const override { return _animationTime > _duration; }

private:
    engine::AudioSource* _source;
    EasingFunc _easingFunc;
    std::shared_ptr<engine::AudioClip> _nextClip;
};
