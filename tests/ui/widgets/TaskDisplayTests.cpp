/*
 * Checks how the steps of a task are shown as icons and ticked when done, from the factory's
 * hand-out up to the game window. A display element goes through the steps in order and gives each
 * one the next free icon of its kind; a finished step is later found by its address, not by its
 * field values. Elements and icons point into the task configs, so a config has to stay in place
 * while its element shows it. Removal returns an element to its pool, and the next hand-out starts
 * with all icons free and hidden.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "balance/LevelConfig.h"
#include "content/Templates.h"
#include "core/SceneData.h"
#include "platform/container/Container.h"
#include "platform/scene/SceneDocument.h"
#include "support/EngineFixture.h"
#include "ui/widgets/Bubble.h"
#include "ui/widgets/BubbleView.h"
#include "ui/widgets/MessageUI.h"
#include "ui/widgets/ProgressBarView.h"
#include "ui/widgets/ResourceBubbleUI.h"
#include "ui/widgets/TargetUIElement.h"
#include "ui/widgets/TargetUIPool.h"
#include "ui/widgets/TrainTaskUI.h"
#include "ui/widgets/UIFactory.h"
#include "ui/widgets/UIPools.h"
#include "ui/windows/game/GameWindow.h"

namespace fl::test {
namespace {

// The game window's task display through the UI factory: task elements from their pool, made
// from a template of two SetTrain icons and one RemoveTrain icon (all shown and ticked in the
// template, so a hand-out has to free them), and a game window with its task container.
class TaskDisplay : public EngineFixture {
protected:
    // Builds the templates first, then the scene, then the container, since each step needs the
    // one before: the pools are bound from the cached templates, and the scene data and the window
    // come from the loaded scene.
    TaskDisplay() {
        // Paths in the document are counted from its root, even for a component on a child. That
        // is why the component on Set0 names its own image as Set0 and its tick object as
        // Set0/Done.
        GameObject* element = LoadObject(nlohmann::json::parse(R"({"name": "TargetUIElement",
          "components": [{"type": "TargetUIElement", "_trainTaskUis": [
              {"path": "Set0", "component": "TrainTaskUI"}, {"path": "Set1", "component": "TrainTaskUI"},
              {"path": "Remove0", "component": "TrainTaskUI"}]}, {"type": "RectTransform"}],
          "children": [
            {"name": "Set0", "components": [{"type": "RectTransform"}, {"type": "Image"},
               {"type": "TrainTaskUI", "_taskType": "SetTrain", "_image": {"path": "Set0", "component": "Image"}, "_completeObject": {"path": "Set0/Done"}}],
             "children": [{"name": "Done"}]},
            {"name": "Set1", "components": [{"type": "RectTransform"}, {"type": "Image"},
               {"type": "TrainTaskUI", "_taskType": "SetTrain", "_image": {"path": "Set1", "component": "Image"}, "_completeObject": {"path": "Set1/Done"}}],
             "children": [{"name": "Done"}]},
            {"name": "Remove0", "components": [{"type": "RectTransform"}, {"type": "Image"},
               {"type": "TrainTaskUI", "_taskType": "RemoveTrain", "_image": {"path": "Remove0", "component": "Image"}, "_completeObject": {"path": "Remove0/Done"}}],
             "children": [{"name": "Done"}]}]})"),
                                         templates.Store(), nullptr, {"task element", {}});
        templates.TemplateList().emplace_back(element->GetComponent<TargetUIElement>());
        // The factory's other widgets are not shown here; bare ones fill their pools.
        AddBareTemplate<MessageUI>("MessageUI");
        AddBareTemplate<ResourceBubbleUI>("ResourceBubbleUI");
        AddBareTemplate<Bubble>("Bubble");
        AddBareTemplate<ProgressBarView>("ProgressBarView");
        AddBareTemplate<BubbleView>("BubbleView");
        templates.CacheTemplates();

        root = LoadObject(nlohmann::json::parse(R"({"name": "Scene",
          "components": [{"type": "SceneData", "_ui": {"path": "UI"}}],
          "children": [{"name": "UI", "components": [{"type": "RectTransform"}], "children": [
            {"name": "GameWindow", "components": [{"type": "RectTransform"},
               {"type": "GameWindow", "_taskContainer": {"path": "UI/GameWindow/Tasks", "component": "RectTransform"}}],
             "children": [{"name": "Tasks", "components": [{"type": "RectTransform"}]}]}]}]})"),
                          scene(), nullptr, {"task display scene", {}});
        container.BindInstance(*root->GetComponent<SceneData>());
        BindUIPools(container, templates);
        BindTargetUIPool<TargetUIElement>(container, templates);
        container.Bind<UIFactory>().NonLazy();
        // The scene tree is injected only here, after the bindings above have been made, so that
        // the game window can be given what it asks the container for.
        container.FinishInstall([&] { container.InjectTree(*root); });
        factory = &container.Resolve<UIFactory>();
        window = root->GetComponentInChildren<GameWindow>(true);
        // A log entry at this point means that the setup itself went wrong, which would make the
        // later checks misleading. The text of the first entry is read only when the check fails,
        // so an empty log is no problem for front().
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    }
    // The destructor body runs before the members are destroyed, so the scene's objects go while
    // the container and the templates still exist.
    ~TaskDisplay() override { scene().Clear(); }

    // Makes an object in the template store with T as the one component added here, and lists that
    // component as the template for T's pool. It has to be called before CacheTemplates, so that
    // the cache includes it.
    template <class T>
    void AddBareTemplate(const char* name) {
        templates.TemplateList().emplace_back(&templates.Store().CreateObject(name).AddComponent<T>());
    }

    // The name must be one of the template's three icon objects, because the results of both
    // lookups are used at once.
    static TrainTaskUI& Icon(const TargetUIElement& element, const char* name) {
        return *element.GetTransform().Find(name)->GetGameObject()->GetComponent<TrainTaskUI>();
    }
    static bool Shown(const TrainTaskUI& icon) { return icon.GetGameObject()->ActiveSelf(); }
    // Names the ticked icons in the fixed order Set0, Set1, Remove0, whatever the order in which
    // they were ticked, so a test can compare the result with a plain list.
    static std::vector<std::string> Completed(const TargetUIElement& element) {
        std::vector<std::string> done;
        for (const char* name : {"Set0", "Set1", "Remove0"}) {
            if (Icon(element, name).Completed())
                done.push_back(name);
        }
        return done;
    }
    // Only the kind, the train and the colour vary in these tests; the two fields between them are
    // 1 throughout.
    static TrainConfig Step(TaskType type, int trainId, Color color) { return {type, trainId, 1, 1, color}; }

    Templates templates;
    Container container{&scene()};
    GameObject* root = nullptr;
    UIFactory* factory = nullptr;
    GameWindow* window = nullptr;
};

TEST_F(TaskDisplay, ShowsTheStepsInOrderOnFreeIconsOfTheirKind) {
    const TaskConfig task{
        0,
        {Step(TaskType::SetTrain, 1, Color::Red()), Step(TaskType::RemoveTrain, 1, Color::Blue()),
         Step(TaskType::SetTrain, 2, Color::Green()), Step(TaskType::SetTrain, 3, Color::Yellow())}};
    TargetUIElement* element = factory->SpawnTargetUI();
    ASSERT_NE(element, nullptr);
    element->SetTask(task);

    // Compared by address: the element keeps a pointer to the task it was given, not a copy of it.
    EXPECT_EQ(element->Config(), &task);
    // The first step takes Set0. The second is a RemoveTrain step, so it leaves Set1 alone and
    // takes Remove0, and the third step, again SetTrain, gets Set1.
    EXPECT_EQ(Icon(*element, "Set0").GetTrainConfig(), &task.TrainConfigs[0]);
    EXPECT_EQ(Icon(*element, "Remove0").GetTrainConfig(), &task.TrainConfigs[1]);
    EXPECT_EQ(Icon(*element, "Set1").GetTrainConfig(), &task.TrainConfigs[2]);
    // Two SetTrain icons: the third SetTrain step has none.
    for (const char* name : {"Set0", "Set1", "Remove0"}) {
        EXPECT_TRUE(Shown(Icon(*element, name))) << name;
        EXPECT_NE(Icon(*element, name).GetTrainConfig(), &task.TrainConfigs[3]) << name;
    }
    EXPECT_EQ(element->GetTransform().Find("Set1")->GetGameObject()->GetComponent<Image>()->GetColor(),
              Color::Green());
    EXPECT_TRUE(Completed(*element).empty());

    // A task of one step leaves the other icons hidden.
    const TaskConfig small{1, {Step(TaskType::SetTrain, 4, Color::Gray())}};
    // The first element is still handed out, so this is a different one from the pool, with icons
    // of its own.
    TargetUIElement* other = factory->SpawnTargetUI();
    other->SetTask(small);
    EXPECT_TRUE(Shown(Icon(*other, "Set0")));
    EXPECT_FALSE(Shown(Icon(*other, "Set1")));
    EXPECT_FALSE(Shown(Icon(*other, "Remove0")));
}

TEST_F(TaskDisplay, TicksTheIconOfThatVeryStepOnly) {
    // Two steps alike in every field, and a third that no icon shows.
    const TaskConfig task{
        0,
        {Step(TaskType::SetTrain, 1, Color::Red()), Step(TaskType::SetTrain, 1, Color::Red()),
         Step(TaskType::SetTrain, 2, Color::Blue())}};
    // The two steps must compare equal for this test to mean anything. A search by value would
    // stop at the first of them and tick Set0; a tick on Set1 shows that the step is found by its
    // address.
    ASSERT_EQ(task.TrainConfigs[0], task.TrainConfigs[1]);
    TargetUIElement* element = factory->SpawnTargetUI();
    element->SetTask(task);

    element->Complete(task.TrainConfigs[1]);
    EXPECT_EQ(Completed(*element), std::vector<std::string>{"Set1"});

    // Neither of the next two calls may tick anything: the third step has no icon, and the
    // lookalike has the fields of the first step but an address of its own.
    element->Complete(task.TrainConfigs[2]);
    const TrainConfig lookalike = task.TrainConfigs[0];
    element->Complete(lookalike);
    EXPECT_EQ(Completed(*element), std::vector<std::string>{"Set1"});
}

TEST_F(TaskDisplay, FreesEveryIconWhenHandedOutAgain) {
    const TaskConfig task{
        0, {Step(TaskType::SetTrain, 1, Color::Red()), Step(TaskType::RemoveTrain, 1, Color::Red())}};
    TargetUIElement* element = factory->SpawnTargetUI();
    element->SetTask(task);
    element->Complete(task.TrainConfigs[1]);
    factory->RemoveTargetUI(element);

    TargetUIElement* again = factory->SpawnTargetUI();
    // The checks below are about leftovers from the earlier use, so they need the very same
    // object; with another one the test stops here.
    ASSERT_EQ(again, element);
    // Checked before a new task is set, which shows that the hand-out itself frees the icons and
    // not SetTask.
    EXPECT_EQ(again->Config(), nullptr);
    for (const char* name : {"Set0", "Set1", "Remove0"}) {
        EXPECT_FALSE(Shown(Icon(*again, name))) << name;
        EXPECT_EQ(Icon(*again, name).GetTrainConfig(), nullptr) << name;
    }
    EXPECT_TRUE(Completed(*again).empty());

    const TaskConfig next{1, {Step(TaskType::RemoveTrain, 2, Color::Blue())}};
    again->SetTask(next);
    // Remove0 was ticked in the earlier round and now serves the new task, while Set0, used before
    // but not needed now, stays hidden.
    EXPECT_EQ(Icon(*again, "Remove0").GetTrainConfig(), &next.TrainConfigs[0]);
    EXPECT_FALSE(Shown(Icon(*again, "Set0")));
}

TEST_F(TaskDisplay, GameWindowShowsOneElementPerTaskAndTicksTheStepsDone) {
    const LevelConfig level{
        3,
        {{0, {Step(TaskType::SetTrain, 1, Color::Red())}},
         {1, {Step(TaskType::SetTrain, 2, Color::Blue()), Step(TaskType::RemoveTrain, 1, Color::Red())}}}};
    window->ShowTargets(level);
    const std::vector<TargetUIElement*> shown = factory->GetTargetUIElements();
    ASSERT_EQ(shown.size(), 2u);
    Transform* tasks = root->GetTransform().Find("UI/GameWindow/Tasks");
    for (size_t i = 0; i < shown.size(); ++i) {
        // The elements come in the order of the level's tasks, and each points into the level's
        // own list.
        EXPECT_EQ(shown[i]->Config(), &level.TaskConfig[i]);
        EXPECT_EQ(shown[i]->GetTransform().Parent(), tasks);
    }

    // The second step of the second task is its RemoveTrain step, so the tick belongs on Remove0
    // of the second element.
    window->CompleteTarget(level.TaskConfig[1], level.TaskConfig[1].TrainConfigs[1]);
    EXPECT_EQ(Completed(*shown[1]), std::vector<std::string>{"Remove0"});
    EXPECT_TRUE(Completed(*shown[0]).empty());
    // A step is looked for on its own task's element only.
    window->CompleteTarget(level.TaskConfig[0], level.TaskConfig[1].TrainConfigs[0]);
    EXPECT_TRUE(Completed(*shown[0]).empty());
    // The step belongs to the second task but was reported for the first, so neither element
    // changes and only the earlier tick is left.
    EXPECT_EQ(Completed(*shown[1]), std::vector<std::string>{"Remove0"});

    // The level's end hands the elements back.
    window->OnDestroyLevel();
    EXPECT_TRUE(factory->GetTargetUIElements().empty());
    // The container knows the pool by its interface; the cast goes back to the type bound in the
    // fixture to reach the item counts. As many idle items as the pool's size means that none was
    // kept back.
    EXPECT_EQ(
        static_cast<TargetUIPool<TargetUIElement>&>(container.Resolve<ITargetUIPool>()).Items().NumInactive(),
        TARGET_UI_POOL_SIZE);
}

}  // namespace
}  // namespace fl::test
