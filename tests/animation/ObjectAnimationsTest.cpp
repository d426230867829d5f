// The board and world-space jobs, driven frame by frame on a headless scene.
#include <gmock/gmock.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "AnimationFixture.h"
#include "animation/AudioSwapAnimation.h"
#include "animation/Easing.h"
#include "animation/LineRendererFadeAnimation.h"
#include "animation/MoveToLocalOriginAnimation.h"
#include "animation/OffsetSwapAnimation.h"
#include "animation/PositionAnimation.h"
#include "animation/PositionOffsetAnimation.h"
#include "animation/SpriteColorAnimation.h"
#include "animation/SpriteSwapAnimation.h"
#include "animation/SquishAnimation.h"
#include "animation/UniformScaleAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ToneWav.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using ::testing::ElementsAre;

class ObjectAnimationsTest : public AnimationFixture {
protected:
    Transform* Object(Vector3 position = {}) {
        SceneObject* object = SceneObject::Create("Object");
        object->Transform().LocalPosition = position;
        return &object->Transform();
    }
    // Steps until the animator is idle; returns the number of frames.
    int RunToEnd(float dt = FrameTime) {
        // The count is capped at 1000, so a job that never ends cannot hang the test run.
        int frames = 0;
        while (animator.Animates() && frames < 1000) Frame(animator, dt), ++frames;
        return frames;
    }
    CustomAnimator animator;
};

TEST_F(ObjectAnimationsTest, APositionAnimationWithNothingToMoveStillEndsAndChains) {
    // The 1 s length is not waited out when there is nothing to move: the job ends in its first
    // frame, and callback and follow-up come in that same frame.
    PositionAnimation empty(Easing::Linear, 1);
    UniformScaleAnimation next(0, 2, Easing::Linear, 1);
    Transform* grown = Object();
    next.AddObjectToAnimate(grown);
    int called = 0;
    empty.SetCallback([&] { ++called; })->AddNext(&next);
    animator.AddAnimationJob(&empty);
    Frame(animator);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(animator.Contains(&next));
}

TEST_F(ObjectAnimationsTest, APositionAnimationKeepsEachObjectsZ) {
    Transform* object = Object({0, 0, 5});
    PositionAnimation move(Easing::Linear, 1);
    // The target's z of -3 is ignored. The second frame steps at 0.25 s, a quarter of the way from
    // (0, 0) to (4, 8), which is (1, 2), while z stays 5.
    move.AddObjectToAnimate(object, {4, 8, -3});
    animator.AddAnimationJob(&move);
    Frame(animator);
    Frame(animator);
    EXPECT_EQ(object->Position(), Vector3(1, 2, 5));  // the step at time 0.25
    RunToEnd();
    EXPECT_EQ(object->Position(), Vector3(4, 8, 5));
    EXPECT_FALSE(move.HasObjectsToAnimate());
}

TEST_F(ObjectAnimationsTest, APositionOffsetMovesZOnlyAtTheEnd) {
    Transform* object = Object({1, 1, 1});
    PositionOffsetAnimation offset({1, 2, 3}, Easing::Linear, 1);
    offset.AddObjectToAnimate(object);
    animator.AddAnimationJob(&offset);
    for (int i = 0; i < 3; ++i) Frame(animator);
    // The third frame steps at 0.5 s: x and y have half their offset, 1 + 0.5 and 1 + 1, and z has
    // not moved; the end then adds all of it, 1 + 3.
    EXPECT_EQ(object->Position(), Vector3(1.5f, 2, 1));
    RunToEnd();
    EXPECT_EQ(object->Position(), Vector3(2, 3, 4));
}

TEST_F(ObjectAnimationsTest, AScaleBuiltOnAnObjectReplaysFromTheSameScale) {
    Transform* object = Object();
    object->LocalScale = {0.5f, 0.5f, 0.5f};
    // This constructor takes the start scale, 0.5, from the object once. Setting 9 before each run
    // shows that the start is not read again.
    UniformScaleAnimation grow(*object, 1.5f, Easing::Linear, 1);
    for (int run = 0; run < 2; ++run) {
        object->LocalScale = {9, 9, 9};
        animator.AddAnimationJob(&grow);
        Frame(animator);
        EXPECT_EQ(object->LocalScale, Vector3(0.5f, 0.5f, 0.5f));
        RunToEnd();
        EXPECT_EQ(object->LocalScale, Vector3(1.5f, 1.5f, 1.5f));
    }
}

TEST_F(ObjectAnimationsTest, ASquishSwingsUntilSkippedAndPersistKeepsItsShape) {
    for (bool persist : {false, true}) {
        SCOPED_TRACE(persist);
        Transform* object = Object();
        // One swing lasts 0.5 s, so a 0.25 s frame is half of it: 1 + 0.1 / 2 = 1.05 on the way
        // out and again on the way back. What x gains y loses, which keeps their sum at 2.
        SquishAnimation squish(0.1f, Easing::Linear, 0.5f);
        squish.PersistObjects = persist;
        squish.AddObjectToAnimate(object);
        animator.AddAnimationJob(&squish);
        std::vector<float> widths;
        // Forty frames are 10 s, twenty times the length given, and the job still runs: the length
        // is that of a swing and not a limit.
        for (int i = 0; i < 40; ++i) {
            Frame(animator);
            widths.push_back(object->LocalScale.X);
        }
        EXPECT_TRUE(animator.Animates());
        EXPECT_NEAR(widths[1], 1.05f, 1e-5f);  // out ...
        EXPECT_NEAR(widths[3], 1.05f, 1e-5f);  // ... and back
        EXPECT_NEAR(object->LocalScale.Y, 2 - object->LocalScale.X, 1e-5f);
        Frame(animator);
        const Vector3 squashed = object->LocalScale;
        // Without persistence the skip returns the object to scale 1 and drops it; with it the
        // squashed shape stays and the object remains for the next run.
        animator.SkipAllAnimations();
        EXPECT_FALSE(animator.Animates());
        EXPECT_EQ(object->LocalScale, persist ? squashed : Vector3(1, 1, 1));
        EXPECT_EQ(squish.HasObjectsToAnimate(), persist);
    }
}

TEST_F(ObjectAnimationsTest, ASquishWithNothingToSquashDoesNotHoldItsAnimator) {
    // A job that swings without end would keep the animator busy for good, so with no object it
    // ends in its first frame.
    SquishAnimation squish(0.1f, Easing::Linear, 0.5f);
    animator.AddAnimationJob(&squish);
    Frame(animator);
    EXPECT_FALSE(animator.Animates());
}

TEST_F(ObjectAnimationsTest, SpriteColorRunsBothWaysAndCancelDropsTheElements) {
    auto* sprite = SceneObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    SpriteColorAnimation color({1, 1, 1, 1}, {0, 0.5f, 1, 0}, Easing::Linear, 1);
    color.AddObjectToAnimate(sprite);
    color.AddObjectToAnimate(sprite);
    // Keeps the sprite in the job, so that the reversed run below needs no new add.
    color.PersistObjects = true;
    animator.AddAnimationJob(&color);
    Frame(animator);
    Frame(animator);
    EXPECT_EQ(sprite->Color, Color(0.75f, 0.875f, 1, 0.75f));
    RunToEnd();
    EXPECT_EQ(sprite->Color, Color(0, 0.5f, 1, 0));
    // Reversed swaps the two colours: a quarter of the way from (0, 0.5, 1, 0) back to white gives
    // 0.25, 0.5 + 0.125, 1 and 0.25.
    color.Reversed = true;
    animator.AddAnimationJob(&color);
    Frame(animator);
    Frame(animator);
    EXPECT_EQ(sprite->Color, Color(0.25f, 0.625f, 1, 0.25f));
    RunToEnd();
    EXPECT_EQ(sprite->Color, Color(1, 1, 1, 1));
    color.PersistObjects = false;
    animator.AddAnimationJob(&color);
    animator.CancelAllAnimations();
    EXPECT_FALSE(color.HasObjectsToAnimate());
}

TEST_F(ObjectAnimationsTest, AnOffsetSequenceStartsFromEachObjectsOwnPlaceOnEveryUse) {
    OffsetSwapAnimation shake(1);
    for (float x : {-1.0f, 1.0f, 0.0f, 2.0f}) shake.AddOffset({x, 0, 0});
    for (float home : {10.0f, 20.0f}) {
        Transform* object = Object({home, 0, 0});
        shake.AddObjectToAnimate(object);
        animator.AddAnimationJob(&shake);
        // The begin already places the first offset, -1, before any frame.
        EXPECT_EQ(object->LocalPosition.X, home - 1);
        std::vector<float> xs;
        while (animator.Animates()) {
            // The four offsets get 0.25 s each. At exactly 0.25 s the first still holds and the
            // change comes at 0.375 s, so the first shows in three frames and the others in two,
            // the end frame included.
            Frame(animator, 0.125f);
            xs.push_back(object->LocalPosition.X - home);
        }
        // Each offset for a quarter of the duration, then the end places the last one.
        EXPECT_THAT(xs, ElementsAre(-1, -1, -1, 1, 1, 0, 0, 2, 2));
    }
}

TEST_F(ObjectAnimationsTest, AReusedSpriteSequenceShowsItsFirstSpriteForAFullShare) {
    auto* element = SceneObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    auto first = std::make_shared<engine::Sprite>(), second = std::make_shared<engine::Sprite>();
    SpriteSwapAnimation swap(element, 0.5f);
    swap.AddSprite(first);
    swap.AddSprite(second);
    // The second run has to open with the first sprite and not with the one left from the run
    // before. Steps at 0, 0.125 and 0.25 s show the first; the step at 0.375 s and the end show
    // the second.
    for (int run = 0; run < 2; ++run) {
        animator.AddAnimationJob(&swap);
        std::vector<const engine::Sprite*> shown;
        while (animator.Animates()) {
            Frame(animator, 0.125f);
            shown.push_back(element->Sprite.get());
        }
        EXPECT_THAT(shown, ElementsAre(first.get(), first.get(), first.get(), second.get(), second.get()));
    }
}

TEST_F(ObjectAnimationsTest, ALineFadeKeepsTheReferenceColourAndChangesBothEnds) {
    auto* line = SceneObject::Create("Path")->AddComponent<engine::LineRenderer>();
    LineRendererFadeAnimation fade(line, Easing::Linear, 0.5f);
    // The reference gives red, green and blue; its own alpha of 0.9 gives way to the opacities,
    // which run from 1 to 0.
    fade.SetOpacities(1, 0, {0.2f, 0.4f, 0.6f, 0.9f});
    animator.AddAnimationJob(&fade);
    EXPECT_EQ(line->StartColor, Color(0.2f, 0.4f, 0.6f, 1));  // at once, at the begin
    Frame(animator);
    Frame(animator);
    EXPECT_EQ(line->EndColor, Color(0.2f, 0.4f, 0.6f, 0.5f));
    RunToEnd();
    EXPECT_EQ(line->StartColor, Color(0.2f, 0.4f, 0.6f, 0));
    EXPECT_EQ(line->EndColor, line->StartColor);
}

// A second of quiet tone as a WAV file in memory.
std::shared_ptr<engine::AudioClip> Tone(const char* name) {
    const std::vector<uint8_t> wav = ToneWav(44100, 500);
    return engine::AudioClip::FromBytes(wav.data(), wav.size(), name);
}

class AudioSwapTest : public ObjectAnimationsTest {
protected:
    void SetUp() override {
        ObjectAnimationsTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test uses a source that
        // was not created.
        ASSERT_TRUE(engine::AudioSystem::Open());
        source = SceneObject::Create("Music")->AddComponent<engine::AudioSource>();
        // Looped, so the one-second tone cannot run out during a test and pass for a stop.
        source->Loop = true;
        menu = Tone("menu");
        level = Tone("level");
        ASSERT_TRUE(menu && level);
        source->Clip = menu;
        source->Play();
    }
    // The sources go with their scene before the mixer closes.
    void TearDown() override {
        engine::SceneManager::CreateEmptyScene("Test");
        engine::AudioSystem::Close();
    }

    engine::AudioSource* source = nullptr;
    std::shared_ptr<engine::AudioClip> menu, level;
    // A member and not a local of the test body, so the job still exists when TearDown destroys
    // the source with its scene.
    std::unique_ptr<AudioSwapAnimation> swapJob;
};

TEST_F(AudioSwapTest, FadesOutSwitchesAtSilenceAndFadesBackIn) {
    swapJob = std::make_unique<AudioSwapAnimation>(source, Easing::Linear, 2);
    AudioSwapAnimation& swap = *swapJob;
    swap.SetNextClip(level);
    animator.AddAnimationJob(&swap);
    std::vector<float> volumes;
    std::vector<bool> switched;
    while (animator.Animates()) {
        Frame(animator);
        volumes.push_back(source->Volume);
        switched.push_back(source->Clip == level);
    }
    // The volume falls by a quarter per frame and reaches 0 in the fifth, which also switches the
    // clip, so the change cannot be heard. Four more frames raise it again, and the tenth is the
    // end.
    EXPECT_THAT(volumes, ElementsAre(1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1, 1));
    EXPECT_THAT(switched, ElementsAre(false, false, false, false, true, true, true, true, true, true));
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(swap.NextClip(), nullptr);
}

TEST_F(AudioSwapTest, TheClipAlreadyPlayingEndsAtOnceAtFullVolume) {
    swapJob = std::make_unique<AudioSwapAnimation>(source, Easing::Linear, 2);
    AudioSwapAnimation& swap = *swapJob;
    // A lowered volume shows that the job still restores 1 when it has nothing to swap and ends in
    // its first frame.
    source->Volume = 0.3f;
    swap.SetNextClip(menu);
    animator.AddAnimationJob(&swap);
    Frame(animator);
    EXPECT_FALSE(animator.Animates());
    EXPECT_EQ(source->Volume, 1);
    EXPECT_EQ(source->Clip, menu);
}

TEST_F(AudioSwapTest, SkippedBeforeTheSwitchTheClipIsSetButNotStarted) {
    swapJob = std::make_unique<AudioSwapAnimation>(source, Easing::Linear, 2);
    AudioSwapAnimation& swap = *swapJob;
    swap.SetNextClip(level);
    animator.AddAnimationJob(&swap);
    Frame(animator);
    Frame(animator);
    // After two frames the volume is at 0.75 and the old clip is still on, so the end has to set
    // the new clip itself.
    animator.SkipAllAnimations();
    EXPECT_EQ(source->Volume, 1);
    EXPECT_EQ(source->Clip, level);
    EXPECT_FALSE(source->IsPlaying());  // the old clip does not go on under the new one's name
    EXPECT_EQ(swap.NextClip(), nullptr);
}

TEST_F(ObjectAnimationsTest, ReusedBoardJobsRunWithoutAllocating) {
    std::vector<Transform*> tokens;
    for (int i = 0; i < 64; ++i) tokens.push_back(Object({float(i), 1, 0}));
    MoveToLocalOriginAnimation fall(Easing::EaseOutCubic, 0.4f);
    UniformScaleAnimation grow(1, 1.5f, Easing::EaseOutCubic, 0.5f);
    SpriteColorAnimation tint({1, 1, 1, 1}, {1, 1, 1, 0}, Easing::Linear, 0.5f);
    auto* sprite = SceneObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    grow.AddNext(&fall);
    auto round = [&] {
        // Every round hands in the objects anew. fall is filled before grow starts, since it
        // begins as grow's follow-up inside a frame.
        for (Transform* t : tokens) grow.AddObjectToAnimate(t), fall.AddObjectToAnimate(t);
        tint.AddObjectToAnimate(sprite);
        animator.AddAnimationJob(&grow);
        animator.AddAnimationJob(&tint);
        RunToEnd(1 / 60.0f);
    };
    round();
    // Counting starts after one full round, when the lists have grown to 64 tokens; the second
    // round, adds included, has to get by with that storage.
    CountAllocations count;
    round();
    EXPECT_EQ(count.Count(), 0u);
}

}  // namespace
