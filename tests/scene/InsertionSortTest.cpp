#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/scene/InsertionSort.h"

namespace {

// Equal keys keep their order: cameras of one depth and canvases of one sorting order draw
// in the order they appeared.
TEST(InsertionSortTest, SortsAndKeepsTheOrderOfEqualKeys) {
    using Item = std::pair<int, char>;
    const std::vector<std::vector<Item>> cases = {
        {},
        {{1, 'a'}},
        {{2, 'a'}, {1, 'b'}, {2, 'c'}, {0, 'd'}, {1, 'e'}},
        {{0, 'a'}, {0, 'b'}, {0, 'c'}},
        {{3, 'a'}, {2, 'b'}, {1, 'c'}, {0, 'd'}},
    };
    for (std::vector<Item> items : cases) {
        std::vector<Item> expected = items;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Item& a, const Item& b) { return a.first < b.first; });
        bh::InsertionSort(items.begin(), items.end(),
                          [](const Item& a, const Item& b) { return a.first < b.first; });
        EXPECT_EQ(items, expected);
    }
}

}  // namespace
