#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/io/Json.h"

namespace fl {

// Turns the authored tables into the shipped assets:
//   TABLES/balance/*.tsv       -> CONTENT/balance/Balance.json
//   TABLES/localization/*.tsv  -> CONTENT/localization/Localization.json
// (the sheet files may also end in .csv, as the spreadsheet download writes them; they are
// tab-separated either way).
class ContentImport {
public:
    struct Assets {
        Json balance;
        Json localization;
        int problems = 0;  // log lines of warning or error level written while importing
    };

    // None when a workbook folder is missing, a sheet the import reads is missing or given in two
    // formats, or a sheet file cannot be read (one log line each). A file in a workbook folder
    // that nothing reads is a warning, counted in `problems`.
    static std::optional<Assets> ImportTables(const std::filesystem::path& tablesDir);
    // Writes both assets atomically; false (after one log line) when a write failed.
    static bool WriteAssets(const Assets& assets, const std::filesystem::path& contentDir);
    // The first place where the committed assets differ from `assets`, or none when they agree.
    static std::optional<std::string> FirstDifference(const Assets& assets, const std::filesystem::path& contentDir);
    // "a/b/3: 1 != 2"-style description of the first difference between two documents.
    static std::optional<std::string> FirstDifference(const Json& expected, const Json& actual,
                                                      const std::string& path);
};

}  // namespace fl
