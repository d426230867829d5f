// The interface jobs on a headless scene: panels, images, layout rectangles, texts and turning tokens.
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "animation/AlphaAnimationableAdapter.h"
#include "animation/AnchoredPositionOffsetAnimation.h"
#include "animation/AnchorsAnimation.h"
#include "animation/Easing.h"
#include "animation/FadeInAnimation.h"
#include "animation/FadeOutAnimation.h"
#include "animation/ImageAlphaAnimation.h"
#include "animation/IsolatedShowAnimation.h"
#include "animation/RoundsCountDownAnimation.h"
#include "animation/ScoreCounterAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

class InterfaceAnimationsTest : public AnimationFixture {
protected:
    template <class T>
    T* Element(const char* name = "Element") {
        return SceneObject::Create(name)->AddComponent<T>();
    }
    // Samples the probe after each frame until the animator is idle. The first value belongs to
    // the step at time zero and the last to the end, so a job of 1 s yields five values with 0.25
    // s frames. The bound of 1000 keeps a job that never ends from hanging the run.
    std::vector<float> RunCollecting(const std::function<float()>& probe) {
        std::vector<float> values;
        for (int frames = 0; animator.Animates() && frames < 1000; ++frames) {
            Frame(animator);
            values.push_back(probe());
        }
        return values;
    }
    CustomAnimator animator;
};

TEST_F(InterfaceAnimationsTest, FadesStartFromTheGroupsAlphaAndSwitchItsObject) {
    auto* group = Element<engine::CanvasGroup>("Panel");
    group->Alpha = 0.4f;
    // The fade takes its start from the group: alpha 0.4 falls by a quarter of itself, 0.1, per
    // frame. The tolerance below is for rounding, as tenths are not exact in binary.
    FadeOutAnimation fadeOut(group, Easing::Linear, 1);
    animator.AddAnimationJob(&fadeOut);
    EXPECT_THAT(RunCollecting([&] { return group->Alpha; }),
                Pointwise(FloatNear(1e-6f), std::vector<float>{0.4f, 0.3f, 0.2f, 0.1f, 0}));
    EXPECT_FALSE(group->SceneObject().ActiveSelf());

    // The same group is now inactive and at alpha 0. This job is built without a target, so it has
    // to get one before the add, whose begin switches the object on.
    FadeInAnimation fadeIn(Easing::Linear, 1);
    fadeIn.SetAnimatedObject(group);
    animator.AddAnimationJob(&fadeIn);
    EXPECT_TRUE(group->SceneObject().ActiveSelf());  // at once, before the first step
    EXPECT_THAT(RunCollecting([&] { return group->Alpha; }), ElementsAre(0, 0.25f, 0.5f, 0.75f, 1));
}

TEST_F(InterfaceAnimationsTest, TheAdapterChangesOnlyAlphaAndShowsAGroupAsWhite) {
    auto* image = Element<engine::Image>();
    image->Color = {0.2f, 0.4f, 0.6f, 1};
    AlphaAnimationableAdapter imageAdapter(image);
    imageAdapter.SetAlpha(0.5f);
    EXPECT_EQ(image->Color, Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(imageAdapter.gameObject(), &image->SceneObject());

    // A group has an alpha but no colour: it reads as white with that alpha, and of a colour
    // written to it just the alpha, here 0.7, is kept.
    auto* group = Element<engine::CanvasGroup>();
    group->Alpha = 0.3f;
    AlphaAnimationableAdapter groupAdapter(group);
    EXPECT_EQ(groupAdapter.color(), Color(1, 1, 1, 0.3f));
    groupAdapter.SetColor({0, 0, 0, 0.7f});
    EXPECT_EQ(group->Alpha, 0.7f);
}

TEST_F(InterfaceAnimationsTest, AnImageFadeReplaysOnlyWhenItKeepsItsObjects) {
    for (bool persist : {true, false}) {
        SCOPED_TRACE(persist);
        auto* image = Element<engine::Image>();
        auto* group = Element<engine::CanvasGroup>();
        image->Color = {1, 0, 0, 0};
        // The 0.5 s fade takes three frames. With persist the second run repeats them and ends at
        // alpha 1; without it the objects are dropped after the first run, so the second ends in
        // one frame and leaves the 0.25 set in between.
        ImageAlphaAnimation fade(0, 1, Easing::Linear, 0.5f, persist);
        fade.AddObjectToAnimate(image);
        fade.AddObjectToAnimate(group);
        animator.AddAnimationJob(&fade);
        EXPECT_THAT(RunCollecting([&] { return image->Color.A; }), ElementsAre(0, 0.5f, 1));
        EXPECT_EQ(group->Alpha, 1);
        image->Color.A = 0.25f;
        animator.AddAnimationJob(&fade);
        const std::vector<float> second = RunCollecting([&] { return image->Color.A; });
        EXPECT_EQ(second.size(), persist ? 3u : 1u);
        EXPECT_EQ(image->Color, Color(1, 0, 0, persist ? 1 : 0.25f));
    }
}

TEST_F(InterfaceAnimationsTest, AKeptOffsetSlideStartsEveryRunFromTheRecordedPositions) {
    auto* rect = Element<engine::LayoutRect>();
    rect->AnchoredPosition = {10, 20};
    // The third component, 7, has no place in a two-dimensional anchored position and has no
    // effect.
    AnchoredPositionOffsetAnimation slide({0, -100, 7}, Easing::Linear, 0.5f);
    slide.PersistObjects = true;
    slide.AddObjectToAnimate(rect);
    for (int run = 0; run < 2; ++run) {
        // Moved away to show that a run does not start from the current place: it starts at the
        // (10, 20) recorded when the rectangle was added, so y goes 20, 20 - 50, 20 - 100.
        rect->AnchoredPosition = {500, 500};
        animator.AddAnimationJob(&slide);
        EXPECT_THAT(RunCollecting([&] { return rect->AnchoredPosition.Y; }), ElementsAre(20, -30, -80));
        EXPECT_EQ(rect->AnchoredPosition, Vector2(10, -80));
    }
}

TEST_F(InterfaceAnimationsTest, AnchorsMoveByTheirOwnOffsets) {
    auto* rect = Element<engine::LayoutRect>();
    rect->AnchorMin = {0, 0};
    rect->AnchorMax = {1, 1};
    AnchorsAnimation slide(Easing::Linear, 0.5f);
    // The two anchors get separate offsets, so their distance may change on the way. The second
    // frame steps at half the length and has added (0.5, 0) to one and (0.5, 0.25) to the other.
    slide.SetOffset({1, 0}, {1, 0.5f});
    slide.AddObjectToAnimate(rect);
    animator.AddAnimationJob(&slide);
    Frame(animator);
    Frame(animator);
    EXPECT_EQ(rect->AnchorMin, Vector2(0.5f, 0));
    EXPECT_EQ(rect->AnchorMax, Vector2(1.5f, 1.25f));
    Frame(animator);
    EXPECT_EQ(rect->AnchorMin, Vector2(1, 0));
    EXPECT_EQ(rect->AnchorMax, Vector2(2, 1.5f));
    EXPECT_FALSE(slide.HasObjectsToAnimate());
}

TEST_F(InterfaceAnimationsTest, TheRoundCounterRollsAndComesBackInPlace) {
    auto* next = Element<engine::Text>("Next");
    auto* active = Element<engine::Text>("Active");
    next->LayoutRect()->AnchoredPosition = {0, 100};
    active->LayoutRect()->AnchoredPosition = {0, 0};
    // Both texts move by -100 while next fades in and active fades out. Halfway that is 100 - 50
    // and 0 - 50, each at alpha 0.5. The end puts both back at their starting places with next
    // transparent, so the roll can be repeated.
    RoundsCountDownAnimation roll(next, active, -100, Easing::Linear, 0.5f);
    animator.AddAnimationJob(&roll);
    Frame(animator);
    Frame(animator);
    EXPECT_EQ(next->LayoutRect()->AnchoredPosition, Vector2(0, 50));
    EXPECT_EQ(active->LayoutRect()->AnchoredPosition, Vector2(0, -50));
    EXPECT_EQ(next->Color.A, 0.5f);
    EXPECT_EQ(active->Color.A, 0.5f);
    Frame(animator);
    EXPECT_EQ(next->LayoutRect()->AnchoredPosition, Vector2(0, 100));
    EXPECT_EQ(active->LayoutRect()->AnchoredPosition, Vector2(0, 0));
    EXPECT_EQ(next->Color, Color(1, 1, 1, 0));
    EXPECT_EQ(active->Color, Color(1, 1, 1, 1));
}

TEST_F(InterfaceAnimationsTest, TheScoreCountsInWholeNumbersAndEndsOnTheFinalValue) {
    auto* text = Element<engine::Text>();
    ScoreCounterAnimation count(text, 1);
    count.SetScore(0, 1000);
    animator.AddAnimationJob(&count);
    std::vector<std::string> shown;
    for (int frames = 0; animator.Animates(); ++frames) {
        Frame(animator, 0.1f);
        shown.push_back(text->Content);
    }
    // A decimal point, sign or exponent in any frame fails here.
    for (const std::string& s : shown) EXPECT_EQ(s.find_first_not_of("0123456789"), std::string::npos) << s;
    EXPECT_EQ(shown.front(), "0");
    EXPECT_EQ(shown.back(), "1000");
    // Halves go to the even neighbour.
    count.SetScore(0, 2);
    animator.AddAnimationJob(&count);
    std::vector<std::string> halves;
    // Four frames cover the steps at 0, 0.25, 0.5 and 0.75 s and stop short of the end, which
    // would set the final value.
    for (int i = 0; i < 4; ++i) {
        Frame(animator);
        halves.push_back(text->Content);
    }
    EXPECT_THAT(halves, ElementsAre("0", "0", "1", "2"));  // 0, 0.5, 1, 1.5
}

TEST_F(InterfaceAnimationsTest, TheSecondHalfOfTheTurnEndsNearlyOnItsBackAndMirrored) {
    engine::Transform* token = &SceneObject::Create("Token")->Transform();
    IsolatedShowAnimation show(Easing::Linear, 0.3f);
    show.AddObjectToAnimate(token);
    animator.AddAnimationJob(&show);
    engine::Vector3 lastScale;
    engine::Quaternion lastRotation;
    for (int frames = 0; animator.Animates(); ++frames) {
        // Read before the frame, so that after the loop these hold what the last step left and not
        // what the end sets.
        lastScale = token->LocalScale;
        lastRotation = token->Rotation();
        Frame(animator, 0.01f);
    }
    // A half turn about x sends the y axis to its negative and gives it no x part. A scale of -1
    // in y and z turns both axes back, so rotation and mirroring nearly cancel.
    const engine::Vector3 up = lastRotation * engine::Vector3(0, 1, 0);
    EXPECT_NEAR(up.Y, -1, 1e-3f);  // turned by close to 180 degrees about x
    EXPECT_NEAR(std::fabs(up.X), 0, 1e-6f);
    EXPECT_NEAR(lastScale.X, 1, 0.01f);
    EXPECT_NEAR(lastScale.Y, -1, 0.01f);
    EXPECT_NEAR(lastScale.Z, -1, 0.01f);
    EXPECT_FALSE(show.HasObjectsToAnimate());
}

}  // namespace
