#pragma once
// The path on the level map: a chain of cubic Bézier curves whose control points lie in its object's
// local space (3 per curve plus 1; neighbouring curves share their end point). It measures itself in
// straight steps, keeps a list of evenly spaced world points (where the map puts its buttons) and draws
// itself as a line. The editing operations keep the joints' tangents in their mode while the path is
// shaped. A component on a scene object inside the map; the object owns it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class LineRenderer;
}

enum class BezierControlPointMode { Free = 0, Aligned = 1, Mirrored = 2 };

class BezierSpline : public engine::Component {
public:
    static constexpr float LineWidth = 0.2f;

    BezierSpline();

    int Resolution() const { return _resolution; }
    void SetResolution(int resolution);
    int Items() const { return _items; }
    void SetItems(int items);
    const std::vector<engine::Vector3>& EquidistantPoints() const { return _equidistant; }
    // Zero when there are fewer than four control points: such a path has no curve to follow.
    int CurveCount() const { return (int(_points.size()) - 1) / 3; }
    int ControlPointCount() const { return int(_points.size()); }

    // World points; a path without a curve answers with its first point (or its object's position).
    engine::Vector3 GetPoint(float t) const;
    engine::Vector3 GetVelocity(float t) const;
    engine::Vector3 GetDirection(float t) const;
    // Resolution cumulative lengths; the last is the length of the whole path.
    std::vector<float> ApproximateLine() const;
    void ComputeEquidistantPoints();
    // Adds the line of the path to the object (once) and fills it; returns it.
    engine::LineRenderer* Draw();
    engine::LineRenderer* Line() const { return _line; }

    void Reset();
    engine::Vector3 GetControlPoint(int index) const;
    void SetControlPoint(int index, engine::Vector3 point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);
    void AddCurve();
    // The whole path at once (local points; one Free mode per joint), as the scene lays it.
    void SetPoints(std::vector<engine::Vector3> points);

private:
    void EnforceMode(int index);
    // The curve a parameter falls on: its first control point index and the parameter within it.
    bool Locate(float t, int& first, float& local) const;

    std::vector<engine::Vector3> _points;
    std::vector<BezierControlPointMode> _modes;
    int _resolution = 100;
    int _items = 10;
    std::vector<engine::Vector3> _equidistant;
    engine::LineRenderer* _line = nullptr;
};
