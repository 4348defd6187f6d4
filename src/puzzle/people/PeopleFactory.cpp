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
    // A copy: passengers returned during the tick leave the list.
    _ticking.assign(_peoples.begin(), _peoples.end());
    for (const Ref<BasePeopleView>& people : _ticking) {
        if (BasePeopleView* alive = people.Get()) alive->Tick(deltaTime);
    }
    _ticking.clear();
}

BasePeopleView* PeopleFactory::SpawnPeople() {
    BasePeopleView* people = _peoplePool.Spawn();
    if (people) _peoples.emplace_back(people);
    return people;
}

void PeopleFactory::PrepareForBoard(size_t tiles) {
    _peoplePool.ForEachInstance([tiles](BasePeopleView& people) { people.PrepareForBoard(tiles); });
}

void PeopleFactory::RemovePeople(BasePeopleView* people) {
    if (!people) return;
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
    ReleaseWithLevel(_peoples, _peoplePool, _levelSystem.CurrentLevel(), [](BasePeopleView&) {});
}

}  // namespace fl
