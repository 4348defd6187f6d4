#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "content/ISnapshotSaver.h"
#include "params/IGameProgress.h"
#include "platform/events/Event.h"
#include "save/Snapshot.h"

namespace fl {

class Container;
class GameCamera;
class GameFlags;
class GameParamFactory;
class GameProgressFactory;
class IPreferenceStore;
class ProjectSettings;
class Runtime;

// Writes the player's state as one snapshot under KEY in the preference store, every
// _autosaveDelay seconds of play and whenever a game setting changes, and reads it back in three
// stages: flags and parameters during start-up, the level's points once they are set up, and the
// camera when the first session starts. It also writes when the app goes to the background, since
// an app that is away may be ended without another word.
class SaveSystem final : public IGameProgress, public ISnapshotSaver {
public:
    static constexpr std::string_view KEY = "snapshot";

    // After every write of the store that reached storage, with the size of the snapshot text now
    // stored (0 once the store has been erased).
    Event<size_t> Saved;

    SaveSystem() = default;
    ~SaveSystem() override;
    SaveSystem(const SaveSystem&) = delete;
    SaveSystem& operator=(const SaveSystem&) = delete;
    // Collaborators from the container; the camera is looked up when first needed, since it is the
    // scene's instance and may be bound after this system.
    void Inject(Container& container);

    // A fresh snapshot and the looped autosave timer.
    void Init();
    // Refill, write, flush. A failed flush is one log line and no Saved.
    void Save() override;
    // Refills the snapshot from the live state.
    void SaveData();
    // Flags, then parameters. A save made before the tutorial was finished is thrown away.
    void Load();
    // The points of the current level.
    void LateLoadData();
    // The camera pose, once, when the first session starts.
    void LateLoadCamera();
    // Erases every key of the store and flushes.
    void DeleteSave();

    const Snapshot& CurrentSnapshot() const { return _snapshot; }

private:
    static constexpr float _autosaveDelay = 3.0f;

    // The key check, the ClearSaves rule and the recovery shared by the three load stages: the
    // parsed snapshot, or none when there is nothing to read (the store erased if it had to be).
    std::optional<Snapshot> ReadStored();
    void EraseStore();
    // Brings a restored level number that names no level into 1 ... MaxLevels.
    void KeepLevelPlayable();
    bool Flush(size_t bytes);
    GameCamera* Camera();
    void OnFocusChanged(bool focused);

    Snapshot _snapshot;
    // The sections as last written to the store and the size of their text: an autosave that
    // finds the same state again neither builds nor stores the text, it only flushes.
    Snapshot _stored;
    size_t _storedBytes = 0;
    bool _storedValid = false;
    std::optional<uint64_t> _storedRevision;  // the store's, right after that write
    Container* _container = nullptr;
    IPreferenceStore* _store = nullptr;
    ProjectSettings* _projectSettings = nullptr;
    GameParamFactory* _params = nullptr;
    GameProgressFactory* _progress = nullptr;
    GameFlags* _flags = nullptr;
    GameCamera* _camera = nullptr;
    Runtime* _runtime = nullptr;
    // Set once the stored save has been read: a write before that would replace it with nothing.
    bool _loaded = false;
};

}  // namespace fl
