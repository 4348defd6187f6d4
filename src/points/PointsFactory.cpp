/*
 * Follows the level through three LevelSystem events and keeps one list of the points found under
 * it. Loading gathers, configures, numbers and registers the points, then has the save loaded onto
 * them; play and tick walk that list; destruction tells the points still alive, then empties the
 * list and drops the container binding. The list holds references that may come back null, so
 * walks and lookups skip a point that has gone.
 */
#include "points/PointsFactory.h"

#include <string>

#include "balance/GameBalanceConfigs.h"
#include "core/GameSystem.h"
#include "core/LevelSystem.h"
#include "platform/container/Container.h"
#include "platform/io/Format.h"
#include "platform/io/Log.h"
#include "platform/scene/GameObject.h"
#include "save/SaveSystem.h"

namespace fl {

PointsFactory::PointsFactory(Container& container, GameBalanceConfigs& balance, LevelSystem& levels, GameSystem& game)
    : _container(container), _balance(balance), _levels(levels), _game(game) {
    _levels.OnLoadedLevel.Add(this, &PointsFactory::OnLoadedLevel);
    _levels.OnPlayLevel.Add(this, &PointsFactory::OnPlayLevel);
    _levels.OnDestroyLevel.Add(this, &PointsFactory::OnDestroyLevel);
}

// The events hold this object's address, so the handlers must come off before it goes; the level
// system therefore has to outlive the factory.
PointsFactory::~PointsFactory() {
    _levels.OnLoadedLevel.Remove(this, &PointsFactory::OnLoadedLevel);
    _levels.OnPlayLevel.Remove(this, &PointsFactory::OnPlayLevel);
    _levels.OnDestroyLevel.Remove(this, &PointsFactory::OnDestroyLevel);
}

const BasePointConfig* PointsFactory::ConfigOf(PointType type) const {
    for (const BasePointConfig& config : _balance.DefaultBalance().Points) {
        if (config.Type == type) return &config;
    }
    return nullptr;
}

void PointsFactory::OnLoadedLevel() {
    LevelView* level = _levels.CurrentLevel();
    if (!level) return;
    const int region = _game.Level();
    const std::vector<BasePointView*> found = level->GetGameObject()->GetComponentsInChildren<BasePointView>();
    for (size_t i = 0; i < found.size(); ++i) {
        BasePointView& point = *found[i];
        const BasePointConfig* config = ConfigOf(point.Type());
        if (!config)
            Log::Warning(Format("Points: the balance has no config for point kind {0} ('{1}' in level {2}); it has no prices",
                                EnumName(point.Type()), point.GetGameObject()->Name(), level->Id()));
        // A missing config is passed on as null and the point is still registered, so ids stay
        // equal to the gathering index: the third point found gets id 2 whether or not the second
        // has a config.
        point.SetConfig(config);
        point.Init();
        point.SetId(static_cast<int>(i));
        point.SetRegion(region);
        _points.emplace_back(&point);
        _container.BindInstance(point);
    }
    // Saved points are matched by id, kind and region, so loading waits until the whole list is
    // numbered and registered.
    if (SaveSystem* save = _container.TryResolve<SaveSystem>()) save->LateLoadData();
}

void PointsFactory::OnPlayLevel() {
    // Walks a copy, so a Play that adds to or empties the list cannot upset the iteration.
    for (const Ref<BasePointView>& point : std::vector<Ref<BasePointView>>(_points)) {
        if (BasePointView* target = point.Get()) target->Play();
    }
}

void PointsFactory::Tick(float deltaTime) {
    // A point's tick may change the list; the count is read again each time round.
    for (size_t i = 0; i < _points.size(); ++i) {
        if (BasePointView* point = _points[i].Get()) point->Tick(deltaTime);
    }
}

void PointsFactory::OnDestroyLevel() {
    for (const Ref<BasePointView>& point : _points) {
        if (BasePointView* target = point.Get()) target->OnDestroy();
    }
    _points.clear();
    _container.Unbind<BasePointView>();
}

BasePointView* PointsFactory::GetPointViewTypeOf(PointType type) const {
    for (const Ref<BasePointView>& point : _points) {
        if (BasePointView* target = point.Get(); target && target->Type() == type) return target;
    }
    return nullptr;
}

BasePointView* PointsFactory::GetPoint(int id, PointType pointType, int region) const {
    for (const Ref<BasePointView>& point : _points) {
        BasePointView* target = point.Get();
        if (target && target->ID() == id && target->Type() == pointType && target->Region() == region) return target;
    }
    return nullptr;
}

}  // namespace fl
