/*
 * Copies live parameters, points, flags and camera pose into one snapshot, stores it as JSON text
 * and puts it back in stages. Save runs SaveData, compares the result with the sections last
 * written, builds the text only if something differs, and ends in Flush. The load stages each
 * parse the store afresh through ReadStored, so a later stage sees whatever the latest Save wrote.
 * Inject has to come first, and Load before the first save, because a save replaces the stored
 * text with the live state.
 */
#include "save/SaveSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "balance/GameBalanceConfigs.h"
#include "camera/GameCamera.h"
#include "content/ProjectSettings.h"
#include "core/GameFlags.h"
#include "core/GameSystem.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "params/GameProgress.h"
#include "params/GameProgressFactory.h"
#include "platform/Runtime.h"
#include "platform/container/Container.h"
#include "platform/io/Format.h"
#include "platform/io/IPreferenceStore.h"
#include "platform/io/Json.h"
#include "platform/io/Log.h"
#include "points/BasePointView.h"
#include "points/PointsFactory.h"

namespace fl {
namespace {

// The points registry is optional: without it no points are stored or restored.
PointsFactory* RegisteredPoints(Container* container) {
    return container ? container->TryResolve<PointsFactory>() : nullptr;
}

// Floats compare by their bits, so a state counts as unchanged only when its text would be too.
bool SameBits(float a, float b) {
    // Bit for bit (memcpy: the browser's standard library has no std::bit_cast yet).
    uint32_t x = 0, y = 0;
    // Comparing with == would treat 0.0 and -0.0 as equal although their texts differ, and would
    // find a NaN different from itself, so the text would be rebuilt on every save.
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

bool SameBits(const Vector3& a, const Vector3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// Decides whether Save may skip building the text. A member added to a stored section has to be
// compared here too, or a change in it alone would never reach the store.
bool SameSections(const Snapshot& a, const Snapshot& b) {
    const auto sameParam = [](const GameParamsData& x, const GameParamsData& y) {
        return x.Type == y.Type && SameBits(x.Value, y.Value);
    };
    const auto samePoint = [](const PointData& x, const PointData& y) {
        return x.Region == y.Region && x.Id == y.Id && x.Level == y.Level && x.Type == y.Type &&
               x.RemainingMoney == y.RemainingMoney && x.IsBought == y.IsBought;
    };
    // Passing both ends to std::equal makes the lengths count, so a list that gained or lost an
    // entry differs. Order counts as well: the same parameters listed in another order are a
    // change.
    return a.GameData.Level == b.GameData.Level && a.PointsData.Region == b.PointsData.Region &&
           std::equal(a.GameData.Params.begin(), a.GameData.Params.end(), b.GameData.Params.begin(),
                      b.GameData.Params.end(), sameParam) &&
           std::equal(a.PointsData.Points.begin(), a.PointsData.Points.end(), b.PointsData.Points.begin(),
                      b.PointsData.Points.end(), samePoint) &&
           a.FlagData.Flags == b.FlagData.Flags && SameBits(a.CameraData.Position, b.CameraData.Position) &&
           SameBits(a.CameraData.Rotation, b.CameraData.Rotation);
}

}  // namespace

void SaveSystem::Inject(Container& container) {
    _container = &container;
    _store = container.TryResolve<IPreferenceStore>();
    _projectSettings = container.TryResolve<ProjectSettings>();
    _params = container.TryResolve<GameParamFactory>();
    _progress = container.TryResolve<GameProgressFactory>();
    _flags = container.TryResolve<GameFlags>();
    _runtime = Runtime::Current();
    if (_runtime)
        _runtime->FocusChanged.Add(this, &SaveSystem::OnFocusChanged);
}

// The runtime's event holds a pointer to this object, so the handler has to go before the object
// does.
SaveSystem::~SaveSystem() {
    if (_runtime)
        _runtime->FocusChanged.Remove(this, &SaveSystem::OnFocusChanged);
}

void SaveSystem::OnFocusChanged(bool focused) {
    if (!focused && _loaded)
        Save();
}

// A failed lookup is not remembered: the next call asks the container again until a camera is
// found, and that one is then kept.
GameCamera* SaveSystem::Camera() {
    if (!_camera && _container)
        _camera = _container->TryResolve<GameCamera>();
    return _camera;
}

void SaveSystem::Init() {
    _snapshot = Snapshot{};
    _storedValid = false;
    if (!_store)
        Log::Error("SaveSystem: no preference store is bound; the game will not be saved");
    if (!_progress)
        return;
    GameProgress& autosave =
        _progress->CreateProgress(this, GameParamType::Timer, _autosaveDelay, true, true, false);
    autosave.CompletedEvent.Add(this, &SaveSystem::Save);
}

// Lists are emptied before refilling, so a missing collaborator leaves its section empty. The
// camera differs: with none found, the pose from the previous refill stays.
void SaveSystem::SaveData() {
    _snapshot.GameData.Params.clear();
    if (_params) {
        _params->ForEachSavedParam<GameSystem>([this](const GameParam& param) {
            _snapshot.GameData.Params.push_back({param.Type(), param.Value()});
        });
    }
    _snapshot.PointsData.Points.clear();
    if (PointsFactory* points = RegisteredPoints(_container)) {
        for (const Ref<BasePointView>& registered : points->GetPoints()) {
            if (const BasePointView* point = registered.Get()) {
                // The values follow PointData's member order. Region, id and level are all plain
                // ints, so swapping them would still compile and would restore the wrong points.
                _snapshot.PointsData.Points.push_back({point->Region(), point->ID(), point->Level(),
                                                       point->Type(), point->GetRemainingMoney(),
                                                       point->IsBought()});
            }
        }
    }
    _snapshot.FlagData.Flags.clear();
    if (_flags)
        _snapshot.FlagData.Flags = _flags->GetAllFlags();
    if (GameCamera* camera = Camera())
        _snapshot.CameraData = {camera->SavePosition(), camera->SaveRotation()};
}

void SaveSystem::Save() {
    SaveData();
    if (!_store) {
        // The returned text is dropped; the call still refreshes the section texts kept inside the
        // snapshot.
        _snapshot.ToJson();
        return;
    }
    // Anyone else who writes the store (another key, or this one) makes it build the text again.
    if (!_storedValid || !_storedRevision || _store->Revision() != _storedRevision ||
        !SameSections(_snapshot, _stored)) {
        std::string text = _snapshot.ToJson();
        // Taken before the text is moved into the store, after which its size is no longer
        // reliable.
        _storedBytes = text.size();
        _store->SetString(std::string(KEY), std::move(text));
        // Copied section by section to leave out the JSON texts that ToJson keeps in the snapshot,
        // which the comparison does not need.
        _stored.GameData = _snapshot.GameData;
        _stored.PointsData = _snapshot.PointsData;
        _stored.FlagData = _snapshot.FlagData;
        _stored.CameraData = _snapshot.CameraData;
        _storedValid = true;
        // Read after SetString, so this system's own write is not mistaken for someone else's on
        // the next save.
        _storedRevision = _store->Revision();
    }
    // An unchanged state still flushes and reports the earlier size: after a 900-byte write, the
    // next identical autosave raises Saved with 900. This also retries a flush that failed last
    // time.
    const size_t bytes = _storedBytes;
    if (!Flush(bytes))
        Log::Warning(Format("SaveSystem: the snapshot ({0} bytes) was not saved", bytes));
}

// Callers check the store first; there is no null check here.
bool SaveSystem::Flush(size_t bytes) {
    if (!_store->Save())
        return false;
    Saved.Invoke(bytes);
    return true;
}

void SaveSystem::EraseStore() {
    if (!_store)
        return;
    // Forgets the last written sections, so the next Save writes the text even if the state has
    // not changed since.
    _storedValid = false;
    _store->DeleteAll();
    if (!Flush(0))
        Log::Warning("SaveSystem: the erased store was not saved");
}

void SaveSystem::DeleteSave() {
    EraseStore();
}

std::optional<Snapshot> SaveSystem::ReadStored() {
    if (!_store)
        return std::nullopt;
    const std::optional<std::string> text = _store->GetString(KEY);
    if (!text)
        return std::nullopt;
    if (_projectSettings && _projectSettings->ClearSaves) {
        EraseStore();
        return std::nullopt;
    }
    std::string error;
    std::optional<Snapshot> snapshot = Snapshot::FromJson(*text, error);
    if (!snapshot) {
        Log::Warning(Format("(0004) Error. Load preview save. {0}", error));
        // Anything else in the store may be just as broken: start over as a new player.
        EraseStore();
    }
    return snapshot;
}

void SaveSystem::Load() {
    _loaded = true;  // whatever is read here (or not), the live state is what a later write keeps
    std::optional<Snapshot> stored = ReadStored();
    if (!stored)
        return;
    if (_flags) {
        for (GameFlag flag : stored->FlagData.Flags)
            _flags->Set(flag);
    }
    if (!_flags || !_flags->Has(GameFlag::TutorialFinished)) {
        // A save from before the end of the tutorial restarts the game; rewrite it from the
        // fresh state at once.
        stored->PointsData.Points.clear();
        // With the parameters emptied, the loop below restores none, while the flags set above
        // stay and are part of the rewritten save. That rewrite also keeps LateLoadData from
        // finding the old points.
        stored->GameData.Params.clear();
        Save();
    }
    if (!_params)
        return;
    for (const GameParamsData& saved : stored->GameData.Params) {
        if (GameParam* param = _params->GetParam<GameSystem>(saved.Type))
            param->SetValue(saved.Value, true);
    }
    KeepLevelPlayable();
}

// Checks the live value, whatever set it. For example, 0 becomes 1, and 3000000000 becomes 40 if
// MaxLevels is 40.
void SaveSystem::KeepLevelPlayable() {
    // A level number below 1 or beyond any whole number names no level and would block every
    // start; numbers past the last level are fine (the last level is played again).
    GameParam* level = _params ? _params->GetParam<GameSystem>(GameParamType::Level) : nullptr;
    if (!level)
        return;
    const float value = level->Value();
    // The upper bound is 2^31, the first float too large for an int. NaN fails both comparisons,
    // here and below, and so ends as level 1.
    if (value >= 1.f && value < 2147483648.f)
        return;
    const GameBalanceConfigs* balance = _container ? _container->TryResolve<GameBalanceConfigs>() : nullptr;
    const int maxLevels = balance ? std::max(1, balance->DefaultBalance().MaxLevels) : 1;
    const float playable = value >= 1.f ? static_cast<float>(maxLevels) : 1.f;
    Log::Warning(Format("Saved level {0} is not a level number; level {1} is played", JsonFloat(value),
                        static_cast<int>(playable)));
    level->SetValue(playable, true);
}

void SaveSystem::LateLoadData() {
    std::optional<Snapshot> stored = ReadStored();
    if (!stored)
        return;
    PointsFactory* points = RegisteredPoints(_container);
    if (!points)
        return;
    // Stored points of another play (another region) or beyond this level's points match nothing.
    for (const PointData& saved : stored->PointsData.Points) {
        // The id alone is not enough: type and region must match too.
        if (BasePointView* point = points->GetPoint(saved.Id, saved.Type, saved.Region))
            point->LoadSave(saved);
    }
}

void SaveSystem::LateLoadCamera() {
    std::optional<Snapshot> stored = ReadStored();
    if (!stored)
        return;
    // The pose is handed over as read; a component too large for a float arrives as NaN.
    if (GameCamera* camera = Camera())
        camera->LoadSave(stored->CameraData);
}

}  // namespace fl
