/*
 * Owns the rows of a sheet, stamps each with its table and index on adding, and strips comment
 * rows and columns.
 */
#include "balance/DataTable.h"

namespace fl {

DataRow* DataTable::GetRow(int index) const {
    return index >= 0 && index < RowsCount() ? _rows[index].get() : nullptr;
}

DataRow& DataTable::AddRow(std::unique_ptr<DataRow> row) {
    row->_table = this;
    row->_index = RowsCount();
    _rows.push_back(std::move(row));
    return *_rows.back();
}

void DataTable::ClearCommentRows() {
    if (RowsCount() < 2)
        return;
    // Goes from the end so an erase does not shift rows still to be checked.
    for (int i = RowsCount() - 1; i >= 1; --i) {
        const DataCell* first = _rows[i]->GetCell(0);
        if (first && first->IsComment())
            _rows.erase(_rows.begin() + i);
    }
}

void DataTable::ClearCommentColumns() {
    if (RowsCount() < 2)
        return;
    DataRow& header = *_rows[0];
    // Each pass removes one header cell, so this ends.
    for (int column = header.GetCommentCellIndex(); column >= 0; column = header.GetCommentCellIndex()) {
        // Taking the same position from every row, header included, keeps columns aligned; rows
        // too short to reach it stay unchanged.
        for (auto& row : _rows)
            row->RemoveCellAt(column);
    }
}

}  // namespace fl
