#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "points/BasePointView.h"
#include "puzzle/board/GridItem.h"
#include "puzzle/board/IObjectParent.h"
#include "puzzle/board/PatternConfig.h"

namespace fl {

class CollisionListener;
struct TrainConfig;

// The puzzle board of a level: its cells in board order, the target patterns of its trains and
// the start tile where trains come aboard and escape. A point of kind Grid.
class GridView final : public BasePointView, public IObjectParent {
    FL_COMPONENT(GridView)

public:
    const std::vector<PatternConfig>& PatternConfigs() const { return _patternConfigs; }
    const std::vector<Ref<GridItem>>& GridItems() const { return _gridItems; }
    int ItemsCount() const { return _itemsCount; }
    // The cell at those layout coordinates, or none.
    GridItem* FindItem(int column, int row) const;

    void Init() override;
    CollisionListener* GetStartCollisionListener() const;
    // Marks the tiles of the train's pattern as its targets; none without such a pattern.
    const std::vector<Ref<CollisionListener>>* GenerateTargetFor(const TrainConfig& trainConfig);
    void CreateEscapeTargetFor(const TrainConfig& trainConfig);
    void HideEscapeTarget();
    void DisableDrag();
    void EnableDrag();
    // Between DisableDrag and EnableDrag no tile may become a path start: a train end that comes
    // to rest meanwhile gets its tile back when drawing resumes.
    bool DragSuspended() const { return _dragSuspended; }
    void RestoreDragLater(GridItem* item);
    bool CheckComplete() const;
    void OnDestroy() override;

    // Layout operations, used while a board is built.
    void RecalculateCount();
    void CalculateNeighbors();
    // Links each active cell to the active cells one column or row away, by the cells' layout
    // coordinates: exact whatever the cell size, and linear in the number of cells.
    void LinkNeighborsByPlace();
    void ClearNeighbors();
    void Clear();
    void DeleteStartPoint();
    void ShuffleGridItems();
    void SetItemsCount(int count) { _itemsCount = count; }
    std::vector<PatternConfig>& EditPatternConfigs() { return _patternConfigs; }

    void Fields(FieldVisitor& v) override;

private:
    int _itemsCount = 0;
    std::vector<Ref<GridItem>> _gridItems;
    std::vector<PatternConfig> _patternConfigs;
    Ref<GridItem> _startGridItem;
    std::vector<Ref<GridItem>> _tempItems;
    bool _init = false;
    bool _dragSuspended = false;
};

}  // namespace fl
