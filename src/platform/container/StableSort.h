#pragma once

#include <algorithm>
#include <iterator>

namespace fl {

// Sorts a short range, keeping the order of equal elements, in place: std::stable_sort takes a
// scratch buffer from the heap on every call, which a frame of play must not. Quadratic: for
// lists of a few dozen at most (a train's passengers, the canvases of a screen).
template <class Iterator, class Less>
void StableSortInPlace(Iterator first, Iterator last, Less less) {
    for (Iterator next = first; next != last; ++next)
        std::rotate(std::upper_bound(first, next, *next, less), next, std::next(next));
}

}  // namespace fl
