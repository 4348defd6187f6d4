/*
 * Declares a label component whose markup comes from a static function, so other code can compose
 * the same text without having a component.
 */
#pragma once

#include <string>

#include "balance/GameParamType.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/TextLabel.h"

namespace fl {

// An amount with its currency's icon inline: "{count}<sprite name={currency}>".
class ResourceItem final : public Component {
    FL_COMPONENT(ResourceItem)

public:
    static std::string Compose(float count, GameParamType type);
    void Show(float count, GameParamType type);

    void Fields(FieldVisitor& v) override { v("_text", _text); }

private:
    // While this is unset, Show has no effect.
    Ref<TextLabel> _text;
};

}  // namespace fl
