/*
 * Pins down how the list helpers behave at their edges. Reading or popping an end of an empty list
 * gives the value-initialised element instead of failing, and a copy window that reaches past the
 * source is cut to the part that overlaps it. Vectors, arrays and spans are passed to show that
 * the helpers accept more than one kind of list.
 */
#include "tools/CollectionExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace fl {
namespace {

// Unassigned comes first and so has the value 0, which is what a value-initialised Berth holds.
// Moving it would break the tests for empty lists.
enum class Berth { Unassigned, North, South };

TEST(CollectionExtensionsTest, EndsOfEmptyListsAreDefault) {
    EXPECT_EQ(FirstValue(std::vector<Berth>{}), Berth::Unassigned);
    EXPECT_EQ(FirstValue(std::vector<int*>{}), nullptr);
    EXPECT_EQ(LastValue(std::vector<Berth>{}), Berth::Unassigned);
    EXPECT_EQ(LastValue(std::array<int, 0>{}), 0);
    EXPECT_EQ(LastValue(std::span<const int>{}), 0);
}

TEST(CollectionExtensionsTest, EndsOfFilledLists) {
    std::vector<int> list{4, 5, 6};
    std::array<int, 2> array{7, 8};
    EXPECT_EQ(FirstValue(list), 4);
    EXPECT_EQ(LastValue(list), 6);
    EXPECT_EQ(LastValue(array), 8);
    // The end is that of the two-element view, 5, and not the 6 that ends the vector behind it.
    EXPECT_EQ(LastValue(std::span<int>(list).first(2)), 5);
}

TEST(CollectionExtensionsTest, PopFirstRemovesFrontOnlyWhenThere) {
    std::vector<Berth> berths{Berth::North, Berth::South};
    EXPECT_EQ(PopFirst(berths), Berth::North);
    EXPECT_EQ(berths, std::vector<Berth>{Berth::South});
    EXPECT_EQ(PopFirst(berths), Berth::South);
    EXPECT_TRUE(berths.empty());
    EXPECT_EQ(PopFirst(berths), Berth::Unassigned);
    EXPECT_TRUE(berths.empty());
}

TEST(CollectionExtensionsTest, InvertedAndCopyLeaveSourceAlone) {
    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(Inverted(list), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(Inverted(std::vector<int>{}).empty());

    int a = 1;
    std::vector<int*> pointers{&a, nullptr};
    auto copy = Copy(pointers);
    // Writing to the copy must not show in the source. The copy is shallow: its pointers lead to
    // the same int.
    copy[1] = &a;
    EXPECT_EQ(copy[0], &a);
    EXPECT_EQ(pointers[1], nullptr);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

TEST(CollectionExtensionsTest, CopyWindowIsCutToWhatExists) {
    const std::vector<int> source{0, 1, 2, 3, 4};
    struct Case {
        int index;
        int length;
        std::vector<int> expected;
    };
    // A negative index still uses up length: -2 with length 4 spans -2 to 1, which leaves the
    // elements at 0 and 1. Starting at or past the end, or asking for zero or fewer elements,
    // gives an empty list.
    const Case cases[] = {
        {1, 3, {1, 2, 3}}, {0, 5, {0, 1, 2, 3, 4}},
        {3, 10, {3, 4}},   {-2, 4, {0, 1}},
        {5, 1, {}},        {9, 2, {}},
        {2, 0, {}},        {2, -3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " length " << c.length);
        EXPECT_EQ(Copy(source, c.index, c.length), c.expected);
        EXPECT_EQ(Copy(std::span<const int>(source), c.index, c.length), c.expected);
    }
}

}  // namespace
}  // namespace fl
