#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"

namespace fl {

class Scene;
class Transform;

// A camera pose the game moves around: its own Transform carries position and rotation, the lens
// its vertical field of view. It draws nothing; a CameraBrain copies the active one onto the engine
// camera every frame. Optional targets: with a follow target the pose sits at the target's
// position plus the world-space follow offset, with a look-at target it turns to face it. Both
// are applied when the brain runs, so they win over tweens of the same pose.
class VirtualCamera final : public Component {
    FL_COMPONENT(VirtualCamera)

public:
    VirtualCamera();
    VirtualCamera(const VirtualCamera& other);
    ~VirtualCamera() override;

    // Degrees, kept inside the engine camera's limits.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    // The live camera with the highest priority is the active one.
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    Transform* FollowTarget() const { return _follow.Get(); }
    void SetFollowTarget(Transform* target) { _follow = target; }
    Transform* LookAtTarget() const { return _lookAt.Get(); }
    void SetLookAtTarget(Transform* target) { _lookAt = target; }
    Vector3 FollowOffset() const { return _followOffset; }
    void SetFollowOffset(Vector3 offset) { _followOffset = offset; }

    // Places this object's Transform from the follow and look-at targets, when it has any.
    void UpdatePose();

    // True for an enabled camera on an object active in `scene`'s hierarchy and not being destroyed.
    bool IsLiveIn(const Scene& scene) const;
    // The highest-priority live camera of `scene`; of equal priorities the one created first.
    static VirtualCamera* Active(const Scene& scene);

    void Fields(FieldVisitor& v) override;

private:
    float _fieldOfView = 60.f;
    int _priority = 10;
    Ref<Transform> _follow;
    Ref<Transform> _lookAt;
    Vector3 _followOffset = Vector3::Zero();
};

}  // namespace fl
