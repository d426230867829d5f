#pragma once
// Every live instance of one component type in creation order, with a serial number for stable
// sorting (cameras, canvases, world renderers, colliders register themselves). The list is never
// destroyed, so components still alive at process exit unregister after other statics are gone.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class InstanceRegistry {
public:
    // Registers an instance and returns its serial number.
    static int Add(T* instance) {
        List().push_back(instance);
        return ++Serial();
    }
    static void Remove(T* instance) {
        auto& list = List();
        list.erase(std::remove(list.begin(), list.end(), instance), list.end());
    }
    static const std::vector<T*>& All() { return List(); }

private:
    static std::vector<T*>& List() {
        static auto* list = new std::vector<T*>();
        return *list;
    }
    static int& Serial() {
        static int serial = 0;
        return serial;
    }
};

}  // namespace engine
