#pragma once
// Fades images and whole panels alike from one alpha to another, keeping each one's red, green and
// blue. The things are dropped at the end unless PersistObjects, which lets one job replay the same
// fade on the same things. Owned by the panel that builds it.
#include <optional>
#include <vector>

#include "animation/AlphaAnimationableAdapter.h"
#include "animation/AnimationJob.h"
#include "animation/Easing.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class ImageAlphaAnimation : public AnimationJob {
public:
    ImageAlphaAnimation(float initialAlpha, float targetAlpha, EasingFunc easingFunc, float duration,
                        bool persistObjects = false);

    // The same thing may be added twice; it is then set twice per step, to the same value.
    void AddObjectToAnimate(IAlphaAnimationable* object);
    // Images and canvas groups are wrapped in an adapter that the job keeps itself.
    void AddObjectToAnimate(engine::Image* image);
    void AddObjectToAnimate(engine::CanvasGroup* canvasGroup);
    bool HasObjectsToAnimate() const { return !_animatedObjects.empty(); }

    void OnBegin() override;
    void Step() override;
    void OnEnd() override;

    bool PersistObjects;

private:
    struct Entry {
        IAlphaAnimationable* external;
        std::optional<AlphaAnimationableAdapter> adapter;
        IAlphaAnimationable& Target() { return external ? *external : *adapter; }
    };
    void Apply(float alpha);

    std::vector<Entry> _animatedObjects;
    EasingFunc _easingFunc;
    float _initialAlpha;
    float _targetAlpha;
};
