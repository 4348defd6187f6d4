#pragma once

namespace fl {

// A list field filled from Count repeated value columns (one per language, say); InsertDefault says
// whether the importer puts a default value in the list for a missing one.
struct RepetitiveTableValues {
    int Count = 0;
    bool InsertDefault = false;

    bool operator==(const RepetitiveTableValues&) const = default;
};

}  // namespace fl
