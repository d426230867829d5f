#pragma once
// A scene object: a named node of the scene tree with a transform, owned children and owned components.
// Root objects belong to their scene (or to the persistent set after DontDestroyOnLoad). Destroy is
// deferred: the object stays valid until the end of the frame. Whether it is active, or goes with a
// pending destroy, in the hierarchy is kept up to date as objects are switched, moved and destroyed, so
// asking costs no walk over the parents, and the frame's behaviours are a ready list.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject {
public:
    // Creates an object under parent, or as a root of the active scene when parent is none.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    // Finds a root object of the active scene (or the persistent set) by name, then a child path "a/b".
    static SceneObject* FindGlobal(std::string_view path);
    static void Destroy(SceneObject* object);
    static void DontDestroyOnLoad(SceneObject* object);

    explicit SceneObject(std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string Name;
    int Layer = 0;

    engine::Transform& Transform() { return _transform; }
    const engine::Transform& Transform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyPending; }
    // This object or one of its ancestors waits to be destroyed at the end of the frame.
    bool DestroyedInHierarchy() const { return _destroyedInHierarchy; }

    SceneObject* Parent() const { return _parent; }
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    int ChildCount() const { return int(_children.size()); }
    // Room for count children, so that objects moved in later during play grow no list.
    void ReserveChildren(size_t count) { _children.reserve(count); }
    SceneObject* GetChild(int index) const;
    // Child by name, or a path of names separated by "/".
    SceneObject* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void SetSiblingIndex(int index);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        if (auto* t = GetComponent<T>()) out.push_back(t);
        for (auto& child : _children) child->GetComponentsInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    engine::Scene* Scene() const { return _scene; }

    // Engine internals: unlink a child (returning ownership) and run OnDestroy down the tree once.
    std::unique_ptr<SceneObject> DetachChild(SceneObject* child);
    void CallOnDestroyRecursive();

private:
    friend class Scene;
    void AttachComponent(std::unique_ptr<Component> component);
    void SetSceneRecursive(engine::Scene* scene);
    // Derives the hierarchy flags from the parent's, lists or unlists this object's behaviours for the
    // frame, and carries a change down to the children.
    void RefreshHierarchy();
    bool Live() const { return _activeInHierarchy && !_destroyedInHierarchy; }

    engine::Transform _transform{*this};
    bool _activeSelf = true;
    bool _destroyPending = false;
    bool _activeInHierarchy = true;
    bool _destroyedInHierarchy = false;
    bool _hasBehaviours = false;
    SceneObject* _parent = nullptr;
    engine::Scene* _scene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
