#include "ui/menu/PathLine.h"

#include "engine/render/LineRenderer.h"

using namespace engine;

bool PathLine::NeedsRebuild() {
    return _dirty || !_line || !(_builtStart == _line->startColor) || !(_builtEnd == _line->endColor) ||
           _builtCount != _line->positions.size();
}

void PathLine::Rebuild() {
    _vertices.clear();
    if (!_line) return;
    _builtStart = _line->startColor;
    _builtEnd = _line->endColor;
    _builtCount = _line->positions.size();
    const std::vector<Vector3>& p = _line->positions;
    if (p.size() < 2) return;
    float total = 0;
    for (size_t i = 1; i < p.size(); ++i) total += Vector3::Distance(p[i - 1], p[i]);
    float walked = 0;
    for (size_t i = 1; i < p.size(); ++i) {
        Vector2 a{p[i - 1].x, p[i - 1].y}, b{p[i].x, p[i].y};
        Vector2 d = b - a;
        float length = d.Length();
        if (length <= 1e-6f) continue;
        float t0 = total > 0 ? walked / total : 0;
        walked += length;
        float t1 = total > 0 ? walked / total : 1;
        Vector2 normal{-d.y / length, d.x / length};
        float w0 = Mathf::LerpUnclamped(_line->startWidth, _line->endWidth, t0) * CanvasUnitsPerWorldUnit / 2;
        float w1 = Mathf::LerpUnclamped(_line->startWidth, _line->endWidth, t1) * CanvasUnitsPerWorldUnit / 2;
        Color c0 = Color::Lerp(_line->startColor, _line->endColor, t0);
        Color c1 = Color::Lerp(_line->startColor, _line->endColor, t1);
        // Each piece reaches half a width past its ends, so the pieces overlap at the bends.
        Vector2 along = d / length;
        Vector2 a0 = a - along * w0, b1 = b + along * w1;
        AppendQuad(_vertices, {a0 + normal * w0, c0, {}}, {b1 + normal * w1, c1, {}},
                   {b1 - normal * w1, c1, {}}, {a0 - normal * w0, c0, {}});
    }
}
