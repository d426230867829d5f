// The chat, the story teller and the tutorial on the headless engine with the baked pictures.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "board/GameToken.h"
#include "board/ILevelFlow.h"
#include "board/LevelData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "ui/level/Message.h"
#include "ui/level/MessageData.h"
#include "ui/level/MessageQueue.h"
#include "ui/level/StoryPanelsFixture.h"
#include "ui/level/StoryText.h"
#include "ui/level/Tutorial.h"

namespace uistory {
namespace {

// The bubbles take turns in one place beside the icon, which never moves: a tap finds it where the
// player first saw it, with a message shown, between messages and after the last.
TEST_F(StoryPanels, ChatBubblesTakeTurnsBesideAnIconThatStaysPut) {
    AddMessages(3);
    UI::Message chat(factory, &flow, &inGame->SceneObject().Transform());
    MessageQueue& queue = *flow.Data->Messages;
    const float iconX = chat.ChatIconPosition().X;
    ASSERT_LT(iconX, 0);
    EXPECT_NEAR(chat.Icon()->AnchoredPosition.X, iconX, 0.01f);
    struct Step {
        bool left;
        bool badge;
    };
    const Step steps[] = {{true, true}, {false, true}, {true, false}};
    for (const Step& step : steps) {
        const MessageData* message = queue.GetNext();
        ASSERT_NE(message, nullptr);
        chat.Show(*message, queue.CountLeft());
        chat.ShowInGameChat();
        Settle(0.5f);
        const UI::Message::ChatBubble& shown = step.left ? chat.LeftBubble() : chat.RightBubble();
        const UI::Message::ChatBubble& other = step.left ? chat.RightBubble() : chat.LeftBubble();
        EXPECT_FLOAT_EQ(shown.Group->Alpha, 1);
        EXPECT_FLOAT_EQ(other.Group->Alpha, 0);
        EXPECT_NEAR(chat.Icon()->AnchoredPosition.X, iconX, 0.01f);
        EXPECT_EQ(shown.Text->Content, message->Content());
        EXPECT_NE(shown.Token->Sprite, nullptr);
        EXPECT_EQ(chat.Counter()->SceneObject().ActiveSelf(), step.badge);
        if (step.badge) {
            EXPECT_EQ(chat.CounterText()->Content, std::to_string(queue.CountLeft()));
        }
    }
    EXPECT_TRUE(chat.Container()->SceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(chat.Container()->Alpha, 1);

    chat.Hide();
    Settle(0.5f);
    EXPECT_FLOAT_EQ(chat.LeftBubble().Group->Alpha, 0);
    EXPECT_NEAR(chat.Icon()->AnchoredPosition.X, iconX, 0.01f);
    chat.Hide();  // nothing visible: nothing changes
    EXPECT_FALSE(chat.Animator()->Animates());
}

// A bubble is as tall as its text: each line adds one line's height, and one line makes a bubble lower
// than the outline picture, which is drawn two lines high.
TEST_F(StoryPanels, ABubbleIsAsTallAsItsLines) {
    for (const char* text : {"Hm.", "Hm.\nHm.", "Hm.\nHm.\nHm."})
        flow.Data->Messages->Add(MessageData(Type::Circle, Face::Speaking, text));
    flow.Data->Messages->Reset();
    UI::Message chat(factory, &flow, &inGame->SceneObject().Transform());
    MessageQueue& queue = *flow.Data->Messages;
    std::vector<float> heights;
    while (const MessageData* message = queue.GetNext()) {
        chat.Show(*message, queue.CountLeft());
        chat.ShowInGameChat();
        Settle(0.5f);
        const UI::Message::ChatBubble& shown =
            chat.LeftBubble().Group->Alpha > 0 ? chat.LeftBubble() : chat.RightBubble();
        heights.push_back(shown.Group->SceneObject().GetComponent<engine::LayoutRect>()->Rect().Height);
    }
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_LT(heights[0], sprites.GetChatBubbleBorder()->NativeSize().Y);
    const float line = heights[1] - heights[0];
    EXPECT_GT(line, 40);
    EXPECT_NEAR(heights[2] - heights[1], line, 2);
}

TEST_F(StoryPanels, FullChatListsEveryMessageNewestAtTheBottomAndClosesBackToAnEmptyChat) {
    AddMessages(3);
    UI::Message chat(factory, &flow, &inGame->SceneObject().Transform());
    MessageQueue& queue = *flow.Data->Messages;
    chat.Show(*queue.GetNext(), queue.CountLeft());
    chat.ShowInGameChat();
    Settle(0.5f);

    chat.ShowChat();
    EXPECT_TRUE(chat.ChatOpen());
    EXPECT_EQ(queue.CountLeft(), 0);
    EXPECT_EQ(queue.GetNext(), nullptr);
    Settle(0.5f);
    engine::SceneObject* full = chat.Chat();
    ASSERT_NE(full, nullptr);
    EXPECT_NEAR(full->GetComponent<engine::LayoutRect>()->AnchoredPosition.Y, 0, 0.01f);
    // Bubbles nest from the newest (under "Chat") up to the oldest.
    engine::SceneObject* bubble = full->Find("ChatBubble");
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(bubble, nullptr) << k;
        auto* text = bubble->Find("Message")->GetComponent<engine::Text>();
        EXPECT_EQ(text->Content, "message " + std::to_string(2 - k));
        // The newest is mirrored (a right bubble), then left, right, ... upward.
        float mirror = bubble->Find("Background")->Transform().LocalScale.X;
        EXPECT_EQ(mirror < 0, k % 2 == 0) << k;
        float x = bubble->GetComponent<engine::LayoutRect>()->AnchoredPosition.X;
        EXPECT_FLOAT_EQ(x, k == 0 ? -75.0f : (k % 2 ? 150.0f : -150.0f));
        bubble = bubble->Find("ChatBubble");
    }
    EXPECT_EQ(bubble, nullptr);

    chat.CloseChat();
    EXPECT_FALSE(chat.ChatOpen());
    Settle(0.5f);
    // The full chat may be freed by now: ask the panel, never the old pointer.
    engine::SceneObject* after = chat.Chat();
    EXPECT_TRUE(after == nullptr || after->IsDestroyed());
    EXPECT_TRUE(chat.Container()->SceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(chat.LeftBubble().Group->Alpha, 0);
    EXPECT_FLOAT_EQ(chat.RightBubble().Group->Alpha, 0);
    EXPECT_FALSE(chat.Counter()->SceneObject().ActiveSelf());
}

TEST_F(StoryPanels, SpeakerBubblePopsOnTheTokenAndLetsGoAfterItsSymbols) {
    AddMessages(1);
    UI::Message chat(factory, &flow, &inGame->SceneObject().Transform());
    engine::SceneObject* first = engine::SceneObject::Create("Token");
    engine::SceneObject* second = engine::SceneObject::Create("Token");
    chat.MarkSpeaker(first->AddComponent<GameToken>());
    EXPECT_EQ(chat.Bubble()->Parent(), first);
    EXPECT_FLOAT_EQ(chat.Bubble()->Transform().LocalScale.X, 0);
    Settle(0.4f);
    EXPECT_NEAR(chat.Bubble()->Transform().LocalScale.X, 1, 0.01f);
    // A second mark moves it and starts the pop-up again.
    chat.MarkSpeaker(second->AddComponent<GameToken>());
    EXPECT_EQ(chat.Bubble()->Parent(), second);
    EXPECT_FLOAT_EQ(chat.Bubble()->Transform().LocalScale.X, 0);
    Settle(2.2f);
    EXPECT_EQ(chat.Bubble()->Parent(), nullptr);
}

TEST_F(StoryPanels, TutorialStates) {
    struct Case {
        const char* name;
        bool text;
        bool overlay;
    };
    const Case cases[] = {{"icon and text with overlay", true, true},
                          {"icon alone", false, false},
                          {"icon and overlay, no text", false, true},
                          {"icon and text", true, false}};
    UI::Tutorial tutorial(&flow, Root());
    EXPECT_FALSE(tutorial.Visible());
    tutorial.Show();  // no icon: nothing
    EXPECT_FALSE(tutorial.Visible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flow.Data->TutorialIcon = sprites.GetTutorialIcon("switch");
        flow.Data->TutorialOverlay = c.overlay ? sprites.GetTutorialOverlay("switch_move") : nullptr;
        flow.Data->TutorialText = c.text ? "Drag a token" : "";
        ASSERT_NE(flow.Data->TutorialIcon, nullptr);
        tutorial.Show();
        Settle(0.3f);
        EXPECT_TRUE(tutorial.Visible());
        EXPECT_FLOAT_EQ(tutorial.Group()->Alpha, 1);
        EXPECT_EQ(tutorial.OverlayVisible(), c.overlay);
        EXPECT_EQ(tutorial.CatchesTaps(), c.overlay);
        EXPECT_EQ(tutorial.Text()->SceneObject().ActiveSelf(), c.text);
        EXPECT_EQ(tutorial.Icon()->SceneObject().ActiveSelf(), !c.text);
        if (c.text) {
            EXPECT_EQ(tutorial.TextIcon()->Sprite, flow.Data->TutorialIcon);
            EXPECT_EQ(tutorial.TextIcon()->LayoutRect()->Pivot, engine::Vector2(1, 0.5f));
        }
        // The first drag or tap takes the overlay away and leaves icon and text.
        tutorial.HideOverlay();
        EXPECT_FALSE(tutorial.CatchesTaps());
        Settle(0.3f);
        EXPECT_FALSE(tutorial.OverlayVisible());
        EXPECT_EQ(tutorial.OverlayImage()->Sprite, nullptr);
        EXPECT_TRUE(tutorial.Visible());
        EXPECT_EQ(tutorial.Text()->SceneObject().ActiveSelf(), c.text);
        // A restart hides the panel, and the next start shows it again at once, overlay included.
        tutorial.Hide();
        tutorial.Show();
        Settle(0.3f);
        EXPECT_TRUE(tutorial.Visible());
        EXPECT_EQ(tutorial.OverlayVisible(), c.overlay);
        tutorial.Hide();
        Settle(0.3f);
        EXPECT_FALSE(tutorial.Visible());
    }
}

}  // namespace
}  // namespace uistory
