/*
 * Walks an agent in a straight line: SetDestination records the target and queues the agent with
 * the runtime, and each Advance turns a pending path into a followed one and moves the object by
 * one stride. CanWalk gates both, and ResetPath clears the two path flags.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/Runtime.h"
#include "platform/scene/GameObject.h"

namespace fl {
namespace {

Vector3 Horizontal(Vector3 from, Vector3 to) {
    return {to.x - from.x, 0.f, to.z - from.z};
}

}  // namespace

// Walks up the parent chain, since an inactive or dying ancestor stops the agent too.
bool NavMeshAgent::CanWalk() const {
    if (!Enabled() || IsDestroyRequested())
        return false;
    const GameObject* object = GetGameObject();
    if (!object)
        return false;
    for (const GameObject* node = object; node; node = node->Parent()) {
        if (!node->ActiveSelf() || node->IsDestroyRequested())
            return false;
    }
    return true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!CanWalk())
        return false;
    _destination = target;
    _pathPending = true;
    if (Runtime* runtime = Runtime::Current())
        runtime->Navigation().Add(*this);
    return true;
}

void NavMeshAgent::Warp(Vector3 position) {
    if (!GetGameObject())
        return;
    GetTransform().SetPosition(position);
    _destination = position;
    ResetPath();
}

// Keeps the destination and the stopped state.
void NavMeshAgent::ResetPath() {
    _pathPending = false;
    _hasPath = false;
}

void NavMeshAgent::SetEnabled(bool enabled) {
    Component::SetEnabled(enabled);
    if (!enabled)
        ResetPath();
}

float NavMeshAgent::RemainingDistance() const {
    if ((!_pathPending && !_hasPath) || !GetGameObject())
        return 0.f;
    return Horizontal(GetTransform().Position(), _destination).Magnitude();
}

bool NavMeshAgent::Advance(float deltaTime) {
    if (!CanWalk()) {
        ResetPath();
        return false;
    }
    // Comes before the stopped check, so a stopped agent's path leaves the pending state too.
    if (_pathPending) {
        _pathPending = false;
        _hasPath = true;
    }
    if (!_hasPath)
        return false;
    // True keeps the agent listed, so Resume needs no new registration.
    if (_stopped)
        return true;

    Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Vector3 toTarget = Horizontal(position, _destination);
    const float distance = toTarget.Magnitude();
    const float stride = _speed * (deltaTime > 0.f ? deltaTime : 0.f);
    // Speed 3.5 and delta 0.1 give a stride of 0.35, so a distance of 0.3 ends the path here.
    if (distance <= stride) {
        transform.SetPosition(_destination);
        _hasPath = false;
        return false;
    }
    Vector3 next = position + toTarget * (stride / distance);
    next.y = _destination.y;
    transform.SetPosition(next);
    return true;
}

}  // namespace fl
