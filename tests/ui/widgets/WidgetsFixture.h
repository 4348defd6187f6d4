/*
 * Builds the small UI scene that the widget tests share and gives them a factory ready for use.
 * The constructor loads the shipped templates and the scene text, binds scene data, resources,
 * windows system, pools and factory in a container, and then initialises the factory. Tests spawn
 * through the factory and read the pools through the container. Extra objects can be loaded later
 * from JSON text with the same helper that loads the scene.
 */
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "content/ContentFolder.h"
#include "content/GameResources.h"
#include "content/Templates.h"
#include "core/SceneData.h"
#include "platform/container/Container.h"
#include "platform/scene/SceneDocument.h"
#include "support/EngineFixture.h"
#include "ui/widgets/TargetUIElement.h"
#include "ui/widgets/TargetUIPool.h"
#include "ui/widgets/UIFactory.h"
#include "ui/widgets/UIPools.h"
#include "ui/windows/BaseUIView.h"
#include "ui/windows/WindowsSystem.h"

namespace fl::test {

// The text must be valid JSON, as the parser throws otherwise. With a parent the new object goes
// under it in the tree, with its paths still counted from its own root.
inline GameObject& LoadDocument(Scene& scene, const std::string& text, Transform* parent = nullptr) {
    GameObject* root =
        LoadObject(nlohmann::json::parse(text), scene, parent, DocumentContext{"test", nullptr});
    EXPECT_NE(root, nullptr);
    return *root;
}

// The game scene's UI as widgets see it: a screen-space UI root with the currency counters, a
// world-space canvas, the scene data naming both, the shipped widget templates and the
// container with every widget pool and the factory.
class WidgetsFixture : public EngineFixture {
protected:
    static constexpr const char* SCENE = R"({
      "name": "Scene",
      "components": [{"type": "SceneData", "_ui": {"path": "UI"}, "_windowsOverlay": {"path": "UI/Overlay"},
                      "_worldSpaceCanvas": {"path": "World", "component": "WorldSpaceCanvas"},
                      "_resourceBubbleSetups": [
                        {"Type": "Soft", "Conversion": 5, "Max": 10, "Icon": "Soft"},
                        {"Type": "Hard", "Conversion": 0, "Max": 3, "Icon": "Hard"}]}],
      "children": [
        {"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
         "children": [
           {"name": "SoftCounter", "components": [
              {"type": "RectTransform", "_anchorMin": [0, 1], "_anchorMax": [0, 1], "_anchoredPosition": [200, -100]},
              {"type": "BaseGamePlayElement", "_type": "Soft"}]},
           {"name": "Overlay", "components": [{"type": "RectTransform"}]}
         ]},
        {"name": "World", "position": [0, 5, 0], "components": [
           {"type": "WorldSpaceCanvas"}, {"type": "RectTransform"}, {"type": "Canvas", "_renderMode": "WorldSpace"}]}
      ]})";

    WidgetsFixture() {
        // A fixed size, set before the scene is loaded, keeps positions that depend on the screen,
        // such as that of the anchored counter, the same in each run.
        runtime.GetScreen().SetSize(1080.f, 1920.f);
        templates = Templates::Load(ContentFolder::PathOf("templates"));
        templates->CacheTemplates();

        GameObject& root = LoadDocument(scene(), SCENE);
        sceneData = root.GetComponent<SceneData>();
        container.BindInstance(*sceneData);
        container.BindInstance(resources);
        container.Bind<WindowsSystem>().WithInterfaces<ITickableSystem>().NonLazy();
        BindUIPools(container, *templates);
        BindTargetUIPool<TargetUIElement>(container, *templates);
        container.Bind<UIFactory>().NonLazy();
        container.FinishInstall();
        // Needs the finished container. A test that adds a counter later has to call this again
        // for the counter to be found.
        container.Resolve<WindowsSystem>().InitGamePlayElements();
        factory = &container.Resolve<UIFactory>();
        factory->Init();
    }

    template <class T>
    ComponentPool<T>& Pool() {
        // Each widget type names its own pool type. The result is a reference, so the counts a
        // test reads are the live ones.
        return container.Resolve<typename T::Pool>().Items();
    }

    // Members are destroyed in reverse order, so the container below goes before the templates and
    // resources that its bindings were made from.
    std::unique_ptr<Templates> templates;
    GameResources resources;
    Container container{&scene()};
    SceneData* sceneData = nullptr;
    UIFactory* factory = nullptr;
};

}  // namespace fl::test
