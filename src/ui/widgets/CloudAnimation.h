#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/AnimationPlayer.h"

namespace fl {

// Screen-space clouds that close over the view and open again. Each close turns every cloud
// anew, so the cover never looks the same twice.
class CloudAnimation final : public Component {
    FL_COMPONENT(CloudAnimation)

public:
    static constexpr const char* CLOSE_CLIP = "CloudsClose";
    static constexpr const char* OPEN_CLIP = "CloudsOpen";

    void ShowClouds();
    void HideClouds();
    void TestShow() { ShowClouds(); }
    void TestHide() { HideClouds(); }

    void Fields(FieldVisitor& v) override {
        v("_clouds", _clouds);
        v("_animation", _animation);
    }

private:
    std::vector<Ref<Transform>> _clouds;
    Ref<AnimationPlayer> _animation;
};

}  // namespace fl
