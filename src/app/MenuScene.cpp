#include "app/MenuScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/Config.h"
#include "services/SpriteManager.h"
#include "ui/menu/BezierSpline.h"
#include "ui/menu/MenuController.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace app {

namespace {
// Each region's path rises and falls through it; the heights of its joints, repeating region by region.
constexpr float JointHeights[] = {1250, 1800, 1250, 750};
constexpr float PathInset = 320;

LayoutRect* AtCorner(SceneObject& obj) {
    auto* rect = obj.GetComponent<LayoutRect>();
    if (!rect) rect = obj.AddComponent<LayoutRect>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    return rect;
}
}  // namespace

MenuSceneValues DefaultMenuSceneValues() {
    MenuSceneValues v;
    for (int r = 1; r <= v.Regions; ++r)
        v.RegionPictures.push_back("map_" + std::string(r < 10 ? "0" : "") + std::to_string(r));
    int joints = v.Regions * v.CurvesPerRegion + 1;
    float step = v.RegionWidth / float(v.CurvesPerRegion);
    for (int k = 0; k < joints; ++k) {
        float x = float(k) * step;
        // The path starts and ends a little inside the picture, so no button touches its edge.
        if (k == 0) x = PathInset;
        if (k == joints - 1) x -= PathInset;
        float y = JointHeights[k % 4];
        float handle = step / 3;
        if (k > 0) v.PathPoints.push_back({x - handle, y, 0});
        v.PathPoints.push_back({x, y, 0});
        if (k < joints - 1) v.PathPoints.push_back({x + handle, y, 0});
    }
    for (int r = 0; r < v.Regions; ++r) v.ChapterTitles.push_back({(float(r) + 0.5f) * v.RegionWidth, 2170});
    return v;
}

MenuController* BuildMenuScene(const MenuSceneValues& values, int chapters) {
    UIFactory& factory = UIFactory::getInstance();
    SpriteManager& sprites = SpriteManager::GetInstance();
    int regions = std::clamp(chapters, 1, std::max(1, values.Regions));

    CanvasGroup* group = factory.CreateCanvas("Menu");
    SceneObject& canvasObject = group->gameObject();
    // Drawn by the main camera, whose view covers the whole window: the map uses the full width; its
    // collider is hit by that camera, which sees the default layer.
    canvasObject.layer = Layers::NameToLayer("Default");
    auto* canvas = canvasObject.GetComponent<Canvas>();
    SceneObject* mainCamera = SceneObject::FindGlobal(Config::MainCameraName);
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = mainCamera ? mainCamera->GetComponent<Camera>() : nullptr;
    canvas->planeDistance = 10;
    canvasObject.AddComponent<BoxCollider2D>();
    auto* controller = canvasObject.AddComponent<MenuController>();

    SceneObject& map = factory.CreateContainer(&canvasObject.transform(), "Map")->gameObject();
    LayoutRect* mapRect = AtCorner(map);
    mapRect->sizeDelta = {values.RegionWidth * float(regions), values.MapHeight};
    map.transform().localScale = {1, 1, 1};

    for (int r = 0; r < regions && r < int(values.RegionPictures.size()); ++r) {
        SpritePtr picture = sprites.LoadSprite(values.RegionPictures[size_t(r)]);
        if (!picture) Log::Error("The map picture \"" + values.RegionPictures[size_t(r)] + "\" is missing");
        SceneObject* part = factory.PrepareImage(&map.transform(), "Region" + std::to_string(r + 1),
                                                 {0, 0, 0}, {0, 0}, {0, 0}, {0, 0}, picture);
        LayoutRect* rect = part->GetComponent<LayoutRect>();
        rect->anchoredPosition = {values.RegionWidth * float(r), 0};
        rect->sizeDelta = {values.RegionWidth, values.MapHeight};
        part->GetComponent<Image>()->preserveAspect = false;
        if (!picture) part->SetActive(false);
    }

    for (int r = 0; r < values.Regions && r < int(values.ChapterTitles.size()); ++r) {
        Text* title = factory.PrepareText(&map.transform(), "", "Chapter" + std::to_string(r + 1),
                                          values.ChapterTitleSize, values.ChapterTitles[size_t(r)],
                                          {1800, 200}, {0, 0}, {0, 0}, Config::TextColor);
        title->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
        title->verticalOverflow = Text::VerticalWrapMode::Overflow;
        if (r >= regions) title->gameObject().SetActive(false);
        controller->ChapterNames.push_back(title);
    }

    SceneObject* path = SceneObject::Create("Path", &map);
    path->layer = map.layer;
    AtCorner(*path)->sizeDelta = {0, 0};
    auto* spline = path->AddComponent<BezierSpline>();
    size_t wanted = size_t(regions * values.CurvesPerRegion * 3 + 1);
    std::vector<Vector3> points(values.PathPoints.begin(),
                                values.PathPoints.begin() + long(std::min(wanted, values.PathPoints.size())));
    if (points.size() < 4) {
        Log::Error("The map's path has fewer than four control points: the levels stand on a straight line");
        float width = mapRect->sizeDelta.x, y = values.MapHeight * 0.45f;
        points = {{PathInset, y, 0}, {width / 3, y, 0}, {width * 2 / 3, y, 0}, {width - PathInset, y, 0}};
    }
    // A game of fewer chapters than the picture ends its path inside its last region.
    float end = mapRect->sizeDelta.x - PathInset;
    if (points.back().x > end) {
        float shift = points.back().x - end;
        points[points.size() - 2].x -= shift;
        points.back().x -= shift;
    }
    spline->SetResolution(values.PathResolution);
    spline->SetPoints(std::move(points));

    controller->Map = mapRect;
    controller->MapSpline = spline;
    return controller;
}

}  // namespace app
