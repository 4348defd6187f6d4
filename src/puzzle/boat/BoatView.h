#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Ref.h"
#include "platform/ui/AnimationPlayer.h"
#include "points/BasePointView.h"

namespace fl {

class GameBalanceConfigs;
class LevelSystem;
class PeopleFactory;
class PointsFactory;

enum class BoatState { None = 0, Move = 1, Stop = 2 };

// The boat that carries the puzzle from stop to stop: it sails straight to its next stop point,
// reports the stop, and shows or hides its ladder. Trains aboard are its children.
class BoatView final : public BasePointView {
    FL_COMPONENT(BoatView)

public:
    // Closer than this to the stop point counts as arrived.
    static constexpr float ARRIVAL_DISTANCE = 0.1f;

    Event<> OnStop;

    void Inject(Container& container) override;
    void Init() override;
    void OnStartSession();
    void MoveToNextStop();
    void ShowLadder();
    void HideLadder();
    void SetState(BoatState boatState);
    void Tick(float deltaTime) override;

    BoatState State() const { return _state; }
    int StopPointId() const { return _stopPointId; }
    size_t StopPointCount() const { return _stopPoints.size(); }

    void Fields(FieldVisitor& v) override;

private:
    Ref<AnimationPlayer> _animation;
    std::vector<Ref<Transform>> _stopPoints;

    GameBalanceConfigs* _balance = nullptr;
    PeopleFactory* _peopleFactory = nullptr;
    PointsFactory* _pointsFactory = nullptr;
    LevelSystem* _levelSystem = nullptr;

    float _speed = 0.f;
    BoatState _state = BoatState::None;
    int _stopPointId = -1;
    Ref<Transform> _currentStopPoint;
};

}  // namespace fl

FL_ENUM_NAMES(fl::BoatState, {0, "None"}, {1, "Move"}, {2, "Stop"});
