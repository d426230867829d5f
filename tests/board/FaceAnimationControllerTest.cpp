/*
 * Follows a token's face from request to display to commitment. SetFace with true hands the token
 * to the controller and only fills NextFace; Animate cross-fades that request into ActiveFace, and
 * its flag decides whether the shown face also becomes CurrentFaceType. Reset works from the
 * committed face, so it can take back a face that was shown with Animate(false). The controller
 * outlives a board, so its token list and running fade must be emptied when the scene ends.
 */
#include <gtest/gtest.h>

#include "BoardHarness.h"

using namespace board_test;

namespace {

TEST(FaceAnimationControllerTest, RequestedShownCommittedReset) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH", "HHH"}).Ok());
    GameToken* token = board.At(1, 1);

    token->SetFace(Face::ToBeEliminated, true);  // requested
    EXPECT_TRUE(token->WillBeEliminated());
    EXPECT_EQ(token->ActiveFaceType(), Face::Default);
    EXPECT_TRUE(token->NextFace->SceneObject().ActiveSelf());
    EXPECT_TRUE(token->MayWink());

    // Passing false keeps Default as the committed face, which is what Reset below falls back to.
    board.Faces->Animate(false);
    board.Settle();  // shown, not committed
    EXPECT_EQ(token->ActiveFaceType(), Face::ToBeEliminated);
    EXPECT_EQ(token->CurrentFaceType(), Face::Default);
    EXPECT_FALSE(token->NextFace->SceneObject().ActiveSelf());
    EXPECT_FALSE(token->MayWink());

    board.Faces->Reset();  // asks for the committed face again
    EXPECT_EQ(token->NextFaceType(), Face::Default);
    EXPECT_EQ(token->ActiveFaceType(), Face::ToBeEliminated);  // nothing visible until animated
    board.Faces->Animate(false);
    board.Settle();
    EXPECT_EQ(token->ActiveFaceType(), Face::Default);

    token->SetFace(Face::Isolating, true);
    board.Faces->Animate(true);  // shown and committed
    board.Settle();
    EXPECT_EQ(token->CurrentFaceType(), Face::Isolating);
    // Committing also ends control, so a later Animate or Reset has no hold on this token until
    // SetFace registers it again.
    EXPECT_TRUE(board.Faces->ControlledTokens().empty());
}

TEST(FaceAnimationControllerTest, WithoutControlTheFaceChangesAtOnce) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH", "HHH"}).Ok());
    GameToken* token = board.At(0, 1);
    // Passing false bypasses the request stage: the face is visible without Animate or a single
    // frame.
    token->SetFace(Face::Eliminated, false);
    EXPECT_EQ(token->ActiveFaceType(), Face::Eliminated);
    EXPECT_TRUE(board.Faces->ControlledTokens().empty());
}

TEST(FaceAnimationControllerTest, AnimateFinishesARunningCrossFadeWithItsCallbackFirst) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH", "HHH"}).Ok());
    std::vector<std::string> calls;
    board.At(0, 0)->SetFace(Face::Wink, true);
    board.Faces->Animate(false, [&] { calls.push_back("first"); });
    // Starting a new fade completes the running one inside this call, so "first" is recorded
    // before any frame runs and no callback is lost; "second" has to wait for Settle.
    board.Faces->Animate(true, [&] { calls.push_back("second"); });
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    board.Settle();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(FaceAnimationControllerTest, ApplyCommitsTheShownFaceNotTheRequestedOne) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH", "HHH"}).Ok());
    GameToken* token = board.At(2, 2);
    token->SetFace(Face::Wink, true);
    // Apply copies the active face, still Default here, into the current one and drops the pending
    // Wink along with control.
    board.Faces->Apply();
    EXPECT_EQ(token->CurrentFaceType(), Face::Default);  // the wink was never shown
    EXPECT_TRUE(board.Faces->ControlledTokens().empty());
}

TEST(FaceAnimationControllerTest, ClearForgetsTokensAndDropsARunningCrossFade) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH", "HHH"}).Ok());
    bool called = false;
    board.At(0, 0)->SetFace(Face::Wink, true);
    board.Faces->Animate(false, [&] { called = true; });
    // Unlike a second Animate, Clear discards the callback instead of running it; the Settle below
    // shows that it is not merely delayed.
    board.Faces->Clear();
    EXPECT_FALSE(board.Faces->Animates());
    board.Settle();
    EXPECT_FALSE(called);
    EXPECT_TRUE(board.Faces->ControlledTokens().empty());
}

}  // namespace

namespace {

TEST(FaceAnimationControllerTest, ACrossFadeTakesAFifthOfASecond) {
    TestBoard board(false, true);
    ASSERT_TRUE(board.Load({"HHH", "HHH", "HHH"}).Ok());
    GameToken* token = board.At(1, 1);
    token->SetFace(Face::Wink, true);
    // The requested face starts fully transparent, so switching its object on does not make it pop
    // up before the fade.
    EXPECT_FLOAT_EQ(token->NextFace->Color.A, 0);
    bool done = false;
    board.Faces->Animate(false, [&] { done = true; });
    int frames = 0;
    // The cap of 100 frames lets a fade that never finishes fail the frame count below instead of
    // hanging the test.
    while (!done && frames < 100) {
        board.Frame();
        ++frames;
        // Frame 6 is about halfway through the 12 frames of the fade, so both faces must be partly
        // visible.
        if (!done && frames == 6) {
            EXPECT_GT(token->NextFace->Color.A, 0.2f);    // fading in
            EXPECT_LT(token->ActiveFace->Color.A, 0.8f);  // fading out
        }
    }
    EXPECT_NEAR(frames, 13, 1);  // 0.2 s at 60 frames a second, plus the step that ends the jobs
    EXPECT_EQ(token->ActiveFaceType(), Face::Wink);
    EXPECT_EQ(token->ActiveFace->Sprite, SpriteManager::GetInstance().GetTokenFace(Type::Hexa, Face::Wink));
    EXPECT_FLOAT_EQ(token->ActiveFace->Color.A, 1);
}

TEST(FaceAnimationControllerTest, TokensThatGoAwayAreForgottenWithTheirCrossFade) {
    // Declared outside the inner block because the callback holds a reference to it and must not
    // outlive it, even if the controller ran it after the board is gone.
    bool called = false;
    {
        TestBoard board(false, true);
        ASSERT_TRUE(board.Load({"HHH", "HHH", "HHH"}).Ok());
        board.At(0, 0)->SetFace(Face::Wink, true);
        board.Faces->Animate(false, [&] { called = true; });
        // Without a fade in progress at this point the checks after the block would prove nothing.
        ASSERT_TRUE(board.Faces->Animates());
    }  // the scene ends with the cross-fade running
    auto* faces = &FaceAnimationController::GetInstance();
    EXPECT_FALSE(faces->Animates());
    EXPECT_TRUE(faces->ControlledTokens().empty());
    faces->Update();  // nothing left to touch
    EXPECT_FALSE(called);
}

}  // namespace
