/*
 * Shrinks three star slots one after another, counting _current down from 2 to -1, which is what
 * ends the job. Each slot restarts the job's clock, so _animationTime here measures the current
 * star and not the whole run.
 */
#include "animation/HideStarsAnimation.h"

#include <algorithm>

#include "animation/Easing.h"
#include "board/ILevelFlow.h"
#include "board/LevelData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {
void SetScale(engine::SceneObject* star, float s) {
    if (star) star->Transform().LocalScale = {s, s, s};
}
}  // namespace

HideStarsAnimation::HideStarsAnimation(ILevelFlow* levelController, Stars filledStars, Stars emptyStars,
                                       float duration)
    : AnimationJob(duration),
      _levelController(levelController),
      _filledStars(filledStars),
      _emptyStars(emptyStars) {}

void HideStarsAnimation::OnBegin() {
    const LevelData* level = _levelController ? _levelController->GetLevelData() : nullptr;
    _earned = level ? std::clamp(int(level->Stars), 0, 3) : 0;
    // Reset for each run: the last one left -1, with which HasEnded would be true at once.
    _current = 2;
}

void HideStarsAnimation::Step() {
    const float share = _duration / 3;
    const size_t k = size_t(_current);
    const float v = Easing::EaseInQuartic(_animationTime, 1, 0, share);
    // With 2 stars earned, slot 2 shrinks its empty star, then slots 1 and 0 their filled ones.
    SetScale(_current < _earned ? _filledStars[k] : _emptyStars[k], v);
    if (_animationTime >= share) {
        SetScale(_filledStars[k], 0);
        SetScale(_emptyStars[k], 0);
        --_current;
        // Minus one frame, so that adding this frame's delta starts the next star at 0.
        _animationTime = -engine::Time::DeltaTime();
    }
}
