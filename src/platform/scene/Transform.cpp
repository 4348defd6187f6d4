/*
 * Turns an object's local position, rotation and scale into world values and back, and moves
 * objects within the ownership tree. World getters work lazily: a getter whose clean bit is unset
 * computes from the parent chain, stores the result and calls NoteClean. World setters convert
 * through the parent and hand over to the local setters, which mark the subtree dirty. Code that
 * writes a local field directly must refresh the kept inverses and flags and call MarkWorldDirty
 * itself, as SetParent does for scale.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/io/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayoutRevision.h"
#include "platform/scene/Scene.h"

namespace fl {
namespace {

// A zero scale has no inverse, so it gives 0 instead of infinity: a flattened axis comes back as 0
// and cannot spread NaN.
float SafeInverse(float value) { return value == 0.f ? 0.f : 1.f / value; }

Vector3 InverseScale(Vector3 value, Vector3 scale) {
    return {value.x * SafeInverse(scale.x), value.y * SafeInverse(scale.y), value.z * SafeInverse(scale.z)};
}

bool IsIdentity(Quaternion q) { return q.x == 0.f && q.y == 0.f && q.z == 0.f && q.w == 1.f; }

// Turning a finite vector by a rotation whose x, y and z are zeros (of either sign) and whose w
// is one adds only signed zeros to each component: a nonzero component stays as it is and a zero
// comes out positive, just as adding +0 gives. Inf or NaN takes the full formula.
bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The full turn stays out of line: the identity case is the common one.
[[gnu::noinline]] Vector3 Turn(Quaternion rotation, Vector3 v) { return rotation * v; }

inline Vector3 Rotate(Quaternion rotation, bool identity, Vector3 v) {
    return identity && IsFinite(v) ? v + Vector3::Zero() : Turn(rotation, v);
}

// Deep scene objects rarely sit deeper than this; a deeper chain takes the recursive way.
constexpr int MAX_INLINE_DEPTH = 32;

}  // namespace

Transform* Transform::Parent() const {
    GameObject* parent = GetGameObject()->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::MarkWorldDirty() {
    if (_subtreeDirty) return;
    // The whole subtree: a child may have been worked out while this object was already dirty.
    _clean = 0;
    if (const GameObject* object = GetGameObject()) {
        for (const auto& child : object->Children()) child->GetTransform().MarkWorldDirty();
    }
    _subtreeDirty = true;
}

Vector3 Transform::Position() const {
    if (!(_clean & CLEAN_POSITION)) {
        const Transform* parent = Parent();
        _worldPosition = parent ? parent->TransformPoint(_localPosition) : _localPosition;
        _clean |= CLEAN_POSITION;
        // Without this the object could hold a kept value while still flagged as wholly dirty, and
        // the next MarkWorldDirty would return early and leave that value stale.
        NoteClean();
    }
    return _worldPosition;
}

void Transform::SetPosition(Vector3 position) {
    // The local position lives in the parent's space, so only the parent's chain is undone, not
    // this object's own rotation or scale.
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    if (!(_clean & CLEAN_ROTATION)) {
        const Transform* parent = Parent();
        // Recursion fills the rotation cache of every ancestor that lacks it, so siblings asked
        // later stop at their shared parent.
        _worldRotation = parent ? parent->Rotation() * _localRotation : _localRotation;
        _clean |= CLEAN_ROTATION;
        NoteClean();
    }
    return _worldRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = Parent();
    // World rotation is parent * local, so local is inverse(parent) * world; the order of the
    // factors matters.
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    if (!(_clean & CLEAN_SCALE)) {
        const Transform* parent = Parent();
        // Multiplies axis by axis and ignores rotations between the levels: a parent scale of (2,
        // 1, 1) over a local (3, 1, 1) gives (6, 1, 1) however the child is turned.
        _lossyScale = parent ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
        _clean |= CLEAN_SCALE;
        NoteClean();
    }
    return _lossyScale;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 direction = worldPoint - Position();
    // A target at this very position gives no direction, so the rotation stays as it is.
    if (direction.SqrMagnitude() == 0.f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::NoteLocalRotation() {
    _inverseLocalRotation = Quaternion::Inverse(_localRotation);
    _identityRotation = IsIdentity(_localRotation);
}

void Transform::NoteLocalScale() {
    _inverseLocalScale = {SafeInverse(_localScale.x), SafeInverse(_localScale.y), SafeInverse(_localScale.z)};
    // Multiplying by one keeps every value, so a unit scale (and its inverse) is skipped.
    _unitScale = _localScale == Vector3::One();
}

// Scale, then rotate, then translate. With scale 2, no rotation and position (5, 0, 0), the point
// (1, 0, 0) becomes (2, 0, 0) and then (7, 0, 0).
inline Vector3 Transform::ToParentSpace(Vector3 local) const {
    const Vector3 scaled = _unitScale ? local : Vector3::Scale(_localScale, local);
    const Vector3 rotated = Rotate(_localRotation, _identityRotation, scaled);
    return rotated + _localPosition;
}

// Undoes ToParentSpace in reverse order: (7, 0, 0) in the example there goes back to (2, 0, 0) and
// then (1, 0, 0). On an axis with zero scale the result is 0, as the original coordinate is lost.
inline Vector3 Transform::FromParentSpace(Vector3 inParent) const {
    const Vector3 offset = inParent - _localPosition;
    const Vector3 unrotated = Rotate(_inverseLocalRotation, _identityRotation, offset);
    return _unitScale ? unrotated : Vector3::Scale(unrotated, _inverseLocalScale);
}

// Climbs from this object to the root using local values only, so it neither reads nor fills the
// world caches.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 point = local;
    for (const Transform* node = this; node; node = node->Parent()) point = node->ToParentSpace(point);
    return point;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // From the root down: gather the chain first.
    const Transform* chain[MAX_INLINE_DEPTH];
    int depth = 0;
    const Transform* node = this;
    for (; node && depth < MAX_INLINE_DEPTH; node = node->Parent()) chain[depth++] = node;
    // For a chain of 40, the array holds this object and the 31 above it, and the recursion takes
    // the other 8. Its result is in the space of the last node gathered's parent, where the loop
    // below carries on.
    Vector3 point = node ? node->InverseTransformPoint(world) : world;
    while (depth > 0) point = chain[--depth]->FromParentSpace(point);
    return point;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* self = GetGameObject();
    GameObject* newParent = parent ? parent->GetGameObject() : nullptr;
    if (newParent == self->Parent()) return;
    // Such a move would make an object own itself through its descendants and cut the loop off
    // from the scene.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Can't parent '" + self->Name() + "' under itself or its own child");
        return;
    }
    // The world pose must be read before detaching, while the old parent chain still defines it.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    LayoutRevision::BumpSize();
    std::unique_ptr<GameObject> owned = self->DetachFromOwner();
    if (newParent) {
        if (self->GetScene() != newParent->GetScene()) self->SetSceneRecursive(newParent->GetScene());
        owned->_parent = newParent;
        newParent->_children.push_back(std::move(owned));
    } else {
        self->GetScene()->_roots.push_back(std::move(owned));
    }
    // Local values are unchanged but the chain above is new, so every world value kept in this
    // subtree is void.
    MarkWorldDirty();

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Transform* now = Parent();
        // A world scale of 6 under a parent of lossy scale 2 gives a local 3. An axis where the
        // parent's scale is 0 gets 0, so its world scale is not kept.
        _localScale = now ? InverseScale(worldScale, now->LossyScale()) : worldScale;
        NoteLocalScale();
        MarkWorldDirty();
    }
}

size_t Transform::ChildCount() const { return GetGameObject()->Children().size(); }

Transform* Transform::GetChild(size_t index) const {
    const auto& children = GetGameObject()->Children();
    return index < children.size() ? &children[index]->GetTransform() : nullptr;
}

// Picks the list that owns an object: its parent's children, or the scene's roots when it has no
// parent.
struct HierarchyAccess {
    static GameObject::ObjectList& Siblings(GameObject& object) {
        return object._parent ? object._parent->_children : object._scene->_roots;
    }
};

size_t Transform::GetSiblingIndex() const {
    auto& siblings = HierarchyAccess::Siblings(*GetGameObject());
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == GetGameObject()) return i;
    }
    // Not being found also gives 0, the same answer as for the first sibling.
    return 0;
}

void Transform::SetSiblingIndex(size_t index) {
    auto& siblings = HierarchyAccess::Siblings(*GetGameObject());
    const size_t current = GetSiblingIndex();
    index = std::min(index, siblings.size() - 1);
    if (index == current) return;
    LayoutRevision::Bump();
    // The pointer is taken out before the erase, which would otherwise destroy the object. The
    // index counts in the final order: moving A to 2 in [A, B, C, D] leaves [B, C, D], and
    // inserting at 2 gives [B, C, A, D].
    auto owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(HierarchyAccess::Siblings(*GetGameObject()).size() - 1); }

// Takes one name per step: "A/B" looks up A here, then B under A. An empty path returns this
// transform, and a single trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* node = GetGameObject();
    while (!path.empty()) {
        const auto slash = path.find('/');
        node = node->FindChild(path.substr(0, slash));
        if (!node) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return &node->GetTransform();
}

// The walk starts at this object, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node; node = node->Parent()) {
        if (node == &ancestor) return true;
    }
    return false;
}

}  // namespace fl
