/*
 * Checks which box a screen point hits and which object receives the pointer events that follow.
 * Tests place boxes in world units, ScreenOf turns world points into pixels, and
 * Physics2D::Raycast or PointerEventDispatcher::Step takes them from there. The scene, screen,
 * input and dispatcher are all reached through static calls, so the fixture resets them around
 * every test.
 */
#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/IPointerHandler.h"
#include "engine/physics/PointerEventDispatcher.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// 1000x1000 pixels through a camera at the origin showing 10 world units: 100 pixels per unit, the
// screen centre (500, 500) is world (0, 0).
class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from nothing, even if an earlier test left a scene behind.
        SceneManager::Shutdown();
        SceneManager::CreateEmptyScene("Test");
        Screen::SetSizeWithoutApplication(1000, 1000);
        SceneObject* cameraObject = SceneObject::Create("Main Camera");
        // Ten units in front of the plane z = 0 where most boxes lie, so a smaller z is nearer to
        // the camera.
        cameraObject->Transform().LocalPosition = {0, 0, -10};
        _camera = cameraObject->AddComponent<Camera>();
        // Half the visible height: 5 units up and 5 down make 10 units over 1000 pixels.
        _camera->OrthographicSize = 5;
        Input::SetScreenMetrics(1000, 1000, 1000, 1000);
        Input::Reset();
        PointerEventDispatcher::Reset();
    }
    void TearDown() override {
        // The dispatcher lets go of a pressed object before the scene that holds it is shut down.
        PointerEventDispatcher::Reset();
        Input::Reset();
        SceneManager::Shutdown();
    }
    static BoxCollider2D* Box(const char* name, Vector3 position, Vector2 size) {
        SceneObject* o = SceneObject::Create(name);
        o->Transform().LocalPosition = position;
        auto* c = o->AddComponent<BoxCollider2D>();
        c->Size = size;
        return c;
    }
    // World (0.5, 0) becomes pixel (550, 500). Points beyond 5 units from the centre fall off the
    // screen, which the drag test uses.
    static Vector2 ScreenOf(float worldX, float worldY) { return {500 + worldX * 100, 500 + worldY * 100}; }
    std::string HitAt(float worldX, float worldY) const {
        BoxCollider2D* hit = Physics2D::Raycast(*_camera, ScreenOf(worldX, worldY));
        // A miss gives an empty string, so the tables can write "" for it.
        return hit ? hit->SceneObject().Name : "";
    }
    Camera* _camera = nullptr;
};

TEST_F(Physics2DTest, NearestColliderUnderThePointWins) {
    Box("far", {0, 0, 1}, {2, 2});
    BoxCollider2D* near = Box("near", {0, 0, 0}, {1, 1});
    BoxCollider2D* rotated = Box("rotated", {3, 0, 0}, {1, 1});
    rotated->Transform().LocalRotation = Quaternion::Euler(0, 0, 45);
    // The scale makes the sides 2 long, and the turn puts the corners 1.414 from the centre along
    // the axes. (3, 1.3) and (4.4, 0) are inside; (3.9, 0.9) is not, since 0.9 + 0.9 is more than
    // 1.414, though it lies within the upright bounds.
    rotated->Transform().LocalScale = {2, 2, 1};
    struct Case {
        float x, y;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, "near"},         {0.45f, 0.45f, "near"}, {0.8f, 0, "far"},
        {-0.99f, 0.99f, "far"}, {1.2f, 0, ""},          {3, 1.3f, "rotated"},
        {3.9f, 0.9f, ""},       {4.4f, 0, "rotated"},   {-4.9f, 4.9f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(HitAt(c.x, c.y), c.expected);
    }

    // Each of the three ways to take the near box out, disabling it, masking its layer and
    // deactivating its object, must reveal the far one behind it. The first two are undone before
    // the next is tried.
    near->Enabled = false;
    EXPECT_EQ(HitAt(0, 0), "far");
    near->Enabled = true;
    near->SceneObject().Layer = 5;
    _camera->CullingMask = ~(1u << 5);
    EXPECT_EQ(HitAt(0, 0), "far");
    _camera->CullingMask = ~0u;
    near->SceneObject().SetActive(false);
    EXPECT_EQ(HitAt(0, 0), "far");
}

TEST_F(Physics2DTest, MissesOutsideTheCameraAndBehindIt) {
    // The camera stands at z = -10 and looks towards larger z, so this box is behind it despite
    // its size.
    Box("behind", {0, 0, -20}, {100, 100});
    EXPECT_EQ(HitAt(0, 0), "");
    Box("big", {0, 0, 0}, {100, 100});
    // The camera now draws only to the left half, pixels 0 to 500 across. The box would cover both
    // test points, so the viewport alone decides.
    _camera->Viewport = {0, 0, 0.5f, 1};
    EXPECT_EQ(Physics2D::Raycast(*_camera, {750, 500}), nullptr);  // right half: not this camera's
    EXPECT_NE(Physics2D::Raycast(*_camera, {250, 500}), nullptr);
}

// Logs events in the order they arrive. Only down and drag store a delta, so deltas[0] belongs to
// the press and the drags start at index 1.
struct Recorder : Behaviour, IPointerHandler {
    std::vector<std::string> events;
    std::vector<Vector2> deltas;
    void OnPointerDown(const PointerEventData& e) override {
        events.push_back("down");
        deltas.push_back(e.Delta);
    }
    void OnPointerDrag(const PointerEventData& e) override {
        events.push_back("drag");
        deltas.push_back(e.Delta);
    }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
};

TEST_F(Physics2DTest, PressDragAndReleaseGoToThePressedObject) {
    BoxCollider2D* menu = Box("menu", {0, 0, 0}, {2, 2});
    auto* recorder = menu->SceneObject().AddComponent<Recorder>();
    auto* bystander = Box("other", {5, 0, 0}, {2, 2})->SceneObject().AddComponent<Recorder>();

    // Plays one frame in the order the dispatcher relies on: new input frame, move, button, then
    // Step. A button of 1 presses, 0 releases and -1 leaves it as it was.
    auto frame = [](Vector2 screen, int button = -1) {
        Input::BeginFrame();
        Input::InjectMouseMove(screen);
        if (button >= 0) Input::InjectMouseButton(0, button == 1);
        PointerEventDispatcher::Step();
    };
    frame(ScreenOf(4, 4), 1);  // press on nothing
    // The press began on empty space, so releasing over the menu must not send it an "up".
    frame(ScreenOf(0, 0), 0);
    EXPECT_TRUE(recorder->events.empty());

    frame(ScreenOf(0, 0), 1);
    frame(ScreenOf(0.5f, 0));
    // Pixel (1100, 500) is off the screen and at the edge of the other box, yet the drag still
    // goes to the menu, 550 pixels on from (550, 500).
    frame(ScreenOf(6, 0));  // drags follow the pointer off the collider
    frame(ScreenOf(6, 0), 0);
    frame(ScreenOf(6, 0));
    // Two drags only: neither the release nor the frame after it, both without movement, adds
    // another.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    EXPECT_EQ(recorder->deltas[1], Vector2(50, 0));
    EXPECT_EQ(recorder->deltas[2], Vector2(550, 0));
    EXPECT_TRUE(bystander->events.empty());

    // A press whose object goes away ends without events and without dangling.
    frame(ScreenOf(0, 0), 1);
    // The recorder goes away with its object, so from here on the test looks only at the
    // dispatcher.
    SceneObject::Destroy(&menu->SceneObject());
    SceneManager::EndFrame();
    frame(ScreenOf(0, 0));
    frame(ScreenOf(0, 0), 0);
    EXPECT_EQ(PointerEventDispatcher::Pressed(), nullptr);
}

}  // namespace
}  // namespace engine
