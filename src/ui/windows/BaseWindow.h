#pragma once

#include <vector>

#include "core/SceneData.h"
#include "platform/events/Event.h"
#include "platform/events/EventArgs.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "ui/windows/BaseUIView.h"

namespace fl {

class BaseUIAnimation;
class CloseWindowButton;
class WindowBack;

// Base of every window. The window system registers it and calls Init once; Open and Close play
// the window's animations, and the window counts as opened or closed when one of them completes.
// Subclasses wire their buttons before calling the base Init and fill their content before
// calling the base Open. Subclasses that take collaborators in Inject call the base Inject.
class BaseWindow : public BaseUIView {
public:
    // The child that is the animated body of the window.
    static constexpr const char* INNER_WINDOW = "Window";

    enum class WindowState { Opened = 0, Closed = 1, PlayingAnim = 2 };
    enum class GuiAnimType { Open = 0, Close = 1 };

    BaseWindow() = default;
    // Authored flags only: a copy is set up by its own Init.
    BaseWindow(const BaseWindow& other)
        : BaseUIView(other),
          _addToOpenedStack(other._addToOpenedStack),
          _toOpenedOverStack(other._toOpenedOverStack),
          _ignoreAnimations(other._ignoreAnimations) {}

    virtual void Init();
    virtual void Open(const EventArgs& list);
    virtual void Close();
    virtual void UpdateLocalization() {}
    virtual void Tick(float) {}

    // Raised when the window has finished opening / closing (once per animation that completes).
    Event<BaseWindow*> Opened;
    Event<BaseWindow*> Closed;

    // Injected by the container; the scene's template animation is looked up under it.
    Ref<fl::SceneData> SceneData;
    void Inject(Container& container) override;

    bool AddToOpenedStack() const { return _addToOpenedStack; }
    bool ToOpenOverStack() const { return _toOpenedOverStack; }
    bool IgnoreAnimations() const { return _ignoreAnimations; }
    bool IsOpened() const { return _state == WindowState::Opened; }
    bool IsClosed() const { return _state == WindowState::Closed; }
    // Between Close and the end of its close animation: the window takes no more clicks.
    bool IsClosing() const { return _closing; }
    WindowState State() const { return _state; }
    void SetState(WindowState state) { _state = state; }

    fl::RectTransform* WindowRect() const { return _windowRect.Get(); }
    CloseWindowButton* CloseButton() const { return _closeButton.Get(); }
    fl::WindowBack* Backdrop() const { return _windowBack.Get(); }
    std::vector<BaseUIAnimation*> WindowAnimations() const;

    void Fields(FieldVisitor& v) override {
        v("_addToOpenedStack", _addToOpenedStack);
        v("_toOpenedOverStack", _toOpenedOverStack);
        v("_ignoreAnimations", _ignoreAnimations);
    }

protected:
    void OnOpened();
    void OnClosed();

    bool _addToOpenedStack = true;
    bool _toOpenedOverStack = false;
    bool _ignoreAnimations = false;

private:
    // The window's own animations, else one copied from the scene's template.
    void CollectAnimations();

    WindowState _state = WindowState::Closed;
    bool _closing = false;
    Ref<fl::RectTransform> _windowRect;
    Ref<CloseWindowButton> _closeButton;
    Ref<fl::WindowBack> _windowBack;
    std::vector<Ref<BaseUIAnimation>> _windowAnimations;
};

}  // namespace fl
