#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/math/Vector3.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/RectTransform.h"
#include "ui/windows/BaseUIView.h"

namespace fl {

class Camera;

// The tutorial's screen-space pointer. Along a path of screen points (x, y in pixels, z the depth)
// it runs from the first point through each further one at SPEED units a second, jumps back to
// the first and starts over, until it is stopped. It can also be pinned to a UI element.
class TutorialArrow final : public BaseUIView {
    FL_COMPONENT(TutorialArrow)

public:
    static constexpr float SPEED = 100.f;

    TutorialArrow() = default;
    TutorialArrow(const TutorialArrow& other) : BaseUIView(other), _rect(other._rect) {}

    // Raised when a path starts running and when the pointer stops (the runner traces both).
    Event<const std::vector<Vector3>&> SequenceStarted;
    Event<> SequenceStopped;

    void Init();
    // Under `element`, placed by its CustomTutorialArrowAnchor or at its centre with its scale
    // and rotation.
    void Show(fl::RectTransform& element);
    void ShowWorldSpace();
    // A path of one point (or of points all in one place) shows the pointer still on it; an empty
    // path leaves it hidden.
    void MoveBySequence(std::vector<Vector3> positions);
    // The same over points in the world, shown where `camera` sees them. Their screen places are
    // worked out again as the pointer moves, so it stays on them when the screen is resized or
    // the camera moves; a lap keeps the time it took at the start.
    void MoveBySequence(std::vector<Vector3> worldPositions, const Camera& camera);
    void StopSequence();
    void Hide();

    bool Running() const { return _tween.IsActive(); }
    const std::vector<Vector3>& Positions() const { return _positions; }
    int PositionId() const { return _positionId; }
    // Where the pointer is: screen pixels and the depth of the path.
    Vector3 Current() const { return _current; }

    void Fields(FieldVisitor& v) override { v("_rect", _rect); }

private:
    // Places the pointer `travelled` units along the path from its first point.
    void PlaceAlong(float travelled);
    void PlaceAt(Vector3 point);
    float PathLength() const;
    // The screen path from the world path, when there is one and its camera lives.
    void Reproject();

    Ref<fl::RectTransform> _rect;
    Ref<fl::RectTransform> _defaultParent;
    TweenHandle _tween;
    int _positionId = 0;
    float _travelled = 0.f;
    std::vector<Vector3> _positions;
    // The world path behind _positions and the camera that sees it (none for a screen path).
    std::vector<Vector3> _worldPositions;
    Ref<const Camera> _camera;
    // The path's length when its lap started: the lap runs over this many units.
    float _lapLength = 0.f;
    Vector3 _current = Vector3::Zero();
};

}  // namespace fl
