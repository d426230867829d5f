/*
 * The builder calls append steps to a list, and Step walks it with one index, running on through
 * finished steps in the same call until one has to wait. The elapsed time and the waiting flag
 * belong to the current step and are cleared as it is passed.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

Routine& Routine::WaitSeconds(float seconds) {
    _steps.push_back({Kind::Seconds, seconds, {}, {}});
    return *this;
}
Routine& Routine::WaitUnscaledSeconds(float seconds) {
    _steps.push_back({Kind::UnscaledSeconds, seconds, {}, {}});
    return *this;
}
Routine& Routine::WaitUntil(std::function<bool()> condition) {
    _steps.push_back({Kind::Until, 0, std::move(condition), {}});
    return *this;
}
Routine& Routine::WaitFrame() {
    _steps.push_back({Kind::Frame, 0, {}, {}});
    return *this;
}
Routine& Routine::Do(std::function<void()> action) {
    _steps.push_back({Kind::Do, 0, {}, std::move(action)});
    return *this;
}

bool Routine::Step() {
    while (_index < _steps.size()) {
        StepData& s = _steps[_index];
        switch (s.kind) {
            case Kind::Do:
                // Advanced before the action runs, so inside the last action Finished is already
                // true.
                ++_index;
                if (s.action) s.action();
                continue;
            case Kind::Frame:
                if (!_waitingStarted) {
                    _waitingStarted = true;
                    return false;
                }
                break;
            case Kind::Until:
                if (s.condition && !s.condition()) return false;
                break;
            case Kind::Seconds:
            case Kind::UnscaledSeconds:
                // The frame that reaches the wait counts too: at 0.5 s a frame, a wait of 1 s ends
                // in the second frame.
                _elapsed += s.kind == Kind::Seconds ? Time::DeltaTime() : Time::UnscaledDeltaTime();
                if (_elapsed < s.seconds) return false;
                break;
        }
        ++_index;
        _elapsed = 0;
        _waitingStarted = false;
    }
    return true;
}

}  // namespace engine
