/*
 * Routes the engine button's click through a series of checks to the button's own callback and
 * then to two global events. OnEnable must have hooked the engine button first, though
 * SimulateClick enters the same path directly. The remaining methods restyle the labels and
 * images, and those that are not assigned are skipped.
 */
#include "ui/windows/BaseButton.h"

#include "platform/scene/GameObject.h"
#include "ui/windows/BaseWindow.h"

namespace fl {

BaseButton& BaseButton::SetCallback(Event<>::Handler callback) {
    Callback.Clear();
    Callback.Add(std::move(callback));
    return *this;
}

BaseButton& BaseButton::AddCallback(Event<>::Handler callback) {
    Callback.Add(std::move(callback));
    return *this;
}

// Prefers the assigned button and otherwise searches this object on each call. Being const it does
// not store what it finds; OnEnable does.
Button* BaseButton::Control() const {
    if (_button)
        return _button.Get();
    return GetGameObject() ? GetGameObject()->GetComponent<Button>() : nullptr;
}

void BaseButton::OnEnable() {
    if (!_button)
        _button = Control();
    Button* control = _button.Get();
    if (!control)
        return;
    // Clearing first makes repeated calls harmless: however often the button is enabled, one click
    // runs OnClick once.
    control->OnClick.Clear();
    control->OnClick.Add(this, &BaseButton::OnClick);
}

void BaseButton::EnableAll(GameObject& root) {
    for (BaseButton* button : root.GetComponentsInChildren<BaseButton>())
        button->OnEnable();
}

// Writes to the first label; the overload with an index reaches the others.
void BaseButton::SetText(std::string text) {
    if (_texts.empty())
        return;
    if (TextLabel* label = _texts[0].Get())
        label->SetText(std::move(text));
}

void BaseButton::SetText(int element, std::string text) {
    // A negative element is as out of range as one past the end.
    if (element < 0 || static_cast<size_t>(element) >= _texts.size())
        return;
    if (TextLabel* label = _texts[static_cast<size_t>(element)].Get())
        label->SetText(std::move(text));
}

void BaseButton::SetTextColor(int element, Color color) {
    if (element < 0 || static_cast<size_t>(element) >= _texts.size())
        return;
    if (TextLabel* label = _texts[static_cast<size_t>(element)].Get())
        label->SetColor(color);
}

BaseButton& BaseButton::SetSprite(const Sprite* sprite) {
    if (_image)
        _image->SetSprite(sprite);
    return *this;
}

// The main image takes its colour unconditionally, even transparent black; only the other three
// treat that value as "keep".
void BaseButton::SetColors(Color image, Color back, Color front1, Color front2) {
    if (_image)
        _image->SetColor(image);
    if (_back && back != Color::Clear())
        _back->SetColor(back);
    if (_front1 && front1 != Color::Clear())
        _front1->SetColor(front1);
    if (_front2 && front2 != Color::Clear())
        _front2->SetColor(front2);
}

void BaseButton::ApplyColors(bool interactable) {
    if (_back)
        _back->SetColor(interactable ? _interactableColorBack : _unInteractableColorBack);
    if (_front1)
        _front1->SetColor(interactable ? _interactableColorFront1 : _unInteractableColorFront1);
    if (_front2)
        _front2->SetColor(interactable ? _interactableColorFront2 : _unInteractableColorFront2);
}

// The colours change even when there is no engine button to carry the flag.
void BaseButton::SetInteractable(bool interactable) {
    if (Button* control = Control())
        control->SetInteractable(interactable);
    ApplyColors(interactable);
}

void BaseButton::SetInteractableColor() {
    ApplyColors(false);
}

bool BaseButton::Interactable() const {
    const Button* control = Control();
    return control && control->Interactable();
}

// A click passes three gates in turn: the engine button's flag, the closing window and the
// tutorial restriction. One that fails a gate runs no callback and raises neither global event.
void BaseButton::OnClick() {
    if (!Interactable())
        return;
    // A window on its way out has done its job: a second quick tap on its Continue or Restart
    // would load a level nobody plays.
    if (const BaseWindow* window = GetGameObject() ? GetGameObject()->GetComponentInParent<BaseWindow>() : nullptr;
        window && window->IsClosing())
        return;
    // While a tutorial button is set, this button accepts a click only if the reference points to
    // itself. That click also clears the reference, so the restriction lasts for one accepted
    // click; a reference to another button blocks every click until it is changed.
    if (_allowedTutorialButton) {
        if (_allowedTutorialButton.Get() != this)
            return;
        _allowedTutorialButton = nullptr;
    }
    // The button's own action runs before the global listeners hear of the click.
    Callback.Invoke();
    AnyButtonClickedEvent.Invoke();
    // The default is stored, not just sent: after the first accepted click ClickSound() returns 1
    // instead of -1.
    if (_clickSound == NO_SOUND)
        _clickSound = DEFAULT_SOUND;
    ClickSoundEvent.Invoke(_clickSound);
}

void BaseButton::Fields(FieldVisitor& v) {
    v("_button", _button);
    v("_clickSound", _clickSound);
    v("_image", _image);
    v("_back", _back);
    v("_front1", _front1);
    v("_front2", _front2);
    v("_interactableColorBack", _interactableColorBack);
    v("_interactableColorFront1", _interactableColorFront1);
    v("_interactableColorFront2", _interactableColorFront2);
    v("_unInteractableColorBack", _unInteractableColorBack);
    v("_unInteractableColorFront1", _unInteractableColorFront1);
    v("_unInteractableColorFront2", _unInteractableColorFront2);
    v("_texts", _texts);
    v("_allowedTutorialButton", _allowedTutorialButton);
}

}  // namespace fl
