// The screen-shape rule: the whole level screen, from a tall phone to a 21:9 desktop, inside the window
// and with nothing on top of anything else; the paper reaching every edge; the rule's own numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Scenes.h"
#include "board/FrameController.h"
#include "board/GameController.h"
#include "board/GameTokenFrame.h"
#include "board/LevelController.h"
#include "board/LevelData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "services/Bootstrap.h"
#include "services/Config.h"
#include "services/ViewportScaler.h"
#include "ui/PanelFixture.h"
#include "ui/level/Level.h"
#include "ui/level/LevelUI.h"
#include "ui/level/Message.h"
#include "ui/level/MessageQueue.h"
#include "ui/level/StoryTeller.h"

using namespace engine;

namespace {

struct Shape {
    int width, height;
};

// The test framework accepts only letters, digits and underscores in a case name, so the size is
// joined with an x, as in 1080x2400.
std::string Name(const testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// A named rectangle in screen pixels.
struct Box {
    std::string name;
    Rect rect;
};

// Projects the four corners and takes their bounds, so the corners may come in any order. The
// extremes start inverted, at plus and minus 1e9, so that the first corner replaces all of them.
Rect ScreenRect(const Camera& camera, const Vector3 corners[4]) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 4; ++i) {
        Vector3 p = camera.WorldToScreenPoint(corners[i]);
        x0 = std::min(x0, p.X), y0 = std::min(y0, p.Y), x1 = std::max(x1, p.X), y1 = std::max(y1, p.Y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Goes through the interface camera in Config, so it works only once the scene has set that
// camera. Board uses the main camera instead.
Box InterfaceBox(const std::string& name, const LayoutRect& rect) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return {name, ScreenRect(*Config::GuiCamera, corners)};
}

// Where a picture that keeps its aspect is drawn inside its rectangle (around the pivot).
Box PictureBox(const std::string& name, const Image& image) {
    Box box = InterfaceBox(name, *image.LayoutRect());
    // Without a kept aspect or a sprite there is nothing to shrink, and the whole rectangle counts
    // as the picture.
    if (!image.PreserveAspect || !image.Sprite) return box;
    const Vector2 native = image.Sprite->NativeSize();
    Rect& r = box.rect;
    const Vector2 pivot = image.LayoutRect()->Pivot;
    // A rectangle wider than the picture keeps its height and loses width, otherwise the reverse.
    // A 200x100 rectangle with a 50x50 sprite gives w = 100, and a pivot of 0.5 shifts the left
    // edge by 50.
    if (r.Width / r.Height > native.X / native.Y) {
        float w = r.Height * native.X / native.Y;
        r = Rect(r.X + (r.Width - w) * pivot.X, r.Y, w, r.Height);
    } else {
        float h = r.Width * native.Y / native.X;
        r = Rect(r.X, r.Y + (r.Height - h) * pivot.Y, r.Width, h);
    }
    return box;
}

// Runs each test once per window shape, on the real Game scene already brought into play. The
// helpers measure what is on screen in pixels, so interface and board can be compared although
// different cameras draw them.
class ScreenShapes : public PanelFixture, public testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        // The size is set before the base SetUp runs, so that everything it and the scene build
        // starts from this case's window.
        screenWidth = GetParam().width;
        screenHeight = GetParam().height;
        PanelFixture::SetUp();
        // The first level, tapped through its story screens into play with its chat and tutorial.
        app::RegisterScenes(app::CommandLine{});
        SceneManager::LoadSceneNow("Game");
        Frames(30);
        auto* game = SceneObject::FindGlobal("GameController")->GetComponent<GameController>();
        levels = game->Levels();
        level = dynamic_cast<UI::Level*>(&levels->Current());
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_NE(level, nullptr);
        // Each pass moves the story on by one segment and gives it 30 frames, ending early once
        // the overlay is inactive. The limit of five keeps a story that never closes from looping
        // forever.
        for (int screen = 0; screen < 5 && SceneObject::FindGlobal("Level/Overlay")->ActiveSelf(); ++screen) {
            level->StoryTeller().NextSegment();
            Frames(30);
        }
        // The layout test expects the first chat bubble at almost full opacity, so its appearance
        // gets time to finish.
        Frames(120);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Application::Get()->RunFrame();
    }
    void TearDown() override {
        PanelFixture::TearDown();
        // These pointers are global and outlive the fixture, so they are cleared to keep the next
        // case from meeting objects of this one.
        Config::AudioManager = nullptr;
        Config::OpensCounter = nullptr;
        Config::GuiCamera = nullptr;
        Config::Background = nullptr;
    }

    // Looks the path up below the Level object and gives null when nothing is there.
    LayoutRect* Element(const std::string& path) const {
        SceneObject* object = SceneObject::FindGlobal("Level/" + path);
        return object ? object->GetComponent<LayoutRect>() : nullptr;
    }
    Box Board() const {
        const FrameController& frames = levels->Frames();
        // Frame positions are taken as cell centres, so the outer edges lie half a spacing further
        // out. With a spacing of 2 and centres from 0 to 12, the board runs from -1 to 13.
        const float half = frames.ScaledFramesDistance() / 2;
        Vector3 low = frames.Frames[0][0]->Transform().Position();
        Vector3 high = frames.Frames[frames.LengthZ - 1][frames.LengthX - 1]->Transform().Position();
        Vector3 corners[4] = {{low.X - half, low.Y - half, low.Z},
                              {low.X - half, high.Y + half, low.Z},
                              {high.X + half, high.Y + half, low.Z},
                              {high.X + half, low.Y - half, low.Z}};
        return {"board", ScreenRect(*Camera::Main(), corners)};
    }
    // The level number, the star slots, the restart and menu buttons, the board, the chat icon and the
    // bubble shown with its speaker.
    std::vector<Box> PlayScreen() const {
        // The order matters: the layout test replaces entry 0, the level number, and compares
        // entry 4, the chat icon.
        std::vector<Box> boxes{InterfaceBox("level number", *Element("InGame/Top/LevelName")),
                               InterfaceBox("restart", *Element("InGame/Top/Control/Restart")),
                               InterfaceBox("menu", *Element("InGame/Top/Control/Menu")), Board(),
                               InterfaceBox("chat icon", *level->Message().Icon())};
        int star = 0;
        for (auto& child : Element("InGame/Top/StarsContainer")->SceneObject().Children())
            if (child->Name == "StarBottom")
                boxes.push_back(
                    InterfaceBox("star " + std::to_string(++star), *child->GetComponent<LayoutRect>()));
        // The left bubble is chosen while any of it is still visible, so a change of bubble has to
        // finish before this is called.
        const UI::Message::ChatBubble& bubble = level->Message().LeftBubble().Group->Alpha > 0
                                                    ? level->Message().LeftBubble()
                                                    : level->Message().RightBubble();
        boxes.push_back(InterfaceBox("bubble", *bubble.Group->SceneObject().GetComponent<LayoutRect>()));
        boxes.push_back(InterfaceBox("speaker", *bubble.Token->LayoutRect()));
        return boxes;
    }
    void ExpectInsideAndApart(const std::vector<Box>& boxes) const {
        // Half a pixel of slack absorbs rounding in the projection: a box ending at 100.4 still
        // counts as apart from one starting at 100.
        const float w = float(screenWidth), h = float(screenHeight), slack = 0.5f;
        for (const Box& box : boxes) {
            // A collapsed rectangle would pass the other checks easily, so a real width is
            // required first.
            EXPECT_GT(box.rect.Width, 1) << box.name;
            EXPECT_TRUE(box.rect.XMin() >= -slack && box.rect.YMin() >= -slack &&
                        box.rect.XMax() <= w + slack && box.rect.YMax() <= h + slack)
                << box.name << " leaves the screen: " << box.rect.XMin() << "," << box.rect.YMin() << " to "
                << box.rect.XMax() << "," << box.rect.YMax();
        }
        // Takes each pair once. Two boxes are apart as soon as they are separated along one axis,
        // whichever side each is on.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Rect& a = boxes[i].rect;
                const Rect& b = boxes[j].rect;
                bool apart = a.XMax() <= b.XMin() + slack || b.XMax() <= a.XMin() + slack ||
                             a.YMax() <= b.YMin() + slack || b.YMax() <= a.YMin() + slack;
                EXPECT_TRUE(apart) << boxes[i].name << " overlaps " << boxes[j].name;
            }
    }

    LevelController* levels = nullptr;
    UI::Level* level = nullptr;
};

TEST_P(ScreenShapes, TheWholeLevelScreenShowsUnclippedAndNothingOverlaps) {
    ASSERT_NE(level, nullptr);
    ASSERT_GT(level->Message().LeftBubble().Group->Alpha, 0.99f) << "the first message is not shown yet";
    ExpectInsideAndApart(PlayScreen());

    // The next message, in the other bubble; the icon has not moved.
    Box icon = InterfaceBox("chat icon", *level->Message().Icon());
    // GetNext takes the message from the level's own list, so the bubble is measured with real
    // text.
    level->ShowMessage(*levels->GetLevelData()->Messages->GetNext(), 0);
    Frames(30);
    ASSERT_GT(level->Message().RightBubble().Group->Alpha, 0.99f);
    std::vector<Box> boxes = PlayScreen();
    EXPECT_EQ(boxes[4].rect, icon.rect);
    // Once a star is taken the skip button takes the level number's place.
    LayoutRect* skip = Element("InGame/Top/Skip");
    // The button is put in place by hand instead of playing until a star is taken. The offset is
    // half the difference in height: a restart button 100 high and a skip button 60 high give -20.
    skip->AnchoredPosition = {0, -(sprites.GetGUIButtonSprite("Restart")->NativeSize().Y -
                                   sprites.GetGUIButtonSprite("Skip")->NativeSize().Y) /
                                     2};
    // Overwriting entry 0 leaves the level number out, since the two never show together. The
    // drawn picture is measured because it may be smaller than its rectangle.
    boxes[0] = PictureBox("skip", *skip->SceneObject().GetComponent<Image>());
    ExpectInsideAndApart(boxes);
}

// The paper behind the board, and the one the story and the score panel lie on, reach every edge.
TEST_P(ScreenShapes, ThePaperCoversTheWindow) {
    const Rect window(0, 0, float(screenWidth), float(screenHeight));
    for (SceneObject* paper : {Config::Background, SceneObject::FindGlobal("Level/Overlay/Paper")}) {
        ASSERT_NE(paper, nullptr);
        Canvas* canvas = nullptr;
        // Climbs from the paper itself to the nearest canvas, because the two papers need not
        // share one and the corners must be projected by the camera that draws them.
        for (SceneObject* p = paper; p && !canvas; p = p->Parent()) canvas = p->GetComponent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        for (auto& part : paper->Children()) {
            Vector3 corners[4];
            part->GetComponent<LayoutRect>()->GetWorldCorners(corners);
            Rect r = ScreenRect(*canvas->RenderCamera(), corners);
            // Each part has to reach from the left edge to the right by itself, within half a
            // pixel.
            EXPECT_LE(r.XMin(), 0.5f) << paper->Name;
            EXPECT_GE(r.XMax(), window.XMax() - 0.5f) << paper->Name;
        }
    }
}

// The aspects run from about 0.44 for 400x900 to about 2.37 for 2560x1080.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapes,
                         testing::Values(Shape{1080, 2400}, Shape{1080, 2340}, Shape{720, 1600},
                                         Shape{400, 900}, Shape{1080, 1920}, Shape{2048, 1536},
                                         Shape{1920, 1080}, Shape{2560, 1080}),
                         Name);

// The band the interface keeps on wider screens, as a viewport, and the cameras' size: as tall as the
// reference or wider, the reference height; narrower, the reference width.
struct RuleCase {
    int width, height;
    Vector2 referenceSize;
    // Both x and width01 are fractions of the window's width. A band of 0.562 leaves 0.438, half
    // of it on either side, hence an x of 0.219.
    float x, width01, orthographicSize;
};

class ViewportRule : public testing::TestWithParam<RuleCase> {};

TEST_P(ViewportRule, BandAndCameraSize) {
    const RuleCase& c = GetParam();
    // The reference depends on the aspect alone, and the band below is then computed from it.
    EXPECT_EQ(Bootstrap::ReferenceSizeFor(float(c.width) / float(c.height)), c.referenceSize);
    Rect band = ViewportScaler::ViewportFor({float(c.width), float(c.height)}, c.referenceSize);
    EXPECT_NEAR(band.X, c.x, 1e-3);
    EXPECT_EQ(band.Y, 0);
    EXPECT_NEAR(band.Width, c.width01, 1e-3);
    EXPECT_EQ(band.Height, 1);
    EXPECT_NEAR(ViewportScaler::OrthographicSizeFor({float(c.width), float(c.height)}), c.orthographicSize,
                1e-3);
}

// Below an aspect of 0.5625 the size grows to keep the visible width. At 1080x2400 the aspect is
// 0.45, so 13.66 becomes 17.075, and twice the size times the aspect stays at about 15.37.
INSTANTIATE_TEST_SUITE_P(Screens, ViewportRule,
                         testing::Values(RuleCase{1080, 1920, {1537, 2732}, 0, 1, 13.66f},
                                         RuleCase{2732, 2048, {2048, 2732}, 0.219f, 0.562f, 13.66f},
                                         RuleCase{1536, 2048, {2048, 2732}, 0, 1, 13.66f},
                                         RuleCase{1080, 2400, {1537, 2732}, 0, 1, 13.66f * 0.5625f / 0.45f},
                                         RuleCase{
                                             400, 900, {1537, 2732}, 0, 1, 13.66f * 0.5625f * 900 / 400}));

// A window turned from a tall phone's shape to landscape and back: both cameras follow at once.
TEST(ViewportScaler, FollowsTheMainCameraWhenItsAspectChanges) {
    // Starts from an empty scene, so that no camera left by an earlier test can be taken for the
    // main one.
    SceneManager::Shutdown();
    SceneManager::CreateEmptyScene("Test");
    // The reference size is global, so it is put back at the end for the tests that follow.
    Vector2 saved = Config::ReferenceSize;
    Config::ReferenceSize = {1537, 2732};
    Screen::SetSizeWithoutApplication(1080, 2400);
    auto* main = SceneObject::Create("Main Camera")->AddComponent<Camera>();
    auto* gui = SceneObject::Create("GUI Camera")->AddComponent<Camera>();
    // Added last, when the window size and both cameras exist: the expectations below hold without
    // any call to Update.
    auto* scaler = gui->SceneObject().AddComponent<ViewportScaler>();
    EXPECT_NEAR(main->OrthographicSize, 13.66f * 0.5625f / 0.45f, 1e-3);
    EXPECT_EQ(gui->OrthographicSize, main->OrthographicSize);

    Screen::SetSizeWithoutApplication(1920, 1080);
    // No frame loop runs here, so the update is called by hand. At an aspect of 1.78 the size
    // returns to the reference height's 13.66.
    scaler->Update();
    EXPECT_FLOAT_EQ(main->OrthographicSize, 13.66f);
    EXPECT_FLOAT_EQ(gui->OrthographicSize, 13.66f);
    // The interface camera sees the whole window; the canvases keep the band.
    EXPECT_EQ(gui->Viewport, (Rect{0, 0, 1, 1}));
    Config::ReferenceSize = saved;
    SceneManager::Shutdown();
}

}  // namespace
