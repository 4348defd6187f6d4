#pragma once

#include <string>

#include "platform/scene/FieldVisitor.h"
#include "ui/windows/GamePlayElement.h"

namespace fl {

// How one currency's flying icons look and how many fly: one icon per Conversion units of the
// amount, at most Max. Listed in the scene data.
struct ResourceBubbleSetup {
    GamePlayElement Type = GamePlayElement::None;
    float Conversion = 1.f;
    int Max = 10;
    // Sprite name in the sprite catalogue.
    std::string Icon;

    void Fields(FieldVisitor& v) {
        v("Type", Type);
        v("Conversion", Conversion);
        v("Max", Max);
        v("Icon", Icon);
    }
};

}  // namespace fl
