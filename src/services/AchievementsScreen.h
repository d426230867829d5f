#pragma once
// The desktop game-services client's achievements screen, drawn with the game's interface: every
// achievement with its translated title, its progress in percent and a bar, on a paper sheet over the
// running scene, closed with "X" or Escape. A behaviour on its own root object "AchievementsScreen",
// which owns everything it shows; it ends with the scene or when closed.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

class AchievementsScreen : public engine::Behaviour {
public:
    struct Row {
        std::string Title;  // an English key, translated when shown
        double Percent = 0;
    };

    // Shows the rows over the active scene, replacing a screen that is already open.
    static AchievementsScreen* Open(const std::vector<Row>& rows);
    // The screen now open, or null.
    static AchievementsScreen* Current() { return _current; }

    void Close();
    engine::Button* CloseButton() const { return _close; }
    // "Title" and "Percent" texts of each row, in order; for tests.
    std::vector<std::pair<std::string, std::string>> ShownRows() const;

    void Update() override;
    void OnDestroy() override;

private:
    void Build(const std::vector<Row>& rows);

    engine::SceneObject* _list = nullptr;
    engine::Button* _close = nullptr;
    static inline AchievementsScreen* _current = nullptr;
};
