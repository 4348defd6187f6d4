#pragma once

#include <cstdint>

#include "balance/GameParamType.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace fl {

// One line of a requirement bubble: a resource icon and the amount still needed. Free (type
// None, hidden) until the bubble fills it.
class BubbleItem final : public Component {
    FL_COMPONENT(BubbleItem)

public:
    GameParamType Type() const { return _type; }
    int32_t Count() const { return _count; }
    bool IsFree() const { return _type == GameParamType::None; }

    void Set(GameParamType type, const Sprite* sprite, int32_t count);
    // One fewer needed; at zero the item is cleared.
    void Decrease();
    void Clear();

    void Fields(FieldVisitor& v) override {
        v("_icon", _icon);
        v("_text", _text);
    }

private:
    void Redraw();

    Ref<Image> _icon;
    Ref<TextLabel> _text;
    GameParamType _type = GameParamType::None;
    int32_t _count = 0;
};

}  // namespace fl
