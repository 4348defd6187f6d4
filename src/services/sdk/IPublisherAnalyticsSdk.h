#pragma once

namespace fl {

// The publisher's analytics SDK. Level events carry only the level and attempt numbers: the
// game leaves every optional field of the SDK empty.
class IPublisherAnalyticsSdk {
public:
    virtual ~IPublisherAnalyticsSdk() = default;
    virtual void GameStarted() = 0;
    virtual void LevelStarted(int levelNumber, int attemptNumber) = 0;
    virtual void LevelCompleted(int levelNumber, int attemptNumber) = 0;
};

}  // namespace fl
