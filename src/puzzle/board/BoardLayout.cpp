/*
 * Turns rows of text marks into a board of cells copied from one template. Check walks the marks
 * and logs what is wrong without creating anything. Build walks them again, skips what it cannot
 * use and creates the cells first, then counts and links them, then resolves patterns and tutorial
 * targets by column and row. ForEachMark gives both walks the same numbering, and _built keeps
 * EnsureBuilt from building twice.
 */
#include "puzzle/board/BoardLayout.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/io/Format.h"
#include "platform/io/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "puzzle/board/CollisionListener.h"
#include "puzzle/board/GridItem.h"
#include "puzzle/board/GridView.h"
#include "tutorial/CustomTutorialTarget.h"

namespace fl {
namespace {

bool IsHole(char mark) { return mark == ' ' || mark == '-'; }
// The cast keeps isalpha defined for characters that are negative as plain char. S is left out
// because it marks the start tile.
bool IsPatternKey(char mark) { return std::isalpha(static_cast<unsigned char>(mark)) && mark != 'S'; }
bool IsCellMark(char mark) { return mark == '.' || mark == 'S' || mark == '#' || IsPatternKey(mark); }

}  // namespace

std::string BoardLayout::Where() const {
    // The level's root names the file the designer edits.
    std::string path;
    // Climbs from this object to the root, putting each parent's name in front, which gives text
    // such as "Level/Board: BoardLayout".
    for (const GameObject* node = GetGameObject(); node; node = node->Parent())
        path = path.empty() ? node->Name() : node->Name() + "/" + path;
    return path + ": BoardLayout";
}

void BoardLayout::OnValidate() {
    // The template is only checked; each copy builds its own cells when its level is put in play.
    if (!_built && !_rows.empty()) Check();
}

void BoardLayout::Inject(Container&) { EnsureBuilt(); }

void BoardLayout::EnsureBuilt() {
    if (_built || _rows.empty()) return;
    // A template in the asset store returns here with _built still false, so nothing about it
    // changes.
    if (const Scene* scene = GetGameObject()->GetScene(); scene && scene->IsAssetStore()) return;
    Build();
}

template <class OnCell>
void BoardLayout::ForEachMark(OnCell onCell) const {
    const int rowCount = static_cast<int>(_rows.size());
    for (int line = 0; line < rowCount; ++line) {
        const int row = rowCount - 1 - line;
        const std::string& marks = _rows[static_cast<size_t>(line)];
        for (int column = 0; column < static_cast<int>(marks.size()); ++column) {
            const char mark = marks[static_cast<size_t>(column)];
            if (!IsHole(mark)) onCell(column, row, mark);
        }
    }
}

bool BoardLayout::HasCellAt(int column, int row) const {
    const int rowCount = static_cast<int>(_rows.size());
    if (row < 0 || row >= rowCount || column < 0) return false;
    const std::string& marks = _rows[static_cast<size_t>(rowCount - 1 - row)];
    if (column >= static_cast<int>(marks.size())) return false;
    const char mark = marks[static_cast<size_t>(column)];
    return !IsHole(mark) && IsCellMark(mark);
}

bool BoardLayout::CanBuild(bool report) const {
    if (!GetGameObject()->GetComponent<GridView>()) {
        if (report) Log::Error(Where() + ": no GridView on the same object");
        return false;
    }
    if (!_cell.Get()) {
        if (report) Log::Error(Where() + ": _cell names no cell template");
        return false;
    }
    // NaN fails both comparisons, so the negated form rejects it along with zero and negative
    // sizes.
    if (!(_cellSize > 0.f && _cellSize <= GridItem::NEIGHBOR_RADIUS)) {
        if (report)
            Log::Error(Where() + Format(": _cellSize {0} must be above 0 and at most {1}", _cellSize, GridItem::NEIGHBOR_RADIUS));
        return false;
    }
    return true;
}

// Stops early only when CanBuild fails, since the cell template is read further down; after that
// it goes on past a problem, so one run can log several. Unknown marks, a wrong start count and
// bad tutorial targets make the result false; pattern problems are logged only.
bool BoardLayout::Check() const {
    if (!CanBuild(true)) return false;
    bool clean = true;
    int starts = 0;
    ForEachMark([&](int column, int row, char mark) {
        if (!IsCellMark(mark)) {
            Log::Error(Where() + Format(": row {0} column {1}: unknown mark '{2}'", row, column, std::string(1, mark)));
            clean = false;
        }
        starts += mark == 'S' ? 1 : 0;
    });
    if (starts != 1) {
        Log::Error(Where() + Format(": {0} start tiles ('S'); a board has exactly one", starts));
        clean = false;
    }
    for (const PatternLayout& layout : _patterns) {
        bool hasTiles = false;
        if (layout.Key.size() > 1) Log::Error(Where() + Format(": pattern {0}: Key must be one letter", layout.Id));
        if (layout.Key.size() == 1) {
            ForEachMark([&](int column, int row, char mark) {
                hasTiles = hasTiles || (mark == layout.Key[0] && HasCellAt(column, row));
            });
        }
        for (const Vector2& at : layout.Cells) {
            // Coordinates come as floats and are rounded to the nearest whole cell: 2.9999 becomes
            // 3, where a plain cast would give 2.
            const int column = static_cast<int>(std::lround(at.x));
            const int row = static_cast<int>(std::lround(at.y));
            if (HasCellAt(column, row))
                hasTiles = true;
            else
                Log::Error(Where() + Format(": pattern {0}: no cell at {1},{2}", layout.Id, column, row));
        }
        if (!hasTiles) Log::Error(Where() + Format(": pattern {0} has no tiles", layout.Id));
    }
    // Every cell is a copy of the cell template: it has a tile when the template has one.
    const bool cellsHaveTiles = _cell.Get()->GetCollisionListener() != nullptr;
    for (const TutorialTargetLayout& layout : _tutorialTargets) {
        const int column = static_cast<int>(std::lround(layout.Cell.x));
        const int row = static_cast<int>(std::lround(layout.Cell.y));
        if (!cellsHaveTiles || !HasCellAt(column, row)) {
            Log::Error(Where() + Format(": tutorial target {0}: no cell at {1},{2}", EnumName(layout.Target), column, row));
            clean = false;
        }
    }
    return clean;
}

bool BoardLayout::Build() {
    // Set before the checks, so EnsureBuilt does not try again on a board that cannot be built.
    _built = true;
    if (!CanBuild(false)) return false;
    GridView* grid = GetGameObject()->GetComponent<GridView>();
    const GridItem* cellTemplate = _cell.Get();
    ForEachMark([&](int column, int row, char mark) {
        if (!IsCellMark(mark)) return;
        GridItem& cell = Instantiate(*cellTemplate, &GetTransform());
        // With the default size of 0.8, column 3 of row 2 is named Cell_3_2 and stands at (2.4, 0,
        // 1.6).
        cell.GetGameObject()->SetName(Format("Cell_{0}_{1}", column, row));
        cell.GetTransform().SetLocalPosition(Vector3(static_cast<float>(column) * _cellSize, 0.f,
                                                     static_cast<float>(row) * _cellSize));
        cell.SetCoordinates(column, row);
        if (CollisionListener* tile = cell.GetCollisionListener()) {
            // The start and blocked marks are applied before OnValidate, so that call comes after
            // both.
            tile->SetStartPoint(mark == 'S');
            if (mark == '#') tile->BlockTile();
            tile->OnValidate();
        }
        _cells.emplace_back(&cell);
    });
    grid->SetItemsCount(static_cast<int>(_cells.size()));
    grid->RecalculateCount();
    // By place, not by distance: cells a whole radius apart are neighbours without float luck.
    grid->LinkNeighborsByPlace();
    // Patterns and tutorial targets look cells up by their coordinates, so the cells must exist
    // and have theirs set by now.
    BuildPatterns(*grid);
    BuildTutorialTargets();
    return true;
}

void BoardLayout::BuildTutorialTargets() {
    const GridView* grid = GetGameObject()->GetComponent<GridView>();
    for (const TutorialTargetLayout& layout : _tutorialTargets) {
        const int column = static_cast<int>(std::lround(layout.Cell.x));
        const int row = static_cast<int>(std::lround(layout.Cell.y));
        GridItem* cell = grid ? grid->FindItem(column, row) : nullptr;
        CollisionListener* tile = cell ? cell->GetCollisionListener() : nullptr;
        // A target without a tile is passed over silently; Check is where it gets logged.
        if (!tile) continue;
        // On the tile's own object: that is where the tutorial blocks a tile.
        auto& mark = tile->GetGameObject()->AddComponent<CustomTutorialTarget>();
        mark.SetTarget(layout.Target);
        mark.SetOffset(layout.Offset);
    }
}

void BoardLayout::BuildPatterns(GridView& grid) {
    // One table serves the whole list of patterns, so a cell is found without walking the board
    // again. If two cells shared a place, emplace would keep the first.
    std::unordered_map<uint64_t, GridItem*> places;
    places.reserve(_cells.size());
    for (const Ref<GridItem>& cell : _cells) {
        if (GridItem* item = cell.Get()) places.emplace(GridItem::PlaceKey(item->Column(), item->Row()), item);
    }
    const auto cellAt = [&places](int column, int row) -> GridItem* {
        auto found = places.find(GridItem::PlaceKey(column, row));
        return found == places.end() ? nullptr : found->second;
    };
    std::vector<PatternConfig>& patterns = grid.EditPatternConfigs();
    for (const PatternLayout& layout : _patterns) {
        PatternConfig pattern{layout.Id, {}};
        // An empty or longer Key adds no tiles by mark, which leaves the pattern with its listed
        // Cells. It is added even if it ends up with no tiles, so the grid gains one pattern per
        // layout.
        if (layout.Key.size() == 1) {
            const char key = layout.Key[0];
            // Top row first, left to right: the order the designer reads the marks in.
            ForEachMark([&](int column, int row, char mark) {
                // Marks are compared by exact character, so 'a' and 'A' belong to different
                // patterns.
                if (mark != key) return;
                if (GridItem* cell = cellAt(column, row)) pattern.CollisionListeners.emplace_back(cell->GetCollisionListener());
            });
        }
        for (const Vector2& at : layout.Cells) {
            const int column = static_cast<int>(std::lround(at.x));
            const int row = static_cast<int>(std::lround(at.y));
            if (GridItem* cell = cellAt(column, row)) pattern.CollisionListeners.emplace_back(cell->GetCollisionListener());
        }
        patterns.push_back(std::move(pattern));
    }
}

void BoardLayout::Fields(FieldVisitor& v) {
    v("_cell", _cell);
    v("_cellSize", _cellSize);
    v("_rows", _rows);
    v("_patterns", _patterns);
    v("_tutorialTargets", _tutorialTargets);
}

}  // namespace fl
