#pragma once
// Puts every level of the game on the map's path as a button, in play order and evenly spaced: finished
// levels with their stars, the next level to play open with a halo, the rest locked; a chapter's first
// level in its own style; the two pay-what-you-want buttons before the second and third chapters; the
// chapter titles shown only where the chapter can be reached. Used once per entry into the menu by the
// MenuController; the buttons belong to the map.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class LayoutRect;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
class BezierSpline;
class LevelMap;
class Progress;
class MenuController;
class SpriteManager;
class UIFactory;

class LevelMapBuilder {
public:
    static constexpr int NumberFontSize = 70;
    static constexpr float NumberOffset = -25;

    // The menu controller receives the buttons' clicks; without one (tools, tests) a click only makes
    // its level current. The game's level map and the player's results unless others are given.
    LevelMapBuilder(MenuController* menuController, UIFactory& factory, LevelMap* levelMap = nullptr,
                    const Progress* progress = nullptr);

    // The object of the current level (or of the first level when none is current; null without a
    // level). Level objects are children of map, placed at the spline's evenly spaced points.
    engine::SceneObject* PopulateLevelMap(engine::LayoutRect* map, BezierSpline* spline,
                                          const std::vector<engine::Text*>& chapterNamePositions);

    engine::SceneObject* CreatePwywButton(engine::Transform* parent, engine::Vector3 position);
    void CreateLevelOutline(engine::Transform* parent, int levelNo, bool chapter);
    engine::SceneObject* CreateOpenedButton(engine::Transform* parent, bool chapter);
    engine::SceneObject* CreateFinishedButton(engine::Transform* parent, bool chapter, int stars);
    void CreateLockedButton(engine::Transform* parent, bool chapter);
    void ManageChapterName(bool playable, const std::string& chapterName, engine::Text* text);

private:
    // A child of the map at the world point, kept there by its layout rectangle.
    engine::SceneObject* CreateMapObject(engine::Transform* map, const std::string& name,
                                         engine::Vector3 world);

    MenuController* _menuController;
    UIFactory& _uiFactory;
    SpriteManager& _spriteManager;
    LevelMap& _levelMap;
    const Progress& _progress;
};
