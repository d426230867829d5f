#include "engine/core/Transform.h"

#include <cstdint>
#include <cstring>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// The local position, rotation and scale of a transform and each of its parents, up to a depth.
struct Chain {
    static constexpr int MaxDepth = 6;
    int Depth = 0;
    float Values[MaxDepth][10];

    // False for a chain too deep to keep.
    bool Read(const Transform& t) {
        Depth = 0;
        for (const Transform* o = &t; o; o = o->Parent()) {
            if (Depth == MaxDepth) return false;
            float* v = Values[Depth++];
            const Vector3& p = o->LocalPosition;
            const Quaternion& r = o->LocalRotation;
            const Vector3& s = o->LocalScale;
            const float all[10] = {p.X, p.Y, p.Z, r.X, r.Y, r.Z, r.W, s.X, s.Y, s.Z};
            std::memcpy(v, all, sizeof all);
        }
        return true;
    }
    // Bit for bit, so the kept inverse is exactly the one the products would give again.
    bool operator==(const Chain& o) const {
        return Depth == o.Depth && std::memcmp(Values, o.Values, sizeof(Values[0]) * size_t(Depth)) == 0;
    }
};

struct KeptInverse {
    Chain Key;
    Matrix4x4 Inverse;
};

constexpr int KeptInverseBits = 6;
constexpr size_t KeptInverses = size_t(1) << KeptInverseBits;

}  // namespace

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

Matrix4x4 Transform::WorldToLocalMatrix() const {
    thread_local KeptInverse kept[KeptInverses];
    Chain chain;
    if (!chain.Read(*this)) return LocalToWorldMatrix().Inverse();
    // A slot by the transform's address, spread by a multiplicative hash (objects lie at regular strides).
    const uint64_t spread = uint64_t(reinterpret_cast<uintptr_t>(this)) * 0x9E3779B97F4A7C15ull;
    KeptInverse& slot = kept[spread >> (64 - KeptInverseBits)];
    if (!(slot.Key == chain)) {
        slot.Key.Depth = chain.Depth;
        std::memcpy(slot.Key.Values, chain.Values, sizeof(chain.Values[0]) * size_t(chain.Depth));
        slot.Inverse = LocalToWorldMatrix().Inverse();
    }
    return slot.Inverse;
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
