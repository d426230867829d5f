#pragma once
// Scene-object layers by name: 32 slots, a bit each in a camera's culling mask. Built-ins: "Default" 0,
// "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5. Process-wide table, no owner.
#include <cstdint>
#include <string>

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;
    // The layer number of a name; -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    // The name of a layer; empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Names a free slot (8..31); returns its number, or the existing number of that name, or -1.
    static int Define(int layer, const std::string& name);
    static constexpr uint32_t Mask(int layer) { return layer >= 0 && layer < Count ? 1u << layer : 0u; }
};

}  // namespace engine
