/*
 * Fills, counts down and empties one line of a bubble. The type doubles as the free flag, so
 * clearing it is what makes the line available again.
 */
#include "ui/widgets/BubbleItem.h"

#include "platform/io/Format.h"
#include "platform/scene/GameObject.h"

namespace fl {

void BubbleItem::Set(GameParamType type, const Sprite* sprite, int32_t count) {
    _type = type;
    _count = count;
    if (_icon)
        _icon->SetSprite(sprite);
    Redraw();
    GetGameObject()->SetActive(true);
}

void BubbleItem::Decrease() {
    if (IsFree())
        return;
    --_count;
    // Set does not check the count, so a line set with 0 is cleared by its first decrease.
    if (_count <= 0) {
        Clear();
        return;
    }
    Redraw();
}

void BubbleItem::Clear() {
    _type = GameParamType::None;
    _count = 0;
    Redraw();
    GetGameObject()->SetActive(false);
}

void BubbleItem::Redraw() {
    if (_text)
        _text->SetText(Format("{0}", _count));
}

}  // namespace fl
