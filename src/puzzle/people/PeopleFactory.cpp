#include "puzzle/people/PeopleFactory.h"

#include <algorithm>

#include "core/LevelSystem.h"
#include "puzzle/LevelRelease.h"

namespace fl {

PeopleFactory::PeopleFactory(ComponentPool<BasePeopleView>& peoplePool, LevelSystem& levelSystem)
    : _peoplePool(peoplePool), _levelSystem(levelSystem) {
    _levelSystem.OnDestroyLevel.Add(this, &PeopleFactory::OnDestroyLevel);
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

void PeopleFactory::RemovePeople(BasePeopleView* people) {
    if (!people) return;
    _peoplePool.Despawn(people);
    if (auto found = std::find(_peoples.begin(), _peoples.end(), people); found != _peoples.end()) _peoples.erase(found);
}

std::vector<BasePeopleView*> PeopleFactory::GetPeopleByOwner(const IPeopleOwner* owner) const {
    std::vector<BasePeopleView*> owned;
    for (const Ref<BasePeopleView>& people : _peoples) {
        if (BasePeopleView* alive = people.Get(); alive && alive->Owner() == owner) owned.push_back(alive);
    }
    std::stable_sort(owned.begin(), owned.end(),
                     [](const BasePeopleView* a, const BasePeopleView* b) { return a->ID() < b->ID(); });
    return owned;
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
