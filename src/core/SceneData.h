#pragma once

#include <vector>

#include "camera/GameCamera.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/TutorialArrow.h"
#include "ui/widgets/ResourceBubbleSetup.h"
#include "ui/widgets/WorldSpaceCanvas.h"

namespace fl {

// Fixed references of the game scene, handed to the systems that need them. Every field is set in
// the scene document and only read by code. The level system also parents level scenes under
// this component's object.
class SceneData final : public Component {
    FL_COMPONENT(SceneData)

public:
    GameCamera* Camera() const { return _camera.Get(); }
    Transform* OrderContainer() const { return _orderContainer.Get(); }
    Transform* ConnectContainer() const { return _connectContainer.Get(); }
    // Parent of windows, game-play elements, messages and resource icons.
    Transform* UI() const { return _ui.Get(); }
    // Where game-play elements are lifted above the windows.
    Transform* WindowsOverlay() const { return _windowsOverlay.Get(); }
    // Parent of world-space widgets (bubbles, progress bars); none when the scene has no canvas.
    Transform* WorldSpaceCanvas() const { return _worldSpaceCanvas ? &_worldSpaceCanvas->GetTransform() : nullptr; }
    // How each currency's flying icons look.
    const std::vector<ResourceBubbleSetup>& ResourceBubbleSetups() const { return _resourceBubbleSetups; }
    Transform* MaxText() const { return _maxText.Get(); }
    // The tutorial's screen pointer.
    TutorialArrow* Arrow() const { return _tutorialArrow.Get(); }
    RectTransform* MainCanvas() const { return _mainCanvas.Get(); }
    Vector3 ItemFocusOffset() const { return _itemFocusOffset; }

    void Fields(FieldVisitor& v) override {
        v("_camera", _camera);
        v("_orderContainer", _orderContainer);
        v("_connectContainer", _connectContainer);
        v("_ui", _ui);
        v("_windowsOverlay", _windowsOverlay);
        v("_worldSpaceCanvas", _worldSpaceCanvas);
        v("_resourceBubbleSetups", _resourceBubbleSetups);
        v("_maxText", _maxText);
        v("_tutorialArrow", _tutorialArrow);
        v("_mainCanvas", _mainCanvas);
        v("_itemFocusOffset", _itemFocusOffset);
    }

private:
    Ref<GameCamera> _camera;
    Ref<Transform> _orderContainer;
    Ref<Transform> _connectContainer;
    Ref<Transform> _ui;
    Ref<Transform> _windowsOverlay;
    Ref<fl::WorldSpaceCanvas> _worldSpaceCanvas;
    std::vector<ResourceBubbleSetup> _resourceBubbleSetups;
    Ref<Transform> _maxText;
    Ref<TutorialArrow> _tutorialArrow;
    Ref<RectTransform> _mainCanvas;
    Vector3 _itemFocusOffset;
};

}  // namespace fl
