#pragma once

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/container/Container.h"
#include "platform/container/ContainerInterfaces.h"
#include "platform/io/Log.h"

namespace fl {

// Pool of plain objects, pre-allocated to its initial size when the container starts. Spawn
// hands out an idle object (growing when none is idle) and calls its Reset() if it has one.
template <class T>
class MemoryPool final : public IPrefillable {
public:
    explicit MemoryPool(size_t initialSize) : _initialSize(initialSize) {}

    void Prefill() override {
        while (_all.size() < _initialSize) Grow();
    }

    T* Spawn() {
        if (_idle.empty()) Grow();
        T* item = _idle.back();
        _idle.pop_back();
        _out.insert(item);
        if constexpr (requires(T& t) { t.Reset(); }) item->Reset();
        return item;
    }

    // Returns an object to the pool; one that is not out of this pool is refused with a log line.
    bool Despawn(T* item) {
        if (!item) return false;
        if (_out.erase(item) == 0) {
            Log::Error("MemoryPool: object returned that is not out of this pool");
            return false;
        }
        _idle.push_back(item);
        return true;
    }

    size_t NumTotal() const { return _all.size(); }
    size_t NumLive() const override { return _all.size(); }
    size_t NumOut() const override { return _out.size(); }
    size_t NumInactive() const { return _idle.size(); }
    size_t NumActive() const { return _all.size() - _idle.size(); }

private:
    void Grow() {
        _all.push_back(std::make_unique<T>());
        _idle.push_back(_all.back().get());
    }

    size_t _initialSize;
    std::vector<std::unique_ptr<T>> _all;
    std::vector<T*> _idle;
    std::unordered_set<const T*> _out;
};

}  // namespace fl

namespace fl {

// Binds a pool of plain objects (filled when the container starts).
template <class T>
MemoryPool<T>& BindMemoryPool(Container& container, size_t initialSize) {
    auto pool = std::make_unique<MemoryPool<T>>(initialSize);
    MemoryPool<T>& result = *pool;
    container.BindOwned(std::move(pool)).template WithInterfaces<IPrefillable>();
    return result;
}

}  // namespace fl
