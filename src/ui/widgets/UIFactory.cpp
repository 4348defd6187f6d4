/*
 * Hands out pooled widgets and keeps a list of those in use for each kind, so that a widget goes
 * back to its pool at most once per spawn. A spawn takes the widget from its pool, subscribes to
 * its finish event where the code uses one, and lists it; the matching remove call unsubscribes,
 * unlists and despawns. Inject has to run before Init and before the spawns that need a parent,
 * because the UI root and the world canvas both come from the injected scene data and are null
 * without it.
 */
#include "ui/widgets/UIFactory.h"

#include <algorithm>
#include <cmath>

#include "content/GameResources.h"
#include "core/SceneData.h"
#include "platform/Runtime.h"
#include "platform/container/Container.h"
#include "platform/io/Log.h"
#include "ui/windows/WindowsSystem.h"

namespace fl {
namespace {

// Compares raw pointers and erases the first match. The result tells whether the item was still
// listed, which the remove methods use as their guard against returning a widget to its pool
// twice.
template <class T>
bool Unlist(std::vector<Ref<T>>& list, T* item) {
    auto found =
        std::find_if(list.begin(), list.end(), [item](const Ref<T>& entry) { return entry.Get() == item; });
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

// The rectangle's own world position wins; the plain transform serves only components without a
// rectangle.
Vector3 WorldPositionOf(Component& component) {
    if (auto* rect = component.GetComponent<fl::RectTransform>())
        return rect->WorldPosition();
    return component.GetTransform().Position();
}

}  // namespace

UIFactory::UIFactory(MessageUI::Pool& messagePool, ITargetUIPool& targetPool, Bubble::Pool& bubblePool,
                     ProgressBarView::Pool& progressBarsPool, BubbleView::Pool& bubbleViewPool,
                     ResourceBubbleUI::Pool& resourceBubblesPool)
    : _messagePool(messagePool),
      _targetPool(targetPool),
      _bubblePool(bubblePool),
      _progressBarsPool(progressBarsPool),
      _bubbleViewPool(bubbleViewPool),
      _resourceBubblesPool(resourceBubblesPool) {}

// Each of the three pointers may stay null, so the code that uses them tests them first or, for
// the sprites, falls back to the shared instance.
void UIFactory::Inject(Container& container) {
    _container = &container;
    _sceneData = container.TryResolve<SceneData>();
    _windows = container.TryResolve<WindowsSystem>();
    _resources = container.TryResolve<GameResources>();
}

Transform* UIFactory::UIRoot() const {
    return _sceneData ? _sceneData->UI() : nullptr;
}

Transform* UIFactory::WorldCanvas() const {
    return _sceneData ? _sceneData->WorldSpaceCanvas() : nullptr;
}

void UIFactory::Init() {
    // Starting from an empty list keeps a repeated call from listing a badge twice; without a UI
    // root the list simply stays empty.
    _badges.clear();
    Transform* root = UIRoot();
    if (root) {
        for (BadgeNotification* badge : root->GetGameObject()->GetComponentsInChildren<BadgeNotification>()) {
            _badges.emplace_back(badge);
            // Init runs twice during start-up; a badge is registered once.
            if (_container) {
                bool registered = false;
                for (BadgeNotification* bound : _container->ResolveAll<BadgeNotification>())
                    registered |= bound == badge;
                if (!registered)
                    _container->BindInstance(*badge);
            }
        }
    }
    UpdateBadges(BadgeNotificationType::None);
}

// None redraws every live badge. Another type redraws the first live badge of that type and stops
// there.
void UIFactory::UpdateBadges(BadgeNotificationType type) {
    for (const auto& badge : _badges) {
        if (!badge)
            continue;
        if (type == BadgeNotificationType::None) {
            badge->Redraw();
        } else if (badge->Type() == type) {
            badge->Redraw();
            return;
        }
    }
}

void UIFactory::SpawnMessage(const std::string& text) {
    // The oldest stands highest: with n on screen they go to n*120+120, ..., 240.
    std::erase_if(_messages, [](const Ref<MessageUI>& message) { return !message; });
    // Dead references are gone by now, so the count and the dereference below meet live messages
    // only. With two on screen, index 0 moves to 2*120+120 = 360 and index 1 to 240, before the
    // new message joins the list.
    const size_t count = _messages.size();
    for (size_t i = 0; i < count; ++i) {
        _messages[i]->Move(static_cast<float>(count - i) * MESSAGE_STEP + MESSAGE_STEP);
    }
    MessageUI* message = _messagePool.Spawn(UIRoot(), text);
    if (!message)
        return;
    message->OnFinished.Add(this, &UIFactory::RemoveMessage);
    _messages.emplace_back(message);
}

void UIFactory::RemoveMessage(MessageUI* message) {
    if (!message)
        return;
    // Pooled messages are reused and each spawn subscribes again, so a handler left behind would
    // run twice on the next finish.
    message->OnFinished.Remove(this, &UIFactory::RemoveMessage);
    // Only a message on screen goes back, so a repeated finish cannot return it twice.
    if (!Unlist(_messages, message))
        return;
    _messagePool.Despawn(message);
}

TargetUIElement* UIFactory::SpawnTargetUI() {
    TargetUIElement* element = _targetPool.Spawn();
    if (element)
        _targets.push_back(element);
    return element;
}

void UIFactory::RemoveTargetUI(TargetUIElement* element) {
    // The list never holds null, since spawning stores only real elements, so a null argument
    // finds nothing and returns below.
    auto found = std::find(_targets.begin(), _targets.end(), element);
    if (!element || found == _targets.end())
        return;
    _targets.erase(found);
    _targetPool.Despawn(element);
}

Bubble* UIFactory::SpawnBubble() {
    Bubble* bubble = _bubblePool.Spawn();
    if (!bubble)
        return nullptr;
    // No finish event is hooked here: whoever spawned the bubble must hand it to RemoveBubble, or
    // it stays listed.
    _bubbles.emplace_back(bubble);
    bubble->GetTransform().SetParent(WorldCanvas(), true);
    bubble->Init();
    return bubble;
}

void UIFactory::RemoveBubble(Bubble* bubble) {
    if (!bubble || !Unlist(_bubbles, bubble))
        return;
    // Hidden before it goes back, and only after the list confirmed that it was in use.
    bubble->GetGameObject()->SetActive(false);
    _bubblePool.Despawn(bubble);
}

ProgressBarView* UIFactory::SpawnProgressBar(Vector3 position, int type, GameProgress* progress,
                                             bool updatable) {
    ProgressBarView* bar = _progressBarsPool.Spawn(WorldCanvas(), position, type, progress, updatable);
    if (!bar)
        return nullptr;
    // The bar reports its own end through this event, so it returns to the pool without a call
    // from the spawner.
    bar->DespawnedEvent.Add(this, &UIFactory::RemoveProgressBar);
    _progressBars.emplace_back(bar);
    return bar;
}

void UIFactory::RemoveProgressBar(ProgressBarView* bar) {
    if (!bar)
        return;
    bar->DespawnedEvent.Remove(this, &UIFactory::RemoveProgressBar);
    if (!Unlist(_progressBars, bar))
        return;
    _progressBarsPool.Despawn(bar);
}

BubbleView* UIFactory::SpawnBubbleView(Vector3 position) {
    BubbleView* view = _bubbleViewPool.Spawn(position);
    if (view)
        _bubbleViews.emplace_back(view);
    return view;
}

void UIFactory::RemoveOrderUI(BubbleView* view) {
    if (!view || !Unlist(_bubbleViews, view))
        return;
    _bubbleViewPool.Despawn(view);
}

// Turns an amount of currency into a few flying icons. Other parameter types, a zero amount, a
// currency without a setup and a missing or unplaced counter all end the call before any icon is
// taken from the pool.
void UIFactory::SpawnResourceBubble(GameParamType gameParam, float count, Vector3 pos) {
    if (gameParam != GameParamType::Soft && gameParam != GameParamType::Hard)
        return;
    if (count == 0.f)
        return;
    if (!_sceneData)
        return;

    const auto& setups = _sceneData->ResourceBubbleSetups();
    // The setup's type and the parameter type are different enums matched by number, so their
    // currency values must stay equal.
    auto setup =
        std::find_if(setups.begin(), setups.end(), [gameParam](const ResourceBubbleSetup& candidate) {
            return static_cast<int>(candidate.Type) == static_cast<int>(gameParam);
        });
    if (setup == setups.end()) {
        Log::Warning(std::string("UIFactory: no resource bubble setup for ") +
                     std::string(EnumName(gameParam)));
        return;
    }

    if (pos == Vector3::Zero()) {
        Runtime* runtime = Runtime::Current();
        const Vector2 pointer = runtime ? runtime->GetInput().PointerPosition() : Vector2{};
        pos = Vector3(pointer.x, pointer.y, 0.f);
    }

    // The cast relies on the counter's element kind having the same number as the currency.
    BaseGamePlayElement* element =
        _windows ? _windows->GetGamePlayElement(static_cast<GamePlayElement>(gameParam)) : nullptr;
    if (!element)
        return;
    // A position of exactly zero counts as no target, so nothing flies.
    const Vector3 target = WorldPositionOf(*element);
    if (target == Vector3::Zero())
        return;

    // A setup authored with no conversion would divide by zero; it counts as one per unit.
    const float conversion = setup->Conversion > 0.f ? setup->Conversion : 1.f;
    // Whole icons only: with a conversion of 100 and a maximum of 10, a count of 250 gives 2, 30
    // gives 0 and is raised to 1, and 5000 gives 50 and is cut to 10.
    const float wanted = std::trunc(count / conversion);
    const int max = std::max(setup->Max, 1);
    // The comparison is made in float before the cast, because converting a float too large for
    // int is undefined behaviour.
    const int icons =
        wanted >= static_cast<float>(max) ? max : (wanted >= 1.f ? static_cast<int>(wanted) : 1);

    GameResources& resources = _resources ? *_resources : GameResources::Instance();
    const Sprite* icon = resources.GetSprite(std::string_view(setup->Icon));
    for (int k = 0; k < icons; ++k) {
        ResourceBubbleUI* bubble = _resourceBubblesPool.Spawn(UIRoot());
        if (!bubble)
            return;
        // Subscribed and listed before the flight starts, so a finish can be handled from the
        // first moment.
        bubble->OnFinished.Add(this, &UIFactory::RemoveResourceBubble);
        _resourceBubbles.emplace_back(bubble);
        // Each icon starts 0.01 after the one before: 0, 0.01, 0.02 and so on.
        bubble->Fly(icon, pos, target, ICON_DELAY_STEP * static_cast<float>(k));
    }
}

void UIFactory::RemoveResourceBubble(ResourceBubbleUI* bubble) {
    if (!bubble)
        return;
    bubble->OnFinished.Remove(this, &UIFactory::RemoveResourceBubble);
    if (!Unlist(_resourceBubbles, bubble))
        return;
    _resourceBubblesPool.Despawn(bubble);
}

}  // namespace fl
