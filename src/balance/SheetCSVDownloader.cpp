/*
 * Mirrors a spreadsheet, read through the service interface, into a local folder of text files.
 * Everything that can fail without touching the disk runs first; only once the sheet titles are
 * known is the old folder replaced. Each kept sheet then goes from rows to quoted text to a file,
 * and its result is folded into one success flag. A failure before that loop ends the download,
 * while a failed sheet only turns the flag false.
 */
#include "balance/SheetCSVDownloader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/io/Json.h"
#include "platform/io/Log.h"

namespace fl {
namespace {

constexpr std::string_view CREDENTIALS_NAME = "credentials.json";
constexpr std::string_view TOKEN_NAME = "token";
constexpr std::string_view IGNORE_MARK = "ignore";
constexpr char QUOTE = '"';
// A cell holding any of these is quoted, so that the table reader gives back the same text.
constexpr std::string_view NEEDS_QUOTES = "\t\r\n\"";

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // plain char can give for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Sheet titles are typed by designers and become file names; none may point outside the folder.
bool IsPlainFileName(const std::string& name) {
    return name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

}  // namespace

std::string SheetCSVDownloader::TokenFolder(const std::string& credentialsPath) {
    if (credentialsPath.find(CREDENTIALS_NAME) == std::string::npos) {
        // Replacing nothing would cache the token over the credentials file itself.
        return (std::filesystem::path(credentialsPath).parent_path() / TOKEN_NAME).string();
    }
    std::string folder = credentialsPath;
    // The search resumes after the inserted name, so each occurrence is replaced once, folder
    // names included: "a/credentials.json" becomes "a/token".
    for (size_t at = folder.find(CREDENTIALS_NAME); at != std::string::npos;
         at = folder.find(CREDENTIALS_NAME, at + TOKEN_NAME.size())) {
        folder.replace(at, CREDENTIALS_NAME.size(), TOKEN_NAME);
    }
    return folder;
}

bool SheetCSVDownloader::DownloadSheetsAsCSV(const std::string& spreadsheetId, const std::string& savePath,
                                             const std::string& credentialsPath) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(credentialsPath, ec)) {
        Log::Error("No credentials file at path " + credentialsPath);
        return false;
    }
    if (!_service.Authorize(credentialsPath, TokenFolder(credentialsPath))) {
        Log::Error("Spreadsheet service authorisation failed with " + credentialsPath);
        return false;
    }
    const auto titles = _service.SheetTitles(spreadsheetId);
    if (!titles) {
        Log::Error("Cannot read the sheets of spreadsheet " + spreadsheetId);
        return false;
    }

    // A fresh folder each time, so a sheet removed upstream leaves no stale file behind.
    std::filesystem::remove_all(savePath, ec);
    // Creating the folder would overwrite ec, so it is skipped after a failed removal and the
    // first error is the one logged.
    if (!ec)
        std::filesystem::create_directories(savePath, ec);
    if (ec) {
        Log::Error("Cannot re-create folder " + savePath + ": " + ec.message());
        return false;
    }

    bool allSaved = true;
    for (const std::string& title : *titles) {
        // The mark may stand anywhere in the title: "Old (IGNORE)" is skipped.
        if (Lower(title).find(IGNORE_MARK) != std::string::npos)
            continue;
        // The save stands left of &&, so it still runs after an earlier sheet has failed; the
        // other order would skip the remaining sheets.
        allSaved = SaveCSVToFile(ValuesToCSV(_service.SheetValues(spreadsheetId, title)), savePath, title) &&
                   allSaved;
    }
    return allSaved;
}

std::string SheetCSVDownloader::ValuesToCSV(const std::vector<std::vector<std::string>>& rows) {
    std::string csv;
    for (size_t r = 0; r < rows.size(); ++r) {
        // Line feeds go between rows, even around an empty one, so row positions survive: {a}, {},
        // {b} gives a, a blank line, b.
        if (r > 0)
            csv += NEW_LINE;
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (c > 0)
                csv += SEPARATOR;
            const std::string& cell = rows[r][c];
            if (cell.find_first_of(NEEDS_QUOTES) == std::string::npos) {
                csv += cell;
                continue;
            }
            csv += QUOTE;
            // The text 5" nail becomes "5"" nail" in the file.
            for (const char ch : cell) {
                if (ch == QUOTE)
                    csv += QUOTE;  // a quote inside is written twice
                csv += ch;
            }
            csv += QUOTE;
        }
    }
    return csv;
}

bool SheetCSVDownloader::SaveCSVToFile(std::string_view csv, const std::string& savePath,
                                       const std::string& sheetName) {
    if (!IsPlainFileName(sheetName)) {
        Log::Error("Sheet '" + sheetName + "' is not a plain file name; not saved under " + savePath);
        return false;
    }
    const std::filesystem::path path = savePath + "/" + sheetName + ".csv";
    std::error_code ec;
    // Removing a file that does not exist sets no error, so a first save passes here.
    std::filesystem::remove(path, ec);
    if (ec) {
        Log::Error(path.string() + ": cannot delete: " + ec.message());
        return false;
    }
    if (csv.empty()) {
        Log::Info(sheetName + " is empty");
        return true;
    }
    return WriteTextFileAtomic(path, csv);
}

}  // namespace fl
