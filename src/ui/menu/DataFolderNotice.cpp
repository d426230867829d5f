/*
 * Puts up a speech bubble, spoken by a token, that warns the player that progress will not be
 * saved. It has its own canvas, which sorts above the others and survives scene changes, so the
 * notice stays until it is tapped. The tap destroys that canvas and with it everything built here;
 * the pointer Show returns must not be used after that.
 */
#include "ui/menu/DataFolderNotice.h"

#include "board/GameTokenKinds.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/AudioManager.h"
#include "services/Config.h"
#include "services/L10n.h"
#include "services/SpriteManager.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace UI {

namespace {

// Above the splash screen, the menu, the level screen and the donation scene's dialog.
constexpr int SortingOrder = 1000;
// Who says it: a hexagon with the worried face of a token about to turn.
constexpr GameTokenType Speaker = GameTokenType::Hexa;
constexpr GameTokenFace SpeakerFace = GameTokenFace::Isolated1;
constexpr float SpeakerScale = 0.7f;
// The speaker's width after scaling: 200 * 0.7 = 140 units.
constexpr float SpeakerWidth = 200 * SpeakerScale;

// Makes a picture fill its parent: zero offsets tie it to the full-size anchors given by the
// caller, and slicing keeps the corners undistorted. Preserving the aspect would stop it from
// filling the bubble. The object must carry both an Image and a LayoutRect.
Image* Stretched(SceneObject* object) {
    auto* image = object->GetComponent<Image>();
    image->Type = Image::TypeEnum::Sliced;
    image->PreserveAspect = false;
    auto* rect = object->GetComponent<LayoutRect>();
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return image;
}

// One wrapped line of the bubble, with top measured downwards from the panel's upper edge, hence
// the minus sign. A long translation may shrink to three quarters of fontSize, in whole numbers:
// 90 goes down to 67, 64 to 48.
Text* Line(UIFactory& factory, Transform* parent, const char* name, const std::string& text, int fontSize,
           float top, float height) {
    Text* line = factory.PrepareText(parent, name, fontSize, {0, -top, 0}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                     Config::TextColor);
    line->SceneObject().GetComponent<LayoutRect>()->SizeDelta = {DataFolderNotice::TextWidth, height};
    line->SetText(text);
    line->HorizontalOverflow = Text::HorizontalWrapMode::Wrap;
    line->ResizeTextForBestFit = true;
    line->ResizeTextMinSize = fontSize * 3 / 4;
    line->ResizeTextMaxSize = fontSize;
    return line;
}

}  // namespace

SceneObject* DataFolderNotice::Show(UIFactory& factory) {
    SpriteManager& sprites = SpriteManager::GetInstance();
    CanvasGroup* group = factory.CreateCanvas(ObjectName);
    SceneObject* canvas = &group->SceneObject();
    canvas->GetComponent<Canvas>()->SortingOrder = SortingOrder;
    // Without this the notice would vanish with the scene it was opened in, possibly before the
    // player has read it.
    SceneObject::DontDestroyOnLoad(canvas);

    // The bubble with its speaker is centred at the top; the bubble is the button.
    CanvasGroup* bubble = factory.CreateContainer(&canvas->Transform(), "Bubble", true, true);
    auto* rect = bubble->SceneObject().GetComponent<LayoutRect>();
    rect->AnchorMin = rect->AnchorMax = {0.5f, 1};
    rect->Pivot = {0.5f, 1};
    rect->SizeDelta = {Width, Height};
    // Shifted left by half the speaker's width, 70 units, because the speaker stands outside the
    // bubble on the right and the two are centred together.
    rect->AnchoredPosition = {-SpeakerWidth / 2, -Margin};
    Transform* panel = &bubble->SceneObject().Transform();

    SceneObject* fill = factory.PrepareImage(panel, "Background", {0, 0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f},
                                             sprites.GetChatBubbleBackground());
    Stretched(fill);
    SceneObject* outline = factory.PrepareImage(panel, "Border", {0, 0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f},
                                                sprites.GetChatBubbleBorder());
    // The border takes the speaker's token colour; when the table has no entry for it, the text
    // colour stands in.
    auto colour = Config::TokenColors.find(int(Speaker));
    Stretched(outline)->Color = colour != Config::TokenColors.end() ? colour->second : Config::TextColor;

    // Beside the bubble's tail, as a token speaks in the chat.
    SceneObject* token = factory.PrepareImage(panel, "Token", {0, -22, 0}, {1, 0}, {1, 0}, {0, 0},
                                              sprites.GetTokenSprite(Speaker));
    // The face is a child of the token, so this scale applies to it too and the two keep their
    // proportions.
    token->Transform().LocalScale = {SpeakerScale, SpeakerScale, SpeakerScale};
    token->GetComponent<Image>()->SetNativeSize();
    SceneObject* face =
        factory.PrepareImage(&token->Transform(), "Face", {0, 0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                             sprites.GetTokenFace(Speaker, SpeakerFace));
    // Without a face sprite the object is switched off, so no empty image is drawn over the token.
    if (auto* image = face->GetComponent<Image>(); image->Sprite)
        image->SetNativeSize();
    else
        face->SetActive(false);

    // The rows are stacked by hand: the title covers 45 to 155, the text 155 to 345 and the hint
    // 355 to 425. Changing one height means moving the rows below it.
    Line(factory, panel, "Title", L10n::_("Progress can't be saved"), 90, 45, 110);
    Line(factory, panel, "Text",
         L10n::_("The game's data folder can't be written: you can play, but your results and settings are "
                 "lost when the game closes."),
         64, 155, 190);
    Text* hint = Line(factory, panel, "Hint", L10n::_("Tap to close"), 52, 355, 70);
    hint->Color.A = 0.7f;

    // Captures just the canvas pointer, by value, since the handler runs long after Show has
    // returned.
    factory.MakeButton(&bubble->SceneObject(), [canvas] {
        AudioManager::Play(Config::AudioManager, AudioManager::Sound::ButtonClick);
        SceneObject::Destroy(canvas);
    });
    return canvas;
}

}  // namespace UI
