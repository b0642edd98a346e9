#pragma once
// The placement of a scene object: local position, rotation and scale relative to its parent, and
// the ordered list of its children (so "child 7 -> 0 -> 0 -> 1" means something). Every object has
// exactly one, reached through GameObject::transform().
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local placement.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Touch();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = NormalizedRotation(q);
        Touch();
    }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Touch();
    }
    // Both at once, reported to every move channel but `skipChannel` (the caller's own, when the
    // caller is the one that mirrors this placement: a physics world writing a body back).
    void SetLocalPlacement(const Vector3& p, const Quaternion& q, int skipChannel = -1);
    Vector3 localEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(FromEuler(e)); }

    // World placement.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(FromEuler(e)); }
    Vector3 lossyScale() const;
    glm::mat4 localToWorldMatrix() const;

    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

    // Moves by `delta`, in local axes unless `worldSpace`.
    void Translate(const Vector3& delta, bool worldSpace = false);
    // Rotates by Euler degrees, about local axes unless `worldSpace`.
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldPoint, const Vector3& up = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents (nullptr: a root of the object's scene). With `worldPositionStays` the world
    // placement is kept and the local one recomputed; otherwise the local placement is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A descendant by path of names ("Panel/Buttons/Play"), inactive ones included; nullptr if none.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;  // true for itself too
    // Path of names from the scene root ("Canvas/Menu/Play").
    std::string Path() const;

private:
    friend class World;
    // Reports a change of the local placement or of the parent to the World's move channels.
    void Touch();
    GameObject* owner_;
    uint8_t queuedIn_ = 0;  // the move channels this transform is waiting in
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
