// Content tool: imports the balance and text tables into the shipped assets, or checks that the
// committed assets match a fresh import.
#include <cstdio>
#include <string>
#include <string_view>

#include "content/ContentImport.h"

namespace {

constexpr int EXIT_BAD_ARGUMENTS = 1;
constexpr int EXIT_DIFFERENT = 2;
constexpr int EXIT_PROBLEMS = 3;

void PrintUsage() {
    std::puts(
        "usage: ferryline-import [--check] TABLES_DIR CONTENT_DIR\n"
        "  imports TABLES_DIR/balance and TABLES_DIR/localization into CONTENT_DIR/balance/Balance.json\n"
        "  and CONTENT_DIR/localization/Localization.json\n"
        "  --check  writes nothing; exits 2 naming the first difference when the committed assets\n"
        "           differ from a fresh import\n"
        "exit codes: 0 done, 1 bad arguments or unreadable tables, 2 assets differ, 3 done but some\n"
        "cells could not be read (each was logged)");
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::vector<std::string> paths;
    // Options and directories may come in any order, because each argument is judged on its own.
    // Only --help and an unknown option end the loop early, so whichever of the two comes first
    // decides the result.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        }
        if (arg == "--check") {
            check = true;
        } else if (arg.starts_with("--")) {
            std::fprintf(stderr, "ferryline-import: unknown option '%s'\n", argv[i]);
            return EXIT_BAD_ARGUMENTS;
        } else {
            // Everything that does not start with "--" counts as a directory, apart from -h. The
            // count is tested only after the loop.
            paths.emplace_back(arg);
        }
    }
    if (paths.size() != 2) {
        std::fprintf(stderr, "ferryline-import: expected TABLES_DIR and CONTENT_DIR (see --help)\n");
        return EXIT_BAD_ARGUMENTS;
    }

    // Both modes start from the same fresh import, and unreadable tables stop the run here, before
    // anything is compared or written.
    const auto assets = fl::ContentImport::ImportTables(paths[0]);
    if (!assets) return EXIT_BAD_ARGUMENTS;
    if (check) {
        // A value means a difference was found, and it holds the text to print; an empty result
        // means the assets match.
        if (auto difference = fl::ContentImport::FirstDifference(*assets, paths[1])) {
            std::fprintf(stderr, "ferryline-import: assets differ from the tables: %s\n", difference->c_str());
            std::fprintf(stderr, "ferryline-import: run ferryline-import %s %s to refresh them\n", paths[0].c_str(),
                         paths[1].c_str());
            return EXIT_DIFFERENT;
        }
        std::printf("ferryline-import: assets match the tables\n");
    } else {
        if (!fl::ContentImport::WriteAssets(*assets, paths[1])) return EXIT_BAD_ARGUMENTS;
        std::printf("ferryline-import: wrote the balance and localisation assets under %s\n", paths[1].c_str());
    }
    // Tested last, so a difference outranks unreadable cells: with --check, tables that have both
    // problems and a difference exit with 2. Code 3 therefore means that the assets were written
    // or did match.
    if (assets->problems > 0) {
        std::fprintf(stderr, "ferryline-import: %d problem(s) in the tables, see above\n", assets->problems);
        return EXIT_PROBLEMS;
    }
    return 0;
}
