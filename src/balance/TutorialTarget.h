/*
 * Numbers the places from 0 to 15 and pairs each number with its text name.
 */
#pragma once

#include "platform/scene/EnumNames.h"

namespace fl {

// Named places of a level that tutorial pointers aim at.
enum class TutorialTarget {
    None = 0,
    GridSpawnPoint = 1,
    PlaceItemPoint = 2,
    TutorialHouse = 3,
    Deactivate = 4,
    SpawnGrid = 5,
    SetPeoplePoint1 = 6,
    SetPeoplePoint2 = 7,
    SetPeoplePoint3 = 8,
    SetPeoplePoint4 = 9,
    RemovePeoplePoint1 = 10,
    RemovePeoplePoint2 = 11,
    RemovePeoplePoint3 = 12,
    BlockTile1 = 13,
    BlockTile2 = 14,
    TargetArrow = 15,
};

}  // namespace fl

// Each pair repeats a number and a name from the enum by hand, so adding, renaming or renumbering
// a target means changing both lists together.
FL_ENUM_NAMES(fl::TutorialTarget, {0, "None"}, {1, "GridSpawnPoint"}, {2, "PlaceItemPoint"},
              {3, "TutorialHouse"}, {4, "Deactivate"}, {5, "SpawnGrid"}, {6, "SetPeoplePoint1"},
              {7, "SetPeoplePoint2"}, {8, "SetPeoplePoint3"}, {9, "SetPeoplePoint4"},
              {10, "RemovePeoplePoint1"}, {11, "RemovePeoplePoint2"}, {12, "RemovePeoplePoint3"},
              {13, "BlockTile1"}, {14, "BlockTile2"}, {15, "TargetArrow"});
