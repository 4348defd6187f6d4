/*
 * Owns the cells of one line and links each back to it, with an index set once in the constructor.
 * Removing a cell shifts the later ones down but leaves their Index alone, so GetCell takes a
 * current position, not an Index.
 */
#include "balance/DataRow.h"

#include "balance/DataTable.h"
#include "balance/Workbook.h"

namespace fl {

DataRow::DataRow(std::vector<DataCell> cells) {
    _cells.reserve(cells.size());
    for (auto& cell : cells) {
        auto owned = std::make_unique<DataCell>(std::move(cell));
        owned->_row = this;
        owned->_index = static_cast<int>(_cells.size());
        _cells.push_back(std::move(owned));
    }
}

DataCell* DataRow::GetCell(int index) const {
    return index >= 0 && index < CellsCount() ? _cells[index].get() : nullptr;
}

int DataRow::GetCommentCellIndex() const {
    for (int i = 0; i < CellsCount(); ++i) {
        if (_cells[i]->IsComment())
            return i;
    }
    return -1;
}

// Removing position 1 of four leaves Index 0, 2, 3 at positions 0, 1, 2.
void DataRow::RemoveCellAt(int index) {
    if (index >= 0 && index < CellsCount())
        _cells.erase(_cells.begin() + index);
}

std::string DataRow::ToString() const {
    const Workbook* workbook = _table ? _table->GetWorkbook() : nullptr;
    return "(" + (workbook ? workbook->Name() : std::string()) + ":" +
           (_table ? _table->Name() : std::string()) + ":" + std::to_string(_index) + ")";
}

}  // namespace fl
