#pragma once

#include <memory>

namespace fl {

class Container;
class GameBalanceConfigs;
class GameResources;
class Localization;
class ProjectSettings;
class Templates;

// The project-wide installer: the asset records and the services that do not depend on the scene.
// The records are owned by the caller (they live for the whole run).
class ProjectInstaller {
public:
    ProjectInstaller(ProjectSettings& projectSettings, Templates& templates, GameResources& resources,
                     GameBalanceConfigs& balances, Localization& localization);

    void InstallBindings(Container& container);

private:
    void BindAssetRecords(Container& container);
    void BindSystems(Container& container);

    ProjectSettings& _projectSettings;
    Templates& _templates;
    GameResources& _resources;
    GameBalanceConfigs& _balances;
    Localization& _localization;
};

}  // namespace fl
