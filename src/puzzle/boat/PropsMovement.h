#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "points/BasePointView.h"
#include "puzzle/boat/WaterTile.h"

namespace fl {

// The water: a row of planes that shift by one tile step and recycle the plane at the end of the
// row to the front. It stands still unless something asks it to shift.
class PropsMovement final : public BasePointView {
    FL_COMPONENT(PropsMovement)

public:
    void Init() override;
    void Move();
    void WaterTileOnStopMovement(WaterTile* waterTile);
    void Stop() {}
    void Tick(float deltaTime) override;

    const std::vector<Ref<WaterTile>>& WaterTiles() const { return _waterTiles; }

    void Fields(FieldVisitor& v) override;

private:
    std::vector<Ref<WaterTile>> _waterTiles;
    float _tileStep = 1.f;
    float _speed = 1.f;
};

}  // namespace fl
