// The jobs that read or change game objects: whole-token fades and the score panel's stars.
#include <gmock/gmock.h>

#include <array>
#include <vector>

#include "AnimationFixture.h"
#include "animation/AchievedStarsAnimation.h"
#include "animation/HideStarsAnimation.h"
#include "animation/TokenAlphaAnimation.h"
#include "board/GameToken.h"
#include "board/IdleLevelFlow.h"
#include "board/LevelData.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using ::testing::ElementsAre;
using Sound = AudioManager::Sound;

// Hands the jobs a pointer to its own Level, so a test sets the earned stars by writing
// flow.Level.Stars before it adds the job.
class FakeLevelFlow : public IdleLevelFlow {
public:
    LevelData* GetLevelData() override { return &Level; }
    LevelData Level{"level01", 20, false, "", ""};
};

class ListeningStarsAnimation : public AchievedStarsAnimation {
public:
    using AchievedStarsAnimation::AchievedStarsAnimation;
    std::vector<Sound> Played;

protected:
    // Records the sound in place of playing it, so the order of sounds can be compared without an
    // audio device.
    void PlaySound(Sound sound) override { Played.push_back(sound); }
};

class BoardAndScoreAnimationsTest : public AnimationFixture {
protected:
    // Exact in binary, and four ticks fill the 0.5 s of one star, so the scales fall on the
    // quarter points of the curve.
    static constexpr float Tick = 0.125f;

    void SetUp() override {
        // The base creates the scene and has to run first, since the stars are then created in it.
        AnimationFixture::SetUp();
        for (size_t i = 0; i < 3; ++i) {
            filled[i] = SceneObject::Create("StarFilled");
            empty[i] = SceneObject::Create("StarEmpty");
        }
    }
    float Scale(SceneObject* star) const { return star->Transform().LocalScale.X; }
    GameToken* Token() {
        SceneObject* object = SceneObject::Create("Token");
        object->AddComponent<engine::SpriteRenderer>();
        auto* token = object->AddComponent<GameToken>();
        token->Setup(nullptr, nullptr);
        return token;
    }

    CustomAnimator animator;
    FakeLevelFlow flow;
    std::array<SceneObject*, 3> filled{}, empty{};
};

TEST_F(BoardAndScoreAnimationsTest, TokensFadeAsAWholeAndAreDroppedAfterwards) {
    GameToken* a = Token();
    GameToken* b = Token();
    TokenAlphaAnimation fade(0, 1, Easing::Linear, 0.5f);
    // With 0.25 s frames a 0.5 s fade steps at 0 and 0.25 and ends in the third frame, hence alpha
    // 0.5 after two. One token is read through its sprite and the other through its active face,
    // to show that both parts fade.
    fade.AddObjectToAnimate(a);
    fade.AddObjectToAnimate(a);
    fade.AddObjectToAnimate(b);
    animator.AddAnimationJob(&fade);
    Frame(animator);
    Frame(animator);
    EXPECT_EQ(a->SpriteRenderer()->Color.A, 0.5f);
    EXPECT_EQ(b->ActiveFace->Color.A, 0.5f);
    Frame(animator);
    EXPECT_EQ(a->SpriteRenderer()->Color.A, 1);
    EXPECT_EQ(b->ActiveFace->Color.A, 1);
    EXPECT_FALSE(fade.HasObjectsToAnimate());
    fade.AddObjectToAnimate(a);
    animator.AddAnimationJob(&fade);
    animator.CancelAllAnimations();
    EXPECT_FALSE(fade.HasObjectsToAnimate());
}

TEST_F(BoardAndScoreAnimationsTest, EarnedStarsPopInOneAfterAnotherWithTheirSounds) {
    flow.Level.Stars = 2;
    ListeningStarsAnimation stars(&flow, filled, empty, 1.5f);
    animator.AddAnimationJob(&stars);
    EXPECT_THAT(stars.Played, ElementsAre(Sound::ScoreStar1));
    EXPECT_EQ(Scale(filled[2]), 0);
    std::vector<float> first, second;
    int frames = 0;
    for (; animator.Animates(); ++frames) {
        Frame(animator, Tick);
        first.push_back(Scale(filled[0]));
        second.push_back(Scale(filled[1]));
        if (frames == 2) {
            EXPECT_FALSE(empty[0]->ActiveSelf());  // covered once the pop overshoots
        }
        // The fifth frame completes the first star and already sounds the second, whose scale is
        // still 0.
        if (frames == 4) {
            EXPECT_THAT(stars.Played, ElementsAre(Sound::ScoreStar1, Sound::ScoreStar2));
        }
    }
    EXPECT_EQ(frames, 11);  // 0.5 s per earned star in frames of 0.125 s, then the end
    // Each star takes five frames, at 0, 0.125, 0.25, 0.375 and 0.5 s, which give 0, 1, 1.25,
    // 1.125 and 1. The second star's values sit five places later.
    EXPECT_THAT(first, ElementsAre(0, 1, 1.25f, 1.125f, 1, 1, 1, 1, 1, 1, 1));
    EXPECT_THAT(second, ElementsAre(0, 0, 0, 0, 0, 0, 1, 1.25f, 1.125f, 1, 1));
    EXPECT_THAT(stars.Played, ElementsAre(Sound::ScoreStar1, Sound::ScoreStar2, Sound::ScoreText));
    EXPECT_FALSE(empty[1]->ActiveSelf());
    EXPECT_TRUE(empty[2]->ActiveSelf());
    EXPECT_EQ(Scale(filled[2]), 0);
}

TEST_F(BoardAndScoreAnimationsTest, NoEarnedStarStillSoundsTheBeginAndTheEnd) {
    ListeningStarsAnimation stars(&flow, filled, empty, 1.5f);
    animator.AddAnimationJob(&stars);
    // One frame is enough in spite of the 1.5 s length, because no star has to be shown.
    Frame(animator);
    EXPECT_FALSE(animator.Animates());
    EXPECT_THAT(stars.Played, ElementsAre(Sound::ScoreStar1, Sound::ScoreText));
}

TEST_F(BoardAndScoreAnimationsTest, StarsLeaveFromTheThirdShrinkingTheOneThatShows) {
    flow.Level.Stars = 2;
    HideStarsAnimation hide(&flow, filled, empty, 0.75f);
    animator.AddAnimationJob(&hide);
    std::vector<Vector3> shrinking;  // per frame: the scale of empty 3, filled 2, filled 1
    int frames = 0;
    for (; animator.Animates(); ++frames) {
        Frame(animator, Tick);
        shrinking.push_back({Scale(empty[2]), Scale(filled[1]), Scale(filled[0])});
    }
    // Each of the three stars gets 0.25 s, or three frames: full size, 1.375 halfway, then 0. Nine
    // such frames and the end make ten. The third star was not earned, so its empty image shrinks,
    // while the earned ones shrink their filled images.
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(shrinking[1], Vector3(1.375f, 1, 1));  // swells first, then goes
    EXPECT_EQ(Scale(filled[2]), 0);
    EXPECT_EQ(shrinking[2], Vector3(0, 1, 1));
    EXPECT_EQ(shrinking[4], Vector3(0, 1.375f, 1));
    EXPECT_EQ(shrinking[8], Vector3(0, 0, 0));
    EXPECT_EQ(Scale(empty[0]), 0);
}

}  // namespace
