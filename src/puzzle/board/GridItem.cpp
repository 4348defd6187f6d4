/*
 * Keeps a cell's neighbour links and answers questions about them. The constructor lays down one
 * slot per direction, and later calls change only which cell a slot points to. Links come either
 * from world positions, through CalculateNeighbor, or straight from a caller, through
 * LinkNeighbor. The free-neighbour queries combine those links with the busy flag of the linked
 * cell, so their answers change as cells are taken and released.
 */
#include "puzzle/board/GridItem.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "puzzle/board/CollisionListener.h"
#include "puzzle/board/GridView.h"
#include "tools/Random.h"

namespace fl {
namespace {

// Below this the two centres share a column (x) or a row (z).
constexpr float SAME_LINE_TOLERANCE = 0.1f;

}  // namespace

// The order of the slots matters: GetFirstFreeNeighbor scans from the front, so Right wins over
// Left, Forward and Backward when several are free.
GridItem::GridItem()
    : _neighbors{{NeighborAlignment::Right, {}},
                 {NeighborAlignment::Left, {}},
                 {NeighborAlignment::Forward, {}},
                 {NeighborAlignment::Backward, {}}} {}

bool GridItem::StartPoint() const {
    const CollisionListener* listener = _collisionListener.Get();
    return listener && listener->StartPoint();
}

// Hands the tile a pointer back to its cell. A cell without a tile is allowed and simply skips
// this.
void GridItem::Init() {
    if (CollisionListener* listener = _collisionListener.Get()) listener->SetGridItem(this);
}

void GridItem::Enable() {
    GetGameObject()->SetActive(true);
    _active = true;
}

// Cells already linked to this one keep their links. The flag only keeps it out of the next
// linking pass, so neighbours have to be cleared or linked again.
void GridItem::Disable() {
    GetGameObject()->SetActive(false);
    _active = false;
}

NeighborAlignment GridItem::CalculateNeighborAlignment(const GridItem* gridItem) const {
    // An empty slot also holds null, so without this check a null argument would match the first
    // empty slot and return its direction.
    if (!gridItem) return NeighborAlignment::None;
    for (const NeighborConfig& slot : _neighbors) {
        if (slot.Neighbor.Get() == gridItem) return slot.Alignment;
    }
    return NeighborAlignment::None;
}

NeighborConfig* GridItem::Slot(NeighborAlignment alignment) {
    for (NeighborConfig& slot : _neighbors) {
        if (slot.Alignment == alignment) return &slot;
    }
    return nullptr;
}

// Slots that find no candidate keep their old link, so a fresh layout needs ClearNeighbor first.
// For an offset of x 0.05 and z 0.8 the distance is about 0.80 and the column matches, giving
// Forward. An offset of 0.6 on both axes is within the radius at about 0.85, but matches neither
// line and is skipped as a diagonal.
void GridItem::CalculateNeighbor(const std::vector<GridItem*>& gridItems) {
    const Vector3 own = GetTransform().Position();
    for (GridItem* candidate : gridItems) {
        if (!candidate || candidate == this) continue;
        const Vector3 other = candidate->GetTransform().Position();
        if (Vector3::Distance(own, other) > NEIGHBOR_RADIUS) continue;
        NeighborAlignment alignment = NeighborAlignment::None;
        if (std::fabs(other.x - own.x) < SAME_LINE_TOLERANCE)
            alignment = other.z > own.z ? NeighborAlignment::Forward : NeighborAlignment::Backward;
        else if (std::fabs(other.z - own.z) < SAME_LINE_TOLERANCE)
            alignment = other.x > own.x ? NeighborAlignment::Right : NeighborAlignment::Left;
        if (alignment == NeighborAlignment::None) continue;  // diagonal
        // A later candidate for the same slot replaces the earlier one.
        if (NeighborConfig* slot = Slot(alignment)) slot->Neighbor = candidate;
    }
}

GridView* GridItem::Board() const { return _board.Get(); }

void GridItem::SetBoard(GridView* board) { _board = board; }

// Sets one side only; the neighbour's opposite slot needs its own call. Null empties the slot.
void GridItem::LinkNeighbor(NeighborAlignment alignment, GridItem* neighbor) {
    if (NeighborConfig* slot = Slot(alignment)) slot->Neighbor = neighbor;
}

void GridItem::ClearNeighbor() {
    for (NeighborConfig& slot : _neighbors) slot.Neighbor = nullptr;
}

// An empty slot counts as not free, so the board's edge is never offered as a way to go.
bool GridItem::IsFree(const NeighborConfig& slot) {
    const GridItem* neighbor = slot.Neighbor.Get();
    return neighbor && !neighbor->IsBusy();
}

bool GridItem::HasFreeNeighbor() const { return GetFirstFreeNeighbor() != nullptr; }

const NeighborConfig* GridItem::GetFirstFreeNeighbor() const {
    for (const NeighborConfig& slot : _neighbors) {
        if (IsFree(slot)) return &slot;
    }
    return nullptr;
}

// Returns null when all ways are taken, before the random pick is asked to choose from an empty
// list. The result points into this cell's own slots and must not outlive the cell.
const NeighborConfig* GridItem::GetRandomFreeNeighbor() const {
    std::vector<const NeighborConfig*> free;
    for (const NeighborConfig& slot : _neighbors) {
        if (IsFree(slot)) free.push_back(&slot);
    }
    return free.empty() ? nullptr : Random::RandomValue(free);
}

void GridItem::Clear() {
    if (CollisionListener* listener = _collisionListener.Get()) listener->Clear(true);
}

void GridItem::Fields(FieldVisitor& v) {
    v("_neighbors", _neighbors);
    v("_collisionListener", _collisionListener);
    v("_active", _active);
    v("_column", _column);
    v("_row", _row);
}

}  // namespace fl
