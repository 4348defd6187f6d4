#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// A walker that goes straight to its destination at its speed: there is no navigation mesh, a
// level's walkable area is implicit. The level is flat, so the agent walks in the horizontal plane
// and stands at its destination's height (y) from its first step on; speed and remaining distance
// are horizontal. It lands exactly on the destination, never past it, and does not turn its object
// (walkers face their way themselves).
//
// Movement happens at one place in the frame: the runtime's navigation step, the first engine mover,
// after the game's late tick, with the scaled delta. SetDestination leaves the path pending until
// that step, which resolves it and takes the first stride in the same go; so within the frame of the
// call and up to its navigation step PathPending() is true, and from the next game tick on it is
// false. The path ends on arrival (HasPath() false, RemainingDistance() 0).
//
// A disabled agent, or one whose object is inactive in the hierarchy or being destroyed, does not
// move and loses its path; as with the common engine, SetDestination on it is refused (false) and
// a re-enabled agent stands where its object is until it gets a new destination.
class NavMeshAgent final : public Component {
    FL_COMPONENT(NavMeshAgent)

public:
    static constexpr float DEFAULT_SPEED = 3.5f;

    NavMeshAgent() = default;
    // A copy (an instantiated template) has the same settings but no path.
    NavMeshAgent(const NavMeshAgent& other) : Component(other), _speed(other._speed) {}

    // False, changing nothing, while the agent cannot walk (see above).
    bool SetDestination(Vector3 target);
    // The last accepted destination, or the last warp point, whichever came later.
    Vector3 Destination() const { return _destination; }
    float Speed() const { return _speed; }
    // Units per second of game time; negative speeds stand still.
    void SetSpeed(float speed) { _speed = speed > 0.f ? speed : 0.f; }

    // Puts the object at `position` exactly (height included) and drops the path. Works on a
    // disabled agent too: there is no mesh to be placed on, only the object to move.
    void Warp(Vector3 position);
    // Stands the agent still without losing its path; Resume walks on. SetDestination keeps the
    // stopped state, as the common engine does.
    void Stop() { _stopped = true; }
    void Resume() { _stopped = false; }
    bool IsStopped() const { return _stopped; }
    void ResetPath();

    // Hides the component's setter so that disabling also drops the path (an agent disabled through
    // the base class loses it at the next navigation step instead).
    void SetEnabled(bool enabled);

    bool PathPending() const { return _pathPending; }
    bool HasPath() const { return _hasPath; }
    // Horizontal distance to the destination while a path is pending or followed; 0 without one.
    float RemainingDistance() const;

    // The navigation step for this agent. Returns whether it still has somewhere to go.
    bool Advance(float deltaTime);

    void Fields(FieldVisitor& v) override { v("_speed", _speed); }

private:
    bool CanWalk() const;

    float _speed = DEFAULT_SPEED;
    Vector3 _destination;
    bool _pathPending = false;
    bool _hasPath = false;
    bool _stopped = false;
};

}  // namespace fl
