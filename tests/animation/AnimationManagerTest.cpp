/*
 * Checks which animators one manager step drives and in what order, what a new setup leaves
 * behind, and when the timer fires. The jobs write their events into one shared journal, so the
 * order across animators can be read from a single list. Each test starts after the fixture has
 * reset the clock and set the manager up, and time moves only when a test advances it.
 */
#include "animation/AnimationManager.h"

#include <gmock/gmock.h>

#include "AnimationFixture.h"
#include "RecordingJob.h"
#include "animation/Timer.h"
#include "engine/core/SceneObject.h"

namespace {

using ::testing::ElementsAre;

class AnimationManagerTest : public AnimationFixture {
protected:
    std::vector<std::string> journal;
};

TEST_F(AnimationManagerTest, StepsSharedAnimatorsFirstThenRegisteredOnesInOrder) {
    // Zero length makes each job end in its first step, so one manager step shows every animator's
    // turn.
    RecordingJob d("default", 0, journal), n("nonblocking", 0, journal), r1("first", 0, journal),
        r2("second", 0, journal);
    CustomAnimator own;
    CustomAnimator* first = AnimationManager::NewAnimator();
    EXPECT_EQ(AnimationManager::Subscribe(&own), &own);
    AnimationManager::Subscribe(&own);
    EXPECT_THAT(AnimationManager::Animators(), ElementsAre(first, &own));
    // Jobs go in against the expected order, so the journal can only reflect the order of the
    // animators.
    own.AddAnimationJob(&r2);
    first->AddAnimationJob(&r1);
    AnimationManager::NonBlockingAnimator()->AddAnimationJob(&n);
    AnimationManager::DefaultAnimator()->AddAnimationJob(&d);
    // Drops the begin entries, which are written within the adds.
    journal.clear();
    engine::Time::Advance(FrameTime);
    AnimationManager::Step();
    EXPECT_THAT(journal,
                ElementsAre("default.end", "default.callback", "nonblocking.end", "nonblocking.callback",
                            "first.end", "first.callback", "second.end", "second.callback"));
}

TEST_F(AnimationManagerTest, SetupLeavesIdleSharedAnimatorsAndNoRegistrations) {
    RecordingJob d("default", 1, journal), n("nonblocking", 1, journal), p("private", 1, journal);
    CustomAnimator* shared = AnimationManager::DefaultAnimator();
    shared->AddAnimationJob(&d);
    AnimationManager::NonBlockingAnimator()->AddAnimationJob(&n);
    CustomAnimator* privateAnimator = AnimationManager::NewAnimator();
    privateAnimator->AddAnimationJob(&p);
    AnimationManager::Setup();
    EXPECT_TRUE(privateAnimator->Animates());                // forgotten, but still there for its owner
    EXPECT_EQ(AnimationManager::DefaultAnimator(), shared);  // the shared animators survive scenes
    EXPECT_FALSE(shared->Animates());
    EXPECT_FALSE(AnimationManager::NonBlockingAnimator()->Animates());
    EXPECT_TRUE(AnimationManager::Animators().empty());
    EXPECT_EQ(d.Ends + n.Ends, 0);
}

TEST_F(AnimationManagerTest, TimerCountsOnlyWithACallbackAndFiresOnce) {
    auto* timer = engine::SceneObject::Create("Timer")->AddComponent<Timer>();
    int fired = 0;
    auto frame = [&] {
        engine::Time::Advance(0.2f);
        timer->Update();
    };
    timer->StartTimer(0.5f);
    for (int i = 0; i < 5; ++i) frame();  // no callback: does not count down
    timer->SetElapsedCallback([&] { ++fired; });
    // Two frames of 0.2 s make 0.4 s, still short of 0.5 s; the five frames before the callback
    // count for nothing.
    frame();
    frame();
    EXPECT_EQ(fired, 0);
    frame();  // 0.6 s since the callback was set
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->IsRunning());
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(fired, 1);
}

}  // namespace
