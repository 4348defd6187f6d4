#pragma once

#include <memory>
#include <string>
#include <vector>

#include "balance/DataRow.h"

namespace fl {

class Workbook;

// One sheet as read from its file. Row and cell indices stay the line and column of the file even
// after comment rows and columns are removed, so messages still point at the right spot.
class DataTable {
public:
    explicit DataTable(std::string name) : _name(std::move(name)) {}
    DataTable(const DataTable&) = delete;
    DataTable& operator=(const DataTable&) = delete;

    const std::string& Name() const { return _name; }
    Workbook* GetWorkbook() const { return _workbook; }
    const std::vector<std::unique_ptr<DataRow>>& Rows() const { return _rows; }
    int RowsCount() const { return static_cast<int>(_rows.size()); }

    // None for a position that is not there, negative ones included.
    DataRow* GetRow(int index) const;
    // Appends the row; its Index becomes its position.
    DataRow& AddRow(std::unique_ptr<DataRow> row);

    // Removes every row below the header whose first cell starts with "#". The header stays.
    void ClearCommentRows();
    // Removes every column whose header cell starts with "#". A table with only a header keeps
    // all its columns: with no data there is nothing to tell a comment column from.
    void ClearCommentColumns();

    std::string ToString() const { return _name + " table"; }

private:
    friend class Workbook;

    std::string _name;
    Workbook* _workbook = nullptr;
    std::vector<std::unique_ptr<DataRow>> _rows;
};

}  // namespace fl
