#pragma once

#include <iterator>
#include <utility>

namespace fl {

// Sorts a short range, keeping the order of equal elements, in place: std::stable_sort takes a
// scratch buffer from the heap on every call, which a frame of play must not. An insertion sort,
// quadratic: for lists of a few dozen at most (a train's passengers, the canvases of a screen, an
// object's keys). An element already in place costs one comparison, so a sorted list is one pass.
template <class Iterator, class Less>
void StableSortInPlace(Iterator first, Iterator last, Less less) {
    if (first == last) return;
    for (Iterator next = std::next(first); next != last; ++next) {
        if (!less(*next, *std::prev(next))) continue;
        auto moving = std::move(*next);
        Iterator hole = next;
        do {
            *hole = std::move(*std::prev(hole));
            --hole;
        } while (hole != first && less(moving, *std::prev(hole)));
        *hole = std::move(moving);
    }
}

}  // namespace fl
