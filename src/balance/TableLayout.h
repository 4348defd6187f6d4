#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "balance/RepetitiveTableValues.h"
#include "balance/SkipTable.h"
#include "balance/SkipTableValue.h"
#include "balance/TableSheetName.h"

namespace fl {

// Import options of one field, named as the record's Fields() lists it.
struct TableFieldOptions {
    // A field name, or a dotted path from the record ("Levels.TaskConfig"); a bare name applies at
    // any depth.
    std::string Field;
    // For a list of records: the sheet its rows come from (default: the field's name).
    std::optional<fl::TableSheetName> TableSheetName;
    std::optional<fl::RepetitiveTableValues> RepetitiveTableValues;
    std::optional<fl::SkipTable> SkipTable;
    std::optional<fl::SkipTableValue> SkipTableValue;
};

// What a record tells the importer beyond its field list. C++ has no attributes, so a record that
// needs any declares `static fl::TableLayout TableLayout()`; records without one import with the
// defaults (no sheet of their own, every field read plainly).
struct TableLayout {
    std::optional<fl::TableSheetName> TableSheetName;
    std::optional<fl::SkipTable> SkipTable;
    std::vector<TableFieldOptions> FieldOptions;

    // The options of `field`, or none when it has no special treatment.
    const TableFieldOptions* FindField(std::string_view field) const {
        for (const auto& options : FieldOptions) {
            if (options.Field == field)
                return &options;
        }
        return nullptr;
    }
};

template <class T>
TableLayout TableLayoutOf() {
    if constexpr (requires {
                      { T::TableLayout() } -> std::same_as<TableLayout>;
                  }) {
        return T::TableLayout();
    } else {
        return {};
    }
}

}  // namespace fl
