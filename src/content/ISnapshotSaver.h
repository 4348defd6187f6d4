#pragma once

namespace fl {

// Writes the save snapshot now. The save system implements it; settings changes call it so a
// switch flip is persisted together with the rest of the run.
class ISnapshotSaver {
public:
    virtual ~ISnapshotSaver() = default;
    virtual void Save() = 0;
};

}  // namespace fl
