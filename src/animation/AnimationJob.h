#pragma once
// The base of every concrete animation job: the job's clock, its callback and its follow-up jobs. A
// concrete job only applies its state in Step (and its exact end state in OnEnd); everything about time,
// ending, callbacks and chaining lives here so that every job behaves alike when re-used. Owned by the
// object that created it.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "animation/IAnimationJob.h"

class AnimationJob : public IAnimationJob {
public:
    // Object lists are reserved for a full 8 x 8 board, so filling a job never allocates during play.
    static constexpr size_t ReservedObjects = 64;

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
    // The containers that are sets: a thing added twice is animated once. Null is never added.
    template <class T>
    static void AddToSet(std::vector<T*>& set, T* item) {
        if (item && std::find(set.begin(), set.end(), item) == set.end()) set.push_back(item);
    }

    float _duration;
    float _animationTime = 0;
    std::function<void()> _callback;
    unsigned _callbackGeneration = 0;
    std::optional<std::vector<IAnimationJob*>> _next;
};
