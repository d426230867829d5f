#pragma once
// The "Menu" scene's own content: the menu canvas with its controller and collider, the wide map
// picture, the path on it and the chapter titles. The map is painted for the whole game, one region per
// chapter from the heath to the moor in spring, with one curve of the path between every two
// neighbouring buttons; the scene uses as much of the path as the game has buttons, and scrolls as far
// as the game's last chapter (or the window's width), so the path ends where the game does.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

class MenuController;

namespace app {

struct MenuSceneValues {
    // The picture in canvas units, from its bottom-left corner; its tiles left to right.
    float MapWidth = 0;
    float MapHeight = 0;
    std::vector<std::string> Tiles;
    float TileWidth = 0;
    // The path's control points in picture units: 3 per curve plus 1, a button at every joint.
    std::vector<engine::Vector3> PathPoints;
    int PathResolution = 2000;
    // Where each chapter's title stands, and the left and right x of each chapter's region.
    std::vector<engine::Vector2> ChapterTitles;
    std::vector<std::pair<float, float>> Regions;
    int ChapterTitleSize = 100;
};

// The values of the map picture's path file when the build has one, else a path laid out here.
MenuSceneValues DefaultMenuSceneValues();

// The values in menu canvas units: the picture scaled to fill the canvas below the navigation bar.
MenuSceneValues FitToMenu(const MenuSceneValues& values);

// Builds the scene under the main camera made by the start-up, for a game of the given chapters and
// buttons on the path; the controller starts on the next frame.
MenuController* BuildMenuScene(const MenuSceneValues& values, int chapters, int buttons);

}  // namespace app
