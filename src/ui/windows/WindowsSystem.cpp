/*
 * Keeps the windows and HUD elements found under the scene's UI, and drives how windows open,
 * close and tick. An open finds the window by class, settles what happens to the stack, then
 * listens to the window's Closed event before opening it. A close arrives from two sides,
 * CloseWindow at once and OnCloseButtonPressed when the window raises Closed; both take the window
 * off the stack and open whatever is then first on it. Registration has to come before lookups,
 * which otherwise return null.
 */
#include "ui/windows/WindowsSystem.h"

#include <algorithm>

#include "ui/windows/BaseButton.h"

namespace fl {

WindowsSystem::WindowsSystem(fl::SceneData& sceneData) : _sceneData(&sceneData) {}

WindowsSystem::~WindowsSystem() {
    // A close that finishes after the system is gone must not call back into it.
    for (const auto& window : _all) {
        if (window)
            window->Closed.RemoveAll(this);
    }
}

void WindowsSystem::InitWindows() {
    fl::SceneData* sceneData = _sceneData.Get();
    Transform* ui = sceneData ? sceneData->UI() : nullptr;
    if (!ui)
        return;
    for (BaseWindow* window : ui->GetGameObject()->GetComponentsInChildren<BaseWindow>(true))
        AddWindow(window);
}

void WindowsSystem::AddWindow(BaseWindow* window) {
    if (!window)
        return;
    // Listed before Init runs, so a lookup made during Init already finds it.
    _all.emplace_back(window);
    window->Init();
}

void WindowsSystem::InitGamePlayElements() {
    fl::SceneData* sceneData = _sceneData.Get();
    Transform* ui = sceneData ? sceneData->UI() : nullptr;
    if (!ui)
        return;
    for (BaseGamePlayElement* element :
         ui->GetGameObject()->GetComponentsInChildren<BaseGamePlayElement>(true)) {
        element->Init(*this);
        _gamePlayElements.emplace_back(element);
    }
}

BaseWindow* WindowsSystem::FindWindow(const std::type_info& type) const {
    for (const auto& window : _all) {
        if (!window)
            continue;
        // On a reference, typeid gives the object's real class, so asking for a base class does
        // not find a window derived from it. With two windows of one class, the first registered
        // wins.
        const BaseWindow& each = *window.Get();
        if (typeid(each) == type)
            return window.Get();
    }
    return nullptr;
}

BaseWindow* WindowsSystem::OpenWindow(const std::type_info& type, const EventArgs& list) {
    BaseWindow* window = FindWindow(type);
    // Set ahead of the checks: asking for a window that is already open makes it the ticking one,
    // and asking for an unregistered class leaves nothing ticking.
    _openedWindow = window;
    if (!window || window->IsOpened())
        return nullptr;
    if (window->AddToOpenedStack()) {
        if (!_windowsStack.empty())
            return window;
        // The only push, and only onto an empty stack, so the stack holds at most one window.
        _windowsStack.emplace_back(window);
    } else if (!window->ToOpenOverStack()) {
        CloseAllWindows();
    }
    // The handler detaches itself when it runs, so each successful open has to attach it.
    window->Closed.Add(this, &WindowsSystem::OnCloseButtonPressed);
    window->Open(list);
    WindowOpenedEvent.Invoke(window);
    return window;
}

void WindowsSystem::CloseWindow(BaseWindow* window) {
    if (!window || window->IsClosed())
        return;
    if (_openedWindow.Get() == window)
        _openedWindow = nullptr;
    window->Close();
    WindowClosedEvent.Invoke(window);
    RemoveFromStack(window);
    ReopenStack();
}

void WindowsSystem::CloseAllWindows() {
    // The passes are bounded because CloseWindow returns early for a closed window and leaves it
    // at the front; looping until empty could then run forever.
    const size_t count = _windowsStack.size();
    for (size_t i = 0; i < count && !_windowsStack.empty(); ++i)
        CloseWindow(_windowsStack.front().Get());
}

// The stack is settled before WindowClosedEvent goes out, whereas CloseWindow raises the event
// before its own removal step.
void WindowsSystem::OnCloseButtonPressed(BaseWindow* window) {
    window->Closed.Remove(this, &WindowsSystem::OnCloseButtonPressed);
    RemoveFromStack(window);
    ReopenStack();
    WindowClosedEvent.Invoke(window);
}

void WindowsSystem::RemoveFromStack(BaseWindow* window) {
    auto found = std::find_if(_windowsStack.begin(), _windowsStack.end(),
                              [window](const Ref<BaseWindow>& entry) { return entry.Get() == window; });
    // A window opened over the stack was not pushed, so there may be nothing to erase.
    if (found != _windowsStack.end())
        _windowsStack.erase(found);
}

void WindowsSystem::ReopenStack() {
    if (_windowsStack.empty())
        return;
    // The window opens with empty arguments, not those of its first open, and WindowOpenedEvent is
    // not raised.
    if (BaseWindow* first = _windowsStack.front().Get())
        first->Open({});
}

void WindowsSystem::UpdateLocalization() {
    for (const auto& window : _all) {
        if (window)
            window->UpdateLocalization();
    }
}

void WindowsSystem::Tick(float deltaTime) {
    if (BaseWindow* window = _openedWindow.Get())
        window->Tick(deltaTime);
}

BaseGamePlayElement* WindowsSystem::GetGamePlayElement(GamePlayElement element) const {
    for (const auto& candidate : _gamePlayElements) {
        if (candidate && candidate->Type() == element)
            return candidate.Get();
    }
    return nullptr;
}

void WindowsSystem::MoveToOverlay(const std::vector<GamePlayElement>& elements) {
    fl::SceneData* sceneData = _sceneData.Get();
    Transform* overlay = sceneData ? sceneData->WindowsOverlay() : nullptr;
    // Without an overlay the element would land at the scene root, off every canvas.
    if (!overlay)
        return;
    for (GamePlayElement kind : elements) {
        BaseGamePlayElement* element = GetGamePlayElement(kind);
        if (!element || element->GetTransform().Parent() == overlay)
            continue;
        if (fl::RectTransform* rect = element->RectTransform()) {
            rect->SetParent(overlay, true);
        } else {
            element->GetTransform().SetParent(overlay, true);
        }
        GameObject& object = *element->GetGameObject();
        // Read after the move, so an element that became visible just by changing parent counts as
        // active already. Its buttons are enabled only if SetActive is what made it visible; under
        // an inactive ancestor they are left alone.
        const bool wasActive = object.ActiveInHierarchy();
        object.SetActive(true);
        if (!wasActive && object.ActiveInHierarchy())
            BaseButton::EnableAll(object);
    }
}

void WindowsSystem::ReturnFromOverlay(const std::vector<GamePlayElement>& elements) {
    for (GamePlayElement kind : elements) {
        if (BaseGamePlayElement* element = GetGamePlayElement(kind))
            element->RestorePosition();
    }
}

std::vector<BaseWindow*> WindowsSystem::WindowsStack() const {
    std::vector<BaseWindow*> stack;
    for (const auto& window : _windowsStack) {
        if (window)
            stack.push_back(window.Get());
    }
    return stack;
}

std::vector<BaseWindow*> WindowsSystem::All() const {
    std::vector<BaseWindow*> all;
    for (const auto& window : _all) {
        if (window)
            all.push_back(window.Get());
    }
    return all;
}

}  // namespace fl
