#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// How a train walks its passengers along a drawn path.
enum class TrainMoveType {
    None = 0,
    BySequenceNavmesh = 1,    // one tile each, in turn
    TogetherNavmesh = 2,      // everyone walks the path at once
    TogetherMoveTowards = 3,  // no movement: paths are refused
};

}  // namespace fl

FL_ENUM_NAMES(fl::TrainMoveType, {0, "None"}, {1, "BySequenceNavmesh"}, {2, "TogetherNavmesh"},
              {3, "TogetherMoveTowards"});
