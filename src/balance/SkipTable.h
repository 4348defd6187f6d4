#pragma once

namespace fl {

// Marks a record type or field that the import leaves alone.
struct SkipTable {
    bool operator==(const SkipTable&) const = default;
};

}  // namespace fl
