#include "tutorial/TutorialArrow.h"

#include "platform/Runtime.h"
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
    if (!own) return;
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
    if (fl::RectTransform* parent = _defaultParent.Get()) Show(*parent);
}

void TutorialArrow::MoveBySequence(std::vector<Vector3> positions) {
    _tween.Kill();
    _tween = {};
    _positions = std::move(positions);
    _positionId = 0;
    if (_positions.empty()) {
        Hide();
        return;
    }
    PlaceAt(_positions.front());
    // A path that goes nowhere would restart at once for ever: the pointer stands still instead.
    if (PathLength() > 0.f) NextStep();
    GetGameObject()->SetActive(true);
    SequenceStarted.Invoke(_positions);
}

void TutorialArrow::NextStep() {
    ++_positionId;
    if (_positionId >= static_cast<int>(_positions.size())) {
        _positionId = 0;
        PlaceAt(_positions.front());
        NextStep();
        return;
    }
    const Vector3 from = _positions[static_cast<size_t>(_positionId - 1)];
    const Vector3 to = _positions[static_cast<size_t>(_positionId)];
    const float duration = Vector3::Distance(from, to) / SPEED;
    Runtime* runtime = Runtime::Current();
    if (!runtime) {
        PlaceAt(to);
        return;
    }
    _tween = runtime->Tweens()
                 .Vector3To([this] { return _current; }, [this](Vector3 point) { PlaceAt(point); }, to, duration)
                 .SetEase(Ease::Linear)
                 .SetTarget(*this)
                 .OnComplete([this] { NextStep(); });
}

float TutorialArrow::PathLength() const {
    float length = 0.f;
    for (size_t i = 1; i < _positions.size(); ++i) length += Vector3::Distance(_positions[i - 1], _positions[i]);
    return length;
}

void TutorialArrow::PlaceAt(Vector3 point) {
    _current = point;
    if (fl::RectTransform* rect = _rect.Get()) rect->SetWorldPosition({point.x, point.y, 0.f});
}

void TutorialArrow::StopSequence() {
    const bool wasShown = GetGameObject()->ActiveSelf();
    _tween.Kill();
    _tween = {};
    GetGameObject()->SetActive(false);
    if (wasShown) SequenceStopped.Invoke();
}

void TutorialArrow::Hide() { GetGameObject()->SetActive(false); }

}  // namespace fl
