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
        if (ComponentCast<const Button>(component.get())) return true;
        if (const auto* image = ComponentCast<const Image>(component.get()); image && image->RaycastTarget()) return true;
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
template <class Target>
void CollectTargets(const GameObject& object, std::vector<Target>& targets) {
    if (!object.ActiveSelf()) return;
    if (TakesPointer(object)) {
        if (const auto* rect = object.GetComponent<RectTransform>())
            targets.push_back({const_cast<GameObject*>(&object), rect});
    }
    for (const auto& child : object.Children()) CollectTargets(*child, targets);
}

}  // namespace

UIInputSystem::UIInputSystem(const Scene& scene, const Input& input, const Screen& screen)
    : _scene(scene), _input(input), _screen(screen) {}

void UIInputSystem::FindTargets() const {
    if (!_targetsFound.NeedsPass()) return;
    std::vector<const Canvas*>& canvases = _canvases;
    canvases.clear();
    for (const auto& root : _scene.Roots()) CollectRootCanvases(*root, canvases);
    StableSortInPlace(canvases.begin(), canvases.end(),
                      [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    _targets.clear();
    for (const Canvas* canvas : canvases) {
        // A canvas under an inactive parent is not drawn.
        if (!canvas->GetGameObject()->ActiveInHierarchy()) continue;
        CollectTargets(*canvas->GetGameObject(), _targets);
    }
    _targetsFound.Passed();
}

GameObject* UIInputSystem::Raycast(Vector2 screenPoint) const {
    FindTargets();
    const Vector2 screenSize = _screen.Size();
    GameObject* topmost = nullptr;
    for (const Target& target : _targets) {
        if (target.rect->ContainsScreenPoint(screenPoint, screenSize)) topmost = target.object;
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
