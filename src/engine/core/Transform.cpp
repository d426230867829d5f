#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

Transform* Transform::parent() const {
    SceneObject* p = _owner->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    _owner->SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return _owner->childCount();
}

Transform* Transform::GetChild(int index) const {
    SceneObject* c = _owner->GetChild(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(const char* path) const {
    SceneObject* c = _owner->Find(path);
    return c ? &c->transform() : nullptr;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = localMatrix();
    for (SceneObject* p = _owner->parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
    return m;
}

Vector3 Transform::position() const {
    return localToWorldMatrix().GetPosition();
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    localPosition = p ? p->worldToLocalMatrix().MultiplyPoint(world) : world;
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation;
    for (SceneObject* p = _owner->parent(); p; p = p->parent()) q = p->transform().localRotation * q;
    return q;
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    localRotation = p ? p->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (SceneObject* p = _owner->parent(); p; p = p->parent())
        s = Vector3::Scale(s, p->transform().localScale);
    return s;
}

}  // namespace engine
