/*
 * Runs a small state machine over the earned stars: OnBegin reads how many there are and shrinks
 * the filled ones to nothing, and Step grows the star at _current, then moves on and restarts the
 * clock. HasEnded compares _current with _earned, so while the animator asks it before each Step
 * the index stays inside the arrays.
 */
#include "animation/AchievedStarsAnimation.h"

#include <algorithm>

#include "board/ILevelFlow.h"
#include "board/LevelData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "services/Config.h"

namespace {
void SetScale(engine::SceneObject* star, float s) {
    if (star) star->Transform().LocalScale = {s, s, s};
}
void Hide(engine::SceneObject* star) {
    if (star) star->SetActive(false);
}
}  // namespace

AchievedStarsAnimation::AchievedStarsAnimation(ILevelFlow* levelController, Stars filledStars,
                                               Stars emptyStars, float duration)
    : AnimationJob(duration),
      _levelController(levelController),
      _filledStars(filledStars),
      _emptyStars(emptyStars) {}

void AchievedStarsAnimation::PlaySound(AudioManager::Sound sound) {
    if (Config::AudioManager) Config::AudioManager->PlaySound(sound);
}

void AchievedStarsAnimation::OnBegin() {
    const LevelData* level = _levelController ? _levelController->GetLevelData() : nullptr;
    // The panel has three stars; a count outside 0..3 must not reach past them.
    _earned = level ? std::clamp(int(level->Stars), 0, 3) : 0;
    _current = 0;
    for (engine::SceneObject* star : _filledStars) SetScale(star, 0);
    PlaySound(AudioManager::Sound::ScoreStar1);
}

void AchievedStarsAnimation::Step() {
    const float share = _duration / 3;
    // A duration of zero makes p 1, so each star is finished in a single step.
    const float p = share > 0 ? _animationTime / share : 1;
    // Rises from 0 to a peak of 1.25 at p = 0.5 and settles back to 1 at p = 1.
    const float v = 4 * p * p * p - 9 * p * p + 6 * p;
    SetScale(_filledStars[size_t(_current)], v);
    // v first passes 1 just after p = 0.25, when the filled star is large enough to cover the
    // empty one.
    if (v > 1) Hide(_emptyStars[size_t(_current)]);
    if (_animationTime >= share) {
        // A late frame can carry p past 1, where the curve climbs again (1.152 at p = 1.2), so the
        // scale is set exactly.
        SetScale(_filledStars[size_t(_current)], 1);
        ++_current;
        // So that the next star starts at time 0 after this step's AdvanceTime.
        _animationTime = -engine::Time::DeltaTime();
        // _current is already the next star here: 1 picks the second star's sound, 2 the third's.
        if (_current < _earned)
            PlaySound(_current == 2 ? AudioManager::Sound::ScoreStar3 : AudioManager::Sound::ScoreStar2);
    }
}

// A skip comes here without the remaining steps, so every earned star is put in its final state
// again.
void AchievedStarsAnimation::OnEnd() {
    for (int i = 0; i < _earned; ++i) {
        SetScale(_filledStars[size_t(i)], 1);
        Hide(_emptyStars[size_t(i)]);
    }
    PlaySound(AudioManager::Sound::ScoreText);
}
