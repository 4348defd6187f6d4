#include "puzzle/board/BoardLayout.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/io/Format.h"
#include "platform/io/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "puzzle/board/CollisionListener.h"
#include "puzzle/board/GridItem.h"
#include "puzzle/board/GridView.h"
#include "tutorial/CustomTutorialTarget.h"

namespace fl {
namespace {

bool IsHole(char mark) { return mark == ' ' || mark == '-'; }
bool IsPatternKey(char mark) { return std::isalpha(static_cast<unsigned char>(mark)) && mark != 'S'; }

}  // namespace

std::string BoardLayout::Where() const {
    // The level's root names the file the designer edits.
    std::string path;
    for (const GameObject* node = GetGameObject(); node; node = node->Parent())
        path = path.empty() ? node->Name() : node->Name() + "/" + path;
    return path + ": BoardLayout";
}

void BoardLayout::OnValidate() {
    if (!_built && !_rows.empty()) Build();
}

bool BoardLayout::Build() {
    _built = true;
    GridView* grid = GetGameObject()->GetComponent<GridView>();
    if (!grid) {
        Log::Error(Where() + ": no GridView on the same object");
        return false;
    }
    const GridItem* cellTemplate = _cell.Get();
    if (!cellTemplate) {
        Log::Error(Where() + ": _cell names no cell template");
        return false;
    }
    if (!(_cellSize > 0.f && _cellSize <= GridItem::NEIGHBOR_RADIUS)) {
        Log::Error(Where() + Format(": _cellSize {0} must be above 0 and at most {1}", _cellSize, GridItem::NEIGHBOR_RADIUS));
        return false;
    }
    bool clean = true;
    int starts = 0;
    const int rowCount = static_cast<int>(_rows.size());
    for (int line = 0; line < rowCount; ++line) {
        const int row = rowCount - 1 - line;
        const std::string& marks = _rows[static_cast<size_t>(line)];
        for (int column = 0; column < static_cast<int>(marks.size()); ++column) {
            const char mark = marks[static_cast<size_t>(column)];
            if (IsHole(mark)) continue;
            if (mark != '.' && mark != 'S' && mark != '#' && !IsPatternKey(mark)) {
                Log::Error(Where() + Format(": row {0} column {1}: unknown mark '{2}'", row, column, std::string(1, mark)));
                clean = false;
                continue;
            }
            GridItem& cell = Instantiate(*cellTemplate, &GetTransform());
            cell.GetGameObject()->SetName(Format("Cell_{0}_{1}", column, row));
            cell.GetTransform().SetLocalPosition(Vector3(static_cast<float>(column) * _cellSize, 0.f,
                                                         static_cast<float>(row) * _cellSize));
            cell.SetCoordinates(column, row);
            if (CollisionListener* tile = cell.GetCollisionListener()) {
                tile->SetStartPoint(mark == 'S');
                if (mark == '#') tile->BlockTile();
                tile->OnValidate();
            }
            starts += mark == 'S' ? 1 : 0;
            _cells.emplace_back(&cell);
        }
    }
    if (starts != 1) {
        Log::Error(Where() + Format(": {0} start tiles ('S'); a board has exactly one", starts));
        clean = false;
    }
    grid->SetItemsCount(static_cast<int>(_cells.size()));
    grid->RecalculateCount();
    // By place, not by distance: cells a whole radius apart are neighbours without float luck.
    grid->LinkNeighborsByPlace();
    BuildPatterns(*grid);
    return BuildTutorialTargets() && clean;
}

bool BoardLayout::BuildTutorialTargets() {
    const GridView* grid = GetGameObject()->GetComponent<GridView>();
    bool clean = true;
    for (const TutorialTargetLayout& layout : _tutorialTargets) {
        const int column = static_cast<int>(std::lround(layout.Cell.x));
        const int row = static_cast<int>(std::lround(layout.Cell.y));
        GridItem* cell = grid ? grid->FindItem(column, row) : nullptr;
        CollisionListener* tile = cell ? cell->GetCollisionListener() : nullptr;
        if (!tile) {
            Log::Error(Where() + Format(": tutorial target {0}: no cell at {1},{2}", EnumName(layout.Target), column, row));
            clean = false;
            continue;
        }
        // On the tile's own object: that is where the tutorial blocks a tile.
        auto& mark = tile->GetGameObject()->AddComponent<CustomTutorialTarget>();
        mark.SetTarget(layout.Target);
        mark.SetOffset(layout.Offset);
    }
    return clean;
}

void BoardLayout::BuildPatterns(GridView& grid) {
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
        if (layout.Key.size() > 1) Log::Error(Where() + Format(": pattern {0}: Key must be one letter", layout.Id));
        if (layout.Key.size() == 1) {
            const char key = layout.Key[0];
            // Top row first, left to right: the order the designer reads the marks in.
            const int rowCount = static_cast<int>(_rows.size());
            for (int line = 0; line < rowCount; ++line) {
                const std::string& marks = _rows[static_cast<size_t>(line)];
                for (int column = 0; column < static_cast<int>(marks.size()); ++column) {
                    if (marks[static_cast<size_t>(column)] != key) continue;
                    if (GridItem* cell = cellAt(column, rowCount - 1 - line))
                        pattern.CollisionListeners.emplace_back(cell->GetCollisionListener());
                }
            }
        }
        for (const Vector2& at : layout.Cells) {
            const int column = static_cast<int>(std::lround(at.x));
            const int row = static_cast<int>(std::lround(at.y));
            if (GridItem* cell = cellAt(column, row))
                pattern.CollisionListeners.emplace_back(cell->GetCollisionListener());
            else
                Log::Error(Where() + Format(": pattern {0}: no cell at {1},{2}", layout.Id, column, row));
        }
        if (pattern.CollisionListeners.empty()) Log::Error(Where() + Format(": pattern {0} has no tiles", layout.Id));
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
