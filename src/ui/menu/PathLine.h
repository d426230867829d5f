#pragma once
// Draws the map's path line inside the menu canvas, between the map picture and the level buttons: the
// line renderer beside it on the same object holds the points, widths and colours (and is what the menu
// fades), this graphic turns them into canvas quads. A world line would be drawn under the whole canvas.
// Owned by the path's scene object; the line renderer there is switched off so no camera draws it too.
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {
class LineRenderer;
}

class PathLine : public engine::Graphic {
public:
    // Canvas units in one world unit (the line renderer's widths are in world units).
    static constexpr float CanvasUnitsPerWorldUnit = 100;

    explicit PathLine(engine::LineRenderer* line) : _line(line) {}

protected:
    bool NeedsRebuild() override;
    void Rebuild() override;
    engine::Texture* TextureForQuad(int) const override { return nullptr; }

private:
    engine::LineRenderer* _line;
    engine::Color _builtStart, _builtEnd;
    size_t _builtCount = 0;
};
