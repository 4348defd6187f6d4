#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/Object.h"

namespace fl {

class GameObject;
class Component;

// Destroys requested during play, carried out at the end of the frame they fall due in.
class DestroyQueue {
public:
    void Schedule(Object& target, float delaySeconds);
    // Counts delays down by the frame's game time and removes everything that is due.
    void EndOfFrame(float deltaTime);
    size_t PendingCount() const { return _pending.size(); }

    static void DestroyNow(Object& target);

private:
    static void DestroyObjectNow(GameObject& object);
    static void DestroyComponentNow(Component& component);

    struct Entry {
        LifeToken target;
        float delay;
    };
    std::vector<Entry> _pending;
};

}  // namespace fl
