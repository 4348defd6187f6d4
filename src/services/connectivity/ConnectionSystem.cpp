/*
 * Each check ends in one raise of Connected: at once when settings or client are missing,
 * otherwise from OnAnswer through the client's callback. The same answer can reset the server
 * clock, which Tick then moves forward.
 */
#include "services/connectivity/ConnectionSystem.h"

#include <cmath>

#include "content/ProjectSettings.h"
#include "platform/container/Container.h"
#include "platform/io/Log.h"
#include "platform/net/HttpDate.h"
#include "platform/net/IHttpClient.h"

namespace fl {

// Connected and _pendingChecks keep their defaults, so listeners of the original hear nothing from
// the copy.
ConnectionSystem::ConnectionSystem(const ConnectionSystem& other)
    : Component(other),
      ITickableSystem(other),
      _projectSettings(other._projectSettings),
      _httpClient(other._httpClient),
      _serverTime(other._serverTime) {}

void ConnectionSystem::Inject(Container& container) {
    Construct(container.TryResolve<ProjectSettings>());
    SetHttpClient(container.TryResolve<IHttpClient>());
}

void ConnectionSystem::RunCheckConnection(bool setTime) {
    if (!_projectSettings) {
        Connected.Invoke(false);
        return;
    }
    if (!_httpClient) {
        Log::Warning("ConnectionSystem: no HTTP client; reporting no connection");
        Connected.Invoke(false);
        return;
    }
    ++_pendingChecks;
    // The answer may come after this component is gone (someone else polls the same client).
    _httpClient->Get(_projectSettings->Host, [this, life = Life(), setTime](HttpResponse response) {
        if (!life.Alive())
            return;
        // Lowered before OnAnswer, so a Connected listener that reads PendingChecks no longer
        // finds this check counted.
        --_pendingChecks;
        OnAnswer(response, setTime);
    });
}

void ConnectionSystem::OnAnswer(const HttpResponse& response, bool setTime) {
    if (!response.ok) {
        Connected.Invoke(false);
        return;
    }
    // The clock is set before Connected is raised, so listeners already read the new ServerTime.
    if (setTime) {
        const auto header = response.headers.find(DATE_HEADER);
        if (header != response.headers.end()) {
            if (const auto universal = ParseHttpDate(header->second))
                _serverTime = ToLocalDateTime(std::chrono::sys_time<std::chrono::milliseconds>(*universal));
        }
    }
    Connected.Invoke(true);
}

// A delta of 0.0166 s is 16.6 ms and adds 17 ms.
void ConnectionSystem::Tick(float deltaTime) {
    // llround rounds halves away from zero.
    _serverTime += std::chrono::milliseconds(std::llround(static_cast<double>(deltaTime) * 1000.0));
}

}  // namespace fl
