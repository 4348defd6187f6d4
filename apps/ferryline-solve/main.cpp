// Content tool: proves a level solvable and finds its fewest drags, from the level's documents
// alone (the level template and its tasks in the balance), and writes that solution as a runner
// script.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "content/ContentFolder.h"
#include "platform/io/Json.h"
#include "solver/LevelSolver.h"
#include "solver/PuzzleLevelReader.h"
#include "solver/SolutionScript.h"

namespace {

constexpr int EXIT_SOLVABLE = 0;
constexpr int EXIT_UNSOLVABLE = 1;
// Also returned when the level was solved but its script could not be written, so this code does
// not mean that no search ran.
constexpr int EXIT_BAD_INPUT = 2;
constexpr int EXIT_LIMIT = 3;

void PrintUsage() {
    std::puts(
        "usage: ferryline-solve [--content DIR] [--script-out FILE] [--max-states N] LEVEL\n"
        "  searches level LEVEL's drags breadth-first and prints whether it is solvable, its fewest\n"
        "  drags and how many board states were searched; with a shipped solution\n"
        "  (DIR/levels/solutions/LEVEL.txt) also whether that one is as short\n"
        "  --content DIR      the content folder (default: $FL_CONTENT_DIR, else ./content)\n"
        "  --script-out FILE  writes a shortest solution as a runner script (- for standard output)\n"
        "  --max-states N     gives up after N states (default 5000000)\n"
        "exit codes: 0 solvable, 1 not solvable, 2 bad arguments or broken content (one line),\n"
        "3 gave up at the state limit");
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "ferryline-solve: %s\n", message.c_str());
    return EXIT_BAD_INPUT;
}

// Accepts digits only, so signs, spaces and an empty text give no value, while "007" gives 7. The
// limit of 18 digits keeps the sum below from overflowing: eighteen nines are just under 10^18,
// and a long long holds about 9.2 * 10^18.
std::optional<long long> WholeNumber(std::string_view text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string Drags(size_t count) { return std::to_string(count) + (count == 1 ? " drag" : " drags"); }

// The drags of a runner script: its `drag` lines.
std::optional<size_t> DragsIn(const std::filesystem::path& script) {
    std::ifstream in(script);
    // A file that cannot be opened gives no value, which the caller can tell apart from a script
    // with zero drags.
    if (!in) return std::nullopt;
    size_t drags = 0;
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find_first_not_of(" \t");
        // The npos test has to come first, since compare throws when its start lies past the end
        // of the line. The space after the word is part of the match: "  drag 1 2" counts, while
        // "dragged" and "# drag 1 2" do not.
        if (first != std::string::npos && line.compare(first, 5, "drag ") == 0) ++drags;
    }
    return drags;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> content;
    std::optional<std::string> scriptOut;
    size_t stateLimit = fl::LevelSolver::DEFAULT_STATE_LIMIT;
    std::optional<long long> level;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return EXIT_SOLVABLE;
        }
        if (arg == "--content" || arg == "--script-out" || arg == "--max-states") {
            if (!hasValue) return Fail(std::string(arg) + " needs a value (see --help)");
            // Takes the next argument whatever it looks like and moves past it. That is how
            // "--script-out -" gets its dash without reaching the unknown option branch.
            const std::string value = argv[++i];
            if (arg == "--content") {
                content = value;
            } else if (arg == "--script-out") {
                scriptOut = value;
            } else {
                const auto limit = WholeNumber(value);
                if (!limit || *limit < 1) return Fail("--max-states: '" + value + "' is not a whole number above 0");
                stateLimit = static_cast<size_t>(*limit);
            }
        } else if (arg.starts_with("-")) {
            // A negative level such as -3 ends here too, as an unknown option, because the dash is
            // tested before the number.
            return Fail("unknown option '" + std::string(arg) + "' (see --help)");
        } else if (level) {
            return Fail("one level at a time (see --help)");
        } else {
            level = WholeNumber(arg);
            // The upper bound also keeps the later conversion of the level to int free of loss.
            if (!level || *level < 1 || *level > 1'000'000)
                return Fail("bad level number '" + std::string(arg) + "': levels count from 1");
        }
    }
    if (!level) return Fail("which level? (see --help)");
    // The default root is asked for only when --content was not given.
    const std::filesystem::path contentDir = content ? *content : fl::ContentFolder::Root();
    const int id = static_cast<int>(*level);

    const fl::PuzzleLevelReader::Result read = fl::PuzzleLevelReader::Read(contentDir, id);
    if (!read.level) return Fail(read.error);
    // The same rules object serves the search and the script writer, so the drags are written out
    // against the board they were found on.
    const fl::PuzzleRules rules(*read.level);
    const fl::LevelSolver::Result result = fl::LevelSolver::Solve(rules, stateLimit);

    if (!result.solvable) {
        // Finding no solution proves something only if the search ran out of states to visit. If
        // it stopped at the limit the answer stays open, hence the separate text and exit code.
        if (!result.exhausted) {
            std::printf("level %d: unknown, gave up after %zu states searched\n", id, result.statesSearched);
            return EXIT_LIMIT;
        }
        std::printf("level %d: not solvable, %zu states searched\n", id, result.statesSearched);
        return EXIT_UNSOLVABLE;
    }
    std::printf("level %d: solvable in %s (%zu states searched)\n", id, Drags(result.drags.size()).c_str(),
                result.statesSearched);
    const std::filesystem::path shipped = contentDir / "levels" / "solutions" / (std::to_string(id) + ".txt");
    // The comparison only informs. A level with no shipped solution prints nothing here, and a
    // longer one does not change the exit code. If the search found 7 drags, a shipped script with
    // 7 `drag` lines is minimal and one with 9 is not.
    if (const auto drags = DragsIn(shipped))
        std::printf("level %d: the shipped solution takes %s: %s\n", id, Drags(*drags).c_str(),
                    *drags == result.drags.size() ? "minimal" : "not minimal");

    if (scriptOut) {
        // Reached only for a solvable level, after the result has been printed. A failure from
        // here on still turns the exit code into 2.
        const auto text = fl::SolutionScript::Write(rules, result.drags);
        if (!text) return Fail("the solution could not be written as a script");
        if (*scriptOut == "-") {
            std::fputs(text->c_str(), stdout);
        } else if (!fl::WriteTextFileAtomic(*scriptOut, *text)) {
            return Fail("cannot write " + *scriptOut);
        }
    }
    return EXIT_SOLVABLE;
}
