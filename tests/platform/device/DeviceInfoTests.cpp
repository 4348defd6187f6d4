/*
 * Checks how DeviceInfo creates, stores and validates a device identifier. The identifier lives in
 * a preference store, so the tests either reopen a file or plant a value in memory and look at
 * what comes back.
 */
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/device/DeviceInfo.h"
#include "platform/io/FilePreferenceStore.h"
#include "platform/io/LogCapture.h"
#include "platform/io/MemoryPreferenceStore.h"
#include "platform/io/TempFolder.h"

namespace fl::test {
namespace {

// Version digit 4 and a variant digit of 8, 9, a or b. It accepts lower case only, so it suits
// freshly minted identifiers but not every stored one that is kept.
const std::regex UUID_V4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

TEST(DeviceInfo, MintsOneUuidAndKeepsItOnDiskAcrossRuns) {
    TempFolder folder;
    const auto path = folder / "prefs.json";
    // Declared outside the block so it outlives the first store and can be compared with what the
    // reopened file holds.
    std::string first;
    {
        FilePreferenceStore store(path);
        DeviceInfo device(store, "com.ferryline.game", "Ferryline");
        EXPECT_EQ(device.ApplicationIdentifier(), "com.ferryline.game");
        EXPECT_EQ(device.ProductName(), "Ferryline");
        first = device.UniqueIdentifier();
        EXPECT_TRUE(std::regex_match(first, UUID_V4)) << first;
        EXPECT_EQ(device.UniqueIdentifier(), first);
        // No Save here: minting the identifier must have written the file itself.
    }
    FilePreferenceStore reopened(path);
    EXPECT_EQ(reopened.GetString(DeviceInfo::DEVICE_ID_KEY), first);
    DeviceInfo nextRun(reopened, "com.ferryline.game", "Ferryline");
    EXPECT_EQ(nextRun.UniqueIdentifier(), first);
}

TEST(DeviceInfo, ReplacesAStoredValueThatIsNotAUuid) {
    MemoryPreferenceStore store;
    store.SetString(DeviceInfo::DEVICE_ID_KEY, "not-a-device-id");
    LogCapture log;
    DeviceInfo device(store, "app", "Product", 7);
    const std::string id = device.UniqueIdentifier();
    EXPECT_TRUE(std::regex_match(id, UUID_V4)) << id;
    EXPECT_EQ(store.GetString(DeviceInfo::DEVICE_ID_KEY), id);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("not-a-device-id"));

    // A well-formed identifier from an earlier install is kept as it is, whatever its case.
    store.SetString(DeviceInfo::DEVICE_ID_KEY, "0F1E2D3C-4B5A-4968-8776-E5D4C3B2A190");
    // The same DeviceInfo already returned another identifier, so this also shows that a changed
    // store value is picked up on a later call.
    EXPECT_EQ(device.UniqueIdentifier(), "0F1E2D3C-4B5A-4968-8776-E5D4C3B2A190");
}

TEST(DeviceInfo, SeedMakesTheIdentifierRepeatable) {
    // Each call gets a fresh store; with a shared one the second call would return the saved
    // identifier whatever the seed.
    auto mint = [](std::optional<uint64_t> seed) {
        MemoryPreferenceStore store;
        return DeviceInfo(store, "app", "Product", seed).UniqueIdentifier();
    };
    EXPECT_EQ(mint(42), mint(42));
    EXPECT_NE(mint(42), mint(43));
    EXPECT_NE(mint(std::nullopt), mint(std::nullopt));

    std::mt19937_64 random(1);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        // One generator serves all 200 calls, so its advancing state is what makes the identifiers
        // differ.
        const std::string id = DeviceInfo::NewUuid(random);
        ASSERT_TRUE(std::regex_match(id, UUID_V4)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(DeviceInfo, UuidShape) {
    EXPECT_TRUE(DeviceInfo::IsUuid("123e4567-e89b-42d3-a456-426614174000"));
    // In order: empty, no dashes, last group one digit short, one digit too long, an underscore
    // for the last dash, and a letter that is not hexadecimal.
    for (const char* bad : {"", "123e4567e89b42d3a456426614174000", "123e4567-e89b-42d3-a456-42661417400",
                            "123e4567-e89b-42d3-a456-4266141740000", "123e4567-e89b-42d3-a456_426614174000",
                            "123e4567-e89b-42d3-a456-42661417400g"})
        EXPECT_FALSE(DeviceInfo::IsUuid(bad)) << bad;
}

}  // namespace
}  // namespace fl::test
