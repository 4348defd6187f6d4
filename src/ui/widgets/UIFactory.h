#pragma once

#include <string>
#include <vector>

#include "balance/GameParamType.h"
#include "platform/math/Vector3.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/Ref.h"
#include "ui/widgets/BadgeNotification.h"
#include "ui/widgets/Bubble.h"
#include "ui/widgets/BubbleView.h"
#include "ui/widgets/MessageUI.h"
#include "ui/widgets/ProgressBarView.h"
#include "ui/widgets/ResourceBubbleUI.h"
#include "ui/widgets/TargetUIPool.h"

namespace fl {

class Container;
class GameProgress;
class GameResources;
class SceneData;
class WindowsSystem;

// Hands out the pooled interface widgets and keeps the lists of those in use: floating
// messages, the task-target elements, bubbles, progress bars, requirement bubbles and flying
// currency icons. It also owns the badges of the UI.
class UIFactory {
public:
    enum class EmotionType { Angry = 0, Sad = 1, Waiting = 2, TouchReaction = 3 };

    static constexpr float MESSAGE_STEP = 120.f;
    static constexpr float ICON_DELAY_STEP = 0.01f;

    UIFactory(MessageUI::Pool& messagePool, ITargetUIPool& targetPool, Bubble::Pool& bubblePool,
              ProgressBarView::Pool& progressBarsPool, BubbleView::Pool& bubbleViewPool,
              ResourceBubbleUI::Pool& resourceBubblesPool);
    UIFactory(const UIFactory&) = delete;
    UIFactory& operator=(const UIFactory&) = delete;

    // The container's field injection: the scene data, the windows system and the sprites.
    void Inject(Container& container);

    // Collects the badges shown under the UI root and redraws them all.
    void Init();

    void SpawnMessage(const std::string& text);
    void RemoveMessage(MessageUI* message);
    const std::vector<Ref<MessageUI>>& Messages() const { return _messages; }

    TargetUIElement* SpawnTargetUI();
    void RemoveTargetUI(TargetUIElement* element);
    const std::vector<TargetUIElement*>& GetTargetUIElements() const { return _targets; }

    void UpdateBadges(BadgeNotificationType type);
    const std::vector<Ref<BadgeNotification>>& Badges() const { return _badges; }

    Bubble* SpawnBubble();
    void RemoveBubble(Bubble* bubble);
    ProgressBarView* SpawnProgressBar(Vector3 position, int type, GameProgress* progress, bool updatable);
    void RemoveProgressBar(ProgressBarView* bar);
    BubbleView* SpawnBubbleView(Vector3 position);
    void RemoveOrderUI(BubbleView* view);
    // Flies currency icons from `pos` (the pointer when zero) to that currency's HUD counter.
    void SpawnResourceBubble(GameParamType gameParam, float count, Vector3 pos);
    void RemoveResourceBubble(ResourceBubbleUI* bubble);
    void DrawEmotion() {}

    const std::vector<Ref<Bubble>>& Bubbles() const { return _bubbles; }
    const std::vector<Ref<ProgressBarView>>& ProgressBars() const { return _progressBars; }
    const std::vector<Ref<BubbleView>>& BubbleViews() const { return _bubbleViews; }
    const std::vector<Ref<ResourceBubbleUI>>& ResourceBubbles() const { return _resourceBubbles; }

private:
    Transform* UIRoot() const;
    Transform* WorldCanvas() const;

    MessageUI::Pool& _messagePool;
    std::vector<Ref<MessageUI>> _messages;
    ITargetUIPool& _targetPool;
    // Elements are pooled for the whole scene, so the pool's own bookkeeping keeps them alive.
    std::vector<TargetUIElement*> _targets;
    Bubble::Pool& _bubblePool;
    std::vector<Ref<Bubble>> _bubbles;
    ProgressBarView::Pool& _progressBarsPool;
    std::vector<Ref<ProgressBarView>> _progressBars;
    BubbleView::Pool& _bubbleViewPool;
    std::vector<Ref<BubbleView>> _bubbleViews;
    ResourceBubbleUI::Pool& _resourceBubblesPool;
    std::vector<Ref<ResourceBubbleUI>> _resourceBubbles;
    std::vector<Ref<BadgeNotification>> _badges;

    Container* _container = nullptr;
    SceneData* _sceneData = nullptr;
    WindowsSystem* _windows = nullptr;
    GameResources* _resources = nullptr;
};

}  // namespace fl

FL_ENUM_NAMES(fl::UIFactory::EmotionType, {0, "Angry"}, {1, "Sad"}, {2, "Waiting"}, {3, "TouchReaction"});
