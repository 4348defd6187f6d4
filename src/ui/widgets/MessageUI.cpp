/*
 * Carries a message from hand-out to OnFinished with two tweens: _moveTween drives the height and
 * _visibleTween is a countdown that ends by calling Hide. SetConfig resets the reused message and
 * starts both, Move can redirect the height in between, and Hide starts the last rise. Without a
 * tween manager heights are set directly and no countdown runs.
 */
#include "ui/widgets/MessageUI.h"

#include "ui/widgets/UITweens.h"

namespace fl {

MessageUI* MessageUI::Pool::Spawn(Transform* parent, const std::string& text) {
    MessageUI* message = _items.Spawn(parent);
    if (message)
        message->SetConfig(parent, text);
    return message;
}

bool MessageUI::Pool::Despawn(MessageUI* message) {
    return _items.Despawn(message);
}

MessageUI::MessageUI(const MessageUI& other)
    : BaseUIView(other),
      _text(other._text),
      _back(other._back),
      _animation(other._animation),
      _defaultBackColor(other._defaultBackColor),
      _defaultTextColor(other._defaultTextColor),
      _rect(other._rect) {}

const std::string& MessageUI::Text() const {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string EMPTY;
    return _text ? _text->Text() : EMPTY;
}

fl::RectTransform* MessageUI::Rect() {
    return _rect ? _rect.Get() : RectTransform();
}

void MessageUI::SetHeight(float y) {
    if (fl::RectTransform* rect = Rect())
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}

void MessageUI::SetConfig(Transform* parent, const std::string& text) {
    GetTransform().SetParent(parent, false);
    GetTransform().SetLocalScale(Vector3::One());
    if (fl::RectTransform* rect = Rect())
        rect->SetAnchoredPosition({0.f, 0.f});

    if (_text) {
        _text->SetText(text);
        _text->SetColor(_defaultTextColor);
    }
    if (_back)
        _back->SetColor(_defaultBackColor);

    // The rise and the visible time start together.
    _moveTween.Kill();
    // A reused message may still hold a countdown from its last showing, which would hide the new
    // text too early.
    _visibleTween.Kill();
    _progress = 0.f;
    TweenManager* tweens = CurrentTweens();
    fl::RectTransform* rect = Rect();
    if (!tweens) {
        SetHeight(RISE);
        _progress = 1.f;
        return;
    }
    if (rect)
        _moveTween = TweenAnchoredY(*tweens, *rect, RISE, RISE_TIME);
    // The countdown overlaps the rise: of its 2 seconds the first 0.5 are spent rising, which
    // leaves 1.5 at rest unless Move is called.
    _visibleTween =
        tweens->Float([this] { return _progress; }, [this](float value) { _progress = value; }, 1.f, DURATION)
            .SetTarget(*this)
            .OnComplete([this] { Hide(); });
}

void MessageUI::Move(float newPos) {
    // One handle owns the height, so the old tween goes first; otherwise two tweens would write
    // the same y.
    _moveTween.Kill();
    TweenManager* tweens = CurrentTweens();
    fl::RectTransform* rect = Rect();
    if (!rect)
        return;
    if (!tweens) {
        SetHeight(newPos);
        return;
    }
    _moveTween = TweenAnchoredY(*tweens, *rect, newPos, MOVE_TIME);
}

void MessageUI::Hide() {
    if (_animation)
        _animation->Play();
    _moveTween.Kill();
    TweenManager* tweens = CurrentTweens();
    fl::RectTransform* rect = Rect();
    // Both handles are dropped before the event is raised, because a listener may reuse the
    // message and start new tweens on them.
    auto finish = [this] {
        _moveTween.Kill();
        _visibleTween.Kill();
        OnFinished.Invoke(this);
    };
    if (!tweens || !rect) {
        if (rect)
            SetHeight(rect->AnchoredPosition().y + RISE);
        finish();
        return;
    }
    // The last rise counts from the current height, so a message at 120 leaves towards 240, and
    // one moved to 300 towards 420.
    _moveTween =
        TweenAnchoredY(*tweens, *rect, rect->AnchoredPosition().y + RISE, RISE_TIME).OnComplete(finish);
}

void MessageUI::OnDestroy() {
    _moveTween.Kill();
    _visibleTween.Kill();
}

}  // namespace fl
