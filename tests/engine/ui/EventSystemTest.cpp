/*
 * Feeds pointer presses and releases straight into the event system and checks which button or
 * input field reacts. The fixture builds one canvas on a 1000 by 800 screen, and its buttons
 * append their names to a shared click list when they fire. A click takes two calls, a press and
 * then a release, so the tests can change the scene or move the pointer in between. The input
 * field is clicked for focus and then given text directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class EventSystemTest : public ::testing::Test {
protected:
    // Shutdown drops what an earlier test left behind. The current event system is fetched after
    // the canvas is made, and a null one ends the test before a body can use it.
    void SetUp() override {
        SceneManager::Shutdown();
        SceneManager::CreateEmptyScene("Test");
        Screen::SetSizeWithoutApplication(1000, 800);
        canvas = MakeCanvas(0);
        events = EventSystem::Current();
        ASSERT_NE(events, nullptr);
    }
    SceneObject* MakeCanvas(int order) {
        SceneObject* o = SceneObject::Create("Canvas");
        o->AddComponent<Canvas>()->SortingOrder = order;
        o->AddComponent<CanvasScaler>();
        return o;
    }
    // A full-size container with a canvas group, as panels are made.
    CanvasGroup* Panel(SceneObject* parent) {
        SceneObject* o = SceneObject::Create("Panel", parent);
        auto* g = o->AddComponent<CanvasGroup>();
        auto* r = o->GetComponent<LayoutRect>();
        r->AnchorMin = {0, 0};
        r->AnchorMax = {1, 1};
        r->SizeDelta = {0, 0};
        return g;
    }
    // With anchors and pivot at the bottom left, position is the lower left corner measured from
    // that of the parent. A default box at (100, 100) therefore covers 100 to 300 on both axes,
    // which is how the click points below are chosen.
    Image* Box(SceneObject* parent, const std::string& name, Vector2 position, Vector2 size = {200, 200}) {
        SceneObject* o = SceneObject::Create(name, parent);
        auto* image = o->AddComponent<Image>();
        auto* r = image->LayoutRect();
        r->AnchorMin = r->AnchorMax = r->Pivot = {0, 0};
        r->AnchoredPosition = position;
        r->SizeDelta = size;
        return image;
    }
    Button* MakeButton(SceneObject* parent, const std::string& name, Vector2 position) {
        Button* b = Box(parent, name, position)->SceneObject().AddComponent<Button>();
        // The name is captured by value because the listener outlives this call.
        b->AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void Press(Vector2 p) { events->Process({p, true, true, false}); }
    void Release(Vector2 p) { events->Process({p, false, false, true}); }
    void Click(Vector2 p) {
        Press(p);
        Release(p);
    }
    // Clears earlier clicks first, so the result belongs to this click alone. An empty string
    // means that no button fired.
    std::string Clicked(Vector2 p) {
        clicks.clear();
        Click(p);
        return clicks.empty() ? "" : clicks.back();
    }

    SceneObject* canvas = nullptr;
    EventSystem* events = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, TheTopmostTargetUnderThePointerGetsTheClick) {
    MakeButton(canvas, "A", {100, 100});
    MakeButton(canvas, "B", {200, 200});  // later in the tree: drawn over A
    Box(canvas, "Glass", {100, 100})->RaycastTarget = false;
    struct Case {
        Vector2 point;
        const char* expected;
    };
    // A covers 100 to 300 and B 200 to 400. At 250 they overlap and the later B wins, at 150 there
    // is just A, at 350 just B, and at 50 nothing. Glass lies over A and comes later in the tree,
    // yet A still gets its click because Glass is no ray cast target.
    for (Case c : {Case{{250, 250}, "B"}, Case{{150, 150}, "A"}, Case{{350, 350}, "B"}, Case{{50, 50}, ""}})
        EXPECT_EQ(Clicked(c.point), c.expected) << c.point.X << "," << c.point.Y;
}

TEST_F(EventSystemTest, CanvasGroupsDecideWhatCatchesThePointer) {
    MakeButton(canvas, "A", {100, 100});
    CanvasGroup* group = Panel(canvas);
    // The panel fills the canvas, so B keeps canvas coordinates and the point (250, 250) lies in
    // both A and B.
    Button* b = MakeButton(&group->SceneObject(), "B", {200, 200});

    group->BlocksRaycasts = false;
    EXPECT_EQ(Clicked({250, 250}), "A") << "a group that lets ray casts through hides B";

    group->BlocksRaycasts = true;
    group->Interactable = false;
    EXPECT_EQ(Clicked({250, 250}), "") << "B still covers A but does not react";
    EXPECT_TRUE(events->IsPointerOverUI({250, 250}));
    EXPECT_FALSE(b->IsInteractable());

    group->Interactable = true;
    // Both flags are on again here, so the click reaches A because the panel is inactive, not
    // because of a flag.
    group->SceneObject().SetActive(false);
    EXPECT_EQ(Clicked({250, 250}), "A");
}

TEST_F(EventSystemTest, HigherSortOrderCanvasIsOnTop) {
    SceneObject* top = MakeCanvas(5);
    MakeButton(top, "Top", {100, 100});
    MakeButton(canvas, "Below", {100, 100});  // made later, but on the lower canvas
    EXPECT_EQ(Clicked({150, 150}), "Top");
}

TEST_F(EventSystemTest, AClickIsAReleaseOverThePressedButton) {
    Button* a = MakeButton(canvas, "A", {100, 100});
    MakeButton(canvas, "B", {400, 100});
    // The press lands on A and the release inside B, which covers x 400 to 600. Neither fires, and
    // A must also give up its pressed tint although the pointer let go elsewhere.
    Press({150, 150});
    EXPECT_TRUE(a->IsPressed());
    EXPECT_EQ(a->TargetGraphic->Tint(), a->PressedColor);
    Release({450, 150});
    EXPECT_TRUE(clicks.empty()) << "released over another button";
    EXPECT_EQ(a->TargetGraphic->Tint(), a->NormalColor);

    a->Interactable = false;
    EXPECT_EQ(Clicked({150, 150}), "");
    // No frame loop runs in this test, so Update is called by hand before the disabled tint is
    // read.
    a->Update();
    EXPECT_EQ(a->TargetGraphic->Tint(), a->DisabledColor);
}

TEST_F(EventSystemTest, ListenersAreAddedAndRemovedById) {
    Button* a = MakeButton(canvas, "A", {100, 100});
    int second = 0;
    int id = a->AddListener([&] { ++second; });
    Click({150, 150});
    a->RemoveListener(id);
    Click({150, 150});
    EXPECT_EQ(second, 1);
    EXPECT_EQ(clicks.size(), 2u);
    a->RemoveAllListeners();
    // Calls the button directly, without the pointer, to show that the listener from MakeButton is
    // gone too.
    a->Click();
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventSystemTest, AButtonDestroyedWhilePressedIsForgotten) {
    Button* a = MakeButton(canvas, "A", {100, 100});
    Press({150, 150});
    SceneObject::Destroy(&a->SceneObject());
    // Ends the frame after Destroy, as a running game would, before the pressed control is looked
    // at. The later release must not reach the destroyed button.
    SceneManager::EndFrame();
    EXPECT_EQ(events->PressedControl(), nullptr);
    Release({150, 150});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, InputFieldTakesTypingUntilEnterOrFocusLoss) {
    Image* box = Box(canvas, "Field", {100, 100}, {400, 80});
    auto* field = box->SceneObject().AddComponent<InputField>();
    SceneObject* label = SceneObject::Create("Text", &box->SceneObject());
    field->TextComponent = label->AddComponent<Text>();
    // The limit counts characters, not bytes: "Ahoj č" is six characters in seven bytes and still
    // fits.
    field->CharacterLimit = 6;
    std::vector<std::string> ended;
    field->OnEndEdit = [&](const std::string& t) { ended.push_back(t); };

    Click({150, 150});
    ASSERT_TRUE(field->IsFocused());
    field->OnTextInput("Ahoj č");
    field->OnTextInput("ř");  // over the limit of six characters
    EXPECT_EQ(field->Content, "Ahoj č");
    field->OnBackspace();
    EXPECT_EQ(field->Content, "Ahoj ") << "Backspace removes the whole two-byte letter";
    // A lone 0xFF byte is not valid UTF-8. It becomes the replacement character U+FFFD, three
    // bytes long, which takes the sixth and last free place.
    field->OnTextInput("\xff");
    EXPECT_EQ(field->Content, "Ahoj \xEF\xBF\xBD") << "a broken byte is replaced, not stored";
    field->OnSubmit();
    EXPECT_FALSE(field->IsFocused());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], field->Content);
    EXPECT_EQ(field->TextComponent->Content, field->Content);

    field->ActivateInputField();
    EXPECT_TRUE(field->IsFocused());
    // The point is outside the field, which covers (100, 100) to (500, 180). Losing focus this way
    // ends the edit just as Enter does, so the callback runs a second time.
    Click({800, 700});  // elsewhere
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.size(), 2u);
    field->OnTextInput("x");
    EXPECT_EQ(field->Content, "Ahoj \xEF\xBF\xBD") << "no typing without focus";
}

}  // namespace
