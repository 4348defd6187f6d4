#pragma once

namespace fl {

// Marks a value that the import skips: its column is read past and the field keeps what it had.
struct SkipTableValue {
    bool operator==(const SkipTableValue&) const = default;
};

}  // namespace fl
