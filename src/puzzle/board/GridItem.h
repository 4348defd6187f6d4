#pragma once

#include <cstdint>
#include <vector>

#include "core/BaseView.h"
#include "platform/scene/Ref.h"
#include "puzzle/board/NeighborConfig.h"

namespace fl {

class CollisionListener;
class GridView;

// One cell of the board: its tile, its four neighbour slots, whether it is part of the board and
// whether it is taken. Column and row are the cell's place in the level's layout (column along +x,
// row along +z), which tools and scripts use to name a tile.
class GridItem final : public BaseView {
    FL_COMPONENT(GridItem)

public:
    // The largest distance between the centres of two neighbouring cells.
    static constexpr float NEIGHBOR_RADIUS = 0.9f;

    GridItem();

    bool Active() const { return _active; }
    bool IsBusy() const { return _isBusy; }
    CollisionListener* GetCollisionListener() const { return _collisionListener.Get(); }
    bool StartPoint() const;
    const std::vector<NeighborConfig>& Neighbors() const { return _neighbors; }
    int Column() const { return _column; }
    int Row() const { return _row; }
    // One number per layout place, for lookups by column and row.
    static uint64_t PlaceKey(int column, int row) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(column)) << 32) | static_cast<uint32_t>(row);
    }
    void SetCoordinates(int column, int row) {
        _column = column;
        _row = row;
    }
    void SetCollisionListener(CollisionListener* listener) { _collisionListener = listener; }
    // The board the cell belongs to, set when the board starts.
    GridView* Board() const;
    void SetBoard(GridView* board);

    void Init() override;
    void Enable();
    void Disable();
    NeighborAlignment CalculateNeighborAlignment(const GridItem* gridItem) const;
    void CalculateNeighbor(const std::vector<GridItem*>& gridItems);
    void ClearNeighbor();
    // Puts `neighbor` into the slot of `alignment` (layouts that know their cells' places).
    void LinkNeighbor(NeighborAlignment alignment, GridItem* neighbor);
    void MakeBusy() { _isBusy = true; }
    void MakeFree() { _isBusy = false; }
    bool HasFreeNeighbor() const;
    const NeighborConfig* GetFirstFreeNeighbor() const;
    const NeighborConfig* GetRandomFreeNeighbor() const;
    void Clear();

    void Fields(FieldVisitor& v) override;

private:
    NeighborConfig* Slot(NeighborAlignment alignment);
    static bool IsFree(const NeighborConfig& slot);

    std::vector<NeighborConfig> _neighbors;
    Ref<CollisionListener> _collisionListener;
    Ref<GridView> _board;
    bool _active = true;
    bool _isBusy = false;
    int _column = 0;
    int _row = 0;
};

}  // namespace fl
