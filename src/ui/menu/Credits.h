#pragma once
// The credits screen of the menu's ring, right of the map: three sections one under the other (the
// team, the music, grateful thanks), each a coloured title, a separator and a centred list. Owned by the
// MenuController; its elements belong to the canvas.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "ui/menu/MenuScreen.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine
class SpriteManager;
class UIFactory;

namespace UI {

class Credits : public MenuScreen {
public:
    struct Section {
        std::string Title;  // an English key
        std::vector<std::string> Entries;
        engine::Color Color;
    };
    // The content, in order; an empty entry is a blank line between two groups.
    static const std::vector<Section>& Sections();

    Credits(UIFactory& factory, SpriteManager& spriteManager, CustomAnimator* animator,
            engine::Transform* parent);

    // The names text of each section, in order; for tests.
    const std::vector<engine::Text*>& NamesTexts() const { return _names; }

private:
    engine::Text* BuildSection(engine::Transform* parent, const std::string& sectionName,
                               const std::vector<std::string>& credits, engine::Color color,
                               float verticalAnchor);

    UIFactory& _uiFactory;
    SpriteManager& _spriteManager;
    std::vector<engine::Text*> _names;
};

}  // namespace UI
