/*
 * Builds small puzzle levels in memory for tests: a level template as JSON, a balance holding its
 * tasks, and the reader's result for the two together. ReadFixture takes both the stop count and
 * the balance from one task list, so they agree. Tests that need them to disagree call
 * LevelDocument and Balance themselves.
 */
#pragma once

#include <string>
#include <vector>

#include "balance/BalanceConfig.h"
#include "platform/io/Json.h"
#include "solver/PuzzleLevelReader.h"

namespace fl::test {

// A step of a fixture level's tasks.
inline TrainConfig SetTrain(int trainId, int people, int pattern) {
    return TrainConfig{TaskType::SetTrain, trainId, people, pattern, {}};
}
inline TrainConfig RemoveTrain(int trainId) { return TrainConfig{TaskType::RemoveTrain, trainId, 0, 0, {}}; }

// A level template with a board laid out by rows and a boat with one stop a task.
inline Json LevelDocument(const std::vector<std::string>& rows, const Json& patterns, size_t stops, int id = 1) {
    Json stopPoints = Json::array();
    for (size_t i = 0; i < stops; ++i) stopPoints.push_back({{"path", "Stops/Stop" + std::to_string(i + 1)}});
    // Tests break single parts of this tree by position: child 0 is the boat, its child 0 the
    // grid, and component 1 there the board layout. Reordering nodes or components would make them
    // change the wrong part.
    return Json{{"name", "Fixture"},
                {"components", Json::array({{{"type", "LevelView"}, {"_id", id}}})},
                {"children",
                 Json::array({{{"name", "Boat"},
                               {"components", Json::array({{{"type", "BoatView"}, {"_stopPoints", stopPoints}}})},
                               {"children", Json::array({{{"name", "Grid"},
                                                          {"components", Json::array({{{"type", "GridView"}},
                                                                                      {{"type", "BoardLayout"},
                                                                                       {"_cell", {{"template", "Cell"}}},
                                                                                       {"_rows", rows},
                                                                                       {"_patterns", patterns}}})}}})}}})}};
}

inline BalanceConfig Balance(std::vector<std::vector<TrainConfig>> tasks, int id = 1) {
    BalanceConfig balance;
    balance.TrainMoveType = TrainMoveType::TogetherNavmesh;
    balance.TimeToShowLadder = 1.f;
    balance.MaxLevels = id;
    LevelConfig level{id, {}};
    // An empty inner list is kept as a task without trains.
    for (size_t i = 0; i < tasks.size(); ++i) level.TaskConfig.push_back(TaskConfig{static_cast<int>(i) + 1, tasks[i]});
    balance.Levels.push_back(level);
    return balance;
}

// Patterns by their mark: {"Id": 1, "Key": "a"}, ...
inline Json Keys(const std::string& keys) {
    // Ids follow the position in the string: "ab" makes b pattern 2, the number a SetTrain passes
    // to target it.
    Json patterns = Json::array();
    for (size_t i = 0; i < keys.size(); ++i) patterns.push_back({{"Id", static_cast<int>(i) + 1}, {"Key", std::string(1, keys[i])}});
    return patterns;
}

inline PuzzleLevelReader::Result ReadFixture(const std::vector<std::string>& rows, const std::string& keys,
                                             std::vector<std::vector<TrainConfig>> tasks) {
    // Counted before the call, since arguments are evaluated in no fixed order and
    // std::move(tasks) might already have emptied the list.
    const size_t stops = tasks.size();
    return PuzzleLevelReader::Read(LevelDocument(rows, Keys(keys), stops), "Fixture.json", Balance(std::move(tasks)), 1);
}

}  // namespace fl::test
