#include "params/GameProgressFactory.h"

#include <algorithm>

#include "platform/io/Format.h"
#include "platform/io/Log.h"

namespace fl {

GameProgress& GameProgressFactory::CreateProgress(IGameProgress* owner, GameParamType type, float target, bool looped,
                                                  bool updatable, bool saved) {
    std::vector<GameProgress*>& list = saved ? _savedProgresses : _progresses;
    const auto isOwner = [owner](const IGameProgress* candidate) { return candidate == owner; };
    if (GameProgress* existing = FindIn(list, type, isOwner)) return *existing;

    GameProgress* progress = _progressPool.Spawn();
    // A released progress keeps the state it ended in; a new timer must not start paused or done.
    progress->Renew();
    progress->Init(owner, type, target, looped, updatable);
    list.push_back(progress);
    return *progress;
}

void GameProgressFactory::RemoveProgresses(const IGameProgress* owner) {
    // Collected first: RemoveProgress edits the list being walked.
    std::vector<GameProgress*> owned;
    for (GameProgress* progress : _progresses) {
        if (progress->Owner() == owner) owned.push_back(progress);
    }
    for (GameProgress* progress : owned) {
        // A DespawnedEvent handler may already have removed a later one.
        if (std::find(_progresses.begin(), _progresses.end(), progress) != _progresses.end()) {
            RemoveProgress(*progress);
        }
    }
}

void GameProgressFactory::RemoveProgress(GameProgress& progress) {
    const auto found = std::find(_progresses.begin(), _progresses.end(), &progress);
    if (found == _progresses.end()) {
        const bool isSaved =
            std::find(_savedProgresses.begin(), _savedProgresses.end(), &progress) != _savedProgresses.end();
        Log::Warning(Format("GameProgressFactory: RemoveProgress of {0} progress {1} ignored",
                            isSaved ? "a saved" : "an unknown", EnumName(progress.Type())));
        return;
    }
    // Off the list before the despawn handlers run, so they see the factory without it.
    _progresses.erase(found);
    progress.Despawned();
    progress.Release();
    _progressPool.Despawn(&progress);
}

GameProgress* GameProgressFactory::GetProgress(const IGameProgress* owner, GameParamType type) const {
    const auto isOwner = [owner](const IGameProgress* candidate) { return candidate == owner; };
    if (GameProgress* unsaved = FindIn(_progresses, type, isOwner)) return unsaved;
    return FindIn(_savedProgresses, type, isOwner);
}

void GameProgressFactory::Tick(float deltaTime) {
    for (size_t i = 0; i < _progresses.size(); ++i) _progresses[i]->Tick(deltaTime);
}

}  // namespace fl
