#pragma once

#include "platform/container/ComponentPool.h"
#include "platform/events/Event.h"
#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/ui/Image.h"
#include "ui/windows/BaseUIView.h"

namespace fl {

// A currency icon that bursts out from where the currency was earned and then flies to the
// currency counter. Runs on the manually advanced tween clock, so it moves with the frame loop.
class ResourceBubbleUI final : public BaseUIView {
    FL_COMPONENT(ResourceBubbleUI)

public:
    enum class Phase { First = 0, Second = 1 };
    static constexpr float BURST_RADIUS = 100.f;

    class Pool {
    public:
        explicit Pool(ComponentPool<ResourceBubbleUI>& items) : _items(items) {}
        ResourceBubbleUI* Spawn(Transform* parent) { return _items.Spawn(parent); }
        bool Despawn(ResourceBubbleUI* bubble);
        ComponentPool<ResourceBubbleUI>& Items() { return _items; }

    private:
        ComponentPool<ResourceBubbleUI>& _items;
    };

    ResourceBubbleUI() = default;
    ResourceBubbleUI(const ResourceBubbleUI& other);

    // Raised when the icon has arrived; the factory then takes it back.
    Event<ResourceBubbleUI*> OnFinished;

    // World positions; for icons under the screen-space UI root that is screen pixels.
    void Fly(const Sprite* icon, Vector3 start, Vector3 target, float delay);
    void Stop();
    Phase CurrentPhase() const { return _phase; }
    Vector3 WorldPosition();

    void Fields(FieldVisitor& v) override {
        v("_icon", _icon);
        v("_firstPhaseDuration", _firstPhaseDuration);
        v("_secondPhaseDelay", _secondPhaseDelay);
        v("_secondPhaseDuration", _secondPhaseDuration);
    }
    void OnDestroy() override { Stop(); }

private:
    void SetWorldPosition(Vector3 position);

    Ref<Image> _icon;
    float _firstPhaseDuration = 0.2f;
    float _secondPhaseDelay = 0.2f;
    float _secondPhaseDuration = 0.2f;
    Phase _phase = Phase::First;
    SequenceHandle _sequence;
};

}  // namespace fl

FL_ENUM_NAMES(fl::ResourceBubbleUI::Phase, {0, "First"}, {1, "Second"});
