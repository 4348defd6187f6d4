/*
 * Flies an icon in two legs, first to a random point around the start and then to the target, and
 * raises OnFinished on arrival. Fly builds both legs and the pauses into one sequence, whose
 * callbacks hold a pointer to this bubble. That is why a new flight, a despawn and destruction
 * each stop the sequence first. Without a tween manager the icon jumps to the target and finishes
 * within the call.
 */
#include "ui/widgets/ResourceBubbleUI.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "tools/Random.h"
#include "ui/widgets/UITweens.h"

namespace fl {
namespace {

// Uniform over the unit disc.
Vector3 RandomInsideUnitCircle() {
    const float angle = Random::Range(0.f, 2.f * Mathf::PI);
    // The square root keeps the spread even, since area grows with the square of the radius. A
    // value of 0.25 gives radius 0.5, and that inner disc holds a quarter of the area.
    const float radius = std::sqrt(Random::value());
    return {std::cos(angle) * radius, std::sin(angle) * radius, 0.f};
}

}  // namespace

bool ResourceBubbleUI::Pool::Despawn(ResourceBubbleUI* bubble) {
    if (bubble)
        bubble->Stop();
    return _items.Despawn(bubble);
}

ResourceBubbleUI::ResourceBubbleUI(const ResourceBubbleUI& other)
    : BaseUIView(other),
      _icon(other._icon),
      _firstPhaseDuration(other._firstPhaseDuration),
      _secondPhaseDelay(other._secondPhaseDelay),
      _secondPhaseDuration(other._secondPhaseDuration) {}

Vector3 ResourceBubbleUI::WorldPosition() {
    if (fl::RectTransform* rect = RectTransform())
        return rect->WorldPosition();
    return GetTransform().Position();
}

void ResourceBubbleUI::SetWorldPosition(Vector3 position) {
    if (fl::RectTransform* rect = RectTransform()) {
        rect->SetWorldPosition(position);
    } else {
        GetTransform().SetPosition(position);
    }
}

void ResourceBubbleUI::Fly(const Sprite* icon, Vector3 start, Vector3 target, float delay) {
    Stop();
    if (_icon)
        _icon->SetSprite(icon);
    _phase = Phase::First;
    SetWorldPosition(start);
    const Vector3 burst = start + RandomInsideUnitCircle() * BURST_RADIUS;

    auto finish = [this] { OnFinished.Invoke(this); };
    TweenManager* tweens = CurrentTweens();
    if (!tweens) {
        SetWorldPosition(target);
        // Position and phase are already final when the listeners run, as they would be after a
        // real flight.
        _phase = Phase::Second;
        finish();
        return;
    }
    auto get = [this] { return WorldPosition(); };
    auto set = [this](Vector3 position) { SetWorldPosition(position); };
    TweenHandle out =
        tweens->Vector3To(get, set, burst, _firstPhaseDuration).SetEase(Ease::OutCubic).SetTarget(*this);
    TweenHandle in =
        tweens->Vector3To(get, set, target, _secondPhaseDuration).SetEase(Ease::InCubic).SetTarget(*this);
    // With the default durations and a delay of 0.1, the burst ends at 0.3, the second leg starts
    // at 0.5 and the icon arrives at 0.7 seconds. The phase changes at 0.3, before the pause.
    _sequence = tweens->Sequence()
                    .AppendInterval(delay)
                    .Append(out)
                    .AppendCallback([this] { _phase = Phase::Second; })
                    .AppendInterval(_secondPhaseDelay)
                    .Append(in)
                    .AppendCallback(finish)
                    .SetTarget(*this)
                    .SetUpdate(TweenClock::Manual);
}

void ResourceBubbleUI::Stop() {
    _sequence.Kill();
}

}  // namespace fl
