#pragma once

#include <string>

#include "platform/container/ComponentPool.h"
#include "platform/events/Event.h"
#include "platform/math/Color.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/windows/BaseUIView.h"

namespace fl {

// A floating text message on the UI root: rises into place, stays DURATION seconds, then rises
// further while its hide animation plays and reports OnFinished.
class MessageUI final : public BaseUIView {
    FL_COMPONENT(MessageUI)

public:
    static constexpr float DURATION = 2.0f;
    static constexpr float RISE = 120.f;
    static constexpr float RISE_TIME = 0.5f;
    static constexpr float MOVE_TIME = 0.2f;

    // Hands messages out already configured (SetConfig runs on every hand-out).
    class Pool {
    public:
        explicit Pool(ComponentPool<MessageUI>& items) : _items(items) {}
        MessageUI* Spawn(Transform* parent, const std::string& text);
        bool Despawn(MessageUI* message);
        ComponentPool<MessageUI>& Items() { return _items; }

    private:
        ComponentPool<MessageUI>& _items;
    };

    MessageUI() = default;
    // A copy carries the authored look, not the original's running tweens or listeners.
    MessageUI(const MessageUI& other);

    Event<MessageUI*> OnFinished;

    void SetConfig(Transform* parent, const std::string& text);
    void Move(float newPos);
    void Hide();

    const std::string& Text() const;
    float Progress() const { return _progress; }

    void Fields(FieldVisitor& v) override {
        v("_text", _text);
        v("_back", _back);
        v("_animation", _animation);
        v("_defaultBackColor", _defaultBackColor);
        v("_defaultTextColor", _defaultTextColor);
        v("_rect", _rect);
    }
    void OnDestroy() override;

private:
    fl::RectTransform* Rect();
    void SetHeight(float y);

    Ref<TextLabel> _text;
    Ref<Image> _back;
    Ref<AnimationPlayer> _animation;
    Color _defaultBackColor = Color::White();
    Color _defaultTextColor = Color::White();
    Ref<fl::RectTransform> _rect;
    float _progress = 0.f;
    TweenHandle _moveTween;
    TweenHandle _visibleTween;
};

}  // namespace fl
