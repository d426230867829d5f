/*
 * Steps through a list of sprites on a timer of its own, showing the first at the start and the
 * next whenever a share of the duration has passed.
 */
#include "animation/SpriteSwapAnimation.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

SpriteSwapAnimation::SpriteSwapAnimation(float duration) : ObjectsAnimationJob(duration) {
    _sprites.reserve(8);
}

SpriteSwapAnimation::SpriteSwapAnimation(engine::SpriteRenderer* spriteElement, float duration)
    : SpriteSwapAnimation(duration) {
    AddObjectToAnimate(spriteElement);
    PersistObjects = true;
}

void SpriteSwapAnimation::AddSprite(engine::SpritePtr sprite) {
    _sprites.push_back(std::move(sprite));
    // Recomputed on each addition so the shares fill the duration: over 0.8 s, four sprites get
    // 0.2 s each, five get 0.16 s.
    _timePerSprite = _duration / float(_sprites.size());
}

void SpriteSwapAnimation::Show(const engine::SpritePtr& sprite) {
    for (engine::SpriteRenderer* element : _animatedObjects) element->Sprite = sprite;
}

void SpriteSwapAnimation::OnBegin() {
    _current = 0;
    _spriteTime = 0;
    if (!_sprites.empty()) Show(_sprites.front());
}

void SpriteSwapAnimation::Step() {
    if (_spriteTime > _timePerSprite) {
        // The overshoot is kept, so late frames don't add up to a drift.
        _spriteTime -= _timePerSprite;
        if (_current + 1 < _sprites.size()) Show(_sprites[++_current]);
    }
    _spriteTime += engine::Time::DeltaTime();
}
