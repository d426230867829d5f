#pragma once
// A waiting routine: a list of frame-driven steps (wait seconds, wait until, wait a frame, do) stepped
// once per frame by the scene manager after the behaviours' updates. Never a thread.
#include <functional>
#include <vector>

namespace engine {

class SceneObject;

class Routine {
public:
    Routine& WaitSeconds(float seconds);
    Routine& WaitUnscaledSeconds(float seconds);
    Routine& WaitUntil(std::function<bool()> condition);
    Routine& WaitFrame();
    Routine& Do(std::function<void()> action);
    // Runs as many steps as are ready this frame; true when the routine has finished.
    bool Step();
    bool Finished() const { return _index >= _steps.size(); }
    void Stop() { _index = _steps.size(); }
    SceneObject* Owner = nullptr;

private:
    enum class Kind { Seconds, UnscaledSeconds, Until, Frame, Do };
    struct StepData {
        Kind kind;
        float seconds = 0;
        std::function<bool()> condition;
        std::function<void()> action;
    };
    std::vector<StepData> _steps;
    size_t _index = 0;
    float _elapsed = 0;
    bool _waitingStarted = false;
};

}  // namespace engine
