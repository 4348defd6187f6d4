/*
 * Moves a UI pointer along a path with one looping tween, or pins it to an element. A path is
 * stored as screen points; when it came from world points these are kept too, and each tween
 * update projects them again before placing the pointer. The tween drives only a distance, which
 * PlaceAlong turns into a leg and a point on it. Init must run before ShowWorldSpace, which needs
 * the parent remembered there.
 */
#include "tutorial/TutorialArrow.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "tutorial/CustomTutorialArrowAnchor.h"

namespace fl {

void TutorialArrow::Init() {
    Transform* parent = GetTransform().Parent();
    _defaultParent = parent ? parent->GetGameObject()->GetComponent<fl::RectTransform>() : nullptr;
    Hide();
}

void TutorialArrow::Show(fl::RectTransform& element) {
    fl::RectTransform* own = RectTransform();
    if (!own)
        return;
    // False drops the old world placement; position, scale and rotation are all set again below,
    // so nothing from an earlier element carries over.
    own->GetTransform().SetParent(&element.GetTransform(), false);
    if (const auto* anchor = element.GetGameObject()->GetComponent<CustomTutorialArrowAnchor>()) {
        own->SetAnchoredPosition(anchor->Anchor);
        own->GetTransform().SetLocalScale(anchor->Scale);
        own->GetTransform().SetRotation(anchor->Rotation);
    } else {
        own->SetAnchoredPosition(Vector2::Zero());
        own->GetTransform().SetLocalScale(element.GetTransform().LocalScale());
        own->GetTransform().SetRotation(element.GetTransform().Rotation());
    }
    GetGameObject()->SetActive(true);
}

void TutorialArrow::ShowWorldSpace() {
    if (fl::RectTransform* parent = _defaultParent.Get())
        Show(*parent);
}

void TutorialArrow::MoveBySequence(std::vector<Vector3> worldPositions, const Camera& camera) {
    std::vector<Vector3> positions;
    positions.reserve(worldPositions.size());
    for (const Vector3& world : worldPositions) positions.push_back(camera.WorldToScreenPoint(world));
    // The screen overload clears the world path and the camera, so both are stored only after it
    // returns. Set earlier, they would be lost and the path would never be projected again.
    MoveBySequence(std::move(positions));
    _worldPositions = std::move(worldPositions);
    _camera = &camera;
}

void TutorialArrow::MoveBySequence(std::vector<Vector3> positions) {
    // The old tween calls back into this object, so it is ended before the points it reads are
    // replaced.
    _tween.Kill();
    _tween = {};
    _worldPositions.clear();
    _camera = nullptr;
    _positions = std::move(positions);
    _positionId = 0;
    if (_positions.empty()) {
        Hide();
        return;
    }
    PlaceAt(_positions.front());
    // A path that goes nowhere would restart at once for ever: the pointer stands still instead.
    const float length = PathLength();
    if (length > 0.f) {
        _positionId = 1;
        if (Runtime* runtime = Runtime::Current()) {
            // One endless tween over the whole path: each lap starts exactly where the clock says,
            // so the pointer keeps its speed however the frames fall on the points.
            _travelled = 0.f;
            _lapLength = length;
            // The tween runs from 0 to the path's length: 200 units at SPEED 100 make a lap of 2
            // seconds.
            _tween = runtime->Tweens()
                         .Float([this] { return _travelled; },
                                [this](float travelled) { PlaceAlong(travelled); }, length, length / SPEED)
                         .SetEase(Ease::Linear)
                         .SetLoops(-1)
                         .SetTarget(*this);
        }
    }
    GetGameObject()->SetActive(true);
    SequenceStarted.Invoke(_positions);
}

void TutorialArrow::PlaceAlong(float travelled) {
    _travelled = travelled;
    Reproject();
    // A path that has grown or shrunk on screen is run in the same time: the same share of it.
    const float length = PathLength();
    // With a lap begun at 200 units and a path now 300 long, a travelled value of 100 becomes 150:
    // still halfway.
    if (length != _lapLength && _lapLength > 0.f) travelled *= length / _lapLength;
    // Uses up whole legs until the rest fits in one. With legs of 60 and 40, a distance of 80
    // leaves 20 for the second leg, so t is 0.5 and _positionId is 2. The last leg takes whatever
    // is left, with t capped at 1 against rounding.
    for (size_t i = 1; i < _positions.size(); ++i) {
        const float leg = Vector3::Distance(_positions[i - 1], _positions[i]);
        if (travelled <= leg || i + 1 == _positions.size()) {
            _positionId = static_cast<int>(i);
            // A leg of no length would divide by zero; its end point is used instead.
            const float t = leg > 0.f ? std::min(travelled / leg, 1.f) : 1.f;
            PlaceAt(_positions[i - 1] + (_positions[i] - _positions[i - 1]) * t);
            return;
        }
        travelled -= leg;
    }
}

float TutorialArrow::PathLength() const {
    float length = 0.f;
    for (size_t i = 1; i < _positions.size(); ++i)
        length += Vector3::Distance(_positions[i - 1], _positions[i]);
    return length;
}

void TutorialArrow::Reproject() {
    const Camera* camera = _camera.Get();
    if (!camera || _worldPositions.size() != _positions.size()) return;
    for (size_t i = 0; i < _positions.size(); ++i) _positions[i] = camera->WorldToScreenPoint(_worldPositions[i]);
}

void TutorialArrow::PlaceAt(Vector3 point) {
    // The depth stays readable through Current(), while the rectangle itself is put at z 0.
    _current = point;
    if (fl::RectTransform* rect = _rect.Get())
        rect->SetWorldPosition({point.x, point.y, 0.f});
}

void TutorialArrow::StopSequence() {
    // Read before the object is switched off, so stopping a pointer that is already hidden raises
    // no event.
    const bool wasShown = GetGameObject()->ActiveSelf();
    _tween.Kill();
    _tween = {};
    GetGameObject()->SetActive(false);
    if (wasShown)
        SequenceStopped.Invoke();
}

void TutorialArrow::Hide() {
    GetGameObject()->SetActive(false);
}

}  // namespace fl
