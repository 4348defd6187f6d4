#include "ui/layout/LandscapeRect.h"

#include "platform/Runtime.h"
#include "platform/render/LiveList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayoutRevision.h"
#include "ui/layout/PlacedComponents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace fl {

LandscapeRect::LandscapeRect() {
    LiveList<LandscapeRect>::Add(this);
}

LandscapeRect::LandscapeRect(const LandscapeRect& other)
    : Component(other), _landscape(other._landscape), _fromAspect(other._fromAspect) {
    // A copy takes its portrait placement from its own rectangle.
    LiveList<LandscapeRect>::Add(this);
}

LandscapeRect::~LandscapeRect() {
    LiveList<LandscapeRect>::Remove(this);
}

LandscapeRect::Placement LandscapeRect::Read(const RectTransform& rect) {
    return {rect.AnchorMin(), rect.AnchorMax(), rect.Pivot(), rect.SizeDelta(), rect.AnchoredPosition()};
}

void LandscapeRect::Apply(const Placement& placement, RectTransform& rect) {
    rect.SetAnchors(placement.anchorMin, placement.anchorMax);
    rect.SetPivot(placement.pivot);
    rect.SetSizeDelta(placement.sizeDelta);
    rect.SetAnchoredPosition(placement.anchoredPosition);
}

void LandscapeRect::Refresh(Vector2 screenSize) {
    GameObject* object = GetGameObject();
    RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect)
        return;
    if (!_portraitTaken) {
        _portrait = Read(*rect);
        _portraitTaken = true;
    }
    const int wanted = IsLandscape(screenSize, _fromAspect) ? 1 : 0;
    if (wanted == _applied)
        return;
    Apply(wanted == 1 ? _landscape : _portrait, *rect);
    _applied = wanted;
}

void LandscapeRect::RefreshAll() {
    // Placements change only with the screen, or when a placement is made or switched on.
    // Inactive windows are placed too, so they open where they belong.
    RefreshPlacedOnLayoutChange<LandscapeRect>(false);
}

void LandscapeRect::DriveFrom(Runtime& runtime) {
    runtime.AddMover([](float) { RefreshAll(); });
}

}  // namespace fl
