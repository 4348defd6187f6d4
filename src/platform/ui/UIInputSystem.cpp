#include "platform/ui/UIInputSystem.h"

#include <algorithm>
#include <vector>

#include "platform/container/StableSort.h"
#include "platform/input/Input.h"
#include "platform/render/LiveList.h"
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

// The canvas an object's drawing answers to: its first one, when that is enabled.
const Canvas* DrawingCanvas(const GameObject& object) {
    const auto* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->Enabled() ? canvas : nullptr;
}

// A screen-space canvas that heads its own tree of `scene`, with everything up to it switched on.
// Canvases further down are parts of the drawing of the one above; world-space ones need a camera.
bool IsRootCanvas(const Canvas& canvas, const Scene& scene) {
    const GameObject* object = canvas.GetGameObject();
    if (!object || object->GetScene() != &scene || DrawingCanvas(*object) != &canvas) return false;
    if (canvas.GetRenderMode() != RenderMode::ScreenSpace || !object->ActiveSelf()) return false;
    for (const GameObject* above = object->Parent(); above; above = above->Parent()) {
        if (!above->ActiveSelf() || DrawingCanvas(*above)) return false;
    }
    return true;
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
    for (const Canvas* canvas : LiveList<Canvas>::Items()) {
        if (IsRootCanvas(*canvas, _scene)) canvases.push_back(canvas);
    }
    // In hierarchy order, as a walk of the scene meets them, before the sort order decides.
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->GetGameObject()->ComesBefore(*b->GetGameObject());
    });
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
