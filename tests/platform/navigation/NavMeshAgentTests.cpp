/*
 * Drives walking agents through whole engine frames and checks where and when they move.
 * SetDestination leaves a path pending; the navigation step, which runs after the game's late tick
 * and before the movers, turns it into a path and takes the first stride at once. An agent that
 * arrives or goes out of play loses its path and leaves the count kept by runtime.Navigation().
 * The distances rest on frames of 0.1 s, so the default walker covers 0.2 units in each.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/io/Json.h"
#include "platform/math/MathPrinters.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Destroy.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneDocument.h"
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

class NavMeshAgentTest : public EngineFixture {
protected:
    // The reference points into an object that lives in the fixture's scene, so it must not be
    // used once that component or object is destroyed or the scene is cleared.
    NavMeshAgent& Walker(Vector3 position, float speed = 2.f) {
        GameObject& object = scene().CreateObject("Walker");
        object.GetTransform().SetPosition(position);
        auto& agent = object.AddComponent<NavMeshAgent>();
        agent.SetSpeed(speed);
        return agent;
    }
};

TEST_F(NavMeshAgentTest, WalksAtItsSpeedOnTheDestinationsLevelAndLandsExactlyOnIt) {
    // 4.9 units away horizontally along (0.6, 0.8), from a start 2 units higher: 0.2 a frame,
    // so 24 full strides and a short last one.
    NavMeshAgent& agent = Walker({0, 2, 0});
    const Vector3 destination{2.94f, 0, 3.92f};
    ASSERT_TRUE(agent.SetDestination(destination));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Destination(), destination);
    // Height is left out: sqrt(2.94^2 + 3.92^2) is 4.9, whereas the 2 units of drop would make it
    // about 5.29.
    EXPECT_NEAR(agent.RemainingDistance(), 4.9f, 1e-5f);

    backend.RunFrame();
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    // The first stride already puts the agent on the destination's level, y = 0, and moves it 0.2
    // along (0.6, 0.8), which is (0.12, 0.16).
    EXPECT_TRUE(ApproxEqual(agent.GetTransform().Position(), {0.12f, 0, 0.16f}))
        << ::testing::PrintToString(agent.GetTransform().Position());
    EXPECT_NEAR(agent.RemainingDistance(), 4.7f, 1e-5f);

    // With the first frame this makes 24 strides, or 4.8 units, leaving 0.1. The looser tolerance
    // below allows for rounding added up over them.
    backend.RunFrames(23);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_NEAR(agent.RemainingDistance(), 0.1f, 1e-4f);

    backend.RunFrame();
    // Compared exactly: the last stride is cut to what remains and must end on the destination
    // itself, with no leftover from the summed steps.
    EXPECT_EQ(agent.GetTransform().Position(), destination);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.f);
    EXPECT_EQ(runtime.Navigation().Count(), 0u);

    // Further frames must neither overshoot nor nudge an agent that has arrived.
    backend.RunFrames(3);
    EXPECT_EQ(agent.GetTransform().Position(), destination);
}

TEST_F(NavMeshAgentTest, MovesAfterTheGamesLateTickWithTheScaledDelta) {
    NavMeshAgent& agent = Walker(Vector3::Zero());
    // The defaults are the opposite of what is expected, or an impossible -1, so a callback that
    // never ran fails the test instead of passing unnoticed.
    struct Seen {
        bool pendingInLateTick = false;
        bool pendingInNextTick = true;
        float zInLateTick = -1.f;
        float zInMover = -1.f;
    } seen;
    // Counts frames for all three callbacks. It is advanced in the mover because that runs last;
    // advancing it earlier would make later callbacks take frame 0 for frame 1.
    long frame = 0;
    runtime.SetGameFrame(
        [&] {
            if (frame == 0)
                agent.SetDestination({0, 0, 10});
            if (frame == 1)
                seen.pendingInNextTick = agent.PathPending();
        },
        [&] {
            if (frame == 0) {
                seen.pendingInLateTick = agent.PathPending();
                seen.zInLateTick = agent.GetTransform().Position().z;
            }
        });
    // A mover runs after navigation, so it sees the agent's new position within the same frame.
    runtime.AddMover([&](float) {
        if (frame == 0)
            seen.zInMover = agent.GetTransform().Position().z;
        ++frame;
    });
    runtime.GetTime().SetTimeScale(0.5f);
    backend.RunFrames(2);

    EXPECT_TRUE(seen.pendingInLateTick);
    EXPECT_EQ(seen.zInLateTick, 0.f);
    EXPECT_FLOAT_EQ(seen.zInMover, 0.1f);  // 2 units/s for half of a 0.1 s frame
    EXPECT_FALSE(seen.pendingInNextTick);
    EXPECT_FLOAT_EQ(agent.GetTransform().Position().z, 0.2f);
}

TEST_F(NavMeshAgentTest, WarpDropsThePathAndStopKeepsIt) {
    NavMeshAgent& agent = Walker(Vector3::Zero());
    agent.SetDestination({0, 0, 10});
    backend.RunFrame();
    // Warp sets the destination along with the position, so the agent counts as arrived and the
    // old target at z = 10 no longer pulls it.
    agent.Warp({5, 1, 5});
    EXPECT_EQ(agent.GetTransform().Position(), Vector3(5, 1, 5));
    EXPECT_EQ(agent.Destination(), Vector3(5, 1, 5));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.RemainingDistance(), 0.f);
    backend.RunFrames(3);
    EXPECT_EQ(agent.GetTransform().Position(), Vector3(5, 1, 5));

    // A stopped agent still gets its path, keeps it, and walks on once resumed.
    agent.Stop();
    ASSERT_TRUE(agent.SetDestination({5, 1, 9}));
    backend.RunFrames(2);
    EXPECT_TRUE(agent.IsStopped());
    EXPECT_TRUE(agent.HasPath());
    // From z = 5 to z = 9 is 4: the path has been worked out, but two frames have taken nothing
    // off it.
    EXPECT_FLOAT_EQ(agent.RemainingDistance(), 4.f);
    EXPECT_EQ(agent.GetTransform().Position(), Vector3(5, 1, 5));
    agent.Resume();
    backend.RunFrame();
    EXPECT_FLOAT_EQ(agent.RemainingDistance(), 3.8f);
}

// Each case takes a walking agent out of play one way; it must not move another step.
TEST_F(NavMeshAgentTest, AgentsOutOfPlayStandStill) {
    struct Case {
        const char* name;
        std::function<void(NavMeshAgent&, Scene&)> takeOut;
        // False when takeOut destroys the agent; the checks that use its reference must then be
        // skipped.
        bool agentSurvives = true;
    };
    // The second case calls SetEnabled through the base class, since code that holds a plain
    // Component must be able to stop the walk as well.
    const Case cases[] = {
        {"disabled", [](NavMeshAgent& agent, Scene&) { agent.SetEnabled(false); }},
        {"disabled as a plain component",
         [](NavMeshAgent& agent, Scene&) { static_cast<Component&>(agent).SetEnabled(false); }},
        {"object inactive", [](NavMeshAgent& agent, Scene&) { agent.GetGameObject()->SetActive(false); }},
        {"parent inactive",
         [](NavMeshAgent& agent, Scene& scene) {
             GameObject& holder = scene.CreateObject("Holder");
             agent.GetTransform().SetParent(&holder.GetTransform());
             holder.SetActive(false);
         }},
        {"agent destroyed", [](NavMeshAgent& agent, Scene&) { Destroy(&agent); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty scene, so a walker left by an earlier one cannot add to
        // the navigation count checked below.
        scene().Clear();
        runtime.SetPlaying(true);
        NavMeshAgent& agent = Walker(Vector3::Zero());
        // Fetched while the agent still exists: the transform belongs to the game object and
        // outlives a destroyed agent component.
        Transform& transform = agent.GetTransform();
        agent.SetDestination({0, 0, 10});
        backend.RunFrame();
        c.takeOut(agent, scene());
        backend.RunFrames(3);

        // The one frame before takeOut gave 0.2; the three after it must add nothing.
        EXPECT_FLOAT_EQ(transform.Position().z, 0.2f);
        EXPECT_EQ(runtime.Navigation().Count(), 0u);
        if (c.agentSurvives) {
            EXPECT_FALSE(agent.HasPath());
            // Out of play, a new destination is refused outright instead of being stored for
            // later.
            EXPECT_FALSE(agent.SetDestination({0, 0, 20}));
            EXPECT_FALSE(agent.PathPending());
        }
    }
}

TEST_F(NavMeshAgentTest, AReenabledAgentSetsOffFromWhereItWasCarried) {
    runtime.SetPlaying(true);
    GameObject& boat = scene().CreateObject("Boat");
    NavMeshAgent& agent = Walker(Vector3::Zero());
    agent.GetTransform().SetParent(&boat.GetTransform());
    agent.SetDestination({0, 0, 10});
    backend.RunFrame();

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.HasPath());  // at once, not only at the next navigation step
    // Moving the parent carries the disabled agent from (0, 0, 0.2) to (4, 0, 0.2) without a step
    // of its own.
    boat.GetTransform().SetPosition({4, 0, 0});
    backend.RunFrames(2);
    agent.SetEnabled(true);
    backend.RunFrame();
    // No old path resumed.
    EXPECT_TRUE(ApproxEqual(agent.GetTransform().Position(), {4, 0, 0.2f}))
        << ::testing::PrintToString(agent.GetTransform().Position());

    ASSERT_TRUE(agent.SetDestination({4, 0, 10}));
    backend.RunFrame();
    // The walk starts from the carried position: 0.2 plus one stride of 0.2.
    EXPECT_NEAR(agent.GetTransform().Position().z, 0.4f, 1e-5f);

    // The whole walker goes mid-walk: nothing is left to move, nothing dangles.
    Destroy(&boat);
    backend.RunFrames(2);
    EXPECT_EQ(runtime.Navigation().Count(), 0u);
}

TEST_F(NavMeshAgentTest, AuthoredSpeedAndCopiesWithoutThePath) {
    const std::optional<Json> document = ParseJson(
        R"({"name": "Passenger", "components": [{"type": "NavMeshAgent", "_speed": 2.5}]})", "passenger");
    ASSERT_TRUE(document);
    GameObject* passenger = LoadObject(*document, scene(), nullptr, {"passenger", {}});
    ASSERT_NE(passenger, nullptr);
    auto* agent = passenger->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->Speed(), 2.5f);

    // At 2.5 units/s a frame covers 0.25, so the copy is taken mid-walk at z = 0.25. It takes over
    // speed and position but no path, so the next frame brings the original to 0.5 and leaves the
    // copy where it is.
    agent->SetDestination({0, 0, 10});
    backend.RunFrame();
    const NavMeshAgent& copy = Instantiate(*agent);
    EXPECT_EQ(copy.Speed(), 2.5f);
    EXPECT_FALSE(copy.HasPath());
    backend.RunFrame();
    EXPECT_FLOAT_EQ(agent->GetTransform().Position().z, 0.5f);
    EXPECT_FLOAT_EQ(copy.GetTransform().Position().z, 0.25f);
}

}  // namespace
}  // namespace fl::test
