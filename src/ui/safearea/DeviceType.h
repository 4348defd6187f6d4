#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// Phone models whose safe areas can be simulated on another screen.
enum class DeviceType {
    None = 0,
    iPhoneX = 1,
    iPhoneXsMax = 2,
    Pixel3XL_LSL = 3,
    Pixel3XL_LSR = 4,
    XiaomiMi8Se = 5,
    HuaweiP20 = 6,
};

}  // namespace fl

FL_ENUM_NAMES(fl::DeviceType, {0, "None"}, {1, "iPhoneX"}, {2, "iPhoneXsMax"}, {3, "Pixel3XL_LSL"},
              {4, "Pixel3XL_LSR"}, {5, "XiaomiMi8Se"}, {6, "HuaweiP20"});
