/*
 * Steps the plane towards its target on each tick; _move is cleared before listeners hear of the
 * arrival, so one may start the next shift at once.
 */
#include "puzzle/boat/WaterTile.h"

#include "platform/scene/Transform.h"

namespace fl {

void WaterTile::Tick(float deltaTime) {
    if (!_move) return;
    Transform& own = GetTransform();
    own.SetPosition(Vector3::MoveTowards(own.Position(), _targetPosition, _speed * deltaTime));
    if (Vector3::Distance(own.Position(), _targetPosition) < ARRIVAL_DISTANCE) {
        _move = false;
        OnStopMovement.Invoke(this);
    }
}

}  // namespace fl
