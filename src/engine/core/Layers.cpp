/*
 * Keeps one process-wide table of layer names, searched by name or read by slot, where an empty
 * string marks a free slot; it takes no lock.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return {};
    return Names()[layer];
}

int Layers::Define(int layer, const std::string& name) {
    if (int existing = NameToLayer(name); existing >= 0) return existing;
    // Slots below 8 are refused even when unnamed, as 3, 6 and 7 are, and a slot that already has
    // another name is not renamed.
    if (layer < 8 || layer >= Count || name.empty() || !Names()[layer].empty()) return -1;
    Names()[layer] = name;
    return layer;
}

}  // namespace engine
