/*
 * Fills one bubble with either an icon or a message and sizes the shared background to match. Each
 * way of showing clears or hides what the other left, so a reused bubble never shows both. Both
 * then replay the same pop animation on the container. Reset and Init only switch the object's
 * visibility and scale; the content comes from the Show calls.
 */
#include "ui/widgets/Bubble.h"

#include "content/GameResources.h"
#include "platform/container/Container.h"
#include "ui/widgets/UITweens.h"

namespace fl {

// Members are listed by hand, so a new field must be added here or copies will get its default.
Bubble::Bubble(const Bubble& other)
    : BaseView(other),
      _textContainer(other._textContainer),
      _textBg(other._textBg),
      _textContainerImg(other._textContainerImg),
      _text(other._text),
      _maxTextWidth(other._maxTextWidth),
      _oneColorIcon(other._oneColorIcon),
      _offsetPosition(other._offsetPosition),
      _contentSizeFitter(other._contentSizeFitter),
      _textImgAnimation(other._textImgAnimation),
      _updatable(other._updatable),
      _gameResources(other._gameResources) {}

void Bubble::Inject(Container& container) {
    // When the container has no resources the current pointer is kept; if that is null, Show falls
    // back to the shared instance.
    if (GameResources* resources = container.TryResolve<GameResources>())
        _gameResources = resources;
}

void Bubble::Reset() {
    GetGameObject()->SetActive(false);
}

void Bubble::Init() {
    GetTransform().SetLocalScale(Vector3::One());
    GetGameObject()->SetActive(true);
}

void Bubble::Show(std::string_view spriteName, bool oneColored) {
    GameResources& resources = _gameResources ? *_gameResources : GameResources::Instance();
    Show(resources.GetSprite(spriteName), oneColored);
}

void Bubble::Show(const Sprite* sprite, bool oneColored) {
    if (_textContainerImg) {
        _textContainerImg->SetSprite(sprite);
        _textContainerImg->SetColor(oneColored ? _oneColorIcon : Color::White());
        _textContainerImg->GetGameObject()->SetActive(true);
    }
    // Removes the message of an earlier ShowText, which would otherwise stay with the icon.
    if (_text)
        _text->SetText("");
    // A one-coloured icon is a silhouette; its idle animation would recolour it.
    if (_textImgAnimation) {
        _textImgAnimation->SetEnabled(!oneColored);
        if (oneColored)
            _textImgAnimation->Stop();
    }
    PopIn();
    if (_textBg)
        _textBg->SetSize({ICON_SIZE, ICON_SIZE});
}

void Bubble::ShowText(const std::string& message) {
    if (_textContainerImg)
        _textContainerImg->GetGameObject()->SetActive(false);
    if (!_text)
        return;
    // The text must be set before the measuring below, which reads the label's current content.
    _text->SetText(message);
    PopIn();

    fl::RectTransform* textRect = _text->GetComponent<fl::RectTransform>();
    const float preferredWidth = _text->PreferredWidth();
    float width = 0.f;
    float height = 0.f;
    // With the default limit of 75, a text 50 wide gets a 50-wide box and a 60 x 12.6 background.
    // One 120 wide wraps at 75, with a background 85 wide and 6 taller than its lines. A width of
    // exactly 75 takes the wrapping branch.
    if (preferredWidth < _maxTextWidth) {
        _contentSizeFitter = true;
        width = preferredWidth;
        height = ONE_LINE_HEIGHT;
        if (textRect)
            textRect->SetSize({width, textRect->Size().y});
    } else {
        // Too wide for one line: a fixed-width box that wraps, as tall as its lines.
        _contentSizeFitter = false;
        width = _maxTextWidth;
        if (textRect)
            textRect->SetSize({_maxTextWidth, TEXT_PADDING});
        height = _text->PreferredSize(_maxTextWidth).y + TEXT_PADDING;
    }
    if (_textBg)
        _textBg->SetSize({width + BACK_PADDING, height});
}

void Bubble::PopIn() {
    if (!_textContainer)
        return;
    Transform& container = _textContainer->GetTransform();
    container.SetLocalScale(Vector3::One() * POP_SCALE);
    // Without a tween manager nothing would grow the container back, so it goes straight to full
    // size instead of staying at half.
    if (TweenManager* tweens = CurrentTweens()) {
        tweens->Scale(container, 1.f, POP_TIME);
    } else {
        container.SetLocalScale(Vector3::One());
    }
}

}  // namespace fl
