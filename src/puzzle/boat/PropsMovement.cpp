/*
 * Shifts the water planes forward by one step and recycles the one that ends the row. Move gives
 * each plane a target and listens to the plane marked Last; when that one stops, the handler swaps
 * the roles and places it behind the plane that was First. Tick has to run for the planes to
 * advance.
 */
#include "puzzle/boat/PropsMovement.h"

#include "platform/scene/Transform.h"

namespace fl {

void PropsMovement::Init() {
    for (const Ref<WaterTile>& tile : _waterTiles) {
        if (WaterTile* plane = tile.Get()) plane->SetSpeed(_speed);
    }
}

void PropsMovement::Move() {
    for (const Ref<WaterTile>& tile : _waterTiles) {
        WaterTile* plane = tile.Get();
        if (!plane) continue;
        const Transform& transform = plane->GetTransform();
        plane->SetMovementTarget(transform.Position() + transform.Forward() * _tileStep);
        if (plane->Alignment() == WaterAlignment::Last) {
            // Removing first leaves a single subscription when Move is called again before the
            // plane has stopped.
            plane->OnStopMovement.Remove(this, &PropsMovement::WaterTileOnStopMovement);
            plane->OnStopMovement.Add(this, &PropsMovement::WaterTileOnStopMovement);
        }
    }
}

void PropsMovement::WaterTileOnStopMovement(WaterTile* waterTile) {
    if (!waterTile) return;
    // The First plane is looked up before the roles change; afterwards the search could return the
    // recycled plane itself.
    WaterTile* front = nullptr;
    for (const Ref<WaterTile>& tile : _waterTiles) {
        if (WaterTile* plane = tile.Get(); plane && plane->Alignment() == WaterAlignment::First) {
            front = plane;
            break;
        }
    }
    if (front) {
        front->SetAlignment(WaterAlignment::Last);
        front->Stop();
    }
    waterTile->OnStopMovement.Remove(this, &PropsMovement::WaterTileOnStopMovement);
    waterTile->SetAlignment(WaterAlignment::First);
    // Without a front plane there is no place to recycle to: the plane stays where it ended.
    if (front) {
        const Transform& anchor = front->GetTransform();
        // With the anchor at z 10 facing +z and a step of 4, the recycled plane lands at z 6.
        waterTile->GetTransform().SetPosition(anchor.Position() - anchor.Forward() * _tileStep);
    }
}

void PropsMovement::Tick(float deltaTime) {
    for (const Ref<WaterTile>& tile : _waterTiles) {
        if (WaterTile* plane = tile.Get()) plane->Tick(deltaTime);
    }
}

void PropsMovement::Fields(FieldVisitor& v) {
    BasePointView::Fields(v);
    v("_waterTiles", _waterTiles);
    v("_tileStep", _tileStep);
    v("_speed", _speed);
}

}  // namespace fl
