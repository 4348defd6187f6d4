#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenClock.h"
#include "platform/tween/TweenHandle.h"

namespace fl {

class Object;
class Transform;

namespace detail {
class TweenEngine;
}

// Owns every live tween and sequence and advances them per clock. New tweens start playing on
// the Scaled clock with the OutQuad ease, and read their start values when their delay is over.
// Transform tweens follow their transform's life: once it is destroyed they stop silently.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    TweenHandle Move(Transform& transform, Vector3 to, float duration);
    TweenHandle LocalMove(Transform& transform, Vector3 to, float duration);
    // One axis only; the other two are left to whatever else moves the transform.
    TweenHandle MoveX(Transform& transform, float to, float duration);
    TweenHandle MoveY(Transform& transform, float to, float duration);
    TweenHandle MoveZ(Transform& transform, float to, float duration);
    TweenHandle LocalMoveX(Transform& transform, float to, float duration);
    TweenHandle LocalMoveY(Transform& transform, float to, float duration);
    TweenHandle LocalMoveZ(Transform& transform, float to, float duration);
    // The shortest way round, whatever angles the target was given in.
    TweenHandle Rotate(Transform& transform, Quaternion to, float duration);
    TweenHandle Rotate(Transform& transform, Vector3 eulerDegrees, float duration);
    TweenHandle LocalRotate(Transform& transform, Quaternion to, float duration);
    TweenHandle LocalRotate(Transform& transform, Vector3 eulerDegrees, float duration);
    // Local scale.
    TweenHandle Scale(Transform& transform, Vector3 to, float duration);
    TweenHandle Scale(Transform& transform, float uniform, float duration);

    TweenHandle Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                      float duration);
    TweenHandle Vector2To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                          float duration);
    TweenHandle Vector3To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                          float duration);
    TweenHandle ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                        float duration);
    // Anchored position of a UI rectangle: a Vector2 tween that dies with the rectangle's owner.
    TweenHandle AnchorPos(const Object& owner, std::function<Vector2()> getter,
                          std::function<void(Vector2)> setter, Vector2 to, float duration);

    SequenceHandle Sequence();

    // Kills every tween whose target is that object, or a component of that scene object.
    // Returns how many were killed.
    int Kill(const Object& target, bool complete = false);
    int KillById(int id, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    // No callbacks, values left where they are.
    void KillAll();

    // Advances the tweens of one clock. Tweens created during the call wait for the next one.
    void Update(TweenClock clock, float deltaTime);
    // Live tweens and sequences, those inside sequences included.
    size_t ActiveCount() const;

private:
    TweenHandle Wrap(uint32_t index) const;

    std::shared_ptr<detail::TweenEngine> _engine;
};

}  // namespace fl
