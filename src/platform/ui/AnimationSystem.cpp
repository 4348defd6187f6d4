/*
 * Holds the running players and effects and moves them on by one frame, players first, then
 * removes the entries that are gone or have finished.
 */
#include "platform/ui/AnimationSystem.h"

#include <algorithm>

#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/ParticleEffect.h"

namespace fl {
namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    // A second entry would advance the same item twice per frame.
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.emplace_back(&item);
}

template <class T>
void DropFinished(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& ref) { return !ref || !ref->IsPlaying(); }),
               list.end());
}

}  // namespace

void AnimationSystem::Add(AnimationPlayer& player) { AddOnce(_players, player); }
void AnimationSystem::Add(ParticleEffect& effect) { AddOnce(_effects, effect); }

void AnimationSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    // By index over the frame's starting count: what starts meanwhile begins next frame.
    const size_t players = _players.size();
    for (size_t i = 0; i < players; ++i) {
        // The list is indexed afresh each round because an Add during Advance can reallocate it.
        if (AnimationPlayer* player = _players[i].Get()) {
            player->Advance(player->UsesUnscaledTime() ? unscaledDeltaTime : deltaTime);
        }
    }
    const size_t effects = _effects.size();
    for (size_t i = 0; i < effects; ++i) {
        if (ParticleEffect* effect = _effects[i].Get()) effect->Advance(deltaTime);
    }
    // Removal waits until both loops are done, so no index shifts under them.
    DropFinished(_players);
    DropFinished(_effects);
}

}  // namespace fl
