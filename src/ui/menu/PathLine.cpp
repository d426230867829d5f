/*
 * Turns the points of a line renderer into canvas quads, one for each segment that has length in
 * the plane. Width and colour run from the line's start values to its end values by the distance
 * walked. Rebuild records the colours and point count it drew, and NeedsRebuild compares them with
 * the line's present ones, so a fade of the line's colours redraws the quads.
 */
#include "ui/menu/PathLine.h"

#include "engine/render/LineRenderer.h"

using namespace engine;

bool PathLine::NeedsRebuild() {
    return _dirty || !_line || !(_builtStart == _line->StartColor) || !(_builtEnd == _line->EndColor) ||
           _builtCount != _line->Positions.size();
}

void PathLine::Rebuild() {
    _vertices.clear();
    if (!_line) return;
    _builtStart = _line->StartColor;
    _builtEnd = _line->EndColor;
    _builtCount = _line->Positions.size();
    const std::vector<Vector3>& p = _line->Positions;
    if (p.size() < 2) return;
    float total = 0;
    // The whole length is needed before any quad: flat pieces of 30 and 10 take the fractions 0 to
    // 0.75 and 0.75 to 1.
    for (size_t i = 1; i < p.size(); ++i) total += Vector3::Distance(p[i - 1], p[i]);
    float walked = 0;
    for (size_t i = 1; i < p.size(); ++i) {
        Vector2 a{p[i - 1].X, p[i - 1].Y}, b{p[i].X, p[i].Y};
        Vector2 d = b - a;
        float length = d.Length();
        // A repeated point gives no direction, and the divisions by length below would fail on it.
        if (length <= 1e-6f) continue;
        float t0 = total > 0 ? walked / total : 0;
        walked += length;
        float t1 = total > 0 ? walked / total : 1;
        Vector2 normal{-d.Y / length, d.X / length};
        float w0 = Mathf::LerpUnclamped(_line->StartWidth, _line->EndWidth, t0) * CanvasUnitsPerWorldUnit / 2;
        float w1 = Mathf::LerpUnclamped(_line->StartWidth, _line->EndWidth, t1) * CanvasUnitsPerWorldUnit / 2;
        engine::Color c0 = Color::Lerp(_line->StartColor, _line->EndColor, t0);
        engine::Color c1 = Color::Lerp(_line->StartColor, _line->EndColor, t1);
        // Each piece reaches half a width past its ends, so the pieces overlap at the bends.
        Vector2 along = d / length;
        Vector2 a0 = a - along * w0, b1 = b + along * w1;
        AppendQuad(_vertices, {a0 + normal * w0, c0, {}}, {b1 + normal * w1, c1, {}},
                   {b1 - normal * w1, c1, {}}, {a0 - normal * w0, c0, {}});
    }
}
