#pragma once
// A list of running animation jobs, stepped once per frame by whoever owns the animator. Holds the jobs
// by plain pointers: their owners keep them alive, and an owner that goes away with its scene relies on
// AnimationManager::Setup (or Reset) to empty the shared animators before the next scene runs.
#include <vector>

class IAnimationJob;

class CustomAnimator {
public:
    // A skip drives follow-up chains to their end within one call; a chain that is still starting new
    // jobs after this many rounds is taken to be endless, logged and left running.
    static constexpr int MaxSkipRounds = 10000;

    CustomAnimator();
    CustomAnimator(const CustomAnimator&) = delete;
    CustomAnimator& operator=(const CustomAnimator&) = delete;

    // Starts a run of the job (time 0, OnBegin at once); none, or a job that is already running, is
    // ignored.
    void AddAnimationJob(IAnimationJob* job);
    void Step();
    void ProcessEndedAnimations();
    void ScheduleNext(const std::vector<IAnimationJob*>* jobs);
    bool Animates() const { return _playing && !_animationJobs.empty(); }
    void Play() { _playing = true; }
    // A stopped animator keeps its jobs but does not step them.
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }
    // Forgets every job without calling anything on it.
    void Reset();
    // Ends every running job, and every job they start, at once (OnEnd, callbacks, follow-ups; no Step).
    void SkipAllAnimations();
    // Abandons every running job: OnCancel only, no OnEnd, no callback, no follow-up.
    void CancelAllAnimations();

    bool Contains(const IAnimationJob* job) const;
    const std::vector<IAnimationJob*>& Jobs() const { return _animationJobs; }

private:
    void Remove(IAnimationJob* job);

    std::vector<IAnimationJob*> _animationJobs;
    std::vector<IAnimationJob*> _endedAnimationJobs;
    bool _playing = true;
};
