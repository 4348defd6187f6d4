#pragma once

#include "core/BaseView.h"
#include "platform/container/ComponentPool.h"
#include "platform/events/Event.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

namespace fl {

class GameProgress;

// A world-space bar showing how far a progress timer still has to go: full when it starts,
// empty when it is done, hidden while full.
class ProgressBarView final : public BaseView {
    FL_COMPONENT(ProgressBarView)

public:
    static constexpr int PLAYER_TYPE = 0;

    // Hands bars out bound to a progress, placed and turned to the camera; takes them back
    // unbound, so a progress that goes on can no longer reach a pooled bar.
    class Pool {
    public:
        explicit Pool(ComponentPool<ProgressBarView>& items) : _items(items) {}
        ProgressBarView* Spawn(Transform* parent, Vector3 position, int type, GameProgress* progress,
                               bool updatable);
        bool Despawn(ProgressBarView* bar);
        ComponentPool<ProgressBarView>& Items() { return _items; }

    private:
        ComponentPool<ProgressBarView>& _items;
    };

    ProgressBarView() = default;
    ProgressBarView(const ProgressBarView& other);

    // Raised when the shown progress goes back to its pool; the factory then takes the bar back.
    Event<ProgressBarView*> DespawnedEvent;

    void SetConfig(Transform* parent, Vector3 position, int type, GameProgress* progress, bool updatable);
    void Redraw();
    void SetScale(Vector3 scale);
    void UpdatePosition(Vector3 position);
    // Lets go of the progress without raising anything.
    void Unbind();

    GameProgress* Progress() const { return _progress; }
    float Fill() const { return _fill ? _fill->FillAmount() : 0.f; }
    bool IsShown() const;

    void Fields(FieldVisitor& v) override {
        v("_fill", _fill);
        v("_bar", _bar);
        v("_playerColor", _playerColor);
        v("_enemiesColor", _enemiesColor);
    }
    void OnDestroy() override { Unbind(); }

private:
    void OnProgressDespawned();

    Ref<Image> _fill;
    // What is shown or hidden; the view's own object when none is set.
    Ref<GameObject> _bar;
    Color _playerColor = Color::White();
    Color _enemiesColor = Color::White();
    // Progresses are pooled plain objects: held only while subscribed to their despawn.
    GameProgress* _progress = nullptr;
};

}  // namespace fl
