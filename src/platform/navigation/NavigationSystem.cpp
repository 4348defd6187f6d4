#include "platform/navigation/NavigationSystem.h"

#include <algorithm>

#include "platform/navigation/NavMeshAgent.h"

// A component type registers in every linked file that includes its header, and documents name types
// that game code may never mention (a text label on a prop). Every runtime links this file, so the
// world-space components a level document may hold are always known by name.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace fl {

void NavigationSystem::Add(NavMeshAgent& agent) {
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end())
        _agents.emplace_back(&agent);
}

void NavigationSystem::Advance(float deltaTime) {
    // Agents only move here, and moving calls no game code, so the list cannot change meanwhile.
    std::erase_if(_agents, [deltaTime](const Ref<NavMeshAgent>& agent) {
        return !agent || !agent->Advance(deltaTime);
    });
}

}  // namespace fl
