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
LayoutRect* RectOf(SceneObject* obj) {
    if (auto* r = obj->GetComponent<LayoutRect>()) return r;
    return obj->AddComponent<LayoutRect>();
}
}  // namespace

UIFactory& UIFactory::GetInstance() {
    static UIFactory instance;
    return instance;
}

SceneObject* UIFactory::NewUIObject(Transform* parent, const std::string& name) {
    SceneObject* obj = SceneObject::Create(name, parent ? &parent->gameObject() : nullptr);
    obj->layer = Layers::NameToLayer("UI");
    obj->transform().localScale = {1, 1, 1};
    RectOf(obj);
    return obj;
}

CanvasGroup* UIFactory::CreateCanvas(const std::string& canvasName) {
    SceneObject* root = SceneObject::Create(canvasName);
    root->layer = Layers::NameToLayer("UI");
    RectOf(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
    canvas->pixelPerfect = true;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Config::ReferenceResolution;
    scaler->matchWidthOrHeight = 1;
    scaler->dynamicPixelsPerUnit = 3;
    ViewportScaler::Follow(*canvas);
    return root->AddComponent<CanvasGroup>();
}

CanvasGroup* UIFactory::CreateContainer(Transform* parentTransform, const std::string& name,
                                        bool interactable, bool raycastTarget) {
    SceneObject* obj = NewUIObject(parentTransform, name);
    obj->transform().localPosition = {0, 0, 0};
    auto* image = obj->AddComponent<Image>();
    image->color = Color::Clear();
    image->raycastTarget = raycastTarget;
    auto* rect = RectOf(obj);
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {1, 1};
    rect->anchoredPosition = {0, 0};
    auto* group = obj->AddComponent<CanvasGroup>();
    group->interactable = interactable;
    group->blocksRaycasts = interactable;
    return group;
}

SceneObject* UIFactory::PrepareImage(Transform* parentTransform, const std::string& panelName,
                                     Vector3 anchoredPosition, Vector2 anchorMin, Vector2 anchorMax,
                                     Vector2 pivot, SpritePtr sprite) {
    SceneObject* obj = NewUIObject(parentTransform, panelName);
    auto* image = obj->AddComponent<Image>();
    auto* rect = RectOf(obj);
    if (sprite) {
        image->sprite = sprite;
        rect->sizeDelta = sprite->nativeSize();
    }
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = Vector2(anchoredPosition);
    image->preserveAspect = true;
    image->raycastTarget = false;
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
    text->text = panelName;
    auto* rect = RectOf(obj);
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = Vector2(anchoredPosition);
    rect->pivot = pivot;
    text->font = Config::TextFont();
    text->fontSize = fontSize;
    text->color = textColor;
    text->alignment = Text::TextAnchor::MiddleCenter;
    text->verticalOverflow = Text::VerticalWrapMode::Overflow;
    return text;
}

Text* UIFactory::PrepareText(Transform* parentTransform, const std::string& label,
                             const std::string& panelName, int fontSize, Vector3 anchoredPosition,
                             Vector2 size, Vector2 anchorMin, Vector2 anchorMax, Color textColor) {
    SceneObject* obj = NewUIObject(parentTransform, panelName);
    auto* text = obj->AddComponent<Text>();
    text->text = label;
    auto* rect = RectOf(obj);
    rect->sizeDelta = size;
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = Vector2(anchoredPosition);
    text->font = Config::TextFont();
    text->fontSize = fontSize;
    text->color = textColor;
    text->alignment = Text::TextAnchor::MiddleCenter;
    return text;
}

CurvedText* UIFactory::PrepareCurvedText(Transform* parentTransform, const std::string& panelName,
                                         int fontSize, int angle, float letterSpacing,
                                         Vector3 anchoredPosition, Vector2 anchorMin, Vector2 anchorMax,
                                         Vector2 pivot) {
    SceneObject* obj = NewUIObject(parentTransform, panelName);
    auto* text = obj->AddComponent<CurvedText>();
    text->text.clear();
    auto* rect = RectOf(obj);
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = Vector2(anchoredPosition);
    rect->pivot = pivot;
    text->fontSize = fontSize;
    text->font = Config::TextFont();
    text->color = Config::TextColor;
    text->alignment = Text::TextAnchor::MiddleCenter;
    text->Angle = angle;
    text->LetterSpacing = letterSpacing;
    auto* fitter = obj->AddComponent<SizeFitter>();
    fitter->horizontalFit = SizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = SizeFitter::FitMode::PreferredSize;
    return text;
}

Text* UIFactory::PrepareFittedText(Transform* parentTransform, const std::string& label, int fontSize) {
    SceneObject* obj = NewUIObject(parentTransform, "Text");
    auto* text = obj->AddComponent<Text>();
    text->text = label;
    RectOf(obj)->anchoredPosition = {0, 0};
    text->fontSize = fontSize;
    text->font = Config::TextFont();
    text->color = Config::TextColor;
    auto* fitter = obj->AddComponent<SizeFitter>();
    fitter->horizontalFit = SizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = SizeFitter::FitMode::PreferredSize;
    return text;
}

Button* UIFactory::MakeButton(SceneObject* obj, std::function<void()> callback) {
    auto* image = obj->GetComponent<Image>();
    auto* button = obj->AddComponent<Button>();
    button->targetGraphic = image;
    if (callback) button->AddListener(std::move(callback));
    if (image) image->raycastTarget = true;
    return button;
}

SceneObject* UIFactory::CreateImageAssemblyCanvasGroup(float& splashHeight,
                                                       const std::string& imageAssemblyName,
                                                       Transform* parentTransfrom,
                                                       const std::vector<SpritePtr>& splashSprites) {
    SceneObject* root =
        SceneObject::Create(imageAssemblyName, parentTransfrom ? &parentTransfrom->gameObject() : nullptr);
    root->AddComponent<CanvasGroup>();
    auto* rootRect = RectOf(root);
    root->transform().localScale = {1, 1, 1};
    rootRect->anchorMin = {0, 0};
    rootRect->anchorMax = {1, 1};
    rootRect->pivot = {0.5f, 0.5f};
    rootRect->SetOffsetMin({0, 0});
    rootRect->SetOffsetMax({0, 0});

    std::vector<LayoutRect*> parts;
    parts.reserve(splashSprites.size());
    for (size_t i = 0; i < splashSprites.size(); ++i) {
        SceneObject* part = SceneObject::Create(imageAssemblyName + "Part" + std::to_string(i), root);
        part->layer = root->layer;
        auto* rect = RectOf(part);
        auto* image = part->AddComponent<Image>();
        image->sprite = splashSprites[i];
        image->raycastTarget = true;
        part->transform().localScale = {1, 1, 1};
        if (splashSprites[i]) rect->sizeDelta = splashSprites[i]->nativeSize();
        rect->anchorMin = {0.5f, 0.5f};
        rect->anchorMax = {0.5f, 0.5f};
        rect->pivot = {0.5f, 0.5f};
        parts.push_back(rect);
        if (splashSprites.size() == 1) {
            rect->anchorMin = {0, 0};
            rect->anchorMax = {1, 1};
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        } else if (i > 0) {
            float heightPrev = parts[i - 1]->sizeDelta.y;
            float heightThis = rect->sizeDelta.y;
            parts[i - 1]->anchoredPosition = {0, heightThis * 0.5f};
            rect->anchoredPosition = {0, heightPrev * -0.5f};
        }
        splashHeight += splashSprites[i] ? splashSprites[i]->nativeSize().y : 0;
    }
    return root;
}
