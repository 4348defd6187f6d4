#pragma once

#include <algorithm>
#include <vector>

namespace fl {

// Every live instance of T in creation order, so a per-frame rule can reach a handful of components
// without walking the whole scene. Instances add themselves when built and remove themselves when
// destroyed. Main thread only, like the rest of the scene.
template <class T>
class LiveList {
public:
    static const std::vector<T*>& Items() { return Storage(); }
    static void Add(T* item) { Storage().push_back(item); }
    static void Remove(T* item) {
        auto& items = Storage();
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
    }

private:
    static std::vector<T*>& Storage() {
        // Never destroyed: an instance that outlives the others at exit may still remove itself.
        static auto* items = new std::vector<T*>;
        return *items;
    }
};

}  // namespace fl
