/*
 * Picks a model's normalised table, then the entry for the screen's orientation, and scales it to
 * that screen's pixels. Only the None case can return the screen's own area unscaled.
 */
#include "ui/safearea/SafeAreaData.h"

#include <string>

#include "platform/io/Log.h"

namespace fl {

std::optional<Rect> SafeAreaData::Get(DeviceType sim, const Screen& screen) {
    const Table* table = nullptr;
    switch (sim) {
        case DeviceType::None:
            if (screen.Height() != HUAWEI_P20_HEIGHT)
                return screen.SafeArea();
            table = &_huaweiP20;
            break;
        case DeviceType::iPhoneX:
            table = &_iPhoneX;
            break;
        case DeviceType::iPhoneXsMax:
            table = &_iPhoneXsMax;
            break;
        case DeviceType::Pixel3XL_LSL:
            table = &_pixel3XlLsl;
            break;
        case DeviceType::Pixel3XL_LSR:
            table = &_pixel3XlLsr;
            break;
        // The P20 entry shares the Mi 8 SE table, as the simulation always did.
        case DeviceType::XiaomiMi8Se:
        case DeviceType::HuaweiP20:
            table = &_xiaomiMi8Se;
            break;
    }
    // Reached with null when an integer outside the enum was cast to DeviceType, since no case
    // matches it.
    if (!table) {
        Log::Error("SafeAreaData.Get: argument out of range: sim (" + std::to_string(static_cast<int>(sim)) +
                   ")");
        return std::nullopt;
    }
    // A square screen takes the landscape entry, as the height must be strictly greater.
    const Rect& normalised = screen.Height() > screen.Width() ? (*table)[0] : (*table)[1];
    // For iPhoneX on a 1000 x 2000 screen, y is 0.04187192 * 2000 = 83.7 and the height 0.9039409
    // * 2000 = 1807.9.
    return Rect(normalised.x * screen.Width(), normalised.y * screen.Height(),
                normalised.width * screen.Width(), normalised.height * screen.Height());
}

}  // namespace fl
