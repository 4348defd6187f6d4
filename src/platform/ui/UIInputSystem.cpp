#include "platform/ui/UIInputSystem.h"

#include <algorithm>
#include <vector>

#include "platform/container/StableSort.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace fl {
namespace {

bool TakesPointer(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (dynamic_cast<const Button*>(component.get())) return true;
        if (const auto* image = dynamic_cast<const Image*>(component.get()); image && image->RaycastTarget()) return true;
    }
    return false;
}

void CollectRootCanvases(const GameObject& object, std::vector<const Canvas*>& canvases) {
    if (!object.ActiveSelf()) return;
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        // Canvases further down are parts of this one's drawing; world-space ones need a camera.
        if (canvas->GetRenderMode() == RenderMode::ScreenSpace) canvases.push_back(canvas);
        return;
    }
    for (const auto& child : object.Children()) CollectRootCanvases(*child, canvases);
}

// Depth-first in drawing order: whatever contains the point later is on top.
void HitInTree(const GameObject& object, Vector2 point, Vector2 screenSize, GameObject*& topmost) {
    if (!object.ActiveSelf()) return;
    if (TakesPointer(object)) {
        const auto* rect = object.GetComponent<RectTransform>();
        if (rect && rect->ContainsScreenPoint(point, screenSize)) topmost = const_cast<GameObject*>(&object);
    }
    for (const auto& child : object.Children()) HitInTree(*child, point, screenSize, topmost);
}

}  // namespace

UIInputSystem::UIInputSystem(const Scene& scene, const Input& input, const Screen& screen)
    : _scene(scene), _input(input), _screen(screen) {}

GameObject* UIInputSystem::Raycast(Vector2 screenPoint) const {
    std::vector<const Canvas*>& canvases = _canvases;
    canvases.clear();
    for (const auto& root : _scene.Roots()) CollectRootCanvases(*root, canvases);
    StableSortInPlace(canvases.begin(), canvases.end(),
                      [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    GameObject* topmost = nullptr;
    for (const Canvas* canvas : canvases) {
        // A canvas under an inactive parent is not drawn.
        if (!canvas->GetGameObject()->ActiveInHierarchy()) continue;
        HitInTree(*canvas->GetGameObject(), screenPoint, _screen.Size(), topmost);
    }
    return topmost;
}

bool UIInputSystem::IsPointerOverUI() const { return Raycast(_input.PointerPosition()) != nullptr; }

Button* UIInputSystem::ClickableButtonOn(GameObject* hit) {
    Button* button = hit ? hit->GetComponentInParent<Button>() : nullptr;
    return button && button->CanClick() ? button : nullptr;
}

Button* UIInputSystem::PressedButton() const {
    Button* pressed = _pressed.Get();
    return pressed && pressed->CanClick() ? pressed : nullptr;
}

void UIInputSystem::Process() {
    // A tap inside one frame has both flags and only its release position; it counts as both.
    if (_input.PointerDown()) {
        GameObject* hit = Raycast(_input.PointerPosition());
        _pressTakenByUI = hit != nullptr;
        _pressed = ClickableButtonOn(hit);
    }
    if (!_input.PointerUp()) return;
    GameObject* hit = Raycast(_input.PointerPosition());
    _releaseTakenByUI = hit != nullptr;
    Button* pressed = PressedButton();
    _pressed = nullptr;
    if (pressed && !_input.PointerCanceled() && ClickableButtonOn(hit) == pressed) pressed->Click();
}

}  // namespace fl
