#pragma once

#include <vector>

#include "balance/GameParamType.h"
#include "params/GameProgress.h"
#include "params/IGameProgress.h"
#include "platform/container/MemoryPool.h"
#include "tools/ITickableSystem.h"

namespace fl {

// Creates progresses from the pool, finds them by owner and type and feeds frame time to the
// unsaved ones. Saved progresses are kept for the whole run and never ticked here.
class GameProgressFactory final : public ITickableSystem {
public:
    explicit GameProgressFactory(MemoryPool<GameProgress>& progressPool) : _progressPool(progressPool) {}
    GameProgressFactory(const GameProgressFactory&) = delete;
    GameProgressFactory& operator=(const GameProgressFactory&) = delete;

    // An existing (owner, type) in the chosen list is returned as it is, whatever the arguments.
    GameProgress& CreateProgress(IGameProgress* owner, GameParamType type, float target, bool looped, bool updatable,
                                 bool saved);
    void RemoveProgresses(const IGameProgress* owner);
    // Releases an unsaved progress of this factory. Anything else is refused with a log line,
    // since pooling it would hand one object to two owners.
    void RemoveProgress(GameProgress& progress);

    // Unsaved first, then saved (the reverse of parameters); none when neither has it.
    GameProgress* GetProgress(const IGameProgress* owner, GameParamType type) const;
    template <class T>
    GameProgress* GetProgress(GameParamType type) const;

    // Walks by index and re-reads the count each step, so a completion handler may add
    // progresses (ticked this frame) or remove them.
    void Tick(float deltaTime) override;

private:
    template <class Match>
    static GameProgress* FindIn(const std::vector<GameProgress*>& list, GameParamType type, Match ownerMatches) {
        for (GameProgress* progress : list) {
            if (progress->Type() == type && ownerMatches(progress->Owner())) return progress;
        }
        return nullptr;
    }

    MemoryPool<GameProgress>& _progressPool;
    std::vector<GameProgress*> _progresses;
    std::vector<GameProgress*> _savedProgresses;
};

template <class T>
GameProgress* GameProgressFactory::GetProgress(GameParamType type) const {
    const auto isT = [](const IGameProgress* owner) { return dynamic_cast<const T*>(owner) != nullptr; };
    if (GameProgress* unsaved = FindIn(_progresses, type, isT)) return unsaved;
    return FindIn(_savedProgresses, type, isT);
}

}  // namespace fl
