#pragma once

#include "points/BasePointView.h"
#include "points/IBuyElement.h"

namespace fl {

class ISnapshotSaver;
class LevelSystem;
class ProjectSettings;

// Placed under a buy point: once the player buys that point it waits _nextLevelDelay seconds of
// play, then moves the game on to the next level.
class NextLevelView final : public BasePointView, public IBuyElement {
    FL_COMPONENT(NextLevelView)

public:
    using BasePointView::Buy;

    void Inject(Container& container) override;

    void Buy() override;
    // Under a buy point that is not bought: nothing to do.
    void Block() override {}
    // Under a buy point restored as bought.
    void Restore() override;

    float NextLevelDelay() const { return _nextLevelDelay; }
    bool IsWaiting() const { return _waiting; }

    void Fields(FieldVisitor& v) override {
        BasePointView::Fields(v);
        v("_nextLevelDelay", _nextLevelDelay);
    }

private:
    void WaitAndLoad();
    void LoadNextLevel();

    float _nextLevelDelay = 0.f;
    bool _waiting = false;
    LevelSystem* _levelSystem = nullptr;
    ProjectSettings* _projectSettings = nullptr;
    ISnapshotSaver* _saver = nullptr;
};

}  // namespace fl
