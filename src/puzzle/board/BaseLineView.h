#pragma once

#include <vector>

#include "core/BaseView.h"
#include "platform/math/Color.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Ref.h"
#include "puzzle/board/LineRotationConfig.h"
#include "puzzle/board/LineType.h"

namespace fl {

// One line piece of a tile: turned about the vertical axis to join the directions of the drawn
// path, and painted in the path's colour.
// The base is a usable piece too: the dot of a lone pressed tile is one with the type Point.
class BaseLineView : public BaseView {
    FL_COMPONENT(BaseLineView)

public:
    LineType GetLineType() const { return _lineType; }
    const std::vector<LineRotationConfig>& LineRotationConfigs() const { return _lineRotationConfigs; }

    // Turns the body to the entry for exactly these directions; without one, logs and keeps still.
    virtual void Rotate(const std::vector<NeighborAlignment>& neighborAlignments);
    virtual void SetColor(Color color);

    void Fields(FieldVisitor& v) override;

protected:
    LineType _lineType = LineType::None;
    std::vector<LineRotationConfig> _lineRotationConfigs;
    Ref<Transform> _body;
    std::vector<Ref<MeshRenderer>> _meshRenderers;
};

// The kinds differ only in their model and their type.
class SimpleLine final : public BaseLineView {
    FL_COMPONENT(SimpleLine)
public:
    SimpleLine() { _lineType = LineType::SimpleLine; }
};

class PointLine final : public BaseLineView {
    FL_COMPONENT(PointLine)
public:
    PointLine() { _lineType = LineType::PointLine; }
};

class RotationLine final : public BaseLineView {
    FL_COMPONENT(RotationLine)
public:
    RotationLine() { _lineType = LineType::RotationLine; }
};

}  // namespace fl
