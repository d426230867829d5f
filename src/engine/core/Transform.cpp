#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

Transform* Transform::Parent() const {
    engine::SceneObject* p = _owner->Parent();
    return p ? &p->Transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    _owner->SetParent(parent ? &parent->SceneObject() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const {
    return _owner->ChildCount();
}

Transform* Transform::GetChild(int index) const {
    engine::SceneObject* c = _owner->GetChild(index);
    return c ? &c->Transform() : nullptr;
}

Transform* Transform::Find(const char* path) const {
    engine::SceneObject* c = _owner->Find(path);
    return c ? &c->Transform() : nullptr;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 m = LocalMatrix();
    for (engine::SceneObject* p = _owner->Parent(); p; p = p->Parent()) m = p->Transform().LocalMatrix() * m;
    return m;
}

Vector3 Transform::Position() const {
    return LocalToWorldMatrix().GetPosition();
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = Parent();
    LocalPosition = p ? p->WorldToLocalMatrix().MultiplyPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    Quaternion q = LocalRotation;
    for (engine::SceneObject* p = _owner->Parent(); p; p = p->Parent()) q = p->Transform().LocalRotation * q;
    return q;
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = Parent();
    LocalRotation = p ? p->Rotation().Inverse() * world : world;
}

Vector3 Transform::LossyScale() const {
    Vector3 s = LocalScale;
    for (engine::SceneObject* p = _owner->Parent(); p; p = p->Parent())
        s = Vector3::Scale(s, p->Transform().LocalScale);
    return s;
}

}  // namespace engine
