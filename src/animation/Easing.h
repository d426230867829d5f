#pragma once
// The curves jobs interpolate with: each maps (time, start, end, duration) to a value that is start at
// time 0 and end at time = duration. None clamps; jobs call them with 0 <= time < duration.
// A duration of 0 or less gives end (a job of no length is already at its end).

// What a job holds: a plain function, so that a job needs no allocation to store its curve.
using EasingFunc = float (*)(float time, float start, float end, float duration);

class Easing {
public:
    static float Linear(float time, float start, float end, float duration);
    static float EaseOutCubic(float time, float start, float end, float duration);
    static float EaseOutQuint(float time, float start, float end, float duration);
    static float EaseInCubic(float time, float start, float end, float duration);
    // Cubic in over the first half to the midpoint, cubic out over the second.
    static float EaseInOutCubic(float time, float start, float end, float duration);
    // Dips below start (to start - 0.393 * (end - start) near 0.569 of the way) before rising to end.
    static float EaseInQuartic(float time, float start, float end, float duration);
    // Overshoots end (to start + 1.25 * (end - start) halfway) and comes back.
    static float EaseOutBack(float time, float start, float end, float duration);
    // Overshoots end (to start + 1.393 * (end - start) near 0.431 of the way) and comes back.
    static float EaseOutBackQuartic(float time, float start, float end, float duration);
};
