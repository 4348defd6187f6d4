#pragma once

#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/windows/BaseUIView.h"

namespace fl {

// Every button of the game. It takes over the engine button's click event, runs its Callback and
// reports every accepted click through two global events (tutorial steps, click sounds).
//
// The engine has no activation callback, so whoever activates a button's object calls OnEnable
// (EnableAll for a whole tree): a window does it for its hierarchy when Open activates it, a
// game-play element at Init, and the window system when it lifts an element to the overlay.
// Code that activates a button's object by other means calls OnEnable itself.
class BaseButton : public BaseUIView {
    FL_COMPONENT(BaseButton)

public:
    static constexpr int NO_SOUND = -1;
    static constexpr int DEFAULT_SOUND = 1;

    // Every accepted click, with the button's sound id.
    static inline Event<int> ClickSoundEvent;
    // Every accepted click.
    static inline Event<> AnyButtonClickedEvent;

    // What a click does. SetCallback replaces it; AddCallback adds a handler after the others.
    Event<> Callback;
    BaseButton& SetCallback(Event<>::Handler callback);
    BaseButton& AddCallback(Event<>::Handler callback);

    // Binds the engine button (found on this object when `_button` is unset): every listener it
    // had is dropped and OnClick becomes its only one. Without an engine button nothing happens.
    void OnEnable();
    // OnEnable on every button of `root`'s active hierarchy.
    static void EnableAll(GameObject& root);

    void SetText(std::string text);
    void SetText(int element, std::string text);
    void SetTextColor(int element, Color color);
    BaseButton& SetSprite(const Sprite* sprite);
    // Transparent black (0,0,0,0) leaves the back and front images as they are.
    void SetColors(Color image, Color back, Color front1, Color front2);
    void SetInteractable(bool interactable);
    // The non-interactable look, the flag untouched.
    void SetInteractableColor();
    // The engine button's flag; a button without one cannot be clicked.
    bool Interactable() const;

    void OnClick();
    void SimulateClick() { OnClick(); }

    int ClickSound() const { return _clickSound; }
    void SetClickSound(int sound) { _clickSound = sound; }
    BaseButton* AllowedTutorialButton() const { return _allowedTutorialButton.Get(); }
    void SetAllowedTutorialButton(BaseButton* button) { _allowedTutorialButton = button; }
    Button* Control() const;
    const std::vector<Ref<TextLabel>>& Texts() const { return _texts; }

    void Fields(FieldVisitor& v) override;

private:
    // Colours the back and front images with one of the two authored sets.
    void ApplyColors(bool interactable);

    Ref<Button> _button;
    int _clickSound = NO_SOUND;
    Ref<Image> _image;
    Ref<Image> _back;
    Ref<Image> _front1;
    Ref<Image> _front2;
    Color _interactableColorBack = Color::White();
    Color _interactableColorFront1 = Color::White();
    Color _interactableColorFront2 = Color::White();
    Color _unInteractableColorBack = Color::Gray();
    Color _unInteractableColorFront1 = Color::Gray();
    Color _unInteractableColorFront2 = Color::Gray();
    std::vector<Ref<TextLabel>> _texts;
    Ref<BaseButton> _allowedTutorialButton;
};

}  // namespace fl
