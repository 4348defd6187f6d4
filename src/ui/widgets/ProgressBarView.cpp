/*
 * Binds a pooled bar to a GameProgress and turns its current and target values into a fill amount.
 * SetConfig subscribes, places and draws the bar; later redraws come from the progress's update
 * event. Rebinding, despawning, destruction and the end of the progress all go through Unbind,
 * which keeps the pointer and the subscriptions in step.
 */
#include "ui/widgets/ProgressBarView.h"

#include "params/GameProgress.h"
#include "ui/widgets/CameraFacing.h"

namespace fl {

ProgressBarView* ProgressBarView::Pool::Spawn(Transform* parent, Vector3 position, int type,
                                              GameProgress* progress, bool updatable) {
    ProgressBarView* bar = _items.Spawn();
    if (bar)
        bar->SetConfig(parent, position, type, progress, updatable);
    return bar;
}

bool ProgressBarView::Pool::Despawn(ProgressBarView* bar) {
    if (bar)
        bar->Unbind();
    return _items.Despawn(bar);
}

ProgressBarView::ProgressBarView(const ProgressBarView& other)
    : BaseView(other),
      _fill(other._fill),
      _bar(other._bar),
      _playerColor(other._playerColor),
      _enemiesColor(other._enemiesColor) {}

void ProgressBarView::SetConfig(Transform* parent, Vector3 position, int type, GameProgress* progress,
                                bool updatable) {
    // A reused bar lets go of its former progress first, or that one's events would still reach
    // it.
    Unbind();
    _progress = progress;
    if (_progress) {
        // A bar that is not updatable is drawn once below, yet it still has to hear of the despawn
        // so it can drop the pointer.
        if (updatable)
            _progress->UpdatedEvent.Add(this, &ProgressBarView::Redraw);
        _progress->DespawnedEvent.Add(this, &ProgressBarView::OnProgressDespawned);
    }
    if (parent)
        GetTransform().SetParent(parent, true);
    UpdatePosition(position);
    if (_fill)
        _fill->SetColor(type == PLAYER_TYPE ? _playerColor : _enemiesColor);
    Redraw();
    // Has to come after UpdatePosition, which resets the rotation to identity.
    RotateToCamera(GetTransform());
}

void ProgressBarView::Redraw() {
    if (!_progress)
        return;
    const float current = _progress->CurrentValue();
    // Testing for zero first avoids 0 / 0 when the target is zero too. A current value of 3 with a
    // target of 12 gives a ratio of 0.25 and a fill of 0.75.
    const float ratio = current == 0.f ? 0.f : current / _progress->TargetValue();
    const float fill = 1.f - ratio;
    if (_fill)
        _fill->SetFillAmount(fill);
    GameObject* bar = _bar ? _bar.Get() : nullptr;
    // The view's own object is left alone even if it is set as the bar.
    if (bar && bar != GetGameObject())
        bar->SetActive(fill < 1.f);
}

bool ProgressBarView::IsShown() const {
    GameObject* bar = _bar ? _bar.Get() : nullptr;
    return bar && bar->ActiveSelf();
}

void ProgressBarView::SetScale(Vector3 scale) {
    GetTransform().SetLocalScale(scale);
}

void ProgressBarView::UpdatePosition(Vector3 position) {
    GetTransform().SetPosition(position);
    GetTransform().SetLocalRotation(Quaternion::Identity());
}

void ProgressBarView::Unbind() {
    if (!_progress)
        return;
    _progress->UpdatedEvent.Remove(this, &ProgressBarView::Redraw);
    _progress->DespawnedEvent.Remove(this, &ProgressBarView::OnProgressDespawned);
    _progress = nullptr;
}

void ProgressBarView::OnProgressDespawned() {
    // Unbinds first, so listeners that return the bar to the pool find it already released;
    // Progress() is null by then.
    Unbind();
    DespawnedEvent.Invoke(this);
}

}  // namespace fl
