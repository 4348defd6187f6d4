/*
 * Builds a cell's position text by extending its row's.
 */
#include "balance/DataCell.h"

#include "balance/DataRow.h"

namespace fl {

std::string DataCell::ToString() const {
    const std::string cell = ":" + std::to_string(_index) + ")";
    if (!_row)
        return "(::" + cell;
    std::string text = _row->ToString();
    // Drops the closing parenthesis, so "(book:sheet:4)" with index 2 becomes "(book:sheet:4:2)".
    text.pop_back();
    return text + cell;
}

}  // namespace fl
