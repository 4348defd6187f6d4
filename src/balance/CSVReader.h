#pragma once

#include <span>
#include <string>

#include "balance/Workbook.h"

namespace fl {

// Reads sheet files into a workbook: one table per file, named after the file without its
// extension, one row per line, one cell per separated piece (empty pieces kept, no trimming).
// A cell that starts with a double quote is quoted as the sheet downloader writes it: separators
// and line breaks inside are text and "" stands for one quote. Comment rows and columns are removed.
class CSVReader {
public:
    // A file that cannot be read is one error line naming it and ends the parse: the workbook
    // then holds the tables of the files before it, so fewer tables than files means a failure.
    // Lines may end in LF, CRLF or CR; a UTF-8 byte order mark at the start of a file is dropped.
    // A quoted cell without its closing quote is one error line and reads as plain text.
    static Workbook ParseCSV(std::string workbookName, std::span<const std::string> files,
                             char valuesSeparator);
};

}  // namespace fl
