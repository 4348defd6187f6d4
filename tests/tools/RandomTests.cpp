/*
 * Checks the seeded random source and the weighted picks built on it. Random keeps its generator
 * state behind static calls, so the fixture seeds it before each test, which makes the statistical
 * checks give the same result on each run. Ranges are half-open, and an empty input yields a
 * default value or the index -1. Weighted picks are tried over plain floats, items, pointers and
 * wrappers, with the weights deciding how often an index comes up.
 */
#include "tools/Random.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <set>
#include <vector>

#include "tools/RandomItem.h"
#include "tools/RandomizedByWeightWrapper.h"

namespace fl {
namespace {

// None has the value 0 and so is what an empty pick of Cargo returns.
enum class Cargo { None, Crate, Barrel, Sheep };

class RandomTest : public ::testing::Test {
protected:
    // Tests share the generator, so without this reseeding a result would depend on which tests
    // ran before.
    void SetUp() override { Random::Seed(20240611u); }

    // Fraction of `draws` weighted picks over `weights` that land on each index.
    static std::vector<double> PickShares(const std::vector<float>& weights, int draws) {
        std::vector<double> shares(weights.size(), 0.0);
        for (int i = 0; i < draws; ++i) {
            int index = Random::GetRandomItemIndex(weights);
            EXPECT_GE(index, 0);
            EXPECT_LT(index, static_cast<int>(weights.size()));
            // The expectations above do not stop the function, so this check keeps a bad index
            // from writing outside shares.
            if (index >= 0 && index < static_cast<int>(weights.size()))
                shares[index] += 1.0 / draws;
        }
        return shares;
    }
};

TEST_F(RandomTest, SeedMakesSequencesRepeatable) {
    // Mixes the three kinds of draw, so the sequences match only if value and both Range overloads
    // draw from the seeded state. The order of the calls is part of the result.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 32; ++i) {
            out.push_back(Random::value());
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-5.0f, 5.0f));
        }
        return out;
    };
    Random::Seed(7u);
    auto first = draw();
    Random::Seed(7u);
    EXPECT_EQ(draw(), first);
    Random::Seed(8u);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, ValueStaysInUnitIntervalAndSpreadsOut) {
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // With 100000 even draws, missing the lowest or highest thousandth has a chance of about e to
    // the power -100, so a failure points to a skewed spread and not to bad luck.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST_F(RandomTest, FloatRangeStaysInsideHalfOpenInterval) {
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(-2.5f, 3.0f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LT(v, 3.0f);
    }
    // An interval without width has no value below its maximum; the minimum is returned.
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST_F(RandomTest, IntRangeCoversEveryValueButMax) {
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The maximum is left out: -3 to 3 makes seven values.
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(RandomTest, IntRangeWithoutRoomGivesMin) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed bounds are not swapped; the minimum, 5, comes back as it does for an empty range.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(5, 6), 5);
}

TEST_F(RandomTest, RandomValuePicksMembersOrDefault) {
    EXPECT_EQ(Random::RandomValue(std::vector<int>{42}), 42);
    EXPECT_EQ(Random::RandomValue(std::vector<Cargo>{}), Cargo::None);
    EXPECT_EQ(Random::RandomValue(std::vector<int*>{}), nullptr);
    // A pointer to a list is accepted as well as the list, and a null one is treated like an empty
    // list.
    const std::vector<int>* missing = nullptr;
    EXPECT_EQ(Random::RandomValue(missing), 0);

    std::vector<int> list{10, 20, 30};
    std::set<int> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(Random::RandomValue(&list));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
}

TEST_F(RandomTest, RandomValueAcceptsAnyRange) {
    std::list<Cargo> cargo{Cargo::Crate, Cargo::Sheep};
    std::set<Cargo> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(Random::RandomValue(cargo));
    EXPECT_EQ(seen, (std::set<Cargo>{Cargo::Crate, Cargo::Sheep}));
    EXPECT_EQ(Random::RandomValue(std::set<int>{7}), 7);
    EXPECT_EQ(Random::RandomValue(std::list<int>{}), 0);
}

TEST_F(RandomTest, WeightedPickFollowsWeights) {
    // The weights add up to 4, so index 1 should take 3/4 of the picks. With 40000 draws the
    // standard deviation is about 0.002, which leaves the tolerance of 0.02 ample room.
    auto shares = PickShares({1.0f, 3.0f}, 40000);
    EXPECT_NEAR(shares[1], 0.75, 0.02);

    shares = PickShares({2.0f, 0.0f, 2.0f, 4.0f}, 40000);
    EXPECT_NEAR(shares[0], 0.25, 0.02);
    // Exact on purpose: a weight of zero among positive ones must not be picked even once.
    EXPECT_EQ(shares[1], 0.0);
    EXPECT_NEAR(shares[2], 0.25, 0.02);
    EXPECT_NEAR(shares[3], 0.5, 0.02);
}

TEST_F(RandomTest, WeightedPickEdgeCases) {
    EXPECT_EQ(Random::GetRandomItemIndex(std::vector<float>{}), -1);
    for (int i = 0; i < 200; ++i) {
        // Nothing weighs anything: the roll is 0 and the first item takes it.
        ASSERT_EQ(Random::GetRandomItemIndex(std::vector<float>{0.0f, 0.0f}), 0);
        // A zero weight at the end must not be picked either, even when the roll lands near the
        // total.
        ASSERT_EQ(Random::GetRandomItemIndex(std::vector<float>{1.0f, 0.0f}), 0);
        ASSERT_EQ(Random::GetRandomItemIndex(std::vector<float>{5.0f}), 0);
    }
}

TEST_F(RandomTest, WeightedPickOverItemsValuesAndPointers) {
    std::vector<RandomItem> items{{Cargo::Crate, 1.0f}, {Cargo::Barrel, 0.0f}, {Cargo::Sheep, 3.0f}};
    // The null entry must be passed over, and the pick must return the stored pointer itself,
    // which the address checks below rely on.
    std::vector<const RandomItem*> pointers{&items[0], nullptr, &items[2]};
    std::vector<RandomizedByWeightWrapper> wrapped{RandomizedByWeightWrapper(0.0f),
                                                   RandomizedByWeightWrapper(2.0f)};
    int sheep = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        Cargo picked = Random::GetRandomItem(items).Type<Cargo>();
        ASSERT_NE(picked, Cargo::Barrel);
        if (picked == Cargo::Sheep)
            ++sheep;

        const RandomItem* pointed = Random::GetRandomItem(pointers);
        ASSERT_NE(pointed, nullptr);
        ASSERT_TRUE(pointed == &items[0] || pointed == &items[2]);

        // Index 1 holds the whole weight, so the pick is certain.
        ASSERT_EQ(Random::GetRandomItemIndex(wrapped), 1);
    }
    EXPECT_NEAR(static_cast<double>(sheep) / draws, 0.75, 0.02);
}

TEST_F(RandomTest, WeightedPickFromSinglePassAndSmartPointerRanges) {
    // A list has no random access, so picking must work by walking the range.
    std::list<RandomItem> items{{Cargo::Crate, 0.0f}, {Cargo::Sheep, 1.0f}};
    EXPECT_EQ(Random::GetRandomItem(items).Type<Cargo>(), Cargo::Sheep);

    std::vector<std::unique_ptr<RandomItem>> owned;
    owned.push_back(std::make_unique<RandomItem>(Cargo::Crate, 0.0f));
    owned.push_back(std::make_unique<RandomItem>(Cargo::Sheep, 1.0f));
    EXPECT_EQ(Random::GetRandomItemIndex(owned), 1);
}

TEST_F(RandomTest, WeightedPickFromNothingGivesDefault) {
    EXPECT_EQ(Random::GetRandomItemIndex(std::vector<RandomItem>{}), -1);
    EXPECT_EQ(Random::GetRandomItem(std::vector<RandomItem*>{}), nullptr);
    // With nothing to pick from, the item returned by value is a default one: type value 0 and
    // weight 0.
    RandomItem none = Random::GetRandomItem(std::list<RandomItem>{});
    EXPECT_EQ(none.Type<Cargo>(), Cargo::None);
    EXPECT_EQ(none.RandomWeight(), 0.0f);
}

TEST(RandomItemTest, StoresAnyEnumAsItsValue) {
    // The underlying type is short and the values have gaps, so the test shows that the value 9 is
    // stored and not the position in the enum.
    enum class Tide : short { Low = 3, High = 9 };
    RandomItem item;
    EXPECT_EQ(item.Type<Cargo>(), Cargo::None);
    item.SetType(Tide::High);
    item.SetRandomWeight(2.5f);
    EXPECT_EQ(item.TypeValue(), 9);
    EXPECT_EQ(item.Type<Tide>(), Tide::High);
    const IRandomizedByWeight& weighted = item;
    EXPECT_EQ(weighted.RandomWeight(), 2.5f);
}

}  // namespace
}  // namespace fl
