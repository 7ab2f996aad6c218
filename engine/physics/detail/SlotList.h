#pragma once
// A list in a kept order (joining order, or the write-back order) whose items know where they
// sit: taking one out leaves an empty place in O(1), and Compact closes the gaps in one pass,
// keeping the order. A burst of leaves (a whole group hidden in one frame) costs one pass
// instead of a search and a shift per item.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace bh::phys {

// Where an item sits in a list, or kNoSlot.
inline constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

// Item is T* or std::unique_ptr<T>; `slot` names T's field that holds its place.
template <class T, class Item, uint32_t T::*Slot>
class SlotList {
public:
    void push_back(Item item) {
        (*item).*Slot = static_cast<uint32_t>(items_.size());
        items_.push_back(std::move(item));
    }

    // Takes `item` out, leaving its place empty; gives back what the list held for it (an
    // empty Item if it was not in the list).
    Item Take(T& item) {
        uint32_t& slot = item.*Slot;
        if (slot == kNoSlot || slot >= items_.size() || &*items_[slot] != &item) return Item{};
        Item out = std::move(items_[slot]);
        items_[slot] = Item{};
        slot = kNoSlot;
        ++holes_;
        return out;
    }

    // Closes the gaps, the order kept.
    void Compact() {
        if (holes_ == 0) return;
        size_t w = 0;
        for (size_t r = 0; r < items_.size(); ++r) {
            if (!items_[r]) continue;
            if (w != r) items_[w] = std::move(items_[r]);
            (*items_[w]).*Slot = static_cast<uint32_t>(w);
            ++w;
        }
        items_.resize(w);
        holes_ = 0;
    }

    // After the items were put in another order through items().
    void Renumber() {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i]) (*items_[i]).*Slot = static_cast<uint32_t>(i);
        }
    }

    // May hold empty places until the next Compact.
    std::vector<Item>& items() { return items_; }
    const std::vector<Item>& items() const { return items_; }
    size_t holes() const { return holes_; }
    // Items actually in the list.
    size_t live() const { return items_.size() - holes_; }
    void reserve(size_t n) { items_.reserve(n); }

private:
    std::vector<Item> items_;
    size_t holes_ = 0;
};

}  // namespace bh::phys
