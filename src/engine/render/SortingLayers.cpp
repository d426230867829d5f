/*
 * Looks a name up by linear search in one static table; since names are only appended, an index
 * stays valid.
 */
#include "engine/render/SortingLayers.h"

#include <vector>

namespace engine {

int SortingLayers::Register(const std::string& name) {
    static std::vector<std::string> names = {"Background", "Default"};
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    names.push_back(name);
    return int(names.size()) - 1;
}

}  // namespace engine
