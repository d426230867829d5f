#include <gtest/gtest.h>

#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "ui/level/StoryPanelsFixture.h"
#include "ui/level/StoryTeller.h"

namespace uistory {
namespace {

// How far the text hangs below the top edge of the story area.
float TextBelowTop(const UI::StoryTeller& story) {
    engine::LayoutRect* text = story.Text()->LayoutRect();
    float top = story.Group()->SceneObject().GetComponent<engine::LayoutRect>()->Rect().YMax();
    float textTop = text->Rect().YMax();  // lays the text out first
    return top - (text->SceneObject().Transform().LocalPosition.Y + textTop);
}

TEST_F(StoryPanels, StoryTellsOneScreenPerTapWithNumberedPicturesThenRunsTheFollowUp) {
    flow.Data->IntroSegment->push_back(StoryText("first", 2025, {1, 0, 0, 1}, 250));
    flow.Data->IntroSegment->push_back(StoryText("second", 0, {0, 1, 0, 1}, 100));
    flow.Data->IntroSegment->push_back(StoryText("third", 1500, {0, 0, 1, 1}, 0));
    UI::StoryTeller story(factory, nullptr, &flow, AnimationManager::DefaultAnimator(), sprites, overlay);
    int intros = 0, outros = 0;
    story.SetFollowUps([&] { ++intros; }, [&] { ++outros; });
    CustomAnimator* animator = AnimationManager::DefaultAnimator();

    story.PlayIntro();
    EXPECT_TRUE(story.Group()->SceneObject().ActiveSelf());
    EXPECT_EQ(story.Text()->Content, "first");
    EXPECT_NEAR(TextBelowTop(story), 2025, 2);
    EXPECT_EQ(story.Image()->Sprite, sprites.GetSprite("level01_intro1"));
    // Two quick taps: the first completes the fade-in, the second fades the screen out.
    story.NextSegment();
    EXPECT_FALSE(animator->Animates());
    EXPECT_FLOAT_EQ(story.Group()->Alpha, 1);
    story.NextSegment();
    RunAnimations();
    EXPECT_EQ(story.Text()->Content, "second");
    EXPECT_NEAR(TextBelowTop(story), 0, 2);
    EXPECT_EQ(story.Text()->Color, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(story.Image()->LayoutRect()->AnchoredPosition.Y, 100);
    EXPECT_EQ(story.Image()->Sprite, sprites.GetSprite("level01_intro2"));
    story.NextSegment();
    RunAnimations();
    EXPECT_EQ(story.Text()->Content, "third");
    EXPECT_EQ(story.CurrentSegment(), 3);
    EXPECT_EQ(story.Image()->Sprite, sprites.GetSprite("level01_intro3"));
    EXPECT_EQ(intros, 0);
    story.NextSegment();
    RunAnimations();
    EXPECT_EQ(intros, 1);
    EXPECT_FALSE(story.Group()->SceneObject().ActiveSelf());

    // An outro without screens goes straight on.
    story.PlayOutro();
    EXPECT_EQ(outros, 1);
    EXPECT_FALSE(story.Group()->SceneObject().ActiveSelf());
}

// Until the player's first tap, the first screen shows a quiet hint that fades in once and then
// stands still; from the first tap on it is gone, on this and every later screen.
TEST_F(StoryPanels, TheTapHintComesOnceAndGoesWithTheFirstTap) {
    for (const char* text : {"first", "second"})
        flow.Data->IntroSegment->push_back(StoryText(text, 0, {}, 0));
    UI::StoryTeller::ForgetFirstTap();
    UI::StoryTeller story(factory, nullptr, &flow, AnimationManager::DefaultAnimator(), sprites, overlay);
    story.SetFollowUps([] {}, [] {});
    story.PlayIntro();
    RunAnimations();
    EXPECT_TRUE(story.TapHint()->SceneObject().ActiveInHierarchy());
    EXPECT_LT(story.TapHint()->Alpha, 0.5f) << "the hint is there before a reader had a moment";
    for (int i = 0; i < 3 * 60; ++i) Frame();
    EXPECT_FLOAT_EQ(story.TapHint()->Alpha, 1);
    EXPECT_FALSE(AnimationManager::NonBlockingAnimator()->Animates()) << "a still hint costs nothing";
    EXPECT_EQ(story.TapHintText()->Content, "Tap to continue");

    story.NextSegment();
    EXPECT_FALSE(story.TapHint()->SceneObject().ActiveSelf());
    RunAnimations();
    EXPECT_EQ(story.Text()->Content, "second");
    for (int i = 0; i < 3 * 60; ++i) Frame();
    EXPECT_FALSE(story.TapHint()->SceneObject().ActiveSelf());
}

}  // namespace
}  // namespace uistory
