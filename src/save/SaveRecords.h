#pragma once

#include <vector>

#include "balance/GameParamType.h"
#include "balance/PointType.h"
#include "core/GameFlag.h"
#include "platform/math/Vector3.h"

namespace fl {

// The sections of the save snapshot. Member order is the stored order.

struct GameParamsData {
    GameParamType Type = GameParamType::None;
    float Value = 0.f;
};

struct GameData {
    int Level = 0;  // never set; always written as 0 and ignored on load
    std::vector<GameParamsData> Params;
};

struct PointData {
    int Region = 0;
    int Id = 0;
    int Level = 0;
    PointType Type = PointType::None;
    int RemainingMoney = 0;
    bool IsBought = false;
};

struct PointsData {
    int Region = 0;  // never set; always written as 0 and ignored on load
    std::vector<PointData> Points;
};

struct FlagData {
    std::vector<GameFlag> Flags;
};

struct CameraData {
    Vector3 Position;
    Vector3 Rotation;  // Euler degrees, each in [0, 360)
};

}  // namespace fl
