/*
 * Puts the project-wide records and services into the container and also publishes three of the
 * records through static instances. It has to run before GameInstaller, which resolves Templates
 * while binding its pools. The language is chosen before PrettyPrint receives the localization.
 */
#include "game/ProjectInstaller.h"

#include "balance/GameBalanceConfigs.h"
#include "content/GameResources.h"
#include "content/Localization.h"
#include "content/PrettyPrint.h"
#include "content/ProjectSettings.h"
#include "content/Templates.h"
#include "core/GameFlags.h"
#include "core/ITutorialEvents.h"
#include "platform/container/Container.h"
#include "services/analytics/AnalyticsSystem.h"

namespace fl {

// Only references are stored; nothing is bound or loaded until InstallBindings.
ProjectInstaller::ProjectInstaller(ProjectSettings& projectSettings, Templates& templates, GameResources& resources,
                                   GameBalanceConfigs& balances, Localization& localization)
    : _projectSettings(projectSettings), _templates(templates), _resources(resources), _balances(balances),
      _localization(localization) {}

void ProjectInstaller::InstallBindings(Container& container) {
    BindAssetRecords(container);
    BindSystems(container);
    PrettyPrint::Init(_localization);
}

void ProjectInstaller::BindAssetRecords(Container& container) {
    container.BindInstance(_projectSettings).NonLazy();
    container.BindInstance(_templates).NonLazy();
    container.BindInstance(_resources).NonLazy();
    container.BindInstance(_balances).NonLazy();
    container.BindInstance(_localization).NonLazy();
    // The static instances are set before CacheTemplates and SetLanguage, so code reached from
    // those calls can already use them.
    Templates::SetInstance(&_templates);
    GameResources::SetInstance(&_resources);
    Localization::SetInstance(&_localization);
    _templates.CacheTemplates();
    // None has no texts: a settings file naming it still shows the game in English.
    _localization.SetLanguage(_projectSettings.Language == Language::None ? Language::En
                                                                          : _projectSettings.Language);
}

void ProjectInstaller::BindSystems(Container& container) {
    container.Bind<GameFlags>().NonLazy();
    // Bound under IAnalyticsEvents as well, so callers can depend on the interface alone.
    container.Bind<AnalyticsSystem>().WithInterfaces<IAnalyticsEvents>().NonLazy();
}

}  // namespace fl
