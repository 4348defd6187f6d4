#include "balance/CameraMoveConfig.h"

#include <array>
#include <string>

namespace fl {
namespace {

constexpr int EASE_COUNT = static_cast<int>(Ease::InOutBounce) + 1;

// The tween library owns the ease names; documents use the same ones, so build the field's name
// table from EaseName rather than keeping a second copy here.
std::span<const EnumEntry> EaseEntries() {
    static const auto entries = [] {
        static std::array<std::string, EASE_COUNT> names;
        std::array<EnumEntry, EASE_COUNT> table{};
        for (int i = 0; i < EASE_COUNT; ++i) {
            names[i] = std::string(EaseName(static_cast<Ease>(i)));
            table[i] = {i, names[i].c_str()};
        }
        return table;
    }();
    return entries;
}

}  // namespace

void CameraMoveConfig::Fields(FieldVisitor& v) {
    int raw = static_cast<int>(Ease);
    v.Enum("Ease", raw, EaseEntries());
    Ease = static_cast<fl::Ease>(raw);
    v("CameraMoveTime", CameraMoveTime);
    v("CameraFOV", CameraFOV);
}

}  // namespace fl
