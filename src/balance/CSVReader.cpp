#include "balance/CSVReader.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/io/Json.h"

namespace fl {
namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

std::unique_ptr<DataRow> SplitLine(std::string_view line, char separator) {
    std::vector<DataCell> cells;
    size_t start = 0;
    while (true) {
        const size_t at = line.find(separator, start);
        cells.emplace_back(std::string(line.substr(start, at == std::string_view::npos ? at : at - start)));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    return std::make_unique<DataRow>(std::move(cells));
}

}  // namespace

Workbook CSVReader::ParseCSV(std::string workbookName, std::span<const std::string> files,
                             char valuesSeparator) {
    Workbook workbook(std::move(workbookName));
    for (const std::string& file : files) {
        const auto text = ReadTextFile(file);
        if (!text)
            break;
        auto table = std::make_unique<DataTable>(std::filesystem::path(file).stem().string());
        std::string_view rest = *text;
        if (rest.starts_with(UTF8_BOM))
            rest.remove_prefix(UTF8_BOM.size());
        // Line by line as a text reader sees it: a final line break does not start another line.
        while (!rest.empty()) {
            const size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            table->AddRow(SplitLine(line, valuesSeparator));
        }
        table->ClearCommentRows();
        table->ClearCommentColumns();
        workbook.AddTable(std::move(table));
    }
    return workbook;
}

}  // namespace fl
