#pragma once

#include <vector>

#include "platform/scene/FieldVisitor.h"
#include "puzzle/board/NeighborAlignment.h"

namespace fl {

// How far a line piece turns about the vertical axis to show one set of directions.
class LineRotationConfig {
public:
    LineRotationConfig() = default;
    LineRotationConfig(std::vector<NeighborAlignment> alignments, float yRotation)
        : _neighborAlignments(std::move(alignments)), _yRotation(yRotation) {}

    float YRotation() const { return _yRotation; }
    const std::vector<NeighborAlignment>& NeighborAlignments() const { return _neighborAlignments; }

    // The entry stands for exactly these directions, in any order.
    bool Compare(const std::vector<NeighborAlignment>& neighborAlignments) const;

    void Fields(FieldVisitor& v) {
        v("_neighborAlignments", _neighborAlignments);
        v("_yRotation", _yRotation);
    }

private:
    std::vector<NeighborAlignment> _neighborAlignments;
    float _yRotation = 0.f;
};

}  // namespace fl
