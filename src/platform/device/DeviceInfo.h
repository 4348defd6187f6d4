#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace fl {

class IPreferenceStore;

// Facts about this install that services report: a unique device identifier, and the application
// identifier and product name that the project settings give. The identifier is a random UUID
// (version 4) minted on first need and kept in the preference store, so it survives restarts but
// not a wiped store, like any other preference.
class DeviceInfo {
public:
    static constexpr const char* DEVICE_ID_KEY = "DeviceUniqueIdentifier";

    // With a seed the minted identifier is the same every run (headless replays); without one it
    // comes from the system's random source.
    DeviceInfo(IPreferenceStore& preferences, std::string applicationIdentifier, std::string productName,
               std::optional<uint64_t> seed = std::nullopt);

    const std::string& ApplicationIdentifier() const { return _applicationIdentifier; }
    const std::string& ProductName() const { return _productName; }

    // The stored identifier; when there is none (or it is not a UUID) a new one is stored and the
    // store saved at once, so the first report and every later one carry the same value.
    std::string UniqueIdentifier();

    // 8-4-4-4-12 hexadecimal digits.
    static bool IsUuid(std::string_view text);
    // Lower-case, version 4, RFC 4122 variant.
    static std::string NewUuid(std::mt19937_64& random);

private:
    IPreferenceStore& _preferences;
    std::string _applicationIdentifier;
    std::string _productName;
    std::mt19937_64 _random;
};

}  // namespace fl
