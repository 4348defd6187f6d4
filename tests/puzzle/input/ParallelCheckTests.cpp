/*
 * Feeds a table of direction lists to one ParallelCheck and compares each answer with the row's
 * expected flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/input/ParallelCheck.h"

namespace fl::test {
namespace {

using NA = NeighborAlignment;

TEST(ParallelCheck, OnlyTwoDirectionsOnOneAxisAreStraight) {
    struct Case {
        std::vector<NA> directions;
        bool straight;
    };
    // Right, Left, Right opens with a straight pair yet expects false, so looking at just the
    // first two entries would fail here.
    const Case cases[] = {
        {{NA::Right, NA::Left}, true},
        {{NA::Left, NA::Right}, true},
        {{NA::Forward, NA::Backward}, true},
        {{NA::Backward, NA::Forward}, true},
        {{NA::Right, NA::Forward}, false},
        {{NA::Backward, NA::Left}, false},
        {{NA::Left, NA::Backward}, false},
        {{NA::Forward, NA::Right}, false},
        {{NA::Right}, false},
        {{}, false},
        {{NA::Right, NA::Left, NA::Right}, false},
        {{NA::None, NA::Forward}, false},
        {{NA::Forward, NA::None}, false},
    };
    const ParallelCheck check;
    for (const Case& c : cases) {
        // EXPECT_EQ lets the loop run on after a mismatch, so this text tells which row failed; it
        // stays blank for the empty list.
        std::string text;
        for (NA direction : c.directions) text += std::string(EnumName(direction)) + " ";
        EXPECT_EQ(check.Check(c.directions), c.straight) << text;
    }
}

}  // namespace
}  // namespace fl::test
