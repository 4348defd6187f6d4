/*
 * Turns and paints a line piece from its serialized fields: Rotate looks for the rotation entry
 * that matches the given directions, SetColor tints the renderers, and both pass over references
 * that are empty.
 */
#include "puzzle/board/BaseLineView.h"

#include "platform/io/Format.h"
#include "platform/io/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"

namespace fl {

void BaseLineView::Rotate(const std::vector<NeighborAlignment>& neighborAlignments) {
    for (const LineRotationConfig& config : _lineRotationConfigs) {
        if (!config.Compare(neighborAlignments)) continue;
        // Replaces the whole local rotation, so a tilt about x or z on the body is lost; the first
        // matching entry wins.
        if (Transform* body = _body.Get()) body->SetLocalRotation(Quaternion::Euler(Vector3(0.f, config.YRotation(), 0.f)));
        return;
    }
    // The list's default text is its type name, not its elements.
    Log::Error(Format("Can`t find LineRotationConfig type of {0}", "std::vector<NeighborAlignment>"));
}

void BaseLineView::SetColor(Color color) {
    for (const Ref<MeshRenderer>& renderer : _meshRenderers) {
        if (MeshRenderer* mesh = renderer.Get()) {
mesh->SetColor(color);
        }
    }
}

void BaseLineView::Fields(FieldVisitor& v) {
    v("_lineType", _lineType);
    v("_lineRotationConfigs", _lineRotationConfigs);
    v("_body", _body);
    v("_meshRenderers", _meshRenderers);
}

}  // namespace fl
