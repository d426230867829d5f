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

class SpriteSwapAnimation : public AnimationJob {
public:
    explicit SpriteSwapAnimation(float duration);
    SpriteSwapAnimation(engine::SpriteRenderer* spriteElement, float duration);

    void AddSprite(engine::SpritePtr sprite);
    void AddObjectToAnimate(engine::SpriteRenderer* spriteElement);
    bool HasObjectsToAnimate() const { return !_objects.empty(); }

    void OnBegin() override;
    void Step() override;
    void OnEnd() override;

    bool PersistObjects = false;

private:
    void Show(const engine::SpritePtr& sprite);

    std::vector<engine::SpriteRenderer*> _objects;
    std::vector<engine::SpritePtr> _sprites;
    size_t _current = 0;
    float _spriteTime = 0;
    float _timePerSprite = 0;
};
