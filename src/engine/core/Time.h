#pragma once
// Frame time. The application advances it once per frame; all game timing comes from DeltaTime, so a
// time scale of 0 pauses every animation.
namespace engine {

class Time {
public:
    static float DeltaTime() { return _deltaTime; }
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
    // Seconds of scaled time since the start: the clock the game's timers and animations read.
    static float Now() { return _time; }
    static float UnscaledTime() { return _unscaledTime; }
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    static int FrameCount() { return _frameCount; }
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Called by the application (and by tests that step frames by hand) at the start of each frame.
    static void Advance(float unscaledSeconds);
    static void Reset();

private:
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline float _time = 0;
    static inline float _unscaledTime = 0;
    static inline float _timeScale = 1;
    static inline int _frameCount = 0;
    static inline int _targetFrameRate = 60;
};

}  // namespace engine
