#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fl {

// The online spreadsheet service as the authoring tool's download sees it. The real client (its
// library, authorisation flow and endpoints) lives outside this project.
class ISpreadsheetService {
public:
    virtual ~ISpreadsheetService() = default;

    // Authorises as the local user "user" with read-only access to spreadsheets, using the client
    // secrets in the credentials file and caching the token in `tokenFolder`.
    virtual bool Authorize(const std::string& credentialsPath, const std::string& tokenFolder) = 0;
    // Titles of all sheets in sheet order; none when the spreadsheet cannot be read.
    virtual std::optional<std::vector<std::string>> SheetTitles(const std::string& spreadsheetId) = 0;
    // The values of the whole sheet, row by row; empty for an empty sheet.
    virtual std::vector<std::vector<std::string>> SheetValues(const std::string& spreadsheetId,
                                                              const std::string& title) = 0;
};

}  // namespace fl
