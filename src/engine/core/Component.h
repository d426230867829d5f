#pragma once
// Components live on scene objects, which own them. Behaviour adds the per-frame lifecycle.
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
// its first Update, Update once per frame while active and enabled, OnDestroy when its object goes.
class Behaviour : public Component {
public:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

private:
    friend class SceneManager;
    friend class SceneObject;
    bool _started = false;
    bool _destroyed = false;
};

}  // namespace engine
