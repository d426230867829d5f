/*
 * Pins down the life of a job in an animator: begin within the add, steps from time zero, then
 * end, callback and follow-ups, and how skip, cancel, stop and reset cut that short. The tests
 * drive the animator by frames or by a skip and compare the journal or the jobs' counters with
 * exact values. The order matters because callbacks may add jobs again and follow-ups may restart
 * jobs that have just ended. The last test uses a job without a journal, to count allocations.
 */
#include "animation/CustomAnimator.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <new>

#include "AllocationCounter.h"
#include "AnimationFixture.h"
#include "RecordingJob.h"
#include "engine/core/Log.h"

namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

class CustomAnimatorTest : public AnimationFixture {
protected:
    CustomAnimator animator;
    Journal journal;
};

// A frame steps the job at its current time and then moves that time on: 0.5 s in 0.25 s frames
// gives steps at 0 and 0.25, leaves the time at 0.5, and ends in the third frame.
TEST_F(CustomAnimatorTest, StepsFromTimeZeroAndEndsOneStepAfterTheDuration) {
    RecordingJob job("a", 0.5f, journal);
    animator.AddAnimationJob(&job);
    EXPECT_THAT(journal, ElementsAre("a.begin"));  // at once, within the add
    Frame(animator);
    Frame(animator);
    EXPECT_TRUE(animator.Animates());  // time has reached the duration but the job has not ended yet
    Frame(animator);
    EXPECT_THAT(job.StepTimes, ElementsAre(0.0f, 0.25f));
    EXPECT_THAT(journal, ElementsAre("a.begin", "a.step", "a.step", "a.end", "a.callback"));
    EXPECT_FALSE(animator.Animates());
}

TEST_F(CustomAnimatorTest, AddingARunningJobAgainChangesNothing) {
    RecordingJob job("a", 1, journal);
    animator.AddAnimationJob(&job);
    Frame(animator);
    animator.AddAnimationJob(&job);
    animator.AddAnimationJob(nullptr);
    EXPECT_EQ(job.Begins, 1);
    // One frame has passed; a restart by the second add would have put this back to 0.
    EXPECT_EQ(job.AnimationTime(), 0.25f);
    EXPECT_EQ(animator.Jobs().size(), 1u);
}

TEST_F(CustomAnimatorTest, ZeroDurationAndStopInBeginEndWithoutAStep) {
    RecordingJob zero("zero", 0, journal);
    RecordingJob stopped("stopped", 1, journal, RecordingJob::OnBeginDoes::Stop);
    RecordingJob follow("follow", 1, journal);
    stopped.AddNext(&follow);
    animator.AddAnimationJob(&zero);
    animator.AddAnimationJob(&stopped);
    Frame(animator);
    // Both OnEnds run before either callback; follow-ups begin after all callbacks.
    EXPECT_THAT(journal, ElementsAre("zero.begin", "stopped.begin", "zero.end", "stopped.end",
                                     "zero.callback", "stopped.callback", "follow.begin"));
    EXPECT_TRUE(zero.StepTimes.empty());
    EXPECT_TRUE(stopped.StepTimes.empty());
    EXPECT_TRUE(follow.StepTimes.empty());  // its first step comes at the next animator step
    Frame(animator);
    EXPECT_THAT(follow.StepTimes, ElementsAre(0.0f));
}

TEST_F(CustomAnimatorTest, CancelInBeginEndsWithCallbackButDropsFollowUps) {
    RecordingJob cancelled("c", 1, journal, RecordingJob::OnBeginDoes::Cancel);
    RecordingJob follow("follow", 1, journal);
    cancelled.AddNext(&follow);
    animator.AddAnimationJob(&cancelled);
    Frame(animator);
    EXPECT_THAT(journal, ElementsAre("c.begin", "c.end", "c.callback"));
    ASSERT_NE(cancelled.Next(), nullptr);
    // The cancel empties the list, although end and callback still run as after a normal end.
    EXPECT_TRUE(cancelled.Next()->empty());
    EXPECT_FALSE(animator.Animates());
}

TEST_F(CustomAnimatorTest, SkipDrivesAWholeChainToItsEndWithinTheCall) {
    RecordingJob a("a", 1, journal), b("b", 1, journal), c("c", 1, journal);
    a.AddNext(&b);
    b.AddNext(&c);
    animator.AddAnimationJob(&a);
    Frame(animator);
    // Clears a's begin and first step, so the list below holds just what the skip causes: b and c
    // begin and end without a step.
    journal.clear();
    animator.SkipAllAnimations();
    EXPECT_THAT(journal, ElementsAre("a.end", "a.callback", "b.begin", "b.end", "b.callback", "c.begin",
                                     "c.end", "c.callback"));
    EXPECT_FALSE(animator.Animates());
    EXPECT_EQ(a.Ends + b.Ends + c.Ends, 3);
}

// A follow-up given twice (a second star taken while the level's name hides) starts once, and giving it
// again takes no memory.
TEST_F(CustomAnimatorTest, AFollowUpGivenTwiceStartsOnce) {
    RecordingJob a("a", 1, journal), b("b", 1, journal);
    a.AddNext(&b);
    // Created after the first AddNext, which may allocate to store the entry; just the repeat is
    // measured.
    CountAllocations allocations;
    a.AddNext(&b);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(a.Next()->size(), 1u);
    animator.AddAnimationJob(&a);
    for (int i = 0; i < 300 && animator.Animates(); ++i) Frame(animator);
    EXPECT_EQ(b.Ends, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.begin"), 1);
}

TEST_F(CustomAnimatorTest, CancelAbandonsTheChain) {
    RecordingJob a("a", 1, journal), b("b", 1, journal), c("c", 1, journal);
    a.AddNext(&b);
    b.AddNext(&c);
    animator.AddAnimationJob(&a);
    animator.CancelAllAnimations();
    EXPECT_THAT(journal, ElementsAre("a.begin", "a.cancel"));
    EXPECT_TRUE(a.Next()->empty());
    // A cancelled job's time lies beyond its duration, so it reads as finished.
    EXPECT_GT(a.AnimationTime(), a.Duration());
    EXPECT_EQ(b.Next()->size(), 1u);  // never started, so untouched
    Frame(animator);
    EXPECT_THAT(journal, ElementsAre("a.begin", "a.cancel"));
}

TEST_F(CustomAnimatorTest, AStoppedAnimatorKeepsItsJobsAndContinuesAfterPlay) {
    RecordingJob a("a", 1, journal), late("late", 1, journal);
    animator.AddAnimationJob(&a);
    Frame(animator);
    animator.Stop();
    EXPECT_FALSE(animator.Animates());
    Frame(animator);
    Frame(animator);
    // Even while stopped, an add begins the job at once; only the stepping waits.
    animator.AddAnimationJob(&late);
    EXPECT_EQ(late.Begins, 1);
    EXPECT_THAT(a.StepTimes, ElementsAre(0.0f));
    animator.Play();
    EXPECT_TRUE(animator.Animates());
    Frame(animator);
    // The two frames during the stop left the job's time alone: it goes on at 0.25 and not at
    // 0.75.
    EXPECT_THAT(a.StepTimes, ElementsAre(0.0f, 0.25f));
}

TEST_F(CustomAnimatorTest, AReusedJobRestartsFromItsCallbackAndKeepsItsFollowUps) {
    RecordingJob a("a", 0.25f, journal), b("b", 0.25f, journal);
    a.AddNext(&b);
    int runs = 0;
    a.SetCallback([&] {
        if (++runs < 2) animator.AddAnimationJob(&a);
    });
    animator.AddAnimationJob(&a);
    // a ends in the second frame, starts again from its callback, and b begins after it. Both end
    // in the fourth frame, where follow-ups begin after all ends, so b is idle again and can begin
    // a second time.
    for (int i = 0; i < 300 && animator.Animates(); ++i) Frame(animator);
    EXPECT_THAT(a.StepTimes, ElementsAre(0.0f, 0.0f));
    EXPECT_EQ(a.Begins, 2);
    EXPECT_EQ(b.Begins, 2);  // the follow-up list is kept after it was scheduled
    EXPECT_EQ(a.Next()->size(), 1u);
}

TEST_F(CustomAnimatorTest, ACallbackMayReplaceItselfWhileRunning) {
    RecordingJob a("a", 0, journal);
    int first = 0, second = 0;
    a.SetCallback([&] {
        ++first;
        // Replaces the callback that is being executed and takes effect from the next run, so
        // three runs give 1 and 2.
        a.SetCallback([&] { ++second; });
    });
    animator.AddAnimationJob(&a);
    Frame(animator);
    animator.AddAnimationJob(&a);
    Frame(animator);
    animator.AddAnimationJob(&a);
    Frame(animator);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(CustomAnimatorTest, ResetForgetsJobsWithoutCallingThem) {
    RecordingJob a("a", 1, journal);
    animator.AddAnimationJob(&a);
    animator.Reset();
    Frame(animator);
    EXPECT_THAT(journal, ElementsAre("a.begin"));
    EXPECT_FALSE(animator.Animates());
}

TEST_F(CustomAnimatorTest, SkippingAnEndlessChainStopsAtTheBoundAndSaysSo) {
    engine::LogCapture log;
    RecordingJob endless("e", 1, journal);
    endless.SetCallback([&] { animator.AddAnimationJob(&endless); });
    animator.AddAnimationJob(&endless);
    animator.SkipAllAnimations();
    // Each round ends the job once and its callback starts it again, so the ends equal the bound.
    EXPECT_EQ(endless.Ends, CustomAnimator::MaxSkipRounds);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "still starting after 10000 rounds"));
    EXPECT_TRUE(animator.Animates());  // left running, so the next frames keep stepping it
}

}  // namespace

namespace {

// Keeps a bare number where a journal would grow strings, so the job itself adds nothing to the
// allocation count.
class CountingJob : public AnimationJob {
public:
    using AnimationJob::AnimationJob;
    void Step() override { ++Steps; }
    int Steps = 0;
};

TEST_F(CustomAnimatorTest, AReusedChainRunsWithoutAllocating) {
    CountingJob a(0.5f), b(0.5f), c(0);
    a.AddNext(&b)->AddNext(&c);
    int ends = 0;
    c.SetCallback([&] { ++ends; });
    auto run = [&] {
        animator.AddAnimationJob(&a);
        // The two 0.5 s jobs take three frames each and the zero-length one a single frame, so
        // eight frames finish the chain; the skip then finishes a second pass within the call.
        for (int i = 0; i < 8; ++i) Frame(animator);
        animator.AddAnimationJob(&a);
        animator.SkipAllAnimations();
    };
    // The first run lets the containers grow to their size; the second one is measured.
    run();
    CountAllocations count;
    run();
    EXPECT_EQ(count.Count(), 0u);
    {
        // Shows that the replaced operator new is really in use, as a count of 0 would otherwise
        // prove nothing. The operators are called directly because a compiler may drop a plain new
        // and delete pair.
        CountAllocations sanity;
        ::operator delete(::operator new(16));
        EXPECT_EQ(sanity.Count(), 1u);
    }
    EXPECT_EQ(ends, 4);
}

}  // namespace
