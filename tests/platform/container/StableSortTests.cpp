/*
 * Runs StableSortInPlace over a table of inputs and expected results, ordering pairs by their
 * number alone so that the letters reveal whether equal keys changed places.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/container/StableSort.h"

namespace fl::test {
namespace {

// Keys with a tag each: equal keys must keep the order of their tags.
using Item = std::pair<int, char>;

TEST(StableSortInPlace, OrdersByKeyAndKeepsEqualKeysInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::vector<Item> sorted;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"one", {{3, 'a'}}, {{3, 'a'}}},
        {"sorted", {{1, 'a'}, {2, 'b'}, {3, 'c'}}, {{1, 'a'}, {2, 'b'}, {3, 'c'}}},
        {"reversed", {{3, 'a'}, {2, 'b'}, {1, 'c'}}, {{1, 'c'}, {2, 'b'}, {3, 'a'}}},
        {"all equal", {{5, 'a'}, {5, 'b'}, {5, 'c'}}, {{5, 'a'}, {5, 'b'}, {5, 'c'}}},
        {"equal keys apart",
         {{2, 'a'}, {1, 'b'}, {2, 'c'}, {0, 'd'}, {1, 'e'}, {2, 'f'}},
         {{0, 'd'}, {1, 'b'}, {1, 'e'}, {2, 'a'}, {2, 'c'}, {2, 'f'}}},
    };
    // Copied on purpose: the table is const and the sort rewrites items.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        StableSortInPlace(c.items.begin(), c.items.end(),
                          [](const Item& a, const Item& b) { return a.first < b.first; });
        // Pair equality includes the letter, so for "equal keys apart" the three 2s must come out
        // as a, c, f.
        EXPECT_EQ(c.items, c.sorted);
    }
}

}  // namespace
}  // namespace fl::test
