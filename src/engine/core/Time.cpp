#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float unscaledSeconds) {
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    // A long stall (window dragged, debugger) must not make animations jump past their ends wildly.
    if (unscaledSeconds > 0.25f) unscaledSeconds = 0.25f;
    _unscaledDeltaTime = unscaledSeconds;
    _deltaTime = unscaledSeconds * _timeScale;
    _unscaledTime += unscaledSeconds;
    _time += _deltaTime;
    ++_frameCount;
}

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = _time = _unscaledTime = 0;
    _timeScale = 1;
    _frameCount = 0;
}

}  // namespace engine
