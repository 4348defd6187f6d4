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
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace fl
