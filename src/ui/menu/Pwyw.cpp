/*
 * Builds the menu screen that leads to the donation scene: a picture button with one arched line
 * above and one below, a sentence in the middle and another near the bottom. All the work is done
 * in the constructor, where the arched lines are also measured against their English texts and
 * shrunk if the translation is wider.
 */
#include "ui/menu/Pwyw.h"

#include <string>
#include <utility>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/AudioManager.h"
#include "services/Config.h"
#include "services/CustomSceneManager.h"
#include "services/L10n.h"
#include "services/SpriteManager.h"
#include "ui/menu/CurvedText.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace UI {

Pwyw::Pwyw(UIFactory& factory, SpriteManager& spriteManager, CustomAnimator* animator, Transform* parent)
    : MenuScreen(factory, parent, animator, "PWYW") {
    Transform* screen = Content();
    _icon = factory.PrepareImage(screen, "Icon", {0, 0, 0}, {0.5f, 0.75f}, {0.5f, 0.75f}, {0.5f, 0.5f},
                                 spriteManager.GetMapPwywButton(false));
    // The press captures nothing, so it does not depend on this screen object. With the None flag,
    // PwywController takes neither its first-time nor its final-time branch and opens on
    // SecondTime.
    factory.MakeButton(_icon, [] {
        if (Config::AudioManager) Config::AudioManager->PlaySound(AudioManager::Sound::ButtonClick);
        CustomSceneManager::LoadScene("Pwyw", CustomSceneManager::Flag::None);
    });

    CurvedText* top = factory.PrepareCurvedText(&_icon->Transform(), "Top", 200, 180, 1, {0, 0, 0},
                                                {0.5f, 0.9f}, {0.5f, 0.9f}, {0.5f, -0.1f});
    top->SceneObject().Transform().LocalScale = {0.4f, 0.4f, 1};
    top->Content = L10n::_("Pay What You Want");
    // The lower line hangs a little further down than its anchor, so that its rising ends stay clear of
    // the arch's ends in every language.
    CurvedText* bottom = factory.PrepareCurvedText(&_icon->Transform(), "Bottom", 200, -90, 1, {0, 0, 0},
                                                   {0.5f, 0.1f}, {0.5f, 0.1f}, {0.5f, BottomPivotY});
    bottom->SceneObject().Transform().LocalScale = {0.4f, 0.4f, 1};
    bottom->Content = L10n::_("support devs");
    // An arched line longer than the English one is drawn smaller, so that its arch keeps its size and
    // the two lines stay clear of each other.
    for (auto [line, english] : {std::pair{top, "Pay What You Want"}, std::pair{bottom, "support devs"}}) {
        // The English text is put in only to be measured; the translation must go back before its
        // own width is read, and it is what stays on the screen.
        std::string translated = line->Content;
        line->Content = english;
        float width = line->PreferredWidth();
        line->Content = translated;
        float own = line->PreferredWidth();
        // The scale falls in proportion to the excess: an English width of 1000 and a translated
        // one of 1250 give 0.4 * 1000 / 1250 = 0.32. Shorter translations keep 0.4.
        if (own > width && own > 0)
            line->SceneObject().Transform().LocalScale = {0.4f * width / own, 0.4f * width / own, 1};
    }

    SceneObject* middle = SceneObject::Create("Middle", &screen->SceneObject());
    middle->Layer = Layers::NameToLayer("UI");
    auto* middleText = middle->AddComponent<Text>();
    auto* middleRect = middle->GetComponent<LayoutRect>();
    // Equal vertical anchors with zero offsets give a rectangle 30% of the screen wide and without
    // height, so the text needs the vertical overflow set below to show its lines.
    middleRect->AnchorMin = {0.35f, 0.5f};
    middleRect->AnchorMax = {0.65f, 0.5f};
    middleRect->SetOffsetMin({0, 0});
    middleRect->SetOffsetMax({0, 0});
    middle->Transform().LocalScale = {1, 1, 1};
    middleText->Font = Config::TextFont();
    middleText->Color = Config::TextColor;
    middleText->Alignment = Text::TextAnchor::MiddleCenter;
    middleText->VerticalOverflow = Text::VerticalWrapMode::Overflow;
    middleText->FontSize = 80;
    middleText->Content = L10n::_("Every player pays what they think the game is worth");

    Text* bottomLine = factory.PrepareFittedText(screen, L10n::_("We believe in games without ads"), 80);
    auto* lineRect = bottomLine->SceneObject().GetComponent<LayoutRect>();
    // Both anchors are one point and the pivot is at the bottom edge, so the line stands on a
    // height of 10% of the screen and grows upwards.
    lineRect->AnchorMin = lineRect->AnchorMax = {0.5f, 0.1f};
    lineRect->Pivot = {0.5f, 0};
    ScreenTransform->SceneObject().Transform().LocalScale = {1, 1, 1};
}

}  // namespace UI
