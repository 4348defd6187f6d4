/*
 * These tests check how ConnectionSystem finds out whether the host answers and takes the server's
 * time from the Date header. A check sends a request through the HTTP client, and its outcome
 * arrives through Connected when that client is polled, or at once if no request can be made. Most
 * tests use a client with queued answers. The last ones use curl against a local server, and the
 * start-up tests let engine frames do the polling. The time zone is fixed so that the expected
 * local time is the same on every machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "content/ProjectSettings.h"
#include "core/LoadingSteps.h"
#include "platform/container/Container.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/net/RecordingHttpClient.h"
#include "platform/scene/Destroy.h"
#include "services/connectivity/ConnectionSystem.h"
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// The GMT form used in HTTP Date headers. The connection turns it into local time, so the tests
// compare against DATE_IN_ZONE and not against 08:12:31.
constexpr const char* DATE = "Tue, 15 Nov 1994 08:12:31 GMT";

// Runs the test in a fixed zone three hours east of UTC (a POSIX rule: no zone database
// needed), and puts the machine's zone back afterwards.
class FixedZone {
public:
    // In a POSIX rule the sign is reversed: the offset is what must be added to local time to get
    // UTC, so -3 means three hours east. The old value is copied into a string because the pointer
    // from getenv may not survive setenv.
    FixedZone() {
        if (const char* tz = std::getenv("TZ"))
            _previous = tz;
        ::setenv("TZ", "FLT-3", 1);
    }
    // An unset variable is kept apart from an empty one, so the environment ends up exactly as it
    // was found. The call to tzset makes the C library read the restored zone.
    ~FixedZone() {
        if (_previous) {
            ::setenv("TZ", _previous->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> _previous;
};

// 08:12:31 GMT seen three hours east.
const DateTime DATE_IN_ZONE = DateTime{local_days{1994y / 11 / 15}} + 11h + 12min + 31s;

// Here ok says that an answer arrived at all and is independent of the status, so a 503 is built
// with ok set to true. Passing no date leaves the header out entirely.
HttpResponse Answer(long status, std::optional<std::string> date) {
    HttpResponse response;
    response.ok = true;
    response.status = status;
    if (date)
        response.headers["date"] = *date;
    return response;
}

class ConnectionSystemTest : public EngineFixture {
protected:
    ConnectionSystemTest() {
        settings.Host = "https://ferryline.invalid/";
        connection = &scene().CreateObject("Connection").AddComponent<ConnectionSystem>();
        // The system keeps looking at this settings object, so a test can change settings.Host
        // afterwards and the next check uses the new host.
        connection->Construct(&settings);
        connection->SetHttpClient(&client);
        connection->Connected.Add(connection, [this](bool ok) { reports.push_back(ok); });
    }

    // Declared first, so the zone is already in force when the constructor body creates the
    // component.
    FixedZone zone;
    ProjectSettings settings;
    RecordingHttpClient client;
    // Belongs to the scene object that was created for it. One test destroys that object and must
    // not use this pointer afterwards.
    ConnectionSystem* connection = nullptr;
    std::vector<bool> reports;
};

// One frame as the engine runs it: the game's tick, then the answers that came in.
TEST_F(ConnectionSystemTest, AnAnswerArrivesOnALaterFrameAndSetsTheTimeFromTheDateHeader) {
    client.QueueResponse(Answer(200, DATE));
    connection->RunCheckConnection(true);
    EXPECT_TRUE(reports.empty());  // the request is still out
    EXPECT_EQ(client.RequestedUrls(), (std::vector<std::string>{"https://ferryline.invalid/"}));

    // The tick adds half a second to the old time, and the answer polled after it then replaces
    // that time altogether. With the opposite order the result would be half a second later than
    // the header.
    connection->Tick(0.5f);
    client.Poll();
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    EXPECT_EQ(connection->ServerTime(), DATE_IN_ZONE);  // the arrival frame's delta is not added
    EXPECT_EQ(connection->PendingChecks(), 0);
}

// Connected depends only on whether the host answered, so a 503 counts as connected. The time is
// set only when it was asked for and the header parses; "UTC" in place of "GMT" is enough to
// refuse it.
TEST_F(ConnectionSystemTest, OutcomesAndTheServerTimeForEachKindOfAnswer) {
    struct Case {
        const char* name;
        std::optional<HttpResponse> response;  // none: the host does not answer
        bool setTime;
        bool connected;
        bool timeSet;
    };
    const Case cases[] = {
        {"date, setTime off", Answer(200, DATE), false, true, false},
        {"error status still answers", Answer(503, DATE), true, true, true},
        {"no date header", Answer(200, std::nullopt), true, true, false},
        {"malformed date", Answer(200, std::string("Tue, 15 Nov 1994 08:12:31 UTC")), true, true, false},
        {"unreachable host", std::nullopt, true, false, false},
    };
    // A recognisable starting time, different from both the default and the header's time, so an
    // unchanged clock can be told from a reset one.
    const DateTime before = MIN_DATE_TIME + 1h;
    for (const Case& c : cases) {
        reports.clear();
        connection->SetServerTime(before);
        // With nothing queued, the recording client reports the request as unreachable, which is
        // how the last case is made.
        if (c.response)
            client.QueueResponse(*c.response);
        connection->RunCheckConnection(c.setTime);
        client.Poll();
        EXPECT_EQ(reports, (std::vector<bool>{c.connected})) << c.name;
        EXPECT_EQ(connection->ServerTime(), c.timeSet ? DATE_IN_ZONE : before) << c.name;
    }
}

// A second check neither joins nor replaces the one still out. Both are counted as pending, and
// one poll delivers both outcomes in the order of the calls.
TEST_F(ConnectionSystemTest, EveryCallIsItsOwnRequestAndReport) {
    client.QueueResponse(Answer(200, DATE));
    connection->RunCheckConnection(true);
    connection->RunCheckConnection(false);  // no canned answer left: unreachable
    EXPECT_EQ(connection->PendingChecks(), 2);
    client.Poll();
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(client.RequestedUrls().size(), 2u);
}

// There is no Poll here: the report must come from inside the call, since no request exists that
// could bring it later. Missing settings are silent, while a missing client writes one log entry.
TEST_F(ConnectionSystemTest, MissingSettingsOrClientReportNotConnectedAtOnce) {
    connection->Construct(nullptr);
    connection->RunCheckConnection(true);
    EXPECT_EQ(reports, (std::vector<bool>{false}));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(client.RequestedUrls().empty());

    connection->Construct(&settings);
    connection->SetHttpClient(nullptr);
    connection->RunCheckConnection(true);
    EXPECT_EQ(reports, (std::vector<bool>{false, false}));
    EXPECT_EQ(log.Entries().size(), 1u);
}

// The address is refused when the check starts, so the report is there without a poll and nothing
// stays pending.
TEST_F(ConnectionSystemTest, AHostThatIsNotAWebUrlFailsWithoutWaiting) {
    settings.Host = "file:///etc/passwd";
    connection->RunCheckConnection(true);
    EXPECT_EQ(reports, (std::vector<bool>{false}));
    EXPECT_EQ(connection->PendingChecks(), 0);
}

TEST_F(ConnectionSystemTest, TickAddsEachDeltaRoundedToWholeMilliseconds) {
    connection->SetServerTime(DATE_IN_ZONE);
    // One sixtieth of a second is about 16.67 ms and rounds to 17, so sixty ticks add 1020 ms.
    // Rounding happens per tick and the error adds up.
    for (int i = 0; i < 60; ++i)
        connection->Tick(1.f / 60.f);
    EXPECT_EQ(connection->ServerTime() - DATE_IN_ZONE, 1020ms);  // 60 x 17 ms, not 1 s

    // Exact binary halves show the rounding direction: away from zero.
    const std::pair<float, milliseconds> cases[] = {
        {0.0625f, 63ms}, {-0.0625f, -63ms}, {0.0004f, 0ms}, {0.001953125f, 2ms}, {2.5f, 2500ms}};
    // 0.0625 s is exactly 62.5 ms and becomes 63, and its negative becomes -63 and moves the time
    // back. A delta of 0.4 ms is lost completely, because no remainder is carried to the next
    // tick.
    for (const auto& [delta, added] : cases) {
        // The time runs on from case to case, so each one is measured from its own start.
        const DateTime start = connection->ServerTime();
        connection->Tick(delta);
        EXPECT_EQ(connection->ServerTime() - start, added) << delta;
    }
}

// The client outlives the component and still holds its request. Polling then must not call back
// into the destroyed component, and the listener must hear nothing.
TEST_F(ConnectionSystemTest, AnAnswerAfterTheComponentIsGoneIsDropped) {
    client.QueueResponse(Answer(200, DATE));
    connection->RunCheckConnection(true);
    DestroyImmediate(connection->GetGameObject());
    client.Poll();  // another owner of the client polls it: must not reach the dead component
    EXPECT_TRUE(reports.empty());
}

TEST_F(ConnectionSystemTest, TheContainerHandsItTheSettingsAndTheClient) {
    // A second component that gets no Construct or SetHttpClient call by hand, so whatever it
    // works with must come from the container.
    ConnectionSystem& placed = scene().CreateObject("Installer").AddComponent<ConnectionSystem>();
    Container container(&scene());
    container.BindInstance(settings);
    container.BindInstance(client).WithInterfaces<IHttpClient>();
    container.BindInstance(placed).WithInterfaces<ITickableSystem>();
    // Injection must come before the check below; without settings or a client that check would
    // report false at once.
    container.InjectTree(*placed.GetGameObject());
    // A 204 has no body, yet it counts as an answer and its Date header is used.
    client.QueueResponse(Answer(204, DATE));
    bool connected = false;
    placed.Connected.Add(&placed, [&](bool ok) { connected = ok; });
    placed.RunCheckConnection(true);
    client.Poll();
    EXPECT_TRUE(connected);
    EXPECT_EQ(placed.ServerTime(), DATE_IN_ZONE);
}

// During start-up no game system ticks, yet a connection step must end: the engine's frame
// collects the answer, or the client's time-out, whatever the game is doing.
class ConnectionStepTest : public ConnectionSystemTest {
protected:
    // The base constructor has already made the connection, so the step is given that same
    // instance and its outcome also lands in reports.
    ConnectionStepTest() {
        container.BindInstance(*connection);
        container.Bind<ConnectionCheckComponent>().NonLazy();
        container.FinishInstall();
        step = &container.Resolve<ConnectionCheckComponent>();
        step->OnEnd.Add(this, [this] { ended = true; });
    }
    // Frames with nothing of the game ticking, until the step ends (bounded).
    void RunFramesUntilEnded() {
        // At most 2000 rounds with 5 ms of sleep, about ten seconds, so a step that does not end
        // fails the test instead of hanging it.
        for (int i = 0; i < 2000 && !ended; ++i) {
            backend.RunFrame();
            if (!ended) std::this_thread::sleep_for(5ms);
        }
    }

    // Declared in the derived class, so it is destroyed before the settings and the client of the
    // base fixture.
    Container container{&scene()};
    ConnectionCheckComponent* step = nullptr;
    bool ended = false;
};

TEST_F(ConnectionStepTest, ACheckDuringStartUpEndsWithItsAnswer) {
    // The runtime must know the client too, because RunFrame is the only thing that polls it here.
    runtime.SetHttpClient(&client);
    client.QueueResponse(Answer(200, DATE));
    step->Start();
    EXPECT_FALSE(ended);
    backend.RunFrame();
    EXPECT_TRUE(ended);
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    EXPECT_EQ(connection->ServerTime(), DATE_IN_ZONE);
}

TEST_F(ConnectionStepTest, ACheckDuringStartUpEndsWithItsTimeOut) {
    // This server sends no answer, so the check can end only through the client's time-out.
    LocalHttpServer silent("", /*silent=*/true);
    settings.Host = silent.Url("/");
    CurlHttpClient curl;
    // Short compared with the roughly ten seconds that RunFramesUntilEnded allows, so the time-out
    // comes well before the loop gives up.
    curl.SetTimeout(200ms);
    connection->SetHttpClient(&curl);
    // The connection sends through this client and the runtime polls it, so both need the same
    // one.
    runtime.SetHttpClient(&curl);
    step->Start();
    RunFramesUntilEnded();
    EXPECT_TRUE(ended);
    EXPECT_EQ(reports, (std::vector<bool>{false}));
    // The client is local to this test and is destroyed on return, so the runtime lets go of it
    // first.
    runtime.SetHttpClient(nullptr);
}

// The real client against a server on the loopback interface.
class ConnectionOverHttpTest : public ConnectionSystemTest {
protected:
    // Runs after the base constructor and so replaces the recording client that was set there.
    ConnectionOverHttpTest() { connection->SetHttpClient(&curl); }

    // Polls until the check has reported; every wait in the server is bounded, and so is this.
    void TickUntilReported() {
        // The client is polled directly, without engine frames or ticks, so the server time
        // compared afterwards has no delta added to it.
        for (int i = 0; i < 2000 && reports.empty(); ++i) {
            curl.Poll();
            std::this_thread::sleep_for(5ms);
        }
    }

    CurlHttpClient curl;
};

TEST_F(ConnectionOverHttpTest, AServerAnswerSetsTheTimeEvenWithAnErrorStatus) {
    // A complete reply written out by hand. The zero content length and the closing of the
    // connection tell curl that nothing follows the headers.
    LocalHttpServer server(std::string("HTTP/1.1 500 Internal Server Error\r\nDate: ") + DATE +
                           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    settings.Host = server.Url("/");
    connection->RunCheckConnection(true);
    TickUntilReported();
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    EXPECT_EQ(connection->ServerTime(), DATE_IN_ZONE);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix:
    // a GET for the root path.
    EXPECT_EQ(server.Request().rfind("GET / HTTP/1.1", 0), 0u);
}

TEST_F(ConnectionOverHttpTest, NothingListeningIsNotConnected) {
    // A port with no listener makes the connection attempt fail, unlike the silent server, which
    // has to be waited out.
    settings.Host = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/";
    connection->RunCheckConnection(true);
    TickUntilReported();
    EXPECT_EQ(reports, (std::vector<bool>{false}));
    // The time was not set before the check, so it must still be at its lowest value.
    EXPECT_EQ(connection->ServerTime(), MIN_DATE_TIME);
}

}  // namespace
}  // namespace fl::test
