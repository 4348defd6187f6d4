#pragma once

#include "core/BaseView.h"
#include <string>
#include <string_view>

#include "platform/container/ComponentPool.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace fl {

class GameResources;

// A world-space bubble over something on the island, showing either an icon or a short text.
// Sizes are in the world-space canvas's units.
class Bubble final : public BaseView {
    FL_COMPONENT(Bubble)

public:
    static constexpr float ICON_SIZE = 12.f;
    static constexpr float ONE_LINE_HEIGHT = 12.6f;
    static constexpr float TEXT_PADDING = 6.f;
    static constexpr float BACK_PADDING = 10.f;
    static constexpr float POP_SCALE = 0.5f;
    static constexpr float POP_TIME = 0.3f;

    // The hand-out leaves bubbles hidden (Reset); the factory places them, then runs Init.
    class Pool {
    public:
        explicit Pool(ComponentPool<Bubble>& items) : _items(items) {}
        Bubble* Spawn() { return _items.Spawn(); }
        bool Despawn(Bubble* bubble) { return _items.Despawn(bubble); }
        ComponentPool<Bubble>& Items() { return _items; }

    private:
        ComponentPool<Bubble>& _items;
    };

    Bubble() = default;
    Bubble(const Bubble& other);

    // The pool's hand-out keeps it hidden until the factory has placed it.
    void Reset() override;
    void Init() override;

    // The catalogue's sprite of that name (its placeholder for an unknown name).
    void Show(std::string_view spriteName, bool oneColored);
    void Show(const Sprite* sprite, bool oneColored);
    void ShowText(const std::string& message);

    void Inject(Container& container) override;
    void SetGameResources(GameResources* resources) { _gameResources = resources; }

    void Fields(FieldVisitor& v) override {
        v("_textContainer", _textContainer);
        v("_textBg", _textBg);
        v("_textContainerImg", _textContainerImg);
        v("_text", _text);
        v("_maxTextWidth", _maxTextWidth);
        v("_oneColorIcon", _oneColorIcon);
        v("_offsetPosition", _offsetPosition);
        v("_contentSizeFitter", _contentSizeFitter);
        v("_textImgAnimation", _textImgAnimation);
        v("_updatable", _updatable);
    }

    // Whether the text currently sizes itself to its preferred width.
    bool FitsTextWidth() const { return _contentSizeFitter; }

private:
    void PopIn();

    Ref<fl::RectTransform> _textContainer;
    Ref<fl::RectTransform> _textBg;
    Ref<Image> _textContainerImg;
    Ref<TextLabel> _text;
    float _maxTextWidth = 75.f;
    Color _oneColorIcon = Color::White();
    Vector3 _offsetPosition;
    // Stands for a horizontal content-size fitter on the text: on, the text box takes the
    // text's preferred width.
    bool _contentSizeFitter = true;
    Ref<AnimationPlayer> _textImgAnimation;
    bool _updatable = false;
    GameResources* _gameResources = nullptr;
};

}  // namespace fl
