/*
 * Turns a level template and the balance into a PuzzleLevel, or into one line of error text. The
 * overload that takes a folder loads the balance, goes through the template files in name order
 * and hands the first one with the wanted _id to the overload that takes a document. That one
 * checks the balance and the boat, reads the board's fields, lays out the tiles and then flattens
 * the tasks into steps. Tiles have to come before steps, because a step stores its targets as tile
 * indices. The first problem met ends the work, and a half-built level is dropped with it.
 */
#include "solver/PuzzleLevelReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <vector>

#include "balance/GameBalanceConfigs.h"
#include "balance/PatternLayout.h"
#include "platform/io/Format.h"
#include "platform/io/LogCapture.h"
#include "platform/math/Vector2.h"
#include "platform/scene/SceneDocument.h"

namespace fl {
namespace {

// The largest distance between the centres of neighbouring cells.
constexpr float NEIGHBOR_RADIUS = 0.9f;
// Level trees are a few levels deep; anything far deeper is not a level.
constexpr int MAX_DEPTH = 64;

// The board's authored fields, as the board layout component reads them.
struct BoardRecord {
    float _cellSize = 0.8f;
    std::vector<std::string> _rows;
    std::vector<PatternLayout> _patterns;

    void Fields(FieldVisitor& v) {
        v("_cellSize", _cellSize);
        v("_rows", _rows);
        v("_patterns", _patterns);
    }
};

bool IsHole(char mark) { return mark == ' ' || mark == '-'; }
// The cast is needed because isalpha is undefined for negative char values. 'S' is kept out
// because it marks the start tile; a lower-case 's' is still a pattern key.
bool IsPatternKey(char mark) { return std::isalpha(static_cast<unsigned char>(mark)) && mark != 'S'; }

// The first component of `type` in the tree, depth-first in hierarchy order.
const Json* FindComponent(const Json& object, std::string_view type, int depth = 0) {
    // The root has depth 0, so objects down to depth 64 are looked at and deeper ones count as not
    // found.
    if (!object.is_object() || depth > MAX_DEPTH) return nullptr;
    if (const auto components = object.find("components"); components != object.end() && components->is_array()) {
        for (const Json& component : *components) {
            if (component.is_object() && component.value("type", std::string()) == type) return &component;
        }
    }
    if (const auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (const Json& child : *children) {
            if (const Json* found = FindComponent(child, type, depth + 1)) return found;
        }
    }
    return nullptr;
}

// Looks at the document's own components and not at those of its children. The first LevelView
// settles the answer.
std::optional<int> LevelIdOf(const Json& document) {
    const auto components = document.find("components");
    if (components == document.end() || !components->is_array()) return std::nullopt;
    for (const Json& component : *components) {
        if (component.is_object() && component.value("type", std::string()) == "LevelView")
            return JsonGet<int>(component, "_id");
    }
    return std::nullopt;
}

// Reads the board's fields into `board`; the first error line on failure.
std::string ReadBoard(const Json& layout, const std::string& where, BoardRecord& board) {
    // Copies just the fields BoardRecord knows, so the component's other keys never reach
    // ReadRecord.
    Json fields = Json::object();
    for (const char* key : {"_cellSize", "_rows", "_patterns"}) {
        if (layout.contains(key)) fields[key] = layout[key];
    }
    // The capture has to exist before ReadRecord runs, because problems are learned from the log
    // alone. An entry of any level but Info counts as a failure.
    LogCapture capture;
    ReadRecord(fields, board, DocumentContext{where, {}}, "BoardLayout");
    for (const LogEntry& entry : capture.Entries()) {
        if (entry.level != LogLevel::Info) return entry.text;
    }
    return {};
}

// Lays the board out as the game's board layout does: rows top first, the last row is row 0.
std::string BuildBoard(const BoardRecord& board, const std::string& where, PuzzleLevel& level) {
    // Written as a negated range so that NaN is refused too: both comparisons are false for it.
    if (!(board._cellSize > 0.f && board._cellSize <= NEIGHBOR_RADIUS))
        return Format("{0}: _cellSize {1} must be above 0 and at most {2}", where, board._cellSize, NEIGHBOR_RADIUS);
    const int rowCount = static_cast<int>(board._rows.size());
    int starts = 0;
    for (int line = 0; line < rowCount; ++line) {
        const int row = rowCount - 1 - line;
        const std::string& marks = board._rows[static_cast<size_t>(line)];
        for (int column = 0; column < static_cast<int>(marks.size()); ++column) {
            const char mark = marks[static_cast<size_t>(column)];
            // A hole makes no tile but still uses up its column: ".-." gives tiles at columns 0
            // and 2, which LinkNeighbors does not join.
            if (IsHole(mark)) continue;
            if (mark != '.' && mark != 'S' && mark != '#' && !IsPatternKey(mark))
                return Format("{0}: row {1} column {2}: unknown mark '{3}'", where, row, column, std::string(1, mark));
            if (mark == 'S') {
                ++starts;
                // This is the index the tile is about to get, so it must be taken before the
                // push_back below.
                level.StartTile = static_cast<int>(level.Tiles.size());
            }
            // A '#' cell is a tile like the others, with an index and neighbours, but paths may
            // not enter it.
            level.Tiles.push_back(PuzzleTile{column, row, mark == '#', {-1, -1, -1, -1}});
        }
    }
    // Counted over the whole board first, since a second 'S' would just overwrite StartTile.
    if (starts != 1) return Format("{0}: {1} start tiles ('S'); a board has exactly one", where, starts);
    level.LinkNeighbors();
    return {};
}

// The tiles of the first pattern with `id`: its marked cells top row first, then its listed cells.
std::optional<std::vector<int>> PatternTiles(const BoardRecord& board, const PuzzleLevel& level, int id,
                                             const std::string& where, std::string& error) {
    // When no pattern has the id, the result is nullopt with `error` left empty, and the caller
    // words the message because it knows the task and the train. The other nullopt results come
    // with `error` set.
    const auto pattern = std::find_if(board._patterns.begin(), board._patterns.end(),
                                      [id](const PatternLayout& p) { return p.Id == id; });
    if (pattern == board._patterns.end()) return std::nullopt;
    std::vector<int> tiles;
    if (pattern->Key.size() > 1) {
        error = Format("{0}: pattern {1}: Key must be one letter", where, id);
        return std::nullopt;
    }
    // An empty Key is allowed: the pattern then consists of its listed cells alone.
    if (pattern->Key.size() == 1) {
        const int rowCount = static_cast<int>(board._rows.size());
        for (int line = 0; line < rowCount; ++line) {
            const std::string& marks = board._rows[static_cast<size_t>(line)];
            for (int column = 0; column < static_cast<int>(marks.size()); ++column) {
                if (marks[static_cast<size_t>(column)] != pattern->Key[0]) continue;
                // TileAt gives -1 here when the key is itself a hole mark, as holes have no tile;
                // such cells are passed over.
                if (const int tile = level.TileAt(column, rowCount - 1 - line); tile >= 0) tiles.push_back(tile);
            }
        }
    }
    // Listed cells use the same numbering as the tiles, with row 0 at the bottom. A cell that is
    // both marked and listed goes in twice, which changes nothing for PuzzleRules: it asks whether
    // all targets are complete or whether a tile is among them.
    for (const Vector2& at : pattern->Cells) {
        // Cells are stored as floats, so they are rounded and not cut off: 1.9999 means column 2,
        // not 1.
        const int column = static_cast<int>(std::lround(at.x));
        const int row = static_cast<int>(std::lround(at.y));
        const int tile = level.TileAt(column, row);
        // Unlike a marked cell, a listed one can point at a hole or off the board, and that fails
        // the level.
        if (tile < 0) {
            error = Format("{0}: pattern {1}: no cell at {2},{3}", where, id, column, row);
            return std::nullopt;
        }
        tiles.push_back(tile);
    }
    if (tiles.empty()) {
        error = Format("{0}: pattern {1} has no tiles", where, id);
        return std::nullopt;
    }
    return tiles;
}

// Puts the trains of all tasks in one list, in play order, each with its task's index: tasks with
// two trains and one train give steps 0, 1, 2 with Task 0, 0, 1. Needs the tiles of BuildBoard.
// Returns an empty string on success.
std::string BuildSteps(const LevelConfig& config, const BoardRecord& board, const std::string& where, PuzzleLevel& level) {
    if (config.TaskConfig.empty()) return Format("level {0}: its config has no tasks", level.Id);
    for (size_t task = 0; task < config.TaskConfig.size(); ++task) {
        const auto& trains = config.TaskConfig[task].TrainConfigs;
        if (trains.empty()) return Format("level {0}: task {1} has no trains", level.Id, task);
        for (const TrainConfig& train : trains) {
            PuzzleStep step{train.Type, static_cast<int>(task), train.TrainId, train.PeopleCount, {}};
            if (train.Type == TaskType::None)
                return Format("level {0}: task {1}: a step of train {2} has no type", level.Id, task, train.TrainId);
            if (train.Type == TaskType::SetTrain) {
                // PuzzleRules puts a train on the board for SetTrain steps and uses PeopleCount as
                // the length of its body, so zero or less cannot be played.
                if (train.PeopleCount <= 0)
                    return Format("level {0}: task {1}: train {2} has no passengers", level.Id, task, train.TrainId);
                std::string error;
                auto tiles = PatternTiles(board, level, train.PatternId, where, error);
                // Tested before `tiles`, because a broken pattern and a missing one both come back
                // as nullopt and only `error` tells them apart.
                if (!error.empty()) return error;
                if (!tiles)
                    return Format("level {0}: task {1}: the board has no pattern {2} for train {3}", level.Id, task,
                                  train.PatternId, train.TrainId);
                step.Targets = std::move(*tiles);
            }
            level.Steps.push_back(std::move(step));
        }
    }
    return {};
}

}  // namespace

PuzzleLevelReader::Result PuzzleLevelReader::Read(const Json& levelDocument, const std::string& source,
                                                  const BalanceConfig& balance, int levelId) {
    const auto fail = [](std::string error) { return Result{std::nullopt, std::move(error)}; };
    // Asked first, since the rules the solver plays fit no other move type, however good the level
    // is.
    if (balance.TrainMoveType != TrainMoveType::TogetherNavmesh)
        return fail(Format("the balance's TrainMoveType is {0}; the solver plays TogetherNavmesh moves only",
                           std::string(EnumName(balance.TrainMoveType))));
    const auto config = std::find_if(balance.Levels.begin(), balance.Levels.end(),
                                     [levelId](const LevelConfig& level) { return level.Id == levelId; });
    if (config == balance.Levels.end()) return fail(Format("level {0}: the balance has no tasks for it", levelId));

    const std::string where = source + ": BoardLayout";
    const Json* layout = FindComponent(levelDocument, "BoardLayout");
    if (!layout) return fail(Format("{0}: the level has no board (BoardLayout)", source));
    const Json* boat = FindComponent(levelDocument, "BoatView");
    if (!boat) return fail(Format("{0}: the level has no boat (BoatView)", source));
    const auto stops = boat->find("_stopPoints");
    // A missing _stopPoints, or one that is not an array, counts as no stops. Each task needs a
    // stop of its own: three tasks pass with three stops or more and fail with two.
    const size_t stopCount = stops != boat->end() && stops->is_array() ? stops->size() : 0;
    if (stopCount < config->TaskConfig.size())
        return fail(Format("{0}: the boat has {1} stop points for {2} tasks", source, stopCount, config->TaskConfig.size()));

    BoardRecord board;
    if (std::string error = ReadBoard(*layout, source, board); !error.empty()) return fail(error);
    PuzzleLevel level;
    level.Id = levelId;
    level.TimeToShowLadder = balance.TimeToShowLadder;
    if (std::string error = BuildBoard(board, where, level); !error.empty()) return fail(error);
    if (std::string error = BuildSteps(*config, board, where, level); !error.empty()) return fail(error);
    return Result{std::move(level), {}};
}

PuzzleLevelReader::Result PuzzleLevelReader::Read(const std::filesystem::path& contentDir, int levelId) {
    const auto fail = [](std::string error) { return Result{std::nullopt, std::move(error)}; };
    if (levelId < 1) return fail(Format("bad level number {0}: levels count from 1", levelId));

    // Set up before the balance is loaded, so that problems logged by the loading and by the
    // template files can be turned into the error line.
    LogCapture capture;
    const auto firstProblem = [&capture]() -> std::string {
        for (const LogEntry& entry : capture.Entries()) {
            if (entry.level != LogLevel::Info) return entry.text;
        }
        return {};
    };
    GameBalanceConfigs balance;
    const std::filesystem::path balancePath = contentDir / GameBalanceConfigs::RESOURCE_PATH;
    // A load that reports success but logged a problem is refused as well.
    if (!balance.LoadFromFile(balancePath) || !firstProblem().empty()) {
        const std::string problem = firstProblem();
        return fail(problem.empty() ? balancePath.string() + ": cannot be read" : problem);
    }
    balance.SetDefaultBalance();
    const int maxLevels = balance.DefaultBalance().MaxLevels;
    if (levelId > maxLevels)
        return fail(Format("bad level number {0}: the balance's MaxLevels is {1}", levelId, maxLevels));

    // Catalogue order: file-name order. A broken file only matters when no level answers.
    const std::filesystem::path folder = contentDir / "levels";
    // The overloads that take an error_code do not throw, so a missing folder ends up as an error
    // line.
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (error) return fail(Format("{0}: cannot list the level templates: {1}", folder.string(), error.message()));
    // The order of a directory_iterator is unspecified. Sorting makes the same file win on each
    // machine when two templates share an _id.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const auto document = ReadJsonObjectFile(file);
        // A document without an _id gives nullopt, which compares unequal to any number and is
        // skipped like a file that could not be read.
        if (!document || LevelIdOf(*document) != levelId) continue;
        capture.Clear();
        return Read(*document, file.filename().string(), balance.DefaultBalance(), levelId);
    }
    // A logged problem is reported ahead of the plain "no level template" line, because the wanted
    // level may be in the very file that failed to load.
    if (const std::string problem = firstProblem(); !problem.empty()) return fail(problem);
    return fail(Format("level {0}: no level template in {1} has that _id", levelId, folder.string()));
}

}  // namespace fl
