/*
 * Keeps each renderer in a process-wide registry for the length of its life and supplies two
 * sorting values: world z and sorting layer index.
 */
#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/core/InstanceRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SortingLayers.h"

namespace engine {

WorldRenderer::WorldRenderer() : _serial(InstanceRegistry<WorldRenderer>::Add(this)) {}

WorldRenderer::~WorldRenderer() {
    InstanceRegistry<WorldRenderer>::Remove(this);
}

const std::vector<WorldRenderer*>& WorldRenderer::All() {
    return InstanceRegistry<WorldRenderer>::All();
}

float WorldRenderer::SortDepth() const {
    return Transform().Position().Z;
}

int WorldRenderer::SortingLayerIndex() {
    // Compares names because SortingLayerName is a public field that can change without notice;
    // Register runs only on the first call or after a change.
    if (_cachedLayerIndex < 0 || _cachedLayerName != SortingLayerName) {
        _cachedLayerName = SortingLayerName;
        _cachedLayerIndex = SortingLayers::Register(SortingLayerName);
    }
    return _cachedLayerIndex;
}

}  // namespace engine
