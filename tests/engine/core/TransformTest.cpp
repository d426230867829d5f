/*
 * Checks that positions, rotations and scales combine down a tree of scene objects, and what
 * reparenting does to them. Each test builds a small tree, sets local values and compares the
 * world values worked out from them with numbers found by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// Compares each axis within 1e-4, since the rotations go through trigonometry and rarely give
// exact values.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.X, expected.X, 1e-4f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4f);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-4f);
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
    parent->Transform().LocalPosition = {10, 5, 0};
    parent->Transform().LocalRotation = Quaternion::Euler(0, 0, 90);
    parent->Transform().LocalScale = {2, 2, 1};
    auto* child = SceneObject::Create("child", parent);
    child->Transform().LocalPosition = {1, 0, 0};
    auto* grandchild = SceneObject::Create("grandchild", child);
    grandchild->Transform().LocalPosition = {0, 1, 0};
    grandchild->Transform().LocalRotation = Quaternion::Euler(0, 0, 90);

    // (1, 0, 0) is doubled to (2, 0, 0), turned to (0, 2, 0), then moved by (10, 5, 0).
    ExpectNear(child->Transform().Position(), {10, 7, 0});
    // (1, 1, 0) in the parent's space: doubled to (2, 2, 0), turned to (-2, 2, 0), then moved.
    ExpectNear(grandchild->Transform().Position(), {8, 7, 0});
    ExpectNear(grandchild->Transform().Rotation().EulerAngles(), {0, 0, 180});
    ExpectNear(child->Transform().InverseTransformPoint(grandchild->Transform().Position()), {0, 1, 0});

    // Setting a world position inside the turned parent keeps the point where it was asked for.
    grandchild->Transform().SetPosition({0, 0, 3});
    ExpectNear(grandchild->Transform().Position(), {0, 0, 3});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldRotationUnlessAskedNotTo) {
    auto* turned = SceneObject::Create("turned");
    turned->Transform().LocalRotation = Quaternion::Euler(0, 0, 30);
    auto* a = SceneObject::Create("a");
    a->Transform().LocalRotation = Quaternion::Euler(0, 0, 50);
    a->SetParent(turned, true);
    ExpectNear(a->Transform().Rotation().EulerAngles(), {0, 0, 50});
    // 50 degrees in the world less the parent's 30.
    ExpectNear(a->Transform().LocalEulerAngles(), {0, 0, 20});

    auto* b = SceneObject::Create("b");
    b->Transform().LocalPosition = {1, 0, 0};
    b->SetParent(turned, false);
    // Without keeping the world placement the local values stay as they are, so b now takes on the
    // parent's 30 degrees.
    ExpectNear(b->Transform().LocalPosition, {1, 0, 0});
    ExpectNear(b->Transform().Rotation().EulerAngles(), {0, 0, 30});
}

}  // namespace
