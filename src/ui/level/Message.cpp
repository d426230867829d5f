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

LayoutRect* RectOf(SceneObject* object) {
    return object->GetComponent<LayoutRect>();
}

// Pictures that are stretched over their parent must not keep their own aspect.
Image* StretchedImage(SceneObject* object, Image::Type type, bool raycastTarget) {
    Image* image = object->GetComponent<Image>();
    image->type = type;
    image->preserveAspect = false;
    image->raycastTarget = raycastTarget;
    LayoutRect* rect = RectOf(object);
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return image;
}

void SetNativeSize(Image* image) {
    if (image->sprite) image->SetNativeSize();
}

// The least height at which a sliced picture still shows its top and bottom edges whole.
float SlicedHeight(const engine::SpritePtr& sprite) {
    if (!sprite || sprite->pixelsPerUnit <= 0) return 0;
    return (sprite->border.bottom + sprite->border.top) * 100 / sprite->pixelsPerUnit;
}

constexpr float SpeakerScale = 0.7f;
constexpr float BubbleGap = 20;

}  // namespace

Message::Message(UIFactory& uiFactory, ILevelFlow* levelController, Transform* paper)
    : _uiFactory(uiFactory),
      _levelController(levelController),
      _spriteManager(SpriteManager::GetInstance()),
      _messageAnimator(AnimationManager::NewAnimator()),
      _bubbleAnimator(_messageAnimator),
      _paper(paper) {
    _group = _uiFactory.CreateContainer(_paper, "MessageContainer");
    SceneObject* container = &_group->gameObject();
    LayoutRect* containerRect = RectOf(container);
    containerRect->anchorMin = {0.5f, 0.18f};
    containerRect->anchorMax = {0.5f, 0.18f};
    _group->alpha = 0;
    container->SetActive(false);
    Transform* containerTransform = &container->transform();

    engine::SpritePtr iconSprite = _spriteManager.GetChatIcon();
    SceneObject* icon = _uiFactory.PrepareImage(containerTransform, "Icon", {0, 0, 0}, {0.5f, 0.5f},
                                                {0.5f, 0.5f}, {0.5f, 0}, iconSprite);
    _chatIcon = icon->GetComponent<Image>();
    _chatIcon->raycastTarget = true;
    SceneObject* notification =
        _uiFactory.PrepareImage(&icon->transform(), "Notification", {0, 0, 0}, {0.9f, 0.8f}, {0.9f, 0.8f},
                                {0.5f, 0.5f}, _spriteManager.GetChatCounter());
    _chatCounter = notification->GetComponent<Image>();
    _chatCounterText = _uiFactory.PrepareText(&notification->transform(), "Counter", 60, {0, 8, 0},
                                              {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1, 1, 1});
    _chatCounterText->text.clear();
    _uiFactory.MakeButton(container, [this] { ShowChat(); });

    engine::SpritePtr border = _spriteManager.GetChatBubbleBorder();
    _chatBubbleSize = border ? border->nativeSize() : Vector2(1000, 200);
    _bubbleLeastHeight =
        std::max(SlicedHeight(border), SlicedHeight(_spriteManager.GetChatBubbleBackground()));
    engine::SpritePtr speakerSprite = _spriteManager.GetTokenSprite(GameToken::TypeEnum::Hexa);
    const float speakerWidth = SpeakerScale * (speakerSprite ? speakerSprite->nativeSize().x : 200);

    CreateChatBubble(_bubbleLeft, true, true);
    CreateChatBubble(_bubbleRight, false, true);
    SceneObject* left = &_bubbleLeft.Group->gameObject();
    left->SetParent(icon, false);
    LayoutRect* leftRect = RectOf(left);
    leftRect->anchorMin = {1, 0};
    leftRect->anchorMax = {1, 0};
    leftRect->pivot = {0, 0};
    leftRect->anchoredPosition = {BubbleGap, 0};
    // The mirrored bubble stands right of the icon too, its speaker between the two, so both bubbles
    // share one place and the icon never has to move aside.
    SceneObject* right = &_bubbleRight.Group->gameObject();
    right->SetParent(icon, false);
    LayoutRect* rightRect = RectOf(right);
    rightRect->anchorMin = {1, 0};
    rightRect->anchorMax = {1, 0};
    rightRect->pivot = {0, 0};
    rightRect->anchoredPosition = {BubbleGap + speakerWidth + BubbleGap / 2, 0};

    _chatIconPosition = {-(BubbleGap + speakerWidth + BubbleGap / 2 + _chatBubbleSize.x) / 2, 0};
    Icon()->anchoredPosition = _chatIconPosition;

    _showAnimation = std::make_unique<FadeInAnimation>(Easing::Linear, MessageTransitionDuration);
    _hideAnimation = std::make_unique<FadeOutAnimation>(Easing::Linear, MessageTransitionDuration);

    // The speaker bubble is a world sprite that hangs on a token of the board.
    _bubble = SceneObject::Create("Bubble");
    _bubble->transform().localScale = {0, 0, 0};
    _bubbleIcon = _bubble->AddComponent<engine::SpriteRenderer>();
    _bubbleIcon->sprite = _spriteManager.GetBubbleSprite();
    SceneObject* dots = SceneObject::Create("Dots", _bubble);
    dots->transform().localPosition = {0, 0, -1};
    dots->transform().localScale = {1, 1, 1};
    _bubbleDots = dots->AddComponent<engine::SpriteRenderer>();

    _showBubbleAnimation = std::make_unique<UniformScaleAnimation>(
        _bubble->transform(), 1.0f, Easing::EaseOutCubic, BubbleAnimationDuration);
    _bubbleSymbolsAnimation =
        std::make_unique<SpriteSwapAnimation>(_bubbleDots, BubbleSymbolsAnimationDuration);
    for (int round = 0; round < 2; ++round)
        for (int16_t symbol = 1; symbol <= 3; ++symbol)
            _bubbleSymbolsAnimation->AddSprite(_spriteManager.GetBubbleSymbolSprite(symbol));
    _upscaleBubbleAnimation =
        std::make_unique<UniformScaleAnimation>(1.0f, 1.2f, Easing::EaseOutCubic, BubbleAnimationDuration);
    _upscaleBubbleAnimation->AddObjectToAnimate(&_bubble->transform());
    _upscaleBubbleAnimation->PersistObjects = true;
    _fadeOutBubbleAnimation =
        std::make_unique<SpriteAlphaAnimation>(1.0f, 0.0f, Easing::EaseOutCubic, BubbleAnimationDuration);
    _fadeOutBubbleAnimation->AddObjectToAnimate(_bubbleIcon);
    _fadeOutBubbleAnimation->AddObjectToAnimate(_bubbleDots);
    _fadeOutBubbleAnimation->PersistObjects = true;
    _showBubbleAnimation->AddNext(_bubbleSymbolsAnimation.get());
    _fadeOutBubbleAnimation->SetCallback([this] { UnmarkSpeaker(); });
}

Message::~Message() = default;

LayoutRect* Message::Icon() const {
    return RectOf(&_chatIcon->gameObject());
}

MessageQueue* Message::Queue() const {
    LevelData* data = _levelController ? _levelController->GetLevelData() : nullptr;
    return data ? data->Messages.get() : nullptr;
}

void Message::PlaySound(int sound) const {
    if (Config::AudioManager) Config::AudioManager->PlaySound(AudioManager::Sound(sound));
}

void Message::Reset() {
    _bubbleLeft.Group->alpha = 0;
    _bubbleRight.Group->alpha = 0;
    Icon()->anchoredPosition = _chatIconPosition;
    _chatOpen = false;
}

void Message::SetCounter(int count) {
    SceneObject* badge = &_chatCounter->gameObject();
    if (count == 0) {
        badge->SetActive(false);
        return;
    }
    badge->SetActive(true);
    _chatCounterText->SetText(std::to_string(count));
}

void Message::ShowInGameChat() {
    MessageQueue* queue = Queue();
    if (!queue || !queue->HasMessages()) return;
    _messageAnimator->SkipAllAnimations();
    _showAnimation->SetAnimatedObject(_group);
    _messageAnimator->AddAnimationJob(_showAnimation.get());
}

void Message::HideInGameChat() {
    _messageAnimator->CancelAllAnimations();
    _hideAnimation->SetAnimatedObject(_group);
    _messageAnimator->AddAnimationJob(_hideAnimation.get());
    _bubbleSymbolsAnimation->SetCallback(nullptr);
    HideInGameBubble();
}

void Message::Show(const MessageData& messageData, int countLeft) {
    _messageAnimator->CancelAllAnimations();
    SetCounter(countLeft);
    const bool right = _bubbleLeft.Group->alpha > _bubbleRight.Group->alpha;
    ChatBubble* shown = right ? &_bubbleRight : &_bubbleLeft;
    ChatBubble* hidden = right ? &_bubbleLeft : &_bubbleRight;
    SetChatBubble(*shown, messageData);
    _showAnimation->SetAnimatedObject(shown->Group);
    _hideAnimation->SetAnimatedObject(hidden->Group);
    _messageAnimator->AddAnimationJob(_showAnimation.get());
    _messageAnimator->AddAnimationJob(_hideAnimation.get());
}

void Message::Hide(bool skip) {
    if (!(_bubbleLeft.Group->alpha > 0) && !(_bubbleRight.Group->alpha > 0)) return;
    _messageAnimator->SkipAllAnimations();
    ChatBubble& visible = _bubbleLeft.Group->alpha > 0 ? _bubbleLeft : _bubbleRight;
    _hideAnimation->SetAnimatedObject(visible.Group);
    _messageAnimator->AddAnimationJob(_hideAnimation.get());
    if (skip) _messageAnimator->SkipAllAnimations();
}

void Message::CreateChatBubble(ChatBubble& bubble, bool left, bool raycastTarget) {
    bubble.Group = _uiFactory.CreateContainer(&_group->gameObject().transform(), "ChatBubble");
    bubble.Group->alpha = 0;
    SceneObject* root = &bubble.Group->gameObject();
    LayoutRect* rootRect = RectOf(root);
    rootRect->anchorMin = {0.5f, 0};
    rootRect->anchorMax = {0.5f, 0};
    rootRect->pivot = {0.5f, 0};
    rootRect->sizeDelta = {_chatBubbleSize.x, 0};

    SceneObject* background =
        _uiFactory.PrepareImage(&root->transform(), "Background", {0, 0, 0}, {0, 0}, {1, 1}, {0.5f, 0},
                                _spriteManager.GetChatBubbleBackground());
    StretchedImage(background, Image::Type::Sliced, raycastTarget);
    SceneObject* border = _uiFactory.PrepareImage(&background->transform(), "Border", {0, 0, 0}, {0.005f, 0},
                                                  {1, 1}, {0.5f, 1}, _spriteManager.GetChatBubbleBorder());
    bubble.Border = StretchedImage(border, Image::Type::Sliced, raycastTarget);

    float a = left ? 0.05f : 0.08f;
    bubble.Text = _uiFactory.PrepareText(&root->transform(), "Message", Config::ChatTextSize, {0, 0, 0},
                                         {a, 0}, {a + 0.85f, 1}, {0, 1}, Config::TextColor);
    bubble.Text->text.clear();
    LayoutRect* textRect = bubble.Text->layoutRect();
    textRect->SetOffsetMin({0, ChatBubblePadding});
    textRect->SetOffsetMax({0, -ChatBubblePadding});
    bubble.Text->alignment = engine::Text::TextAnchor::MiddleLeft;
    bubble.Text->alignByGeometry = true;
    bubble.Text->horizontalOverflow = engine::Text::HorizontalWrapMode::Wrap;
    bubble.Text->verticalOverflow = engine::Text::VerticalWrapMode::Overflow;

    SceneObject* token = _uiFactory.PrepareImage(&background->transform(), "Token", {0, -22, 0}, {1, 0},
                                                 {1, 0}, {0, 0}, nullptr);
    token->transform().localScale = {SpeakerScale, SpeakerScale, SpeakerScale};
    bubble.Token = token->GetComponent<Image>();
    bubble.Token->raycastTarget = raycastTarget;
    SceneObject* face = _uiFactory.PrepareImage(&token->transform(), "Face", {0, 0, 0}, {0.5f, 0.5f},
                                                {0.5f, 0.5f}, {0.5f, 0.5f}, nullptr);
    RectOf(face)->SetOffsetMin({0, 0});
    RectOf(face)->SetOffsetMax({0, 0});
    bubble.Face = face->GetComponent<Image>();

    if (!left) {
        // The mirror image: the tail and the token at the left end, the token itself not mirrored.
        background->transform().localScale = {-1, 1, 1};
        token->transform().localScale = {-SpeakerScale, SpeakerScale, SpeakerScale};
        RectOf(token)->pivot = {1, 0};
    }
}

void Message::SetChatBubble(ChatBubble& bubble, const MessageData& messageData) {
    auto colour = Config::TokenColors.find(int(messageData.TokenType()));
    bubble.Border->color = colour != Config::TokenColors.end() ? colour->second : Config::TextColor;
    bubble.Text->SetText(L10n::_(messageData.Content()));
    bubble.Token->sprite = _spriteManager.GetTokenSprite(messageData.TokenType());
    SetNativeSize(bubble.Token);
    bubble.Face->sprite = _spriteManager.GetTokenFace(messageData.TokenType(), messageData.FaceType());
    if (!bubble.Face->sprite) {
        bubble.Face->gameObject().SetActive(false);
    } else {
        bubble.Face->gameObject().SetActive(true);
        bubble.Face->SetNativeSize();
    }
    bubble.Group->gameObject().transform().localScale = {1, 1, 1};
    LayoutRect* textRect = bubble.Text->layoutRect();
    float textWidth = _chatBubbleSize.x * (textRect->anchorMax.x - textRect->anchorMin.x);
    float height = BubbleHeightFor(bubble.Text->PreferredHeightForWidth(textWidth));
    RectOf(&bubble.Group->gameObject())->sizeDelta = {_chatBubbleSize.x, height};
}

// The text keeps its padding above and below, so that no line runs over the outline, and the bubble is
// no taller than that: "Hm." gets a bubble of one line.
float Message::BubbleHeightFor(float textHeight) const {
    return std::max(_bubbleLeastHeight, textHeight + 2 * ChatBubblePadding + 10);
}

void Message::ShowChat() {
    if (_chatOpen) return;
    if (MessageQueue* queue = Queue()) queue->SkipAll();
    HideInGameChat();
    // A chat still sliding away from the last opening goes at once.
    if (_chat) {
        SceneObject::Destroy(_chat);
        _chat = nullptr;
    }

    CanvasGroup* chatGroup = _uiFactory.CreateContainer(_paper, "Chat");
    _chat = &chatGroup->gameObject();
    LayoutRect* chatRect = RectOf(_chat);
    chatRect->anchoredPosition = {0, 0};
    chatRect->anchorMin = {0, 0};
    chatRect->anchorMax = {1, 1};
    chatRect->pivot = {0.5f, 0};
    SceneObject* background = _uiFactory.PrepareImage(&_chat->transform(), "Bg", {0, 0, 0}, {0, 0}, {1, 0},
                                                      {0.5f, 0}, _spriteManager.GetChatBackground());
    Image* backgroundImage = background->GetComponent<Image>();
    backgroundImage->type = Image::Type::Sliced;
    backgroundImage->preserveAspect = false;
    backgroundImage->color = {1, 1, 1, 1};

    float height = Config::ReferenceResolution.y * 0.1f + 500;
    SceneObject* previous = _chat;
    if (MessageQueue* queue = Queue()) {
        const auto& list = queue->GetList();
        int k = 0;
        for (auto it = list.rbegin(); it != list.rend(); ++it, ++k) {
            ChatBubble bubble;
            CreateChatBubble(bubble, k % 2 == 1, false);
            SetChatBubble(bubble, *it);
            SceneObject* root = &bubble.Group->gameObject();
            root->SetParent(previous, false);
            bubble.Group->alpha = 1;
            LayoutRect* rect = RectOf(root);
            float anchorY = k == 0 ? 0.1f : 1.0f;
            rect->anchorMin = {0.5f, anchorY};
            rect->anchorMax = {0.5f, anchorY};
            // The zigzag between the centre and 150 to the right is shifted half its swing to the left, so
            // the outer tokens stay on a phone's screen.
            float x = k == 0 ? -75.0f : (k % 2 == 1 ? 150.0f : -150.0f);
            rect->anchoredPosition = {x, 50};
            root->transform().localScale = {1, 1, 1};
            height += rect->sizeDelta.y + 50;
            previous = root;
        }
    }
    LayoutRect* backgroundRect = RectOf(background);
    backgroundRect->sizeDelta = {0, height};
    _chat->transform().localScale = {1, 1, 1};
    chatRect->anchoredPosition = {0, -height};
    _chatHeight = height;

    _chatSlide = std::make_unique<AnchoredPositionAnimation>(chatRect, Easing::EaseInOutCubic,
                                                             MessageTransitionDuration);
    _chatSlide->SetTarget({0, 0});
    _messageAnimator->AddAnimationJob(_chatSlide.get());
    _uiFactory.MakeButton(_chat, [this] { CloseChat(); });
    // Drawn last on the level screen, so it covers the tutorial too while it is open.
    if (SceneObject* screen = _paper->gameObject().parent()) _chat->SetParent(screen, false);
    _chatOpen = true;
    PlaySound(int(AudioManager::Sound::ChatOpen));
}

void Message::CloseChat() {
    if (!_chat || !_chatOpen) return;
    if (auto* group = _chat->GetComponent<CanvasGroup>()) group->interactable = false;
    SetCounter(0);
    Hide(true);
    ShowInGameChat();
    _chatSlide->SetTarget({0, -_chatHeight});
    SceneObject* closing = _chat;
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
    if (_bubble->parent()) _bubbleAnimator->SkipAllAnimations();
    Transform& bubble = _bubble->transform();
    _bubble->SetParent(&speaker->gameObject(), false);
    bubble.localPosition = {0, -0.3f, -1.5f};
    bubble.localScale = {0, 0, 0};
    bubble.localRotation = engine::Quaternion::Identity();
    _bubbleIcon->color = {1, 1, 1, 1};
    _bubbleDots->color = {1, 1, 1, 1};
    _bubbleDots->sprite = nullptr;
    _bubbleAnimator->AddAnimationJob(_showBubbleAnimation.get());
    _bubbleSymbolsAnimation->SetCallback([this] { HideInGameBubble(); });
}

void Message::UnmarkSpeaker() {
    _bubble->SetParent(nullptr, false);
}

void Message::HideInGameBubble() {
    if (!_bubble->parent()) return;
    _bubbleAnimator->AddAnimationJob(_upscaleBubbleAnimation.get());
    _bubbleAnimator->AddAnimationJob(_fadeOutBubbleAnimation.get());
}

}  // namespace UI
