/*
 * Keeps a tree of local positions, rotations and scales and derives world values from it. The
 * local setters store a value and mark the cached matrices of the object and its descendants
 * stale; localToWorld rebuilds a matrix on the next read, ancestors first. World setters convert
 * through the parent and then use the local setters, so each change takes the same path.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

void Transform::SetLocalPosition(const Vec3& position) {
    localPosition_ = position;
    MarkStale();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    MarkStale();
}

void Transform::SetLocalScale(const Vec3& scale) {
    localScale_ = scale;
    MarkStale();
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies per axis and ignores the rotations in between. An unscaled child turned 90 degrees
// about z under a parent scaled (2, 1, 1) reports (2, 1, 1), though its x axis lies along the
// parent's unstretched y.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    // World rotation is parent * local, so the parent's inverse must stand on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 direction = target - position();
    // Compares the squared length: a target within about 1e-6 units gives no usable direction to
    // normalize.
    if (glm::dot(direction, direction) < 1e-12f)
        return;
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

const Mat4& Transform::localToWorld() const {
    if (stale_) {
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
        local = glm::scale(local, localScale_);
        localToWorld_ = parent_ ? parent_->localToWorld() * local : local;
        stale_ = false;
    }
    return localToWorld_;
}

// A stale transform's subtree is stale too (reading a child's matrix refreshes its ancestors first),
// so a second change before anything reads the matrices stops here: a walking villager marks its
// many parts once per frame, not once per move.
void Transform::MarkStale() {
    if (stale_)
        return;
    stale_ = true;
    gameObject_->NoteMoved();
    for (Transform* child : children_)
        child->MarkStale();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this)
        return;
    if (parent && parent->IsChildOf(*this))
        return;  // would make a cycle

    // World values must be read while the old parent is still linked. Reading position() also
    // refreshes the matrix, so the later MarkStale does not stop early and reaches the subtree.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();

    DetachFromParent();
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // The sign is split off so that the divisor can be kept above zero: world scale 6 under a
        // parent at -2 gives 6 / 2 * -1 = -3, and -2 * -3 is 6 again.
        SetLocalScale(worldScale / glm::max(glm::abs(parentScale), Vec3(1e-12f)) * glm::sign(parentScale));
    } else {
        MarkStale();
    }
    gameObject_->OnParentChanged();
}

// Leaves the cached matrix untouched, so the caller has to mark it stale.
void Transform::DetachFromParent() {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

Transform& Transform::root() {
    Transform* top = this;
    while (top->parent_)
        top = top->parent_;
    return *top;
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != head)
            continue;
        if (slash == std::string_view::npos)
            return child;
        // A dead end does not stop the search: with two children named "Body", "Body/Hand" also
        // tries the second.
        if (Transform* found = child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    if (!parent_)
        return 0;
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    // The index counts the list without this entry: moving A to 1 in A, B, C gives B, A, C. Too
    // large an index means last.
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(GetSiblingIndex()));
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

}  // namespace engine
