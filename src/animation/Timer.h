#pragma once
// A countdown on a scene object: once started, and once a callback is set, it counts the frame time
// down and calls the callback once when the time has run out. The scene object owns it; no part of the
// game starts one on its own.
#include <functional>

#include "engine/core/Component.h"

class Timer : public engine::Behaviour {
public:
    void Awake() override { _timerEnabled = false; }
    void Update() override;

    void StartTimer(float seconds);
    void StopTimer() { _timerEnabled = false; }
    void SetElapsedCallback(std::function<void()> callback) { _onElapsedCallback = std::move(callback); }
    bool IsRunning() const { return _timerEnabled; }

private:
    bool _timerEnabled = false;
    float _timerTimeout = 0;
    std::function<void()> _onElapsedCallback;
};
