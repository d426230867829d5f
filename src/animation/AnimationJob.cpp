#include "animation/AnimationJob.h"

#include <algorithm>

#include "engine/core/Time.h"

AnimationJob* AnimationJob::AddNext(IAnimationJob* job) {
    if (!_next) _next.emplace();
    // A job given twice (a second star taken while the level's name still hides) follows once.
    if (std::find(_next->begin(), _next->end(), job) == _next->end()) _next->push_back(job);
    return this;
}

AnimationJob* AnimationJob::SetCallback(std::function<void()> callback) {
    _callback = std::move(callback);
    ++_callbackGeneration;
    return this;
}

// A callback often re-arms its own job, sometimes with a new callback; the running one is moved out
// first so that replacing it cannot destroy it mid-call, and put back unless it was replaced.
void AnimationJob::CallCallbacks() {
    if (!_callback) return;
    std::function<void()> callback = std::move(_callback);
    _callback = nullptr;
    const unsigned generation = ++_callbackGeneration;
    callback();
    if (_callbackGeneration == generation) _callback = std::move(callback);
}

void AnimationJob::AdvanceTime() {
    _animationTime += engine::Time::DeltaTime();
}

void AnimationJob::OnCancel() {
    _animationTime = _duration + 1;
    ClearNext();
}

void AnimationJob::ReserveNext(size_t count) {
    if (!_next) _next.emplace();
    _next->reserve(count);
}

void AnimationJob::ClearNext() {
    if (_next) _next->clear();
}

void AnimationJob::Stop() {
    _animationTime = _duration + 1;
}

void AnimationJob::Cancel() {
    _animationTime = _duration + 1;
    ClearNext();
}
