#pragma once

#include "services/sdk/IPublisherAnalyticsSdk.h"
#include "services/sdk/SdkCallLog.h"

namespace fl {

// The shipped publisher analytics SDK: every call goes to the SDK call log.
class RecordingPublisherAnalyticsSdk final : public IPublisherAnalyticsSdk {
public:
    static constexpr const char* SDK = "publisher_analytics";

    void GameStarted() override { SdkCallLog::Record({SDK, "GameStarted", {}}); }
    void LevelStarted(int levelNumber, int attemptNumber) override {
        SdkCallLog::Record({SDK, "LevelStarted", {levelNumber, attemptNumber}});
    }
    void LevelCompleted(int levelNumber, int attemptNumber) override {
        SdkCallLog::Record({SDK, "LevelCompleted", {levelNumber, attemptNumber}});
    }
};

}  // namespace fl
