#pragma once
// One vertex of an interface mesh, in the element's local canvas units.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct UIVertex {
    Vector3 Position;
    engine::Color Color{1, 1, 1, 1};
    Vector2 UV;
};

// Appends a quad as the two triangles every interface mesh is drawn with: top-left, top-right,
// bottom-right, then bottom-right, bottom-left, top-left; mesh modifiers rely on six vertices a quad.
inline void AppendQuad(std::vector<UIVertex>& vertices, const UIVertex& tl, const UIVertex& tr,
                       const UIVertex& br, const UIVertex& bl) {
    vertices.push_back(tl);
    vertices.push_back(tr);
    vertices.push_back(br);
    vertices.push_back(br);
    vertices.push_back(bl);
    vertices.push_back(tl);
}

}  // namespace engine
