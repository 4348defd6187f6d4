#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "balance/ISpreadsheetService.h"

namespace fl {

// Downloads every sheet of a spreadsheet into a folder of tab-separated files, one per sheet,
// named after the sheet. Authoring tool only.
class SheetCSVDownloader {
public:
    static constexpr char SEPARATOR = 9;
    static constexpr char NEW_LINE = 10;

    explicit SheetCSVDownloader(ISpreadsheetService& service) : _service(service) {}

    // Empties `savePath` (deleted and re-created) once the spreadsheet has been reached, then
    // writes "<title>.csv" per sheet. Sheets whose title contains "ignore" in any case are left
    // out; an empty sheet writes nothing. Nothing is deleted when the credentials are missing or
    // authorisation or the sheet list fails. False when the download stopped or a sheet could not
    // be written; every failure is one log line.
    bool DownloadSheetsAsCSV(const std::string& spreadsheetId, const std::string& savePath,
                             const std::string& credentialsPath);

    // Where the token is cached: the credentials path with "credentials.json" replaced by "token",
    // or a "token" folder beside the credentials file when its name has no "credentials.json".
    static std::string TokenFolder(const std::string& credentialsPath);

    // Cells joined by tabs, rows by line feeds, no line feed at the end. A cell holding a tab, a
    // line break or a double quote is wrapped in double quotes, with each quote inside doubled, so
    // that CSVReader reads back exactly the text of every cell.
    static std::string ValuesToCSV(const std::vector<std::vector<std::string>>& rows);

    // Writes `csv` to "<savePath>/<sheetName>.csv", replacing the file there. Empty text deletes the
    // file and logs "<sheetName> is empty". A name that would leave the folder ('/', '\\', "." or
    // "..") is refused with one error line and nothing touched. False when refused or not written.
    static bool SaveCSVToFile(std::string_view csv, const std::string& savePath,
                              const std::string& sheetName);

private:
    ISpreadsheetService& _service;
};

}  // namespace fl
