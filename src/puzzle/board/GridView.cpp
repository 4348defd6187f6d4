#include "puzzle/board/GridView.h"

#include <algorithm>

#include "balance/TrainConfig.h"
#include "platform/io/Log.h"
#include "platform/scene/GameObject.h"
#include "puzzle/board/CollisionListener.h"
#include "tools/Random.h"

namespace fl {

GridItem* GridView::FindItem(int column, int row) const {
    for (const Ref<GridItem>& item : _gridItems) {
        if (GridItem* cell = item.Get(); cell && cell->Column() == column && cell->Row() == row) return cell;
    }
    return nullptr;
}

void GridView::Init() {
    if (_init) return;
    _init = true;
    for (const Ref<GridItem>& item : _gridItems) {
        if (GridItem* cell = item.Get()) cell->Init();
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

CollisionListener* GridView::GetStartCollisionListener() const {
    for (const Ref<GridItem>& item : _gridItems) {
        if (GridItem* cell = item.Get(); cell && cell->StartPoint()) return cell->GetCollisionListener();
    }
    return nullptr;
}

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

void GridView::DisableDrag() {
    for (const Ref<GridItem>& item : _gridItems) {
        CollisionListener* tile = item ? item->GetCollisionListener() : nullptr;
        if (!tile || !tile->CanDrawLine()) continue;
        _tempItems.push_back(item);
        tile->DisableDrag();
    }
}

void GridView::EnableDrag() {
    for (const Ref<GridItem>& item : _tempItems) {
        if (CollisionListener* tile = item ? item->GetCollisionListener() : nullptr) tile->EnableDrag();
    }
    _tempItems.clear();
}

bool GridView::CheckComplete() const {
    for (const Ref<GridItem>& item : _gridItems) {
        const CollisionListener* tile = item ? item->GetCollisionListener() : nullptr;
        if (tile && !tile->EscapePoint() && tile->AwaitTrain() && !tile->TargetComplete()) return false;
    }
    return true;
}

void GridView::OnDestroy() { BasePointView::OnDestroy(); }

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
    for (GridItem* cell : active) cell->CalculateNeighbor(active);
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

void GridView::ShuffleGridItems() {
    // Fisher-Yates over the game's random source, so a seeded run shuffles the same way.
    for (size_t i = _gridItems.size(); i > 1; --i) {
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
