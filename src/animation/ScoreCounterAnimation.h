#pragma once
// Counts a text's number up (or down) from a start to a final value, showing whole numbers only. Built
// once on its text by its panel.
#include "animation/AnimationJob.h"

namespace engine {
class Text;
}

class ScoreCounterAnimation : public AnimationJob {
public:
    ScoreCounterAnimation(engine::Text* text, float duration);

    void SetScore(int start, int final);

    // Without a text it ends at the next step.
    void OnBegin() override;
    void Step() override;
    void OnEnd() override;

private:
    void Show(int value);

    engine::Text* _text;
    int _start = 0;
    int _final = 0;
};
