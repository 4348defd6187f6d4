/*
 * Reads two folders of sheet files, imports them into records and turns those into JSON assets
 * that can be written out or compared with the files already on disk. ImportTables lists a
 * workbook's folder, checks the sheet names against those the record type asks for, and only then
 * parses. Problems are reported through the log, and a temporary log sink counts them for the
 * result. WriteAssets and the path-taking FirstDifference both work on the Assets that
 * ImportTables returns, pairing them with the same two file locations.
 */
#include "content/ContentImport.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "balance/BalanceConfig.h"
#include "balance/CSVReader.h"
#include "balance/GameBalanceConfigs.h"
#include "balance/TableImporter.h"
#include "content/Localization.h"
#include "platform/io/Log.h"
#include "platform/scene/SceneDocument.h"

namespace fl {
namespace {

constexpr char TAB = '\t';

// The comparison is case-sensitive: "Exp.TSV" is not taken as a sheet and ends in the ignored-file
// warning.
bool IsSheetExtension(const std::filesystem::path& extension) {
    return extension == ".tsv" || extension == ".csv";
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes of non-ASCII names can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The sheet files of one workbook folder by sheet name, each name's files in name order so every
// run reads them alike. None (after one line) when the folder cannot be listed.
std::optional<std::map<std::string, std::vector<std::string>>> SheetFiles(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Error(folder.string() + ": no such tables folder");
        return std::nullopt;
    }
    std::map<std::string, std::vector<std::string>> sheets;
    std::filesystem::directory_iterator entries(folder, error);
    // Stepping with increment(error) reports a failure through `error` instead of throwing. The
    // loop then ends, and the check after it discards the partial listing.
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& path = entries->path();
        if (!entries->is_regular_file(error)) continue;
        if (IsSheetExtension(path.extension())) {
            // The stem is the key, so "Exp.tsv" and "Exp.csv" both land under "Exp" as two files,
            // which is how CheckSheets notices a sheet given twice.
            sheets[path.stem().string()].push_back(path.string());
        } else if (!path.filename().string().starts_with('.')) {
            // Names starting with a dot are passed over without a warning, so hidden files do not
            // add to the problem count.
            Log::Warning(path.string() + ": not a sheet file (.tsv or .csv); ignored");
        }
    }
    if (error) {
        Log::Error(folder.string() + ": cannot list the tables folder: " + error.message());
        return std::nullopt;
    }
    for (auto& [name, files] : sheets) std::sort(files.begin(), files.end());
    return sheets;
}

// Every sheet the import reads must be there, once: a missing one would import as an empty list
// and one saved in two formats leaves it unclear which is meant. A sheet file that nothing reads
// is only a warning (a misspelt name shows up as missing as well).
bool CheckSheets(const std::string& workbook, const std::filesystem::path& folder,
                 const std::map<std::string, std::vector<std::string>>& sheets,
                 const std::vector<std::string>& expected) {
    // Failures are collected rather than returned at once, so one run logs the missing and doubled
    // sheets of a workbook together.
    bool ok = true;
    for (const std::string& name : expected) {
        const auto found = sheets.find(name);
        if (found != sheets.end()) continue;
        std::string hint;
        for (const auto& [other, files] : sheets) {
            // This comparison only improves the message. A sheet "exp" still does not satisfy an
            // expected "Exp".
            if (Lower(other) == Lower(name)) hint = " (found '" + other + "': sheet names are case-sensitive)";
        }
        Log::Error(workbook + ": missing sheet '" + name + "': no " + (folder / name).string() + ".tsv or .csv" + hint);
        ok = false;
    }
    for (const auto& [name, files] : sheets) {
        if (files.size() > 1) {
            std::string list;
            for (const auto& file : files) list += (list.empty() ? "" : " and ") + file;
            Log::Error(workbook + ": sheet '" + name + "' is given twice, in " + list + "; keep one");
            ok = false;
        }
        if (std::find(expected.begin(), expected.end(), name) == expected.end())
            Log::Warning(workbook + ": sheet file " + files.front() + " is read by nothing; ignored");
    }
    return ok;
}

// The record type decides which sheets are needed, and the files are passed on in that same order,
// not in folder order.
template <class Record>
std::optional<Workbook> ReadWorkbook(const std::string& name, const std::filesystem::path& folder) {
    const auto sheets = SheetFiles(folder);
    if (!sheets) return std::nullopt;
    const std::vector<std::string> expected = TableImporter::SheetNamesOf<Record>();
    if (!CheckSheets(name, folder, *sheets, expected)) return std::nullopt;
    std::vector<std::string> files;
    // CheckSheets has already made sure that each expected name is present with exactly one file,
    // so neither at() nor front() can fail here. Keep the check before this loop.
    for (const std::string& sheet : expected) files.push_back(sheets->at(sheet).front());
    Workbook workbook = CSVReader::ParseCSV(name, files, TAB);
    if (workbook.Tables().size() != files.size()) return std::nullopt;  // a file could not be read
    return workbook;
}

// Indents by two spaces and keeps non-ASCII text readable instead of escaping it. The replace
// handler puts U+FFFD in place of invalid UTF-8, where the default handler would throw.
std::string ToText(const Json& json) { return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n"; }

}  // namespace

std::optional<ContentImport::Assets> ContentImport::ImportTables(const std::filesystem::path& tablesDir) {
    int problems = 0;
    // The sink holds a reference to the local `problems`, so it must be removed before this
    // function returns. An early return added between here and RemoveSink would leave it pointing
    // at a dead variable.
    const int sink = Log::AddSink([&](LogLevel level, std::string_view) {
        if (level != LogLevel::Info) ++problems;
    });
    std::optional<Assets> assets;
    auto balanceBook = ReadWorkbook<BalanceConfig>("Balance", tablesDir / "balance");
    // Both workbooks are read before either result is tested, so errors in the second are logged
    // even when the first has failed.
    auto textBook = ReadWorkbook<Localization>("Localization", tablesDir / "localization");
    if (balanceBook && textBook) {
        BalanceConfig balance;
        TableImporter::Import(*balanceBook, balance);
        Localization localization;
        TableImporter::Import(*textBook, localization);
        assets = Assets{DumpRecord(balance), DumpRecord(localization), 0};
    }
    Log::RemoveSink(sink);
    // The count is filled in last because the import steps themselves can log; the 0 given above
    // is only a placeholder.
    if (assets) assets->problems = problems;
    return assets;
}

// The balance file goes first, and if that write fails the localization file is left untouched.
bool ContentImport::WriteAssets(const Assets& assets, const std::filesystem::path& contentDir) {
    return WriteTextFileAtomic(contentDir / GameBalanceConfigs::RESOURCE_PATH, ToText(assets.balance)) &&
           WriteTextFileAtomic(contentDir / Localization::RESOURCE_PATH, ToText(assets.localization));
}

std::optional<std::string> ContentImport::FirstDifference(const Assets& assets,
                                                          const std::filesystem::path& contentDir) {
    const std::pair<std::filesystem::path, const Json*> files[] = {
        {contentDir / GameBalanceConfigs::RESOURCE_PATH, &assets.balance},
        {contentDir / Localization::RESOURCE_PATH, &assets.localization},
    };
    // Balance is compared before localization, and the first file that is unreadable or differs
    // ends the search.
    for (const auto& [path, fresh] : files) {
        const auto committed = ReadJsonFile(path);
        if (!committed) return path.string() + ": missing or unreadable";
        if (auto difference = FirstDifference(*committed, *fresh, "")) return path.string() + ": " + *difference;
    }
    return std::nullopt;
}

// Walks both documents together, depth first. `path` grows by "/key" or "/index" on the way down;
// it is empty at the root, which messages show as "/".
std::optional<std::string> ContentImport::FirstDifference(const Json& expected, const Json& actual,
                                                          const std::string& path) {
    const std::string here = path.empty() ? "/" : path;
    // Numbers may differ in stored type, since 1 and 1.0 parse as integer and float. They pass
    // this test and are compared by value at the end.
    if (expected.type() != actual.type() && !(expected.is_number() && actual.is_number())) {
        return here + ": committed " + expected.dump() + ", imported " + actual.dump();
    }
    if (expected.is_object()) {
        for (const auto& [key, value] : expected.items()) {
            if (!actual.contains(key)) return path + "/" + key + ": not in the import";
            if (auto difference = FirstDifference(value, actual[key], path + "/" + key)) return difference;
        }
        // The first loop covers the shared keys and those missing from the import, so only keys
        // new in the import remain to be found here.
        for (const auto& [key, value] : actual.items()) {
            if (!expected.contains(key)) return path + "/" + key + ": not committed";
        }
        return std::nullopt;
    }
    if (expected.is_array()) {
        const size_t common = std::min(expected.size(), actual.size());
        for (size_t i = 0; i < common; ++i) {
            if (auto difference = FirstDifference(expected[i], actual[i], path + "/" + std::to_string(i))) {
                return difference;
            }
        }
        // Lengths are compared after the shared elements, so a changed element is reported before
        // a changed size. For [1,2] against [1,2,3] at "/a" the result is "/a: committed 2
        // entries, imported 3".
        if (expected.size() != actual.size()) {
            return here + ": committed " + std::to_string(expected.size()) + " entries, imported " +
                   std::to_string(actual.size());
        }
        return std::nullopt;
    }
    if (expected != actual) return here + ": committed " + expected.dump() + ", imported " + actual.dump();
    return std::nullopt;
}

}  // namespace fl
