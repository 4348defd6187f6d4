#pragma once

#include <memory>
#include <string>
#include <vector>

#include "balance/DataCell.h"

namespace fl {

class DataTable;

// One line of a table. Cells point back at their row, so a row stays where it was built: tables
// hold rows by pointer and a row is neither copied nor moved.
class DataRow {
public:
    // Takes the cells in order; each cell's Index is its position here.
    explicit DataRow(std::vector<DataCell> cells);
    DataRow(const DataRow&) = delete;
    DataRow& operator=(const DataRow&) = delete;

    int Index() const { return _index; }
    DataTable* Table() const { return _table; }
    const std::vector<std::unique_ptr<DataCell>>& Cells() const { return _cells; }
    int CellsCount() const { return static_cast<int>(_cells.size()); }

    // None for a position that is not there, negative ones included.
    DataCell* GetCell(int index) const;
    // Position of the first cell starting with "#", or -1.
    int GetCommentCellIndex() const;
    // Does nothing for a position that is not there.
    void RemoveCellAt(int index);

    // "(workbook:table:row)"; a part not yet known is empty.
    std::string ToString() const;

private:
    friend class DataTable;

    int _index = 0;
    DataTable* _table = nullptr;
    std::vector<std::unique_ptr<DataCell>> _cells;
};

}  // namespace fl
