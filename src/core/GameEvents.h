/*
 * Fixes the number of each game event and of the two routes an event can take, then pairs those
 * numbers with text names for lookup.
 */
#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// Game events as analytics and the tutorial receive them; the values are part of what they see.
enum class GameEvents {
    // Each value is written out, so adding an enumerator in the middle does not shift the others.
    // The next free number is 24.
    RewardRequest = 0,
    RewardShowed = 1,
    RewardClicked = 2,
    RewardCanceled = 3,
    RewardErrorLoaded = 4,
    RewardErrorDisplay = 5,
    InterRequest = 6,
    InterShowed = 7,
    InterErrorLoaded = 8,
    InterErrorDisplay = 9,
    BannerShowed = 10,
    BannerHidden = 11,
    FirstInAppPurchased = 12,
    InAppPurchased = 13,
    LevelStart = 14,
    LevelFinish = 15,
    SaveLoaded = 16,
    CameraMoved = 17,
    TutorialTimer = 18,
    BuyPoint = 19,
    ItemSpawned = 20,
    BoatStopped = 21,
    TaskCompleted = 22,
    PeopleStopped = 23,
};

// The route of a game event.
enum class AppEventType { Analytics = 0, Tutorial = 1 };

}  // namespace fl

// The pairs repeat the numbers as literals, so a new or renumbered event must be changed here as
// well. Otherwise, its name is absent or belongs to another value.
FL_ENUM_NAMES(fl::GameEvents, {0, "RewardRequest"}, {1, "RewardShowed"}, {2, "RewardClicked"},
              {3, "RewardCanceled"}, {4, "RewardErrorLoaded"}, {5, "RewardErrorDisplay"}, {6, "InterRequest"},
              {7, "InterShowed"}, {8, "InterErrorLoaded"}, {9, "InterErrorDisplay"}, {10, "BannerShowed"},
              {11, "BannerHidden"}, {12, "FirstInAppPurchased"}, {13, "InAppPurchased"}, {14, "LevelStart"},
              {15, "LevelFinish"}, {16, "SaveLoaded"}, {17, "CameraMoved"}, {18, "TutorialTimer"},
              {19, "BuyPoint"}, {20, "ItemSpawned"}, {21, "BoatStopped"}, {22, "TaskCompleted"},
              {23, "PeopleStopped"});
FL_ENUM_NAMES(fl::AppEventType, {0, "Analytics"}, {1, "Tutorial"});
