/*
 * Creates scene objects, gives them a layout rectangle and a picture, text or group component, and
 * returns them ready to be adjusted by the caller. Most builders start from NewUIObject(), which
 * sets the layer, scale and rectangle, and then write anchors, size and look on top. MakeButton()
 * is a second step, applied to an element already built, and it reverses the pointer setting that
 * PrepareImage() leaves off. The factory keeps no record of what it has built, so the caller holds
 * the returned pointer or finds the element through its parent.
 */
#include "ui/menu/UIFactory.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/Text.h"
#include "services/Config.h"
#include "services/ViewportScaler.h"
#include "ui/menu/CurvedText.h"

using namespace engine;

namespace {
// Returns the object's rectangle and adds one if it is missing, so it can be called at any point
// of the construction without making a second one.
LayoutRect* RectOf(SceneObject* obj) {
    if (auto* r = obj->GetComponent<LayoutRect>()) return r;
    return obj->AddComponent<LayoutRect>();
}
}  // namespace

UIFactory& UIFactory::GetInstance() {
    static UIFactory instance;
    return instance;
}

// A null parent gives an object at the root of the scene. The rectangle is added here, before the
// caller adds its components.
SceneObject* UIFactory::NewUIObject(Transform* parent, const std::string& name) {
    SceneObject* obj = SceneObject::Create(name, parent ? &parent->SceneObject() : nullptr);
    obj->Layer = Layers::NameToLayer("UI");
    obj->Transform().LocalScale = {1, 1, 1};
    RectOf(obj);
    return obj;
}

CanvasGroup* UIFactory::CreateCanvas(const std::string& canvasName) {
    SceneObject* root = SceneObject::Create(canvasName);
    root->Layer = Layers::NameToLayer("UI");
    RectOf(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->RenderMode = Canvas::RenderModeEnum::ScreenSpaceOverlay;
    canvas->PixelPerfect = true;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->UIScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = Config::ReferenceResolution;
    // A match of 1 scales by height alone: a screen twice as high as the reference draws
    // everything twice as large, whatever its width. A wider screen therefore gains room at the
    // sides.
    scaler->MatchWidthOrHeight = 1;
    scaler->DynamicPixelsPerUnit = 3;
    ViewportScaler::Follow(*canvas);
    // The group is returned rather than the canvas, so a caller can fade or block the whole canvas
    // at once and still reach the root object through it.
    return root->AddComponent<CanvasGroup>();
}

CanvasGroup* UIFactory::CreateContainer(Transform* parentTransform, const std::string& name,
                                        bool interactable, bool raycastTarget) {
    SceneObject* obj = NewUIObject(parentTransform, name);
    // x and y follow the layout below; setting them here would read as a move of the laid-out element
    // under a parent whose pivot is not its centre.
    obj->Transform().LocalPosition.Z = 0;
    auto* image = obj->AddComponent<Image>();
    // The image is clear and there for the pointer: with raycastTarget set, the container's empty
    // space takes hits as well as its children.
    image->Color = Color::Clear();
    image->RaycastTarget = raycastTarget;
    auto* rect = RectOf(obj);
    rect->AnchorMin = {0, 0};
    rect->AnchorMax = {1, 1};
    rect->Pivot = {0.5f, 0.5f};
    // With stretched anchors SizeDelta is added to the parent's size, so the container is one unit
    // larger each way: a parent 1000 wide gives 1001, half a unit beyond each edge.
    rect->SizeDelta = {1, 1};
    rect->AnchoredPosition = {0, 0};
    auto* group = obj->AddComponent<CanvasGroup>();
    group->Interactable = interactable;
    // One argument drives both settings, so a container made non-interactable also lets presses
    // through to what lies behind it. A caller that enables it later has to switch both.
    group->BlocksRaycasts = interactable;
    return group;
}

SceneObject* UIFactory::PrepareImage(Transform* parentTransform, const std::string& panelName,
                                     Vector3 anchoredPosition, Vector2 anchorMin, Vector2 anchorMax,
                                     Vector2 pivot, SpritePtr sprite) {
    SceneObject* obj = NewUIObject(parentTransform, panelName);
    auto* image = obj->AddComponent<Image>();
    auto* rect = RectOf(obj);
    if (sprite) {
        image->Sprite = sprite;
        // This is the true size just when both anchors are the same point; between stretched
        // anchors it is added to their distance. Without a sprite the rectangle keeps its default
        // size.
        rect->SizeDelta = sprite->NativeSize();
    }
    rect->AnchorMin = anchorMin;
    rect->AnchorMax = anchorMax;
    rect->Pivot = pivot;
    // The z of the given position is dropped here.
    rect->AnchoredPosition = Vector2(anchoredPosition);
    image->PreserveAspect = true;
    image->RaycastTarget = false;
    return obj;
}

SceneObject* UIFactory::PrepareImage(Transform* parentTransform, const std::string& panelName,
                                     Vector3 anchoredPosition, SpritePtr sprite) {
    return PrepareImage(parentTransform, panelName, anchoredPosition, {0.5f, 0.5f}, {0.5f, 0.5f},
                        {0.5f, 0.5f}, std::move(sprite));
}

SceneObject* UIFactory::PrepareImage(Transform* parentTransform, const std::string& panelName,
                                     Vector3 anchoredPosition) {
    return PrepareImage(parentTransform, panelName, anchoredPosition, {0.5f, 0.5f}, {0.5f, 0.5f},
                        {0.5f, 0.5f}, nullptr);
}

// Makes one centred picture per sprite, all at the same position, so the caller spreads them out.
// Names count from 1: "Star" with three sprites gives Star1, Star2 and Star3. A null sprite still
// gets its object, which keeps the result's indices in step with the input; an empty list gives an
// empty result.
std::vector<SceneObject*> UIFactory::PrepareImagesAssembly(Transform* parentTransform,
                                                           const std::string& panelName,
                                                           Vector3 anchoredPosition,
                                                           const std::vector<SpritePtr>& sprites) {
    std::vector<SceneObject*> result;
    result.reserve(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i)
        result.push_back(PrepareImage(parentTransform, panelName + std::to_string(i + 1), anchoredPosition,
                                      {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, sprites[i]));
    return result;
}

Text* UIFactory::PrepareText(Transform* parentTransform, const std::string& panelName, int fontSize,
                             Vector3 anchoredPosition, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                             Color textColor) {
    SceneObject* obj = NewUIObject(parentTransform, panelName);
    auto* text = obj->AddComponent<Text>();
    // The name doubles as the first content, so a caller that passes a mere name has to replace
    // the content before it is shown.
    text->Content = panelName;
    auto* rect = RectOf(obj);
    rect->AnchorMin = anchorMin;
    rect->AnchorMax = anchorMax;
    rect->AnchoredPosition = Vector2(anchoredPosition);
    rect->Pivot = pivot;
    text->Font = Config::TextFont();
    text->FontSize = fontSize;
    text->Color = textColor;
    text->Alignment = Text::TextAnchor::MiddleCenter;
    // Lines that do not fit the rectangle's height are still drawn, so the box need not match the
    // text.
    text->VerticalOverflow = Text::VerticalWrapMode::Overflow;
    return text;
}

// Unlike the overload above, this one takes the shown label apart from the object's name and a
// size for the box. It leaves the pivot and the vertical overflow at their defaults.
Text* UIFactory::PrepareText(Transform* parentTransform, const std::string& label,
                             const std::string& panelName, int fontSize, Vector3 anchoredPosition,
                             Vector2 size, Vector2 anchorMin, Vector2 anchorMax, Color textColor) {
    SceneObject* obj = NewUIObject(parentTransform, panelName);
    auto* text = obj->AddComponent<Text>();
    text->Content = label;
    auto* rect = RectOf(obj);
    rect->SizeDelta = size;
    rect->AnchorMin = anchorMin;
    rect->AnchorMax = anchorMax;
    rect->AnchoredPosition = Vector2(anchoredPosition);
    text->Font = Config::TextFont();
    text->FontSize = fontSize;
    text->Color = textColor;
    text->Alignment = Text::TextAnchor::MiddleCenter;
    return text;
}

CurvedText* UIFactory::PrepareCurvedText(Transform* parentTransform, const std::string& panelName,
                                         int fontSize, int angle, float letterSpacing,
                                         Vector3 anchoredPosition, Vector2 anchorMin, Vector2 anchorMax,
                                         Vector2 pivot) {
    SceneObject* obj = NewUIObject(parentTransform, panelName);
    auto* text = obj->AddComponent<CurvedText>();
    // Starts empty; the caller fills in the text, and the fitter below then sizes the rectangle to
    // it.
    text->Content.clear();
    auto* rect = RectOf(obj);
    rect->AnchorMin = anchorMin;
    rect->AnchorMax = anchorMax;
    rect->AnchoredPosition = Vector2(anchoredPosition);
    rect->Pivot = pivot;
    text->FontSize = fontSize;
    text->Font = Config::TextFont();
    text->Color = Config::TextColor;
    text->Alignment = Text::TextAnchor::MiddleCenter;
    text->Angle = angle;
    text->LetterSpacing = letterSpacing;
    auto* fitter = obj->AddComponent<SizeFitter>();
    fitter->HorizontalFit = SizeFitter::FitMode::PreferredSize;
    fitter->VerticalFit = SizeFitter::FitMode::PreferredSize;
    return text;
}

// The rectangle takes its size from the text through the fitter. Anchors, pivot and alignment stay
// at their defaults, so a caller with other needs sets them on the result.
Text* UIFactory::PrepareFittedText(Transform* parentTransform, const std::string& label, int fontSize) {
    SceneObject* obj = NewUIObject(parentTransform, "Text");
    auto* text = obj->AddComponent<Text>();
    text->Content = label;
    RectOf(obj)->AnchoredPosition = {0, 0};
    text->FontSize = fontSize;
    text->Font = Config::TextFont();
    text->Color = Config::TextColor;
    auto* fitter = obj->AddComponent<SizeFitter>();
    fitter->HorizontalFit = SizeFitter::FitMode::PreferredSize;
    fitter->VerticalFit = SizeFitter::FitMode::PreferredSize;
    return text;
}

// Works on objects without an Image too, such as texts: the button then has no tint target, and
// the element's own pointer setting stays as it was. An empty callback adds no listener. Each call
// adds another Button, so call it once per object.
Button* UIFactory::MakeButton(SceneObject* obj, std::function<void()> callback) {
    auto* image = obj->GetComponent<Image>();
    auto* button = obj->AddComponent<Button>();
    button->TargetGraphic = image;
    if (callback) button->AddListener(std::move(callback));
    if (image) image->RaycastTarget = true;
    return button;
}

SceneObject* UIFactory::CreateImageAssemblyCanvasGroup(float& splashHeight,
                                                       const std::string& imageAssemblyName,
                                                       Transform* parentTransfrom,
                                                       const std::vector<SpritePtr>& splashSprites) {
    SceneObject* root =
        SceneObject::Create(imageAssemblyName, parentTransfrom ? &parentTransfrom->SceneObject() : nullptr);
    root->AddComponent<CanvasGroup>();
    auto* rootRect = RectOf(root);
    root->Transform().LocalScale = {1, 1, 1};
    rootRect->AnchorMin = {0, 0};
    rootRect->AnchorMax = {1, 1};
    rootRect->Pivot = {0.5f, 0.5f};
    // Zero offsets on stretched anchors make the root cover its parent exactly.
    rootRect->SetOffsetMin({0, 0});
    rootRect->SetOffsetMax({0, 0});

    std::vector<LayoutRect*> parts;
    parts.reserve(splashSprites.size());
    for (size_t i = 0; i < splashSprites.size(); ++i) {
        SceneObject* part = SceneObject::Create(imageAssemblyName + "Part" + std::to_string(i), root);
        // The root is not made by NewUIObject(), so its layer is not set to "UI" here; the parts
        // copy whatever it has.
        part->Layer = root->Layer;
        auto* rect = RectOf(part);
        auto* image = part->AddComponent<Image>();
        image->Sprite = splashSprites[i];
        image->RaycastTarget = true;
        part->Transform().LocalScale = {1, 1, 1};
        if (splashSprites[i]) rect->SizeDelta = splashSprites[i]->NativeSize();
        rect->AnchorMin = {0.5f, 0.5f};
        rect->AnchorMax = {0.5f, 0.5f};
        rect->Pivot = {0.5f, 0.5f};
        parts.push_back(rect);
        // A single part fills the root instead of keeping its native size; the offsets replace the
        // SizeDelta set above.
        if (splashSprites.size() == 1) {
            rect->AnchorMin = {0, 0};
            rect->AnchorMax = {1, 1};
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        } else if (i > 0) {
            // The anchors are a single point, so SizeDelta is the real height. Each part moves by
            // half of the other's height, which makes them meet and centres the pair. With heights
            // 600 and 400 the first sits at 200 and spans -100 to 500, the second sits at -300 and
            // spans -500 to -100.
            float heightPrev = parts[i - 1]->SizeDelta.Y;
            float heightThis = rect->SizeDelta.Y;
            parts[i - 1]->AnchoredPosition = {0, heightThis * 0.5f};
            rect->AnchoredPosition = {0, heightPrev * -0.5f};
        }
        // Added to the caller's value, never reset. It counts native heights, even for a single
        // part that was stretched, and a null sprite counts as 0.
        splashHeight += splashSprites[i] ? splashSprites[i]->NativeSize().Y : 0;
    }
    return root;
}
