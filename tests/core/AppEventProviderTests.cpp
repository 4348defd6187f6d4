/*
 * Checks how AppEventProvider routes a triggered event to an analytics or a tutorial target, and
 * what it tells its observer. Recording fakes are bound in a container from which the provider is
 * resolved, and the observer collects one delivery flag per trigger. The second test builds a
 * provider without a container, so it has no targets.
 */
#include <gtest/gtest.h>

#include "core/AppEventProvider.h"
#include "platform/container/Container.h"

namespace fl::test {
namespace {

struct Analytics : IAnalyticsEvents {
    std::vector<std::pair<GameEvents, EventArgs>> received;
    void SendEvent(GameEvents gameEvent, const EventArgs& list) override { received.emplace_back(gameEvent, list); }
};

struct Tutorial : ITutorialEvents {
    bool playing = false;
    std::vector<GameEvents> received;
    bool IsPlaying() const override { return playing; }
    void OnAction(GameEvents gameEvent, const EventArgs&) override { received.push_back(gameEvent); }
};

TEST(AppEventProvider, RoutesAnalyticsAlwaysAndTutorialOnlyWhilePlayingOrSaveLoaded) {
    Container container;
    // Bound as itself and under its interface, so the test can resolve the concrete type and read
    // what arrived through the interface.
    container.Bind<Analytics>().WithInterfaces<IAnalyticsEvents>();
    container.Bind<Tutorial>().WithInterfaces<ITutorialEvents>();
    container.Bind<AppEventProvider>();
    AppEventProvider& events = container.Resolve<AppEventProvider>();
    Analytics& analytics = container.Resolve<Analytics>();
    Tutorial& tutorial = container.Resolve<Tutorial>();
    std::vector<bool> delivered;
    events.SetObserver([&](AppEventType, GameEvents, const EventArgs&, bool ok) { delivered.push_back(ok); });

    events.TriggerEvent(GameEvents::LevelStart, {3});
    events.TriggerEvent(AppEventType::Tutorial, GameEvents::BoatStopped);  // not playing: dropped
    events.TriggerEvent(AppEventType::Tutorial, GameEvents::SaveLoaded);   // always reaches it
    tutorial.playing = true;
    events.TriggerEvent(AppEventType::Tutorial, GameEvents::TaskCompleted);

    ASSERT_EQ(analytics.received.size(), 1u);
    EXPECT_EQ(analytics.received[0].first, GameEvents::LevelStart);
    EXPECT_EQ(EventArgInt(analytics.received[0].second.at(0)), 3);
    EXPECT_EQ(tutorial.received, (std::vector<GameEvents>{GameEvents::SaveLoaded, GameEvents::TaskCompleted}));
    // Dropped events are reported too: BoatStopped gives the one false, in its place in the
    // trigger order.
    EXPECT_EQ(delivered, (std::vector<bool>{true, false, true, true}));
}

TEST(AppEventProvider, WithoutTargetsNothingIsDeliveredAndNothingBreaks) {
    AppEventProvider events;
    int reported = 0;
    // A delivered event would add 100 and an undelivered one adds 1, so a total of 2 means both
    // triggers were reported and neither was delivered.
    events.SetObserver([&](AppEventType, GameEvents, const EventArgs&, bool ok) { reported += ok ? 100 : 1; });
    events.TriggerEvent(GameEvents::LevelFinish, {1});
    events.TriggerEvent(AppEventType::Tutorial, GameEvents::SaveLoaded);
    EXPECT_EQ(reported, 2);
}

}  // namespace
}  // namespace fl::test
