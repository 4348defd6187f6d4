/*
 * Builds the save of a returning player and puts it in the preference store under the game's own
 * key. Write calls Place and then flushes the store; Place first makes sure the level exists, then
 * joins CameraPose and Build into one JSON string. Check stands apart and looks only at the
 * project settings, so it can be asked first.
 */
#include "sim/ReturningPlayerSave.h"

#include "camera/GameCamera.h"
#include "content/ProjectSettings.h"
#include "content/Templates.h"
#include "core/LevelSystem.h"
#include "core/LevelView.h"
#include "core/SceneData.h"
#include "platform/container/Container.h"
#include "platform/io/IPreferenceStore.h"
#include "save/SaveSystem.h"

namespace fl {
namespace {

const LevelView* FindLevel(int level) {
    return Templates::LoadTemplate<LevelView>([level](const LevelView& view) { return view.Id() == level; });
}

}  // namespace

std::string ReturningPlayerSave::Check(int level, const ProjectSettings& settings) {
    const std::string name = "--level " + std::to_string(level);
    // Tested before ClearSaves, so with both settings on only the developer build is named as the
    // reason.
    if (settings.DevBuild)
        return name + ": a developer build plays level " + std::to_string(LevelSystem::DEV_BUILD_LEVEL) +
               " whatever the save says";
    if (settings.ClearSaves) return name + ": ClearSaves erases the save at start-up";
    return {};
}

Snapshot ReturningPlayerSave::Build(int level, const CameraData& camera) {
    Snapshot snapshot;
    // Parameters are stored as floats, so level 7 is saved as 7.0.
    snapshot.GameData.Params = {{GameParamType::Level, static_cast<float>(level)}};
    snapshot.FlagData.Flags = {GameFlag::TutorialFinished};
    snapshot.CameraData = camera;
    return snapshot;
}

CameraData ReturningPlayerSave::CameraPose(int level, Container& container) {
    CameraData pose;
    // The fallback pose is read first and is returned when the level has no view or no camera
    // point; without a game camera it is a default CameraData.
    if (const auto* camera = container.TryResolve<GameCamera>()) pose = {camera->SavePosition(), camera->SaveRotation()};
    const LevelView* view = FindLevel(level);
    const Transform* point = view ? view->CameraPoint() : nullptr;
    if (!point) return pose;
    // The template's root keeps its local pose under the level parent, so the point's pose in
    // template space is its pose relative to that parent.
    const auto* scene = container.TryResolve<SceneData>();
    const Transform* parent = scene ? &scene->GetTransform() : nullptr;
    // Without a scene there is no parent to apply, so the template pose is used as it is.
    if (!parent) return {point->Position(), point->EulerAngles()};
    return {parent->TransformPoint(point->Position()), (parent->Rotation() * point->Rotation()).EulerAngles()};
}

bool ReturningPlayerSave::Place(IPreferenceStore& store, int level, Container& container, std::string& error) {
    // Checked before the store is touched, so a failure here leaves an earlier save in place.
    if (!FindLevel(level)) {
        error = "--level " + std::to_string(level) + ": the content has no level " + std::to_string(level);
        return false;
    }
    store.SetString(std::string(SaveSystem::KEY), Build(level, CameraPose(level, container)).ToJson());
    return true;
}

bool ReturningPlayerSave::Write(IPreferenceStore& store, int level, Container& container, std::string& error) {
    if (!Place(store, level, container, error)) return false;
    // When the flush fails, the new save is already set in the store object; only the write-out is
    // missing.
    if (store.Save()) return true;
    error = NotWritten(level);
    return false;
}

std::string ReturningPlayerSave::NotWritten(int level) {
    return "--level " + std::to_string(level) + ": the save could not be written to the store";
}

}  // namespace fl
