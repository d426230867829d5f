#pragma once
// The base of every concrete animation job: the job's clock, its callback and its follow-up jobs. A
// concrete job only applies its state in Step (and its exact end state in OnEnd); everything about time,
// ending, callbacks and chaining lives here so that every job behaves alike when re-used. Owned by the
// object that created it.
#include <functional>
#include <optional>
#include <vector>

#include "animation/IAnimationJob.h"

class AnimationJob : public IAnimationJob {
public:
    explicit AnimationJob(float duration) : _duration(duration) {}
    AnimationJob(const AnimationJob&) = delete;
    AnimationJob& operator=(const AnimationJob&) = delete;

    void SetDuration(float duration) override { _duration = duration; }
    const std::vector<IAnimationJob*>* Next() const override { return _next ? &*_next : nullptr; }
    // Returns this job, so that calls chain.
    AnimationJob* AddNext(IAnimationJob* job) override;
    AnimationJob* SetCallback(std::function<void()> callback) override;
    // The callback stays set afterwards: a re-used job calls it again at every end.
    void CallCallbacks() override;
    void ResetTime() override { _animationTime = 0; }
    // Frame time is scaled, so a time scale of 0 holds every job where it is.
    void AdvanceTime() override;
    void OnBegin() override {}
    void OnEnd() override {}
    // Pushes the time past the end and drops the follow-ups.
    void OnCancel() override;
    virtual bool InProgress() const { return _animationTime > 0 && _animationTime < _duration; }
    bool HasEnded() const override { return _duration <= _animationTime; }
    void Step() override = 0;

    // Empties the follow-up list (keeping its storage, so the next AddNext does not allocate).
    void ClearNext();
    // Make the job end at its animator's next step: Stop keeps the follow-ups, Cancel drops them.
    // Neither removes the job from its animator.
    void Stop();
    void Cancel();

    float Duration() const { return _duration; }
    float AnimationTime() const { return _animationTime; }

protected:
    float _duration;
    float _animationTime = 0;
    std::function<void()> _callback;
    unsigned _callbackGeneration = 0;
    std::optional<std::vector<IAnimationJob*>> _next;
};
