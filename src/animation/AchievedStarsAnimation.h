#pragma once
// The score panel's star reveal: the stars earned in the level pop in one after another from the left,
// each over a third of the duration with an overshoot, each covering its empty star, with a rising
// chime; the end shows every earned star at once and plays the closing sound. Built once per panel with
// the panel's three filled and three empty stars; reads the earned stars when it begins.
#include <array>

#include "animation/AnimationJob.h"
#include "services/AudioManager.h"

namespace engine {
class SceneObject;
}
class ILevelFlow;

class AchievedStarsAnimation : public AnimationJob {
public:
    using Stars = std::array<engine::SceneObject*, 3>;

    AchievedStarsAnimation(ILevelFlow* levelController, Stars filledStars, Stars emptyStars, float duration);

    void OnBegin() override;
    // Ended once every earned star has been shown, not by time.
    bool HasEnded() const override { return _current >= _earned; }
    void Step() override;
    void OnEnd() override;

protected:
    // Through the game's audio manager; tests listen here.
    virtual void PlaySound(AudioManager::Sound sound);

private:
    ILevelFlow* _levelController;
    Stars _filledStars;
    Stars _emptyStars;
    int _earned = 0;
    int _current = 0;
};
