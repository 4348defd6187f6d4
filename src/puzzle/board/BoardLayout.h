#pragma once

#include <string>
#include <vector>

#include "balance/PatternLayout.h"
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
// by mark or by coordinates, and the marks the tutorial finds on tiles. Loading the level template
// checks the layout; when a copy of it is put in play the board builds its cells from the cell
// template and runs the board's layout operations, so a level is data alone.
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
    using PatternLayout = ::fl::PatternLayout;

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

    // Checks the template once its catalogue has loaded, without building it.
    void OnValidate() override;
    // A copy put in play by the container builds its cells.
    void Inject(Container&) override;
    // Builds the cells of a copy outside the template catalogue, once.
    void EnsureBuilt();
    // One log line per problem of the layout; false when it cannot be read.
    bool Check() const;
    // Builds the cells under the board, skipping what Check reports (silently: the template's
    // check has said it); false when no cell can be built.
    bool Build();

    void Fields(FieldVisitor& v) override;

private:
    std::string Where() const;
    // Calls onCell(column, row, mark) for every mark that is not a hole, top row first.
    template <class OnCell>
    void ForEachMark(OnCell onCell) const;
    bool HasCellAt(int column, int row) const;
    bool CanBuild(bool report) const;
    void BuildPatterns(GridView& grid);
    void BuildTutorialTargets();

    Ref<GridItem> _cell;
    float _cellSize = DEFAULT_CELL_SIZE;
    std::vector<std::string> _rows;
    std::vector<PatternLayout> _patterns;
    std::vector<TutorialTargetLayout> _tutorialTargets;
    bool _built = false;
    std::vector<Ref<GridItem>> _cells;
};

}  // namespace fl
