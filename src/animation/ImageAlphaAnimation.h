#pragma once
// Fades images and whole panels alike from one alpha to another, keeping each one's red, green and
// blue. The things are dropped at the end unless PersistObjects, which lets one job replay the same
// fade on the same things. Owned by the panel that builds it.
#include <optional>

#include "animation/AlphaAnimationableAdapter.h"
#include "animation/AnimationJob.h"
#include "animation/Easing.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

// A thing an ImageAlphaAnimation fades: one given from outside, or an adapter the job keeps itself.
struct AlphaAnimationTarget {
    explicit AlphaAnimationTarget(IAlphaAnimationable* external) : External(external) {}
    explicit AlphaAnimationTarget(AlphaAnimationableAdapter adapter) : External(nullptr), Adapter(adapter) {}
    IAlphaAnimationable& Target() { return External ? *External : *Adapter; }

    IAlphaAnimationable* External;
    std::optional<AlphaAnimationableAdapter> Adapter;
};

class ImageAlphaAnimation : public ObjectsAnimationJob<IAlphaAnimationable, AlphaAnimationTarget> {
public:
    ImageAlphaAnimation(float initialAlpha, float targetAlpha, EasingFunc easingFunc, float duration,
                        bool persistObjects = false);

    // The same thing may be added twice; it is then set twice per step, to the same value.
    using ObjectsAnimationJob::AddObjectToAnimate;
    // Images and canvas groups are wrapped in an adapter that the job keeps itself.
    void AddObjectToAnimate(engine::Image* image);
    void AddObjectToAnimate(engine::CanvasGroup* canvasGroup);

    void Step() override;
    void OnEnd() override;

    using ObjectsAnimationJob::PersistObjects;

private:
    void Apply(float alpha);

    EasingFunc _easingFunc;
    float _initialAlpha;
    float _targetAlpha;
};
