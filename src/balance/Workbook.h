#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "balance/DataTable.h"

namespace fl {

// The tables read from one set of sheet files. Moving a workbook re-points its tables at the new
// owner, so ParseCSV can hand it out by value.
class Workbook {
public:
    explicit Workbook(std::string name) : _name(std::move(name)) {}
    Workbook(Workbook&& other) noexcept;
    Workbook& operator=(Workbook&& other) noexcept;
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<DataTable>>& Tables() const { return _tables; }

    // The first table of that name, or none.
    DataTable* GetTable(std::string_view name) const;
    DataTable& AddTable(std::unique_ptr<DataTable> table);

    std::string ToString() const { return _name + " workbook"; }

private:
    void AdoptTables();

    std::string _name;
    std::vector<std::unique_ptr<DataTable>> _tables;
};

}  // namespace fl
