/*
 * Evaluates a chain of cubic curves by mapping one parameter over the whole path to a curve and a
 * parameter within it. Control points are local, while the points it answers with are in world
 * space. The evenly spaced points are a cache: SetPoints, SetControlPoint and others refill it,
 * but moving the object does not, so ComputeEquidistantPoints must be called after a move. The
 * drawn line is likewise refreshed only by Draw.
 */
#include "ui/menu/BezierSpline.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "services/Config.h"
#include "ui/menu/Bezier.h"

using engine::Vector3;

// The object is not known yet here: the evenly spaced points are computed at the first change.
BezierSpline::BezierSpline()
    : _points{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}},
      _modes{BezierControlPointMode::Free, BezierControlPointMode::Free} {}

void BezierSpline::SetResolution(int resolution) {
    // At least one sample keeps the length list non-empty, which ComputeEquidistantPoints relies
    // on when it reads the last entry.
    _resolution = std::max(1, resolution);
    ComputeEquidistantPoints();
}

void BezierSpline::SetItems(int items) {
    // Three is the least that gives both ends and a point between them; it also keeps the division
    // by items - 1 away from zero.
    _items = std::max(3, items);
    ComputeEquidistantPoints();
}

// With 7 points there are 2 curves: t = 0.75 scales to 1.5, so the second curve is chosen, first
// is 3 and local is 0.5. Returns false, leaving the outputs alone, when there is no curve.
bool BezierSpline::Locate(float t, int& first, float& local) const {
    if (CurveCount() < 1) return false;
    // The end belongs to the last curve at local 1; scaling t = 1 would name a curve past the last
    // one.
    if (t >= 1) {
        first = int(_points.size()) - 4;
        local = 1;
        return true;
    }
    t = std::clamp(t, 0.0f, 1.0f) * float(CurveCount());
    // A t just below 1 can round up to the curve count when scaled; the limit then keeps it on the
    // last curve.
    int i = std::min(int(t), CurveCount() - 1);
    local = t - float(i);
    first = i * 3;
    return true;
}

Vector3 BezierSpline::GetPoint(float t) const {
    int i = 0;
    float local = 0;
    if (!Locate(t, i, local))
        return _points.empty() ? Transform().Position() : Transform().TransformPoint(_points[0]);
    return Transform().TransformPoint(Bezier::GetPoint(
        _points[size_t(i)], _points[size_t(i) + 1], _points[size_t(i) + 2], _points[size_t(i) + 3], local));
}

Vector3 BezierSpline::GetVelocity(float t) const {
    int i = 0;
    float local = 0;
    if (!Locate(t, i, local)) return {};
    Vector3 d = Bezier::GetFirstDerivative(_points[size_t(i)], _points[size_t(i) + 1], _points[size_t(i) + 2],
                                           _points[size_t(i) + 3], local);
    // The derivative is a direction, not a place: subtracting the object's position removes the
    // translation and leaves rotation and scale. It is taken by the curve's own parameter, not by
    // t over the whole path.
    return Transform().TransformPoint(d) - Transform().Position();
}

Vector3 BezierSpline::GetDirection(float t) const {
    Vector3 v = GetVelocity(t);
    float length = v.Length();
    // A zero velocity is returned as it is, since it has no direction and would divide by zero.
    return length > 0 ? v / length : v;
}

std::vector<float> BezierSpline::ApproximateLine() const {
    std::vector<float> lengths;
    lengths.reserve(size_t(_resolution));
    Vector3 prev = GetPoint(0);
    float sum = 0;
    for (int i = 1; i <= _resolution; ++i) {
        Vector3 p = GetPoint(float(i) / float(_resolution));
        sum += Vector3::Distance(prev, p);
        lengths.push_back(sum);
        prev = p;
    }
    return lengths;
}

// Walks the cumulative lengths and takes a sample each time the next multiple of step is reached.
// A path of length 18 with 10 items has step 2: the loop looks for 2, 4 and so on to 16, and the
// two ends are added separately. One sample yields at most one point, so a resolution too low for
// the item count gives a shorter list.
void BezierSpline::ComputeEquidistantPoints() {
    std::vector<float> lengths = ApproximateLine();
    _equidistant.clear();
    _equidistant.push_back(GetPoint(0));
    float step = lengths.back() / float(_items - 1);
    int k = 1;
    for (size_t i = 0; i < lengths.size() && k < _items - 1; ++i) {
        if (lengths[i] >= step * float(k)) {
            _equidistant.push_back(GetPoint(float(i) / float(lengths.size())));
            ++k;
        }
    }
    _equidistant.push_back(GetPoint(1));
}

engine::LineRenderer* BezierSpline::Draw() {
    if (!_line) _line = SceneObject().AddComponent<engine::LineRenderer>();
    _line->StartWidth = _line->EndWidth = LineWidth;
    _line->StartColor = _line->EndColor = Config::MenuLineColor;
    _line->UseWorldSpace = false;
    _line->SortingLayerName = Config::BackgroundSortingLayerName;
    _line->SortingOrder = 1;
    int n = int(ApproximateLine().size());
    _line->Positions.resize(size_t(n));
    // The line is in local space, so the world points are converted back; it then follows the
    // object when that moves.
    for (int i = 0; i < n; ++i)
        _line->Positions[size_t(i)] = Transform().InverseTransformPoint(GetPoint(float(i) / float(n)));
    return _line;
}

void BezierSpline::Reset() {
    _points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    _modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
    ComputeEquidistantPoints();
}

void BezierSpline::SetPoints(std::vector<Vector3> points) {
    _points = std::move(points);
    // One mode per joint, the two ends included: 7 points make 2 curves and 3 modes. The points
    // must be stored first, because CurveCount reads them.
    _modes.assign(size_t(std::max(0, CurveCount()) + 1), BezierControlPointMode::Free);
    ComputeEquidistantPoints();
}

Vector3 BezierSpline::GetControlPoint(int index) const {
    return index >= 0 && index < ControlPointCount() ? _points[size_t(index)] : Vector3{};
}

void BezierSpline::SetControlPoint(int index, Vector3 point) {
    if (index < 0 || index >= ControlPointCount()) return;
    // Every third point is a joint. Its handles move by the same amount, so the tangents keep
    // their shape: shifting point 3 also shifts points 2 and 4. The delta has to be taken before
    // the joint is overwritten.
    if (index % 3 == 0) {
        Vector3 delta = point - _points[size_t(index)];
        if (index > 0) _points[size_t(index) - 1] += delta;
        if (index + 1 < ControlPointCount()) _points[size_t(index) + 1] += delta;
    }
    _points[size_t(index)] = point;
    EnforceMode(index);
    ComputeEquidistantPoints();
}

BezierControlPointMode BezierSpline::GetControlPointMode(int index) const {
    // A joint shares its mode with the handles on both sides: points 2, 3 and 4 all map to mode 1,
    // points 0 and 1 to mode 0.
    size_t m = size_t((index + 1) / 3);
    return m < _modes.size() ? _modes[m] : BezierControlPointMode::Free;
}

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
    size_t m = size_t((index + 1) / 3);
    if (index < 0 || m >= _modes.size()) return;
    _modes[m] = mode;
    EnforceMode(index);
}

// Extends the path by three points, each one unit further along X, and gives the new end the mode
// of the old one. The path must already have a point and a mode.
void BezierSpline::AddCurve() {
    Vector3 point = _points.back();
    for (int i = 0; i < 3; ++i) {
        point.X += 1;
        _points.push_back(point);
    }
    _modes.push_back(_modes.back());
    // The former end has just become an inner joint, so its mode applies from now on: growing from
    // 4 to 7 points, this is index 3.
    EnforceMode(ControlPointCount() - 4);
    ComputeEquidistantPoints();
}

// Keeps the handle on the side of index and repositions the opposite one. For index 2 or 3 point 4
// is moved, for index 4 point 2. The first and last joints have a single handle, so nothing is
// enforced there.
void BezierSpline::EnforceMode(int index) {
    int m = (index + 1) / 3;
    if (m < 0 || size_t(m) >= _modes.size()) return;
    BezierControlPointMode mode = _modes[size_t(m)];
    if (mode == BezierControlPointMode::Free || m == 0 || m == int(_modes.size()) - 1) return;
    int middle = m * 3;
    int fixed = index <= middle ? middle - 1 : middle + 1;
    int enforced = index <= middle ? middle + 1 : middle - 1;
    Vector3 tangent = _points[size_t(middle)] - _points[size_t(fixed)];
    // Mirrored copies the tangent whole, while Aligned takes only its direction and keeps the
    // other handle's distance: a tangent of length 2 and a distance of 6 scale it by 3.
    if (mode == BezierControlPointMode::Aligned) {
        float length = tangent.Length();
        float wanted = Vector3::Distance(_points[size_t(middle)], _points[size_t(enforced)]);
        tangent = length > 0 ? tangent * (wanted / length) : tangent;
    }
    _points[size_t(enforced)] = _points[size_t(middle)] + tangent;
}
