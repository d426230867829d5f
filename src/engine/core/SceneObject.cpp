/*
 * Keeps a tree of owning pointers and the cached flags that say whether a node is active or being
 * destroyed. SetActive, SetParent and Destroy go through RefreshHierarchy, which derives a node's
 * flags from its parent's and works downwards, telling SceneManager when the node's behaviours
 * become live or stop being so. A move takes the owning pointer out of the old parent or scene and
 * hands it to the new one, so a node has one owner at a time.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = owned.get();
    if (parent) {
        raw->_parent = parent;
        raw->_scene = parent->_scene;
        // Copied straight from the parent: a new object has no children or behaviours that
        // RefreshHierarchy would have to tell.
        raw->_activeInHierarchy = parent->_activeInHierarchy;
        raw->_destroyedInHierarchy = parent->_destroyedInHierarchy;
        parent->_children.push_back(std::move(owned));
    } else {
        engine::Scene* scene = SceneManager::ActiveScene();
        if (!scene) scene = SceneManager::CreateEmptyScene("Untitled");
        scene->AddRoot(std::move(owned));
    }
    return raw;
}

SceneObject* SceneObject::FindGlobal(std::string_view path) {
    // "a/b/c" splits into "a", looked up among the roots, and "b/c", left to Find. Without a slash
    // the head is the whole path.
    std::string_view head = path.substr(0, path.find('/'));
    std::string_view rest = head.size() < path.size() ? path.substr(head.size() + 1) : std::string_view{};
    for (engine::Scene* scene : {SceneManager::ActiveScene(), SceneManager::PersistentScene()}) {
        if (!scene) continue;
        if (SceneObject* root = scene->FindRoot(head)) {
            if (rest.empty()) return root;
            // A root that lacks the rest of the path doesn't end the search, as the persistent set
            // may hold a root of the same name.
            if (SceneObject* found = root->Find(rest)) return found;
        }
    }
    return nullptr;
}

void SceneObject::Destroy(SceneObject* object) {
    // A repeated call does nothing, so the object is queued once.
    if (!object || object->_destroyPending) return;
    object->_destroyPending = true;
    // Takes the behaviours of the whole subtree off the frame's list at once, though the memory
    // stays until the queue is worked off.
    object->RefreshHierarchy();
    SceneManager::QueueDestroy(object);
}

// Moves the whole tree the object stands in, since what passes between scenes here is a root.
void SceneObject::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    while (object->_parent) object = object->_parent;
    engine::Scene* persistent = SceneManager::PersistentScene();
    if (object->_scene == persistent) return;
    if (object->_scene) {
        auto owned = object->_scene->DetachRoot(object);
        if (owned) persistent->AddRoot(std::move(owned));
    }
}

SceneObject::SceneObject(std::string name_) : Name(std::move(name_)) {}

SceneObject::~SceneObject() {
    // The order matters: children go first through this same destructor, then ForgetObject reads
    // this object's components, so those are cleared last.
    _children.clear();
    SceneManager::ForgetObject(this);
    _components.clear();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshHierarchy();
}

void SceneObject::RefreshHierarchy() {
    bool active = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    bool destroyed = _destroyPending || (_parent && _parent->_destroyedInHierarchy);
    // Children depend on these two flags alone, so without a change the walk can stop. Switching
    // on a child of an inactive parent ends here, as it stays inactive in the hierarchy.
    if (active == _activeInHierarchy && destroyed == _destroyedInHierarchy) return;
    bool wasLive = Live();
    _activeInHierarchy = active;
    _destroyedInHierarchy = destroyed;
    // Only a flip of the combined state matters: destroying an inactive object changes a flag, but
    // it wasn't live before and isn't now.
    if (_hasBehaviours && wasLive != Live())
        for (auto& c : _components)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) SceneManager::ListBehaviour(b, Live());
    for (auto& c : _children) c->RefreshHierarchy();
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    for (SceneObject* p = parent; p; p = p->_parent)
        if (p == this) return;  // would make a cycle
    // Read before the move, to be put back after it when worldPositionStays is set.
    Vector3 worldPos = _transform.Position();
    Quaternion worldRot = _transform.Rotation();
    Vector3 worldScale = _transform.LossyScale();

    std::unique_ptr<SceneObject> owned;
    if (_parent) {
        owned = _parent->DetachChild(this);
    } else if (_scene) {
        owned = _scene->DetachRoot(this);
    }
    // An object held by neither a parent nor a scene yields no owning pointer, and the call ends
    // with nothing changed.
    if (!owned) return;
    _parent = parent;
    if (parent) {
        SetSceneRecursive(parent->_scene);
        parent->_children.push_back(std::move(owned));
    } else {
        // DetachChild leaves _scene set, so a child lifted out of its parent becomes a root of the
        // scene it was already in.
        engine::Scene* scene = _scene ? _scene : SceneManager::ActiveScene();
        scene->AddRoot(std::move(owned));
    }
    // Has to follow the new link, because the flags are derived from the new parent.
    RefreshHierarchy();
    if (worldPositionStays) {
        _transform.SetPosition(worldPos);
        _transform.SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->Transform().LossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. Where the
        // parent's axis is 0, the world value is used as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        _transform.LocalScale = {div(worldScale.X, parentScale.X), div(worldScale.Y, parentScale.Y),
                                 div(worldScale.Z, parentScale.Z)};
    }
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= int(_children.size())) return nullptr;
    return _children[index].get();
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        std::string_view head = path.substr(0, path.find('/'));
        path = head.size() < path.size() ? path.substr(head.size() + 1) : std::string_view{};
        const SceneObject* next = nullptr;
        // Takes the first match with no going back: with two children named "a", only the first is
        // searched for "a/b".
        for (auto& c : current->_children)
            if (c->Name == head && !c->_destroyPending) {
                next = c.get();
                break;
            }
        current = next;
    }
    // An empty path leaves current at this object, which counts as not found.
    return const_cast<SceneObject*>(current == this ? nullptr : current);
}

int SceneObject::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return int(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    int from = GetSiblingIndex();
    index = std::clamp(index, 0, int(s.size()) - 1);
    if (from == index) return;
    auto owned = std::move(s[from]);
    s.erase(s.begin() + from);
    // The index is the final place, counted after the removal: in A, B, C, moving A to 1 gives B,
    // A, C.
    s.insert(s.begin() + index, std::move(owned));
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(int(_parent ? _parent->_children.size() : 0) - 1);
}
void SceneObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// The child keeps its scene pointer and cached flags; the caller must hand it to a new owner or
// let it be freed.
std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](auto& c) { return c.get() == child; });
    if (it == _children.end()) return nullptr;
    auto owned = std::move(*it);
    _children.erase(it);
    owned->_parent = nullptr;
    return owned;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_object = this;
    _components.push_back(std::move(component));
    // Awake comes last, and at once even on an inactive object: by then GetComponent finds the new
    // component, and behaviours that Awake adds get later orders.
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        _hasBehaviours = true;
        SceneManager::RegisterBehaviour(b, Live());
        b->Awake();
    }
}

void SceneObject::SetSceneRecursive(engine::Scene* scene) {
    _scene = scene;
    for (auto& c : _children) c->SetSceneRecursive(scene);
}

// Runs a node's own behaviours before its children's. The _destroyed flag keeps OnDestroy to one
// call per behaviour even if the tree is walked again.
void SceneObject::CallOnDestroyRecursive() {
    for (auto& c : _components)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->_destroyed) {
            b->_destroyed = true;
            b->OnDestroy();
        }
    // The size is read each round, so a child appended by an OnDestroy during the walk is reached
    // too.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->CallOnDestroyRecursive();
}

}  // namespace engine
