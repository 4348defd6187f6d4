#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// Kinds of game parameter. The values are stored in saves and balance tables, so they never move.
// They also name the currencies of point prices.
enum class GameParamType {
    None = 0,
    Soft = 1,
    Hard = 2,
    Res1 = 3,
    Res2 = 4,
    DailyQuestsRewardReceived = 5,
    DailyQuestsRewardCounter = 6,
    Level = 7,
    Speed = 8,
    Timer = 9,
    Capacity = 10,
    CapacityLevel = 11,
    Skin = 12,
    Eyes = 13,
    Hair = 14,
    Milk = 15,
    Diaper = 16,
    FreeMergeDelay = 17,
    RespawnTimer = 18,
};

}  // namespace fl

FL_ENUM_NAMES(fl::GameParamType, {0, "None"}, {1, "Soft"}, {2, "Hard"}, {3, "Res1"}, {4, "Res2"},
              {5, "DailyQuestsRewardReceived"}, {6, "DailyQuestsRewardCounter"}, {7, "Level"}, {8, "Speed"},
              {9, "Timer"}, {10, "Capacity"}, {11, "CapacityLevel"}, {12, "Skin"}, {13, "Eyes"}, {14, "Hair"},
              {15, "Milk"}, {16, "Diaper"}, {17, "FreeMergeDelay"}, {18, "RespawnTimer"});
