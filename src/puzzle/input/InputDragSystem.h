#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "puzzle/input/ParallelCheck.h"
#include "tools/ITickableSystem.h"

namespace fl {

class BasePeopleView;
class CollisionListener;
class Container;
class GameCamera;

// Turns press, drag and release into a path of neighbouring tiles, shows it with line pieces
// while it grows, and on release hands it to the train whose end stands on the first tile.
class InputDragSystem final : public ITickableSystem {
public:
    // How far the rays reach, in world units.
    static constexpr float MAX_DISTANCE = 100.f;

    Event<> PointDown;
    Event<> PointUp;

    explicit InputDragSystem(Container& container);

    void Tick(float deltaTime) override;
    void InputOff() { _blockInput = true; }
    void InputOn() { _blockInput = false; }

    bool Dragging() const { return _drag; }
    const std::vector<Ref<CollisionListener>>& Path() const { return _collisionListeners; }
    // Room for a path over every tile of a board of `tiles` tiles, taken as the level loads.
    void PrepareForBoard(size_t tiles);

private:
    GameCamera* Camera();
    CollisionListener* TileAtPointer();
    void Press(bool takenByUI);
    void Grow();
    void Release(bool canceled);
    BasePeopleView* MainPeople(const CollisionListener& first, const std::vector<CollisionListener*>& path);
    void ClearPath();

    Container& _container;
    GameCamera* _gameCamera = nullptr;
    bool _drag = false;
    bool _blockInput = false;
    Color _currentColor = Color::White();
    std::vector<Ref<CollisionListener>> _collisionListeners;
    ParallelCheck _parallelCheck;
    // Buffers kept between paths, so that growing and releasing one allocates nothing.
    std::vector<NeighborAlignment> _dirs;
    std::vector<CollisionListener*> _releasedPath;
    std::vector<BasePeopleView*> _ends;
};

}  // namespace fl
