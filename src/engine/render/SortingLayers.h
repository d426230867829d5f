#pragma once
// Sorting layers of world renderers, drawn in registration order: "Background", "Default", then every
// other name in order of first use or registration. Process-wide table, no owner.
#include <string>

namespace engine {

class SortingLayers {
public:
    // Position of the layer in drawing order; registers an unknown name at the end.
    static int Register(const std::string& name);
    static int IndexOf(const std::string& name) { return Register(name); }
};

}  // namespace engine
