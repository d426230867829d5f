#include "animation/ScoreCounterAnimation.h"

#include <charconv>
#include <cmath>

#include "animation/Easing.h"
#include "engine/ui/Text.h"

ScoreCounterAnimation::ScoreCounterAnimation(engine::Text* text, float duration)
    : AnimationJob(duration), _text(text) {}

void ScoreCounterAnimation::SetScore(int start, int final) {
    _start = start;
    _final = final;
}

void ScoreCounterAnimation::OnBegin() {
    if (!_text) Stop();
}

// Written through a stack buffer: a number fits the string's own storage, so counting never allocates.
void ScoreCounterAnimation::Show(int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    _text->Content.assign(digits, end);
}

void ScoreCounterAnimation::Step() {
    // nearbyint rounds halves to even in the default rounding mode.
    const float value = Easing::Linear(_animationTime, float(_start), float(_final), _duration);
    Show(int(std::nearbyint(value)));
}

void ScoreCounterAnimation::OnEnd() {
    if (_text) Show(_final);
}
