/*
 * Builds the credits as a hanging chain: each section's title is a child of the previous section's
 * names, so a section's place follows from the one above it. BuildSection creates title, separator
 * and names as parent, child and grandchild, and returns the names as the next parent. The texts
 * are translated once, during construction.
 */
#include "ui/menu/Credits.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/Config.h"
#include "services/L10n.h"
#include "services/SpriteManager.h"
#include "ui/menu/MenuScreen.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace UI {

// Built at the first call and kept for the rest of the program, so the returned reference stays
// valid. It holds untranslated keys; translation happens where they are used.
const std::vector<Credits::Section>& Credits::Sections() {
    static const std::vector<Section> content{
        {"Harrowpine",
         {"Game design and levels", "Programming", "Ink and watercolour art", "Story and translations"},
         Color::FromBytes(174, 43, 40, 255)},
        {"Music", {"Synthesised from our own sound recipes"}, Color::FromBytes(119, 142, 64, 255)},
        {"Grateful Thanks",
         {"SDL2, SDL_image, SDL_ttf, SDL_mixer", "pugixml", "libcurl", "FreeType, librsvg, cairo", "",
          "Patrick Hand, Neucha", "Marck Script, Homemade Apple", "DejaVu Sans"},
         Color::FromBytes(88, 109, 202, 255)},
    };
    return content;
}

Credits::Credits(UIFactory& factory, SpriteManager& spriteManager, CustomAnimator* animator,
                 Transform* parent)
    : MenuScreen(factory, parent, animator, "Credits"), _uiFactory(factory), _spriteManager(spriteManager) {
    Transform* sectionParent = Content();
    // Only the first section is placed by the screen, at 0.9 of the content's height. Later ones
    // use anchor 0, the lower edge of the names they hang from.
    float anchor = 0.9f;
    for (const Section& section : Sections()) {
        Text* names =
            BuildSection(sectionParent, L10n::_(section.Title), section.Entries, section.Color, anchor);
        _names.push_back(names);
        sectionParent = &names->SceneObject().Transform();
        anchor = 0;
    }
    ScreenTransform->SceneObject().Transform().LocalScale = {1, 1, 1};
}

Text* Credits::BuildSection(Transform* parent, const std::string& sectionName,
                            const std::vector<std::string>& credits, Color color, float verticalAnchor) {
    // sectionName arrives already translated, unlike the entries, which are looked up below.
    Text* title = _uiFactory.PrepareFittedText(parent, sectionName, 100);
    title->SceneObject().Name = "Title";
    title->Color = color;
    auto* titleRect = title->SceneObject().GetComponent<LayoutRect>();
    titleRect->AnchorMin = titleRect->AnchorMax = {0.5f, verticalAnchor};
    // The pivot is the title's top edge, so its top lies 50 units under the anchor and the title
    // grows downwards.
    titleRect->Pivot = {0.5f, 1};
    titleRect->AnchoredPosition = {0, -50};

    SceneObject* separator =
        _uiFactory.PrepareImage(&title->SceneObject().Transform(), "Separator", {0.5f, 0.5f, 0}, {0.5f, 0},
                                {0.5f, 0}, {0.5f, 0}, _spriteManager.GetSeparator());

    std::string joined;
    for (size_t i = 0; i < credits.size(); ++i) {
        if (i > 0) joined += '\n';
        // An empty entry skips the lookup and adds nothing but its line break: "a", an empty entry
        // and "b" give "a", a blank line, then "b".
        joined += credits[i].empty() ? std::string() : L10n::_(credits[i]);
    }
    Text* names = _uiFactory.PrepareFittedText(&separator->Transform(), joined, 80);
    names->SceneObject().Name = "Names";
    names->LineSpacing = 0.9f;
    names->Alignment = Text::TextAnchor::MiddleCenter;
    names->Color = Config::TextColor;
    // Lines that do not fit the box's height are still drawn instead of being cut off.
    names->VerticalOverflow = Text::VerticalWrapMode::Overflow;
    auto* namesRect = names->SceneObject().GetComponent<LayoutRect>();
    namesRect->AnchorMin = namesRect->AnchorMax = {0.5f, 0};
    namesRect->Pivot = {0.5f, 1};
    namesRect->AnchoredPosition = {0, 0};
    return names;
}

}  // namespace UI
