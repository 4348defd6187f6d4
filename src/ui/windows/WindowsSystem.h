#pragma once

#include <typeinfo>
#include <vector>

#include "core/SceneData.h"
#include "platform/events/Event.h"
#include "platform/events/EventArgs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "tools/ITickableSystem.h"
#include "ui/windows/BaseGamePlayElement.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/GamePlayElement.h"

namespace fl {

// The registry of windows and HUD elements. Windows are opened, closed and looked up by their
// exact class. Two flags per window decide what an open does to the stack window on screen:
//
//   requested window           stack empty            stack holds a window
//   stack                      opens, is stacked      dropped: returned unopened
//   over-stack (not stack)     opens                  opens over it, it stays open
//   plain (neither)            opens                  it is closed first, then this opens
class WindowsSystem : public ITickableSystem {
public:
    explicit WindowsSystem(fl::SceneData& sceneData);
    ~WindowsSystem() override;
    WindowsSystem(const WindowsSystem&) = delete;
    WindowsSystem& operator=(const WindowsSystem&) = delete;

    // After a window was opened through OpenWindow (its animation may still run).
    Event<BaseWindow*> WindowOpenedEvent;
    // When a window closes: at once from CloseWindow and again when its close has finished.
    Event<BaseWindow*> WindowClosedEvent;

    // Every window under the scene's UI, inactive ones included, in hierarchy order.
    void InitWindows();
    void AddWindow(BaseWindow* window);
    // The first T of the scene data's hierarchy (inactive included): initialised, then registered.
    template <class T>
    void AddWindow() {
        fl::SceneData* sceneData = _sceneData.Get();
        if (!sceneData)
            return;
        T* window = sceneData->GetGameObject()->GetComponentInChildren<T>(true);
        if (!window)
            return;
        window->Init();
        _all.emplace_back(window);
    }
    void InitGamePlayElements();

    template <class T>
    BaseWindow* OpenWindow(const EventArgs& list = {}) {
        return OpenWindow(typeid(T), list);
    }
    void CloseWindow(BaseWindow* window);
    template <class T>
    void CloseWindow() {
        CloseWindow(FindWindow(typeid(T)));
    }
    void CloseAllWindows();
    template <class T>
    BaseWindow* GetWindow() const {
        return FindWindow(typeid(T));
    }

    void UpdateLocalization();
    // Only the window last asked for through OpenWindow ticks.
    void Tick(float deltaTime) override;
    // A stack window is on screen.
    bool IsWindowOpened() const { return !_windowsStack.empty(); }

    BaseGamePlayElement* GetGamePlayElement(GamePlayElement element) const;
    void MoveToOverlay(const std::vector<GamePlayElement>& elements);
    void ReturnFromOverlay(const std::vector<GamePlayElement>& elements);

    // Attached to a window's Closed event by OpenWindow: runs when its close has finished.
    void OnCloseButtonPressed(BaseWindow* window);

    BaseWindow* OpenedWindow() const { return _openedWindow.Get(); }
    std::vector<BaseWindow*> WindowsStack() const;
    std::vector<BaseWindow*> All() const;

private:
    BaseWindow* FindWindow(const std::type_info& type) const;
    BaseWindow* OpenWindow(const std::type_info& type, const EventArgs& list);
    void RemoveFromStack(BaseWindow* window);
    // The stack's first window opens again (its open replays) when something closed over it.
    void ReopenStack();

    Ref<fl::SceneData> _sceneData;
    std::vector<Ref<BaseWindow>> _all;
    std::vector<Ref<BaseWindow>> _windowsStack;
    std::vector<Ref<BaseGamePlayElement>> _gamePlayElements;
    Ref<BaseWindow> _openedWindow;
};

}  // namespace fl
