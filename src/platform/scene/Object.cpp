#include "platform/scene/Object.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace fl {
namespace {

// Each cell its own allocation under AddressSanitizer, so a stale one is caught.
constexpr bool POOLED = ObjectHeap::POOLED;

// Free cells linked through their target field; blocks are never given back.
class CellPool {
public:
    LifeCell* Take() {
        if (!_free) Grow();
        LifeCell* cell = _free;
        _free = reinterpret_cast<LifeCell*>(cell->target);
        return cell;
    }
    void Give(LifeCell* cell) {
        cell->target = reinterpret_cast<Object*>(_free);
        cell->refs = 0;
        _free = cell;
    }

private:
    static constexpr std::size_t BLOCK = 1024;

    void Grow() {
        _blocks.push_back(std::make_unique<LifeCell[]>(BLOCK));
        LifeCell* block = _blocks.back().get();
        for (std::size_t i = BLOCK; i-- > 0;) Give(&block[i]);
    }

    std::vector<std::unique_ptr<LifeCell[]>> _blocks;
    LifeCell* _free = nullptr;
};

CellPool& Pool() {
    // Never destroyed: handles held by other statics may be released after it would be.
    static CellPool* pool = new CellPool();
    return *pool;
}

}  // namespace

LifeCell* LifeCell::Make(Object* target) {
    LifeCell* cell = POOLED ? Pool().Take() : new LifeCell();
    cell->target = target;
    cell->refs = 0;
    return cell;
}

void LifeCell::Free(LifeCell* cell) {
    if (POOLED) {
        Pool().Give(cell);
    } else {
        delete cell;
    }
}

}  // namespace fl
