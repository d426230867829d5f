#include "animation/Timer.h"

#include "engine/core/Time.h"

void Timer::StartTimer(float seconds) {
    _timerTimeout = seconds;
    _timerEnabled = true;
}

void Timer::Update() {
    if (!_timerEnabled || !_onElapsedCallback) return;
    _timerTimeout -= engine::Time::DeltaTime();
    if (_timerTimeout < 0) {
        // Disabled before the call, so that the callback may start the timer again.
        _timerEnabled = false;
        _onElapsedCallback();
    }
}
