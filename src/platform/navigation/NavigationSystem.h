#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/Ref.h"

namespace fl {

class NavMeshAgent;

// Moves the navigation agents that have somewhere to go. The runtime owns one and runs it as its
// first engine mover, after the game's late tick, with the scaled delta. Agents add themselves when
// given a destination and drop out once they arrive, lose their path or are destroyed.
class NavigationSystem {
public:
    void Add(NavMeshAgent& agent);
    void Advance(float deltaTime);
    // Agents still listed (finished ones leave at the next Advance).
    size_t Count() const { return _agents.size(); }

private:
    std::vector<Ref<NavMeshAgent>> _agents;
};

}  // namespace fl
