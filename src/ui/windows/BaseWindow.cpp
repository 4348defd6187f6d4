/*
 * Drives a window through opening and closing. Init finds the parts, prepares the animations and
 * leaves the window hidden; Open and Close then start every animation, and the completion
 * callbacks set the final state and raise the events. A window without animations reaches the
 * final state within the call itself.
 */
#include "ui/windows/BaseWindow.h"

#include "platform/container/Container.h"
#include "platform/scene/GameObject.h"
#include "ui/animations/BaseUIAnimation.h"
// Linked in here so that documents can name every window animation.
#include "ui/animations/PositionGuiAnim.h"
#include "ui/animations/ScaleGuiAnim.h"
#include "ui/windows/BaseButton.h"
#include "ui/windows/CloseWindowButton.h"
#include "ui/windows/WindowBack.h"

namespace fl {

void BaseWindow::Inject(Container& container) {
    SceneData = container.TryResolve<fl::SceneData>();
}

// Returns a fresh list of the animations still alive, so callers can loop over it without
// depending on the member list.
std::vector<BaseUIAnimation*> BaseWindow::WindowAnimations() const {
    std::vector<BaseUIAnimation*> animations;
    for (const auto& animation : _windowAnimations) {
        if (animation)
            animations.push_back(animation.Get());
    }
    return animations;
}

// Expects the list to have been emptied by Init. The fallback is added to the window's own object,
// with settings copied from the first scale animation found under the scene data.
void BaseWindow::CollectAnimations() {
    GameObject& self = *GetGameObject();
    for (BaseUIAnimation* animation : self.GetComponentsInChildren<BaseUIAnimation>()) {
        _windowAnimations.emplace_back(animation);
    }
    if (!_windowAnimations.empty())
        return;
    const ScaleGuiAnim* sceneTemplate = nullptr;
    if (fl::SceneData* sceneData = SceneData.Get()) {
        sceneTemplate = sceneData->GetGameObject()->GetComponentInChildren<ScaleGuiAnim>();
    }
    _windowAnimations.emplace_back(self.AddComponent<ScaleGuiAnim>().CopyFrom(sceneTemplate));
}

void BaseWindow::Init() {
    _state = WindowState::Closed;
    GameObject& self = *GetGameObject();
    _closeButton = self.GetComponentInChildren<CloseWindowButton>(true);
    _windowBack = self.GetComponentInChildren<fl::WindowBack>(true);

    _windowAnimations.clear();
    if (!_ignoreAnimations) {
        CollectAnimations();
        for (const auto& animation : _windowAnimations)
            animation->Init();
    }

    // Only direct children are searched and the first match wins. Without one the rectangle stays
    // null, and the animations are handed that null.
    _windowRect = nullptr;
    for (const auto& child : self.Children()) {
        if (child->Name() == INNER_WINDOW) {
            _windowRect = child->GetComponent<fl::RectTransform>();
            break;
        }
    }

    if (CloseWindowButton* closeButton = _closeButton.Get()) {
        // Through the virtual Close, so a subclass's own closing runs too.
        closeButton->SetCallback({static_cast<BaseWindow*>(this), &BaseWindow::Close});
        // The backdrop is set up only when there is a close button, since it works through that
        // button.
        if (fl::WindowBack* back = _windowBack.Get())
            back->Init(closeButton);
    }
    // Hidden last, after the searches and the animation setup have run on the object as it was
    // authored.
    self.SetActive(false);
}

void BaseWindow::Open(const EventArgs&) {
    // Reopening during a close animation lifts the block on clicks.
    _closing = false;
    GameObject& self = *GetGameObject();
    // Read before activation, so buttons are hooked only when the window really goes from inactive
    // to active. Under an inactive parent the second test fails and they are not hooked.
    const bool wasActive = self.ActiveInHierarchy();
    self.SetActive(true);
    // Activation is when buttons take over their engine controls.
    if (!wasActive && self.ActiveInHierarchy())
        BaseButton::EnableAll(self);

    const std::vector<BaseUIAnimation*> animations = WindowAnimations();
    if (animations.empty()) {
        _state = WindowState::Opened;
        Opened.Invoke(this);
        return;
    }
    // Set before any animation starts, so one that completes at once is not overwritten with
    // PlayingAnim.
    _state = WindowState::PlayingAnim;
    for (BaseUIAnimation* animation : animations) {
        // The callback holds a reference it checks on completion, so an animation that outlives
        // the window does nothing.
        animation->PlayOpenAnimation(_windowRect.Get(), [self = Ref<BaseWindow>(this)] {
            if (BaseWindow* window = self.Get())
                window->OnOpened();
        });
    }
}

void BaseWindow::OnOpened() {
    _state = WindowState::Opened;
    Opened.Invoke(this);
}

void BaseWindow::Close() {
    // Raised before the animations start, so button clicks are refused throughout the closing.
    _closing = true;
    const std::vector<BaseUIAnimation*> animations = WindowAnimations();
    if (animations.empty()) {
        OnClosed();
        return;
    }
    _state = WindowState::PlayingAnim;
    for (BaseUIAnimation* animation : animations) {
        animation->PlayCloseAnimation(_windowRect.Get(), [self = Ref<BaseWindow>(this)] {
            if (BaseWindow* window = self.Get())
                window->OnClosed();
        });
    }
}

// The object is hidden and the state set before the event, so listeners already see a closed
// window and may open it again.
void BaseWindow::OnClosed() {
    _closing = false;
    GetGameObject()->SetActive(false);
    _state = WindowState::Closed;
    Closed.Invoke(this);
}

}  // namespace fl
