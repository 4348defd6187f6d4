#pragma once

namespace fl {

// Records that tidy themselves up once the table import has filled them.
class IParsable {
public:
    virtual ~IParsable() = default;
    virtual void OnParsed() = 0;
};

}  // namespace fl
