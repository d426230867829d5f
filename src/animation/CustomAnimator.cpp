/*
 * Moves each job from the running list to the ended list and only then runs its callback and
 * starts its follow-ups. Because an ended job has already left the running list, its callback can
 * add it again for a new run.
 */
#include "animation/CustomAnimator.h"

#include <algorithm>
#include <string>

#include "animation/IAnimationJob.h"
#include "engine/core/Log.h"

namespace {
// Enough for every job a scene runs at once, so stepping never allocates.
constexpr size_t ReservedJobs = 64;
}  // namespace

CustomAnimator::CustomAnimator() {
    _animationJobs.reserve(ReservedJobs);
    _endedAnimationJobs.reserve(ReservedJobs);
}

bool CustomAnimator::Contains(const IAnimationJob* job) const {
    return std::find(_animationJobs.begin(), _animationJobs.end(), job) != _animationJobs.end();
}

void CustomAnimator::Remove(IAnimationJob* job) {
    auto it = std::find(_animationJobs.begin(), _animationJobs.end(), job);
    if (it != _animationJobs.end()) _animationJobs.erase(it);
}

void CustomAnimator::AddAnimationJob(IAnimationJob* job) {
    if (!job || Contains(job)) return;
    _animationJobs.push_back(job);
    // The time is reset before OnBegin because OnBegin may call Stop, which a later reset would
    // undo.
    job->ResetTime();
    job->OnBegin();
}

// A job is stepped before its time advances, so it first sees time 0. With a duration of 1 and
// frames of 0.4 it is stepped at 0, 0.4 and 0.8, and the fourth call ends it at 1.2; the exact end
// state is therefore left to OnEnd.
void CustomAnimator::Step() {
    if (!_playing || _animationJobs.empty()) return;
    // By index: a job's Step may add jobs to this animator, which are then visited in this walk too.
    for (size_t i = 0; i < _animationJobs.size();) {
        IAnimationJob* job = _animationJobs[i];
        if (job->HasEnded()) {
            job->OnEnd();
            // OnEnd must not reset this animator, but if it did, the list has changed under us.
            if (i < _animationJobs.size() && _animationJobs[i] == job)
                _animationJobs.erase(_animationJobs.begin() + std::ptrdiff_t(i));
            else
                Remove(job);
            // The index stays put, as the erase has moved the next job into this place.
            _endedAnimationJobs.push_back(job);
        } else {
            job->Step();
            job->AdvanceTime();
            ++i;
        }
    }
    // Runs after the walk, so follow-ups started here get their first step in the next call.
    ProcessEndedAnimations();
}

void CustomAnimator::ProcessEndedAnimations() {
    if (_endedAnimationJobs.empty()) return;
    for (size_t i = 0; i < _endedAnimationJobs.size(); ++i) {
        IAnimationJob* job = _endedAnimationJobs[i];
        job->CallCallbacks();
        // Next is read after the callback, so follow-ups the callback adds or clears are taken
        // into account.
        ScheduleNext(job->Next());
    }
    _endedAnimationJobs.clear();
}

void CustomAnimator::ScheduleNext(const std::vector<IAnimationJob*>* jobs) {
    if (!jobs) return;
    for (size_t i = 0; i < jobs->size(); ++i) AddAnimationJob((*jobs)[i]);
}

void CustomAnimator::Reset() {
    // Clearing the ended list as well drops the callbacks of jobs still waiting in it.
    _animationJobs.clear();
    _endedAnimationJobs.clear();
}

void CustomAnimator::SkipAllAnimations() {
    // Each round ends the jobs running at its start. If A is followed by B, the first round ends A
    // and starts B, and the second ends B.
    for (int round = 0; !_animationJobs.empty(); ++round) {
        if (round == MaxSkipRounds) {
            engine::Log::Error("Skipping animations: follow-up jobs still starting after " +
                               std::to_string(MaxSkipRounds) + " rounds; the remaining " +
                               std::to_string(_animationJobs.size()) + " jobs are left running");
            return;
        }
        // OnEnd may add jobs to this animator; those belong to the next round, like follow-ups.
        size_t count = _animationJobs.size();
        for (size_t i = 0; i < count && i < _animationJobs.size(); ++i) _animationJobs[i]->OnEnd();
        // OnEnd may have shortened the list, so the count is cut to what is left before the ranges
        // are copied and erased.
        count = std::min(count, _animationJobs.size());
        _endedAnimationJobs.insert(_endedAnimationJobs.end(), _animationJobs.begin(),
                                   _animationJobs.begin() + std::ptrdiff_t(count));
        _animationJobs.erase(_animationJobs.begin(), _animationJobs.begin() + std::ptrdiff_t(count));
        ProcessEndedAnimations();
    }
}

void CustomAnimator::CancelAllAnimations() {
    // Repeats in case an OnCancel adds jobs; these are cancelled in the next pass.
    while (!_animationJobs.empty()) {
        size_t count = _animationJobs.size();
        for (size_t i = 0; i < count && i < _animationJobs.size(); ++i) _animationJobs[i]->OnCancel();
        count = std::min(count, _animationJobs.size());
        _animationJobs.erase(_animationJobs.begin(), _animationJobs.begin() + std::ptrdiff_t(count));
    }
}
