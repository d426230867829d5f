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
    return rendertest::MakeTexture(128, 128, [rgb](int x, int y) {
        float dx = float(x) - 63.5f, dy = float(y) - 63.5f, d = std::sqrt(dx * dx + dy * dy);
        if (d > 62) return 0u;
        if (d > 56) return 0x202020FFu;
        return (rgb << 8) | 0xFFu;
    });
}

// Two eyes and a mouth on a transparent square: the face that sits on a token.
std::shared_ptr<Texture> Face() {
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
        int edge = std::min(std::min(x, y), std::min(95 - x, 95 - y));
        if (edge < 4) return 0x5A3A1AFFu;
        if (edge < 20) return 0xC89B5AFFu;
        return 0xF4E4C1FFu;
    });
}

Text* Label(SceneObject* canvas, const char* name, std::shared_ptr<Font> font, const char* value, int size,
            Vector2 position, Vector2 rectSize, Color color) {
    SceneObject* o = SceneObject::Create(name, canvas);
    auto* t = o->AddComponent<Text>();
    t->font = std::move(font);
    t->text = value;
    t->fontSize = size;
    t->color = color;
    t->alignment = Text::TextAnchor::MiddleCenter;
    t->layoutRect()->anchoredPosition = position;
    t->layoutRect()->sizeDelta = rectSize;
    return t;
}

// Renders the showcase scene the way the game sets up its screens and writes it to render-demo.png in
// the temporary folder, for a person to look at.
TEST(RenderDemo, ShowcaseSceneIsWrittenForReview) {
    auto app = rendertest::StartHeadless(540, 960);
    ASSERT_NE(app, nullptr);
    SceneManager::CreateEmptyScene("Demo");

    SceneObject* camObject = SceneObject::Create("Main Camera");
    camObject->transform().localPosition = {0, 0, -10};
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 13.66f;
    cam->backgroundColor = Color::FromBytes(40, 60, 90);

    const uint32_t colours[] = {0xE04040, 0x40A0E0, 0x60C040, 0xE0C040, 0xA060E0, 0xE08030};
    auto face = Sprite::Create(Face(), "face", 100);
    const float angles[] = {0, 30, 60, 85, 180, 0};
    for (int i = 0; i < 6; ++i) {
        SceneObject* token = SceneObject::Create("Token");
        token->transform().localPosition = {-6.25f + 2.5f * float(i), 5.5f, 0};
        token->transform().localScale = {1.6f, i == 5 ? -1.6f : 1.6f,
                                         1};  // the last one mirrored upside down
        token->transform().localRotation = Quaternion::Euler(angles[i], 0, 0);
        token->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(Disc(colours[i]), "token", 100);
        SceneObject* f = SceneObject::Create("Face", token);
        f->transform().localPosition = {0, 0, -0.01f};
        auto* fr = f->AddComponent<SpriteRenderer>();
        fr->sprite = face;
        fr->sortingOrder = 1;
    }
    SceneObject* line = SceneObject::Create("Line");
    auto* lr = line->AddComponent<LineRenderer>();
    lr->positions = {{-7, 2.5f, 0}, {0, 3.5f, 0}, {7, 2.5f, 0}};
    lr->startWidth = 0.1f;
    lr->endWidth = 0.4f;
    lr->startColor = Color(1, 1, 1, 1);
    lr->endColor = Color(1, 0.8f, 0.2f, 1);

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1537, 2732};
    scaler->matchWidthOrHeight = 1;
    canvas->AddComponent<CanvasGroup>();

    auto panelSprite = Sprite::Create(Panel(), "panel", 100);
    panelSprite->border = {24, 24, 24, 24};
    SceneObject* panel = SceneObject::Create("Panel", canvas);
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->sprite = panelSprite;
    panelImage->type = Image::Type::Sliced;
    panelImage->layoutRect()->anchoredPosition = {0, -600};
    panelImage->layoutRect()->sizeDelta = {1400, 1300};

    SceneObject* small = SceneObject::Create("SmallPanel", canvas);
    auto* smallImage = small->AddComponent<Image>();
    smallImage->sprite = panelSprite;
    smallImage->type = Image::Type::Sliced;
    auto* sr = smallImage->layoutRect();
    sr->anchorMin = sr->anchorMax = {0, 1};
    sr->pivot = {0, 1};
    sr->anchoredPosition = {40, -40};
    sr->sizeDelta = {500, 160};
    small->transform().localRotation = Quaternion::Euler(0, 0, -5);

    for (int i = 0; i < 3; ++i) {
        SceneObject* icon = SceneObject::Create("Icon", canvas);
        auto* img = icon->AddComponent<Image>();
        img->sprite = Sprite::Create(Disc(colours[i]), "icon", 100);
        img->preserveAspect = true;
        auto* r = img->layoutRect();
        r->anchorMin = r->anchorMax = {1, 1};
        r->pivot = {1, 1};
        r->anchoredPosition = {-40.0f - 220.0f * float(i), -40};
        r->sizeDelta = {200, 140};  // wider than the disc: the aspect is kept
        if (i == 1) icon->AddComponent<CanvasGroup>()->alpha = 0.4f;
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
    wrapped->alignment = Text::TextAnchor::UpperLeft;
    Text* fit =
        Label(canvas, "BestFit", patrick, "Best fit", 200, {0, -1130}, {600, 120}, Color(0.6f, 0.1f, 0.1f));
    fit->resizeTextForBestFit = true;
    fit->resizeTextMinSize = 20;
    fit->resizeTextMaxSize = 200;
    Text* title = Label(canvas, "Title", homemade, "Kapitola 2", 70, {0, 0}, {500, 100}, Color::White());
    title->transform().SetParent(&small->transform(), false);

    // A focused input field, as the level editor's name box: black, white text, a wide caret.
    SceneObject* box = SceneObject::Create("Input", canvas);
    auto* boxImage = box->AddComponent<Image>();
    boxImage->color = Color::Black();
    boxImage->layoutRect()->anchoredPosition = {0, -1280};
    boxImage->layoutRect()->sizeDelta = {700, 110};
    auto* field = box->AddComponent<InputField>();
    Text* fieldText = Label(box, "Text", patrick, "", 75, {0, 0}, {0, 0}, Color::White());
    fieldText->alignment = Text::TextAnchor::MiddleLeft;
    fieldText->layoutRect()->anchorMin = {0, 0};
    fieldText->layoutRect()->anchorMax = {1, 1};
    field->textComponent = fieldText;
    field->caretWidth = 5;
    field->text = "level07";
    field->ActivateInputField();

    rendertest::RenderOnce(*app);
    rendertest::RenderOnce(*app);
    EXPECT_EQ(title->GetMesh().size(), 10u * 6)
        << "a script font taller than its rectangle still shows its line";
    auto path = std::filesystem::temp_directory_path() / "render-demo.png";
    ASSERT_TRUE(app->renderer()->SaveScreenshot(path.string()));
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
    camObject->transform().localPosition = {0, 0, -10};
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 13.66f;
    cam->backgroundColor = Color::FromBytes(230, 220, 200);

    const float angles[] = {0, 40, 80, 100, 140, 180};
    for (int i = 0; i < 6; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "t_%02d", i);
        SceneObject* token = SceneObject::Create("Token");
        token->transform().localPosition = {-6.25f + 2.5f * float(i), 6, 0};
        token->transform().localRotation = Quaternion::Euler(angles[i], 0, 0);
        if (angles[i] > 90)
            token->transform().localScale = {1, -1, -1};  // as the isolation flip shows the back
        token->AddComponent<SpriteRenderer>()->sprite = tokens->LoadSprite(name);
        std::snprintf(name, sizeof name, "t_%02d_%02d", i, i + 1);
        SceneObject* face = SceneObject::Create("Face", token);
        face->transform().localPosition = {0, 0, -0.01f};
        auto* fr = face->AddComponent<SpriteRenderer>();
        fr->sprite = tokens->LoadSprite(name);
        fr->sortingOrder = 1;
    }

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1537, 2732};
    scaler->matchWidthOrHeight = 1;
    auto image = [&](const char* sprite, Vector2 position, Vector2 size, Image::Type type) {
        SceneObject* o = SceneObject::Create(sprite, canvas);
        auto* img = o->AddComponent<Image>();
        img->sprite = gui->LoadSprite(sprite);
        img->type = type;
        img->preserveAspect = type == Image::Type::Simple;
        img->layoutRect()->anchoredPosition = position;
        if (size.x > 0)
            img->layoutRect()->sizeDelta = size;
        else
            img->SetNativeSize();
        return img;
    };
    Image* bubble = image("chatbubble", {0, -300}, {1300, 360}, Image::Type::Sliced);
    bubble->color = Color::FromBytes(120, 180, 240);
    image("chatbubble", {-200, -750}, {700, 200}, Image::Type::Sliced);
    image("star", {-400, 900}, {0, 0}, Image::Type::Simple);
    image("starempty", {0, 900}, {0, 0}, Image::Type::Simple);
    image("restart", {400, 900}, {0, 0}, Image::Type::Simple);
    auto font = Font::Load("Fonts/PatrickHand-Regular");
    Text* t = Label(canvas, "Chat", font, "Ahoj! Tady je kolo č. 3 — Привет, соседи!", 64, {0, -300},
                    {1100, 300}, Color::FromBytes(40, 30, 20));
    (void)t;
    rendertest::RenderOnce(*app);
    auto path = std::filesystem::temp_directory_path() / "render-demo-art.png";
    ASSERT_TRUE(app->renderer()->SaveScreenshot(path.string()));
}

}  // namespace
