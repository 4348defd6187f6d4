#pragma once

#include <string>
#include <vector>

#include "balance/TutorialTarget.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"

namespace fl {

class GridItem;
class GridView;

// How a designer lays out a board: rows of marks, one character a cell, and the target patterns
// by mark or by coordinates, and the marks the tutorial finds on tiles. When the level template is loaded the board builds its cells from the
// cell template and runs the board's layout operations, so a level is data alone.
//
// Rows are listed as the player sees them, top row first; the last row is row 0. Column 0 is the
// first character. Cell (column, row) stands at (column, 0, row) x _cellSize from the board.
//   .  a tile          S  the start tile (trains come aboard and escape here)
//   #  a blocked tile  a-z, A-R, T-Z  a tile of the pattern with that Key
//   space or -  no cell
class BoardLayout final : public Component {
    FL_COMPONENT(BoardLayout)

public:
    // One target pattern: the cells marked with Key, then the listed Cells ([column, row]).
    struct PatternLayout {
        int Id = 0;
        std::string Key;
        std::vector<Vector2> Cells;

        void Fields(FieldVisitor& v) {
            v("Id", Id);
            v("Key", Key);
            v("Cells", Cells);
        }
    };

    // A tutorial mark put on one cell's tile: a tile the tutorial blocks, a target arrow's place,
    // a point of a pointer path.
    struct TutorialTargetLayout {
        Vector2 Cell;
        TutorialTarget Target = TutorialTarget::None;
        Vector3 Offset;

        void Fields(FieldVisitor& v) {
            v("Cell", Cell);
            v("Target", Target);
            v("Offset", Offset);
        }
    };

    // Cells closer than the neighbour radius stay neighbours; diagonal ones never are.
    static constexpr float DEFAULT_CELL_SIZE = 0.8f;

    float CellSize() const { return _cellSize; }
    const std::vector<std::string>& Rows() const { return _rows; }

    // Builds the board once, when its template has loaded.
    void OnValidate() override;
    // Builds the cells under the board; false (after one log line per problem) when the layout
    // cannot be read.
    bool Build();

    void Fields(FieldVisitor& v) override;

private:
    std::string Where() const;
    void BuildPatterns(GridView& grid);
    bool BuildTutorialTargets();

    Ref<GridItem> _cell;
    float _cellSize = DEFAULT_CELL_SIZE;
    std::vector<std::string> _rows;
    std::vector<PatternLayout> _patterns;
    std::vector<TutorialTargetLayout> _tutorialTargets;
    bool _built = false;
    std::vector<Ref<GridItem>> _cells;
};

}  // namespace fl
