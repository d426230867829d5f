// The map's path: points and velocity of its curves, the evenly spaced points the buttons stand on, the
// clamps of its settings and the joints' tangent modes while it is shaped.
#include "ui/menu/BezierSpline.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "ui/menu/Bezier.h"

using engine::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.X, b.X, tolerance);
    EXPECT_NEAR(a.Y, b.Y, tolerance);
    EXPECT_NEAR(a.Z, b.Z, tolerance);
}

class BezierSplineTest : public testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::CreateEmptyScene("Spline");
        object = engine::SceneObject::Create("Path");
        object->Transform().LocalPosition = {10, 20, 0};
        spline = object->AddComponent<BezierSpline>();
    }
    void TearDown() override { engine::SceneManager::CreateEmptyScene("Empty"); }

    engine::SceneObject* object = nullptr;
    BezierSpline* spline = nullptr;
};

TEST(BezierTest, PointsAndDerivativesOfOneCurveClampTheirParameter) {
    Vector3 p0{0, 0}, p1{0, 3}, p2{3, 3}, p3{3, 0};
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, 0.5f), {1.5f, 2.25f});
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, -1), p0);
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, 2), p3);
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 0), {0, 9});
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 0.5f), {4.5f, 0});
}

// Two curves: t = 0.5 is the shared joint, t = 0.75 the middle of the second; points are world points,
// the velocity is a world direction (the object's position does not enter it).
TEST_F(BezierSplineTest, PointsAndVelocityFollowTheCurveOfTheParameter) {
    spline->SetPoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}});
    EXPECT_EQ(spline->CurveCount(), 2);
    ExpectNear(spline->GetPoint(0), {10, 20});
    ExpectNear(spline->GetPoint(0.5f), {13, 20});
    ExpectNear(spline->GetPoint(0.75f), {13, 21.5f});
    ExpectNear(spline->GetPoint(1), {13, 23});
    ExpectNear(spline->GetPoint(7), {13, 23});
    ExpectNear(spline->GetPoint(-3), {10, 20});
    ExpectNear(spline->GetVelocity(0.25f), {3, 0});
    ExpectNear(spline->GetDirection(0.75f), {0, 1});
}

TEST_F(BezierSplineTest, EquidistantPointsSpreadTheItemsEvenlyFromEndToEnd) {
    spline->SetPoints({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 10}, {30, 20}, {30, 30}});
    spline->SetResolution(600);
    spline->SetItems(7);
    const auto& points = spline->EquidistantPoints();
    ASSERT_EQ(points.size(), 7u);
    ExpectNear(points.front(), {10, 20});
    ExpectNear(points.back(), {40, 50});
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR(Vector3::Distance(points[i - 1], points[i]), 10, 0.3f) << i;
    // Forty levels and the two donation buttons.
    spline->SetItems(42);
    EXPECT_EQ(spline->EquidistantPoints().size(), 42u);
    EXPECT_NEAR(spline->ApproximateLine().back(), 60, 0.01f);
    EXPECT_EQ(spline->ApproximateLine().size(), 600u);
}

TEST_F(BezierSplineTest, SettingsAreClamped) {
    spline->SetItems(1);
    EXPECT_EQ(spline->Items(), 3);
    spline->SetResolution(0);
    EXPECT_EQ(spline->Resolution(), 1);
    EXPECT_EQ(spline->EquidistantPoints().size(), 3u);
}

// A path of fewer than four points has no curve: it answers with its first point and never reads past
// its points.
TEST_F(BezierSplineTest, APathWithoutACurveStaysOnItsFirstPoint) {
    spline->SetPoints({{5, 5}, {6, 6}});
    EXPECT_EQ(spline->CurveCount(), 0);
    ExpectNear(spline->GetPoint(0.5f), {15, 25});
    ExpectNear(spline->GetVelocity(0.5f), {});
    spline->SetItems(5);
    for (const Vector3& p : spline->EquidistantPoints()) ExpectNear(p, {15, 25});
    spline->SetPoints({});
    ExpectNear(spline->GetPoint(1), {10, 20});
}

TEST_F(BezierSplineTest, EditingKeepsTheJointsInTheirMode) {
    spline->Reset();
    spline->AddCurve();
    ASSERT_EQ(spline->ControlPointCount(), 7);
    ExpectNear(spline->GetControlPoint(6), {7, 0});
    // Moving a joint carries its two neighbours along.
    spline->SetControlPoint(3, {4, 1});
    ExpectNear(spline->GetControlPoint(2), {3, 1});
    ExpectNear(spline->GetControlPoint(4), {5, 1});

    spline->SetControlPoint(4, {6, 1});
    spline->SetControlPointMode(3, BezierControlPointMode::Mirrored);
    EXPECT_EQ(spline->GetControlPointMode(2), BezierControlPointMode::Mirrored);
    // The point on the other side of the joint mirrors the one last moved.
    spline->SetControlPoint(2, {2, 3});
    ExpectNear(spline->GetControlPoint(4), {6, -1});

    spline->SetControlPointMode(3, BezierControlPointMode::Aligned);
    spline->SetControlPoint(4, {4, 3});
    // Aligned keeps the other side's length (2.828...) and turns it opposite.
    Vector3 other = spline->GetControlPoint(2) - spline->GetControlPoint(3);
    EXPECT_NEAR(other.Length(), 2.8284f, 1e-3f);
    ExpectNear(other / other.Length(), {0, -1});

    // The first and last joints are never enforced.
    spline->SetControlPointMode(0, BezierControlPointMode::Mirrored);
    spline->SetControlPoint(1, {2, 5});
    ExpectNear(spline->GetControlPoint(1), {2, 5});
}

}  // namespace
