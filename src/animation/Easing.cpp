/*
 * Turns time into a fraction p of the duration and feeds it to a polynomial that is 0 at p = 0 and
 * 1 at p = 1. A duration of zero or less returns the end value, which also avoids the division.
 * Time is not clamped, so callers passing more than the duration get values beyond the curve's
 * end.
 */
#include "animation/Easing.h"

// Every curve is start - (start - end) * polynomial(p), in 32-bit floats.
namespace {
// A polynomial above 1 overshoots: from 0 to 10, 1.25 gives 12.5. It works equally for an end
// below the start.
float Apply(float start, float end, float polynomial) {
    return start - (start - end) * polynomial;
}
}  // namespace

float Easing::Linear(float time, float start, float end, float duration) {
    if (duration <= 0) return end;
    const float p = time / duration;
    return Apply(start, end, p);
}

float Easing::EaseOutCubic(float time, float start, float end, float duration) {
    if (duration <= 0) return end;
    // q runs from -1 to 0, so the curve starts fast and flattens: 0.875 of the way at half time.
    const float q = time / duration - 1;
    return Apply(start, end, q * q * q + 1);
}

float Easing::EaseOutQuint(float time, float start, float end, float duration) {
    if (duration <= 0) return end;
    const float q = time / duration - 1;
    return Apply(start, end, q * q * q * q * q + 1);
}

float Easing::EaseInCubic(float time, float start, float end, float duration) {
    if (duration <= 0) return end;
    const float p = time / duration;
    return Apply(start, end, p * p * p);
}

// Joins an ease-in to the middle value and an ease-out from it. From 0 to 100, a quarter of the
// time gives 6.25, half gives 50 and three quarters 93.75.
float Easing::EaseInOutCubic(float time, float start, float end, float duration) {
    if (duration <= 0) return end;
    const float half = duration / 2;
    const float middle = start + (end - start) * 0.5f;
    if (time < half) {
        const float u = time / half;
        return Apply(start, middle, u * u * u);
    }
    const float v = (time - half) / half - 1;
    return Apply(middle, end, v * v * v + 1);
}

float Easing::EaseInQuartic(float time, float start, float end, float duration) {
    if (duration <= 0) return end;
    const float p = time / duration;
    const float p2 = p * p;
    // Pulls back before moving forward: from 0 to 100 it is at -37.5 at half time.
    return Apply(start, end, 2 * p2 * p2 + 2 * p2 * p - 3 * p2);
}

float Easing::EaseOutBack(float time, float start, float end, float duration) {
    if (duration <= 0) return end;
    const float p = time / duration;
    const float p2 = p * p;
    // Overshoots to 1.25 at half time, then settles on the end.
    return Apply(start, end, 4 * p2 * p - 9 * p2 + 6 * p);
}

float Easing::EaseOutBackQuartic(float time, float start, float end, float duration) {
    if (duration <= 0) return end;
    const float p = time / duration;
    const float p2 = p * p;
    // Overshoots further than EaseOutBack, with 1.375 at half time.
    return Apply(start, end, -2 * p2 * p2 + 10 * p2 * p - 15 * p2 + 8 * p);
}
