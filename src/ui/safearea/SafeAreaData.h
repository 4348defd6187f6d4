#pragma once

#include <array>
#include <optional>

#include "platform/math/Rect.h"
#include "platform/ui/Screen.h"
#include "ui/safearea/DeviceType.h"

namespace fl {

// Safe areas of a few phone models, normalised to their screens (portrait, then landscape), for
// simulating those phones on any screen.
class SafeAreaData {
public:
    using Table = std::array<Rect, 2>;

    static constexpr Table _iPhoneX{Rect{0.f, 0.04187192f, 1.f, 0.9039409f},
                                    Rect{0.054187194f, 0.056f, 0.89162564f, 0.944f}};
    static constexpr Table _iPhoneXR{Rect{0.f, 0.04187192f, 1.f, 0.9039409f},
                                     Rect{0.054187194f, 0.056f, 0.89162564f, 0.944f}};
    static constexpr Table _iPhoneXsMax{Rect{0.f, 0.03794643f, 1.f, 0.9129464f},
                                        Rect{0.04910714f, 0.050724637f, 0.90178573f, 0.9492754f}};
    static constexpr Table _pixel3XlLsl{Rect{0.f, 0.f, 1.f, 0.94222975f}, Rect{0.f, 0.f, 0.94222975f, 1.f}};
    static constexpr Table _pixel3XlLsr{Rect{0.f, 0.f, 1.f, 0.94222975f},
                                        Rect{0.05777027f, 0.f, 0.94222975f, 1.f}};
    static constexpr Table _xiaomiMi8Se{Rect{0.f, 0.045454547f, 1.f, 0.9812834f},
                                        Rect{0.f, 0.045454547f, 1.f, 0.9812834f}};
    static constexpr Table _huaweiP20{Rect{0.f, 0.04187192f, 1.f, 0.9236453f},
                                      Rect{0.054187194f, 0.056f, 0.89162564f, 0.944f}};

    // The simulated safe area in pixels on `screen`. With None, a 2244-pixel-high screen is taken
    // for a Huawei P20; any other screen keeps its own safe area. A value that names no model is
    // an argument error ("sim"): logged, and none returned.
    static std::optional<Rect> Get(DeviceType sim, const Screen& screen = Screen::Current());

private:
    static constexpr float HUAWEI_P20_HEIGHT = 2244.f;
};

}  // namespace fl
