/*
 * Turns a description of the map picture into the menu's scene objects. The default values come in
 * picture units, FitToMenu brings them to canvas units, and BuildMenuScene makes the canvas and
 * controller first, then the map with its tiles, titles and path. The chapter count decides how
 * far the map reaches and which titles show, while the button count decides how much of the path
 * is used.
 */
#include "app/MenuScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/MenuMapPath.inc"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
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
// The navigation bar covers the top 15 % of the canvas; the picture fills the rest.
constexpr float BarBottom = 0.85f;
// Space left free before the first and after the last joint of a path laid out in this code.
constexpr float PathInset = 330;

// Anchors and pivot at the parent's lower left corner make positions inside the rectangle match
// the picture's own coordinates, which start there too.
LayoutRect* AtCorner(SceneObject& obj) {
    auto* rect = obj.GetComponent<LayoutRect>();
    if (!rect) rect = obj.AddComponent<LayoutRect>();
    rect->AnchorMin = rect->AnchorMax = {0, 0};
    rect->Pivot = {0, 0};
    return rect;
}

std::string TileName(const std::string& prefix, int index) {
    char number[8];
    // Pads to two digits: prefix "map" and index 3 give "map_03".
    std::snprintf(number, sizeof number, "%02d", index);
    return prefix + "_" + number;
}

#ifndef VEXMOOR_MENU_MAP_PATH
// A path of its own for a build without the picture's path file: one joint per button of a full game,
// rising and falling across nine regions.
MenuSceneValues LaidOutHere() {
    MenuSceneValues v;
    v.MapWidth = 14400;
    v.MapHeight = 2048;
    v.TileWidth = 1800;
    for (int i = 1; i <= 8; ++i) v.Tiles.push_back(TileName("map", i));
    constexpr int Joints = 56;
    // 56 joints have 55 gaps, so a step is (14400 - 660) / 55, about 249.8, and the last joint
    // lands at 14070.
    float step = (v.MapWidth - 2 * PathInset) / float(Joints - 1);
    auto height = [](int k) { return 950 + 380 * std::sin(float(k) * 0.9f); };
    for (int k = 0; k < Joints; ++k) {
        float x = PathInset + float(k) * step, y = height(k);
        // The height difference across two steps, halved, is the rise per step; a third of it is
        // the rise to a handle a third of a step away. Both handles then lie on one line through
        // the joint, so the path has no kink there.
        float slope = (height(k + 1) - height(k - 1)) / 2 / 3;
        // The first joint has no handle before it and the last none after it, which gives 56 + 2 *
        // 55 = 166 points, the 3 per curve plus 1 that the path needs.
        if (k > 0) v.PathPoints.push_back({x - step / 3, y - slope, 0});
        v.PathPoints.push_back({x, y, 0});
        if (k < Joints - 1) v.PathPoints.push_back({x + step / 3, y + slope, 0});
    }
    float region = v.MapWidth / 9;
    for (int r = 0; r < 9; ++r) {
        v.Regions.push_back({region * float(r), region * float(r + 1)});
        v.ChapterTitles.push_back({region * (float(r) + 0.5f), 1800});
    }
    return v;
}
#endif
}  // namespace

MenuSceneValues DefaultMenuSceneValues() {
#ifdef VEXMOOR_MENU_MAP_PATH
    MenuSceneValues v;
    v.MapWidth = MapPathWidth;
    v.MapHeight = MapPathHeight;
    v.TileWidth = MapPathTileWidth;
    for (int i = 1; i <= MapPathTiles; ++i) v.Tiles.push_back(TileName(MapPathTilePrefix, i));
    for (const auto& p : MapPathPoints) v.PathPoints.push_back({p[0], p[1], 0});
    v.PathResolution = MapPathResolution;
    for (const auto& t : MapPathTitles) v.ChapterTitles.push_back({t[0], t[1]});
    for (const auto& r : MapPathRegions) v.Regions.push_back({r[0], r[1]});
    return v;
#else
    return LaidOutHere();
#endif
}

MenuSceneValues FitToMenu(const MenuSceneValues& values) {
    MenuSceneValues v = values;
    // Without a height there is no factor to compute, so the values come back unscaled.
    if (values.MapHeight <= 0) return v;
    // One factor for both directions keeps the picture's proportions. The title size isn't scaled,
    // so it is already in canvas units.
    float k = Config::ReferenceResolution.Y * BarBottom / values.MapHeight;
    v.MapWidth *= k;
    v.MapHeight *= k;
    v.TileWidth *= k;
    for (Vector3& p : v.PathPoints) p = p * k;
    for (Vector2& t : v.ChapterTitles) t = t * k;
    for (auto& [left, right] : v.Regions) {
        left *= k;
        right *= k;
    }
    return v;
}

MenuController* BuildMenuScene(const MenuSceneValues& pictureValues, int chapters, int buttons) {
    const MenuSceneValues values = FitToMenu(pictureValues);
    UIFactory& factory = UIFactory::GetInstance();
    SpriteManager& sprites = SpriteManager::GetInstance();

    CanvasGroup* group = factory.CreateCanvas("Menu");
    SceneObject& canvasObject = group->SceneObject();
    // Drawn by the main camera, whose view covers the whole window: the map uses the full width; its
    // collider is hit by that camera, which sees the default layer.
    canvasObject.Layer = Layers::NameToLayer("Default");
    auto* canvas = canvasObject.GetComponent<Canvas>();
    SceneObject* mainCamera = SceneObject::FindGlobal(Config::MainCameraName);
    canvas->RenderMode = Canvas::RenderModeEnum::ScreenSpaceCamera;
    canvas->WorldCamera = mainCamera ? mainCamera->GetComponent<Camera>() : nullptr;
    canvas->PlaneDistance = 10;
    // The map lays itself out over the whole width; the bar and the text screens keep their own band.
    canvas->MaxContentAspect = 0;
    canvasObject.AddComponent<BoxCollider2D>();
    auto* controller = canvasObject.AddComponent<MenuController>();

    // The map scrolls to the end of the game's last chapter, or shows as much more of the picture as a
    // wide window needs.
    float canvasHeight = Config::ReferenceResolution.Y;
    // The window's width in canvas units: a 2000 x 1000 window on a canvas 1200 high is 2400 wide.
    // A window without height gives 0, and the chapters alone then decide the map's width.
    float canvasWidth =
        Screen::Height() > 0 ? float(Screen::Width()) * canvasHeight / float(Screen::Height()) : 0;
    float end = values.MapWidth;
    // The clamp keeps the index valid: with nine regions, 3 chapters pick index 2, 0 chapters
    // index 0 and 12 chapters index 8.
    if (!values.Regions.empty())
        end = values.Regions[size_t(std::clamp(chapters, 1, int(values.Regions.size())) - 1)].second;
    // If the last chapter ends at 3000 and the window needs 3500, the map is 3500 wide; if the
    // window needs 2000, it stays 3000. The picture's own width is the upper limit.
    float mapWidth = std::min(values.MapWidth, std::max(end, canvasWidth));

    SceneObject& map = factory.CreateContainer(&canvasObject.Transform(), "Map")->SceneObject();
    LayoutRect* mapRect = AtCorner(map);
    mapRect->SizeDelta = {mapWidth, canvasHeight};
    map.Transform().LocalScale = {1, 1, 1};

    // Only tiles that begin inside the map are made: with tiles 1000 wide and a map of 2500, those
    // at 0, 1000 and 2000. The last may reach past the map's edge.
    for (size_t i = 0; i < values.Tiles.size() && float(i) * values.TileWidth < mapWidth; ++i) {
        SpritePtr picture = sprites.LoadSprite(values.Tiles[i]);
        if (!picture) {
            Log::Error("The map picture \"" + values.Tiles[i] + "\" is missing");
            // Positions come from the index, so a missing picture leaves a gap and the other tiles
            // stay in place.
            continue;
        }
        SceneObject* tile = factory.PrepareImage(&map.Transform(), "Tile" + std::to_string(i + 1), {0, 0, 0},
                                                 {0, 0}, {0, 0}, {0, 0}, picture);
        LayoutRect* rect = tile->GetComponent<LayoutRect>();
        rect->AnchoredPosition = {values.TileWidth * float(i), 0};
        rect->SizeDelta = {values.TileWidth, values.MapHeight};
        tile->GetComponent<Image>()->PreserveAspect = false;
    }

    for (size_t r = 0; r < values.ChapterTitles.size(); ++r) {
        Vector2 at = values.ChapterTitles[r];
        Text* title =
            factory.PrepareText(&map.Transform(), "", "Chapter" + std::to_string(r + 1),
                                values.ChapterTitleSize, at, {1400, 200}, {0, 0}, {0, 0}, Config::TextColor);
        title->HorizontalOverflow = Text::HorizontalWrapMode::Overflow;
        title->VerticalOverflow = Text::VerticalWrapMode::Overflow;
        // Titles beyond the game's chapters are hidden but still added to the list, so an index in
        // ChapterNames remains the chapter's index.
        if (int(r) >= chapters) title->SceneObject().SetActive(false);
        controller->ChapterNames.push_back(title);
    }

    SceneObject* path = SceneObject::Create("Path", &map);
    path->Layer = map.Layer;
    LayoutRect* pathRect = AtCorner(*path);
    pathRect->SizeDelta = {0, 0};
    auto* spline = path->AddComponent<BezierSpline>();
    // A button at every joint: as many curves as there are gaps between the game's buttons.
    size_t wanted = size_t(std::max(1, buttons - 1)) * 3 + 1;
    // Ten buttons want 9 * 3 + 1 = 28 points. One button or none still wants 4, a single curve,
    // and the smaller of the two counts keeps the copy inside the path.
    std::vector<Vector3> points(values.PathPoints.begin(),
                                values.PathPoints.begin() + long(std::min(wanted, values.PathPoints.size())));
    // A cubic curve needs four points. The replacement's inner two stand at thirds of the map's
    // width, at half the picture's height.
    if (points.size() < 4) {
        Log::Error("The map's path has fewer than four control points: the levels stand on a straight line");
        float y = values.MapHeight * 0.5f;
        points = {
            {PathInset, y, 0}, {mapWidth / 3, y, 0}, {mapWidth * 2 / 3, y, 0}, {mapWidth - PathInset, y, 0}};
    }
    // At least 40 per curve: 9 curves ask for 360, so a default of 2000 stands, while 55 curves
    // raise it to 2200. The count must be read before the points are moved away in the next call.
    spline->SetResolution(std::max(values.PathResolution, 40 * int(points.size() / 3)));
    spline->SetPoints(std::move(points));

    controller->Map = mapRect;
    controller->MapSpline = spline;
    return controller;
}

}  // namespace app
