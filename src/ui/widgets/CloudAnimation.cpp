/*
 * Gives each cloud a random angle about its z axis before the closing clip plays. Opening leaves
 * those angles as they are.
 */
#include "ui/widgets/CloudAnimation.h"

#include "tools/Random.h"

namespace fl {

void CloudAnimation::ShowClouds() {
    for (const auto& cloud : _clouds) {
        if (!cloud)
            continue;
        cloud->SetLocalEulerAngles({0.f, 0.f, static_cast<float>(Random::Range(0, 360))});
    }
    if (_animation)
        _animation->Play(CLOSE_CLIP);
}

void CloudAnimation::HideClouds() {
    if (_animation)
        _animation->Play(OPEN_CLIP);
}

}  // namespace fl
