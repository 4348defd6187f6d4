#include "balance/CSVReader.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/io/Json.h"
#include "platform/io/Log.h"

namespace fl {
namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
constexpr char QUOTE = '"';

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Reads one sheet file's text into rows of cells. A cell that starts with a double quote is
// quoted: it runs to the next lone quote, "" inside stands for one quote, and separators and line
// breaks inside are text. Lines end in LF, CRLF or CR.
class SheetTextReader {
public:
    SheetTextReader(std::string_view text, char separator) : _text(text), _separator(separator) {}

    bool AtEnd() const { return _at >= _text.size(); }

    // The next row; `unclosed` gets the positions of quoted cells that never closed, which are
    // read as plain text up to the end of their line instead of swallowing the rest of the file.
    std::vector<DataCell> NextRow(std::vector<int>& unclosed) {
        std::vector<DataCell> cells;
        while (true) {
            bool closed = true;
            cells.emplace_back(NextCell(closed));
            if (!closed) unclosed.push_back(static_cast<int>(cells.size()) - 1);
            if (AtEnd()) break;
            const char next = _text[_at++];
            if (next == _separator) continue;
            if (next == '\r' && _at < _text.size() && _text[_at] == '\n') ++_at;
            break;
        }
        return cells;
    }

private:
    std::string NextCell(bool& closed) {
        if (_at < _text.size() && _text[_at] == QUOTE) {
            if (auto quoted = QuotedCell()) return *quoted;
            closed = false;
        }
        const size_t start = _at;
        while (_at < _text.size() && _text[_at] != _separator && !IsLineEnd(_text[_at])) ++_at;
        return std::string(_text.substr(start, _at - start));
    }

    // None, with the position unchanged, when the closing quote is missing.
    std::optional<std::string> QuotedCell() {
        std::string cell;
        size_t at = _at + 1;
        while (true) {
            const size_t quote = _text.find(QUOTE, at);
            if (quote == std::string_view::npos) return std::nullopt;
            cell.append(_text.substr(at, quote - at));
            if (quote + 1 < _text.size() && _text[quote + 1] == QUOTE) {
                cell += QUOTE;
                at = quote + 2;
                continue;
            }
            at = quote + 1;
            break;
        }
        // Text between the closing quote and the separator is kept as it stands.
        while (at < _text.size() && _text[at] != _separator && !IsLineEnd(_text[at])) cell += _text[at++];
        _at = at;
        return cell;
    }

    std::string_view _text;
    char _separator;
    size_t _at = 0;
};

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
        // Row by row as a text reader sees lines: a final line break does not start another row.
        SheetTextReader reader(rest, valuesSeparator);
        while (!reader.AtEnd()) {
            std::vector<int> unclosed;
            const DataRow& row = table->AddRow(std::make_unique<DataRow>(reader.NextRow(unclosed)));
            for (int cell : unclosed) {
                Log::Error(workbook.Name() + " (" + workbook.Name() + ":" + table->Name() + ":" +
                           std::to_string(row.Index()) + ":" + std::to_string(cell) +
                           "): a quoted cell has no closing quote; read as it stands");
            }
        }
        table->ClearCommentRows();
        table->ClearCommentColumns();
        workbook.AddTable(std::move(table));
    }
    return workbook;
}

}  // namespace fl
