/*
 * Keeps the app token from construction until Init, then creates the attribution SDK object and
 * starts it with a production configuration.
 */
#include "services/analytics/AttributionWrapper.h"

#include "services/sdk/RecordingAttributionSdk.h"

namespace fl {

AttributionWrapper::AttributionWrapper(std::string appToken)
    : _appToken(std::move(appToken)), _sdk(std::make_unique<RecordingAttributionSdk>()) {}

// The callback is left unnamed because the design adapter is the one that signals the connection.
IAnalyticsWrapper& AttributionWrapper::Init(const std::function<void()>&) {
    InitAttribution(_appToken);
    return *this;
}

void AttributionWrapper::InitAttribution(const std::string& appToken) {
    AttributionConfig config;
    config.AppToken = appToken;
    config.Environment = AttributionEnvironment::Production;
    config.AllowSuppressLogLevel = true;
    config.LogLevel = AttributionLogLevel::Info;
    config.SendInBackground = true;
    _sdk->CreateSdkObject();
    _sdk->Start(config);
}

}  // namespace fl
