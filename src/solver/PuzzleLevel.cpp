/*
 * Gives tiles their names and links. Code elsewhere refers to a tile by its index in Tiles, so
 * LinkNeighbors belongs after the last tile is added, and Tiles must keep its order from then on.
 */
#include "solver/PuzzleLevel.h"

#include <map>
#include <utility>

namespace fl {

int PuzzleLevel::TileAt(int column, int row) const {
    for (size_t i = 0; i < Tiles.size(); ++i) {
        if (Tiles[i].Column == column && Tiles[i].Row == row) return static_cast<int>(i);
    }
    return -1;
}

std::string PuzzleLevel::TileName(int tile) const {
    const PuzzleTile& at = Tiles[static_cast<size_t>(tile)];
    return std::to_string(at.Column) + "," + std::to_string(at.Row);
}

void PuzzleLevel::LinkNeighbors() {
    // Cells side by side in the layout are neighbours, whatever the cell size.
    std::map<std::pair<int, int>, int> byPlace;
    for (size_t i = 0; i < Tiles.size(); ++i) byPlace[{Tiles[i].Column, Tiles[i].Row}] = static_cast<int>(i);
    // Slots 0 to 3 of Neighbors are column + 1, column - 1, row + 1 and row - 1.
    static constexpr std::array<std::pair<int, int>, 4> STEPS{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (PuzzleTile& tile : Tiles) {
        for (size_t d = 0; d < STEPS.size(); ++d) {
            const auto found = byPlace.find({tile.Column + STEPS[d].first, tile.Row + STEPS[d].second});
            tile.Neighbors[d] = found == byPlace.end() ? -1 : found->second;
        }
    }
}

}  // namespace fl
