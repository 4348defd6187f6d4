#pragma once

#include <concepts>
#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <ranges>
#include <span>
#include <type_traits>
#include <vector>

#include "tools/IRandomizedByWeight.h"

namespace fl {

namespace detail {

template <typename T>
struct IsStdVector : std::false_type {};
template <typename T, typename A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

// An element the weighted pickers accept: a weighted value, or a (possibly smart) pointer to one.
template <typename E>
concept WeightedItem = std::derived_from<std::remove_cvref_t<E>, IRandomizedByWeight> ||
    (requires(const E& e) {
        {static_cast<bool>(e)};
        { e->RandomWeight() } -> std::convertible_to<float>;
    });

template <typename R>
concept WeightedRange = std::ranges::input_range<R> && WeightedItem<std::ranges::range_value_t<R>>;

template <typename R>
concept WeightRange = std::ranges::input_range<R> &&
    std::is_arithmetic_v<std::remove_cvref_t<std::ranges::range_reference_t<R>>>;

template <WeightedItem E>
float WeightOf(const E& item) {
    if constexpr (std::derived_from<std::remove_cvref_t<E>, IRandomizedByWeight>) {
        return item.RandomWeight();
    } else {
        // A missing entry can never be picked over a real one.
        return item ? static_cast<float>(item->RandomWeight()) : 0.0f;
    }
}

}  // namespace detail

// The game's single source of randomness. Everything random goes through here so that a
// headless run can be replayed by seeding once.
class Random {
public:
    // Replaces the time-based default seed; the sequence that follows depends only on `seed`.
    static void Seed(uint32_t seed);

    // A float in [0, 1).
    static float value();

    // In [min, max) for min < max.
    static float Range(float min, float max);
    // In [min, max). max == min gives min; max < min is a caller bug and also gives min
    // (there is no log to report it to at this layer, and failures never throw).
    static int Range(int min, int max);

    template <typename T, typename A>
    static T RandomValue(const std::vector<T, A>& list) {
        if (list.empty())
            return T{};
        return list[static_cast<size_t>(Range(0, static_cast<int>(list.size())))];
    }

    template <typename T, typename A>
    static T RandomValue(const std::vector<T, A>* list) {
        return list ? RandomValue(*list) : T{};
    }

    template <std::ranges::input_range R>
    requires(!detail::IsStdVector<std::remove_cvref_t<R>>::value) static std::ranges::range_value_t<
        R> RandomValue(R&& range) {
        return RandomValue(CopyToVector(std::forward<R>(range)));
    }

    // Index of a weighted pick, -1 when there is nothing to pick from.
    template <detail::WeightedRange R>
    static int GetRandomItemIndex(R&& items) {
        std::vector<float> weights;
        if constexpr (std::ranges::sized_range<R>)
            weights.reserve(std::ranges::size(items));
        for (auto&& item : items)
            weights.push_back(detail::WeightOf(item));
        return IndexByWeights(weights);
    }

    // Same pick over bare weights: each float stands for a RandomizedByWeightWrapper of it, so the
    // weights are used directly instead of boxing them first.
    template <detail::WeightRange R>
    static int GetRandomItemIndex(R&& weights) {
        std::vector<float> copy;
        if constexpr (std::ranges::sized_range<R>)
            copy.reserve(std::ranges::size(weights));
        for (auto&& weight : weights)
            copy.push_back(static_cast<float>(weight));
        return IndexByWeights(copy);
    }

    // The weighted pick itself, or a value-initialised item when there is nothing to pick from.
    template <detail::WeightedRange R>
    static std::ranges::range_value_t<R> GetRandomItem(R&& items) {
        using V = std::ranges::range_value_t<R>;
        if constexpr (std::ranges::random_access_range<R> && std::ranges::sized_range<R>) {
            int index = GetRandomItemIndex(items);
            if (index < 0)
                return V{};
            return std::ranges::begin(items)[index];
        } else {
            // A single-pass range can only be read once, so pick from a copy.
            std::vector<V> copy = CopyToVector(std::forward<R>(items));
            int index = GetRandomItemIndex(copy);
            return index < 0 ? V{} : copy[static_cast<size_t>(index)];
        }
    }

private:
    static int IndexByWeights(std::span<const float> weights);

    template <typename R>
    static std::vector<std::ranges::range_value_t<R>> CopyToVector(R&& range) {
        std::vector<std::ranges::range_value_t<R>> copy;
        if constexpr (std::ranges::sized_range<R>)
            copy.reserve(std::ranges::size(range));
        for (auto&& item : range)
            copy.push_back(item);
        return copy;
    }

    // Defined in Random.cpp and seeded from the clock at start-up; do not draw from it in other
    // static initialisers.
    static std::mt19937 _systemRandom;
};

}  // namespace fl
