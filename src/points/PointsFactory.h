#pragma once

#include <vector>

#include "balance/PointType.h"
#include "platform/scene/Ref.h"
#include "points/BasePointView.h"
#include "tools/ITickableSystem.h"

namespace fl {

class Container;
class GameBalanceConfigs;
class GameSystem;
class LevelSystem;

// The points of the level that is loaded: gathered, configured and restored from the save when
// the level has loaded, played when it starts, ticked every frame, torn down with the level. A
// point is known by its id (its place in the gathering order), its kind and its region (the
// game's level number when it was gathered).
class PointsFactory final : public ITickableSystem {
public:
    PointsFactory(Container& container, GameBalanceConfigs& balance, LevelSystem& levels, GameSystem& game);
    ~PointsFactory() override;
    PointsFactory(const PointsFactory&) = delete;
    PointsFactory& operator=(const PointsFactory&) = delete;

    // The first registered point of that kind, or none.
    BasePointView* GetPointViewTypeOf(PointType type) const;
    // The same, as the kind's own class (none when the point is of another class).
    template <class T>
    T* GetPointViewTypeOf(PointType type) const {
        return dynamic_cast<T*>(GetPointViewTypeOf(type));
    }
    // The registered points, in registration order.
    const std::vector<Ref<BasePointView>>& GetPoints() const { return _points; }
    // The first registered point whose id, kind and region all match, or none.
    BasePointView* GetPoint(int id, PointType pointType, int region) const;

    void Tick(float deltaTime) override;

private:
    void OnLoadedLevel();
    void OnPlayLevel();
    void OnDestroyLevel();
    const BasePointConfig* ConfigOf(PointType type) const;

    Container& _container;
    GameBalanceConfigs& _balance;
    LevelSystem& _levels;
    GameSystem& _game;
    std::vector<Ref<BasePointView>> _points;
};

}  // namespace fl
