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
    // Has the pool make up what the level's last one took with it, and readies the next `peoples`
    // passengers it hands out for a board of `tiles` tiles, as the level loads: a train that comes
    // aboard later, and its walks, allocate nothing. (A passenger handed back and out again is one
    // of them, and keeps its room.)
    void PrepareForBoard(size_t peoples, size_t tiles);

private:
    // The level's passengers go with its objects; none of them may be ticked afterwards.
    void OnDestroyLevel();
    void SetNavmesh(bool value);

    ComponentPool<BasePeopleView>& _peoplePool;
    LevelSystem& _levelSystem;
    std::vector<Ref<BasePeopleView>> _peoples;
    // Before the list changes in the middle of a tick: the tick goes on over a copy of the rest.
    void KeepRestOfTick();

    // The rest of the list as it stood when a tick first changed it, kept between ticks so that a
    // frame allocates nothing.
    std::vector<Ref<BasePeopleView>> _ticking;
    bool _walking = false;
    bool _tickCopied = false;
    size_t _tickNext = 0;
};

}  // namespace fl
