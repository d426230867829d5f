/*
 * Builds a paper sheet with texts, a picture button and clear press areas on the menu canvas, and
 * slides it between three heights: peeking, centred and gone. The constructor makes the elements
 * and both slide animations up front; Open() and Close() hand one of the animations to the default
 * animator. The closing animation calls back into Closed(), which unloads the sprites and destroys
 * the sheet. The react flag ties the presses together: the first accepted close or download clears
 * it, and later ones do nothing. The button callbacks capture this, so the object has to live as
 * long as the sheet can be pressed.
 */
#include "ui/menu/UHDQuestion.h"

#include "animation/AnchoredPositionAnimation.h"
#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/Config.h"
#include "services/L10n.h"
#include "services/Settings.h"
#include "services/SpriteManager.h"
#include "ui/menu/Options.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace UI {

namespace {
constexpr Color TextColour{0.267f, 0.224f, 0.255f, 1};

LayoutRect* RectOf(SceneObject& obj) {
    return obj.GetComponent<LayoutRect>();
}

// Applied to the texts and press areas one by one; the sheet object itself is not rotated.
void Tilted(SceneObject& obj) {
    obj.Transform().SetLocalEulerAngles({0, 0, UHDQuestion::Tilt});
}

// Pins an element to a fraction of its parent and needs a LayoutRect to be there already.
// SizeDelta is left alone, so a caller that wants exactly the anchored box sets it to zero itself.
void Place(SceneObject& obj, Vector2 anchorMin, Vector2 anchorMax) {
    LayoutRect* rect = RectOf(obj);
    rect->AnchorMin = anchorMin;
    rect->AnchorMax = anchorMax;
    rect->Pivot = {0.5f, 0.5f};
    rect->AnchoredPosition = {0, 0};
}

Text* StyledText(UIFactory& factory, Transform* parent, const char* name, int size) {
    return factory.PrepareText(parent, name, size, {0, 0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                               TextColour);
}

// A transparent area that catches the pointer and calls back, without a tint.
SceneObject* ClickArea(UIFactory& factory, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                       std::function<void()> callback) {
    SceneObject* area = factory.PrepareImage(parent, "DownloadTextButtonImage", {0, 0, 0}, anchorMin,
                                             anchorMax, {0.5f, 0.5f}, nullptr);
    area->GetComponent<Image>()->Color = Color::Clear();
    // MakeButton() makes the image the tint target, so the target can be cleared only afterwards;
    // a press tint could otherwise make the clear image visible.
    factory.MakeButton(area, std::move(callback))->TargetGraphic = nullptr;
    Tilted(*area);
    return area;
}
}  // namespace

UHDQuestion::UHDQuestion(Options* options, LayoutRect* parentRectTransform)
    : _parenRectTransform(parentRectTransform), _options(options) {
    UIFactory& factory = UIFactory::GetInstance();
    SpriteManager& sprites = SpriteManager::GetInstance();
    Transform* parent = &parentRectTransform->SceneObject().Transform();
    // The size is read once, here, so the parent must have been laid out before; the peek and gone
    // positions do not follow a later resize.
    float parentHeight = parentRectTransform->CachedRect().Height;
    float parentWidth = parentRectTransform->CachedRect().Width;

    _optionBackgroundImage = factory.PrepareImage(parent, "UHDBackground", {0.5f, 0.5f, 0}, {0.01f, 0.5f},
                                                  {0.99f, 0.5f}, {0.5f, 0.5f}, sprites.GetUHDDownloadPaper());
    LayoutRect* sheet = RectOf(*_optionBackgroundImage);
    _optionBackgroundImage->GetComponent<Image>()->SetNativeSize();
    sheet->AnchorMin = sheet->AnchorMax = {0.5f, 0.5f};
    sheet->Pivot = {0.5f, 0.5f};
    // The offset counts from the parent's centre. With a parent 2000 high the sheet's centre
    // starts at -0.68 * 2000 = -1360, which is 360 below the bottom edge at -1000, so just the
    // part of its upper half beyond 360 shows. The closing target is -2200.
    sheet->AnchoredPosition = {0, PeekPosition * parentHeight};
    _optionBackgroundImage->Transform().LocalPosition = {0, PeekPosition * parentHeight, 0};
    // The sheet's collider keeps a press on it from dragging the menu behind; it is hit by the camera
    // the menu canvas is drawn with, which sees the default layer.
    _optionBackgroundImage->Layer = parentRectTransform->SceneObject().Layer;
    _optionBackgroundImage->AddComponent<BoxCollider2D>()->Size = {0.8f * parentWidth, 0.8f * parentHeight};
    Transform* paper = &_optionBackgroundImage->Transform();

    Text* close = StyledText(factory, paper, "X", 110);
    Place(close->SceneObject(), {0.8f, 0.94f}, {0.98f, 0.99f});
    Tilted(close->SceneObject());
    factory.MakeButton(&close->SceneObject(), [this] { Close(); });

    // PrepareFittedText() names its object "Text" and uses the general text colour, so the name,
    // colour and alignment are set again here.
    Text* top = factory.PrepareFittedText(paper, L10n::_("Download Ultra HD graphics?"), 110);
    top->SceneObject().Name = "Top Text";
    Tilted(top->SceneObject());
    Place(top->SceneObject(), {0.15f, 0.81f}, {0.85f, 0.91f});
    top->Alignment = Text::TextAnchor::MiddleCenter;
    top->Color = TextColour;

    Text* main = StyledText(factory, paper, "Main Text", 70);
    Place(main->SceneObject(), {0.15f, 0.55f}, {0.85f, 0.78f});
    // With a zero SizeDelta the box is exactly the span of the anchors: 70% of the sheet's width
    // and 23% of its height.
    RectOf(main->SceneObject())->SizeDelta = {0, 0};
    Tilted(main->SceneObject());
    main->Content = L10n::_(
        "Luckily your device is capable of displaying graphics in high resolution. As we value your "
        "experience "
        "the most, we offer you Ultra HD graphics. Would you like to download Ultra HD graphics (approx. 50 "
        "MB)?");

    _downloadButton = factory.PrepareImage(paper, "ButtonImage", {0, 0, 0}, {0.53f, 0.3f}, {0.53f, 0.4f},
                                           {0.5f, 0.5f}, sprites.GetUHDDownloadButton());
    _downloadButton->Transform().LocalScale = {1.2f, 1.2f, 1.2f};
    factory.MakeButton(_downloadButton, [this] { DownloadUHD(); });

    ClickArea(factory, paper, {0.18f, 0.15f}, {0.85f, 0.2f}, [this] { DownloadUHD(); });

    Text* bottom = StyledText(factory, paper, "Bottom Text", 90);
    Place(bottom->SceneObject(), {0.18f, 0.15f}, {0.85f, 0.2f});
    RectOf(bottom->SceneObject())->SizeDelta = {0, 0};
    Tilted(bottom->SceneObject());
    bottom->Content = L10n::_("download");
    bottom->Font = Config::ChapterFont();
    bottom->ResizeTextForBestFit = true;
    bottom->ResizeTextMinSize = 60;
    bottom->ResizeTextMaxSize = 90;
    bottom->RaycastTarget = true;
    // The label is a button of its own over the clear area with the same anchors. Whichever takes
    // the press, react lets one download through.
    factory.MakeButton(&bottom->SceneObject(), [this] { DownloadUHD(); });

    // Covers the upper part of the sheet, the part that peeks out, and ends at 0.8 of the width,
    // where the "X" begins. It is created last so that it lies over the texts.
    _goDownloadTextButtonImage = ClickArea(factory, paper, {0.05f, 0.7f}, {0.8f, 0.95f}, [this] { Open(); });

    _openAnimation = std::make_unique<AnchoredPositionAnimation>(sheet, Easing::EaseInOutCubic, OpenDuration);
    _openAnimation->SetTarget({0, 0});
    _closeAnimation =
        std::make_unique<AnchoredPositionAnimation>(sheet, Easing::EaseInOutCubic, CloseDuration);
    _closeAnimation->SetTarget({0, GonePosition * parentHeight});
    _closeAnimation->SetCallback([this] { Closed(); });
}

UHDQuestion::~UHDQuestion() = default;

void UHDQuestion::Open() {
    // The area overlaps the headline and is needed just for the first tap. Clearing the pointer
    // keeps a second call from destroying it twice.
    if (_goDownloadTextButtonImage) {
        SceneObject::Destroy(_goDownloadTextButtonImage);
        _goDownloadTextButtonImage = nullptr;
    }
    AnimationManager::DefaultAnimator()->AddAnimationJob(_openAnimation.get());
}

void UHDQuestion::Close() {
    if (!react) return;
    AnimationManager::DefaultAnimator()->AddAnimationJob(_closeAnimation.get());
    react = false;
}

void UHDQuestion::Closed() {
    SpriteManager& sprites = SpriteManager::GetInstance();
    if (_optionBackgroundImage) {
        // The sprites are reached through the Image components, so they are unloaded before the
        // objects are destroyed.
        if (auto* image = _optionBackgroundImage->GetComponent<Image>(); image && image->Sprite)
            sprites.UnloadSprite(image->Sprite);
        if (_downloadButton)
            if (auto* image = _downloadButton->GetComponent<Image>(); image && image->Sprite)
                sprites.UnloadSprite(image->Sprite);
        SceneObject::Destroy(_optionBackgroundImage);
    }
    // The button and the opening area are children of the sheet and go with it, so their pointers
    // are cleared too. The area may still exist here, when the sheet was closed while peeking.
    _optionBackgroundImage = nullptr;
    _downloadButton = nullptr;
    _goDownloadTextButtonImage = nullptr;
    // Counted when the closing slide calls back, not at the press.
    Settings::RecordOpen();
}

void UHDQuestion::DownloadUHD() {
    if (!react) return;
    // Close() returns at once when react is false, so the flag must still be set when it is
    // called; clearing it earlier would leave the sheet on the screen.
    if (_options) _options->SwitchUHD();
    Close();
    react = false;
}

}  // namespace UI
