// The authored tables, read and imported into the balance or the texts.
// Input: one letter, B (balance) or L (localization), then the workbook's sheet files separated by
// form feeds, in the order of the shipped workbook's sheets (the seeds are the shipped tables).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzScratch.h"
#include "balance/BalanceConfig.h"
#include "balance/CSVReader.h"
#include "balance/TableImporter.h"
#include "content/Localization.h"
#include "platform/scene/SceneDocument.h"

namespace {

constexpr std::string_view BALANCE_SHEETS[] = {"Constants", "Levels", "Points", "Skills", "Tutorial", "Units"};
constexpr std::string_view TEXT_SHEETS[] = {"Exp", "Localization", "Tutorial"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fl;
    std::string_view text = fuzz::AsText(data, size);
    if (text.empty() || (text[0] != 'B' && text[0] != 'L')) return 0;
    const bool balance = text[0] == 'B';
    text.remove_prefix(1);
    const std::span<const std::string_view> names =
        balance ? std::span<const std::string_view>(BALANCE_SHEETS) : std::span<const std::string_view>(TEXT_SHEETS);

    const auto& scratch = fuzz::FuzzScratch::Instance();
    scratch.Clear();
    std::vector<std::string> files;
    for (std::string_view name : names) {
        const size_t end = text.find('\f');
        files.push_back(scratch.Write(std::string(name) + ".tsv", text.substr(0, end)).string());
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    const Workbook workbook = CSVReader::ParseCSV(balance ? "Balance" : "Localization", files, '\t');
    if (balance) {
        BalanceConfig config;
        TableImporter::Import(workbook, config);
        DumpRecord(config);
    } else {
        Localization localization;
        TableImporter::Import(workbook, localization);
        DumpRecord(localization);
    }
    return 0;
}
