#pragma once

#include <string>
#include <vector>

#include "balance/IParsable.h"
#include "balance/TableLayout.h"
#include "balance/Workbook.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// Fills a record from the tables of a workbook (the layout is described in content/tables/README.md):
// - the record's own values come from its key–value sheet (the layout's sheet name), one
//   "Key<TAB>Value" row a field, keys being field paths ("ChangeCameraPointConfig.Ease");
// - each list of records comes from the sheet named after the field (or the layout's sheet name for
//   it); its header names columns by field path from the list element ("TaskConfig.TrainConfigs.Type"),
//   and a row whose own columns are all blank continues the element above it, so nested lists
//   spread over rows.
// A cell that cannot be read, a missing sheet, a field or key given twice and a value under no
// column are one log line each naming workbook, table, row and cell; the field keeps its default
// (or its first value) and the import goes on. Records that implement IParsable get OnParsed() at the end.
class TableImporter {
public:
    TableImporter(const Workbook& workbook, TableLayout layout);

    void Import(RecordSlot& record);

    template <class T>
    static void Import(const Workbook& workbook, T& record) {
        TableImporter importer(workbook, TableLayoutOf<T>());
        detail::RecordSlotOf<T> slot(record);
        importer.Import(slot);
        if constexpr (std::is_base_of_v<IParsable, T>) record.OnParsed();
    }

    // The sheets an import of `record` reads: its own key–value sheet first, then one per list.
    std::vector<std::string> SheetNames(RecordSlot& record) const;
    template <class T>
    static std::vector<std::string> SheetNamesOf() {
        Workbook none("");
        T record;
        detail::RecordSlotOf<T> slot(record);
        return TableImporter(none, TableLayoutOf<T>()).SheetNames(slot);
    }

    // Options of a field by its path from the record, else by its bare name; none without options.
    const TableFieldOptions* OptionsFor(const std::string& path, const char* name) const;
    const Workbook& GetWorkbook() const { return _workbook; }

private:
    const Workbook& _workbook;
    TableLayout _layout;
};

}  // namespace fl
