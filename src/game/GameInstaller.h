#pragma once

#include "platform/container/Container.h"
#include "platform/container/ContainerInterfaces.h"
#include "platform/scene/Component.h"
#include "core/SceneData.h"
#include "platform/scene/FieldVisitor.h"
#include "tools/ITickableSystem.h"

namespace fl {

class Container;
class GameSystem;
class SceneData;

// The game scene's installer: registers every system, factory and pool of the game, starts the
// loading pipeline once everything is in place, and carries the engine's frame to the systems.
class GameInstaller final : public Component, public IInitializable, public ITickable, public ILateTickable {
    FL_COMPONENT(GameInstaller)

public:
    void InstallBindings(Container& container);
    void InitExecutionOrder() {}

    // Container entry points.
    void Initialize() override;
    void Tick() override;
    void LateTick() override;

    SceneData* GetSceneData() const { return _sceneData.Get(); }
    void Fields(FieldVisitor& v) override { v("_sceneData", _sceneData); }

private:
    void BindAssetRecords(Container& container);
    void BindSystems(Container& container);
    void BindFactories(Container& container);
    void BindPools(Container& container);
    // A component of type T placed under this installer's object, registered under all its
    // interfaces; nothing when there is none.
    template <class T, class... Interfaces>
    void AddSingleTemplate(Container& container);

    Ref<SceneData> _sceneData;
    Container* _container = nullptr;
    GameSystem* _game = nullptr;
    // The frame's systems, resolved again only when the bindings change.
    ResolvedList<ITickableSystem> _tickables;
    ResolvedList<ILateTickableSystem> _lateTickables;
};

}  // namespace fl
