#pragma once
// Stable and in place, for the short lists sorted every frame (cameras, canvases), where
// std::stable_sort would allocate a buffer each time.
#include <algorithm>
#include <iterator>

namespace bh {

template <class It, class Less>
void InsertionSort(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        for (It j = i; j != first && less(*j, *std::prev(j)); --j) std::iter_swap(j, std::prev(j));
    }
}

}  // namespace bh
