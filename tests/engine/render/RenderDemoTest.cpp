/*
 * Builds two scenes in code, renders them without a visible window and saves each as a picture.
 * The first draws its own textures pixel by pixel and combines turned sprites, a line, sliced
 * panels, text in several scripts and a focused input field; the second takes its sprites from
 * baked bundles and is skipped when these cannot be loaded. World objects are laid out in camera
 * units and interface objects in canvas units. Few things are asserted, mainly that the picture
 * was saved, so the look itself has to be judged by eye.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/io/AssetBundle.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A disc of the colour with a dark rim, like a token body.
std::shared_ptr<Texture> Disc(uint32_t rgb) {
    // The centre 63.5 lies between pixels 63 and 64, the middle of 0 to 127, so the disc is
    // symmetrical. Colours are packed as RGBA, so 0xE04040 becomes 0xE04040FF with full alpha. The
    // lambda's return type is deduced, so each return must have the same unsigned type.
    return rendertest::MakeTexture(128, 128, [rgb](int x, int y) {
        float dx = float(x) - 63.5f, dy = float(y) - 63.5f, d = std::sqrt(dx * dx + dy * dy);
        if (d > 62) return 0u;
        if (d > 56) return 0x202020FFu;
        return (rgb << 8) | 0xFFu;
    });
}

// Two eyes and a mouth on a transparent square: the face that sits on a token.
std::shared_ptr<Texture> Face() {
    // Comparing squared distances avoids a square root. The mouth has a larger y than the eyes, so
    // the face is upright only if row 0 is the top.
    return rendertest::MakeTexture(128, 128, [](int x, int y) {
        auto in = [&](float cx, float cy, float r) {
            return (float(x) - cx) * (float(x) - cx) + (float(y) - cy) * (float(y) - cy) < r * r;
        };
        if (in(44, 50, 9) || in(84, 50, 9)) return 0x000000FFu;
        if (y > 80 && y < 88 && x > 40 && x < 88) return 0x000000FFu;
        return 0u;
    });
}

// Paper panel with a darker frame, cut with 24-pixel borders.
std::shared_ptr<Texture> Panel() {
    return rendertest::MakeTexture(96, 96, [](int x, int y) {
        // This is the distance to the nearest side: at (50, 2) it is 2, which gives the dark
        // outline. The frame ends at distance 19, inside the 24-pixel border, so slicing stretches
        // only plain paper in the middle.
        int edge = std::min(std::min(x, y), std::min(95 - x, 95 - y));
        if (edge < 4) return 0x5A3A1AFFu;
        if (edge < 20) return 0xC89B5AFFu;
        return 0xF4E4C1FFu;
    });
}

// Makes a centred text as a child of the given object and returns it, so that the caller can still
// change its alignment, anchors or parent before the first render.
Text* Label(SceneObject* canvas, const char* name, std::shared_ptr<Font> font, const char* value, int size,
            Vector2 position, Vector2 rectSize, Color color) {
    SceneObject* o = SceneObject::Create(name, canvas);
    auto* t = o->AddComponent<Text>();
    t->Font = std::move(font);
    t->Content = value;
    t->FontSize = size;
    t->Color = color;
    t->Alignment = Text::TextAnchor::MiddleCenter;
    t->LayoutRect()->AnchoredPosition = position;
    t->LayoutRect()->SizeDelta = rectSize;
    return t;
}

// Renders the showcase scene the way the game sets up its screens and writes it to render-demo.png in
// the temporary folder, for a person to look at.
TEST(RenderDemo, ShowcaseSceneIsWrittenForReview) {
    auto app = rendertest::StartHeadless(540, 960);
    ASSERT_NE(app, nullptr);
    SceneManager::CreateEmptyScene("Demo");

    SceneObject* camObject = SceneObject::Create("Main Camera");
    camObject->Transform().LocalPosition = {0, 0, -10};
    auto* cam = camObject->AddComponent<Camera>();
    // The view is 27.32 units high and, at 540 x 960, about 15.4 wide. The outer tokens sit at
    // -6.25 and 6.25 and are about 2 units across, so the whole row fits.
    cam->OrthographicSize = 13.66f;
    cam->BackgroundColor = Color::FromBytes(40, 60, 90);

    const uint32_t colours[] = {0xE04040, 0x40A0E0, 0x60C040, 0xE0C040, 0xA060E0, 0xE08030};
    auto face = Sprite::Create(Face(), "face", 100);
    // The turn is about the x axis, so a token's height shrinks with the cosine: half at 60
    // degrees and under a tenth at 85. At 180 it is full height again but upside down.
    const float angles[] = {0, 30, 60, 85, 180, 0};
    for (int i = 0; i < 6; ++i) {
        SceneObject* token = SceneObject::Create("Token");
        token->Transform().LocalPosition = {-6.25f + 2.5f * float(i), 5.5f, 0};
        token->Transform().LocalScale = {1.6f, i == 5 ? -1.6f : 1.6f,
                                         1};  // the last one mirrored upside down
        token->Transform().LocalRotation = Quaternion::Euler(angles[i], 0, 0);
        token->AddComponent<SpriteRenderer>()->Sprite = Sprite::Create(Disc(colours[i]), "token", 100);
        SceneObject* f = SceneObject::Create("Face", token);
        // The camera looks from z = -10, so the smaller z puts the face just in front of its
        // token.
        f->Transform().LocalPosition = {0, 0, -0.01f};
        auto* fr = f->AddComponent<SpriteRenderer>();
        fr->Sprite = face;
        fr->SortingOrder = 1;
    }
    SceneObject* line = SceneObject::Create("Line");
    auto* lr = line->AddComponent<LineRenderer>();
    lr->Positions = {{-7, 2.5f, 0}, {0, 3.5f, 0}, {7, 2.5f, 0}};
    lr->StartWidth = 0.1f;
    lr->EndWidth = 0.4f;
    lr->StartColor = Color(1, 1, 1, 1);
    lr->EndColor = Color(1, 0.8f, 0.2f, 1);

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->UIScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = {1537, 2732};
    // The output and the reference have almost the same shape, 0.5625 against 0.5626, so matching
    // either side gives about 0.351 pixels per canvas unit.
    scaler->MatchWidthOrHeight = 1;
    canvas->AddComponent<CanvasGroup>();

    auto panelSprite = Sprite::Create(Panel(), "panel", 100);
    panelSprite->Border = {24, 24, 24, 24};
    SceneObject* panel = SceneObject::Create("Panel", canvas);
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->Sprite = panelSprite;
    panelImage->Type = Image::TypeEnum::Sliced;
    panelImage->LayoutRect()->AnchoredPosition = {0, -600};
    panelImage->LayoutRect()->SizeDelta = {1400, 1300};

    SceneObject* small = SceneObject::Create("SmallPanel", canvas);
    auto* smallImage = small->AddComponent<Image>();
    smallImage->Sprite = panelSprite;
    smallImage->Type = Image::TypeEnum::Sliced;
    auto* sr = smallImage->LayoutRect();
    // Anchors and pivot all sit at the top left corner, so the position is simply a margin of 40
    // units to the right and down.
    sr->AnchorMin = sr->AnchorMax = {0, 1};
    sr->Pivot = {0, 1};
    sr->AnchoredPosition = {40, -40};
    sr->SizeDelta = {500, 160};
    small->Transform().LocalRotation = Quaternion::Euler(0, 0, -5);

    for (int i = 0; i < 3; ++i) {
        SceneObject* icon = SceneObject::Create("Icon", canvas);
        auto* img = icon->AddComponent<Image>();
        img->Sprite = Sprite::Create(Disc(colours[i]), "icon", 100);
        img->PreserveAspect = true;
        auto* r = img->LayoutRect();
        r->AnchorMin = r->AnchorMax = {1, 1};
        r->Pivot = {1, 1};
        // The row grows leftwards from the top right corner: -40, -260, -480. With a width of 200
        // this leaves gaps of 20.
        r->AnchoredPosition = {-40.0f - 220.0f * float(i), -40};
        r->SizeDelta = {200, 140};  // wider than the disc: the aspect is kept
        if (i == 1) icon->AddComponent<CanvasGroup>()->Alpha = 0.4f;
    }

    auto patrick = Font::Load("Fonts/PatrickHand-Regular");
    auto homemade = Font::Load("Fonts/HomemadeApple_czech_chars");
    auto neucha = Font::Load("Fonts/Neucha");
    Color ink = Color::FromBytes(60, 40, 20);
    Label(canvas, "English", patrick, "The quick brown fox jumps over the lazy dog", 80, {0, -150},
          {1300, 120}, ink);
    Label(canvas, "Czech", homemade, "Příliš žluťoučký kůň úpěl ďábelské ódy", 60, {0, -330}, {1300, 160},
          ink);
    Label(canvas, "Russian", patrick, "Съешь же ещё этих мягких французских булок", 70, {0, -520},
          {1300, 220}, ink);
    Text* wrapped = Label(canvas, "Wrapped", neucha,
                          "A long sentence that wraps inside its panel, from the left, over several lines; "
                          "<size=110>big</size> words stay on the line.",
                          64, {0, -850}, {1200, 300}, ink);
    wrapped->Alignment = Text::TextAnchor::UpperLeft;
    Text* fit =
        Label(canvas, "BestFit", patrick, "Best fit", 200, {0, -1130}, {600, 120}, Color(0.6f, 0.1f, 0.1f));
    // At size 200 the text cannot fit a rectangle 120 high, so a size between the two limits has
    // to be found.
    fit->ResizeTextForBestFit = true;
    fit->ResizeTextMinSize = 20;
    fit->ResizeTextMaxSize = 200;
    Text* title = Label(canvas, "Title", homemade, "Kapitola 2", 70, {0, 0}, {500, 100}, Color::White());
    // Under the small panel the title takes on that panel's tilt of -5 degrees.
    title->Transform().SetParent(&small->Transform(), false);

    // A focused input field, as the level editor's name box: black, white text, a wide caret.
    SceneObject* box = SceneObject::Create("Input", canvas);
    auto* boxImage = box->AddComponent<Image>();
    boxImage->Color = Color::Black();
    boxImage->LayoutRect()->AnchoredPosition = {0, -1280};
    boxImage->LayoutRect()->SizeDelta = {700, 110};
    auto* field = box->AddComponent<InputField>();
    Text* fieldText = Label(box, "Text", patrick, "", 75, {0, 0}, {0, 0}, Color::White());
    fieldText->Alignment = Text::TextAnchor::MiddleLeft;
    // Anchors on opposite corners make the text stretch with its box, which is why Label was given
    // a size of zero: it now means no difference from the box.
    fieldText->LayoutRect()->AnchorMin = {0, 0};
    fieldText->LayoutRect()->AnchorMax = {1, 1};
    field->TextComponent = fieldText;
    field->CaretWidth = 5;
    field->Content = "level07";
    field->ActivateInputField();

    rendertest::RenderOnce(*app);
    rendertest::RenderOnce(*app);
    // "Kapitola 2" has 10 characters, and each takes 6 vertices, two triangles, the space
    // included. A line dropped for being too tall would leave fewer than 60.
    EXPECT_EQ(title->GetMesh().size(), 10u * 6)
        << "a script font taller than its rectangle still shows its line";
    auto path = std::filesystem::temp_directory_path() / "render-demo.png";
    ASSERT_TRUE(app->Renderer()->SaveScreenshot(path.string()));
    EXPECT_TRUE(std::filesystem::exists(path));
}

// The game's own baked art through the same path: tokens with faces from the tokens bundle, turned as
// the isolation flip turns them, and a sliced chat bubble, stars and buttons from the interface bundle.
TEST(RenderDemo, BakedArtSceneIsWrittenForReview) {
    std::string data = VEXMOOR_TEST_DATA_DIR;
    auto tokens = AssetBundle::LoadFromFile(data + "/StreamingAssets/tokens.sd");
    auto gui = AssetBundle::LoadFromFile(data + "/StreamingAssets/gui.sd");
    if (!tokens || !gui) GTEST_SKIP() << "the baked bundles are not built";
    auto app = rendertest::StartHeadless(540, 960);
    ASSERT_NE(app, nullptr);
    SceneManager::CreateEmptyScene("Demo");
    SceneObject* camObject = SceneObject::Create("Main Camera");
    camObject->Transform().LocalPosition = {0, 0, -10};
    auto* cam = camObject->AddComponent<Camera>();
    cam->OrthographicSize = 13.66f;
    cam->BackgroundColor = Color::FromBytes(230, 220, 200);

    const float angles[] = {0, 40, 80, 100, 140, 180};
    for (int i = 0; i < 6; ++i) {
        char name[16];
        // For i = 3 the token is "t_03" and its face "t_03_04". The buffer is reused, so the
        // token's sprite must be loaded before the second name is written.
        std::snprintf(name, sizeof name, "t_%02d", i);
        SceneObject* token = SceneObject::Create("Token");
        token->Transform().LocalPosition = {-6.25f + 2.5f * float(i), 6, 0};
        token->Transform().LocalRotation = Quaternion::Euler(angles[i], 0, 0);
        // Past 90 degrees the token shows its back. At 180 the turn negates y and z, and this
        // scale negates them again, so the face stands upright and its offset of -0.01 still
        // points towards the camera.
        if (angles[i] > 90)
            token->Transform().LocalScale = {1, -1, -1};  // as the isolation flip shows the back
        token->AddComponent<SpriteRenderer>()->Sprite = tokens->LoadSprite(name);
        std::snprintf(name, sizeof name, "t_%02d_%02d", i, i + 1);
        SceneObject* face = SceneObject::Create("Face", token);
        face->Transform().LocalPosition = {0, 0, -0.01f};
        auto* fr = face->AddComponent<SpriteRenderer>();
        fr->Sprite = tokens->LoadSprite(name);
        fr->SortingOrder = 1;
    }

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->UIScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = {1537, 2732};
    scaler->MatchWidthOrHeight = 1;
    // A width of zero or less asks for the sprite's own size, as the stars and the button do. Only
    // simple images keep their aspect; a sliced one has to fill whatever rectangle it is given.
    auto image = [&](const char* sprite, Vector2 position, Vector2 size, Image::TypeEnum type) {
        SceneObject* o = SceneObject::Create(sprite, canvas);
        auto* img = o->AddComponent<Image>();
        img->Sprite = gui->LoadSprite(sprite);
        img->Type = type;
        img->PreserveAspect = type == Image::TypeEnum::Simple;
        img->LayoutRect()->AnchoredPosition = position;
        if (size.X > 0)
            img->LayoutRect()->SizeDelta = size;
        else
            img->SetNativeSize();
        return img;
    };
    Image* bubble = image("chatbubble", {0, -300}, {1300, 360}, Image::TypeEnum::Sliced);
    bubble->Color = Color::FromBytes(120, 180, 240);
    image("chatbubble", {-200, -750}, {700, 200}, Image::TypeEnum::Sliced);
    image("star", {-400, 900}, {0, 0}, Image::TypeEnum::Simple);
    image("starempty", {0, 900}, {0, 0}, Image::TypeEnum::Simple);
    image("restart", {400, 900}, {0, 0}, Image::TypeEnum::Simple);
    auto font = Font::Load("Fonts/PatrickHand-Regular");
    // The text shares the bubble's centre and is 200 units narrower and 60 lower in height, which
    // leaves a margin of 100 at the sides and 30 above and below.
    Text* t = Label(canvas, "Chat", font, "Ahoj! Tady je kolo č. 3 — Привет, соседи!", 64, {0, -300},
                    {1100, 300}, Color::FromBytes(40, 30, 20));
    (void)t;
    rendertest::RenderOnce(*app);
    auto path = std::filesystem::temp_directory_path() / "render-demo-art.png";
    ASSERT_TRUE(app->Renderer()->SaveScreenshot(path.string()));
}

}  // namespace
