#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/ContentFolder.h"
#include "core/SceneData.h"
#include "platform/Runtime.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/container/Container.h"
#include "platform/io/Json.h"
#include "platform/io/LogCapture.h"
#include "platform/scene/SceneDocument.h"
#include "tools/ITickableSystem.h"
#include "ui/animations/BaseUIAnimation.h"
#include "ui/windows/BaseButton.h"
#include "ui/windows/CloseWindowButton.h"
#include "ui/windows/TestWindows.h"
#include "ui/windows/WindowBack.h"
#include "ui/windows/WindowsSystem.h"

namespace fl::test {

// Points one reference field of a component at `target`, as a scene document would.
class ReferenceAssigner final : public FieldVisitorBase {
public:
    ReferenceAssigner(std::string field, Object* target) : _field(std::move(field)), _target(target) {}
    bool assigned = false;

    void Reference(const char* name, RefSlot& slot) override {
        if (name && _field == name)
            assigned = slot.AssignFrom(_target);
    }

private:
    std::string _field;
    Object* _target;
};

// The shipped test UI (content/ui/TestUIRoot.json) under a scene-data object, with a container
// that builds the windows system as the game does, on a portrait 1080 x 1920 screen. Frames run
// the game tick (every ITickableSystem) and the engine's UI input and tweens.
class WindowsFixture : public ::testing::Test {
protected:
    static constexpr float DELTA = 0.025f;
    static constexpr Vector2 BACKDROP_POINT{100.f, 100.f};

    Runtime runtime;
    HeadlessBackend backend{runtime, DELTA, 1};
    LogCapture log;
    Container container{&runtime.ActiveScene()};
    GameObject* sceneRoot = nullptr;
    GameObject* ui = nullptr;
    SceneData* sceneData = nullptr;
    WindowsSystem* windows = nullptr;
    // "opened:Name" / "closed:Name" from the windows system's events, in order.
    std::vector<std::string> events;

    WindowsFixture() {
        runtime.SetPlaying(true);
        runtime.GetScreen().SetSize(1080.f, 1920.f);
        runtime.SetGameFrame(
            [this] {
                for (ITickableSystem* system : container.ResolveAll<ITickableSystem>()) {
                    system->Tick(runtime.GetTime().DeltaTime());
                }
            },
            {});
    }
    ~WindowsFixture() override {
        BaseButton::ClickSoundEvent.RemoveAll(this);
        BaseButton::AnyButtonClickedEvent.RemoveAll(this);
    }

    // Loads the UI; `patch` may edit the document first.
    void Load(const std::function<void(Json&)>& patch = {}) {
        const auto path = ContentFolder::PathOf("ui/TestUIRoot.json");
        std::optional<Json> document = ReadJsonObjectFile(path);
        ASSERT_TRUE(document) << path;
        if (patch)
            patch(*document);
        sceneRoot = &runtime.ActiveScene().CreateObject("Scene");
        sceneData = &sceneRoot->AddComponent<SceneData>();
        ui = LoadObject(*document, runtime.ActiveScene(), &sceneRoot->GetTransform(), {path.string(), {}});
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(log.Entries().empty()) << log.Entries().front().text;
        Assign(*sceneData, "_ui", &ui->GetTransform());
        Assign(*sceneData, "_windowsOverlay",
               &ui->GetTransform().Find("Overlay")->GetGameObject()->GetTransform());
    }

    // The start-up that the loading pipeline performs: container, injection, windows and HUD.
    void Start() {
        container.BindInstance(*sceneData).NonLazy();
        container.Bind<WindowsSystem>().WithInterfaces<ITickableSystem>().NonLazy();
        container.FinishInstall();
        container.InjectTree(*sceneRoot);
        windows = &container.Resolve<WindowsSystem>();
        windows->InitWindows();
        windows->InitGamePlayElements();
        windows->UpdateLocalization();
        windows->WindowOpenedEvent.Add(this,
                                       [this](BaseWindow* w) { events.push_back("opened:" + Name(w)); });
        windows->WindowClosedEvent.Add(this,
                                       [this](BaseWindow* w) { events.push_back("closed:" + Name(w)); });
    }

    void LoadAndStart(const std::function<void(Json&)>& patch = {}) {
        Load(patch);
        Start();
    }

    static void Assign(Component& component, const std::string& field, Object* target) {
        ReferenceAssigner assigner(field, target);
        component.Fields(assigner);
        ASSERT_TRUE(assigner.assigned) << field;
    }

    static std::string Name(const BaseWindow* window) {
        return window ? window->GetGameObject()->Name() : "none";
    }

    // A component of the document's window of that name ("StackWindow") or of one of its parts.
    static Json& WindowNode(Json& document, const std::string& name) {
        for (Json& child : document["children"]) {
            if (child["name"] == name)
                return child;
        }
        ADD_FAILURE() << "no window " << name;
        return document;
    }
    static void SetOnAllWindows(Json& document, const std::string& field, bool value) {
        for (const char* name : {"StackWindow", "OverStackWindow", "PlainWindow"}) {
            WindowNode(document, name)["components"][1][field] = value;
        }
    }

    template <class T>
    T& Window() {
        auto* window = dynamic_cast<T*>(windows->GetWindow<T>());
        EXPECT_NE(window, nullptr);
        return *window;
    }
    GameObject& Find(const std::string& path) {
        Transform* found = ui->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found->GetGameObject();
    }
    template <class T>
    T& Part(const std::string& path) {
        T* component = Find(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    // Where a player taps to hit that object's rectangle.
    static Vector2 CentreOf(const GameObject& object) {
        const Rect rect = object.GetComponent<fl::RectTransform>()->GetScreenRect();
        return {rect.x + rect.width / 2.f, rect.y + rect.height / 2.f};
    }
    // A tap through the engine: input, UI routing, engine button, then the game's button.
    void Tap(Vector2 point) {
        backend.Next([point](Input& input) {
            input.QueuePointerDown(point);
            input.QueuePointerUp(point);
        });
        backend.RunFrame();
    }
    void Tap(const GameObject& object) { Tap(CentreOf(object)); }
    // Long enough for every transition of the test scene to end.
    void Settle() { backend.RunSeconds(0.5f); }
};

}  // namespace fl::test
