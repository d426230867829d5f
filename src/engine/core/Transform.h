#pragma once
// Position, rotation and scale of a scene object relative to its parent. Every scene object owns one;
// the hierarchy itself lives in SceneObject.
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(engine::SceneObject& owner) : _owner(&owner) {}

    Vector3 LocalPosition{};
    Quaternion LocalRotation{};
    Vector3 LocalScale{1, 1, 1};

    engine::SceneObject& SceneObject() const { return *_owner; }
    Transform* Parent() const;
    // Re-parenting through the transform; worldPositionStays keeps position, rotation and scale on screen.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(const char* path) const;

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 LocalEulerAngles() const { return LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { LocalRotation = Quaternion::Euler(e); }
    Vector3 LossyScale() const;

    Matrix4x4 LocalMatrix() const { return Matrix4x4::TRS(LocalPosition, LocalRotation, LocalScale); }
    Matrix4x4 LocalToWorldMatrix() const;
    // The inverse of LocalToWorldMatrix; the last few are kept by the local values of the whole chain, so
    // asking again about an unmoved parent (a board cell taking tokens) skips the products and the inverse.
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }

private:
    engine::SceneObject* _owner;
};

}  // namespace engine
