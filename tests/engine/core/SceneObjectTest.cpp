/*
 * Checks how scene objects live through frames: when behaviours wake, start, update and die, what
 * switching off, moving and destroying do to them, and how scene loads and timed routines fit in.
 * Behaviours append to one shared log, which the order tests compare whole, so a missing, extra or
 * misplaced call fails. The tests drive frames by hand: SceneManager::Update runs the behaviours,
 * and EndFrame then carries out pending destroys and scene loads. The fixture starts each test
 * with an empty scene and an empty log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

std::vector<std::string> gCalls;

struct Probe : Behaviour {
    explicit Probe(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    void Awake() override { gCalls.push_back(tag + ".Awake"); }
    void Start() override { gCalls.push_back(tag + ".Start"); }
    void Update() override { gCalls.push_back(tag + ".Update"); }
    void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
};

// Runs an action in its Update, once per frame, before the behaviours added after it.
struct Hook : Behaviour {
    // Must be set before the first SceneManager::Update, since calling an empty std::function
    // throws.
    std::function<void(int frame)> Action;
    int Frame = 0;
    void Update() override { Action(Frame++); }
};

// Only starts: it has nothing to do per frame.
struct Starter : Behaviour {
    void Start() override { gCalls.push_back("starter.Start"); }
};

class SceneObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Shutdown();
        SceneManager::CreateEmptyScene("Test");
        // Cleared after Shutdown, because objects destroyed there may still log their OnDestroy.
        gCalls.clear();
    }
    void TearDown() override { SceneManager::Shutdown(); }
};

TEST_F(SceneObjectTest, LifecycleRunsInCreationOrderAndDestroyIsDeferred) {
    auto* a = SceneObject::Create("a");
    a->AddComponent<Probe>("a");
    auto* b = SceneObject::Create("b", a);
    b->AddComponent<Probe>("b");
    SceneManager::Update();
    SceneObject::Destroy(a);
    EXPECT_EQ(a->Name, "a");  // still valid until the frame ends
    // Adds nothing to the log: a is marked for destruction and b goes with it as its child.
    // OnDestroy waits for EndFrame, parent first.
    SceneManager::Update();
    SceneManager::EndFrame();
    EXPECT_EQ(SceneObject::FindGlobal("a"), nullptr);
    // Once a destroy is pending the object and its children no longer update.
    std::vector<std::string> expected = {"a.Awake", "b.Awake",  "a.Start",     "a.Update",
                                         "b.Start", "b.Update", "a.OnDestroy", "b.OnDestroy"};
    EXPECT_EQ(gCalls, expected);
}

TEST_F(SceneObjectTest, InactiveParentStopsUpdates) {
    auto* a = SceneObject::Create("a");
    auto* b = SceneObject::Create("b", a);
    b->AddComponent<Probe>("b");
    a->SetActive(false);
    SceneManager::Update();
    EXPECT_FALSE(b->ActiveInHierarchy());
    // Awake ran inside AddComponent, while a was still active. Start never came, because b counts
    // as inactive through its parent although its own switch was not touched.
    EXPECT_EQ(gCalls, std::vector<std::string>{"b.Awake"});
}

TEST_F(SceneObjectTest, SwitchingMovingAndDestroyingKeepTheUpdateOrder) {
    auto* hook = SceneObject::Create("hook")->AddComponent<Hook>();
    auto* shelf = SceneObject::Create("shelf");
    shelf->SetActive(false);
    // b wakes as soon as it gets its probe, even under a switched-off parent, so "b.Awake" comes
    // before "frame 0"; only Start and Update wait for the shelf.
    auto* b = SceneObject::Create("b", shelf);
    b->AddComponent<Probe>("b");
    auto* bChild = SceneObject::Create("bChild", b);
    auto* c = SceneObject::Create("c");
    c->AddComponent<Probe>("c");
    auto* starter = SceneObject::Create("starter");
    starter->AddComponent<Starter>();
    auto* late = SceneObject::Create("late");
    // The locals are captured by reference, so the frames have to run inside this test body. The
    // hook was created first, so its changes come before the turn of the other objects in the same
    // frame.
    hook->Action = [&](int frame) {
        gCalls.push_back("frame " + std::to_string(frame));
        switch (frame) {
            case 0:
                shelf->SetActive(true);  // b, after the hook, runs in this frame
                // Added in mid-frame, the probe wakes at once but starts only in frame 1.
                late->AddComponent<Probe>("late");
                break;
            case 1:
                // Takes effect at once: c has no update in frame 1.
                c->SetActive(false);
                starter->SetActive(false);
                break;
            case 2:
                c->SetActive(true);
                // Start is not repeated on switching back on; "starter.Start" stands in the log
                // once.
                starter->SetActive(true);
                // c's parent has to be read before c moves, or b would be put back under the
                // shelf. b keeps its place ahead of late in the update order after the move.
                b->SetParent(c->Parent());
                c->SetParent(shelf);
                shelf->SetActive(false);
                break;
            case 3:
                c->SetParent(nullptr);
                // c itself is active again once out of the shelf, so only this switch on the
                // component keeps it from updating.
                c->GetComponent<Probe>()->Enabled = false;
                SceneObject::Destroy(b);
                SceneObject::Create("bLate", b)->AddComponent<Probe>("bLate");
                break;
        }
    };
    EXPECT_FALSE(bChild->ActiveInHierarchy());
    for (int i = 0; i < 5; ++i) {
        SceneManager::Update();
        if (i == 2) {
            EXPECT_TRUE(bChild->ActiveInHierarchy());
            EXPECT_FALSE(c->ActiveInHierarchy());
        }
        // Looked at before EndFrame, which destroys b and its children and leaves their pointers
        // dangling.
        if (i == 3) {
            EXPECT_TRUE(bChild->DestroyedInHierarchy());
            EXPECT_FALSE(c->DestroyedInHierarchy());
        }
        SceneManager::EndFrame();
    }
    const std::vector<std::string> expected = {
        "b.Awake", "c.Awake", "frame 0", "late.Awake", "b.Start", "b.Update", "c.Start", "c.Update",
        "starter.Start", "frame 1", "b.Update", "late.Start", "late.Update",
        // c goes under the switched-off shelf, b out of it
        "frame 2", "b.Update", "late.Update",
        // c is back but disabled; a child made under a pending destroy never updates
        "frame 3", "bLate.Awake", "late.Update", "b.OnDestroy", "bLate.OnDestroy", "frame 4", "late.Update"};
    EXPECT_EQ(gCalls, expected);
}

TEST_F(SceneObjectTest, ReparentKeepsWorldPosition) {
    auto* p = SceneObject::Create("p");
    p->Transform().LocalPosition = {10, 5, 0};
    p->Transform().LocalScale = {2, 2, 1};
    p->Transform().LocalRotation = Quaternion::Euler(0, 0, 90);
    auto* c = SceneObject::Create("c");
    c->Transform().LocalPosition = {3, 4, 1};
    c->SetParent(p, true);
    // The offset from p is (-7, -1, 1); turned back a quarter and halved in x and y, it gives c
    // the local position (-0.5, 3.5, 1), which p's transform maps to (3, 4, 1) again.
    Vector3 w = c->Transform().Position();
    EXPECT_NEAR(w.X, 3, 1e-4);
    EXPECT_NEAR(w.Y, 4, 1e-4);
    EXPECT_NEAR(w.Z, 1, 1e-4);
    // c's local scale has to shrink to 0.5 to make up for the doubled parent.
    EXPECT_NEAR(c->Transform().LossyScale().X, 1, 1e-5);
    EXPECT_EQ(p->Find("c"), c);
}

TEST_F(SceneObjectTest, PersistentObjectsSurviveSceneLoads) {
    SceneManager::Register("Next", [] { SceneObject::Create("fresh"); });
    auto* keep = SceneObject::Create("keep");
    SceneObject::DontDestroyOnLoad(keep);
    SceneObject::Create("gone")->AddComponent<Probe>("gone");
    EXPECT_TRUE(SceneManager::LoadScene("Next"));
    // LoadScene only queues the load: the old scene stays active until EndFrame swaps it and runs
    // the registered builder.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Test");
    SceneManager::EndFrame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
    EXPECT_EQ(SceneObject::FindGlobal("keep"), keep);
    EXPECT_EQ(SceneObject::FindGlobal("gone"), nullptr);
    EXPECT_NE(SceneObject::FindGlobal("fresh"), nullptr);
    EXPECT_EQ(gCalls.back(), "gone.OnDestroy");
}

TEST_F(SceneObjectTest, RoutinesWaitOnScaledTime) {
    // Time is static and shared by the tests in this process, so it is reset to keep earlier ones
    // from shifting the waits.
    Time::Reset();
    int done = 0;
    SceneManager::StartRoutine().WaitSeconds(0.5f).Do([&] { ++done; }).WaitFrame().Do([&] { ++done; });
    auto frame = [] {
        // Time moves before the routines run, so a frame's Update already sees that frame's 0.1 s.
        Time::Advance(0.1f);
        SceneManager::Update();
    };
    // Four frames make 0.4 s, just short of the wait.
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(done, 0);
    frame();
    EXPECT_EQ(done, 1);  // 0.5 s have passed, then the routine waits one frame
    frame();
    EXPECT_EQ(done, 2);
    Time::SetTimeScale(0);
    int paused = 0;
    SceneManager::StartRoutine().WaitSeconds(0.05f).Do([&] { ++paused; });
    // Ten frames pass 1 s of real time but no scaled time. The wait of 0.05 s is shorter than one
    // frame, so a routine on unscaled time would have fired in the first.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(paused, 0);
    Time::SetTimeScale(1);
}

}  // namespace
