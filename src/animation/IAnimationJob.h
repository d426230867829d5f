#pragma once
// What an animator holds a running job by. Jobs are owned by whoever created them (usually as a field,
// made once and re-used); animators and follow-up lists only point at them.
#include <functional>
#include <vector>

class IAnimationJob {
public:
    virtual ~IAnimationJob() = default;

    virtual void OnBegin() = 0;
    virtual void OnEnd() = 0;
    virtual void OnCancel() = 0;
    virtual bool HasEnded() const = 0;
    virtual void Step() = 0;
    virtual void SetDuration(float duration) = 0;
    // The jobs to start when this one has ended; none until the first AddNext.
    virtual const std::vector<IAnimationJob*>* Next() const = 0;
    // A job already among them is not added again.
    virtual IAnimationJob* AddNext(IAnimationJob* job) = 0;
    virtual IAnimationJob* SetCallback(std::function<void()> callback) = 0;
    virtual void CallCallbacks() = 0;
    virtual void ResetTime() = 0;
    virtual void AdvanceTime() = 0;
};
