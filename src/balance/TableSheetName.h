#pragma once

#include <string>

namespace fl {

// The sheet a record type is read from.
struct TableSheetName {
    std::string TableName;

    bool operator==(const TableSheetName&) const = default;
};

}  // namespace fl
