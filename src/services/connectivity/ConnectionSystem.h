#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "services/connectivity/DateTime.h"
#include "tools/ITickableSystem.h"

namespace fl {

class IHttpClient;
class ProjectSettings;
struct HttpResponse;

// Can the device reach the game's host, and what time is it there. A check is one HTTP GET of
// ProjectSettings.Host; any answer, whatever its status, counts as connected. Between checks the
// server time runs on by the frame deltas, so daily timers do not follow the device clock.
// Placed in the game scene under the scene installer's object; ticked by the frame loop.
class ConnectionSystem final : public Component, public ITickableSystem {
    FL_COMPONENT(ConnectionSystem)

public:
    static constexpr const char* DATE_HEADER = "date";

    ConnectionSystem() = default;
    // A copy has the server time, settings and client, but none of the original's checks.
    ConnectionSystem(const ConnectionSystem& other);

    // Settings and the HTTP client (bound as IHttpClient) from the container; either may be missing.
    void Inject(Container& container) override;
    void Construct(ProjectSettings* settings) { _projectSettings = settings; }
    void SetHttpClient(IHttpClient* client) { _httpClient = client; }

    // Starts one check; each call is its own request and its own report. The answer arrives when
    // the engine's frame next polls the client (after the game's tick, loading included). Without
    // settings, or without a client (one log line), Connected(false) is raised at once. With `setTime`, an answer's
    // "date" header sets ServerTime; a missing or malformed one leaves it as it was.
    void RunCheckConnection(bool setTime);

    // ServerTime += deltaTime, rounded to whole milliseconds (half away from zero).
    void Tick(float deltaTime) override;

    // Local time zone; MIN_DATE_TIME until a check sets it.
    DateTime ServerTime() const { return _serverTime; }
    void SetServerTime(DateTime time) { _serverTime = time; }
    int PendingChecks() const { return _pendingChecks; }

    Event<bool> Connected;

private:
    void OnAnswer(const HttpResponse& response, bool setTime);

    ProjectSettings* _projectSettings = nullptr;
    IHttpClient* _httpClient = nullptr;
    DateTime _serverTime = MIN_DATE_TIME;
    int _pendingChecks = 0;
};

}  // namespace fl
