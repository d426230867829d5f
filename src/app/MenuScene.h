#pragma once
// The "Menu" scene's own content: the menu canvas with its controller and collider, the wide map
// picture, the path on it and the chapter titles. The map is laid out for the whole game, one region
// per chapter from the heath to the moor in spring; the scene shows as many regions as the level map has
// chapters, so the path ends where the game does.
#include <string>
#include <vector>

#include "engine/core/Math.h"

class MenuController;

namespace app {

struct MenuSceneValues {
    // Canvas units: every region of the picture is this wide and as high as the canvas.
    float RegionWidth = 2000;
    float MapHeight = 2732;
    int Regions = 9;
    // The picture of each region, left to right.
    std::vector<std::string> RegionPictures;
    // The path's control points in map units from the picture's bottom-left corner: 3 per curve plus 1,
    // CurvesPerRegion curves in each region.
    std::vector<engine::Vector3> PathPoints;
    int CurvesPerRegion = 2;
    int PathResolution = 4000;
    // Where each chapter's title stands, in map units.
    std::vector<engine::Vector2> ChapterTitles;
    int ChapterTitleSize = 110;
};

MenuSceneValues DefaultMenuSceneValues();

// Builds the scene under the main camera made by the start-up; the controller starts on the next frame.
MenuController* BuildMenuScene(const MenuSceneValues& values, int chapters);

}  // namespace app
