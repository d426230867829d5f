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
    // Room for count follow-ups, for a job given them during play.
    void ReserveNext(size_t count);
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

// Whether a job's things to animate form a list (each add is one entry, paired by index with what was
// recorded at the add) or a set (a thing added twice is animated once).
enum class AnimatedObjects { List, Set };

// The base of the jobs that animate a container of things, filled by AddObjectToAnimate before each use.
// Entry is what the job keeps per thing: the pointer itself, or a record built from it at the add (a
// start position, say). A run ends at once when there is nothing to animate, and the job lets go of its
// things when a run ends (ReleaseObjects) unless PersistObjects is set; the jobs that offer the flag
// publish it, the others always let go. Owned, like every job, by the object that created it.
template <class Object, class Entry = Object*, AnimatedObjects Kind = AnimatedObjects::List>
class ObjectsAnimationJob : public AnimationJob {
public:
    // Null is never added.
    void AddObjectToAnimate(Object* object) {
        if (!object) return;
        if constexpr (Kind == AnimatedObjects::Set) {
            if (std::find(_animatedObjects.begin(), _animatedObjects.end(), object) != _animatedObjects.end())
                return;
        }
        _animatedObjects.emplace_back(object);
    }
    bool HasObjectsToAnimate() const { return !_animatedObjects.empty(); }

    // With nothing to animate the job ends at the next animator step, without being stepped.
    void OnBegin() override {
        if (_animatedObjects.empty()) Stop();
    }

protected:
    explicit ObjectsAnimationJob(float duration, size_t reserved = ReservedObjects) : AnimationJob(duration) {
        _animatedObjects.reserve(reserved);
    }

    void ClearObjects() { _animatedObjects.clear(); }
    // Empties the container unless PersistObjects, so that the next use starts empty.
    void ReleaseObjects() {
        if (!PersistObjects) _animatedObjects.clear();
    }

    bool PersistObjects = false;
    std::vector<Entry> _animatedObjects;
};
