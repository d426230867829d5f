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
    EXPECT_EQ(story.Text()->LayoutRect()->AnchoredPosition.Y, -2025);
    EXPECT_EQ(story.Image()->Sprite, sprites.GetSprite("level01_intro1"));
    // Two quick taps: the first completes the fade-in, the second fades the screen out.
    story.NextSegment();
    EXPECT_FALSE(animator->Animates());
    EXPECT_FLOAT_EQ(story.Group()->Alpha, 1);
    story.NextSegment();
    RunAnimations();
    EXPECT_EQ(story.Text()->Content, "second");
    EXPECT_EQ(story.Text()->LayoutRect()->AnchoredPosition.Y, 0);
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

}  // namespace
}  // namespace uistory
