#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// The built-in meshes the renderer knows.
enum class PrimitiveType { Cube = 0, Sphere = 1, Cylinder = 2, Capsule = 3, Plane = 4, Quad = 5 };

// A primitive mesh as data for the renderer: its shape, its size in local units (the object's
// transform places, turns and scales it) and one colour per material. The colours belong to this
// renderer alone, so tinting one passenger never tints another cloned from the same template.
class MeshRenderer final : public Component {
    FL_COMPONENT(MeshRenderer)

public:
    PrimitiveType Shape() const { return _shape; }
    void SetShape(PrimitiveType shape) { _shape = shape; }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }

    size_t MaterialCount() const { return _colors.size(); }
    const std::vector<Color>& Colors() const { return _colors; }
    // White (an untinted material) for an index the renderer does not have.
    Color GetColor(int index = 0) const {
        return index >= 0 && static_cast<size_t>(index) < _colors.size() ? _colors[index] : Color::White();
    }
    // An index the renderer does not have changes nothing and answers false: the caller's
    // material list is wrong, and growing ours would hide that.
    bool SetColor(int index, Color color) {
        if (index < 0 || static_cast<size_t>(index) >= _colors.size())
            return false;
        _colors[index] = color;
        return true;
    }
    // The first material, the one a single-material renderer has.
    bool SetColor(Color color) { return SetColor(0, color); }

    void Fields(FieldVisitor& v) override {
        v("_shape", _shape);
        v("_size", _size);
        v("_colors", _colors);
    }

private:
    PrimitiveType _shape = PrimitiveType::Cube;
    Vector3 _size = Vector3::One();
    // Sized rather than brace-listed: GCC 12 at -O2 misreads the list as uninitialised.
    std::vector<Color> _colors = std::vector<Color>(1, Color::White());
};

}  // namespace fl

FL_ENUM_NAMES(fl::PrimitiveType, {0, "Cube"}, {1, "Sphere"}, {2, "Cylinder"}, {3, "Capsule"}, {4, "Plane"},
              {5, "Quad"});
