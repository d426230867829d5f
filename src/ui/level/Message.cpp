/*
 * Builds the chat widgets once and then drives them with queued animations. New messages alternate
 * between two prepared bubbles beside the icon, and each bubble's alpha tells which one is in use.
 * A tap on the container builds the full chat from the level's message queue, slides it up, and a
 * second tap slides it down and destroys it. The speaker bubble is a separate world sprite that is
 * moved from token to token, and having a parent means it is in use. Chat and speaker bubble share
 * one animator, so the order of skipping, cancelling and queuing matters throughout.
 */
#include "ui/level/Message.h"

#include <algorithm>
#include <string>

#include "animation/AnchoredPositionAnimation.h"
#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/FadeInAnimation.h"
#include "animation/FadeOutAnimation.h"
#include "animation/SpriteAlphaAnimation.h"
#include "animation/SpriteSwapAnimation.h"
#include "animation/UniformScaleAnimation.h"
#include "board/GameToken.h"
#include "board/ILevelFlow.h"
#include "board/LevelData.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/AudioManager.h"
#include "services/Config.h"
#include "services/L10n.h"
#include "services/SpriteManager.h"
#include "ui/level/MessageData.h"
#include "ui/level/MessageQueue.h"
#include "ui/menu/UIFactory.h"

using engine::CanvasGroup;
using engine::Image;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace UI {

namespace {

// Callers use the result unchecked, so pass only objects that carry a LayoutRect.
LayoutRect* RectOf(SceneObject* object) {
    return object->GetComponent<LayoutRect>();
}

// Pictures that are stretched over their parent must not keep their own aspect.
Image* StretchedImage(engine::SceneObject* object, Image::TypeEnum type, bool raycastTarget) {
    // The zero offsets make the rectangle end exactly at its anchors, so the anchors given to
    // PrepareImage decide the size.
    Image* image = object->GetComponent<Image>();
    image->Type = type;
    image->PreserveAspect = false;
    image->RaycastTarget = raycastTarget;
    LayoutRect* rect = RectOf(object);
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return image;
}

void SetNativeSize(Image* image) {
    // Without a sprite there is no size to take, so the rectangle keeps the one it had.
    if (image->Sprite) image->SetNativeSize();
}

// The least height at which a sliced picture still shows its top and bottom edges whole.
float SlicedHeight(const engine::SpritePtr& sprite) {
    // A missing sprite, or one with no usable scale, sets no minimum. Otherwise edges of 30 and 30
    // at 200 pixels per unit give 60 * 100 / 200 = 30.
    if (!sprite || sprite->PixelsPerUnit <= 0) return 0;
    return (sprite->Border.Bottom + sprite->Border.Top) * 100 / sprite->PixelsPerUnit;
}

// Used both to scale the token picture and to reserve its width in the constructor; the two have
// to agree or the speaker would overlap the icon or the bubble.
constexpr float SpeakerScale = 0.7f;
constexpr float BubbleGap = 20;

}  // namespace

// Both animator members point to the same object, so skipping or cancelling the chat's animations
// also hits those of the speaker bubble. The steps below depend on each other: the container comes
// before the icon, and the bubble size is measured before CreateChatBubble uses it.
Message::Message(UIFactory& uiFactory, ILevelFlow* levelController, Transform* paper)
    : _uiFactory(uiFactory),
      _levelController(levelController),
      _spriteManager(SpriteManager::GetInstance()),
      _messageAnimator(AnimationManager::NewAnimator()),
      _bubbleAnimator(_messageAnimator),
      _paper(paper) {
    _group = _uiFactory.CreateContainer(_paper, "MessageContainer");
    SceneObject* container = &_group->SceneObject();
    LayoutRect* containerRect = RectOf(container);
    containerRect->AnchorMin = {0.5f, 0.18f};
    containerRect->AnchorMax = {0.5f, 0.18f};
    _group->Alpha = 0;
    container->SetActive(false);
    Transform* containerTransform = &container->Transform();

    engine::SpritePtr iconSprite = _spriteManager.GetChatIcon();
    SceneObject* icon = _uiFactory.PrepareImage(containerTransform, "Icon", {0, 0, 0}, {0.5f, 0.5f},
                                                {0.5f, 0.5f}, {0.5f, 0}, iconSprite);
    _chatIcon = icon->GetComponent<Image>();
    // Icon and bubbles accept taps so that they can reach the button placed on their common
    // container.
    _chatIcon->RaycastTarget = true;
    SceneObject* notification =
        _uiFactory.PrepareImage(&icon->Transform(), "Notification", {0, 0, 0}, {0.9f, 0.8f}, {0.9f, 0.8f},
                                {0.5f, 0.5f}, _spriteManager.GetChatCounter());
    _chatCounter = notification->GetComponent<Image>();
    _chatCounterText = _uiFactory.PrepareText(&notification->Transform(), "Counter", 60, {0, 8, 0},
                                              {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1, 1, 1});
    _chatCounterText->Content.clear();
    _uiFactory.MakeButton(container, [this] { ShowChat(); });

    engine::SpritePtr border = _spriteManager.GetChatBubbleBorder();
    // The border picture sets the width of every bubble. Its height is not used for layout,
    // because SetChatBubble derives the height from the text.
    _chatBubbleSize = border ? border->NativeSize() : Vector2(1000, 200);
    _bubbleLeastHeight =
        std::max(SlicedHeight(border), SlicedHeight(_spriteManager.GetChatBubbleBackground()));
    // One token kind stands in for all of them when the width is reserved, so the layout does not
    // shift with the speaker.
    engine::SpritePtr speakerSprite = _spriteManager.GetTokenSprite(GameToken::TypeEnum::Hexa);
    const float speakerWidth = SpeakerScale * (speakerSprite ? speakerSprite->NativeSize().X : 200);

    CreateChatBubble(_bubbleLeft, true, true);
    CreateChatBubble(_bubbleRight, false, true);
    // CreateChatBubble puts the bubble under the container; here it moves under the icon and is
    // anchored to the icon's lower right corner, so it follows the icon.
    SceneObject* left = &_bubbleLeft.Group->SceneObject();
    left->SetParent(icon, false);
    LayoutRect* leftRect = RectOf(left);
    leftRect->AnchorMin = {1, 0};
    leftRect->AnchorMax = {1, 0};
    leftRect->Pivot = {0, 0};
    leftRect->AnchoredPosition = {BubbleGap, 0};
    // The mirrored bubble stands right of the icon too, its speaker between the two, so both bubbles
    // share one place and the icon never has to move aside.
    SceneObject* right = &_bubbleRight.Group->SceneObject();
    right->SetParent(icon, false);
    LayoutRect* rightRect = RectOf(right);
    rightRect->AnchorMin = {1, 0};
    rightRect->AnchorMax = {1, 0};
    rightRect->Pivot = {0, 0};
    rightRect->AnchoredPosition = {BubbleGap + speakerWidth + BubbleGap / 2, 0};

    // Everything right of the icon's centre is summed and half of it goes to the left. With the
    // fallback sizes the speaker is 0.7 * 200 = 140 wide, so the sum is 20 + 140 + 10 + 1000 =
    // 1170 and the icon stands at x = -585.
    _chatIconPosition = {-(BubbleGap + speakerWidth + BubbleGap / 2 + _chatBubbleSize.X) / 2, 0};
    Icon()->AnchoredPosition = _chatIconPosition;

    _showAnimation = std::make_unique<FadeInAnimation>(Easing::Linear, MessageTransitionDuration);
    _hideAnimation = std::make_unique<FadeOutAnimation>(Easing::Linear, MessageTransitionDuration);

    // The speaker bubble is a world sprite that hangs on a token of the board.
    _bubble = SceneObject::Create("Bubble");
    // Zero scale keeps the bubble invisible until MarkSpeaker hangs it on a token and the pop-up
    // grows it to 1.
    _bubble->Transform().LocalScale = {0, 0, 0};
    _bubbleIcon = _bubble->AddComponent<engine::SpriteRenderer>();
    _bubbleIcon->Sprite = _spriteManager.GetBubbleSprite();
    SceneObject* dots = SceneObject::Create("Dots", _bubble);
    dots->Transform().LocalPosition = {0, 0, -1};
    dots->Transform().LocalScale = {1, 1, 1};
    _bubbleDots = dots->AddComponent<engine::SpriteRenderer>();

    _showBubbleAnimation = std::make_unique<UniformScaleAnimation>(
        _bubble->Transform(), 1.0f, Easing::EaseOutCubic, BubbleAnimationDuration);
    _bubbleSymbolsAnimation =
        std::make_unique<SpriteSwapAnimation>(_bubbleDots, BubbleSymbolsAnimationDuration);
    // The symbols 1, 2, 3 are added twice, so one run of the animation shows the sequence two
    // times.
    for (int round = 0; round < 2; ++round)
        for (int16_t symbol = 1; symbol <= 3; ++symbol)
            _bubbleSymbolsAnimation->AddSprite(_spriteManager.GetBubbleSymbolSprite(symbol));
    _upscaleBubbleAnimation =
        std::make_unique<UniformScaleAnimation>(1.0f, 1.2f, Easing::EaseOutCubic, BubbleAnimationDuration);
    // The targets are added only here while the animation is queued again for each speaker, so its
    // list must outlast a run. The same holds for the fade below.
    _upscaleBubbleAnimation->AddObjectToAnimate(&_bubble->Transform());
    _upscaleBubbleAnimation->PersistObjects = true;
    _fadeOutBubbleAnimation =
        std::make_unique<SpriteAlphaAnimation>(1.0f, 0.0f, Easing::EaseOutCubic, BubbleAnimationDuration);
    _fadeOutBubbleAnimation->AddObjectToAnimate(_bubbleIcon);
    _fadeOutBubbleAnimation->AddObjectToAnimate(_bubbleDots);
    _fadeOutBubbleAnimation->PersistObjects = true;
    // The life of a speaker bubble is a chain: pop-up, then symbols, whose callback calls
    // HideInGameBubble, then upscale and fade, whose callback detaches the bubble from its token.
    _showBubbleAnimation->AddNext(_bubbleSymbolsAnimation.get());
    _fadeOutBubbleAnimation->SetCallback([this] { UnmarkSpeaker(); });
}

// Defined here because the header only forward-declares the animation classes, and unique_ptr
// needs the complete types to delete them.
Message::~Message() = default;

LayoutRect* Message::Icon() const {
    return RectOf(&_chatIcon->SceneObject());
}

MessageQueue* Message::Queue() const {
    // Looked up on each call instead of being stored, since the queue belongs to the level data.
    // Null without a controller, level data or messages, so every caller checks it.
    LevelData* data = _levelController ? _levelController->GetLevelData() : nullptr;
    return data ? data->Messages.get() : nullptr;
}

void Message::PlaySound(int sound) const {
    // Silent when no audio manager is set.
    if (Config::AudioManager) Config::AudioManager->PlaySound(AudioManager::Sound(sound));
}

void Message::Reset() {
    // With both alphas at zero the next Show picks the left bubble again.
    _bubbleLeft.Group->Alpha = 0;
    _bubbleRight.Group->Alpha = 0;
    Icon()->AnchoredPosition = _chatIconPosition;
    _chatOpen = false;
}

void Message::SetCounter(int count) {
    SceneObject* badge = &_chatCounter->SceneObject();
    // Zero removes the badge altogether instead of showing a "0".
    if (count == 0) {
        badge->SetActive(false);
        return;
    }
    badge->SetActive(true);
    _chatCounterText->SetText(std::to_string(count));
}

void Message::ShowInGameChat() {
    MessageQueue* queue = Queue();
    // A level without messages never gets the chat icon faded in by this call.
    if (!queue || !queue->HasMessages()) return;
    // Running animations are finished first, so a fade-out still under way cannot work against the
    // fade-in on the same group.
    _messageAnimator->SkipAllAnimations();
    _showAnimation->SetAnimatedObject(_group);
    _messageAnimator->AddAnimationJob(_showAnimation.get());
}

void Message::HideInGameChat() {
    // ShowChat relies on this cancel too: it stops a slide that still moves the old chat before
    // that chat is destroyed.
    _messageAnimator->CancelAllAnimations();
    _hideAnimation->SetAnimatedObject(_group);
    _messageAnimator->AddAnimationJob(_hideAnimation.get());
    // The speaker bubble is dismissed right here, so the end of the symbol run must not dismiss it
    // again. MarkSpeaker sets the callback anew.
    _bubbleSymbolsAnimation->SetCallback(nullptr);
    HideInGameBubble();
}

void Message::Show(const MessageData& messageData, int countLeft) {
    _messageAnimator->CancelAllAnimations();
    SetCounter(countLeft);
    // The bubble with the higher alpha counts as the one in use and the other takes the message.
    // After Reset both are 0, so the left one is chosen; once it has faded in, 1 > 0 selects the
    // right one. On a tie it is the left.
    const bool right = _bubbleLeft.Group->Alpha > _bubbleRight.Group->Alpha;
    ChatBubble* shown = right ? &_bubbleRight : &_bubbleLeft;
    ChatBubble* hidden = right ? &_bubbleLeft : &_bubbleRight;
    // Filled before its fade-in is queued, so the old text is not seen again.
    SetChatBubble(*shown, messageData);
    _showAnimation->SetAnimatedObject(shown->Group);
    _hideAnimation->SetAnimatedObject(hidden->Group);
    _messageAnimator->AddAnimationJob(_showAnimation.get());
    _messageAnimator->AddAnimationJob(_hideAnimation.get());
}

void Message::Hide(bool skip) {
    // With no visible bubble it returns before touching the animator, so other animations keep
    // running.
    if (!(_bubbleLeft.Group->Alpha > 0) && !(_bubbleRight.Group->Alpha > 0)) return;
    // Fades in progress are finished before the alphas are read again, so the choice below sees
    // settled values and not both bubbles half visible.
    _messageAnimator->SkipAllAnimations();
    ChatBubble& visible = _bubbleLeft.Group->Alpha > 0 ? _bubbleLeft : _bubbleRight;
    _hideAnimation->SetAnimatedObject(visible.Group);
    _messageAnimator->AddAnimationJob(_hideAnimation.get());
    // The second skip ends the fade just queued, so the bubble is gone when the call returns.
    if (skip) _messageAnimator->SkipAllAnimations();
}

// Builds an empty, invisible bubble under the in-game container; SetChatBubble has to fill it and
// callers may move it elsewhere. With left set the speaker stands at the right end, otherwise at
// the left end.
void Message::CreateChatBubble(ChatBubble& bubble, bool left, bool raycastTarget) {
    bubble.Group = _uiFactory.CreateContainer(&_group->SceneObject().Transform(), "ChatBubble");
    bubble.Group->Alpha = 0;
    SceneObject* root = &bubble.Group->SceneObject();
    LayoutRect* rootRect = RectOf(root);
    rootRect->AnchorMin = {0.5f, 0};
    rootRect->AnchorMax = {0.5f, 0};
    rootRect->Pivot = {0.5f, 0};
    // The height stays 0 until SetChatBubble has measured the text.
    rootRect->SizeDelta = {_chatBubbleSize.X, 0};

    SceneObject* background =
        _uiFactory.PrepareImage(&root->Transform(), "Background", {0, 0, 0}, {0, 0}, {1, 1}, {0.5f, 0},
                                _spriteManager.GetChatBubbleBackground());
    StretchedImage(background, Image::TypeEnum::Sliced, raycastTarget);
    SceneObject* border = _uiFactory.PrepareImage(&background->Transform(), "Border", {0, 0, 0}, {0.005f, 0},
                                                  {1, 1}, {0.5f, 1}, _spriteManager.GetChatBubbleBorder());
    bubble.Border = StretchedImage(border, Image::TypeEnum::Sliced, raycastTarget);

    // The text covers 85 % of the width in both forms, from 0.05 to 0.90 or from 0.08 to 0.93. In
    // a bubble 1000 wide that is 850 each time, so a message wraps alike in both.
    float a = left ? 0.05f : 0.08f;
    // A child of the root and not of the background, so that mirroring the background below leaves
    // the text readable.
    bubble.Text = _uiFactory.PrepareText(&root->Transform(), "Message", Config::ChatTextSize, {0, 0, 0},
                                         {a, 0}, {a + 0.85f, 1}, {0, 1}, Config::TextColor);
    bubble.Text->Content.clear();
    LayoutRect* textRect = bubble.Text->LayoutRect();
    textRect->SetOffsetMin({0, ChatBubblePadding});
    textRect->SetOffsetMax({0, -ChatBubblePadding});
    bubble.Text->Alignment = engine::Text::TextAnchor::MiddleLeft;
    bubble.Text->AlignByGeometry = true;
    bubble.Text->HorizontalOverflow = engine::Text::HorizontalWrapMode::Wrap;
    bubble.Text->VerticalOverflow = engine::Text::VerticalWrapMode::Overflow;

    // Anchored at the background's lower right corner with its own lower left corner as pivot, so
    // it stands just outside the bubble.
    SceneObject* token = _uiFactory.PrepareImage(&background->Transform(), "Token", {0, -22, 0}, {1, 0},
                                                 {1, 0}, {0, 0}, nullptr);
    token->Transform().LocalScale = {SpeakerScale, SpeakerScale, SpeakerScale};
    bubble.Token = token->GetComponent<Image>();
    bubble.Token->RaycastTarget = raycastTarget;
    SceneObject* face = _uiFactory.PrepareImage(&token->Transform(), "Face", {0, 0, 0}, {0.5f, 0.5f},
                                                {0.5f, 0.5f}, {0.5f, 0.5f}, nullptr);
    RectOf(face)->SetOffsetMin({0, 0});
    RectOf(face)->SetOffsetMax({0, 0});
    bubble.Face = face->GetComponent<Image>();

    if (!left) {
        // The mirror image: the tail and the token at the left end, the token itself not mirrored.
        background->Transform().LocalScale = {-1, 1, 1};
        // The parent's -1 times this -0.7 gives +0.7, so the token faces the usual way. The
        // negative scale also flips the side on which it extends from its pivot, hence the pivot
        // at the right edge to keep it outside the bubble.
        token->Transform().LocalScale = {-SpeakerScale, SpeakerScale, SpeakerScale};
        RectOf(token)->Pivot = {1, 0};
    }
}

// Also used on bubbles that already held a message, so each property that depends on the message
// is set again. The text has to be in place before the height is measured.
void Message::SetChatBubble(ChatBubble& bubble, const MessageData& messageData) {
    auto colour = Config::TokenColors.find(int(messageData.TokenType()));
    // A token kind without a colour of its own gets an outline in the text colour.
    bubble.Border->Color = colour != Config::TokenColors.end() ? colour->second : Config::TextColor;
    L10n::Translate(messageData.Content(), bubble.Text->Content);
    bubble.Token->Sprite = _spriteManager.GetTokenSprite(messageData.TokenType());
    SetNativeSize(bubble.Token);
    bubble.Face->Sprite = _spriteManager.GetTokenFace(messageData.TokenType(), messageData.FaceType());
    // Not every token and face pair has to have a picture. The object is switched on again in the
    // other branch because an earlier message may have switched it off.
    if (!bubble.Face->Sprite) {
        bubble.Face->SceneObject().SetActive(false);
    } else {
        bubble.Face->SceneObject().SetActive(true);
        bubble.Face->SetNativeSize();
    }
    bubble.Group->SceneObject().Transform().LocalScale = {1, 1, 1};
    LayoutRect* textRect = bubble.Text->LayoutRect();
    // The width comes from the anchors, so it follows the fractions set in CreateChatBubble: 1000
    // * (0.90 - 0.05) = 850.
    float textWidth = _chatBubbleSize.X * (textRect->AnchorMax.X - textRect->AnchorMin.X);
    float height = BubbleHeightFor(bubble.Text->PreferredHeightForWidth(textWidth));
    RectOf(&bubble.Group->SceneObject())->SizeDelta = {_chatBubbleSize.X, height};
}

// The text keeps its padding above and below, so that no line runs over the outline, and the bubble is
// no taller than that: "Hm." gets a bubble of one line.
float Message::BubbleHeightFor(float textHeight) const {
    // With a least height of 120, a text 20 high needs 20 + 80 + 10 = 110 and gets 120, while one
    // 90 high gets 180.
    return std::max(_bubbleLeastHeight, textHeight + 2 * ChatBubblePadding + 10);
}

void Message::ShowChat() {
    if (_chatOpen) return;
    // Opening the full chat counts as reading everything, so GetNext has nothing more to hand out
    // for this attempt.
    if (MessageQueue* queue = Queue()) queue->SkipAll();
    // Has to come before the old chat is destroyed and its slide replaced, because it cancels the
    // animations that still use them.
    HideInGameChat();
    // A chat still sliding away from the last opening goes at once.
    if (_chat) {
        SceneObject::Destroy(_chat);
        _chat = nullptr;
    }

    CanvasGroup* chatGroup = _uiFactory.CreateContainer(_paper, "Chat");
    _chat = &chatGroup->SceneObject();
    LayoutRect* chatRect = RectOf(_chat);
    chatRect->AnchoredPosition = {0, 0};
    chatRect->AnchorMin = {0, 0};
    chatRect->AnchorMax = {1, 1};
    chatRect->Pivot = {0.5f, 0};
    SceneObject* background = _uiFactory.PrepareImage(&_chat->Transform(), "Bg", {0, 0, 0}, {0, 0}, {1, 0},
                                                      {0.5f, 0}, _spriteManager.GetChatBackground());
    Image* backgroundImage = background->GetComponent<Image>();
    backgroundImage->Type = Image::TypeEnum::Sliced;
    backgroundImage->PreserveAspect = false;
    backgroundImage->Color = {1, 1, 1, 1};

    // The first bubble stands at a tenth of the height, so the sum starts there with 500 added. At
    // a reference height of 2000, two bubbles 200 high give 200 + 500 + 2 * (200 + 50) = 1200.
    float height = Config::ReferenceResolution.Y * 0.1f + 500;
    SceneObject* previous = _chat;
    if (MessageQueue* queue = Queue()) {
        const auto& list = queue->GetList();
        int k = 0;
        // Runs from the newest message to the oldest, so the newest is at the bottom and older
        // ones stack upwards.
        for (auto it = list.rbegin(); it != list.rend(); ++it, ++k) {
            ChatBubble bubble;
            // Bubbles take no taps here, leaving them to the button on the chat itself. The two
            // forms alternate, starting with the mirrored one for k = 0.
            CreateChatBubble(bubble, k % 2 == 1, false);
            SetChatBubble(bubble, *it);
            SceneObject* root = &bubble.Group->SceneObject();
            // Each bubble becomes a child of the one below it and is anchored to that one's top
            // edge, so differing heights stack without a running position. This also takes it out
            // of the in-game container, which is fading out.
            root->SetParent(previous, false);
            bubble.Group->Alpha = 1;
            LayoutRect* rect = RectOf(root);
            float anchorY = k == 0 ? 0.1f : 1.0f;
            rect->AnchorMin = {0.5f, anchorY};
            rect->AnchorMax = {0.5f, anchorY};
            // The zigzag between the centre and 150 to the right is shifted half its swing to the left, so
            // the outer tokens stay on a phone's screen.
            float x = k == 0 ? -75.0f : (k % 2 == 1 ? 150.0f : -150.0f);
            rect->AnchoredPosition = {x, 50};
            root->Transform().LocalScale = {1, 1, 1};
            height += rect->SizeDelta.Y + 50;
            previous = root;
        }
    }
    LayoutRect* backgroundRect = RectOf(background);
    // Only now is the full height known. The chat is then moved down by exactly that much, so the
    // slide starts with its background below the bottom edge.
    backgroundRect->SizeDelta = {0, height};
    _chat->Transform().LocalScale = {1, 1, 1};
    chatRect->AnchoredPosition = {0, -height};
    _chatHeight = height;

    // Made anew for each opening because it is bound to this chat's rectangle. CloseChat uses the
    // same object for the way back.
    _chatSlide = std::make_unique<AnchoredPositionAnimation>(chatRect, Easing::EaseInOutCubic,
                                                             MessageTransitionDuration);
    _chatSlide->SetTarget({0, 0});
    _messageAnimator->AddAnimationJob(_chatSlide.get());
    _uiFactory.MakeButton(_chat, [this] { CloseChat(); });
    // Drawn last on the level screen, so it covers the tutorial too while it is open.
    if (SceneObject* screen = _paper->SceneObject().Parent()) _chat->SetParent(screen, false);
    _chatOpen = true;
    PlaySound(int(AudioManager::Sound::ChatOpen));
}

void Message::CloseChat() {
    if (!_chat || !_chatOpen) return;
    // Stops further taps during the slide down, when the chat still exists.
    if (auto* group = _chat->GetComponent<CanvasGroup>()) group->Interactable = false;
    SetCounter(0);
    // The bubble is removed at once so that only the icon returns when the container fades in.
    Hide(true);
    // This skips running animations, including an opening slide, so it must precede the closing
    // slide, which would otherwise jump to its end.
    ShowInGameChat();
    _chatSlide->SetTarget({0, -_chatHeight});
    SceneObject* closing = _chat;
    // The chat is captured by pointer and compared, so that the member is cleared only if it still
    // refers to the chat being destroyed.
    _chatSlide->SetCallback([this, closing] {
        SceneObject::Destroy(closing);
        if (_chat == closing) _chat = nullptr;
    });
    _messageAnimator->AddAnimationJob(_chatSlide.get());
    PlaySound(int(AudioManager::Sound::ChatClose));
    _chatOpen = false;
}

void Message::MarkSpeaker(GameToken* speaker) {
    if (!speaker) return;
    // Still on another token: let that bubble finish at once, so the pop-up starts again from nothing.
    if (_bubble->Parent()) _bubbleAnimator->SkipAllAnimations();
    Transform& bubble = _bubble->Transform();
    _bubble->SetParent(&speaker->SceneObject(), false);
    bubble.LocalPosition = {0, -0.3f, -1.5f};
    // Set after the skip above, which may have driven the scale and colour of the previous run to
    // their end values. The last fade left the alpha at 0, so the colours are restored too.
    bubble.LocalScale = {0, 0, 0};
    bubble.LocalRotation = engine::Quaternion::Identity();
    _bubbleIcon->Color = {1, 1, 1, 1};
    _bubbleDots->Color = {1, 1, 1, 1};
    // No symbol shows during the pop-up; the sprite swap supplies the first one.
    _bubbleDots->Sprite = nullptr;
    _bubbleAnimator->AddAnimationJob(_showBubbleAnimation.get());
    // Set for every speaker because HideInGameChat clears it.
    _bubbleSymbolsAnimation->SetCallback([this] { HideInGameBubble(); });
}

void Message::UnmarkSpeaker() {
    // The missing parent is also the mark that no token is speaking, which MarkSpeaker and
    // HideInGameBubble test.
    _bubble->SetParent(nullptr, false);
}

void Message::HideInGameBubble() {
    // Without a token there is nothing to dismiss. Otherwise the fade's callback detaches the
    // bubble when it is done.
    if (!_bubble->Parent()) return;
    _bubbleAnimator->AddAnimationJob(_upscaleBubbleAnimation.get());
    _bubbleAnimator->AddAnimationJob(_fadeOutBubbleAnimation.get());
}

}  // namespace UI
