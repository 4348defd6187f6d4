#pragma once

#include <vector>

#include "points/BasePointView.h"
#include "points/IBuyElement.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Transform.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/ParticleEffect.h"

namespace fl {

class GameCamera;
class ISnapshotSaver;
class LevelSystem;

// A point with a price label: one tap pays its whole current price in soft currency, hides its
// body, plays its effects, tells the elements under it and may move the camera's saved pose.
class BuyPointView final : public BasePointView {
    FL_COMPONENT(BuyPointView)

public:
    using BasePointView::Buy;

    void Inject(Container& container) override;
    void Construct(LevelSystem& levelSystem);

    // At session start the elements learn whether the point is already bought.
    void OnStartSession();
    // The buy input's tap.
    void Buy();
    void RestoreAll();
    void BlockAll();
    void BuyAll();

    void SetConfig(const BasePointConfig* config) override;
    void UpdateInfo() override;
    void CompleteBuy(bool byPlayer) override;
    void OnDestroy() override;

    const std::vector<Ref<IBuyElement>>& BuyElements() const { return _buyElements; }

    void Fields(FieldVisitor& v) override;

private:
    void CollectBuyElements(GameObject& object, bool isRoot);

    Ref<GameObject> _buyBody;
    Ref<TextMesh> _text;
    Ref<AnimationPlayer> _showAnimation;
    Ref<AnimationPlayer> _notEnoughMoney;
    Ref<ParticleEffect> _buyVfx;
    bool _changeCameraTransform = false;
    Ref<Transform> _cameraPoint;

    std::vector<Ref<IBuyElement>> _buyElements;
    LevelSystem* _levelSystem = nullptr;
    GameCamera* _gameCamera = nullptr;
    ISnapshotSaver* _saver = nullptr;
};

}  // namespace fl
