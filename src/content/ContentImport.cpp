#include "content/ContentImport.h"

#include <algorithm>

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

// The sheet files of one workbook folder, in name order so every run reads them alike.
std::optional<std::vector<std::string>> SheetFiles(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Error(folder.string() + ": no such tables folder");
        return std::nullopt;
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".tsv" || extension == ".csv")) {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<Workbook> ReadWorkbook(const std::string& name, const std::filesystem::path& folder) {
    auto files = SheetFiles(folder);
    if (!files) return std::nullopt;
    Workbook workbook = CSVReader::ParseCSV(name, *files, TAB);
    if (workbook.Tables().size() != files->size()) return std::nullopt;  // a file could not be read
    return workbook;
}

std::string ToText(const Json& json) { return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n"; }

}  // namespace

std::optional<ContentImport::Assets> ContentImport::ImportTables(const std::filesystem::path& tablesDir) {
    int problems = 0;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view) {
        if (level != LogLevel::Info) ++problems;
    });
    std::optional<Assets> assets;
    auto balanceBook = ReadWorkbook("Balance", tablesDir / "balance");
    auto textBook = ReadWorkbook("Localization", tablesDir / "localization");
    if (balanceBook && textBook) {
        BalanceConfig balance;
        TableImporter::Import(*balanceBook, balance);
        Localization localization;
        TableImporter::Import(*textBook, localization);
        assets = Assets{DumpRecord(balance), DumpRecord(localization), 0};
    }
    Log::RemoveSink(sink);
    if (assets) assets->problems = problems;
    return assets;
}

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
    for (const auto& [path, fresh] : files) {
        const auto committed = ReadJsonFile(path);
        if (!committed) return path.string() + ": missing or unreadable";
        if (auto difference = FirstDifference(*committed, *fresh, "")) return path.string() + ": " + *difference;
    }
    return std::nullopt;
}

std::optional<std::string> ContentImport::FirstDifference(const Json& expected, const Json& actual,
                                                          const std::string& path) {
    const std::string here = path.empty() ? "/" : path;
    if (expected.type() != actual.type() && !(expected.is_number() && actual.is_number())) {
        return here + ": committed " + expected.dump() + ", imported " + actual.dump();
    }
    if (expected.is_object()) {
        for (const auto& [key, value] : expected.items()) {
            if (!actual.contains(key)) return path + "/" + key + ": not in the import";
            if (auto difference = FirstDifference(value, actual[key], path + "/" + key)) return difference;
        }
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
