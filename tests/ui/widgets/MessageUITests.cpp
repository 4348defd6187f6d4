/*
 * Checks the messages that the factory shows on screen: where several come to rest when shown
 * together, how long each stays, and how each gets back to its pool. The tests spawn through the
 * factory, move time on with the backend, and then read the anchored height, the factory's list of
 * live messages and the pool's idle count. The end of a hide ties these together: it raises the
 * finish callback, and the message leaves the list and goes idle.
 */
#include <gtest/gtest.h>

#include "ui/widgets/WidgetsFixture.h"

namespace fl::test {
namespace {

class MessageUITest : public WidgetsFixture {
protected:
    static float Height(const Ref<MessageUI>& message) {
        return message->GetComponent<fl::RectTransform>()->AnchoredPosition().y;
    }
};

// Resting heights are counted from the newest message in steps of 120: the last one rests at 120,
// the one before it at 240 and the oldest at 360.
TEST_F(MessageUITest, ThreeQuickMessagesEndAt360_240_120) {
    factory->SpawnMessage("one");
    backend.RunFrame();
    factory->SpawnMessage("two");
    backend.RunFrame();
    factory->SpawnMessage("three");
    backend.RunSeconds(1.0f);

    const auto messages = factory->Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_FLOAT_EQ(Height(messages[0]), 360.f);
    EXPECT_FLOAT_EQ(Height(messages[1]), 240.f);
    EXPECT_FLOAT_EQ(Height(messages[2]), 120.f);
    EXPECT_EQ(messages[2]->Text(), "three");
    EXPECT_EQ(&messages[2]->GetTransform().Parent()->GetTransform(), sceneData->UI());
}

TEST_F(MessageUITest, RisesStaysThenHidesAndReturnsToItsPoolOnce) {
    ComponentPool<MessageUI>& pool = Pool<MessageUI>();
    ASSERT_EQ(pool.NumInactive(), 10u);
    factory->SpawnMessage("No enough gold!");
    // Copied out of the list, because the list is already empty when the later checks look at this
    // message.
    const Ref<MessageUI> message = factory->Messages().front();
    int finished = 0;
    message->OnFinished.Add(message.Get(), [&finished](MessageUI*) { ++finished; });
    auto* label = message->GetComponentInChildren<TextLabel>();
    EXPECT_EQ(label->Text(), "No enough gold!");

    backend.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Height(message), 120.f);
    backend.RunSeconds(1.4f);  // still on screen just before its 2 seconds are up
    EXPECT_EQ(factory->Messages().size(), 1u);
    EXPECT_FLOAT_EQ(Height(message), 120.f);

    backend.RunSeconds(0.2f);  // hide started: rising further with its animation playing
    EXPECT_TRUE(message->GetComponent<AnimationPlayer>()->IsPlaying("Hide"));
    EXPECT_GT(Height(message), 120.f);

    // This makes 0.5 + 1.4 + 0.2 + 0.5 = 2.6 s in all, enough for the hide that began at about 2 s
    // to end.
    backend.RunSeconds(0.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(factory->Messages().empty());
    EXPECT_FALSE(message->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pool.NumInactive(), 10u);

    // A late second finish of the same message does not return it again.
    message->OnFinished.Invoke(message.Get());
    factory->RemoveMessage(message.Get());
    EXPECT_EQ(pool.NumInactive(), 10u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(MessageUITest, HideDuringTheRiseFinishesOnceAndAReusedMessageStartsFresh) {
    factory->SpawnMessage("first");
    const Ref<MessageUI> message = factory->Messages().front();
    int finished = 0;
    message->OnFinished.Add(message.Get(), [&finished](MessageUI*) { ++finished; });
    backend.RunFrame();
    message->Hide();
    message->Hide();
    // Long enough for the normal 2 second stay to run out as well, so a leftover timer would show
    // up as a second finish.
    backend.RunSeconds(3.f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Pool<MessageUI>().NumInactive(), 10u);

    // The pool hands the same object out again: fresh text, at the bottom, rising.
    factory->SpawnMessage("second");
    const Ref<MessageUI> again = factory->Messages().front();
    // No frame has run since the hand-out, so these are the starting values and not a point on the
    // way up.
    EXPECT_FLOAT_EQ(Height(again), 0.f);
    EXPECT_FLOAT_EQ(again->Progress(), 0.f);
    backend.RunSeconds(1.f);
    EXPECT_FLOAT_EQ(Height(again), 120.f);
    EXPECT_EQ(factory->Messages().size(), 1u);
}

}  // namespace
}  // namespace fl::test
