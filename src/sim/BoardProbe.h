#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/math/Vector3.h"

namespace fl {

class Container;
class GridView;

// What scripts and traces see of the level's board: where a tile stands, and each tile's state.
// Tiles are named by their layout coordinates (column along +x, row along +z).
class BoardProbe {
public:
    explicit BoardProbe(Container& container) : _container(container) {}

    // The world centre of the active tile at (column, row) of the current level's board.
    std::optional<Vector3> TileCenter(int column, int row) const;
    // One entry per tile: coordinates, resting passengers (train id and alignment), the awaited
    // train id, TargetComplete, EscapePoint, CanDrawLine and Block. Null without a board.
    nlohmann::json GridState() const;

private:
    GridView* Board() const;

    Container& _container;
};

}  // namespace fl
