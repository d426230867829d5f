/*
 * Builds the achievements overlay entirely in code, under one root object with its own canvas.
 * Open replaces the current screen, sets up the canvas and scaler, then has Build add the sheet,
 * the title, the close button and the rows. Positions are given as anchor fractions of the parent,
 * so the layout follows the parent's size. Closing by button or Escape destroys the root, and
 * OnDestroy then clears the shared pointer to the open screen.
 */
#include "services/AchievementsScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/Config.h"
#include "services/L10n.h"

namespace {

constexpr engine::Color PaperColor{0.96f, 0.92f, 0.84f, 0.98f};
constexpr engine::Color BarColor{0.82f, 0.76f, 0.70f, 1};

// With zero offset and zero size delta the rectangle covers just the area between the two anchors.
// A LayoutRect already on the object is reused, so a second one is not added.
engine::LayoutRect* Stretch(engine::SceneObject* object, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax) {
    auto* rect = object->GetComponent<engine::LayoutRect>();
    if (!rect) rect = object->AddComponent<engine::LayoutRect>();
    rect->AnchorMin = anchorMin;
    rect->AnchorMax = anchorMax;
    rect->Pivot = {0.5f, 0.5f};
    rect->AnchoredPosition = {0, 0};
    rect->SizeDelta = {0, 0};
    return rect;
}

engine::SceneObject* Child(engine::SceneObject* parent, const char* name) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    object->Layer = engine::Layers::NameToLayer("UI");
    return object;
}

// The text may overflow both ways, so a long translation is neither wrapped nor cut at its
// rectangle. Labels ignore the pointer unless the caller turns RaycastTarget back on.
engine::Text* AddText(engine::SceneObject* parent, const char* name, const std::string& text, int size,
                      engine::Text::TextAnchor alignment, engine::Vector2 anchorMin,
                      engine::Vector2 anchorMax) {
    engine::SceneObject* object = Child(parent, name);
    auto* label = object->AddComponent<engine::Text>();
    label->Content = text;
    label->Font = Config::TextFont();
    label->FontSize = size;
    label->Color = Config::TextColor;
    label->Alignment = alignment;
    label->HorizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    label->VerticalOverflow = engine::Text::VerticalWrapMode::Overflow;
    label->RaycastTarget = false;
    Stretch(object, anchorMin, anchorMax);
    return label;
}

engine::Image* AddBar(engine::SceneObject* parent, const char* name, engine::Color color,
                      engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    engine::SceneObject* object = Child(parent, name);
    auto* image = object->AddComponent<engine::Image>();
    image->Color = color;
    image->RaycastTarget = false;
    Stretch(object, anchorMin, anchorMax);
    return image;
}

std::string PercentText(double percent) {
    // Rounding down means 99.9 shows as "99 %", and 100 appears only when it is reached. Clamping
    // first keeps the conversion to int in range.
    return std::to_string(int(std::floor(std::clamp(percent, 0.0, 100.0)))) + " %";
}

}  // namespace

AchievementsScreen* AchievementsScreen::Open(const std::vector<Row>& rows) {
    if (_current) engine::SceneObject::Destroy(&_current->SceneObject());
    engine::SceneObject* root = engine::SceneObject::Create("AchievementsScreen");
    root->Layer = engine::Layers::NameToLayer("UI");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->RenderMode = engine::Canvas::RenderModeEnum::ScreenSpaceOverlay;
    canvas->SortingOrder = 1000;  // above every scene canvas
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->UIScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = Config::ReferenceResolution;
    scaler->MatchWidthOrHeight = 1;
    engine::EventSystem::Ensure();
    // Build works on the object this component sits on, so the component has to be attached before
    // Build is called.
    auto* screen = root->AddComponent<AchievementsScreen>();
    screen->Build(rows);
    _current = screen;
    return screen;
}

void AchievementsScreen::Build(const std::vector<Row>& rows) {
    engine::SceneObject* root = &SceneObject();
    // The sheet catches the pointer, so nothing underneath reacts while the screen is open.
    AddBar(root, "Background", PaperColor, {0, 0}, {1, 1})->RaycastTarget = true;
    AddText(root, "Title", L10n::_("Achievements"), 130, engine::Text::TextAnchor::MiddleCenter, {0.1f, 0.9f},
            {0.9f, 0.97f});

    engine::Text* x =
        AddText(root, "X", "X", 130, engine::Text::TextAnchor::MiddleCenter, {0.86f, 0.9f}, {0.98f, 0.97f});
    // AddText switched this off; without it the button's graphic would not receive the pointer.
    x->RaycastTarget = true;
    _close = x->SceneObject().AddComponent<engine::Button>();
    _close->TargetGraphic = x;
    // The button is on a child of this screen's object, so the captured this belongs to the same
    // object tree.
    _close->AddListener([this] { Close(); });

    _list = Child(root, "List");
    Stretch(_list, {0.07f, 0.04f}, {0.93f, 0.88f});
    const float count = float(std::max<size_t>(rows.size(), 1));
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::SceneObject* row = Child(_list, "Row");
        // Rows share the list's height equally from the top down. Of three rows, the first spans
        // 0.667 to 1 and the last 0 to 0.333.
        Stretch(row, {0, 1 - float(i + 1) / count}, {1, 1 - float(i) / count});
        AddText(row, "Title", L10n::_(rows[i].Title), 64, engine::Text::TextAnchor::LowerLeft, {0, 0.4f},
                {0.78f, 1});
        AddText(row, "Percent", PercentText(rows[i].Percent), 64, engine::Text::TextAnchor::LowerRight,
                {0.78f, 0.4f}, {1, 1});
        engine::Image* bar = AddBar(row, "Bar", BarColor, {0, 0.14f}, {1, 0.3f});
        // The fill is a child of the bar, so its right anchor is directly the finished fraction:
        // 50 percent gives 0.5, and 150 is limited to 1 and takes the star colour.
        float filled = float(std::clamp(rows[i].Percent, 0.0, 100.0) / 100.0);
        AddBar(&bar->SceneObject(), "Fill", filled >= 1 ? Config::GainedStarColor : Config::TextColor, {0, 0},
               {filled, 1});
    }
}

void AchievementsScreen::Close() {
    // _current is left alone here; OnDestroy clears it, which also covers a screen that ends with
    // its scene.
    engine::SceneObject::Destroy(&SceneObject());
}

std::vector<std::pair<std::string, std::string>> AchievementsScreen::ShownRows() const {
    std::vector<std::pair<std::string, std::string>> shown;
    if (!_list) return shown;
    for (const auto& row : _list->Children()) {
        // The lookup depends on the names "Title" and "Percent" that Build gives the row's
        // children; renaming them there breaks this.
        auto* title = row->Find("Title")->GetComponent<engine::Text>();
        auto* percent = row->Find("Percent")->GetComponent<engine::Text>();
        shown.emplace_back(title->Content, percent->Content);
    }
    return shown;
}

void AchievementsScreen::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Close();
}

void AchievementsScreen::OnDestroy() {
    // Open may already have put a new screen into _current by the time the replaced one gets here,
    // and that pointer must survive.
    if (_current == this) _current = nullptr;
}
