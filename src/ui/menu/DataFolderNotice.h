#pragma once
// Tells the player that their progress can't be saved, because the game's data folder can't be written:
// a worried token says so in a chat bubble at the top of the screen, over whichever scene the run starts
// in, and keeps saying it over the next ones until the player taps the bubble. It lies above the board,
// so play goes on beneath it; a tap on it only closes it. It lives on a canvas of its own, drawn over every
// other, on a persistent object that it destroys when closed; the scene builders make it once a run.
namespace engine {
class SceneObject;
}
class UIFactory;

namespace UI {

class DataFolderNotice {
public:
    static constexpr const char* ObjectName = "DataFolderNotice";
    // The bubble in canvas units, the same on every screen shape (the narrowest interface is 1537 wide),
    // its distance from the top, and the width of its words.
    static constexpr float Width = 1300;
    static constexpr float Height = 470;
    static constexpr float Margin = 40;
    static constexpr float TextWidth = 1100;

    // Builds and shows the notice; returns its canvas object.
    static engine::SceneObject* Show(UIFactory& factory);
};

}  // namespace UI
