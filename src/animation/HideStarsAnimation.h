#pragma once
// The score panel's stars leave: from the third to the first, each star (the filled one if it was
// earned, else the empty one) swells a little and shrinks away over a third of the duration. A skipped
// run leaves the stars as they were. Built once per panel with the panel's stars; reads the earned stars
// when it begins.
#include <array>

#include "animation/AnimationJob.h"

namespace engine {
class SceneObject;
}
class ILevelFlow;

class HideStarsAnimation : public AnimationJob {
public:
    using Stars = std::array<engine::SceneObject*, 3>;

    HideStarsAnimation(ILevelFlow* levelController, Stars filledStars, Stars emptyStars, float duration);

    void OnBegin() override;
    // Ended once the first star has gone, not by time.
    bool HasEnded() const override { return _current < 0; }
    void Step() override;

private:
    ILevelFlow* _levelController;
    Stars _filledStars;
    Stars _emptyStars;
    int _earned = 0;
    int _current = 2;
};
