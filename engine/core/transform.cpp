/*
 * Stores placement relative to the parent and derives world placement on demand by walking up the
 * parent chain, so a moved parent carries its descendants without touching their stored values.
 * World setters convert back into local values through the parent as it stands at the call.
 * Placement changes are reported to the current World, while the links between parents and
 * children are changed through World::Reparent, and only sibling order is edited here directly.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

// A point is scaled first, then rotated, then translated, and the parent's matrix applies last.
// Under a parent at x = 10 with scale 2, local x = 2 gives world x = 14.
glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

// With no current World the change is still stored, just not reported. Only this transform is
// passed on, not its children, although their world placement shifts too.
void Transform::Touch() {
    if (World* w = World::TryCurrent()) w->NoteMoved(*this);
}

void Transform::SetLocalPlacement(const Vector3& p, const Quaternion& q, int skipChannel) {
    localPosition_ = p;
    // A body that moved without turning hands back the rotation it holds, already a unit one.
    if (!(q == localRotation_)) localRotation_ = NormalizedRotation(q);
    if (World* w = World::TryCurrent()) w->NoteMoved(*this, skipChannel);
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    const Quaternion unit = NormalizedRotation(q);
    // Undoes the parent's rotation first: under a parent turned 90 degrees about y, a world turn
    // of 120 about y is stored as 30.
    localRotation_ = parent_ ? NormalizedRotation(glm::inverse(parent_->rotation()) * unit) : unit;
    Touch();
}

// Multiplies scales axis by axis and ignores rotations, so under a turned, unevenly scaled parent
// it is only an approximation of the matrix's real stretch.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * glm::vec4(local, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is rotated but not scaled, so its length is in world units even under a scaled
    // parent.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vector3& euler, bool worldSpace) {
    const Quaternion r = FromEuler(euler);
    if (worldSpace) {
        // Multiplying on the left turns about world axes; on the right, as below, about the
        // object's own.
        SetRotation(r * rotation());
    } else {
        SetLocalRotation(localRotation_ * r);
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    const Vector3 d = worldPoint - position();
    // A point closer than 1e-6 gives no usable direction, so the rotation stays as it is.
    if (glm::length(d) > 1e-6f) SetRotation(LookRotation(d, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Starts at the new parent itself, so parenting an object to itself is refused as well.
    for (Transform* t = newParent; t; t = t->parent_) {
        if (t == this) return;  // would make a cycle
    }
    // Read before Reparent, because these are computed through the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    World::Current().Reparent(*owner_, newParent);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // World scale 2 under a parent of scale 4 becomes local 0.5; an axis the parent flattens
        // to 0 gets 0 rather than a division by zero.
        SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0});
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

// An empty path returns this transform. Among children of the same name the first is taken, with
// no return to a later one if the rest of the path fails beneath it.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
    if (parent_) {
        auto it = std::find(list.begin(), list.end(), this);
        return static_cast<int>(it - list.begin());
    }
    if (Scene* s = owner_->scene()) {
        auto it = std::find(s->roots.begin(), s->roots.end(), owner_);
        return static_cast<int>(it - s->roots.begin());
    }
    // An object with neither parent nor scene reports 0.
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the removal, so the upper limit is the end of the shortened list: with
        // three siblings, 1 << 30 becomes 2, the last place.
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, item);
    };
    if (parent_) {
        move(parent_->children_, this);
    } else if (Scene* s = owner_->scene()) {
        move(s->roots, owner_);
    }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

std::string Transform::Path() const {
    std::string p = owner_->name();
    for (const Transform* t = parent_; t; t = t->parent_) p = t->owner_->name() + "/" + p;
    return p;
}

}  // namespace engine
