#pragma once

#include "core/BaseView.h"
#include "platform/events/Event.h"
#include "platform/math/Vector3.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// A plane's role in the row of water planes.
enum class WaterAlignment { None = 0, Last = 1, First = 2 };

}  // namespace fl

FL_ENUM_NAMES(fl::WaterAlignment, {0, "None"}, {1, "Last"}, {2, "First"});

namespace fl {

// One water plane of the conveyor: shifts towards a target at its speed and reports the end.
class WaterTile final : public BaseView {
    FL_COMPONENT(WaterTile)

public:
    // Closer than this to the target ends the shift.
    static constexpr float ARRIVAL_DISTANCE = 0.01f;

    Event<WaterTile*> OnStopMovement;

    WaterAlignment Alignment() const { return _waterAlignment; }
    bool Moving() const { return _move; }
    void SetSpeed(float speed) { _speed = speed; }
    void SetMovementTarget(Vector3 position) {
        _targetPosition = position;
        _move = true;
    }
    void Stop() { _move = false; }
    void SetAlignment(WaterAlignment waterAlignment) { _waterAlignment = waterAlignment; }
    void Tick(float deltaTime);

    void Fields(FieldVisitor& v) override { v("_waterAlignment", _waterAlignment); }

private:
    WaterAlignment _waterAlignment = WaterAlignment::None;
    Vector3 _targetPosition;
    bool _move = false;
    float _speed = 0.f;
};

}  // namespace fl
