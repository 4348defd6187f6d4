/*
 * Runs the board as a whole by walking its list of cells and acting on their tiles. While a board
 * is built, the cells are collected, switched on or off and linked to their neighbours; Init then
 * ties them to the board and remembers the start cell. During play, a train's pattern marks target
 * tiles, CheckComplete watches them, and the start tile becomes the escape point. Suspending
 * drawing stores the affected cells in a list shared by DisableDrag, RestoreDragLater and
 * EnableDrag.
 */
#include "puzzle/board/GridView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "balance/TrainConfig.h"
#include "platform/io/Log.h"
#include "platform/scene/GameObject.h"
#include "puzzle/board/CollisionListener.h"
#include "tools/Random.h"

namespace fl {

// Inactive cells are found too. If two cells share a place, the first in board order is returned.
GridItem* GridView::FindItem(int column, int row) const {
    for (const Ref<GridItem>& item : _gridItems) {
        if (GridItem* cell = item.Get(); cell && cell->Column() == column && cell->Row() == row) return cell;
    }
    return nullptr;
}

void GridView::Init() {
    // Later calls do nothing, so a start point or cell list changed after the first Init is not
    // picked up here.
    if (_init) return;
    _init = true;
    // Every tile may wait for drawing to come back at once.
    _tempItems.reserve(_gridItems.size());
    for (const Ref<GridItem>& item : _gridItems) {
        if (GridItem* cell = item.Get()) {
            cell->SetBoard(this);
            cell->Init();
        }
    }
    _startGridItem = nullptr;
    for (const Ref<GridItem>& item : _gridItems) {
        if (GridItem* cell = item.Get(); cell && cell->StartPoint()) {
            _startGridItem = cell;
            break;
        }
    }
    if (!_startGridItem) Log::Error("Can`t find Start GridItem");
}

// Searches afresh on each call instead of using the cell remembered by Init. After
// DeleteStartPoint this returns null, while the escape methods still use the remembered cell.
CollisionListener* GridView::GetStartCollisionListener() const {
    for (const Ref<GridItem>& item : _gridItems) {
        if (GridItem* cell = item.Get(); cell && cell->StartPoint()) return cell->GetCollisionListener();
    }
    return nullptr;
}

// Only the first pattern with a matching Id is used. Tiles receive the address of the config and
// trains are matched by identity, so pass the lasting config and not a temporary copy. The
// returned list belongs to the board and is valid only while its patterns are not edited.
const std::vector<Ref<CollisionListener>>* GridView::GenerateTargetFor(const TrainConfig& trainConfig) {
    for (const PatternConfig& pattern : _patternConfigs) {
        if (pattern.Id != trainConfig.PatternId) continue;
        for (const Ref<CollisionListener>& tile : pattern.CollisionListeners) {
            if (CollisionListener* listener = tile.Get()) listener->GenerateTarget(&trainConfig);
        }
        return &pattern.CollisionListeners;
    }
    return nullptr;
}

// Tiles are matched by TrainId here, not by config address. Remaining targets are completed before
// the start tile is handed the config, so the loop cannot mistake the new escape point for an open
// target.
void GridView::CreateEscapeTargetFor(const TrainConfig& trainConfig) {
    for (const Ref<GridItem>& item : _gridItems) {
        CollisionListener* tile = item ? item->GetCollisionListener() : nullptr;
        if (tile && tile->AwaitTrain() && tile->AwaitTrain()->TrainId == trainConfig.TrainId) tile->CompleteTarget();
    }
    // Without a start tile there is nowhere to escape; Init has reported that already.
    if (CollisionListener* start = _startGridItem ? _startGridItem->GetCollisionListener() : nullptr)
        start->MakeEscapePoint(&trainConfig);
}

void GridView::HideEscapeTarget() {
    if (CollisionListener* start = _startGridItem ? _startGridItem->GetCollisionListener() : nullptr)
        start->MakeSimplePoint();
}

// Remembers only tiles that could start a path, so EnableDrag does not open others. A second call
// in a row adds nothing, because the tiles it would collect are already switched off.
void GridView::DisableDrag() {
    _dragSuspended = true;
    for (const Ref<GridItem>& item : _gridItems) {
        CollisionListener* tile = item ? item->GetCollisionListener() : nullptr;
        if (!tile || !tile->CanDrawLine()) continue;
        _tempItems.push_back(item);
        tile->DisableDrag();
    }
}

// The search keeps a cell from being listed twice. An entry waits until the next EnableDrag,
// whether or not drawing is suspended now.
void GridView::RestoreDragLater(GridItem* item) {
    if (item && std::find(_tempItems.begin(), _tempItems.end(), item) == _tempItems.end()) _tempItems.emplace_back(item);
}

void GridView::EnableDrag() {
    _dragSuspended = false;
    for (const Ref<GridItem>& item : _tempItems) {
        if (CollisionListener* tile = item ? item->GetCollisionListener() : nullptr) tile->EnableDrag();
    }
    // Clearing keeps the vector's capacity, so the space reserved in Init serves the next
    // suspension as well.
    _tempItems.clear();
}

// A board where no tile awaits a train counts as complete. With three awaited targets and two of
// them complete, the third makes this false; the escape point is left out and never holds it back.
bool GridView::CheckComplete() const {
    for (const Ref<GridItem>& item : _gridItems) {
        const CollisionListener* tile = item ? item->GetCollisionListener() : nullptr;
        if (tile && !tile->EscapePoint() && tile->AwaitTrain() && !tile->TargetComplete()) return false;
    }
    return true;
}

void GridView::OnDestroy() { BasePointView::OnDestroy(); }

// Rebuilds the list from the child objects and keeps the first _itemsCount cells active. With nine
// children and a count of 6, indices 0 to 5 are enabled and 6 to 8 disabled. A count of zero or
// less disables all of them.
void GridView::RecalculateCount() {
    _gridItems.clear();
    for (GridItem* cell : GetGameObject()->GetComponentsInChildren<GridItem>(true)) _gridItems.emplace_back(cell);
    for (size_t i = 0; i < _gridItems.size(); ++i) {
        if (static_cast<int>(i) < _itemsCount)
            _gridItems[i]->Enable();
        else
            _gridItems[i]->Disable();
    }
}

void GridView::CalculateNeighbors() {
    std::vector<GridItem*> active;
    for (const Ref<GridItem>& item : _gridItems) {
        if (GridItem* cell = item.Get(); cell && cell->Active()) active.push_back(cell);
    }
    // Cells in squares of the neighbour radius: a neighbour lies in the same square or one next to
    // it, so each cell weighs a handful of candidates instead of the whole board. Candidates keep
    // the board's order, which decides between two candidates for one slot.
    const auto square = [](float value) { return static_cast<int64_t>(std::floor(value / GridItem::NEIGHBOR_RADIUS)); };
    // Packs x into the high half and z into the low half. The 32-bit cast stops a negative z from
    // spreading its sign bits over x: x 1 and z -1 give 0x1FFFFFFFF. Distant squares whose keys
    // coincide only add candidates that the distance check rejects.
    const auto key = [](int64_t x, int64_t z) { return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint32_t>(z); };
    std::unordered_map<uint64_t, std::vector<size_t>> squares;
    squares.reserve(active.size());
    for (size_t i = 0; i < active.size(); ++i) {
        const Vector3 at = active[i]->GetTransform().Position();
        // A cell at no finite place is nobody's neighbour.
        if (std::isfinite(at.x) && std::isfinite(at.z) && std::isfinite(at.y)) squares[key(square(at.x), square(at.z))].push_back(i);
    }
    std::vector<size_t> near;
    std::vector<GridItem*> candidates;
    for (GridItem* cell : active) {
        const Vector3 at = cell->GetTransform().Position();
        // Turning a non-finite value into an integer is undefined, so such a cell is skipped and
        // keeps the links it had.
        if (!std::isfinite(at.x) || !std::isfinite(at.z) || !std::isfinite(at.y)) continue;
        near.clear();
        for (int64_t dx = -1; dx <= 1; ++dx) {
            for (int64_t dz = -1; dz <= 1; ++dz) {
                auto found = squares.find(key(square(at.x) + dx, square(at.z) + dz));
                if (found != squares.end()) near.insert(near.end(), found->second.begin(), found->second.end());
            }
        }
        // Squares are visited by position, so index 7 may be gathered before index 2. Sorting
        // restores board order.
        std::sort(near.begin(), near.end());
        candidates.clear();
        for (size_t index : near) candidates.push_back(active[index]);
        cell->CalculateNeighbor(candidates);
    }
}

// Writes all four slots of each cell in the map, with null where no active cell lies, so old links
// need no clearing first. When two active cells share a place, emplace keeps the earlier one and
// the later one is not linked. The map's order does not matter, since each pass writes only its
// own cell's slots.
void GridView::LinkNeighborsByPlace() {
    std::unordered_map<uint64_t, GridItem*> places;
    places.reserve(_gridItems.size());
    for (const Ref<GridItem>& item : _gridItems) {
        if (GridItem* cell = item.Get(); cell && cell->Active()) places.emplace(GridItem::PlaceKey(cell->Column(), cell->Row()), cell);
    }
    const auto at = [&](int column, int row) -> GridItem* {
        auto found = places.find(GridItem::PlaceKey(column, row));
        return found == places.end() ? nullptr : found->second;
    };
    for (const auto& [place, cell] : places) {
        const int column = cell->Column();
        const int row = cell->Row();
        cell->LinkNeighbor(NeighborAlignment::Right, at(column + 1, row));
        cell->LinkNeighbor(NeighborAlignment::Left, at(column - 1, row));
        cell->LinkNeighbor(NeighborAlignment::Forward, at(column, row + 1));
        cell->LinkNeighbor(NeighborAlignment::Backward, at(column, row - 1));
    }
}

void GridView::ClearNeighbors() {
    for (const Ref<GridItem>& item : _gridItems) {
        if (GridItem* cell = item.Get()) cell->ClearNeighbor();
    }
}

void GridView::Clear() {
    for (const Ref<GridItem>& item : _gridItems) {
        if (GridItem* cell = item.Get(); cell && cell->Active()) cell->Clear();
    }
}

void GridView::DeleteStartPoint() {
    for (const Ref<GridItem>& item : _gridItems) {
        if (CollisionListener* tile = item ? item->GetCollisionListener() : nullptr) tile->SetStartPoint(false);
    }
}

// Changes the order of the list, not the cells' positions or coordinates. RecalculateCount refills
// the list and so discards the shuffle.
void GridView::ShuffleGridItems() {
    // Fisher-Yates over the game's random source, so a seeded run shuffles the same way.
    for (size_t i = _gridItems.size(); i > 1; --i) {
        // Relies on the upper bound being left out: with i at 5, j is 0 to 4 and may pick the last
        // place itself.
        const int j = Random::Range(0, static_cast<int>(i));
        std::swap(_gridItems[i - 1], _gridItems[static_cast<size_t>(j)]);
    }
}

void GridView::Fields(FieldVisitor& v) {
    BasePointView::Fields(v);
    v("_itemsCount", _itemsCount);
    v("_gridItems", _gridItems);
    v("_patternConfigs", _patternConfigs);
}

}  // namespace fl
