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
    // Only the translation column of LocalToWorldMatrix, summed term by term as the full product sums it,
    // so the position is the same to the last bit without the other three columns.
    float v[4] = {LocalPosition.X, LocalPosition.Y, LocalPosition.Z, 1};
    for (engine::SceneObject* p = _owner->Parent(); p; p = p->Parent()) {
        const Matrix4x4 m = p->Transform().LocalMatrix();
        float column[3];
        for (int row = 0; row < 3; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m.M[k][row] * v[k];
            column[row] = s;
        }
        v[0] = column[0], v[1] = column[1], v[2] = column[2];
    }
    return {v[0], v[1], v[2]};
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
