/*
 * Keeps one list of passengers beside the pool they come from, and walks that list each frame to
 * tick them. Spawning, removing and the end of a level all change the list, and a passenger's own
 * tick may set off such a change. So whatever changes the list must call KeepRestOfTick first.
 * Queries by owner compare the owner's address and skip entries whose Ref has gone null.
 */
#include "puzzle/people/PeopleFactory.h"

#include <algorithm>

#include "core/LevelSystem.h"
#include "platform/container/StableSort.h"
#include "puzzle/LevelRelease.h"

namespace fl {

PeopleFactory::PeopleFactory(ComponentPool<BasePeopleView>& peoplePool, LevelSystem& levelSystem)
    : _peoplePool(peoplePool), _levelSystem(levelSystem) {
    _levelSystem.OnDestroyLevel.Add(this, &PeopleFactory::OnDestroyLevel);
    _peoples.reserve(POOL_SIZE);
    _ticking.reserve(POOL_SIZE);
}

PeopleFactory::~PeopleFactory() { _levelSystem.OnDestroyLevel.Remove(this, &PeopleFactory::OnDestroyLevel); }

void PeopleFactory::Tick(float deltaTime) {
    // The tick goes over the list as it was when it started. It walks the list itself, and a
    // change to the list during the walk first copies what is still to come (KeepRestOfTick):
    // most frames change nothing and copy nothing.
    _ticking.clear();
    _tickCopied = false;
    _walking = true;
    for (size_t i = 0; i < _peoples.size() && !_tickCopied; ++i) {
        // Set before the passenger ticks, so the rest starts after it. With A, B, C, D, if B's
        // tick removes A, _tickNext is 2: C and D are copied, this loop ends, and the loop below
        // ticks them.
        _tickNext = i + 1;
        if (BasePeopleView* alive = _peoples[i].Get()) alive->Tick(deltaTime);
    }
    // From here KeepRestOfTick does nothing, so changes made while _ticking is walked cannot
    // refill it.
    _walking = false;
    for (const Ref<BasePeopleView>& people : _ticking) {
        if (BasePeopleView* alive = people.Get()) alive->Tick(deltaTime);
    }
    _ticking.clear();
}

void PeopleFactory::KeepRestOfTick() {
    if (!_walking || _tickCopied) return;
    _ticking.assign(_peoples.begin() + static_cast<std::ptrdiff_t>(_tickNext), _peoples.end());
    _tickCopied = true;
}

BasePeopleView* PeopleFactory::SpawnPeople() {
    // Copied before the list grows: a passenger spawned in the middle of a tick gets its first
    // tick in the next frame.
    KeepRestOfTick();
    BasePeopleView* people = _peoplePool.Spawn();
    if (people) _peoples.emplace_back(people);
    return people;
}

void PeopleFactory::PrepareForBoard(size_t peoples, size_t tiles) {
    _peoplePool.Refill(peoples);
    _peoplePool.ForEachNext(peoples, [tiles](BasePeopleView& people) { people.PrepareForBoard(tiles); });
}

void PeopleFactory::RemovePeople(BasePeopleView* people) {
    if (!people) return;
    KeepRestOfTick();
    _peoplePool.Despawn(people);
    if (auto found = std::find(_peoples.begin(), _peoples.end(), people); found != _peoples.end()) _peoples.erase(found);
}

std::vector<BasePeopleView*> PeopleFactory::GetPeopleByOwner(const IPeopleOwner* owner) const {
    std::vector<BasePeopleView*> owned;
    GetPeopleByOwner(owner, owned);
    return owned;
}

void PeopleFactory::GetPeopleByOwner(const IPeopleOwner* owner, std::vector<BasePeopleView*>& owned) const {
    owned.clear();
    for (const Ref<BasePeopleView>& people : _peoples) {
        if (BasePeopleView* alive = people.Get(); alive && alive->Owner() == owner) owned.push_back(alive);
    }
    // TrainView numbers its passengers from 0 at the front, so the first entry is the one that
    // leads the train aboard.
    StableSortInPlace(owned.begin(), owned.end(),
                      [](const BasePeopleView* a, const BasePeopleView* b) { return a->ID() < b->ID(); });
}

bool PeopleFactory::HasPeopleOf(const IPeopleOwner* owner) const {
    return std::any_of(_peoples.begin(), _peoples.end(), [owner](const Ref<BasePeopleView>& people) {
        const BasePeopleView* alive = people.Get();
        return alive && alive->Owner() == owner;
    });
}

void PeopleFactory::SetNavmesh(bool value) {
    for (const Ref<BasePeopleView>& people : _peoples) {
        if (BasePeopleView* alive = people.Get()) alive->SetNavmesh(value);
    }
}

void PeopleFactory::OnNavmesh() { SetNavmesh(true); }
void PeopleFactory::OffNavmesh() { SetNavmesh(false); }

void PeopleFactory::OnDestroyLevel() {
    KeepRestOfTick();
    // The callback is empty because this factory subscribes nothing to its passengers.
    ReleaseWithLevel(_peoples, _peoplePool, _levelSystem.CurrentLevel(), [](BasePeopleView&) {});
}

}  // namespace fl
