/*
 * Keeps each table's back pointer aimed at the workbook that holds it: AddTable sets it, and both
 * moves set it again because the owner's address changes while the tables stay where they are.
 */
#include "balance/Workbook.h"

namespace fl {

Workbook::Workbook(Workbook&& other) noexcept
    : _name(std::move(other._name)), _tables(std::move(other._tables)) {
    AdoptTables();
}

Workbook& Workbook::operator=(Workbook&& other) noexcept {
    if (this != &other) {
        _name = std::move(other._name);
        _tables = std::move(other._tables);
        AdoptTables();
    }
    return *this;
}

void Workbook::AdoptTables() {
    for (auto& table : _tables)
        table->_workbook = this;
}

DataTable* Workbook::GetTable(std::string_view name) const {
    for (const auto& table : _tables) {
        if (table->Name() == name)
            return table.get();
    }
    return nullptr;
}

// The table must not be null, as it is dereferenced at once.
DataTable& Workbook::AddTable(std::unique_ptr<DataTable> table) {
    table->_workbook = this;
    _tables.push_back(std::move(table));
    return *_tables.back();
}

}  // namespace fl
