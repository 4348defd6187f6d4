#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

// Small list shortcuts. Reading past the ends gives a value-initialised element (0, nullptr,
// the first enumerator) instead of failing, matching how the game treats missing lookups.

namespace fl {

namespace detail {

// [begin, end) of the part of a `size`-long array that a copy window actually covers.
inline std::pair<size_t, size_t> ClampedWindow(size_t size, int sourceIndex, int length) {
    long long count = static_cast<long long>(size);
    long long begin = std::clamp<long long>(sourceIndex, 0, count);
    long long end = std::clamp<long long>(static_cast<long long>(sourceIndex) + length, begin, count);
    return {static_cast<size_t>(begin), static_cast<size_t>(end)};
}

}  // namespace detail

template <typename T, typename A>
T FirstValue(const std::vector<T, A>& list) {
    return list.empty() ? T{} : list.front();
}

template <typename T, typename A>
T LastValue(const std::vector<T, A>& list) {
    return list.empty() ? T{} : list.back();
}

template <typename T, size_t N>
std::remove_cv_t<T> LastValue(std::span<T, N> array) {
    return array.empty() ? std::remove_cv_t<T>{} : array.back();
}

template <typename T, size_t N>
T LastValue(const std::array<T, N>& array) {
    return LastValue(std::span<const T, N>(array));
}

// Removes element 0 and hands it back; an empty list is left alone.
template <typename T, typename A>
T PopFirst(std::vector<T, A>& list) {
    if (list.empty())
        return T{};
    T first = std::move(list.front());
    list.erase(list.begin());
    return first;
}

template <typename T, typename A>
std::vector<T, A> Inverted(const std::vector<T, A>& list) {
    std::vector<T, A> result;
    result.reserve(list.size());
    result.assign(list.rbegin(), list.rend());
    return result;
}

// Shallow: pointers are copied, not what they point at.
template <typename T, typename A>
std::vector<T, A> Copy(const std::vector<T, A>& list) {
    return list;
}

// `length` elements starting at `sourceIndex`. A window that runs past either end is cut to the
// elements that exist, so the result may be shorter than `length`, or empty.
template <typename T, size_t N>
std::vector<std::remove_cv_t<T>> Copy(std::span<T, N> sourceArray, int sourceIndex, int length) {
    auto [begin, end] = detail::ClampedWindow(sourceArray.size(), sourceIndex, length);
    return std::vector<std::remove_cv_t<T>>(sourceArray.begin() + begin, sourceArray.begin() + end);
}

template <typename T, typename A>
std::vector<T, A> Copy(const std::vector<T, A>& sourceArray, int sourceIndex, int length) {
    auto [begin, end] = detail::ClampedWindow(sourceArray.size(), sourceIndex, length);
    return std::vector<T, A>(sourceArray.begin() + begin, sourceArray.begin() + end);
}

}  // namespace fl
