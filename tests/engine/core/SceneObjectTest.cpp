#include <gtest/gtest.h>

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

class SceneObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Shutdown();
        SceneManager::CreateEmptyScene("Test");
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
    EXPECT_EQ(gCalls, std::vector<std::string>{"b.Awake"});
}

TEST_F(SceneObjectTest, ReparentKeepsWorldPosition) {
    auto* p = SceneObject::Create("p");
    p->Transform().LocalPosition = {10, 5, 0};
    p->Transform().LocalScale = {2, 2, 1};
    p->Transform().LocalRotation = Quaternion::Euler(0, 0, 90);
    auto* c = SceneObject::Create("c");
    c->Transform().LocalPosition = {3, 4, 1};
    c->SetParent(p, true);
    Vector3 w = c->Transform().Position();
    EXPECT_NEAR(w.X, 3, 1e-4);
    EXPECT_NEAR(w.Y, 4, 1e-4);
    EXPECT_NEAR(w.Z, 1, 1e-4);
    EXPECT_NEAR(c->Transform().LossyScale().X, 1, 1e-5);
    EXPECT_EQ(p->Find("c"), c);
}

TEST_F(SceneObjectTest, PersistentObjectsSurviveSceneLoads) {
    SceneManager::Register("Next", [] { SceneObject::Create("fresh"); });
    auto* keep = SceneObject::Create("keep");
    SceneObject::DontDestroyOnLoad(keep);
    SceneObject::Create("gone")->AddComponent<Probe>("gone");
    EXPECT_TRUE(SceneManager::LoadScene("Next"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Test");
    SceneManager::EndFrame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
    EXPECT_EQ(SceneObject::FindGlobal("keep"), keep);
    EXPECT_EQ(SceneObject::FindGlobal("gone"), nullptr);
    EXPECT_NE(SceneObject::FindGlobal("fresh"), nullptr);
    EXPECT_EQ(gCalls.back(), "gone.OnDestroy");
}

TEST_F(SceneObjectTest, RoutinesWaitOnScaledTime) {
    Time::Reset();
    int done = 0;
    SceneManager::StartRoutine().WaitSeconds(0.5f).Do([&] { ++done; }).WaitFrame().Do([&] { ++done; });
    auto frame = [] {
        Time::Advance(0.1f);
        SceneManager::Update();
    };
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(done, 0);
    frame();
    EXPECT_EQ(done, 1);  // 0.5 s have passed, then the routine waits one frame
    frame();
    EXPECT_EQ(done, 2);
    Time::SetTimeScale(0);
    int paused = 0;
    SceneManager::StartRoutine().WaitSeconds(0.05f).Do([&] { ++paused; });
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(paused, 0);
    Time::SetTimeScale(1);
}

}  // namespace
