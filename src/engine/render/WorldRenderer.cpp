#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/SortingLayers.h"

namespace engine {

namespace {
std::vector<WorldRenderer*>& Registry() {
    // Never destroyed: components still alive at process exit unregister after other statics are gone.
    static auto* renderers = new std::vector<WorldRenderer*>();
    return *renderers;
}
int gSerial = 0;
}  // namespace

WorldRenderer::WorldRenderer() : _serial(++gSerial) {
    Registry().push_back(this);
}

WorldRenderer::~WorldRenderer() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<WorldRenderer*>& WorldRenderer::All() {
    return Registry();
}

float WorldRenderer::SortDepth() const {
    return transform().position().z;
}

int WorldRenderer::sortingLayerIndex() {
    if (_cachedLayerIndex < 0 || _cachedLayerName != sortingLayerName) {
        _cachedLayerName = sortingLayerName;
        _cachedLayerIndex = SortingLayers::Register(sortingLayerName);
    }
    return _cachedLayerIndex;
}

}  // namespace engine
