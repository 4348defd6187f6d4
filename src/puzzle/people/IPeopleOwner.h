#pragma once

namespace fl {

struct TrainConfig;

// The owner of passengers: the train they belong to.
class IPeopleOwner {
public:
    virtual ~IPeopleOwner() = default;
    // The step config of the owner, which target tiles compare by identity.
    virtual const TrainConfig* OwnerTrainConfig() const = 0;
};

}  // namespace fl
