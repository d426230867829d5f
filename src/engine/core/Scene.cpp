/*
 * Owns the roots of one scene: adding a root stamps the scene pointer on its whole subtree, and
 * detaching hands ownership back with that pointer still set.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() {
    // OnDestroy runs over every tree before a root is freed, so behaviours can still reach objects
    // under other roots.
    for (auto& root : _roots) root->CallOnDestroyRecursive();
    _roots.clear();
}

SceneObject* Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    SceneObject* raw = object.get();
    raw->SetSceneRecursive(this);
    _roots.push_back(std::move(object));
    return raw;
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* object) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == object; });
    if (it == _roots.end()) return nullptr;
    auto owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (auto& r : _roots)
        if (r->Name == name && !r->IsDestroyed()) return r.get();
    return nullptr;
}

}  // namespace engine
