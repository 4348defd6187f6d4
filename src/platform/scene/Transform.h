#pragma once

#include <cstring>
#include <string_view>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace fl {

// Position, rotation and scale of a scene object, local to its parent. The hierarchy itself
// lives on GameObject (a parent owns its children); these are the spatial views of it.
class Transform final : public Component {
    FL_COMPONENT(Transform)

public:
    Transform() = default;
    // A copy keeps the local values; its world pose is worked out afresh under its own parent.
    Transform(const Transform& other)
        : Component(other),
          _localPosition(other._localPosition),
          _localRotation(other._localRotation),
          _localScale(other._localScale),
          _inverseLocalRotation(other._inverseLocalRotation),
          _inverseLocalScale(other._inverseLocalScale),
          _identityRotation(other._identityRotation),
          _unitScale(other._unitScale) {}

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) {
        if (SameBits(position, _localPosition)) return;
        _localPosition = position;
        MarkWorldDirty();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation) {
        const Quaternion normalized = rotation.Normalized();
        if (SameBits(normalized, _localRotation)) return;
        _localRotation = normalized;
        NoteLocalRotation();
        MarkWorldDirty();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) {
        if (SameBits(scale, _localScale)) return;
        _localScale = scale;
        NoteLocalScale();
        MarkWorldDirty();
    }
    // Euler angles in degrees, each in [0, 360).
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale without shear, as the product of the scales up the chain.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
    void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }

    // True while the world position and rotation worked out last still hold: neither this object's
    // local values nor those of an object above it, nor its place in the hierarchy, have changed
    // since. A follower that set this pose can then tell that setting it again would change nothing.
    bool KeepsWorldPose() const { return (_clean & (CLEAN_POSITION | CLEAN_ROTATION)) == (CLEAN_POSITION | CLEAN_ROTATION); }

    Transform* Parent() const;
    // Moves this object under `parent` (none: the root of its scene). With worldPositionStays the
    // world pose is kept; otherwise the local values are kept relative to the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const;
    Transform* GetChild(size_t index) const;
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    // Descendant by a '/'-separated path of names; none when a step is missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    // The world position, rotation and lossy scale are kept once worked out, until this object's
    // local values or those of an object above it change, or it moves in the hierarchy. They are
    // worked out exactly as without the cache, so every result is the same to the bit.
    enum CleanBits : unsigned char { CLEAN_POSITION = 1, CLEAN_ROTATION = 2, CLEAN_SCALE = 4 };
    // Setting a value to the very bits it has changes nothing, so what is kept stays true (a
    // camera set to its unmoved rig each frame keeps its world pose). -0 and +0 differ here.
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    void MarkWorldDirty();
    // The inverses of the local rotation and scale are kept beside them: a world position set on
    // an object deep in the scene goes back through every object above it.
    void NoteLocalRotation();
    void NoteLocalScale();
    // One step between this object's space and its parent's, to the bit as the full formula: an
    // identity rotation or a unit scale takes a shorter way only where the result is the same.
    Vector3 ToParentSpace(Vector3 local) const;
    Vector3 FromParentSpace(Vector3 inParent) const;
    // After a world value of this object was kept: this object and those above it no longer have
    // a wholly dirty subtree. Marked subtrees nest (an object joins a parent marked, as a new one
    // or through SetParent), so the marks to take back run up from here without a gap.
    void NoteClean() const {
        for (const Transform* node = this; node && node->_subtreeDirty; node = node->Parent()) node->_subtreeDirty = false;
    }

    Vector3 _localPosition = Vector3::Zero();
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale = Vector3::One();
    Quaternion _inverseLocalRotation = Quaternion::Inverse(Quaternion::Identity());
    Vector3 _inverseLocalScale = Vector3::One();
    bool _identityRotation = true;  // x, y and z zero (of either sign), w one
    bool _unitScale = true;
    mutable Vector3 _worldPosition;
    mutable Quaternion _worldRotation;
    mutable Vector3 _lossyScale;
    mutable unsigned char _clean = 0;
    // This object and every object below it keep no world value: marking it dirty again can stop
    // here. Moving a busy object each frame then costs one mark, not a walk of all it carries.
    // A new transform (a copy too) has none yet.
    mutable bool _subtreeDirty = true;
};

}  // namespace fl
