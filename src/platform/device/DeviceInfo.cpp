/*
 * Answers with the stored identifier if it has the form of a UUID, and otherwise mints, stores and
 * saves a new one. The generator is seeded at construction and moves on only when an identifier is
 * minted.
 */
#include "platform/device/DeviceInfo.h"

#include <cctype>

#include "platform/io/IPreferenceStore.h"
#include "platform/io/Log.h"

namespace fl {
namespace {

uint64_t SystemSeed() {
    std::random_device device;
    // One draw gives 32 bits, so two fill the seed: one the high half, one the low.
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

DeviceInfo::DeviceInfo(IPreferenceStore& preferences, std::string applicationIdentifier,
                       std::string productName, std::optional<uint64_t> seed)
    : _preferences(preferences),
      _applicationIdentifier(std::move(applicationIdentifier)),
      _productName(std::move(productName)),
      _random(seed ? *seed : SystemSeed()) {}

std::string DeviceInfo::UniqueIdentifier() {
    if (auto stored = _preferences.GetString(DEVICE_ID_KEY)) {
        if (IsUuid(*stored))
            return *stored;
        Log::Warning(std::string("Device identifier in the store is not a UUID, making a new one: ") +
                     *stored);
    }
    std::string id = NewUuid(_random);
    _preferences.SetString(DEVICE_ID_KEY, id);
    _preferences.Save();
    return id;
}

bool DeviceInfo::IsUuid(std::string_view text) {
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Either letter case and any version pass. The cast matters for bytes from 0x80 on: as a
        // negative char they would be undefined input to isxdigit.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

std::string DeviceInfo::NewUuid(std::mt19937_64& random) {
    uint8_t bytes[16];
    for (int half = 0; half < 2; ++half) {
        const uint64_t bits = random();
        for (int i = 0; i < 8; ++i)
            bytes[half * 8 + i] = static_cast<uint8_t>(bits >> (i * 8));
    }
    // Only the marker bits are overwritten: 0xFF becomes 0x4F in byte 6 and 0xBF in byte 8.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant

    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, where IsUuid
        // looks for them.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += HEX[bytes[i] >> 4];
        text += HEX[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace fl
