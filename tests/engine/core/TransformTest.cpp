#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Shutdown();
        SceneManager::CreateEmptyScene("Test");
    }
    void TearDown() override { SceneManager::Shutdown(); }
};

// A parent moved, turned a quarter about z and doubled: its child's local point lands where the
// composed world matrix says, and the inverse brings it back.
TEST_F(TransformTest, WorldPointsComposeTranslationRotationAndScaleDownTheTree) {
    auto* parent = SceneObject::Create("parent");
    parent->transform().localPosition = {10, 5, 0};
    parent->transform().localRotation = Quaternion::Euler(0, 0, 90);
    parent->transform().localScale = {2, 2, 1};
    auto* child = SceneObject::Create("child", parent);
    child->transform().localPosition = {1, 0, 0};
    auto* grandchild = SceneObject::Create("grandchild", child);
    grandchild->transform().localPosition = {0, 1, 0};
    grandchild->transform().localRotation = Quaternion::Euler(0, 0, 90);

    ExpectNear(child->transform().position(), {10, 7, 0});
    ExpectNear(grandchild->transform().position(), {8, 7, 0});
    ExpectNear(grandchild->transform().rotation().EulerAngles(), {0, 0, 180});
    ExpectNear(child->transform().InverseTransformPoint(grandchild->transform().position()), {0, 1, 0});

    // Setting a world position inside the turned parent keeps the point where it was asked for.
    grandchild->transform().SetPosition({0, 0, 3});
    ExpectNear(grandchild->transform().position(), {0, 0, 3});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldRotationUnlessAskedNotTo) {
    auto* turned = SceneObject::Create("turned");
    turned->transform().localRotation = Quaternion::Euler(0, 0, 30);
    auto* a = SceneObject::Create("a");
    a->transform().localRotation = Quaternion::Euler(0, 0, 50);
    a->SetParent(turned, true);
    ExpectNear(a->transform().rotation().EulerAngles(), {0, 0, 50});
    ExpectNear(a->transform().localEulerAngles(), {0, 0, 20});

    auto* b = SceneObject::Create("b");
    b->transform().localPosition = {1, 0, 0};
    b->SetParent(turned, false);
    ExpectNear(b->transform().localPosition, {1, 0, 0});
    ExpectNear(b->transform().rotation().EulerAngles(), {0, 0, 30});
}

}  // namespace
