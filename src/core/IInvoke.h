#pragma once

namespace fl {

// Marks objects that own deferred calls, so all of an owner's calls can be cancelled at once.
class IInvoke {
public:
    virtual ~IInvoke() = default;
};

}  // namespace fl
