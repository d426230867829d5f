#pragma once
// The tokens' chat during a level's first attempt: the in-game chat low on the screen (the chat icon
// with a badge of unread messages and two speech bubbles, each as tall as its text, that take turns with
// the latest message beside the icon, which keeps its place so that a tap finds it), the
// full chat that slides up on a tap and lists every message of the level, and the speaker bubble that
// pops up on a token the level flow marks as speaking. Built once by the level screen (UI::Level), which
// owns it and forwards the level flow's chat reports here. Runs on an animator of its own, so the chat
// never holds up board input.
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class CanvasGroup;
class Image;
class LayoutRect;
class SceneObject;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine
class AnchoredPositionAnimation;
class CustomAnimator;
class FadeInAnimation;
class FadeOutAnimation;
class GameToken;
class ILevelFlow;
class MessageData;
class MessageQueue;
class SpriteAlphaAnimation;
class SpriteManager;
class SpriteSwapAnimation;
class UIFactory;
class UniformScaleAnimation;

namespace UI {

class Message {
public:
    // One speech bubble: its root group (whose alpha shows it), outline, token picture, face and text.
    struct ChatBubble {
        engine::CanvasGroup* Group = nullptr;
        engine::Image* Border = nullptr;
        engine::Image* Token = nullptr;
        engine::Image* Face = nullptr;
        engine::Text* Text = nullptr;
    };

    static constexpr float BubbleAnimationDuration = 0.3f;
    static constexpr float BubbleSymbolsAnimationDuration = 1.2f;
    static constexpr float ChatBubblePadding = 40;
    static constexpr float MessageTransitionDuration = 0.3f;

    // paper: the level screen's "InGame", parent of every chat element.
    Message(UIFactory& uiFactory, ILevelFlow* levelController, engine::Transform* paper);
    ~Message();
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

    // The full chat is open; the level flow accepts no board drags meanwhile.
    bool ChatOpen() const { return _chatOpen; }
    // For a new attempt: no bubble shown, the icon back in the middle, the full chat closed.
    void Reset();
    void SetCounter(int count);
    void ShowInGameChat();
    void HideInGameChat();
    // Shows the message in the less visible of the two bubbles; countLeft: messages still to come.
    void Show(const MessageData& messageData, int countLeft);
    // Hides the visible bubble; skip ends the fade at once.
    void Hide(bool skip = false);
    void ShowChat();
    void MarkSpeaker(GameToken* speaker);
    void UnmarkSpeaker();
    void HideInGameBubble();
    void CreateChatBubble(ChatBubble& bubble, bool left, bool raycastTarget = false);
    void SetChatBubble(ChatBubble& bubble, const MessageData& messageData);

    // For the level screen's tests and the graphics checks.
    engine::CanvasGroup* Container() const { return _group; }
    const ChatBubble& LeftBubble() const { return _bubbleLeft; }
    const ChatBubble& RightBubble() const { return _bubbleRight; }
    engine::LayoutRect* Icon() const;
    engine::Image* Counter() const { return _chatCounter; }
    engine::Text* CounterText() const { return _chatCounterText; }
    // Where the icon always stands: left of the bubbles, the icon, bubble and speaker centred together.
    engine::Vector2 ChatIconPosition() const { return _chatIconPosition; }

    engine::SceneObject* Chat() const { return _chat; }
    engine::SceneObject* Bubble() const { return _bubble; }
    CustomAnimator* Animator() const { return _messageAnimator; }
    // Closes the open full chat as a tap on it does.
    void CloseChat();

private:
    float BubbleHeightFor(float textHeight) const;
    MessageQueue* Queue() const;
    void PlaySound(int sound) const;

    UIFactory& _uiFactory;
    ILevelFlow* _levelController;
    SpriteManager& _spriteManager;
    CustomAnimator* _messageAnimator;
    CustomAnimator* _bubbleAnimator;
    engine::Transform* _paper;
    engine::CanvasGroup* _group = nullptr;
    engine::SceneObject* _bubble = nullptr;
    engine::SpriteRenderer* _bubbleIcon = nullptr;
    engine::SpriteRenderer* _bubbleDots = nullptr;
    std::unique_ptr<UniformScaleAnimation> _showBubbleAnimation;
    std::unique_ptr<SpriteSwapAnimation> _bubbleSymbolsAnimation;
    std::unique_ptr<UniformScaleAnimation> _upscaleBubbleAnimation;
    std::unique_ptr<SpriteAlphaAnimation> _fadeOutBubbleAnimation;
    engine::Vector2 _chatBubbleSize;
    engine::Image* _chatIcon = nullptr;
    engine::Image* _chatCounter = nullptr;
    engine::Text* _chatCounterText = nullptr;
    ChatBubble _bubbleLeft;
    ChatBubble _bubbleRight;
    engine::Vector2 _chatIconPosition;
    float _bubbleLeastHeight = 0;
    std::unique_ptr<FadeInAnimation> _showAnimation;
    std::unique_ptr<FadeOutAnimation> _hideAnimation;
    bool _chatOpen = false;

    // The open full chat ("Chat"), its slide and how far below the screen it hides.
    engine::SceneObject* _chat = nullptr;
    std::unique_ptr<AnchoredPositionAnimation> _chatSlide;
    float _chatHeight = 0;
};

}  // namespace UI
