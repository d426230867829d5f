#pragma once
// Components live on scene objects, which own them. Behaviour adds the per-frame lifecycle.
#include <cstdint>

namespace engine {

class SceneObject;
class Transform;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    engine::SceneObject& SceneObject() const { return *_object; }
    engine::Transform& Transform() const;
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool Enabled = true;

private:
    friend class SceneObject;
    engine::SceneObject* _object = nullptr;
};

// A component with the engine's lifecycle calls. Awake runs when the component is added, Start before
// its first Update, Update once per frame while active and enabled, OnDestroy when its object goes. A
// behaviour without an Update of its own leaves the frame's list once started.
class Behaviour : public Component {
public:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update();
    virtual void OnDestroy() {}

private:
    friend class SceneManager;
    friend class SceneObject;
    bool _started = false;
    bool _destroyed = false;
    // Place in the frame's update order (the order behaviours were added in), and whether the frame's
    // list of behaviours on live objects holds it.
    uint64_t _order = 0;
    bool _listed = false;
    bool _updates = true;
};

}  // namespace engine
