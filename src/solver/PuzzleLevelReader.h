#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/io/Json.h"
#include "solver/PuzzleLevel.h"

namespace fl {

struct BalanceConfig;

// Reads a level the way the game builds it, from the documents alone: the level template whose
// LevelView has the level's _id (its board layout and its boat) and the level's tasks in the
// balance asset. Nothing of the game's systems runs, so content tools can use it anywhere.
//
// Content the game would refuse or only partly build is refused here: the solver answers for the
// level as a designer wrote it, not for a board the game patched around a problem.
class PuzzleLevelReader {
public:
    struct Result {
        std::optional<PuzzleLevel> level;
        std::string error;  // one line when there is no level
    };

    // The level from CONTENT/levels/*.json and CONTENT/balance/Balance.json.
    static Result Read(const std::filesystem::path& contentDir, int levelId);
    // The level from one template document and a balance already read.
    static Result Read(const Json& levelDocument, const std::string& source, const BalanceConfig& balance, int levelId);
};

}  // namespace fl
