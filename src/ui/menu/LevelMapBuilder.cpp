/*
 * Turns the level list and the player's results into buttons along the map's path.
 * PopulateLevelMap first lays out the map and asks the spline for as many points as there will be
 * buttons, then walks the chapters once, taking the next point for each button in turn. One
 * running flag, true until a level without stars has been passed, decides between open and locked
 * buttons and whether chapter titles are shown. The small Create methods build the pictures of one
 * button, and the clicks lead to the level map and the menu controller.
 */
#include "ui/menu/LevelMapBuilder.h"

#include <algorithm>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/Config.h"
#include "services/L10n.h"
#include "services/LevelMap.h"
#include "services/Player.h"
#include "services/Progress.h"
#include "services/Settings.h"
#include "services/SpriteManager.h"
#include "ui/menu/BezierSpline.h"
#include "ui/menu/MapIcon.h"
#include "ui/menu/MenuController.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace {
// A missing sprite counts as zero wide, which puts the three stars on top of each other instead of
// failing.
float SpriteWidth(const SpritePtr& sprite) {
    return sprite ? sprite->NativeSize().X : 0;
}
}  // namespace

// Level map and progress are held by reference. The progress must outlive the builder; the level
// map must outlive the buttons too, since their clicks use it.
LevelMapBuilder::LevelMapBuilder(MenuController* menuController, UIFactory& factory, LevelMap* levelMap,
                                 const Progress* progress)
    : _menuController(menuController),
      _uiFactory(factory),
      _spriteManager(SpriteManager::GetInstance()),
      _levelMap(levelMap ? *levelMap : LevelMap::GetInstance()),
      _progress(progress ? *progress : Player::GetInstance().Progress()) {}

// The object has no size and a centred pivot, so it is a mere point around which the pictures of a
// button are placed as children.
SceneObject* LevelMapBuilder::CreateMapObject(Transform* map, const std::string& name, Vector3 world) {
    SceneObject* obj = SceneObject::Create(name, &map->SceneObject());
    obj->Layer = Layers::NameToLayer("UI");
    auto* rect = obj->AddComponent<LayoutRect>();
    rect->AnchorMin = rect->AnchorMax = {0, 0};
    rect->Pivot = {0.5f, 0.5f};
    rect->SizeDelta = {0, 0};
    Vector3 local = map->InverseTransformPoint(world);
    rect->AnchoredPosition = {local.X, local.Y};
    obj->Transform().LocalPosition = {local.X, local.Y, 0};
    obj->Transform().LocalScale = {1, 1, 1};
    return obj;
}

SceneObject* LevelMapBuilder::PopulateLevelMap(LayoutRect* map, BezierSpline* spline,
                                               const std::vector<Text*>& chapterNamePositions) {
    LevelMap& levelMap = _levelMap;
    Transform* mapTransform = &map->SceneObject().Transform();
    // World points are taken from the laid-out map and path, whatever was moved since they were made.
    map->UpdateLayout();
    if (spline)
        if (auto* pathRect = spline->SceneObject().GetComponent<LayoutRect>()) pathRect->UpdateLayout();
    std::vector<Vector3> points;
    if (spline) {
        // One point per level and per pay-what-you-want button the map really has (there are none in a
        // game of one chapter), so that the buttons spread over the whole path.
        int pwywButtons = std::clamp(int(levelMap.Chapters().size()) - 1, 0, 2);
        // Three chapters with 30 levels in all ask for 32 points; five chapters still add just
        // two, one chapter none. This count has to match the test for chapter indices 1 and 2 in
        // the loop below, or buttons run out of points or leave a stretch of path empty.
        spline->SetItems(levelMap.GetLevelCount() + pwywButtons);
        points = spline->EquidistantPoints();
        spline->Draw();
    }
    if (levelMap.GetLevelCount() == 0) Log::Error("The level map has no level: the map shows none");
    // The screen the map scrolls across: the canvas the map lies on.
    float screenWidth = Config::ReferenceSize.X;
    // The reference width stays in force when the map has no parent, or the parent has no
    // rectangle or one without width. MapIcon needs a usable width to tell which buttons are in
    // view.
    if (SceneObject* canvas = map->SceneObject().Parent())
        if (auto* canvasRect = canvas->GetComponent<LayoutRect>();
            canvasRect && canvasRect->CachedRect().Width > 0)
            screenWidth = canvasRect->CachedRect().Width;
    bool warned = false;
    size_t k = 0;
    // The path is measured in steps; one too coarse for the count gives fewer points, and the rest of
    // the buttons then stand at its end rather than nowhere.
    auto nextPoint = [&]() -> Vector3 {
        // With 5 points and 7 buttons, k = 5 and k = 6 both give points[4]. Without a spline the
        // list is empty and the buttons stand at the map's own position; the warning is logged at
        // most once per call.
        Vector3 point = points.empty() ? mapTransform->Position() : points[std::min(k, points.size() - 1)];
        if (k >= points.size() && !warned) {
            Log::Warning("The map's path has fewer points than buttons: the last ones share its end");
            warned = true;
        }
        ++k;
        return point;
    };

    // Stays true up to and including the first level without stars, then false for the rest of the
    // walk, so stars on a later level do not open it again.
    bool playable = true;
    SceneObject* current = nullptr;
    SceneObject* first = nullptr;
    int n = 0;
    const Progress& progress = _progress;
    size_t ci = 0;
    for (auto chapter = levelMap.Chapters().begin(); chapter != levelMap.Chapters().end(); ++chapter, ++ci) {
        // The button takes its point before the chapter's levels take theirs, which puts it on the
        // path between the two chapters.
        if (ci == 1 || ci == 2) CreatePwywButton(mapTransform, nextPoint());
        if (ci < chapterNamePositions.size())
            ManageChapterName(playable, chapter->Name, chapterNamePositions[ci]);
        bool opening = true;
        for (auto level = chapter->Levels.begin(); level != chapter->Levels.end(); ++level) {
            SceneObject* levelObject = CreateMapObject(mapTransform, "Level", nextPoint());
            levelObject->AddComponent<MapIcon>(screenWidth);
            if (!first) first = levelObject;
            // Numbers run from 1 through the whole game and do not restart with a chapter; the
            // number shown and the comparison with CurrentLevelNumber both rely on that.
            ++n;
            Transform* parent = &levelObject->Transform();
            CreateLevelOutline(parent, n, opening);
            int stars = progress.LevelResult(level->Name);
            if (playable) {
                // The current level is the first reachable one that has no stars or whose number
                // is CurrentLevelNumber. With stars 3, 2, 0 and CurrentLevelNumber 2, level 1 is
                // passed over and level 2 chosen; with CurrentLevelNumber 0 the choice falls on
                // level 3.
                bool finishedBefore = !current && stars > 0 && levelMap.CurrentLevelNumber != n;
                if (!current && !finishedBefore) current = levelObject;
                SceneObject* button = stars > 0 ? CreateFinishedButton(parent, opening, stars)
                                                : CreateOpenedButton(parent, opening);
                // The builder is gone when the button is clicked: the click keeps what it needs.
                MenuController* menu = _menuController;
                // The click also copies the chapter and level iterators, so the lists they point
                // into must stay unchanged while the buttons exist.
                LevelMap* mapOfLevels = &levelMap;
                _uiFactory.MakeButton(button, [menu, mapOfLevels, chapter, level] {
                    // The level is made current before the menu is asked to leave, so that the
                    // game scene finds it. It stays current even if SelectLevel refuses because an
                    // animation is running.
                    mapOfLevels->SetCurrentLevel(chapter, level);
                    if (menu) menu->SelectLevel();
                });
            } else {
                CreateLockedButton(parent, opening);
            }
            // Updated after the button is made: a level without stars is itself still open, and
            // the locking begins with the next one.
            playable = playable && stars > 0;
            opening = false;
        }
    }
    // When all levels have stars and none carries CurrentLevelNumber, no level was chosen and the
    // first one stands in.
    return current ? current : first;
}

// The picture is chosen from the payment state at this moment and is not changed afterwards. The
// image is made at the origin first, then moved to the path's point converted into the parent's
// space.
SceneObject* LevelMapBuilder::CreatePwywButton(Transform* parent, Vector3 position) {
    SceneObject* button = _uiFactory.PrepareImage(parent, "PWYW", {0, 0, 0}, {0, 0}, {0, 0}, {0.5f, 0.5f},
                                                  _spriteManager.GetMapPwywButton(Settings::DidPay()));
    Vector3 local = parent->InverseTransformPoint(position);
    button->GetComponent<LayoutRect>()->AnchoredPosition = {local.X, local.Y};
    button->Transform().LocalPosition = {local.X, local.Y, 0};
    button->Transform().LocalScale = {1, 1, 1};
    MenuController* menu = _menuController;
    _uiFactory.MakeButton(button, [menu] {
        if (menu) menu->Pwyw();
    });
    return button;
}

// Called before the other pictures are made, so the outline is the level object's first child, the
// one MapIcon reads to learn whether the button is showing.
void LevelMapBuilder::CreateLevelOutline(Transform* parent, int levelNo, bool chapter) {
    SceneObject* outline =
        _uiFactory.PrepareImage(parent, "Outline", {0, 0, 0}, _spriteManager.GetMapButtonOutline(chapter));
    Text* number =
        _uiFactory.PrepareFittedText(&outline->Transform(), std::to_string(levelNo), NumberFontSize);
    number->Font = Config::MenuNumberFont();
    number->Color = Color::White();
    auto* rect = number->SceneObject().GetComponent<LayoutRect>();
    // The number hangs by its top centre from the outline's top centre, 25 units down, so its
    // height does not shift its upper edge.
    rect->AnchorMin = rect->AnchorMax = {0.5f, 1};
    rect->Pivot = {0.5f, 1};
    rect->AnchoredPosition = {0, NumberOffset};
}

// The halo is made before the background and so precedes it among the children. The background is
// returned because it becomes the clickable part.
SceneObject* LevelMapBuilder::CreateOpenedButton(Transform* parent, bool chapter) {
    _uiFactory.PrepareImage(parent, "Halo", {0, 0, 0}, _spriteManager.GetMapButtonHalo(chapter));
    return _uiFactory.PrepareImage(parent, "Background", {0, 0, 0},
                                   _spriteManager.GetMapButtonBg(chapter, "opened"));
}

SceneObject* LevelMapBuilder::CreateFinishedButton(Transform* parent, bool chapter, int stars) {
    SceneObject* background = _uiFactory.PrepareImage(parent, "Background", {0, 0, 0},
                                                      _spriteManager.GetMapButtonBg(chapter, "finished"));
    SceneObject* row = SceneObject::Create("Stars", &parent->SceneObject());
    row->Layer = Layers::NameToLayer("UI");
    auto* rect = row->AddComponent<LayoutRect>();
    rect->SizeDelta = {0, 0};
    row->Transform().LocalPosition = {0, 0, 0};
    row->Transform().LocalScale = {1, 1, 1};
    // The width of an earned star spaces the empty ones as well. At 40 units the stars stand at
    // -40, 0 and 40; a result of 2 fills the first two, and a result above 3 would still fill just
    // three.
    float w = SpriteWidth(_spriteManager.GetMapStar(true));
    for (int i = 0; i < 3; ++i)
        _uiFactory.PrepareImage(&row->Transform(), "Star", {w * float(i - 1), 0, 0},
                                _spriteManager.GetMapStar(stars > i));
    return background;
}

// Returns nothing, because a locked level gets no click handler.
void LevelMapBuilder::CreateLockedButton(Transform* parent, bool chapter) {
    _uiFactory.PrepareImage(parent, "Background", {0, 0, 0},
                            _spriteManager.GetMapButtonBg(chapter, "closed"));
    _uiFactory.PrepareImage(parent, "Lock", {0, 0, 0}, _spriteManager.GetMapButtonLock(chapter));
}

// At this point playable tells whether all levels before the chapter have stars. A hidden title is
// not switched on again here, and a missing text object is simply skipped.
void LevelMapBuilder::ManageChapterName(bool playable, const std::string& chapterName, Text* text) {
    if (!text) return;
    if (!playable) {
        text->SceneObject().SetActive(false);
        return;
    }
    text->Font = Config::ChapterFont();
    text->Content = L10n::_(chapterName);
}
