#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/scene/ObjectHeap.h"

namespace fl {

class Object;

// Shared liveness cell behind weak handles. The object holds one reference and clears
// `target` when it dies; handles keep the cell alive so they can still ask.
// Everything runs on the main thread, so the count is a plain integer.
struct LifeCell {
    Object* target = nullptr;
    uint32_t refs = 0;

    // Cells come from blocks kept for the process: taking the first handle to an object in the
    // middle of play (a tile a path reaches for the first time) reuses a cell instead of asking
    // the heap for one.
    static LifeCell* Make(Object* target);
    static void Free(LifeCell* cell);
};

// A counted reference to a life cell: reads as dead once its object is gone.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken& other) : _cell(other._cell) { Retain(); }
    LifeToken(LifeToken&& other) noexcept : _cell(other._cell) { other._cell = nullptr; }
    LifeToken& operator=(const LifeToken& other) {
        if (_cell != other._cell) {
            Release();
            _cell = other._cell;
            Retain();
        }
        return *this;
    }
    LifeToken& operator=(LifeToken&& other) noexcept {
        if (this != &other) {
            Release();
            _cell = other._cell;
            other._cell = nullptr;
        }
        return *this;
    }
    ~LifeToken() { Release(); }

    Object* Target() const { return _cell ? _cell->target : nullptr; }
    bool Alive() const { return Target() != nullptr; }
    bool Empty() const { return _cell == nullptr; }
    bool operator==(const LifeToken& other) const { return _cell == other._cell; }
    void Reset() {
        Release();
        _cell = nullptr;
    }

private:
    friend class Object;
    explicit LifeToken(LifeCell* cell) : _cell(cell) { Retain(); }
    void Retain() {
        if (_cell) ++_cell->refs;
    }
    void Release() {
        if (_cell && --_cell->refs == 0) LifeCell::Free(_cell);
    }
    LifeCell* _cell = nullptr;
};

// Base of everything a weak handle can point at: scene objects and components.
// Copying an Object never copies its identity: the copy gets a fresh life cell. The cell is made
// when the first handle is taken: most objects of a scene never get one.
class Object {
public:
    Object() = default;
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { KillHandles(); }

    // Scene objects and components live in the object heap; a delete through any base finds the
    // size of what is deleted, as its destructor is virtual.
    static void* operator new(std::size_t size) { return ObjectHeap::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) { ObjectHeap::Free(memory, size); }

    // A token that reads as dead once this object is gone.
    LifeToken Life() const {
        if (_life.Empty()) _life = LifeToken(LifeCell::Make(_handlesKilled ? nullptr : const_cast<Object*>(this)));
        return _life;
    }
    // True from the moment a destroy is requested; the object stays readable until it is removed.
    bool IsDestroyRequested() const { return _destroyRequested; }

protected:
    // Every handle reads none from here on, before the memory itself goes away.
    void KillHandles() {
        _handlesKilled = true;
        if (_life._cell) _life._cell->target = nullptr;
    }
    bool _destroyRequested = false;

private:
    friend class DestroyQueue;
    mutable LifeToken _life;
    bool _handlesKilled = false;
};

}  // namespace fl
