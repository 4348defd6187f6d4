#pragma once

#include <vector>

#include "platform/container/ComponentPool.h"
#include "platform/scene/Ref.h"
#include "puzzle/people/BasePeopleView.h"
#include "tools/ITickableSystem.h"

namespace fl {

class LevelSystem;

// Owns every passenger: hands them out from the pool and takes them back, ticks the live ones,
// lists a train's passengers and switches their agents while the boat sails.
class PeopleFactory final : public ITickableSystem {
public:
    static constexpr size_t POOL_SIZE = 20;
    static constexpr const char* POOL_GROUP = "BasePeopleView";

    PeopleFactory(ComponentPool<BasePeopleView>& peoplePool, LevelSystem& levelSystem);
    ~PeopleFactory() override;
    PeopleFactory(const PeopleFactory&) = delete;
    PeopleFactory& operator=(const PeopleFactory&) = delete;

    void Tick(float deltaTime) override;
    // None when the pool has nothing to make passengers from.
    BasePeopleView* SpawnPeople();
    void RemovePeople(BasePeopleView* people);
    // The live passengers of `owner`, by index (a new list).
    std::vector<BasePeopleView*> GetPeopleByOwner(const IPeopleOwner* owner) const;
    // The same into `owned`, replacing what it held: a buffer kept by the caller lists them
    // without a heap allocation once it has room.
    void GetPeopleByOwner(const IPeopleOwner* owner, std::vector<BasePeopleView*>& owned) const;
    bool HasPeopleOf(const IPeopleOwner* owner) const;
    void OnNavmesh();
    void OffNavmesh();
    const std::vector<Ref<BasePeopleView>>& Peoples() const { return _peoples; }
    // Readies every pooled passenger for a board of `tiles` tiles, as the level loads: a train
    // that comes aboard later, and its walks, allocate nothing.
    void PrepareForBoard(size_t tiles);

private:
    // The level's passengers go with its objects; none of them may be ticked afterwards.
    void OnDestroyLevel();
    void SetNavmesh(bool value);

    ComponentPool<BasePeopleView>& _peoplePool;
    LevelSystem& _levelSystem;
    std::vector<Ref<BasePeopleView>> _peoples;
    // The list as the tick started, kept between ticks so that a frame allocates nothing.
    std::vector<Ref<BasePeopleView>> _ticking;
};

}  // namespace fl
