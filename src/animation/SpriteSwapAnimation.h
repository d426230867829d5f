#pragma once
// Shows a sequence of sprites on sprite elements, each for an equal share of the duration (a star mark
// breaking up when its token destroys itself). The last sprite shown stays; the elements are dropped
// when a run ends unless PersistObjects (set when the job is built on one element). Owned by its builder.
#include <vector>

#include "animation/AnimationJob.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

class SpriteSwapAnimation : public ObjectsAnimationJob<engine::SpriteRenderer> {
public:
    explicit SpriteSwapAnimation(float duration);
    SpriteSwapAnimation(engine::SpriteRenderer* spriteElement, float duration);

    void AddSprite(engine::SpritePtr sprite);

    // Runs also with no elements (it then shows nothing).
    void OnBegin() override;
    void Step() override;
    void OnEnd() override { ReleaseObjects(); }

    using ObjectsAnimationJob::PersistObjects;

private:
    void Show(const engine::SpritePtr& sprite);

    std::vector<engine::SpritePtr> _sprites;
    size_t _current = 0;
    float _spriteTime = 0;
    float _timePerSprite = 0;
};
